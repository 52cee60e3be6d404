/*
 * Keeps the table form's place in TABLE.INI and writes the preview page. The preview goes to a
 * fresh mkstemp file in the target directory, which is then renamed over TABLE.HTM. Failures
 * travel as errno values from TFreshFile through WriteByRename to TTablePreviewFile::Write, which
 * reports them to the user.
 */
#include "markup/TableFiles.h"

#include "markup/TableTexts.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SettingsDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

namespace vesnor {

namespace {

constexpr char kTableAssistant[] = "TableAssistant";
constexpr char kOffsetY[] = "OFFSETY";
constexpr char kOffsetX[] = "OFFSETX";

// A file made under a fresh name (mkstemp), removed again unless kept.
class TFreshFile {
 public:
  // Name_ is declared before Fd_ and Error_. So mkstemp fills in the XXXXXX of the pattern held in
  // Name_, and errno is read right after a failed call.
  explicit TFreshFile(std::string pattern)
      : Name_(std::move(pattern)), Fd_(mkstemp(Name_.data())), Error_(Fd_ < 0 ? errno : 0) {}
  ~TFreshFile() {
    if (Fd_ >= 0) close(Fd_);
    // Only a file that mkstemp made is unlinked. Keep after a successful rename stops the
    // destructor from unlinking the fresh name.
    if (Error_ == 0 && !Kept_) unlink(Name_.c_str());
  }
  TFreshFile(const TFreshFile&) = delete;
  TFreshFile& operator=(const TFreshFile&) = delete;

  // errno of a failed mkstemp, else 0.
  int Error() const { return Error_; }
  const std::string& Name() const { return Name_; }
  // Writes and closes; errno of the first failure, 0 when all is written.
  int Write(const QByteArray& bytes) {
    // Needs Error() to be 0. A short write continues from where it stopped, and EINTR is retried.
    for (qsizetype done = 0; done < bytes.size();) {
      const ssize_t n = ::write(Fd_, bytes.constData() + done, std::size_t(bytes.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      done += n;
    }
    // Fd_ becomes -1 first, so the destructor never closes it a second time. A failing close
    // counts as a write failure.
    return close(std::exchange(Fd_, -1)) == 0 ? 0 : errno;
  }
  void Keep() { Kept_ = true; }

 private:
  std::string Name_;
  int Fd_;
  int Error_;
  bool Kept_ = false;
};

std::string LocalName(const QString& name) { return QFile::encodeName(name).toStdString(); }

int MakeDirectory(const QString& directory) {
  std::error_code error;
  // An existing directory is no error, and error.value() is 0 on success.
  std::filesystem::create_directories(LocalName(directory), error);
  return error.value();
}

// errno of the first failure, 0 when fileName holds bytes.
int WriteByRename(const QString& directory, const QString& fileName, const QByteArray& bytes) {
  if (const int error = MakeDirectory(directory)) return error;
  // The fresh file sits in the target directory, so the rename never crosses filesystems.
  TFreshFile fresh(LocalName(directory) + "/.TABLE.HTM.XXXXXX");
  if (fresh.Error()) return fresh.Error();
  if (const int error = fresh.Write(bytes)) return error;
  // A failed rename leaves the fresh file unkept, so the destructor unlinks it.
  if (rename(fresh.Name().c_str(), LocalName(fileName).c_str()) != 0) return errno;
  fresh.Keep();
  return 0;
}

}  // namespace

QString TableIniFileName() { return SettingsDirectory() + QStringLiteral("TABLE.INI"); }

TTableFormPlace ReadTableFormPlace(const QString& fileName) {
  const TProfileDocument file(fileName);
  const TTableFormPlace d;
  return {file.ReadInteger(kTableAssistant, kOffsetY, d.Top), file.ReadInteger(kTableAssistant, kOffsetX, d.Left)};
}

void WriteTableFormPlace(const QString& fileName, const TTableFormPlace& place) {
  TProfileDocument file(fileName);
  file.WriteInteger(kTableAssistant, kOffsetY, place.Top);
  file.WriteInteger(kTableAssistant, kOffsetX, place.Left);
  file.Save();
}

QString TemporaryDirectory() {
  const QString existing = QDir::tempPath();  // empty when it does not exist
  if (!existing.isEmpty()) return existing;
  const QString named = qEnvironmentVariable("TMPDIR");
  // Falls back to $TMPDIR made absolute, or to /tmp when that is unset or empty.
  return named.isEmpty() ? QStringLiteral("/tmp") : QDir(named).absolutePath();
}

// cleanPath removes trailing slashes and "." parts, so FileName joins the name cleanly.
TTablePreviewFile::TTablePreviewFile(const QString& directory) : Directory_(QDir::cleanPath(directory)) {}

QString TTablePreviewFile::FileName() const { return QDir(Directory_).filePath(QLatin1String(Name)); }

bool TTablePreviewFile::Prepare(TPrompter& prompter) const {
  // The result of MakeDirectory is not checked. What counts is whether a directory stands there
  // afterwards, so a plain file of that name fails too.
  MakeDirectory(Directory_);
  if (QFileInfo(Directory_).isDir()) return true;
  prompter.MessageDlg(tabletexts::FailedToFind(Directory_), TMsgDlgType::mtWarning, mbOK);
  return false;
}

bool TTablePreviewFile::Write(const QStringList& lines, TPrompter& prompter) const {
  QByteArray bytes;
  // Lines are written as UTF-8, and the last line gets its CR LF too.
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  const int error = WriteByRename(Directory_, FileName(), bytes);
  if (error == 0) return true;
  // The errno becomes the system's text, such as "No space left on device" for ENOSPC.
  const QString reason = QString::fromStdString(std::generic_category().message(error));
  prompter.MessageDlg(tabletexts::CannotCreate(FileName(), reason), TMsgDlgType::mtError, mbOK);
  return false;
}

}  // namespace vesnor
