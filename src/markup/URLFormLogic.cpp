/*
 * Composes the link text from the dialog's fields.
 */
#include "markup/URLFormLogic.h"

#include "markup/LinkTags.h"

namespace vesnor {

QStringList TURLFormLogic::TargetChoices() {
  // The choices are capitalised, e.g. "_Top", while TLinkTarget's default is "_top".
  return {QStringLiteral("_Top"), QStringLiteral("Banner"), QStringLiteral("Contents"), QStringLiteral("Main")};
}

QString TURLFormLogic::Opening(int caseStyle) const {
  QString tag = LinkOpening(caseStyle) + URL + '"';
  // The description always ends in an exclamation mark.
  if (!Description.isEmpty())
    tag += QStringLiteral(" onMouseOver=\"window.status='") + Description + QStringLiteral("!'; return true\"");
  // With the upper-case style, TargetOn set and Target "_top", this appends ' TARGET="_top"'. The
  // target text itself is never cased.
  if (TargetOn) tag += ' ' + AttributeText(QStringLiteral("TARGET"), caseStyle) + QStringLiteral("=\"") + Target + '"';
  return tag + '>';
}

QString TURLFormLogic::Link(int caseStyle) const { return Opening(caseStyle) + Name + LinkClosing(caseStyle); }

}  // namespace vesnor
