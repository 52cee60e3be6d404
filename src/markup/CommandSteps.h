#pragma once
// Steps several markup commands share.

#include "markup/MarkupCommand.h"

namespace vesnor {

// A project window without a name runs the save-first step; false when the
// document still has no name. Other windows go on.
bool NamedIfInProject(TMarkupContext& context);

// The address of a file as the document refers to it: in a project window
// the project's link from the document, otherwise the file's address.
QString LinkToFile(TMarkupContext& context, const QString& fullName);

// The open dialog for an image, starting in the project's image directory;
// empty when cancelled.
QString ChooseImage(TMarkupContext& context);

}  // namespace vesnor
