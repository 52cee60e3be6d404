#pragma once
// The commands whose text a dialog composes: Horizontal Rule +, Input,
// Characters, Font Color and Document Colors.

#include "markup/MarkupCommand.h"

namespace vesnor {

// Before the colour dialogs: a document whose body tag fails the check is
// told so (after the check's own message) and false comes back. A document
// without a body tag passes.
bool BodyTagSound(TMarkupContext& context);

TMarkupInsert HorizontalRulePlusCommand(TMarkupContext& context);
TMarkupInsert InputCommand(TMarkupContext& context);
TMarkupInsert CharactersCommand(TMarkupContext& context);
TMarkupInsert FontColorCommand(TMarkupContext& context);
TMarkupInsert DocumentColorsCommand(TMarkupContext& context);

}  // namespace vesnor
