#include "preview/ProcessStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace vesnor {

QStringList SplitCommandLine(const QString& commandLine, const QString& programPath) {
  const bool pathLeads = !programPath.isEmpty() && QFileInfo(programPath).isFile() &&
                         (commandLine == programPath || commandLine.startsWith(programPath + ' '));
  if (!pathLeads) return QProcess::splitCommand(commandLine);
  return QStringList{programPath} + QProcess::splitCommand(commandLine.mid(programPath.size() + 1));
}

bool TDetachedProcessStarter::StartDetached(const QString& commandLine, const QString& programPath) {
  QStringList parts = SplitCommandLine(commandLine, programPath);
  if (parts.isEmpty()) return false;
  const QString program = parts.takeFirst();
  return QProcess::startDetached(program, parts);
}

TProcessStarter& DefaultProcessStarter() {
  static TDetachedProcessStarter starter;
  return starter;
}

}  // namespace vesnor
