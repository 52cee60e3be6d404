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
};
using TFindOptions = std::uint32_t;

}  // namespace vesnor
