#include "assembly/FileAssembler.h"

#include "assembly/AssemblyTexts.h"
#include "platform/ByteText.h"
#include "platform/SafeFileWriter.h"

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {

namespace {

constexpr std::size_t ChunkSize = 1 << 16;

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Appends the piece to the page being written. The reason it cannot be
// read, or empty when it was appended whole.
QString FileAppend(TSafeFileWriter& writer, const QString& piece) {
  // Not blocking: a pipe named like a piece must not hang the program.
  const int fd = ::open(FileSystemName(piece).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorText(errno);
  const auto closeFd = qScopeGuard([fd] { ::close(fd); });
  struct stat st {};
  if (::fstat(fd, &st) != 0) return ErrorText(errno);
  if (S_ISDIR(st.st_mode)) return ErrorText(EISDIR);
  if (!S_ISREG(st.st_mode)) return QStringLiteral("it is not a regular file");
  // The piece as it is now: one that grows meanwhile (the page's own
  // ".$$$" file, named as a piece) is not followed.
  std::vector<char> buffer(ChunkSize);
  for (off_t pos = 0; pos < st.st_size;) {
    const std::size_t want = std::min<std::size_t>(buffer.size(), std::size_t(st.st_size - pos));
    const ssize_t got = ::pread(fd, buffer.data(), want, pos);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return ErrorText(errno);
    if (got == 0) break;
    writer.Write(buffer.data(), std::size_t(got));
    pos += got;
  }
  return {};
}

}  // namespace

EAssemblyError::EAssemblyError(const QString& message) : std::runtime_error(message.toStdString()) {}

bool IsReadOnly(const QString& fileName) {
  struct stat st {};
  return ::stat(FileSystemName(fileName).constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

void AssembleFile(const QString& target, const TAssemblyPieces& pieces) {
  QStringList all;
  if (!pieces.Header.isEmpty()) all << pieces.Header;
  all << pieces.Bodies;
  if (!pieces.Tail.isEmpty()) all << pieces.Tail;

  TSafeWriteOptions options;
  options.BackupExt = FileSystemName(AssemblyBackupExt).toStdString();
  options.Backup = TBackupPolicy::bpKeep;
  try {
    TSafeFileWriter writer(FileSystemName(target).toStdString(), options);
    for (const QString& piece : all) {
      const QString reason = FileAppend(writer, piece);
      if (!reason.isEmpty()) throw EAssemblyError(assemblytexts::PieceUnreadable(piece, reason, target));
    }
    writer.Commit();
  } catch (const ESaveError& e) {
    throw EAssemblyError(assemblytexts::TargetUnwritable(ShownText(TextFromBytes(QByteArray(e.what()))), target));
  }
}

}  // namespace vesnor
