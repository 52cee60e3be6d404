#pragma once
// The main window's doors to the parts that plug into it: editor windows,
// dialogs and preview. A missing service leaves its menu item present but
// disabled, so nothing pretends to work before it exists.

#include "shell/ChildWindow.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vesnor {

class TFrameForm;

struct TFrameServices {
  // Editor windows.
  TChildFactory NewChildWindow;
  // First run: the getting-started assistant; false when it was cancelled.
  std::function<bool(TFrameForm&)> GettingStarted;
  // Modal dialogs of the menus.
  std::function<void(TFrameForm&)> ProjectManager;
  std::function<void(TFrameForm&)> FileAssembly;
  std::function<void(TFrameForm&)> Browsers;
  std::function<void(TFrameForm&)> ProjectFind;
  std::function<void(TFrameForm&)> ProjectReplace;
  // The file selection dialog over the project's "AllHTML" list: returns the
  // chosen entries (root-relative). "Remove From Project" removes them itself.
  std::function<QStringList(TFrameForm&, const QString& caption, bool multiSelect)> SelectProjectFiles;
  // Browser preview of a file.
  std::function<void(TFrameForm&, const QString& fileName)> Test;
  // The user tag dialog for a user button: button name, hint, open and close tag.
  std::function<void(TFrameForm&, int button)> EditUserButton;
  // The tag manager window: shown while the toggle button is down.
  std::function<QWidget*(TFrameForm&)> CreateTagManager;
};

}  // namespace vesnor
