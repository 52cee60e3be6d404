#pragma once
// What a dialog or service gets of the main window instead of the window
// itself: the prompter, the project, the settings, the search state, the
// command table, the status panel and the active editor window. The main
// window implements it; a dialog written against it and the core compiles
// without the windows (nothing here includes a widget header).
//
// Includes from here may only go down: the types of higher layers (the
// search state, the settings) are declared, and a dialog includes their
// headers as its own layer allows.

#include <QString>

#include <vector>

class QWidget;

namespace vesnor {

class TChildWindow;
class TCommandTable;
class TPrompter;
class TRootDir;
struct TSearchState;
struct TSettings;

// The panels of the status bar that an editor window reports to.
enum class TStatusField { sfLineCounter, sfModified, sfInsert, sfPathName, sfEncoding };

class TStatusSink {
 public:
  virtual ~TStatusSink() = default;
  virtual void SetStatusText(TStatusField field, const QString& text) = 0;
};

class TFrameContext {
 public:
  virtual ~TFrameContext() = default;

  virtual TPrompter& Prompter() = 0;
  // The current project; its NoProject says whether one is loaded.
  virtual TRootDir& Project() = 0;
  // The settings read at start, written back at the program's end.
  virtual TSettings& Settings() = 0;
  // Find and replace: the texts, mode, file index, options and the replacer,
  // kept between commands.
  virtual TSearchState& Search() = 0;
  virtual TCommandTable& Commands() = 0;
  virtual TStatusSink& Status() = 0;
  // The editor window the toolbar and the frame's commands act on; null
  // while none is open.
  virtual TChildWindow* ActiveChild() const = 0;
  // The open editor windows in the order of their tabs.
  virtual std::vector<TChildWindow*> Children() const = 0;
  // Brings an open editor window to the front as the active one.
  virtual void Activate(TChildWindow& window) = 0;
  // Opens a file in an editor window (a project window when it lies in the
  // project's root) and shows it; the window holding it, or null when it
  // could not be opened (the user has been told why).
  virtual TChildWindow* OpenWindow(const QString& fileName) = 0;
  // The window a dialog is shown over.
  virtual QWidget* DialogParent() = 0;

  // Shows or hides the floating Replace / Skip / All / Abort section.
  virtual void ShowReplaceSection(bool visible) = 0;
  // Browser preview of a file (it may begin with "Project_Root:\").
  virtual void Test(const QString& fileName) = 0;
  // Where the open dialogs start: the project's page directory.
  virtual QString OpenDialogDir() const = 0;
  // The last font colour, six hexadecimal digits, blue first.
  virtual QString& FontColorText() = 0;
};

}  // namespace vesnor
