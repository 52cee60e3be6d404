#pragma once

#include <cstdint>

namespace vesnor {

// The find option bits shared by the engine, the editor and the search commands.
enum TFindOption : std::uint32_t {
  foDown = 1u << 0,
  foMatchCase = 1u << 5,
  foReplace = 1u << 9,
  foReplaceAll = 1u << 10,
  foWholeWord = 1u << 11,
  // No choice of the user's: the document is UTF-8, so letters of every
  // script fold and make words, and occurrences keep to whole characters.
  // Whoever knows the document's encoding adds it.
  foUtf8 = 1u << 16,
};
using TFindOptions = std::uint32_t;

}  // namespace vesnor
