/*
 * Builds the anchor tags from upper-case texts that TagText and AttributeText case by caseStyle,
 * with the address between the quotes.
 */
#include "markup/LinkTags.h"

namespace vesnor {

QString LinkOpening(int caseStyle) {
  return TagText(QStringLiteral("<A "), caseStyle) + AttributeText(QStringLiteral("HREF"), caseStyle) +
         QStringLiteral("=\"");
}

QString LinkClosing(int caseStyle) { return TagText(QStringLiteral("</A>"), caseStyle); }

TTagPair LinkTags(const QString& address, int caseStyle) {
  return {LinkOpening(caseStyle) + address + QStringLiteral("\">"), LinkClosing(caseStyle)};
}

}  // namespace vesnor
