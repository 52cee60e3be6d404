#include "platform/SafeFileWriter.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace vesnor {

bool SyncDirectory(const QString& dirName) {
  const int fd = ::open(QFile::encodeName(dirName).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
  // QSaveFile writes beside the target, fsyncs and renames on commit().
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) return false;
  SyncDirectory(QFileInfo(fileName).absolutePath());
  return true;
}

}  // namespace vesnor
