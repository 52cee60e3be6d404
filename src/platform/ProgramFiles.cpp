/*
 * Finds the running program's directory and the manual that Help Index opens. The manual beside
 * the program is preferred, then the installed copy reached by a relative path from the build
 * information. When neither exists, the path beside the program is returned anyway.
 */
#include "platform/ProgramFiles.h"

#include "platform/BuildInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vesnor {

QString ProgramDirectory() { return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString(); }

bool IsBuildTree(const QString& programDir) {
  // An empty directory would test "/CMakeCache.txt" at the file system root, so it counts as no
  // build tree.
  return !programDir.isEmpty() && QFileInfo(programDir + QStringLiteral("/CMakeCache.txt")).isFile();
}

QString HelpManualFile(const QString& programDir) {
  const QString beside = programDir + QStringLiteral("/help/manual.htm");
  if (QFileInfo(beside).isFile()) return beside;
  const QString installed =
      QDir::cleanPath(programDir + '/' + QLatin1String(build::HelpFromProgramDir) + QStringLiteral("/manual.htm"));
  return QFileInfo(installed).isFile() ? installed : beside;
}

QString HelpManualFile() { return HelpManualFile(ProgramDirectory()); }

}  // namespace vesnor
