#pragma once
// The link commands: URL, Relative URL, Anchor, Email and Newsgroup.

#include "markup/MarkupCommand.h"

namespace vesnor {

// The anchor name a selected text gives: every tag ("<" up to the next ">")
// removed, each space written as "_".
QString AnchorName(const QString& selected);

// A page of the project's list as links name it: a name longer than four
// characters ending in ".htm" gets its "l".
QString LinkedPageEntry(const QString& entry);

TMarkupInsert URLCommand(TMarkupContext& context);
TMarkupInsert RelativeURLCommand(TMarkupContext& context);
TMarkupInsert AnchorCommand(TMarkupContext& context);
TMarkupInsert EmailCommand(TMarkupContext& context);
TMarkupInsert NewsgroupCommand(TMarkupContext& context);

// Without the dialog the caret waits between the quotes of the empty address.
inline constexpr int EmptyValueCaretOffset = -2;

}  // namespace vesnor
