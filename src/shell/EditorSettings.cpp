/*
 * Reads and writes the "Editor" section of the profile and carries out the settings dialog's OK
 * step. ReadEditorSettings reads each key with the matching field of a default-built
 * TEditorSettings as its fallback, then passes the numbered keys through range checks, so a stored
 * value outside its range also ends as the default. WriteEditorSettings stores every field back.
 * Confirm joins the two steps: it normalises what was entered, copies it into the caller's fields,
 * writes the section into the loaded document and saves it once.
 */
#include "shell/EditorSettings.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

namespace vesnor {

namespace {

// The byte-sized styles hold 0..2; anything else in a hand-edited file falls
// back to the default rather than reaching the commands as an unknown style.
int StyleInRange(int value, int defaultValue) { return value >= 0 && value <= 2 ? value : defaultValue; }

// A two-valued setting: a number other than its two keeps the default.
template <typename TEnum>
TEnum OneOf(int value, TEnum first, TEnum second, TEnum defaultValue) {
  // The comparison goes by each enum's integer value; with leCRLF and leLF as the two choices, a
  // stored 7 gives the default.
  return value == int(first) ? first : value == int(second) ? second : defaultValue;
}

}  // namespace

// Both bounds are kept: 1 and 1000 stay as they are, while 0 or 1001 become 10.
int TEditorSettings::NormalisedUndoLevel(int level) {
  return level < MinUndoLevel || level > MaxUndoLevel ? DefaultUndoLevel : level;
}

TEditorSettings ReadEditorSettings(const TProfileDocument& file) {
  using namespace keys;
  const TEditorSettings defaults;
  TEditorSettings s;
  s.CaseStyle = StyleInRange(file.ReadInteger(kEditor, kCaseStyle, defaults.CaseStyle), defaults.CaseStyle);
  s.ParagraphStyle =
      StyleInRange(file.ReadInteger(kEditor, kParagraphStyle, defaults.ParagraphStyle), defaults.ParagraphStyle);
  s.ParagraphOpen = file.ReadString(kEditor, kParagraphOpen, defaults.ParagraphOpen);
  // The fallback is the none marker, so a missing key and the stored marker both end as the empty
  // closing text.
  s.ParagraphClose = file.ReadString(kEditor, kParagraphClose, kNone);
  if (s.ParagraphClose == kNone) s.ParagraphClose.clear();
  s.Strong = file.ReadBool(kEditor, kStrong, defaults.Strong);
  s.Emphasis = file.ReadBool(kEditor, kEmphasis, defaults.Emphasis);
  s.FakeWWW = file.ReadBool(kEditor, kFakeWWW, defaults.FakeWWW);
  // The undo level is normalised on reading as well, so a hand-edited 5000 reaches the windows as
  // 10.
  s.UndoLevel = TEditorSettings::NormalisedUndoLevel(file.ReadInteger(kEditor, kUndoLevel, defaults.UndoLevel));
  s.NewLineEnd = OneOf(file.ReadInteger(kEditor, kNewLineEnd, int(defaults.NewLineEnd)), TLineEnd::leCRLF,
                       TLineEnd::leLF, defaults.NewLineEnd);
  s.NewEncoding = OneOf(file.ReadInteger(kEditor, kNewEncoding, int(defaults.NewEncoding)),
                        TTextEncoding::teWindows1252, TTextEncoding::teUTF8, defaults.NewEncoding);
  s.Aids.Colouring = file.ReadBool(kEditor, kColouring, defaults.Aids.Colouring);
  s.Aids.CloseTags = file.ReadBool(kEditor, kCloseTags, defaults.Aids.CloseTags);
  s.Aids.KeepIndent = file.ReadBool(kEditor, kKeepIndent, defaults.Aids.KeepIndent);
  return s;
}

void WriteEditorSettings(TProfileDocument& file, const TEditorSettings& s) {
  using namespace keys;
  file.WriteInteger(kEditor, kParagraphStyle, s.ParagraphStyle);
  file.WriteString(kEditor, kParagraphOpen, s.ParagraphOpen);
  file.WriteString(kEditor, kParagraphClose, s.ParagraphClose);
  file.WriteBool(kEditor, kStrong, s.Strong);
  file.WriteBool(kEditor, kEmphasis, s.Emphasis);
  file.WriteInteger(kEditor, kCaseStyle, s.CaseStyle);
  file.WriteBool(kEditor, kFakeWWW, s.FakeWWW);
  file.WriteInteger(kEditor, kUndoLevel, s.UndoLevel);
  file.WriteInteger(kEditor, kNewLineEnd, int(s.NewLineEnd));
  file.WriteInteger(kEditor, kNewEncoding, int(s.NewEncoding));
  file.WriteBool(kEditor, kColouring, s.Aids.Colouring);
  file.WriteBool(kEditor, kCloseTags, s.Aids.CloseTags);
  file.WriteBool(kEditor, kKeepIndent, s.Aids.KeepIndent);
}

TEditorSettingsChanges TEditorSettingsDialogLogic::Confirm(const TEditorSettings& entered, TEditorSettings& fields,
                                                           TProfileFile& file) const {
  fields = entered;
  // The normalised level is what is stored, written and compared, so an entered 0 is kept as 10.
  fields.UndoLevel = TEditorSettings::NormalisedUndoLevel(entered.UndoLevel);
  // The writes go into this loaded document and reach the disk only with the single Save below.
  TProfileDocument document = file.Load();
  WriteEditorSettings(document, fields);
  document.Save();
  // Only these four are compared with the starting values. With 10 at the start and 0 entered, the
  // level normalises to 10 and is not reported as changed.
  return {fields.FakeWWW != Initial_.FakeWWW, fields.CaseStyle != Initial_.CaseStyle,
          fields.UndoLevel != Initial_.UndoLevel, fields.Aids != Initial_.Aids};
}

}  // namespace vesnor
