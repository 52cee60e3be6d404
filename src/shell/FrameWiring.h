#pragma once
// The parts of the program plugged into the main window: preview, the
// browser preferences, the project file list and the editor windows.

#include "shell/FrameServices.h"

namespace vesnor {

// Every service that exists, as the program runs with them.
TFrameServices StandardServices();

}  // namespace vesnor
