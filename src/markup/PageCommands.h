#pragma once
// The commands that need the document's place: Image, the three Body
// commands and Basic Structure.

#include "markup/MarkupCommand.h"

namespace vesnor {

// The project's style for the BODY tag of new pages: its colour style, and
// its style image as a background linked from the document (when the
// document has a name). Empty without styles.
QString DefaultBodyAttributes(TMarkupContext& context);

TMarkupInsert ImageCommand(TMarkupContext& context);
TMarkupInsert BodySimpleCommand(TMarkupContext& context);
TMarkupInsert BodyDefaultCommand(TMarkupContext& context);
TMarkupInsert BodyBackgroundCommand(TMarkupContext& context);
TMarkupInsert BasicStructureCommand(TMarkupContext& context);

}  // namespace vesnor
