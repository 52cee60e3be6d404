/*
 * Builds the search commands' status and closing texts from their parts.
 */
#include "search/SearchTexts.h"

#include "search/SearchState.h"

#include <algorithm>

namespace vesnor {

QString searchtexts::NotFound(const QString& searchText, TSearchMode mode) {
  return QStringLiteral("The searchstring \"") + searchText + "\" was not found." + " mode " +
         QString::number(static_cast<std::int32_t>(mode));
}

QString searchtexts::Progress(const QString& fileName, int fileIndex, int fileCount, std::int64_t done,
                              std::int64_t size) {
  QString text = QStringLiteral("Searching ") + fileName;
  if (fileCount > 0) text += QStringLiteral(" (%1 of %2)").arg(fileIndex).arg(fileCount);
  // Example: done 400, size 1000 gives " 40%", and done beyond size is capped at 100. With a size
  // of 0 the percent is left out, so there is no division by zero.
  if (size > 0) text += QStringLiteral(" %1%").arg(std::min<std::int64_t>(100, done * 100 / size));
  return text;
}

}  // namespace vesnor
