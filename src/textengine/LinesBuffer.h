#pragma once

#include "textengine/CodePointWidths.h"
#include "textengine/FindOptions.h"
#include "textengine/TextBuffer.h"
#include "textengine/TextCanvas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vesnor {

class TSearchChunk;

class TTextCanvas;

enum TlbModes : std::uint8_t { lbDisplay, lbPrinter };
enum TOutputDevice : std::uint8_t { odDisplay, odPrinter };

// FontInfo bits.
enum TFontInfoFlag : std::uint8_t {
  fiCanvas = 1u << 0,  // a canvas is attached
  fiWidths = 1u << 1,  // the width tables are valid
  fiTabs = 1u << 2,    // the tab tables are valid
};

using TSearchStatus = std::function<void(std::int32_t Done, bool& Cancelled)>;

// The bytes before End (a text position) that no earlier run took are
// drawn in Style (a colour of the canvas's scheme).
struct TStyleRun {
  std::int32_t End = 0;
  std::uint8_t Style = 0;

  bool operator==(const TStyleRun&) const = default;
};

// Per-line scanning state carried from window to window. Pixel widths are
// 64-bit: a line of some hundred million bytes is wider than 2^31 pixels.
struct TScanState {
  std::int64_t Width = 0;  // pixel width of the line so far
  std::int64_t BreakWidth = 0;
  std::int32_t Count = 0;      // its bytes (line break excluded)
  std::int32_t BreakPos = -1;  // text position after the last space or hyphen
  std::int32_t BreakCount = 0;
  std::int32_t TabIndex = 0;  // first explicit stop not yet passed
};

// The active tables a line is laid out with, and what is derived from them
// to measure runs of bytes without looking at each one.
struct TLayoutMetrics {
  const std::int32_t* Widths = nullptr;  // per byte value
  std::int32_t DefaultTab = 0;
  std::int32_t TabCount = 0;
  const std::int32_t* TabStops = nullptr;
  // The width every byte but LF, FF, CR and TAB has, or 0.
  std::int32_t UniformWidth = 0;
  // No width is negative: under a limit, a run of bytes that fits as a
  // whole fits byte by byte, and is taken without testing each byte.
  bool NoNegativeWidth = false;
  // Widths of byte pairs (first byte + 256 * second), or null.
  const std::uint16_t* PairWidths = nullptr;
  // The character widths of a UTF-8 text, or null: one byte, one character.
  TCodePointWidths* CodePoints = nullptr;
};

// The first index in [I, Last] holding a byte that ends a run without a
// width limit (LF, FF, CR, TAB), or Last + 1.
std::int32_t FindRunStop(const unsigned char* Base, std::int32_t I, std::int32_t Last);
// The widths of the N bytes from P, added up.
std::int64_t SumWidths(const unsigned char* P, std::int32_t N, const std::int32_t* Widths);

// Cuts the text into layout lines with the canvas font's per-byte widths,
// tab stops and word wrap; draws and searches the text.
// Invariants: TabCount <= 16; fiWidths/fiTabs imply fiCanvas; the active
// tables are the display tables (no printer on this platform).
class TLinesBuffer : public TTextBuffer {
 public:
  static constexpr std::int32_t MaxTabStops = 16;
  static constexpr std::int32_t MaxFindLength = 256;

  TLinesBuffer() = default;
  ~TLinesBuffer() override;

  TTextCanvas* Canvas() const { return Canvas_; }
  // Measures C's font from now on (C is not owned; null detaches).
  void SetCanvas(TTextCanvas* C);
  void FontChanged();
  TlbModes Mode() const { return Mode_; }
  void SetMode(TlbModes M);
  TOutputDevice OutputDevice() const { return OutputDevice_; }
  // The text is UTF-8: a valid sequence is laid out, measured and drawn
  // as one character, any other byte as one replacement mark.
  bool Utf8() const { return Utf8_; }
  void SetUtf8(bool On) { Utf8_ = On; }
  void SetOutputDevice(TOutputDevice D);
  // Wrap width in pixels; 0: no wrapping.
  std::int32_t MaxWidth() const { return MaxWidth_; }
  void SetMaxWidth(std::int32_t W) { MaxWidth_ = W; }
  // Explicit tab stops in inches (up to 16 are kept).
  void SetTabPositions(const std::vector<double>& Inches);
  std::int32_t TabCount() const { return TabCount_; }
  std::uint8_t FontInfo() const { return FontInfo_; }

  TSearchStatus OnSearchStatus;

  // Builds the missing tables among Needed; false without a canvas.
  bool EnsureFontInfo(std::uint8_t Needed);
  std::int32_t ActualCharWidth();
  std::int32_t AverageCharWidth();
  std::int32_t PrinterAverageCharWidth();
  std::int32_t CharWidth(unsigned char Ch);
  const std::array<std::int32_t, 256>& DisplayWidths() const { return DisplayWidths_; }
  const std::array<std::int32_t, 16>& DisplayTabStops() const { return DisplayTabStops_; }
  std::int32_t DisplayDefaultTab() const { return DisplayDefaultTab_; }

