/*
 * Reads the user's preferences from the profile document into a TSettings at start, and writes
 * them back at program end. Each read takes its fallback from a freshly constructed
 * TWindowPlacement or TSettings, so a missing key leaves the built-in value. ReadSettings runs
 * placement, the WebManager keys, editor, user buttons and browsers in that order.
 * WriteSettingsAtExit writes the WebManager and user button keys, and writes the open files only
 * when the project asks to keep them.
 */
#include "shell/Settings.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"
#include "project/ProjectKeys.h"

namespace vesnor {

// A missing ProjectCount reads as 0, so it also counts as a first run.
bool IsFirstRun(const TProfileDocument& file) {
  return file.ReadInteger(keys::kWebManager, keys::kProjectCount, 0) == 0;
}

TWindowPlacement ReadPlacement(const TProfileDocument& file) {
  using namespace keys;
  // The defaults (10, 10, 228, 608) fill each missing key on its own: a file holding only Width
  // keeps the other three defaults.
  const TWindowPlacement d;
  TWindowPlacement p;
  p.Top = file.ReadInteger(kWebManager, kOffsetY, d.Top);
  p.Left = file.ReadInteger(kWebManager, kOffsetX, d.Left);
  p.Height = file.ReadInteger(kWebManager, kHeight, d.Height);
  p.Width = file.ReadInteger(kWebManager, kWidth, d.Width);
  return p;
}

bool HoldsPlacement(const TProfileDocument& file) {
  using namespace keys;
  // One key present is enough; ReadPlacement then fills the rest from defaults.
  for (const char* key : {kOffsetY, kOffsetX, kHeight, kWidth})
    if (file.KeyExists(kWebManager, key)) return true;
  return false;
}

TWindowPlacement FirstStartPlacement(const QRect& available) {
  // Three quarters of each side, centred.
  const QRect r(available.x() + available.width() / 8, available.y() + available.height() / 8,
                available.width() * 3 / 4, available.height() * 3 / 4);
  // For an area at (0,0) sized 1920x1080 this gives left 240, top 135, width 1440 and height 810,
  // returned in Top, Left, Height, Width order.
  return {r.top(), r.left(), r.height(), r.width()};
}

void ReadWebManager(const TProfileDocument& file, TSettings& s) {
  using namespace keys;
  const TSettings d;
  s.ProjectFileDialogWidth = file.ReadInteger(kWebManager, kProjectFileDialogWidth, d.ProjectFileDialogWidth);
  s.EditorFont.Name = file.ReadString(kWebManager, kFontName, d.EditorFont.Name);
  s.EditorFont.Size = file.ReadInteger(kWebManager, kFontSize, d.EditorFont.Size);
  s.WordWrap = file.ReadBool(kWebManager, kWordWrap, d.WordWrap);
  s.URLDialog = file.ReadBool(kWebManager, kURLDialog, d.URLDialog);
  s.ImageDialog = file.ReadBool(kWebManager, kImageDialog, d.ImageDialog);
  s.WordWeb = file.ReadBool(kWebManager, kWordWeb, d.WordWeb);
  s.ChildMaximized = file.ReadBool(kWebManager, kChildMaximized, d.ChildMaximized);
  s.ColorBar = file.ReadInteger(kWebManager, kColorBar, d.ColorBar);
}

// Placement is read first and browsers last; each step fills its own fields of s.
TSettings ReadSettings(const TProfileDocument& file) {
  TSettings s;
  s.Placement = ReadPlacement(file);
  ReadWebManager(file, s);
  s.Editor = ReadEditorSettings(file);
  s.UserButtons = ReadUserDefined(file);
  s.Browsers = ReadBrowserSettings(file);
  return s;
}

QString OpenFilesSection(int projectNumber) { return projectkeys::OpenFilesSection(projectNumber); }

void WriteSettingsAtExit(TProfileDocument& file, const TSettings& s, const TProjectExitState& project) {
  using namespace keys;
  file.WriteString(kWebManager, kVersion, kVersionLabel);
  file.WriteInteger(kWebManager, kOffsetY, s.Placement.Top);
  file.WriteInteger(kWebManager, kOffsetX, s.Placement.Left);
  file.WriteInteger(kWebManager, kHeight, s.Placement.Height);
  file.WriteInteger(kWebManager, kWidth, s.Placement.Width);
  file.WriteInteger(kWebManager, kProjectFileDialogWidth, s.ProjectFileDialogWidth);
  file.WriteString(kWebManager, kFontName, s.EditorFont.Name);
  file.WriteInteger(kWebManager, kFontSize, s.EditorFont.Size);
  file.WriteBool(kWebManager, kWordWrap, s.WordWrap);
  // This value comes from the project state, not from the settings.
  file.WriteBool(kWebManager, kRetainOpenFiles, project.RetainOpenFiles);
  file.WriteBool(kWebManager, kURLDialog, s.URLDialog);
  file.WriteBool(kWebManager, kImageDialog, s.ImageDialog);
  file.WriteBool(kWebManager, kChildMaximized, s.ChildMaximized);
  file.WriteInteger(kWebManager, kColorBar, s.ColorBar);
  WriteUserDefined(file, s.UserButtons);
  // Without a current project there is no section to keep the files under.
  if (!project.RetainOpenFiles || project.Number < 1) return;
  file.WriteNames(OpenFilesSection(project.Number), project.OpenFiles);
}

}  // namespace vesnor
