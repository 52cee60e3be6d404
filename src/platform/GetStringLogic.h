#pragma once
// The logic of the one small question dialog: when OK may be pressed, and,
// in masked mode, the hidden text that stays in step with the asterisks the
// field shows. The widget feeds it key presses and shows what it says.

#include <QString>

namespace vesnor {

// Editing keys of the field that move or delete in the hidden text.
enum class TEditKey { ekLeft, ekUp, ekRight, ekDown, ekHome, ekEnd, ekBackspace, ekDelete };

class TGetStringLogic {
 public:
  bool RequireText = true;  // OK only while the field is not empty
  bool Masked = false;      // typed characters are kept hidden, asterisks shown
  QString HiddenText;
  int HiddenPos = 1;  // where the next character goes, counted from 1

  inline static const QChar MaskChar = QLatin1Char('*');

  // Whether OK is enabled for the field's text. Without RequireText any
  // text, also the empty one, is an answer.
  bool OkEnabled(const QString& fieldText) const { return !RequireText || !fieldText.isEmpty(); }

  // Masked mode: a typed character goes into the hidden text at the caret.
  void TypeChar(QChar c);
  // Masked mode: a selection of the field (0-based start, length) is
  // replaced by what comes next, as the field itself does.
  void DeleteRange(int start, int length);
  void Key(TEditKey key);
  // The field's caret moved by other means (a mouse click): follow it.
  void SetCaret(int fieldCursor);

  // What the field shows, and where its caret is (0-based).
  QString Shown() const { return QString(HiddenText.size(), MaskChar); }
  int FieldCursor() const { return HiddenPos - 1; }

  // The answer the caller reads after OK.
  QString Answer(const QString& fieldText) const { return Masked ? HiddenText : fieldText; }
};

}  // namespace vesnor
