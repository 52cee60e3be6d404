#pragma once
// The text engine's measuring and drawing surface over a Qt font: per-byte
// advances from QFontMetrics, rounded to whole pixels as the engine counts
// them, and drawing with the painter of the paint that is running. Each
// glyph is placed at the x the engine computed (Qt's own layout would use
// fractional advances and drift away from the caret and selection edges).

#include "textengine/TextCanvas.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace vesnor {

class TQtTextCanvas : public TTextCanvas {
 public:
  // Device: what the font is measured for (the control); may be null.
  explicit TQtTextCanvas(QPaintDevice* Device = nullptr);

  const QFont& Font() const { return FFont; }
  // A new font: the engine is told to measure again.
  void SetFont(const QFont& Font);

  // The painter DrawText draws with; set around each paint, null otherwise.
  void SetPainter(QPainter* Painter) { FPainter = Painter; }
  QPainter* Painter() const { return FPainter; }
  // Draw the text on this colour (rows of LineHeight), or transparently.
  void SetOpaqueBackground(std::optional<QColor> Color) { FBackground = Color; }
  void SetLineHeight(int Height) { FLineHeight = Height; }
  // The pen of each style DrawStyledText draws in (style 0, or one
  // without a colour: the painter's pen).
  void SetStyleColours(std::vector<QColor> Colours);

  // Font metrics the control needs for its geometry.
  int Ascent() const;
  int Height() const;  // ascent + descent
  int ExternalLeading() const;

  bool GetCharWidths(std::array<std::int32_t, 256>& Widths) override;
  std::int32_t AverageCharWidth() override;
  std::int32_t DefaultTabWidth() override;
  std::int32_t PixelsPerInchX() override;
  void DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) override;
  // The glyphs are held back by style: FlushStyled draws each style's with
  // one call (a call per run would cost more than all of them).
  void DrawStyledText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                      const std::uint8_t* Styles) override;
  void FlushStyled() override;
  std::int32_t DrawWidth() override;
  // The advance Qt gives the character, taken from a fallback font where
  // this one lacks it; 0 for a mark or joiner on the character before.
  std::int32_t CodePointWidth(char32_t Cp) override;
  // Each character at the engine's x: from this font's glyphs where it has
  // them; through Qt's font fallback, joined with the marks on it, where
  // it does not.
  void DrawCharacters(std::int32_t Y, const TPlacedChar* Chars, std::int32_t Count) override;

 private:
  void Measure();
  void DrawMissingGlyph(qreal X, qreal Baseline, QChar Ch);
  // The glyphs of Count bytes at X, Y and their positions (from X, Y) into
  // FGlyphs and FPositions, and the byte each stands for into FBytes; what
  // the font lacks is drawn at once (in Pen, or the painter's). False:
  // the text was drawn plainly.
  bool PrepareGlyphs(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count, const std::uint8_t* Styles);
  QColor StyleColour(std::uint8_t Style) const;
  // This font's glyph of a character alone, or 0 when it has none.
  quint32 OwnGlyph(char32_t Cp) const;
  void DrawGlyphs(const QPen& Pen);

  // Drawn through QGlyphRun::setRawData: nothing shares the vectors, so
  // emptied they keep their room for the next paint.
  struct TBatch {
    std::vector<quint32> Glyphs;
    std::vector<QPointF> Positions;
  };

  QPaintDevice* FDevice;
  QFont FFont;
  QFont FShapedFont;  // the font as given: a character with its marks is shaped as one
  QRawFont FRawFont;
  std::array<std::int32_t, 256> FWidths{};
  QPainter* FPainter = nullptr;
  std::optional<QColor> FBackground;
  int FLineHeight = 0;
  std::vector<QColor> FStyleColours;
  int FAscent = 0;
  int FHeight = 0;
  QList<quint32> FGlyphs;
  QList<QPointF> FPositions;
  QList<qsizetype> FBytes;
  std::vector<TBatch> FBatches;  // by style
  // The batch of each style: the style, or 0 where it has no colour.
  std::array<std::uint8_t, 256> FBatchOf{};
  // Per batch while a row is added: its glyphs, then where the next goes.
  std::vector<std::size_t> FFill;
  std::vector<quint32*> FGlyphOut;
  std::vector<QPointF*> FPositionOut;
};

}  // namespace vesnor
