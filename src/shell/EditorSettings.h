#pragma once
// The "Editor" section of VESNOR.INI and the logic of the editor settings
// dialog: what it loads, how it normalises what was entered, the order in
// which it writes the keys, and which changes the open windows must hear of.

#include "editor/EditorAids.h"
#include "editor/TextEncoding.h"
#include "markup/MarkupSettings.h"
#include "textengine/LineEnd.h"

#include <QString>

namespace vesnor {

class TProfileDocument;
class TProfileFile;

struct TEditorSettings {
  int ParagraphStyle = psSingle;
  QString ParagraphOpen = QStringLiteral("^p<P>^p");
  QString ParagraphClose;  // "None" in the file
  bool Strong = false;
  bool Emphasis = false;
  int CaseStyle = csTagsUpperAttributesLower;
  bool FakeWWW = true;
  int UndoLevel = 10;
  // What a new document starts with.
  TLineEnd NewLineEnd = TLineEnd::leCRLF;
  TTextEncoding NewEncoding = TTextEncoding::teUTF8;
  TEditorAids Aids;

  bool operator==(const TEditorSettings&) const = default;

  static constexpr int DefaultUndoLevel = 10;
  static constexpr int MinUndoLevel = 1;
  static constexpr int MaxUndoLevel = 1000;
  // An undo level outside 1..1000 becomes 10.
  static int NormalisedUndoLevel(int level);
};

// Reads the section; missing keys give the defaults, "None" as closing text
// gives the empty text.
TEditorSettings ReadEditorSettings(const TProfileDocument& file);

// Writes the keys in the order Paragraph Style, Paragraph Open, Paragraph
// Close, Strong, Emphasis, Case Style, FakeWWW, UndoLevel, NewLineEnd,
// NewEncoding, Colouring, CloseTags, KeepIndent.
void WriteEditorSettings(TProfileDocument& file, const TEditorSettings& settings);

// What changed on OK, compared with the values the dialog started with.
struct TEditorSettingsChanges {
  bool FakeWWW = false;    // the status panel's path must be shown again
  bool CaseStyle = false;  // every open editor gets the new tag case
  bool UndoLevel = false;  // every open editor gets the new undo depth
  bool Aids = false;       // every open editor colours, closes tags and indents anew
  bool operator==(const TEditorSettingsChanges&) const = default;
};

// The dialog's logic, without widgets: it starts from the main window's
// fields and, on OK, stores what was entered back into them and into the file.
class TEditorSettingsDialogLogic {
 public:
  explicit TEditorSettingsDialogLogic(const TEditorSettings& current) : Initial_(current) {}

  // The values the dialog's controls are loaded with.
  const TEditorSettings& Initial() const { return Initial_; }

  // OK: normalises the undo level, stores the entered values into fields,
  // writes the section (one write of the file) and reports what changed. A failing write raises
  // EProfileWriteError after the fields are stored.
  TEditorSettingsChanges Confirm(const TEditorSettings& entered, TEditorSettings& fields, TProfileFile& file) const;

 private:
  TEditorSettings Initial_;
};

}  // namespace vesnor
