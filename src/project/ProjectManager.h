#pragma once
// The per-project file lists (P<n>.INI) and the open files of each project.

#include "project/BasicProject.h"

namespace vesnor {

class TProjectManager : public TBasicProject {
 public:
  using TBasicProject::TBasicProject;

  // Registers a root-relative page in "AllHTML" and "NewHTML".
  void AddNewFile(const QString& rel);
  // Takes a root-relative page out of "NewHTML" and "AllHTML".
  void RemoveFromLists(const QString& rel);
  // Whether the file exists; a missing one leaves OpenFiles and the lists.
  bool CheckFile(const QString& fileName);
  // Removes the last entry of OpenFiles equal to fileName.
  void RemoveOpenFile(const QString& fileName);
  // After a change of project: files the open files under the project left
  // (PrevNumber) and takes up those of the current one.
  void SwitchOpenFiles();
  void SwitchOpenFiles(TProfileDocument& settings);
  // A change of project as the projects menu makes it, with one reading and
  // one writing of the settings file: the palette of the project left, then
  // LoadProject(n, true), then SwitchOpenFiles.
  void ChangeProject(int n);
  // Deletes P<n>.INI and the open-files section of the current project.
  void DeleteProjectFiles();
};

}  // namespace vesnor
