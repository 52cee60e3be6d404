/*
 * Implements the text engine's canvas on Qt. Measure fills a 256-entry advance table from the
 * unkerned, unshaped font, and the byte-drawing paths place glyphs at x positions summed from that
 * table. DrawText draws one run at once. DrawStyledText only collects glyphs into per-style
 * batches, which FlushStyled draws and empties, so FlushStyled must run while the painter is still
 * set. DrawCharacters draws Unicode characters at x positions the engine supplies, using the raw
 * font's glyph where there is one and QPainter::drawText with the shaped font for the rest.
 */
#include "editor/QtTextCanvas.h"

#include "editor/CodePage.h"
#include "editor/TextEncoding.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>

#include <string_view>

namespace vesnor {
namespace {

// Windows' default tab stops are eight average characters apart.
constexpr int DefaultTabCharacters = 8;
// This is what PixelsPerInchX reports when the canvas has no device.
constexpr int FallbackDpi = 96;

// Without kerning and shaping, each byte's advance does not depend on its neighbours, so the
// per-byte table matches what is drawn.
QFont MeasurableFont(QFont font) {
  font.setKerning(false);
  font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
  return font;
}

}  // namespace

// Measuring here makes the widths and metrics valid before any SetFont.
TQtTextCanvas::TQtTextCanvas(QPaintDevice* Device) : FDevice(Device), FFont(MeasurableFont(QFont())) { Measure(); }

void TQtTextCanvas::SetFont(const QFont& Font) {
  FFont = MeasurableFont(Font);
  FShapedFont = Font;
  Measure();
  // Measure runs before the notification so the engine reads the new widths.
  NotifyFontChanged();
}

void TQtTextCanvas::Measure() {
  const QFontMetrics metrics(FFont, FDevice);
  // Each byte goes through CharFromByte before it is measured, so the table is indexed by raw
  // byte.
  for (int b = 0; b < 256; ++b) FWidths[b] = metrics.horizontalAdvance(CharFromByte(static_cast<unsigned char>(b)));
  FRawFont = QRawFont::fromFont(FFont);
  FAscent = metrics.ascent();
  FHeight = metrics.height();
}

int TQtTextCanvas::Ascent() const { return QFontMetrics(FFont, FDevice).ascent(); }
int TQtTextCanvas::Height() const { return QFontMetrics(FFont, FDevice).height(); }
int TQtTextCanvas::ExternalLeading() const { return std::max(0, QFontMetrics(FFont, FDevice).leading()); }

bool TQtTextCanvas::GetCharWidths(std::array<std::int32_t, 256>& Widths) {
  Widths = FWidths;
  return true;
}

// The width is held at 1 or more so tab widths never come out 0. For example, an average width of
// 7 puts tab stops 56 pixels apart.
std::int32_t TQtTextCanvas::AverageCharWidth() { return std::max(1, QFontMetrics(FFont, FDevice).averageCharWidth()); }

std::int32_t TQtTextCanvas::DefaultTabWidth() { return DefaultTabCharacters * AverageCharWidth(); }

std::int32_t TQtTextCanvas::PixelsPerInchX() { return FDevice ? FDevice->logicalDpiX() : FallbackDpi; }

bool TQtTextCanvas::PrepareGlyphs(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                                  const std::uint8_t* Styles) {
  // The bytes are read as unsigned so that values of 0x80 and above index FWidths without going
  // negative.
  const auto* bytes = reinterpret_cast<const unsigned char*>(Text);
  const QString text = TextFromBytes(std::string_view(Text, static_cast<std::size_t>(Count)));
  const int baseline = FAscent;

  FPositions.resize(Count);
  qreal x = 0;
  for (int i = 0; i < Count; ++i) {
    FPositions[i] = QPointF(x, baseline);
    // Positions are relative to X, Y. For example, widths 7, 7 and 3 give x values of 0, 7 and 14,
    // and a total of 17 for the background.
    x += FWidths[bytes[i]];
  }
  if (FBackground) {
    // The background row uses the line height when one is set, and the font height otherwise.
    const int height = FLineHeight > 0 ? FLineHeight : FHeight;
    FPainter->fillRect(QRect(X, Y, static_cast<int>(x), height), *FBackground);
  }

  FGlyphs = FRawFont.glyphIndexesForString(text);
  // When the counts differ, the text is drawn with Qt's own layout and false is returned, so the
  // callers draw nothing more.
  if (FGlyphs.size() != Count) {  // cannot happen for single code units; draw plainly
    FPainter->setFont(FFont);
    FPainter->drawText(QPoint(X, Y + baseline), text);
    return false;
  }
  // Glyphs the font lacks leave the run and are drawn through fallback.
  FBytes.resize(Count);
  // This compacts in place: kept never exceeds i, so a write at kept never overwrites an entry
  // still to be read.
  qsizetype kept = 0;
  for (qsizetype i = 0; i < Count; ++i) {
    if (FGlyphs[i] == 0) {
      // Whitespace the font lacks is skipped, because there is nothing to draw.
      if (text[i].isSpace()) continue;
      const QPen pen = FPainter->pen();
      if (Styles && StyleColour(Styles[i]).isValid()) FPainter->setPen(StyleColour(Styles[i]));
      DrawMissingGlyph(X + FPositions[i].x(), Y + baseline, text[i]);
      FPainter->setPen(pen);
      continue;
    }
    FGlyphs[kept] = FGlyphs[i];
    // FBytes maps each kept glyph back to its byte, so DrawStyledText can look up that glyph's
    // style.
    FBytes[kept] = i;
    FPositions[kept++] = FPositions[i];
  }
  FGlyphs.resize(kept);
  FPositions.resize(kept);
  FBytes.resize(kept);
  return true;
}

void TQtTextCanvas::DrawText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count) {
  if (!FPainter || Count <= 0) return;
  if (!PrepareGlyphs(X, Y, Text, Count, nullptr)) return;
  QGlyphRun run;
  run.setRawFont(FRawFont);
  run.setGlyphIndexes(FGlyphs);
  run.setPositions(FPositions);
  FPainter->drawGlyphRun(QPointF(X, Y), run);
}

