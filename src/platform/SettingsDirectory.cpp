/*
 * Chooses the settings directory: $VESNOR_HOME, else a program directory that is a build tree or
 * holds VESNOR.INI, else the XDG config home. ChooseSettingsDirectory only computes the path,
 * while SettingsDirectory also creates it when missing.
 */
#include "platform/SettingsDirectory.h"

#include "platform/ProgramFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vesnor {

namespace {

const QString SettingsFile = QStringLiteral("VESNOR.INI");

QString WithSlash(QString dir) {
  // The trailing slash lets SettingsFileName append the file name directly.
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}

bool ProgramKeepsSettings(const QString& programDir) {
  // An empty program directory is never chosen.
  return !programDir.isEmpty() && (IsBuildTree(programDir) || QFileInfo(programDir + '/' + SettingsFile).isFile());
}

void MakeOwnDirectory(const QString& dir) {
  // An existing directory keeps its permissions; only one made here is set to owner-only, and
  // mkpath's parents are not.
  if (QFileInfo(dir).isDir()) return;
  QDir().mkpath(dir);
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

TSettingsPlaces CurrentSettingsPlaces() {
  return {qEnvironmentVariable("VESNOR_HOME"), ProgramDirectory(), qEnvironmentVariable("XDG_CONFIG_HOME"),
          QDir::homePath()};
}

QString ChooseSettingsDirectory(const TSettingsPlaces& places) {
  // A relative VESNOR_HOME is resolved against the current directory.
  if (!places.Home.isEmpty()) return WithSlash(QDir(places.Home).absolutePath());
  if (ProgramKeepsSettings(places.ProgramDir)) return WithSlash(places.ProgramDir);
  // A relative XDG_CONFIG_HOME is invalid and ignored, as the XDG rules say.
  const QString config =
      QDir::isAbsolutePath(places.ConfigHome) ? places.ConfigHome : places.UserHome + QStringLiteral("/.config");
  // For example, a ConfigHome of "/x//" gives "/x/vesnor/".
  return WithSlash(QDir::cleanPath(config + QStringLiteral("/vesnor")));
}

QString SettingsDirectory() {
  const QString dir = ChooseSettingsDirectory(CurrentSettingsPlaces());
  MakeOwnDirectory(dir);
  return dir;
}

QString SettingsFileName() { return SettingsDirectory() + SettingsFile; }

}  // namespace vesnor
