/*
 * Commands are driven through one row per command. Add registers the rows, SetHandler plugs a
 * handler in later, and Bind attaches menu items and buttons. Enabled asks the row's condition
 * with the state that State_ builds for a window. Run and UpdateStates go through Enabled, so a
 * row without a handler can never run and its items stay disabled.
 */
#include "editor/CommandTable.h"

#include "editor/ChildWindow.h"
#include "editor/EditorState.h"
#include "editor/FrameContext.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <string>
#include <utility>

namespace vesnor {

TCommandState TCommandState::Of(const TChildWindow* window, bool searchText) {
  TCommandState state;
  state.SearchText = searchText;
  // With no window open, every condition that needs Window is false. SearchText is still kept for
  // the state.
  if (!window) return state;
  state.Window = true;
  state.EditorState = window->EditorState();
  state.Named = !window->FileName().isEmpty();
  return state;
}

namespace when {

bool Window(const TCommandState& s) { return s.Window; }
bool Selection(const TCommandState& s) { return s.Window && (s.EditorState & esSelection); }
bool Clipboard(const TCommandState& s) { return s.Window && (s.EditorState & esClipboardText); }
bool CanUndo(const TCommandState& s) { return s.Window && (s.EditorState & esCanUndo); }
bool CanRedo(const TCommandState& s) { return s.Window && (s.EditorState & esCanRedo); }
bool Text(const TCommandState& s) { return s.Window && !(s.EditorState & esEmpty); }
bool FindNext(const TCommandState& s) { return Text(s) && s.SearchText; }
bool Modified(const TCommandState& s) { return s.Window && (s.EditorState & esModified); }
// A new, unnamed document can be saved even when it is unmodified.
bool Saveable(const TCommandState& s) { return Modified(s) || (s.Window && !s.Named); }

}  // namespace when

TCommandTable::TCommandTable(TFrameContext& frame, TStateSource state) : Frame_(frame), State_(std::move(state)) {}

void TCommandTable::Add(TRow row) {
  const TCommand command = row.Command;
  // emplace keeps the existing row on a duplicate command, so the second row is reported rather
  // than silently dropped.
  if (!Rows_.emplace(command, std::move(row)).second)
    throw EInternalError("Command " + std::to_string(int(command)) + " has two rows");
}

const TCommandTable::TRow* TCommandTable::Row(TCommand command) const {
  const auto it = Rows_.find(command);
  return it == Rows_.end() ? nullptr : &it->second;
}

void TCommandTable::SetHandler(TCommand command, THandler run) {
  const auto it = Rows_.find(command);
  if (it == Rows_.end()) throw EInternalError("Command " + std::to_string(int(command)) + " has no row");
  it->second.Run = std::move(run);
  // A handler changes whether items are enabled, so every bound item is refreshed at once.
  UpdateStates();
}

void TCommandTable::Bind(TItem item) {
  if (!Row(item.Command)) throw EInternalError("Command " + std::to_string(int(item.Command)) + " has no row");
  Items_.push_back(std::move(item));
}

void TCommandTable::Unbind(const TChildWindow* owner) {
  std::erase_if(Items_, [owner](const TItem& item) { return item.Owner == owner; });
}

bool TCommandTable::Enabled(TCommand command, TChildWindow* window) const {
  const TRow* row = Row(command);
  // A null condition means the command is always enabled once it has a handler.
  return row && row->Run && (!row->Enabled || row->Enabled(State_(window)));
}

void TCommandTable::Run(TCommand command, TChildWindow* window) {
  if (Enabled(command, window)) Rows_.at(command).Run(Frame_, window);
}

void TCommandTable::UpdateStates() {
  TChildWindow* active = Frame_.ActiveChild();
  for (const TItem& item : Items_) {
    // Items owned by an inactive editor window are skipped; unowned items and the active window's
    // items follow the active window.
    if (item.Owner && item.Owner != active) continue;
    item.SetEnabled(Enabled(item.Command, active));
    const TRow& row = Rows_.at(item.Command);
    // The check mark is updated only when both the item and the row support one.
    if (item.SetChecked && row.Checked) item.SetChecked(row.Checked(Frame_, active));
  }
}

void TCommandTable::CheckInvariants() const {
  for (const TItem& item : Items_)
    if (!Row(item.Command)) throw EInternalError("An item names a command without a row");
}

}  // namespace vesnor