QColor TQtTextCanvas::StyleColour(std::uint8_t Style) const {
  // Style 0 and any style past the table give an invalid colour, which means the painter's pen.
  return Style > 0 && Style < FStyleColours.size() ? FStyleColours[Style] : QColor();
}

void TQtTextCanvas::SetStyleColours(std::vector<QColor> Colours) {
  FStyleColours = std::move(Colours);
  for (std::size_t style = 0; style < FBatchOf.size(); ++style)
    FBatchOf[style] = StyleColour(static_cast<std::uint8_t>(style)).isValid() ? static_cast<std::uint8_t>(style) : 0;
  // At least one batch is kept, so batch 0 exists even when there are no colours.
  FBatches.resize(std::max<std::size_t>(1, FStyleColours.size()));
}

// Called for every row of a coloured paint: each glyph is written into its
// style's batch in place, the batches grown once per call.
void TQtTextCanvas::DrawStyledText(std::int32_t X, std::int32_t Y, const char* Text, std::int32_t Count,
                                   const std::uint8_t* Styles) {
  if (!FPainter || Count <= 0) return;
  if (!PrepareGlyphs(X, Y, Text, Count, Styles)) return;
  // This covers a canvas where SetStyleColours has never been called.
  if (FBatches.empty()) FBatches.resize(1);
  const qsizetype glyphs = FGlyphs.size();
  const qsizetype* bytes = FBytes.constData();
  FFill.assign(FBatches.size(), 0);
  // This first pass counts each batch's glyphs for the row, so each batch is resized only once.
  for (qsizetype i = 0; i < glyphs; ++i) ++FFill[FBatchOf[Styles[bytes[i]]]];
  FGlyphOut.resize(FBatches.size());
  FPositionOut.resize(FBatches.size());
  for (std::size_t style = 0; style < FBatches.size(); ++style) {
    TBatch& batch = FBatches[style];
    const std::size_t old = batch.Glyphs.size();
    batch.Glyphs.resize(old + FFill[style]);
    batch.Positions.resize(old + FFill[style]);
    // These pointers stay valid because no batch is resized again before the fill loop below ends.
    FGlyphOut[style] = batch.Glyphs.data() + old;
    FPositionOut[style] = batch.Positions.data() + old;
  }
  const quint32* glyph = FGlyphs.constData();
  const QPointF* position = FPositions.constData();
  const QPointF origin(X, Y);
  // Positions become absolute here, because FlushStyled draws the batches of many rows at once
  // from origin 0, 0.
  for (qsizetype i = 0; i < glyphs; ++i) {
    const std::uint8_t style = FBatchOf[Styles[bytes[i]]];
    *FGlyphOut[style]++ = glyph[i];
    *FPositionOut[style]++ = position[i] + origin;
  }
}

void TQtTextCanvas::FlushStyled() {
  if (!FPainter) return;
  const QPen plain = FPainter->pen();
  for (std::size_t style = 0; style < FBatches.size(); ++style) {
    TBatch& batch = FBatches[style];
    if (batch.Glyphs.empty()) continue;
    // Batch 0 takes the painter's pen colour as it is at flush time.
    FPainter->setPen(style == 0 ? plain.color() : FStyleColours[style]);
    QGlyphRun run;
    run.setRawFont(FRawFont);
    run.setRawData(batch.Glyphs.data(), batch.Positions.data(), static_cast<int>(batch.Glyphs.size()));
    FPainter->drawGlyphRun(QPointF(0, 0), run);
    batch.Glyphs.clear();
    batch.Positions.clear();
  }
  FPainter->setPen(plain);
}

