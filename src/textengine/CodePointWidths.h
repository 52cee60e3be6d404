#pragma once
// The advances of the characters of a UTF-8 text, asked of the canvas the
// first time each is met and kept by pages of 256 code points, so that a
// line is laid out with one look-up per character.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace vesnor {

class TTextCanvas;

class TCodePointWidths {
 public:
  // Measures with C from now on (not owned; null: every width is 1).
  void SetCanvas(TTextCanvas* C);
  // The font changed: every width is measured again.
  void Clear();

  // Cp is at most U+10FFFF.
  std::int32_t Width(char32_t Cp) {
    if (const auto& page = Pages_[Cp >> PageBits]) {
      const std::int32_t width = (*page)[Cp & PageMask];
      if (width >= 0) return width;
    }
    return Measure(Cp);
  }

 private:
  static constexpr unsigned PageBits = 8;
  static constexpr char32_t PageMask = (1u << PageBits) - 1;
  static constexpr std::size_t PageCount = (0x10FFFF >> PageBits) + 1;
  using TPage = std::array<std::int32_t, 1u << PageBits>;  // -1: not measured yet

  std::int32_t Measure(char32_t Cp);

  TTextCanvas* Canvas_ = nullptr;
  std::vector<std::unique_ptr<TPage>> Pages_ = std::vector<std::unique_ptr<TPage>>(PageCount);
};

}  // namespace vesnor
