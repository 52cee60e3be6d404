#include "platform/SettingsDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vesnor {

namespace {

QString WithSlash(QString dir) {
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}

bool IsWritableDir(const QString& dir) {
  const QFileInfo info(dir);
  return !dir.isEmpty() && info.isDir() && info.isWritable();
}

}  // namespace

QString SettingsDirectory() {
  const QString home = qEnvironmentVariable("VESNOR_HOME");
  if (!home.isEmpty()) {
    QDir().mkpath(home);
    return WithSlash(QDir(home).absolutePath());
  }
  const QString programDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  if (IsWritableDir(programDir)) return WithSlash(programDir);
  QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (config.isEmpty()) config = QDir::homePath() + "/.config";
  const QString dir = config + "/vesnor";
  QDir().mkpath(dir);
  return WithSlash(dir);
}

QString SettingsFileName() { return SettingsDirectory() + "VESNOR.INI"; }

}  // namespace vesnor
