/*
 * Checks the search state's rules and throws std::logic_error with the text of the first rule that
 * fails, then lets Replacer check its own.
 */
#include "search/SearchState.h"

#include "markup/CaretNotation.h"
#include "platform/ByteText.h"

#include <stdexcept>

namespace vesnor {

void TSearchState::CheckInvariants() const {
  auto require = [](bool condition, const char* what) {
    if (!condition) throw std::logic_error(std::string("search state invariant broken: ") + what);
  };
  require(SearchText == Decode(TypedSearch, TLineEnd::leCRLF), "SearchText is the typed text decoded");
  require(ReplaceString == Decode(TypedReplace, TLineEnd::leCRLF), "ReplaceString is the typed replacement decoded");
  require(FileIndex >= 0, "FileIndex is not negative");
  // The bound on FileIndex is checked only in project-files mode.
  require(SearchMode != TSearchMode::smProjectFiles || FileIndex <= ProjectFiles.size(),
          "FileIndex within the project's files");
  // The replacer's file name is compared with the file-system form of CurrentFile, as a
  // std::string.
  require(!InReplacer || Replacer.FileName() == FileSystemName(CurrentFile).toStdString(),
          "the replacer holds the current file while InReplacer");
  require(SearchOptions & foDown, "the search goes down");
  Replacer.CheckInvariants();
}

}  // namespace vesnor
