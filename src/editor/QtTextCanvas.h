#pragma once
// The text engine's measuring and drawing surface over a Qt font: per-byte
// advances from QFontMetrics, rounded to whole pixels as the engine counts
// them, and drawing with the painter of the paint that is running. Each
// glyph is placed at the x the engine computed (Qt's own layout would use
// fractional advances and drift away from the caret and selection edges).

#include "textengine/TextCanvas.h"

#include <QColor>
#include <QFont>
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
  // The pen of each style SetStyle chooses (style 0: the pen the paint set).
  void SetStyleColours(std::vector<QColor> Colours) { FStyleColours = std::move(Colours); }
  void SetStyle(std::uint8_t Style) override;

  // Font metrics the control needs for its geometry.
  int Ascent() const;
  int Height() const;  // ascent + descent
  int ExternalLeading() const;

  bool GetCharWidths(std::array<std::int32_t, 256>& Widths) override;
  std::int32_t AverageCharWidth() override;
  std::int32_t DefaultTabWidth() override;
  std::int32_t PixelsPerInchX() override;
  void DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) override;
  std::int32_t DrawWidth() override;

 private:
  void Measure();
  void DrawMissingGlyph(qreal X, qreal Baseline, QChar Ch);

  QPaintDevice* FDevice;
  QFont FFont;
  QRawFont FRawFont;
  std::array<std::int32_t, 256> FWidths{};
  QPainter* FPainter = nullptr;
  std::optional<QColor> FBackground;
  int FLineHeight = 0;
  std::vector<QColor> FStyleColours;
  QColor FPlainPen;
};

}  // namespace vesnor
