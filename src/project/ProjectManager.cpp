#include "project/ProjectManager.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <QFile>

namespace vesnor {

namespace keys = projectkeys;

void TProjectManager::AddNewFile(const QString& rel) {
  if (Number < 1) return;
  TProfileDocument lists(ProjectFileName());
  lists.AddName(keys::AllHTML, rel);
  lists.AddName(keys::NewHTML, rel);
  lists.Save();
}

void TProjectManager::RemoveFromLists(const QString& rel) {
  if (Number < 1) return;
  TProfileDocument lists(ProjectFileName());
  // Only an exact entry is removed; the rest of each list keeps its order.
  for (const QString& section : {keys::NewHTML, keys::AllHTML}) lists.RemoveName(section, rel);
  lists.Save();
}

bool TProjectManager::CheckFile(const QString& fileName) {
  // By the name's own bytes: a name that is not UTF-8 names a file all the same.
  if (PathExists(fileName) && !IsDirectory(fileName)) return true;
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
  TProfileDocument settings(SettingsFile);
  SwitchOpenFiles(settings);
  settings.Save();
}

void TProjectManager::SwitchOpenFiles(TProfileDocument& settings) {
  if (NoProject || Number == PrevNumber) return;
  // Without a project before (PrevNumber 0) there is no list to file them under.
  if (PrevNumber >= 1)
    settings.WriteNames(keys::OpenFilesSection(PrevNumber), RetainOpenFiles ? OpenFiles : QStringList());
  OpenFiles.clear();
  if (RetainOpenFiles) OpenFiles = settings.ReadNames(keys::OpenFilesSection(Number));
  // From now on this is the project the user works with.
  PrevNumber = Number;
  PrevName = Name;
}

void TProjectManager::ChangeProject(int n) {
  TProfileDocument settings(SettingsFile);
  // The colour bar's changes to the palette live in memory until the program
  // ends, which saves only the project current then: the project left keeps
  // them here, before loading the next one replaces them.
  if (Number >= 1 && Number == PrevNumber)
    settings.WriteString(keys::ProjectSection(Number), keys::Palette, GetPalette());
  LoadProject(settings, n, true);
  SwitchOpenFiles(settings);
  settings.Save();
}

void TProjectManager::DeleteProjectFiles() {
  QFile::remove(ProjectFileName());
  TProfileFile(SettingsFile).EraseSection(keys::OpenFilesSection(Number));
}

}  // namespace vesnor
