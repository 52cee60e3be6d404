/*
 * Tests the byte-to-character code page and the Qt canvas that measures and draws byte text.
 * CharFromByte maps each byte to a Windows-1252 character and shows a lone CR and undefined bytes
 * as visible symbols; ByteFromChar reverses the mapping where a byte exists. The canvas takes each
 * byte's width from QFontMetrics of its current font through that mapping. SetFont calls a
 * registered handler, and DrawText paints only while a painter is attached.
 */
#include "editor/CodePage.h"
#include "editor/QtTextCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

// A monospaced font set in pixels, so that width checks do not depend on the screen's resolution.
QFont FixedFont() {
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(16);
  return font;
}

TEST(CodePage, BytesMapToWindows1252AndBack) {
  EXPECT_EQ(CharFromByte('a'), QChar('a'));
  EXPECT_EQ(CharFromByte(0x80), QChar(0x20AC));  // euro sign
  EXPECT_EQ(CharFromByte(0x84), QChar(0x201E));
  EXPECT_EQ(CharFromByte(0x9F), QChar(0x0178));
  EXPECT_EQ(CharFromByte(0xE9), QChar(0x00E9));
  EXPECT_EQ(CharFromByte(0x81), QChar(0xFFFD));  // undefined in the code page
  EXPECT_EQ(CharFromByte('\r'), QChar(0x240D));  // a lone CR shows
  EXPECT_EQ(CharFromByte('\t'), QChar('\t'));
  // The round trip is checked for every byte except the five undefined in the code page, the
  // control bytes other than tab, LF and FF, and 0x7F.
  for (int b = 0; b < 256; ++b) {
    if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\f') continue;
    if (b == 0x7F) continue;
    const auto back = ByteFromChar(CharFromByte(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_FALSE(ByteFromChar(QChar(0x4E2D)).has_value());
  EXPECT_EQ(TextFromBytes("a\x80z"), QString::fromUtf16(u"a\u20ACz"));
}

TEST(QtTextCanvas, MeasuresEveryByteWithTheFont) {
  TQtTextCanvas canvas;
  canvas.SetFont(FixedFont());
  std::array<std::int32_t, 256> widths{};
  ASSERT_TRUE(canvas.GetCharWidths(widths));
  const QFontMetrics metrics(canvas.Font());
  EXPECT_EQ(widths['m'], metrics.horizontalAdvance('m'));
  EXPECT_EQ(widths['i'], widths['m']);  // a fixed font
  EXPECT_EQ(widths[0x80], metrics.horizontalAdvance(QChar(0x20AC)));
  // The lone CR is drawn as a symbol, so it needs a width.
  EXPECT_GT(widths['\r'], 0);  // a lone CR takes room
  EXPECT_EQ(canvas.AverageCharWidth(), metrics.averageCharWidth());
  // The default tab is eight average character widths.
  EXPECT_EQ(canvas.DefaultTabWidth(), 8 * metrics.averageCharWidth());
  EXPECT_GT(canvas.PixelsPerInchX(), 0);
}

TEST(QtTextCanvas, FontChangeTellsTheEngine) {
  TQtTextCanvas canvas;
  int changes = 0;
  canvas.SetFontChangeHandler([&] { ++changes; });
  QFont big = FixedFont();
  big.setPixelSize(32);
  canvas.SetFont(big);
  EXPECT_EQ(changes, 1);
  std::array<std::int32_t, 256> widths{};
  // The widths follow the new font, so they are measured from the current font after each change.
  canvas.GetCharWidths(widths);
  EXPECT_EQ(widths['m'], QFontMetrics(canvas.Font()).horizontalAdvance('m'));
}

TEST(QtTextCanvas, DrawsOnlyWhileAPainterIsSet) {
  QImage image(200, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  TQtTextCanvas canvas(&image);
  canvas.SetFont(FixedFont());
  // With no painter, DrawText returns without drawing.
  canvas.DrawText(0, 0, "MMM", 3);  // no painter: nothing, no crash
  {
    QPainter painter(&image);
    painter.setPen(Qt::black);
    canvas.SetPainter(&painter);
    canvas.SetOpaqueBackground(QColor(Qt::blue));
    canvas.SetLineHeight(20);
    canvas.DrawText(10, 5, "MMM", 3);
    // The painter is detached before it is destroyed at the end of the scope, so the canvas keeps
    // no pointer to it.
    canvas.SetPainter(nullptr);
  }
  std::array<std::int32_t, 256> widths{};
  canvas.GetCharWidths(widths);
  // The text runs from x 10 to 10 plus three widths of M. With line height 20 starting at y 5, the
  // background fills rows 5 to 24, which is why the pixel at y 24 is blue.
  const int right = 10 + 3 * widths['M'];
  EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::blue));  // background from the left edge
  EXPECT_EQ(image.pixelColor(right - 1, 24), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(right + 1, 10), QColor(Qt::white));  // nothing beyond the text
  EXPECT_EQ(image.pixelColor(5, 10), QColor(Qt::white));
  int dark = 0;
  for (int x = 10; x < right; ++x)
    for (int y = 5; y < 25; ++y) dark += image.pixelColor(x, y).value() < 60;
  EXPECT_GT(dark, 20);  // the letters were drawn
}

}  // namespace
}  // namespace vesnor
