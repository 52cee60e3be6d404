#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace vesnor {

// The surface whose font the lines buffer measures and draws with. The
// editor control supplies one over its widget's font and painter; the
// engine itself never touches a toolkit. Tabs are expanded by the engine:
// DrawText never receives a TAB byte.
// A character of a UTF-8 text placed by the engine: its code point
// (ReplacementCharacter for a byte that starts no valid sequence), its left
// edge and advance, and its style. An advance of 0 (a combining mark, a
// joiner) joins the character to the one before it.
struct TPlacedChar {
  char32_t CodePoint = 0;
  std::int32_t X = 0;
  std::int32_t Width = 0;
  std::uint8_t Style = 0;
};

class TTextCanvas {
 public:
  virtual ~TTextCanvas() = default;

  // Pixel advance of each byte value; false when the font cannot tell.
  virtual bool GetCharWidths(std::array<std::int32_t, 256>& Widths) = 0;
  virtual std::int32_t AverageCharWidth() = 0;
  // Width of one tab step with the device's default tab stops.
  virtual std::int32_t DefaultTabWidth() = 0;
  // Horizontal resolution, used to turn tab positions in inches into pixels.
  virtual std::int32_t PixelsPerInchX() = 0;
  // Pixel advance of a character of a UTF-8 text beyond ASCII, with the
  // font's fallback where the font lacks it; 0 for a character that joins
  // the one before it.
  virtual std::int32_t CodePointWidth(char32_t Cp);
  // Draws Count bytes (no TABs) with their left edge at X and top at Y.
  virtual void DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) = 0;
  // The style (a colour of the surface's scheme; 0 plain text) the next
  // DrawText draws in.
  virtual void SetStyle(std::uint8_t Style) { (void)Style; }
  // Draws Count bytes (no TABs) as DrawText does, byte I in style
  // Styles[I]. A surface may hold the glyphs back until FlushStyled, to
  // draw all of one style at once; by default each run of one style is
  // drawn at once through SetStyle and DrawText.
  virtual void DrawStyledText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                              const std::uint8_t* Styles);
  // Draws the characters of a UTF-8 text at the places the engine gave
  // them (no TABs), top at Y; ASCII characters show as DrawText shows their byte.
  virtual void DrawCharacters(std::int32_t Y, const TPlacedChar* Chars, std::int32_t Count) = 0;
  // Draws what DrawStyledText held back (before anything is drawn over it).
  virtual void FlushStyled() {}
  // Text drawn at this x or right of it does not show.
  virtual std::int32_t DrawWidth() { return std::numeric_limits<std::int32_t>::max(); }

  // The buffer that measures this canvas hooks here to hear of font changes.
  void SetFontChangeHandler(std::function<void()> Handler) { FontChangeHandler = std::move(Handler); }

 protected:
  // Called by the implementation whenever its font changes.
  void NotifyFontChanged() {
    if (FontChangeHandler) FontChangeHandler();
  }

 private:
  std::function<void()> FontChangeHandler;
};

// A canvas where every byte has a fixed width unless set otherwise; it
// records what is drawn. Used by tests and by tools without a display.
class TFixedWidthCanvas : public TTextCanvas {
 public:
  struct TDrawnPiece {
    std::int32_t X, Y;
    std::string Text;
    std::uint8_t Style;
  };

  explicit TFixedWidthCanvas(std::int32_t CharWidth = 1, std::int32_t TabWidth = 8, std::int32_t PixelsPerInch = 96);

  bool GetCharWidths(std::array<std::int32_t, 256>& Widths) override;
  std::int32_t AverageCharWidth() override { return Average; }
  std::int32_t DefaultTabWidth() override { return TabStep; }
  std::int32_t PixelsPerInchX() override { return Dpi; }
  void DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) override;
  // Recorded as one piece at the first character's x, in UTF-8.
  void DrawCharacters(std::int32_t Y, const TPlacedChar* Chars, std::int32_t Count) override;
  std::int32_t CodePointWidth(char32_t Cp) override;
  void SetStyle(std::uint8_t S) override { Style = S; }
  std::int32_t DrawWidth() override { return Width; }

  // Changes the font: one byte's width, or every width (a new font).
  void SetCharWidth(unsigned char Ch, std::int32_t Width);
  void SetAllWidths(std::int32_t Width, std::int32_t TabWidth);
  // The advance of one character of a UTF-8 text (the average width unless set).
  void SetCodePointWidth(char32_t Cp, std::int32_t Width);
  // Makes GetCharWidths fail, as a font without metrics would.
  void SetWidthsFail(bool Fail) { WidthsFail = Fail; }

  std::vector<TDrawnPiece> Drawn;
  int WidthQueries = 0;
  // The surface's width: text drawn right of it does not show.
  std::int32_t Width = std::numeric_limits<std::int32_t>::max();

 private:
  std::array<std::int32_t, 256> Widths{};
  std::map<char32_t, std::int32_t> CodePointWidths;
  std::int32_t Average;
  std::int32_t TabStep;
  std::int32_t Dpi;
  bool WidthsFail = false;
  std::uint8_t Style = 0;
};

}  // namespace vesnor
