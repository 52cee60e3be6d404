/*
 * Supplies the rule dialog's list choices and composes the HR tag from its fields, passing the tag
 * and attribute names through the case style helpers.
 */
#include "markup/HRFormLogic.h"

#include "markup/TagCase.h"

namespace vesnor {

namespace {

// Digits(1) gives "1".."9", Digits(0) gives "0".."9".
QStringList Digits(int from) {
  QStringList digits;
  for (int d = from; d <= 9; ++d) digits << QString::number(d);
  return digits;
}

}  // namespace

QStringList THRFormLogic::WidthTensChoices() { return Digits(1); }

QStringList THRFormLogic::WidthUnitsChoices() { return Digits(0); }

QStringList THRFormLogic::AlignChoices() {
  return {QStringLiteral("center"), QStringLiteral("left"), QStringLiteral("right")};
}

QString THRFormLogic::Tag(int caseStyle) const {
  const auto name = [caseStyle](const char* upper) {
    return ' ' + AttributeText(QString::fromLatin1(upper), caseStyle);
  };
  QString tag = TagText(QStringLiteral("<HR"), caseStyle);
  // Values are written unquoted; with the defaults (size off, width 9 and 0, align center, shade
  // on) the tag holds WIDTH=90% ALIGN=center, names cased by caseStyle.
  if (SizeOn) tag += name("SIZE") + '=' + Size;
  if (WidthOn) tag += name("WIDTH") + '=' + WidthTens + WidthUnits + '%';
  if (AlignOn) tag += name("ALIGN") + '=' + Align;
  if (NoShade) tag += name("NOSHADE");
  return tag + '>';
}

}  // namespace vesnor
