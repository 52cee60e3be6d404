#pragma once
// The rule dialog's fields and the rule tag it composes.

#include <QString>
#include <QStringList>

namespace vesnor {

class THRFormLogic {
 public:
  static QStringList WidthTensChoices();   // "1".."9"
  static QStringList WidthUnitsChoices();  // "0".."9"
  static QStringList AlignChoices();       // "center", "left", "right"
  // The size edit takes digits only (and backspace, which edits).
  static bool IsSizeCharacter(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

  bool SizeOn = false;
  QString Size = QStringLiteral("5");
  bool WidthOn = true;
  QString WidthTens = QStringLiteral("9");
  QString WidthUnits = QStringLiteral("0");
  bool AlignOn = true;
  QString Align = QStringLiteral("center");
  bool NoShade = false;

  // "<HR", the ticked attributes, ">".
  QString Tag(int caseStyle) const;
};

}  // namespace vesnor
