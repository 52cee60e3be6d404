#include "editor/QtTextCanvas.h"

#include "editor/CodePage.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include <string_view>

namespace vesnor {
namespace {

// Windows' default tab stops are eight average characters apart.
constexpr int DefaultTabCharacters = 8;
constexpr int FallbackDpi = 96;

QFont MeasurableFont(QFont font) {
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

}  // namespace

TQtTextCanvas::TQtTextCanvas(QPaintDevice* Device) : FDevice(Device), FFont(MeasurableFont(QFont())) { Measure(); }

void TQtTextCanvas::SetFont(const QFont& Font) {
  FFont = MeasurableFont(Font);
  Measure();
  NotifyFontChanged();
}

void TQtTextCanvas::Measure() {
  const QFontMetrics metrics(FFont, FDevice);
  for (int b = 0; b < 256; ++b) FWidths[b] = metrics.horizontalAdvance(CharFromByte(static_cast<unsigned char>(b)));
  FRawFont = QRawFont::fromFont(FFont);
}

int TQtTextCanvas::Ascent() const { return QFontMetrics(FFont, FDevice).ascent(); }
int TQtTextCanvas::Height() const { return QFontMetrics(FFont, FDevice).height(); }
int TQtTextCanvas::ExternalLeading() const { return std::max(0, QFontMetrics(FFont, FDevice).leading()); }

bool TQtTextCanvas::GetCharWidths(std::array<std::int32_t, 256>& Widths) {
  Widths = FWidths;
  return true;
}

std::int32_t TQtTextCanvas::AverageCharWidth() { return std::max(1, QFontMetrics(FFont, FDevice).averageCharWidth()); }

std::int32_t TQtTextCanvas::DefaultTabWidth() { return DefaultTabCharacters * AverageCharWidth(); }

std::int32_t TQtTextCanvas::PixelsPerInchX() { return FDevice ? FDevice->logicalDpiX() : FallbackDpi; }

void TQtTextCanvas::DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) {
  if (!FPainter || Count <= 0) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(Text);
  const QString text = TextFromBytes(std::string_view(Text, static_cast<std::size_t>(Count)));
  const QFontMetrics metrics(FFont, FDevice);
  const int baseline = metrics.ascent();

  QList<QPointF> positions(Count);
  qreal x = 0;
  for (int i = 0; i < Count; ++i) {
    positions[i] = QPointF(x, baseline);
    x += FWidths[bytes[i]];
  }
  if (FBackground) {
    const int height = FLineHeight > 0 ? FLineHeight : metrics.height();
    FPainter->fillRect(QRect(X, Y, static_cast<int>(x), height), *FBackground);
  }

  QList<quint32> glyphs = FRawFont.glyphIndexesForString(text);
  if (glyphs.size() != Count) {  // cannot happen for single code units; draw plainly
    FPainter->setFont(FFont);
    FPainter->drawText(QPoint(X, Y + baseline), text);
    return;
  }
  // Glyphs the font lacks leave the run and are drawn through fallback.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < Count; ++i) {
    if (glyphs[i] == 0) {
      if (!text[i].isSpace()) DrawMissingGlyph(X + positions[i].x(), Y + baseline, text[i]);
      continue;
    }
    glyphs[kept] = glyphs[i];
    positions[kept++] = positions[i];
  }
  glyphs.resize(kept);
  positions.resize(kept);
  QGlyphRun run;
  run.setRawFont(FRawFont);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  FPainter->drawGlyphRun(QPointF(X, Y), run);
}

void TQtTextCanvas::SetStyle(std::uint8_t Style) {
  if (!FPainter) return;
  if (Style == 0 || Style >= FStyleColours.size()) {
    if (FPlainPen.isValid()) FPainter->setPen(FPlainPen);
    FPlainPen = QColor();
    return;
  }
  if (!FPlainPen.isValid()) FPlainPen = FPainter->pen().color();
  FPainter->setPen(FStyleColours[Style]);
}

std::int32_t TQtTextCanvas::DrawWidth() {
  if (FPainter && FPainter->device()) return FPainter->device()->width();
  return TTextCanvas::DrawWidth();
}

// A character the font lacks: Qt's font fallback draws it at its place.
void TQtTextCanvas::DrawMissingGlyph(qreal X, qreal Baseline, QChar Ch) {
  FPainter->setFont(FFont);
  FPainter->drawText(QPointF(X, Baseline), QString(Ch));
}

}  // namespace vesnor
