#pragma once
// A place in the editor's layout: a column (bytes of the layout line) and
// a layout line, both from 0. Places compare line first, then column.

#include <compare>
#include <cstdint>

namespace vesnor {

struct TTextPos {
  std::int32_t Column = 0;
  std::int32_t Line = 0;

  friend constexpr bool operator==(const TTextPos&, const TTextPos&) = default;
  friend constexpr std::strong_ordering operator<=>(const TTextPos& a, const TTextPos& b) {
    if (auto c = a.Line <=> b.Line; c != 0) return c;
    return a.Column <=> b.Column;
  }
};

}  // namespace vesnor
