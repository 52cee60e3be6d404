#include "project/InstallLogic.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "project/BasicProject.h"
#include "project/ProjectDirectories.h"
#include "project/ProjectKeys.h"

#include <QFile>

#include <algorithm>
#include <cassert>
#include <optional>

namespace vesnor {

namespace keys = projectkeys;
namespace texts = projecttexts;

namespace {

constexpr int FirstProject = 1;

// A file's bytes, or nullopt when it does not exist.
std::optional<QByteArray> ReadIfExists(const QString& fileName) {
  QFile file(QFile::decodeName(FileSystemName(fileName)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// Puts a file back as it was before a failed finish.
void Restore(const QString& fileName, const std::optional<QByteArray>& before) {
  if (before)
    WriteFileAtomically(fileName, *before, OwnerOnlyOptions());
  else
    QFile::remove(QFile::decodeName(FileSystemName(fileName)));
}

}  // namespace

bool GuessFtpData(const QString& email, QString& domain, QString& login) {
  const QString address = email.trimmed();
  const qsizetype at = address.lastIndexOf('@');
  if (at < 0) return false;
  const QString user = address.left(at).trimmed();
  const QString host = address.mid(at + 1).trimmed();
  bool guessed = false;
  if (domain.trimmed().isEmpty() && !host.isEmpty()) {
    domain = host;
    guessed = true;
  }
  if (login.trimmed().isEmpty() && !user.isEmpty()) {
    login = user;
    guessed = true;
  }
  return guessed;
}

TInstallLogic::TInstallLogic(TPrompter& prompter, QString settingsFile, QString home)
    : Prompter_(prompter), SettingsFile_(std::move(settingsFile)), Base_(WithoutTrailingSlash(home)) {}

// ---------------------------------------------------------------- page flow

void TInstallLogic::Start(bool browserFound) {
  Page_ = browserFound ? TInstallPage::ipProject : TInstallPage::ipBrowser;
  ReachedFinal_ = ExistingFiles_ = false;
}

TInstallButtons TInstallLogic::Buttons() const {
  TInstallButtons b;
  b.Previous = Page_ != TInstallPage::ipBrowser;
  // Going back never leaves Next off: every page before the last question
  // leads on, and the last one only to the import page, when files are to come.
  b.Next = Page_ < TInstallPage::ipFinal || (Page_ == TInstallPage::ipFinal && ExistingFiles_);
  // Once the last question has been seen, the answers so far may be finished.
  b.Finish = ReachedFinal_;
  return b;
}

void TInstallLogic::Next() {
  if (!Buttons().Next) return;
  Page_ = TInstallPage(int(Page_) + 1);
  if (Page_ == TInstallPage::ipFinal) ReachedFinal_ = true;
}

void TInstallLogic::Previous() {
  if (Buttons().Previous) Page_ = TInstallPage(int(Page_) - 1);
}

// ---------------------------------------------------------------- the homepage directory

QString TInstallLogic::SubdirectoryName() const {
  QString name = Answers_.Name.trimmed();
  name.replace('/', '-');
  if (std::all_of(name.begin(), name.end(), [](QChar c) { return c == '.'; })) name.fill('-');
  return name;
}

QString TInstallLogic::HomepageDirectory() const {
  const QString sub = SubdirectoryName();
  if (!NewSubdirectory_ || sub.isEmpty()) return Base_;
  return (Base_.endsWith('/') ? Base_ : Base_ + '/') + sub;
}

void TInstallLogic::ChangeDirectory() {
  const std::optional<QString> dir = Prompter_.SelectDirectory(texts::DefaultDirectoriesCaption, Base_);
  if (!dir) return;
  Base_ = WithoutTrailingSlash(*dir);
  NewSubdirectory_ = false;
}

// ---------------------------------------------------------------- internet and import

void TInstallLogic::EmailLeft() {
  if (GuessFtpData(Answers_.Email, Answers_.Domain, Answers_.Login))
    Prompter_.MessageDlg(texts::TriedToGuess, TMsgDlgType::mtInformation, mbOK);
}

TImportResult TInstallLogic::Import(const QStringList& fullNames) {
  TImportResult result;
  const QString dir = HomepageDirectory();
  for (const QString& name : fullNames) {
    // A folder is no page; its pages can be dropped themselves.
    const std::optional<QString> rel = IsDirectory(name) ? std::nullopt : BelowRoot(dir, name);
    if (!rel || rel->isEmpty()) {
      result.Refused << name;
      continue;
    }
    if (ImportedFiles_.contains(name)) continue;
    ImportedFiles_ << name;
    result.Added << *rel;
  }
  return result;
}

QStringList TInstallLogic::Imported() const {
  QStringList rels;
  const QString dir = HomepageDirectory();
  for (const QString& name : ImportedFiles_)
    if (const std::optional<QString> rel = BelowRoot(dir, name)) rels << *rel;
  return rels;
}

// ---------------------------------------------------------------- finish

void TInstallLogic::WriteSettings(TProfileDocument& settings, const QString& name, const QString& root,
                                  const std::function<void(TProfileDocument&)>& writeBrowsers) const {
  settings.WriteString(keys::WebManager, keys::Version, keys::VersionLabel);
  settings.WriteInteger(keys::WebManager, keys::CurrentProject, FirstProject);
  settings.WriteInteger(keys::WebManager, keys::ProjectCount, FirstProject);
  if (writeBrowsers) writeBrowsers(settings);
  const QString section = keys::ProjectSection(FirstProject);
  // The other keys of the project stay absent and load with their defaults.
  settings.WriteString(section, keys::Name, name);
  settings.WriteString(section, keys::Root, root);
  settings.WriteString(section, keys::Email, Answers_.Email.trimmed());
  settings.WriteString(section, keys::FTPAddress, Answers_.Domain.trimmed());
  settings.WriteString(section, keys::FTPDirectory, Answers_.UploadDirectory.trimmed());
  settings.WriteString(section, keys::LoginName, Answers_.Login.trimmed());
}

bool TInstallLogic::Finish(const std::function<void(TProfileDocument&)>& writeBrowsers) {
  const QString name = Answers_.Name.trimmed();
  if (name.isEmpty()) {
    Error(texts::EmptyName);
    return false;
  }
  const QString root = HomepageDirectory();
  QStringList created;
  if (const std::optional<QString> reason = MakeDirectories(root, &created)) {
    Error(texts::CannotCreate(root, *reason));
    return false;
  }
  // Files registered before (a project file left from an earlier start)
  // stay; the imported ones join them.
  const QStringList imported = ExistingFiles_ ? Imported() : QStringList();
  const QString listsFile = ProjectFileNameOf(SettingsFile_, FirstProject);
  const std::optional<QByteArray> listsBefore = ReadIfExists(listsFile);
  try {
    if (!imported.isEmpty()) {
      TProfileDocument lists(listsFile);
      for (const QString& rel : imported) lists.AddName(keys::AllHTML, rel);
      lists.Save();
    }
    TProfileDocument settings(SettingsFile_);
    WriteSettings(settings, name, root, writeBrowsers);
    settings.Save();
  } catch (const EProfileWriteError& e) {
    Error(QString::fromUtf8(e.what()));
    // The next start runs the assistant again, on the files as they were.
    if (!imported.isEmpty()) Restore(listsFile, listsBefore);
    RemoveDirectories(created);
    return false;
  }
  return true;
}

void TInstallLogic::Error(const QString& text) { Prompter_.MessageDlg(text, TMsgDlgType::mtError, mbOK); }

void TInstallLogic::CheckInvariants() const {
  // The final page has been reached before the import page can be, and Finish
  // is offered from the first showing of the final page on; the base
  // directory is a full path.
  assert(ReachedFinal_ || Page_ < TInstallPage::ipFinal);
  assert(Base_.startsWith('/'));
}

}  // namespace vesnor
