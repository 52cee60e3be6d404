#pragma once
// Finding installed browsers for the getting-started assistant. WIN.INI and
// MOSAIC.INI in the settings directory name the first and third kinds' homes;
// the desktop's default browser for HTML stands for the system's registered
// open command and gives the second kind (or the first, when it is Netscape).

#include "platform/BrowserSettings.h"

#include <QString>

namespace vesnor {

class TPrompter;

struct TBrowserDetection {
  // Paths of the kinds found, Run flags of the kinds chosen; the rest default.
  TBrowserSettings Browsers;
  bool NetscapeFound = false;
  bool ExplorerFound = false;
  bool MosaicFound = false;
  bool AnyFound() const { return NetscapeFound || ExplorerFound || MosaicFound; }
};

// The desktop file of the default HTML browser ("firefox.desktop"), as
// `xdg-mime query default text/html` names it; empty when there is none.
QString DefaultBrowserDesktopFile();
// The full path of an installed desktop file (XDG data directories), or empty.
QString LocateDesktopFile(const QString& desktopFile);
// The Exec command of a desktop file's [Desktop Entry] group, or empty.
QString DesktopExecLine(const QString& desktopFilePath);
// The program of an Exec command: its first word (quotes and escapes
// honoured), looked up on PATH when it has no directory; empty when none.
QString ExecProgram(const QString& execLine);

// Runs the three steps in order. The two messages "BrowserName could not be
// found." and "BrowserOpen could not be found in %s." report a desktop
// without a default browser.
TBrowserDetection DetectBrowsers(TPrompter& prompter);

}  // namespace vesnor
