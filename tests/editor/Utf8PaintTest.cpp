// A UTF-8 page painted as characters: each with its glyph (from a fallback
// font where the editor's lacks it) and its own advance, which the caret,
// clicks, tabs, wrapping and column selections follow.

#include "ScriptedPrompter.h"

#include "TestFont.h"
#include "TestHome.h"
#include "editor/TextViewer.h"
#include "textengine/ByteStream.h"
#include "textengine/TextStream.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesnor {
namespace {

// Latin, Cyrillic, Greek, CJK and an emoji.
const std::u32string MixedLine = U"Aé Жя λω 中文 😀!";

// Code points to UTF-8 bytes through QString.
std::string Utf8(const std::u32string& S) { return QString::fromUcs4(S.data(), qsizetype(S.size())).toStdString(); }
QString Char(char32_t C) { return QString::fromUcs4(&C, 1); }

class Utf8PaintTest : public ::testing::Test {
 protected:
  // A fixed font, UTF-8 and no wrapping. The resize comes after the view is shown and its events
  // are processed. Cw is the font's average character width, which the tests take as the advance
  // of one Latin character.
  void SetUp() override {
    View = std::make_unique<TTextViewer>(Prompter);
    View->setFont(test::FixedFont());
    View->SetEncoding(TTextEncoding::teUTF8);
    View->SetWrapMode(opNone);
    View->show();
    QApplication::setActiveWindow(View.get());
    View->setFocus();
    QApplication::processEvents();
    View->resize(600, 10 * View->LineHeight());
    QApplication::processEvents();
    Cw = View->AveCharWidth();
  }
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  void Open(const std::string& text) {
    Home.WriteFile("page.htm", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    auto buffer = std::make_unique<TTextStream>();
    buffer->SetStream(std::make_unique<TFileStream>(Home.Path("page.htm").toStdString(), TFileMode::fmOpenRead));
    View->SetBuffer(std::move(buffer));
    View->MoveCaretToLine(0);
    View->SetCaretColumn(0);
    QApplication::processEvents();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(View.get(), key, modifiers);
  }
  // The caret's x on the text (not on the window).
  std::int64_t CaretTextX() const { return View->CaretX() + View->HScrollOffset(); }
  // A character's advance in the view's font; for a glyph the font lacks, Qt measures the fallback
  // font.
  int Advance(char32_t C) const { return QFontMetrics(View->font()).horizontalAdvance(Char(C)); }
  // Turns an x on the text and a row into a window point at the row's vertical middle, adding the
  // left margin and taking off the horizontal scroll.
  QPoint At(std::int64_t x, int row) const {
    return QPoint(int(View->LeftMargin() - View->HScrollOffset() + x),
                  row * View->LineHeight() + View->LineHeight() / 2);
  }
  // Whether the row holds pixels unlike the background between x and x + width.
  bool Inked(const QImage& image, std::int64_t x, int width, int row) const {
    // The background is sampled near the right edge on the row's first pixel line, which holds no
    // text here. Any other colour inside the span counts as ink.
    const QColor background = image.pixelColor(image.width() - 2, row * View->LineHeight() + 1);
    for (int px = At(x, row).x(); px < At(x + width, row).x(); ++px)
      for (int y = row * View->LineHeight(); y < (row + 1) * View->LineHeight(); ++y)
        if (image.pixelColor(px, y) != background) return true;
    return false;
  }
  // Paints the client area into an image.
  QImage Grab() { return View->grab(View->ClientRect()).toImage(); }

  test::TScriptedPrompter Prompter;
  test::TTestHome Home;
  std::unique_ptr<TTextViewer> View;
  int Cw = 1;
};

// Walks right one character at a time. Before each character the caret's x must equal the sum of
// the advances so far, and its column must equal the bytes so far. Spaces are left out of the ink
// check because they paint nothing.
TEST_F(Utf8PaintTest, TheCaretFollowsThePaintedWidthOfEachCharacter) {
  Open(Utf8(MixedLine));
  // The editor's font lacks CJK and emoji: their glyphs come from fallback
  // fonts, wider than its own cells.
  EXPECT_GT(Advance(U'中'), Cw);
  EXPECT_GT(Advance(U'😀'), Cw);
  const QImage image = Grab();
  std::int64_t x = 0;
  std::int32_t bytes = 0;
  for (const char32_t c : MixedLine) {
    ASSERT_EQ(CaretTextX(), x) << "before U+" << std::hex << std::uint32_t(c);
    ASSERT_EQ(View->CaretColumn(), bytes);
    if (c != U' ') {
      EXPECT_TRUE(Inked(image, x, Advance(c), 0)) << "U+" << std::hex << std::uint32_t(c) << " painted";
    }
    x += Advance(c);
    // CaretColumn counts bytes, so it grows by the character's UTF-8 length: 2 for é, 4 for the
    // emoji.
    bytes += std::int32_t(Utf8(std::u32string(1, c)).size());
    Key(Qt::Key_Right);
  }
  EXPECT_EQ(CaretTextX(), x);
  // The line's end x is the sum of all the advances, the same x the caret reached.
  EXPECT_EQ(View->GetLineInfo(0).LineEndX, x);
  EXPECT_FALSE(Inked(image, x + 1, 20, 0));  // nothing painted past the line
  // Back again by the same steps.
  for (auto c = MixedLine.rbegin(); c != MixedLine.rend(); ++c) {
    Key(Qt::Key_Left);
    x -= Advance(*c);
    ASSERT_EQ(CaretTextX(), x);
  }
}

// 中 spans bytes 1 to 4. A click goes to the nearer edge of the glyph: column 1 left of its middle,
// column 4 right of it. If Cw were 8 and the glyph 16 wide, x = 12 would give column 1 and x = 20
// column 4.
TEST_F(Utf8PaintTest, AClickInAWideGlyphLandsOnACharacterBoundary) {
  Open(Utf8(U"a中b"));
  const int wide = Advance(U'中');
  struct TClick {
    const char* Name;
    std::int64_t X;
    std::int32_t Column;
  };
  for (const TClick& click :
       {TClick{"a quarter into it", Cw + wide / 4, 1}, TClick{"three quarters into it", Cw + 3 * wide / 4, 4},
        TClick{"just left of its middle", Cw + wide / 2 - 1, 1},
        TClick{"just right of its middle", Cw + wide / 2 + 1, 4}}) {
    QTest::mouseClick(View.get(), Qt::LeftButton, Qt::NoModifier, At(click.X, 0));
    EXPECT_EQ(View->CaretColumn(), click.Column) << click.Name;
    EXPECT_EQ(CaretTextX(), click.Column == 1 ? Cw : Cw + wide) << click.Name;
  }
}

// The bytes are a, FF, b, E4, B8 and c. In the expected table each of FF, E4 and B8 adds one
// mark's advance and one Right step, and a, b and c each add Cw, so the line ends at 3 * Cw + 3 *
// mark.
TEST_F(Utf8PaintTest, AnInvalidBytePaintsOneMarkAndTheCaretPassesItInOneStep) {
  Open(
      "a\xFF"
      "b\xE4\xB8"
      "c");  // a lone byte, and a sequence cut short
  const int mark = Advance(0xFFFD);
  const QImage image = Grab();
  EXPECT_TRUE(Inked(image, Cw, mark, 0));
  const std::int64_t expected[] = {
      0, Cw, Cw + mark, 2 * Cw + mark, 2 * Cw + 2 * mark, 2 * Cw + 3 * mark, 3 * Cw + 3 * mark};
  for (std::int32_t column = 0; column <= 6; ++column) {
    EXPECT_EQ(View->CaretColumn(), column);
    EXPECT_EQ(CaretTextX(), expected[column]) << "column " << column;
    if (column < 6) Key(Qt::Key_Right);
  }
  EXPECT_EQ(View->GetLineInfo(0).LineEndX, 3 * Cw + 3 * mark);
}

TEST_F(Utf8PaintTest, ATabAfterMultiByteCharactersAlignsByCharacters) {
  // Five letters of ten bytes: the tab goes to the first stop, 8 cells.
  Open(Utf8(U"жжжжж\tx\r\nabcde\tx"));
  for (int line = 0; line < 2; ++line) {
    View->MoveCaretToLine(line);
    Key(Qt::Key_End);
    Key(Qt::Key_Left);
    EXPECT_EQ(CaretTextX(), 8 * Cw) << "line " << line;
  }
  EXPECT_TRUE(Inked(Grab(), 8 * Cw, Cw, 0));
}

// boundary[i] is true where byte i is not a continuation byte (10xxxxxx in binary) and at the end.
// For each width, every wrapped row must start on a boundary.
TEST_F(Utf8PaintTest, WrappingALongLineNeverSplitsACharacter) {
  std::u32string text;
  for (int i = 0; i < 30; ++i) text += U"中文Жλé😀a-";
  text += U" end";
  const std::string bytes = Utf8(text);
  std::vector<bool> boundary(bytes.size() + 1, false);
  for (std::size_t i = 0; i <= bytes.size(); ++i)
    boundary[i] = i == bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
  Open(bytes);
  View->SetWrapMode(opWrapScreenWidth);
  for (const int columns : {7, 10, 13, 22}) {
    // The width in Cw cells plus one pixel.
    View->resize(columns * Cw + 1, 10 * View->LineHeight());
    QApplication::processEvents();
    // MaxWidth is the width that wrapped rows are checked against.
    const std::int64_t width = View->Buffer()->MaxWidth();
    // More than four rows shows that wrapping took place at this width.
    ASSERT_GT(View->LastLine(), 3) << columns;
    for (std::int32_t line = 0; line <= View->LastLine(); ++line) {
      const std::int32_t start = View->PositionOf(TTextPos{0, line});
      EXPECT_TRUE(boundary[std::size_t(start)]) << "line " << line << " starts at byte " << start;
      const TLineInfo info = View->GetLineInfo(line);
      // What fits, less the spaces and hyphens at its end (those hang past the width).
      std::int32_t end = start + info.LineLength;
      while (end > start && (bytes[std::size_t(end - 1)] == '-' || bytes[std::size_t(end - 1)] == ' ')) --end;
      // The width of the row without the spaces and hyphens at its end must fit. Rows of four
      // bytes or fewer are not checked.
      const std::int64_t fitting = View->Buffer()->TextWidth(start, end);
      if (info.LineLength > 4) {
        EXPECT_LE(fitting, width) << "line " << line;
      }
    }
  }
}

// An Alt drag from Cw to 4 * Cw makes a column selection over four lines. For each line, from
// counts the characters that end at or before Cw and to those that end at or before 4 * Cw. A
// character crossing the left edge is taken, and one crossing the right edge is left out. For ж,
// one Cw each, that gives from = 1 and to = 4: three letters.
TEST_F(Utf8PaintTest, AColumnSelectionAcrossUtf8LinesCopiesWholeCharacters) {
  const std::vector<std::u32string> lines = {U"жжжжжж", U"λλλλλλ", U"中文中文中文", U"abcdef"};
  std::string text;
  for (const auto& line : lines) text += Utf8(line) + "\r\n";
  Open(text);
  // Alt+drag from column 1 of the first line to column 4 of the last.
  QTest::mousePress(View.get(), Qt::LeftButton, Qt::AltModifier, At(Cw + Cw / 4, 0));
  QTest::mouseMove(View.get(), At(4 * Cw + Cw / 4, 3));
  QTest::mouseRelease(View.get(), Qt::LeftButton, Qt::AltModifier, At(4 * Cw + Cw / 4, 3));
  ASSERT_EQ(View->SelMode(), smColumn);
  ASSERT_EQ(View->ColumnLeftX(), Cw);
  ASSERT_EQ(View->ColumnRightX(), 4 * Cw);
  // On each line the characters between the two edges, whole.
  std::string expected;
  for (const auto& line : lines) {
    std::int64_t x = 0;
    std::size_t from = 0, to = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      x += Advance(line[i]);
      if (x <= Cw) from = i + 1;
      if (x <= 4 * Cw) to = i + 1;
    }
    expected += Utf8(line.substr(from, to - from)) + "\r\n";
  }
  EXPECT_EQ(View->CopyColumnText(), expected);
  EXPECT_TRUE(expected.starts_with(Utf8(U"жжж\r\nλλλ\r\n")));
  const QImage image = Grab();
  // The CJK row, row 2, holds ink between the two edges.
  EXPECT_TRUE(Inked(image, Cw, 3 * Cw, 2));
}

}  // namespace
}  // namespace vesnor
