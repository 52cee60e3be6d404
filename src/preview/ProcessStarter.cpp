#include "preview/ProcessStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace vesnor {

QStringList SplitProgramPath(const QString& programPath) {
  if (QFileInfo(programPath).isFile()) return {programPath};
  return QProcess::splitCommand(programPath);
}

bool TDetachedProcessStarter::StartDetached(const QString& program, const QStringList& arguments) {
  return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

TProcessStarter& DefaultProcessStarter() {
  static TDetachedProcessStarter starter;
  return starter;
}

}  // namespace vesnor
