#include "textengine/CodePointWidths.h"

#include "textengine/TextCanvas.h"

#include <algorithm>

namespace vesnor {

void TCodePointWidths::SetCanvas(TTextCanvas* C) {
  Canvas_ = C;
  Clear();
}

void TCodePointWidths::Clear() {
  for (auto& page : Pages_) page.reset();
}

std::int32_t TCodePointWidths::Measure(char32_t Cp) {
  if (!Canvas_) return 1;
  auto& page = Pages_[Cp >> PageBits];
  if (!page) {
    page = std::make_unique<TPage>();
    page->fill(-1);
  }
  // A negative advance would let a line be taken a word at a time past its width.
  const std::int32_t width = std::max(0, Canvas_->CodePointWidth(Cp));
  (*page)[Cp & PageMask] = width;
  return width;
}

}  // namespace vesnor