  // The layout line starting at Pos: true when it ended with a line
  // break, a form feed or a wrap (Pos moves to the next line); false at
  // the end of the text (Pos becomes Size).
  bool NextLine(std::int32_t& Pos, std::int64_t& Width, std::int32_t& Count);
  // Moves Pos to the first byte of the line holding the byte before Pos.
  void LineStart(std::int32_t& Pos);
  // Screen width of FromPos .. min(ToPos, Size) on one line.
  std::int64_t TextWidth(std::int32_t FromPos, std::int32_t ToPos);
  // Advances Pos over the bytes of one line that fit in Limit pixels.
  bool AdvanceToWidth(std::int32_t& Pos, std::int64_t Limit, std::int64_t& Width);
  // Draws Count bytes from Pos at (X, Y); tabs are measured from X. Only
  // what falls on the canvas is drawn.
  void DrawText(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos);
  // The same in styles: each run's bytes in its style (runs in order, the
  // last reaching Pos + Count; bytes past every run are drawn plain).
  void DrawText(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos,
                const std::vector<TStyleRun>& Styles);
  // Searches S from Pos (see TFindOption); true: Pos is the match's start.
  bool Find(std::int32_t& Pos, const std::string& S, TFindOptions Options);
  // The same; Length is the match's length in the text, which UTF-8 case
  // folding may make differ from S's (KELVIN SIGN for "k").
  bool Find(std::int32_t& Pos, std::int32_t& Length, const std::string& S, TFindOptions Options);
  // Whether the Length bytes at Pos are an occurrence of S that Find finds.
  bool IsOccurrence(std::int32_t Pos, std::int32_t Length, const std::string& S, TFindOptions Options);
  virtual bool DoSearchStatus(std::int32_t Done);

  // Whether a wrapped line may break after B (a space or a hyphen).
  static bool IsBreakByte(char B);
  // Scans the window bytes Base[Offset .. Last] of one line; true when
  // the line ends inside the range (Offset then is the next line's
  // start). BasePos is the text position of Base[0].
  static bool ScanLine(const unsigned char* Base, std::int32_t BasePos, std::int32_t& Offset, std::int32_t Last,
                       std::int64_t Limit, bool WordWrap, TScanState& State, const TLayoutMetrics& Metrics);
  // ScanLine for a UTF-8 text (Metrics.CodePoints set): a character is
  // taken or left whole. A sequence that Last cuts counts as single bytes.
  static bool ScanLineUtf8(const unsigned char* Base, std::int32_t BasePos, std::int32_t& Offset, std::int32_t Last,
                           std::int64_t Limit, bool WordWrap, TScanState& State, const TLayoutMetrics& Metrics);
  // The pixel position of the tab stop after Width: the next explicit stop
  // not yet passed, then multiples of DefaultTab.
  static std::int64_t NextTabStop(std::int64_t Width, std::int32_t& TabIndex, std::int32_t DefaultTab,
                                  std::int32_t TabCount, const std::int32_t* TabStops);

 protected:
  // Walks one line from Pos with the given limit and wrap; used by NextLine,
  // TextWidth and AdvanceToWidth.
  bool ScanText(std::int32_t& Pos, std::int32_t End, std::int64_t Limit, bool WordWrap, TScanState& State);
  bool ScanEdgeReturn(std::int32_t& Pos, std::int64_t Limit, bool WordWrap, TScanState& State,
                      const TLayoutMetrics& Metrics);
  // The UTF-8 character at Pos that the window's end cuts, read whole;
  // true: the line ends (Pos is the next line's start), else Pos is after it.
  bool ScanCutCharacter(std::int32_t& Pos, std::int32_t End, std::int64_t Limit, bool WordWrap, TScanState& State,
                        const TLayoutMetrics& Metrics);
  TLayoutMetrics Metrics();
  // Tables invalid after a new text or font.
  void InvalidateFontInfo() { FontInfo_ &= static_cast<std::uint8_t>(~(fiWidths | fiTabs)); }

 private:
  void RequireFontInfo(std::uint8_t Needed);
  void BuildPairWidths();
  bool FindForward(std::int32_t& Pos, std::int32_t& Length, TSearchChunk& Chunk);
  bool FindBackward(std::int32_t& Pos, std::int32_t& Length, TSearchChunk& Chunk);
  void DrawTextUtf8(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos,
                    const std::vector<TStyleRun>& Styles);

  TTextCanvas* Canvas_ = nullptr;
  std::array<std::int32_t, 256> DisplayWidths_{};
  std::array<std::int32_t, 256> ActiveWidths_{};
  std::int32_t MaxWidth_ = 0;
  TlbModes Mode_ = lbDisplay;
  std::int32_t TabCount_ = 0;
  std::array<double, 16> TabPositions_{};
  std::array<std::int32_t, 16> DisplayTabStops_{};
  std::array<std::int32_t, 16> ActiveTabStops_{};
  std::int32_t DisplayDefaultTab_ = 0;
  std::int32_t ActiveDefaultTab_ = 0;
  std::int32_t DisplayAverageWidth_ = 1;
  std::int32_t ActiveAverageWidth_ = 0;
  std::int32_t UniformWidth_ = 0;  // a fixed-pitch font: runs are measured by their length
  bool NoNegativeWidth_ = false;   // see TLayoutMetrics
  // Widths of byte pairs (low byte first) of a proportional font, or empty.
  std::vector<std::uint16_t> PairWidths_;
  std::array<std::int32_t, 256> PairSource_{};  // the widths PairWidths_ was built from
  std::uint8_t FontInfo_ = 0;
  TOutputDevice OutputDevice_ = odDisplay;
  std::vector<std::uint8_t> PieceStyles_;  // the styles of a piece DrawText draws
  bool Utf8_ = false;
  TCodePointWidths CodePointWidths_;
  std::vector<TPlacedChar> Placed_;  // the characters of a row DrawText draws
};

}  // namespace vesnor
