#pragma once
// The command table's rows, the conditions they are enabled by, and the
// command each markup command is in the table.

#include "editor/CommandTable.h"
#include "markup/MarkupCommand.h"

namespace vesnor {

// A markup command as a command of the table.
constexpr TCommand MarkupCommandId(TMarkupCommand command) {
  return TCommand(int(TCommand::cmMarkup) + int(command));
}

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

}  // namespace vesnor
