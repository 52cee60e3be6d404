#pragma once
// The command table: one row per command with its handler and the condition
// that enables it. Menu items of both windows and toolbar buttons are bound
// to their command's row and take their enabled (and checked) state from it;
// choosing one runs the row's handler. A row without a handler is a command
// whose part does not exist yet: its items stay disabled.
//
// Invariants, checked by CheckInvariants():
// - each command has at most one row;
// - every bound item names a command that has a row.

#include "editor/Commands.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace vesnor {

class TChildWindow;
class TFrameContext;

// What the conditions look at, for the window a command would run on.
struct TCommandState {
  bool Window = false;            // there is such a window
  std::uint16_t EditorState = 0;  // its control's state bits (EditorState)
  bool Named = false;             // its document has a file name
  bool SearchText = false;        // a search text is set for Find Next

  // The state of window (null: none open) with searchText telling whether
  // Find Next has a text.
  static TCommandState Of(const TChildWindow* window, bool searchText);
};

// Conditions of the rows, each over the window a command would run on.
namespace when {
bool Window(const TCommandState& s);
bool Selection(const TCommandState& s);
bool Clipboard(const TCommandState& s);
bool CanUndo(const TCommandState& s);
bool CanRedo(const TCommandState& s);
bool Text(const TCommandState& s);
bool FindNext(const TCommandState& s);
bool Modified(const TCommandState& s);
// The toolbar's Save: a modified document, or one without a name.
bool Saveable(const TCommandState& s);
}  // namespace when

class TCommandTable {
 public:
  // Window: the editor window the command runs on (the active one for the
  // main window's items and the toolbar, its own for an editor window's
  // items); null when none is open.
  using THandler = std::function<void(TFrameContext& Frame, TChildWindow* Window)>;
  using TCondition = bool (*)(const TCommandState& State);
  using TChecked = std::function<bool(TFrameContext& Frame, TChildWindow* Window)>;
  using TStateSource = std::function<TCommandState(TChildWindow* Window)>;

  struct TRow {
    TCommand Command;
    TCondition Enabled;  // null: always
    THandler Run;        // empty: disabled until its part comes
    TChecked Checked;    // empty: the items show no check mark
  };

  // A menu item or toolbar button. Owner: the editor window whose item it is;
  // null for the main window's items and the toolbar.
  struct TItem {
    TCommand Command;
    const TChildWindow* Owner = nullptr;
    std::function<void(bool)> SetEnabled;
    std::function<void(bool)> SetChecked;  // empty for items without a check mark
  };

  TCommandTable(TFrameContext& frame, TStateSource state);
  TCommandTable(const TCommandTable&) = delete;
  TCommandTable& operator=(const TCommandTable&) = delete;

  void Add(TRow row);
  // The row of a command; null when it has none.
  const TRow* Row(TCommand command) const;
  // Gives a row its handler (a part that comes later plugs in here).
  void SetHandler(TCommand command, THandler run);

  void Bind(TItem item);
  // The items of a window that goes.
  void Unbind(const TChildWindow* owner);

  bool Enabled(TCommand command, TChildWindow* window) const;
  // Runs the command on window; nothing when it is not enabled.
  void Run(TCommand command, TChildWindow* window);
  // Sets the state of the main window's items, the toolbar's and the
  // active editor window's.
  void UpdateStates();

  void CheckInvariants() const;

 private:
  TFrameContext& Frame_;
  TStateSource State_;
  std::map<TCommand, TRow> Rows_;
  std::vector<TItem> Items_;
};

}  // namespace vesnor
