/*
 * Keeps the picker's chosen path and makes new directories below it. The constructor moves an
 * unusable start to an existing directory. Choose stores whatever the tree selects, and MakeDir
 * extends the path by one name.
 */
#include "project/DefaultDirLogic.h"

#include "platform/ByteText.h"
#include "platform/Prompter.h"
#include "project/ProjectDirectories.h"
#include "project/ProjectTexts.h"

#include <QDir>

#include <sys/stat.h>

namespace vesnor {

namespace texts = projecttexts;

namespace {

// "/a/b/c" with no c becomes "/a/b". The loop climbs until a directory exists, and the root ends
// it. A relative or empty start falls back to the home folder.
QString ExistingAbove(QString dir) {
  dir = WithoutTrailingSlash(dir);
  while (dir.startsWith('/') && !IsDirectory(dir)) dir = WithoutTrailingSlash(dir.left(dir.lastIndexOf('/') + 1));
  return dir.startsWith('/') ? dir : QDir::homePath();
}

}  // namespace

TDefaultDirLogic::TDefaultDirLogic(TPrompter& prompter, const QString& startDir)
    : Prompter_(prompter), Path_(ExistingAbove(startDir)) {}

QStringList TDefaultDirLogic::StartingPoints() { return {QDir::rootPath(), QDir::homePath()}; }

void TDefaultDirLogic::Choose(const QString& dir) { Path_ = WithoutTrailingSlash(dir); }

bool TDefaultDirLogic::MakeDir() {
  TTextRequest request;
  request.Caption = texts::NewDirectoryName;
  const std::optional<QString> name = Prompter_.GetString(request);
  // A cancelled question returns false without a message; only a blank name is reported.
  if (!name) return false;
  if (name->trimmed().isEmpty()) {
    Prompter_.MessageDlg(texts::EmptyDirectoryName, TMsgDlgType::mtError, mbOK);
    return false;
  }
  const QString dir = (Path_.endsWith('/') ? Path_ : Path_ + '/') + *name;
  // One new directory below the chosen one, not a path to somewhere else.
  const bool oneName = !name->contains('/') && *name != QLatin1String(".") && *name != QLatin1String("..");
  // An existing directory of that name is accepted without calling mkdir. The 0777 mode is reduced
  // by the process umask.
  if (!oneName || (!IsDirectory(dir) && ::mkdir(FileSystemName(dir).constData(), 0777) != 0)) {
    Prompter_.MessageDlg(texts::UnexpectedError, TMsgDlgType::mtError, mbOK);
    return false;
  }
  Path_ = dir;
  return true;
}

}  // namespace vesnor
