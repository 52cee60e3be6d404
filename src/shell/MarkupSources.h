#pragma once
// What the markup commands read of the main window: the user's settings as
// they are when a command runs, the save-first message and the dialogs.

#include "markup/MarkupCommandTable.h"

namespace vesnor {

struct TSettings;

TMarkupSettings MarkupSettingsOf(const TSettings& settings);

// dialogs: empty, every dialog is cancelled.
TMarkupSources MarkupSources(TMarkupDialogsFactory dialogs);

}  // namespace vesnor
