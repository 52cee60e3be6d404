#pragma once
// The search commands' fixed texts, and the way a typed search or
// replacement text becomes the bytes looked for in one document.

#include "textengine/LineEnd.h"

#include <QString>

#include <functional>
#include <string>

namespace vesnor {

enum class TSearchMode : std::int32_t;

namespace searchtexts {

// The closing message of every search that runs out of occurrences.
QString NotFound(const QString& searchText, TSearchMode mode);
inline QString FileGone(const QString& fileName) {
  return fileName + " does not exist anymore and has been" + " removed from the projectlist.";
}
inline const QString StartFailed = QStringLiteral("Unexpected error at start Search function");
inline const QString ProjectEmpty = QStringLiteral("This Project seems to be empty.");

}  // namespace searchtexts

// A text as the user typed it with its caret notation decoded, "^p" being
// the line end the document uses.
QString DecodeSearchText(const QString& typed, TLineEnd lineEnd);

// Turns a decoded text into a document's bytes (its code page).
using TTextEncoder = std::function<std::string(const QString& text)>;

}  // namespace vesnor
