#include "shell/EditorSettings.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

namespace vesnor {

namespace {

// The byte-sized styles hold 0..2; anything else in a hand-edited file falls
// back to the default rather than reaching the commands as an unknown style.
int StyleInRange(int value, int defaultValue) { return value >= 0 && value <= 2 ? value : defaultValue; }

}  // namespace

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
  s.ParagraphClose = file.ReadString(kEditor, kParagraphClose, kNone);
  if (s.ParagraphClose == kNone) s.ParagraphClose.clear();
  s.Strong = file.ReadBool(kEditor, kStrong, defaults.Strong);
  s.Emphasis = file.ReadBool(kEditor, kEmphasis, defaults.Emphasis);
  s.FakeWWW = file.ReadBool(kEditor, kFakeWWW, defaults.FakeWWW);
  s.UndoLevel = TEditorSettings::NormalisedUndoLevel(file.ReadInteger(kEditor, kUndoLevel, defaults.UndoLevel));
  // A value other than the two known ones keeps the default.
  switch (file.ReadInteger(kEditor, kNewLineEnd, int(defaults.NewLineEnd))) {
    case int(TLineEnd::leLF):
      s.NewLineEnd = TLineEnd::leLF;
      break;
    default:
      s.NewLineEnd = TLineEnd::leCRLF;
  }
  switch (file.ReadInteger(kEditor, kNewEncoding, int(defaults.NewEncoding))) {
    case int(TTextEncoding::teWindows1252):
      s.NewEncoding = TTextEncoding::teWindows1252;
      break;
    default:
      s.NewEncoding = TTextEncoding::teUTF8;
  }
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
}

TEditorSettingsChanges TEditorSettingsDialogLogic::Confirm(const TEditorSettings& entered, TEditorSettings& fields,
                                                           TProfileFile& file) const {
  fields = entered;
  fields.UndoLevel = TEditorSettings::NormalisedUndoLevel(entered.UndoLevel);
  TProfileDocument document = file.Load();
  WriteEditorSettings(document, fields);
  document.Save();
  return {fields.FakeWWW != Initial_.FakeWWW, fields.CaseStyle != Initial_.CaseStyle,
          fields.UndoLevel != Initial_.UndoLevel};
}

}  // namespace vesnor
