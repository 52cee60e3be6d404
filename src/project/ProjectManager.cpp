#include "project/ProjectManager.h"

#include "platform/ProfileFile.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <QFile>
#include <QFileInfo>

namespace vesnor {

namespace keys = projectkeys;

void TProjectManager::AddNewFile(const QString& rel) {
  if (Number < 1) return;
  TProfileFile file(ProjectFileName());
  file.WriteString(keys::AllHTML, rel, QString());
  file.WriteString(keys::NewHTML, rel, QString());
}

void TProjectManager::RemoveFromLists(const QString& rel) {
  if (Number < 1) return;
  TProfileFile file(ProjectFileName());
  for (const QString& section : {keys::NewHTML, keys::AllHTML}) {
    // Only an exact entry is removed; the rest of the list keeps its order.
    if (file.ReadSection(section).contains(rel, Qt::CaseSensitive)) file.DeleteKey(section, rel);
  }
}

bool TProjectManager::CheckFile(const QString& fileName) {
  const QFileInfo info(fileName);
  if (info.exists() && !info.isDir()) return true;
  RemoveOpenFile(fileName);
  // A name outside the root has no entry in the lists.
  if (UnderRoot(RootDir, fileName)) RemoveFromLists(SplitRoot(RootDir, fileName));
  return false;
}

void TProjectManager::RemoveOpenFile(const QString& fileName) {
  const qsizetype index = OpenFiles.lastIndexOf(fileName);
  if (index >= 0) OpenFiles.removeAt(index);
}

void TProjectManager::SwitchOpenFiles() {
  if (NoProject || Number == PrevNumber) return;
  TProfileFile file(SettingsFile);
  // Without a project before (PrevNumber 0) there is no list to file them under.
  if (PrevNumber >= 1) {
    const QString left = keys::OpenFilesSection(PrevNumber);
    file.EraseSection(left);
    if (RetainOpenFiles)
      for (const QString& name : OpenFiles) file.WriteString(left, name, QString());
  }
  OpenFiles.clear();
  if (RetainOpenFiles) OpenFiles = file.ReadSection(keys::OpenFilesSection(Number));
  // From now on this is the project the user works with.
  PrevNumber = Number;
  PrevName = Name;
}

void TProjectManager::DeleteProjectFiles() {
  QFile::remove(ProjectFileName());
  TProfileFile(SettingsFile).EraseSection(keys::OpenFilesSection(Number));
}

}  // namespace vesnor
