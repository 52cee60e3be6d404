/*
 * Builds the status panel's project data message: a heading, a blank line, then name, root, pages
 * and images, each ending in CRLF.
 */
#include "outline/DocStatistics.h"

namespace vesnor {

QString DocStatisticsText(const QString& name, const QString& root, const QString& html, const QString& images) {
  const QString eol = QStringLiteral("\r\n");
  return QStringLiteral("This project's main data...") + eol + eol + name + eol + root + eol + html + eol + images +
         eol;
}

}  // namespace vesnor
