#include "search/SearchTexts.h"

#include "search/SearchState.h"

namespace vesnor {

QString searchtexts::NotFound(const QString& searchText, TSearchMode mode) {
  return QStringLiteral("The searchstring \"") + searchText + "\" was not found." + " mode " +
         QString::number(static_cast<std::int32_t>(mode));
}

}  // namespace vesnor
