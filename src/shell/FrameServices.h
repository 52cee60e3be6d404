#pragma once
// The main window's doors to the parts that plug into it: editor windows,
// dialogs and preview. A missing service leaves its menu item present but
// disabled, so nothing pretends to work before it exists. Every service
// gets the frame context, never the main window itself.

#include "markup/MarkupCommandTable.h"
#include "project/ProjectManLogic.h"
#include "shell/ChildHost.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace vesnor {

class TPrompter;

using TFrameService = std::function<void(TFrameContext& frame)>;

struct TFrameServices {
  // Editor windows.
  TChildFactory NewChildWindow;
  // First run: the getting-started assistant, before any project is loaded;
  // false when it was cancelled.
  std::function<bool(TPrompter& prompter, QWidget* parent)> GettingStarted;
  // Modal dialogs of the menus.
  // The project manager: what its OK applied or saved, for the windows to follow.
  std::function<TProjectManResult(TFrameContext& frame)> ProjectManager;
  TFrameService FileAssembly;
  TFrameService Browsers;
  TFrameService ProjectFind;
  TFrameService ProjectReplace;
  TFrameService Upload;
  // The file selection dialog over the project's "AllHTML" list: returns the
  // chosen entries (root-relative). "Remove From Project" removes them itself.
  std::function<QStringList(TFrameContext& frame, const QString& caption, bool multiSelect)> SelectProjectFiles;
  // Browser preview of a file.
  std::function<void(TFrameContext& frame, const QString& fileName)> Test;
  // The user tag dialog for a user button: button name, hint, open and close tag.
  std::function<void(TFrameContext& frame, int button)> EditUserButton;
  // The tag manager window: shown while the toggle button is down.
  std::function<QWidget*(TFrameContext& frame)> CreateTagManager;
  // The dialogs of the markup commands; none: each is cancelled at once.
  TMarkupDialogsFactory MarkupDialogs;
};

}  // namespace vesnor
