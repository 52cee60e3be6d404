#pragma once
// The user's preferences from VESNOR.INI as the main window holds them, and
// the reading at start and writing at program end, each in its fixed order.

#include "platform/BrowserSettings.h"
#include "platform/Prompter.h"
#include "shell/EditorSettings.h"
#include "usertags/UserButtons.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

namespace vesnor {

class TProfileDocument;

struct TWindowPlacement {
  int Top = 10;
  int Left = 10;
  int Height = 228;
  int Width = 608;
  bool operator==(const TWindowPlacement&) const = default;
};

struct TSettings {
  TWindowPlacement Placement;
  int ProjectFileDialogWidth = 297;
  TFontSpec EditorFont{QStringLiteral("arial"), 10};
  bool WordWrap = true;
  bool URLDialog = false;
  bool ImageDialog = false;
  bool WordWeb = false;  // read only: the file keeps what the user put there
  bool ChildMaximized = false;
  int ColorBar = 0;  // colour bar width in pixels
  TEditorSettings Editor;
  TUserButtonSettings UserButtons = DefaultUserButtons();
  TBrowserSettings Browsers;
  bool operator==(const TSettings&) const = default;
};

// Reading at start, one function per step, called by the main window in
// this order on the one reading of the file (the project model reads its own
// keys between UserDefined and Browsers); ReadBrowserSettings
// (platform/BrowserSettings.h) reads the Browsers section last.
bool IsFirstRun(const TProfileDocument& file);                 // ProjectCount is 0
TWindowPlacement ReadPlacement(const TProfileDocument& file);  // OFFSETY, OFFSETX, Height, Width
// Whether the file holds any of the four placement keys. A first start has
// none and opens at FirstStartPlacement of the screen's free area instead of
// the small window the defaults make.
bool HoldsPlacement(const TProfileDocument& file);
TWindowPlacement FirstStartPlacement(const QRect& available);
void ReadWebManager(const TProfileDocument& file, TSettings& settings);  // dialog width .. ColorBar

// Every step above, in order, without the first-run check.
TSettings ReadSettings(const TProfileDocument& file);

// The project model's part of the program-end writing.
struct TProjectExitState {
  bool RetainOpenFiles = true;
  int Number = 0;         // current project, 0 for none
  QStringList OpenFiles;  // in list order
};

// "OpenProject" + number + "Files".
QString OpenFilesSection(int projectNumber);

// Writing at program end, after the project model has saved its palette:
// WebManager (Version .. ColorBar), the twelve UserDefined keys, then the
// current project's open files only when RetainOpenFiles is set. WordWeb, the
// Editor and the Browsers sections are never written here. The caller saves
// the file once.
void WriteSettingsAtExit(TProfileDocument& file, const TSettings& settings, const TProjectExitState& project);

}  // namespace vesnor