std::int32_t TQtTextCanvas::DrawWidth() {
  // While painting, the width is the device's width; otherwise it is the base class's value.
  if (FPainter && FPainter->device()) return FPainter->device()->width();
  return TTextCanvas::DrawWidth();
}

std::int32_t TQtTextCanvas::CodePointWidth(char32_t Cp) {
  // Marks and joiners take no width, which matches how DrawCharacters groups zero-width followers
  // with the character before them.
  if (ExtendsCluster(Cp)) return 0;
  return QFontMetrics(FFont, FDevice).horizontalAdvance(QString::fromUcs4(&Cp, 1));
}

quint32 TQtTextCanvas::OwnGlyph(char32_t Cp) const {
  // ASCII goes through CharFromByte, as bytes do, and other code points go through UCS-4, so that
  // supplementary characters become a surrogate pair.
  const QString text = Cp < 0x80 ? QString(CharFromByte(static_cast<unsigned char>(Cp))) : QString::fromUcs4(&Cp, 1);
  quint32 glyphs[2] = {0, 0};
  int count = 2;
  // Anything other than exactly one glyph, or a failed lookup, counts as the font having no glyph
  // for the character.
  if (!FRawFont.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count) || count != 1) return 0;
  return glyphs[0];
}

void TQtTextCanvas::DrawGlyphs(const QPen& Pen) {
  if (FGlyphs.isEmpty()) return;
  FPainter->setPen(Pen);
  QGlyphRun run;
  run.setRawFont(FRawFont);
  run.setGlyphIndexes(FGlyphs);
  run.setPositions(FPositions);
  FPainter->drawGlyphRun(QPointF(0, 0), run);
  FGlyphs.clear();
  FPositions.clear();
}

void TQtTextCanvas::DrawCharacters(std::int32_t Y, const TPlacedChar* Chars, std::int32_t Count) {
  if (!FPainter || Count <= 0) return;
  const QPen plain = FPainter->pen();
  if (FBackground) {
    const int height = FLineHeight > 0 ? FLineHeight : FHeight;
    // The background runs from the first character's X to the right edge of the last character.
    const int left = Chars[0].X;
    FPainter->fillRect(QRect(left, Y, Chars[Count - 1].X + Chars[Count - 1].Width - left, height), *FBackground);
  }
  const qreal baseline = Y + FAscent;
  FGlyphs.clear();
  FPositions.clear();
  std::uint8_t runStyle = 0;
  // The pen of a style; style 0, or one without a colour, is the painter's.
  const auto penOf = [&](std::uint8_t Style) {
    return StyleColour(Style).isValid() ? QPen(StyleColour(Style)) : plain;
  };
  for (std::int32_t i = 0; i < Count;) {
    // A character with the marks and joined characters that follow it.
    std::int32_t next = i + 1;
    while (next < Count && Chars[next].Width == 0) ++next;
    // A group of more than one character never uses an own glyph; it is shaped by Qt instead.
    const quint32 glyph = next == i + 1 ? OwnGlyph(Chars[i].CodePoint) : 0;
    if (glyph != 0) {
      // A change of style first draws the pending run in the previous style's pen.
      if (!FGlyphs.isEmpty() && Chars[i].Style != runStyle) DrawGlyphs(penOf(runStyle));
      runStyle = Chars[i].Style;
      FGlyphs.push_back(glyph);
      FPositions.push_back(QPointF(Chars[i].X, baseline));
    } else if (!(Chars[i].CodePoint < 0x80 && QChar::isSpace(Chars[i].CodePoint))) {
      QString cluster;
      for (std::int32_t k = i; k < next; ++k) {
        const char32_t cp = Chars[k].CodePoint;
        cluster += cp < 0x80 ? QString(CharFromByte(static_cast<unsigned char>(cp))) : QString::fromUcs4(&cp, 1);
      }
      FPainter->setPen(penOf(Chars[i].Style));
      // The shaped font lets the marks combine with their base character.
      FPainter->setFont(FShapedFont);
      FPainter->drawText(QPointF(Chars[i].X, baseline), cluster);
    }
    i = next;
  }
  // This draws the last pending run, if there is one; DrawGlyphs returns at once when the list is
  // empty.
  DrawGlyphs(penOf(runStyle));
  FPainter->setPen(plain);
}

// A character the font lacks: Qt's font fallback draws it at its place.
void TQtTextCanvas::DrawMissingGlyph(qreal X, qreal Baseline, QChar Ch) {
  // With FFont set, Qt's font fallback picks a font that has the character.
  FPainter->setFont(FFont);
  FPainter->drawText(QPointF(X, Baseline), QString(Ch));
}

}  // namespace vesnor
