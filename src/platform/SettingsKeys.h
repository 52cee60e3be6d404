#pragma once
// Section and key names of VESNOR.INI that the application shell and the
// browser preview read and write. The project model's own keys live with the
// project model.

namespace vesnor::keys {

inline constexpr char kWebManager[] = "WebManager";
inline constexpr char kEditor[] = "Editor";
inline constexpr char kBrowsers[] = "Browsers";

// WebManager
inline constexpr char kVersion[] = "Version";
inline constexpr char kProjectCount[] = "ProjectCount";
inline constexpr char kCurrentProject[] = "CurrentProject";
inline constexpr char kRetainOpenFiles[] = "RetainOpenFiles";
inline constexpr char kOffsetY[] = "OFFSETY";
inline constexpr char kOffsetX[] = "OFFSETX";
inline constexpr char kHeight[] = "Height";
inline constexpr char kWidth[] = "Width";
inline constexpr char kProjectFileDialogWidth[] = "ProjectFileDialogWidth";
inline constexpr char kFontName[] = "FontName";
inline constexpr char kFontSize[] = "FontSize";
inline constexpr char kWordWrap[] = "WordWrap";
inline constexpr char kURLDialog[] = "URLDialog";
inline constexpr char kImageDialog[] = "ImageDialog";
inline constexpr char kWordWeb[] = "WordWeb";
inline constexpr char kChildMaximized[] = "ChildMaximized";
inline constexpr char kColorBar[] = "ColorBar";

// Editor
inline constexpr char kCaseStyle[] = "Case Style";
inline constexpr char kParagraphStyle[] = "Paragraph Style";
inline constexpr char kParagraphOpen[] = "Paragraph Open";
inline constexpr char kParagraphClose[] = "Paragraph Close";
inline constexpr char kStrong[] = "Strong";
inline constexpr char kEmphasis[] = "Emphasis";
inline constexpr char kFakeWWW[] = "FakeWWW";
inline constexpr char kUndoLevel[] = "UndoLevel";
// What new documents start with: 0 CR LF, 1 LF; 0 Windows-1252, 1 UTF-8.
inline constexpr char kNewLineEnd[] = "NewLineEnd";
inline constexpr char kNewEncoding[] = "NewEncoding";
inline constexpr char kColouring[] = "Colouring";
inline constexpr char kCloseTags[] = "CloseTags";
inline constexpr char kKeepIndent[] = "KeepIndent";

// Browsers
inline constexpr char kRunNetscape[] = "RunNetscape";
inline constexpr char kRunExplorer[] = "RunExplorer";
inline constexpr char kRunMosaic[] = "RunMosaic";
inline constexpr char kNetscape[] = "Netscape";
inline constexpr char kExplorer[] = "Explorer";
inline constexpr char kMosaic[] = "Mosaic";

// The value that stands for "empty or unknown" in several keys.
inline constexpr char kNone[] = "None";

// Written as WebManager/Version at program end.
inline constexpr char kVersionLabel[] = "Beta 3e";

}  // namespace vesnor::keys
