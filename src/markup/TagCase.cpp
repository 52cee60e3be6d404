/*
 * Sets the letter case of composed markup: ApplyCase lowers whole texts only in the lower-case
 * style, while AttributeText lowers attribute names in every style except upper case.
 */
#include "markup/TagCase.h"

#include "markup/MarkupSettings.h"

namespace vesnor {

TTagPair ApplyCase(const TTagPair& pair, int caseStyle) {
  return {ApplyCase(pair.Open, caseStyle), ApplyCase(pair.Close, caseStyle)};
}

QString ApplyCase(const QString& text, int caseStyle) { return caseStyle == csLowerCase ? text.toLower() : text; }

QString TagText(const QString& upper, int caseStyle) { return ApplyCase(upper, caseStyle); }

QString AttributeText(const QString& upper, int caseStyle) {
  return caseStyle == csUpperCase ? upper : upper.toLower();
}

}  // namespace vesnor
