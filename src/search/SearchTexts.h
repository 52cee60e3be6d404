#pragma once
// The search commands' fixed texts, and the way a decoded search or
// replacement text becomes a document's bytes.

#include <QString>

#include <cstdint>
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
// The status panel while a search runs over many files or a large one:
// "Searching <file> (3 of 12)", and how far into the file, "40%", when known.
QString Progress(const QString& fileName, int fileIndex, int fileCount, std::int64_t done, std::int64_t size);

}  // namespace searchtexts

// Turns a decoded text into a document's bytes (its code page).
using TTextEncoder = std::function<std::string(const QString& text)>;

}  // namespace vesnor
