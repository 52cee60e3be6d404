#pragma once

namespace vesnor {

// Creates the application and its main window, then runs the event loop
// until the main window closes.
int RunVesnor(int argc, char* argv[]);

}  // namespace vesnor
