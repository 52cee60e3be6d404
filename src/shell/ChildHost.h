#pragma once
// What the main window offers its editor windows beyond what every dialog
// gets: the path panel, the count of maximised windows, and why windows are
// being closed. The frame creates each editor window through a TChildFactory,
// adds and numbers its tab (renamed when the window's title changes), and
// removes the tab, renumbering the others, when the window is destroyed.

#include "editor/FrameContext.h"

#include <functional>

namespace vesnor {

class TChildWindow;

class TChildHost : public TFrameContext {
 public:
  // The path panel: the web address of a project file (when the settings ask
  // for it) or the file name.
  virtual void ShowPath(int tag, const QString& fileName) = 0;
  virtual int MaximizedCount() const = 0;
  virtual void SetMaximizedCount(int n) = 0;
  // The project items of the File menu are shown (a project was loaded).
  virtual bool ProjectItemsShown() const = 0;
  // The program is ending: windows close without asking again and leave the
  // project's open files for the next run.
  virtual bool ProgramClosing() const = 0;
  // A project switch closes the old project's windows: the open files list
  // is the new project's already.
  virtual bool KeepOpenFiles() const = 0;
};

// Creates an editor window for the frame; tag 1 for a project window.
// The window is not shown yet.
using TChildFactory = std::function<TChildWindow*(TChildHost& host, int tag)>;

}  // namespace vesnor
