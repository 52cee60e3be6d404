#pragma once
// What the text viewer's paint asks for the colours of the rows it paints:
// the style of every byte, row by row from the first painted one. A source
// that had to guess where a paint started says so once it knows better.

#include "textengine/LinesBuffer.h"

#include <cstdint>
#include <vector>

namespace vesnor {

class TColourRunSource {
 public:
  virtual ~TColourRunSource() = default;
  // A paint begins with the layout line that starts at Pos.
  virtual void BeginPaint(std::int32_t Pos) = 0;
  // The styles of a row's bytes From .. From + Count - 1, asked in order
  // after BeginPaint; the next row starts at Next, and only the first Shown
  // bytes are drawn (a long line shows a part).
  virtual const std::vector<TStyleRun>& RowStyles(std::int32_t From, std::int32_t Count, std::int32_t Next,
                                                  std::int32_t Shown) = 0;
  // Asked after the background count went on: true once when colours
  // painted from a guess have turned out wrong (the view paints again).
  virtual bool TakeCorrection() = 0;
};

}  // namespace vesnor
