#include "textengine/TextCanvas.h"

namespace vesnor {

void TTextCanvas::DrawStyledText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                                 const std::uint8_t* Styles) {
  std::array<std::int32_t, 256> widths{};
  if (!GetCharWidths(widths)) widths.fill(AverageCharWidth());
  std::int32_t start = 0, x = X, runX = X;
  for (std::int32_t i = 0; i <= Count; ++i) {
    if (i == Count || Styles[i] != Styles[start]) {
      if (i > start) {
        SetStyle(Styles[start]);
        DrawText(runX, Y, Text + start, i - start);
      }
      start = i;
      runX = x;
    }
    if (i < Count) x += widths[static_cast<unsigned char>(Text[i])];
  }
  SetStyle(0);
}

TFixedWidthCanvas::TFixedWidthCanvas(std::int32_t CharWidth, std::int32_t TabWidth, std::int32_t PixelsPerInch)
    : Average(CharWidth), TabStep(TabWidth), Dpi(PixelsPerInch) {
  Widths.fill(CharWidth);
}

bool TFixedWidthCanvas::GetCharWidths(std::array<std::int32_t, 256>& Out) {
  ++WidthQueries;
  if (WidthsFail) return false;
  Out = Widths;
  return true;
}

void TFixedWidthCanvas::DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) {
  Drawn.push_back({X, Y, std::string(Text, static_cast<std::size_t>(Count)), Style});
}

void TFixedWidthCanvas::SetCharWidth(unsigned char Ch, std::int32_t Width) {
  Widths[Ch] = Width;
  NotifyFontChanged();
}

void TFixedWidthCanvas::SetAllWidths(std::int32_t Width, std::int32_t TabWidth) {
  Widths.fill(Width);
  Average = Width;
  TabStep = TabWidth;
  NotifyFontChanged();
}

}  // namespace vesnor
