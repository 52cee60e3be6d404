#pragma once
// Goto Line's question: the line number, counted from 1.

#include <optional>

namespace vesnor {

class TPrompter;

// Asks "Enter Line Number" prefilled with currentLine until the answer is a
// number ("A number must be entered here" otherwise); nullopt when cancelled.
std::optional<int> AskLineNumber(TPrompter& prompter, int currentLine);

}  // namespace vesnor
