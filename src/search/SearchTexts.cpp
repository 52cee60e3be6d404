#include "search/SearchTexts.h"

#include "search/SearchState.h"
#include "shell/CaretNotation.h"

namespace vesnor {

QString searchtexts::NotFound(const QString& searchText, TSearchMode mode) {
  return QStringLiteral("The searchstring \"") + searchText + "\" was not found." + " mode " +
         QString::number(static_cast<std::int32_t>(mode));
}

QString DecodeSearchText(const QString& typed, TLineEnd lineEnd) {
  QString text = Decode(typed);
  // Decoding writes CR LF for "^p"; a typed text holds no line break of its own.
  if (lineEnd == TLineEnd::leLF) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

}  // namespace vesnor
