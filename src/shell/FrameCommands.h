#pragma once
// The command each markup command is in the table.

#include "editor/CommandTable.h"
#include "markup/MarkupCommand.h"

namespace vesnor {

// A markup command as a command of the table.
constexpr TCommand MarkupCommandId(TMarkupCommand command) { return TCommand(int(TCommand::cmMarkup) + int(command)); }

}  // namespace vesnor
