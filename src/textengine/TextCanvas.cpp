/*
 * Splits styled text into runs of one style for drawing, and provides a canvas with fixed width
 * tables that records each draw as a piece instead of painting it. DrawStyledText measures bytes
 * with GetCharWidths, or with the average width when that fails, and passes each run through
 * SetStyle and DrawText at the run's own x. Every width setter of the fixed canvas ends in
 * NotifyFontChanged, so the handler installed by the measuring buffer hears each change.
 */
#include "textengine/TextCanvas.h"

#include "textengine/Utf8.h"

namespace vesnor {

void TTextCanvas::DrawStyledText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                                 const std::uint8_t* Styles) {
  std::array<std::int32_t, 256> widths{};
  if (!GetCharWidths(widths)) widths.fill(AverageCharWidth());
  std::int32_t start = 0, x = X, runX = X;
  // The loop runs one step past the text so the last run is drawn too; e.g. styles 1,1,2 with
  // width 5 at X 10 draw two bytes in style 1 at 10, then one byte in style 2 at 20.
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
  // Style 0 is restored afterwards, even when Count is 0 and nothing was drawn.
  SetStyle(0);
}

std::int32_t TTextCanvas::CodePointWidth(char32_t) { return AverageCharWidth(); }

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

void TFixedWidthCanvas::DrawCharacters(std::int32_t Y, const TPlacedChar* Chars, std::int32_t Count) {
  if (Count <= 0) return;
  std::string text;
  char sequence[MaxUtf8Length];
  for (std::int32_t i = 0; i < Count; ++i)
    text.append(sequence, static_cast<std::size_t>(EncodeUtf8(Chars[i].CodePoint, sequence)));
  Drawn.push_back({Chars[0].X, Y, std::move(text), Chars[0].Style});
}

std::int32_t TFixedWidthCanvas::CodePointWidth(char32_t Cp) {
  const auto found = CodePointWidths.find(Cp);
  return found != CodePointWidths.end() ? found->second : Average;
}

void TFixedWidthCanvas::SetCodePointWidth(char32_t Cp, std::int32_t Width) {
  CodePointWidths[Cp] = Width;
  NotifyFontChanged();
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
