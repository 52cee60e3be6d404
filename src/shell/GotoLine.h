#pragma once
// Goto Line: the question for a line number, counted from 1, and the move of
// the window's caret there. Written against the frame context and the core
// alone, as every dialog of the program can be.

#include <optional>

namespace vesnor {

class TChildWindow;
class TFrameContext;
class TPrompter;

// Asks "Enter Line Number" prefilled with currentLine until the answer is a
// number ("A number must be entered here" otherwise); nullopt when cancelled.
std::optional<int> AskLineNumber(TPrompter& prompter, int currentLine);

// Asks, prefilled with the caret's line as the status panel shows it, and
// moves the caret of window to the start of the line given.
void GotoLine(TFrameContext& frame, TChildWindow& window);

}  // namespace vesnor
