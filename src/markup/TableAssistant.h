#pragma once
// The editor window's "&Table" command (F5): the table assistant over the
// window, the main window out of sight meanwhile; on OK the table goes in at
// the caret.

#include "editor/CommandTable.h"

namespace vesnor {

class TChildWindow;
class TFrameContext;

// Runs the assistant; on OK each line of the table, followed by two of the
// document's line ends, goes in whole at the caret. A selection is dropped,
// not deleted, and the caret ends after the table.
void RunTableAssistant(TFrameContext& frame, TChildWindow& window);

// The command's handler for the command table.
TCommandTable::THandler TableAssistantCommand();

}  // namespace vesnor
