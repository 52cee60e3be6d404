#pragma once
// The anchor tags every link is made of.

#include "markup/TagCase.h"

namespace vesnor {

// "<A HREF=\"": "<a " when caseStyle is 1, the attribute HREF upper case only
// when caseStyle is 0.
QString LinkOpening(int caseStyle);
// "</A>", lower case when caseStyle is 1.
QString LinkClosing(int caseStyle);
// The anchor pair around an address.
TTagPair LinkTags(const QString& address, int caseStyle);

}  // namespace vesnor
