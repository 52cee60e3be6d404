// What the HTML editor does beyond plain editing, through real keys on a
// real file: HTML painted in colour (on a light and a dark palette), the
// tag matching the caret's framed, "</" completed with the open element's
// name and ">", and Enter keeping the indentation; each completion undone in
// one step, and nothing of it with the options off.
#include "editor/HTMLEditor.h"

#include "TestFont.h"

#include "ScriptedPrompter.h"
#include "editor/SyntaxColours.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::FixedFont;
using test::TScriptedPrompter;

// Each test gets an editor with a fixed-width font and all aids off. It is shown, made active and
// focused so that key clicks reach it, and sized to eight text lines.
class HTMLEditorAidsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Editor = std::make_unique<THTMLEditor>(Prompter);
    Editor->setFont(FixedFont());
    Editor->SetAids(TEditorAids::None());
    Editor->show();
    QApplication::setActiveWindow(Editor.get());
    Editor->setFocus();
    // Events are processed so that show and focus take effect before sizing, and again afterwards
    // so that the resize is handled before anything is painted.
    QApplication::processEvents();
    Editor->resize(600, 8 * Editor->LineHeight());
    QApplication::processEvents();
  }
  // The scripted prompter must report Done at the end of every test.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  void Open(const std::string& Text) {
    QFile file(Dir.filePath("page.htm"));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(Text));
    file.close();
    Editor->SetFileName(Dir.filePath("page.htm").toStdString());
    // FormatStep is run until it returns false, so the whole text is counted before any key or
    // paint.
    while (Editor->FormatStep()) {}
  }
  std::string Text() { return Editor->Document().GetText(0, Editor->TextSize()); }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Editor.get(), K, M); }
  // Alt+Backspace is the undo key here.
  void Undo() { Key(Qt::Key_Backspace, Qt::AltModifier); }
  void CaretTo(std::int32_t Pos) {
    Editor->GotoPosition(Pos, false);
    // An ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_EQ(Editor->CaretPosition(), Pos);
  }
  // The caret along the first line by keys: Ctrl+Home, then Right.
  void CaretToColumn(std::int32_t Column) {
    Key(Qt::Key_Home, Qt::ControlModifier);
    // Right is pressed Column times after Ctrl+Home, so the caret is placed by real keys on the
    // first line.
    for (std::int32_t i = 0; i < Column; ++i) Key(Qt::Key_Right);
  }
  void CaretToEnd() { Key(Qt::Key_End, Qt::ControlModifier); }

  // The window as painted now; saved as <name>.png where
  // VESNOR_SHOT_DIR names a directory.
  QImage Shot(const QString& Name) {
    // grab renders the widget as it is painted now.
    const QImage image = Editor->grab().toImage();
    // The image is saved only when the environment variable is set and non-empty.
    if (const QByteArray dir = qgetenv("VESNOR_SHOT_DIR"); !dir.isEmpty())
      image.save(QString::fromLocal8Bit(dir) + "/" + Name + ".png");
    return image;
  }
  // Whether the top pixel row of a cell has the mark's shade (no glyph
  // reaches it).
  bool Shaded(const QImage& Image, int Row, int Column) {
    // The mark is alpha-blended over the background, so each channel is expected at M*a + B*(1-a),
    // rounded, within 2. For example, a mark of blue 0 with alpha 0.25 over white gives 0*0.25 +
    // 255*0.75 = 191.25, so about 191.
    const QColor base = Editor->palette().color(QPalette::Base);
    const QColor mark = Editor->MarkColour();
    const double a = mark.alphaF();
    const QColor pixel =
        Image.pixelColor(Editor->LeftMargin() + Column * Editor->AveCharWidth() + 1, Row * Editor->LineHeight());
    const auto near = [&](int P, int M, int B) { return std::abs(P - int(M * a + B * (1 - a) + 0.5)) <= 2; };
    return near(pixel.red(), mark.red(), base.red()) && near(pixel.green(), mark.green(), base.green()) &&
           near(pixel.blue(), mark.blue(), base.blue());
  }
  // Whether the glyphs in those cells are drawn in Colour rather than in
  // any of Others: the pixel farthest from the background is a blend of
  // the pen with the background, nearest to the blend of the right pen.
  bool DrawnIn(const QImage& Image, int Row, int From, int To, const QColor& Colour,
               const std::vector<QColor>& Others) {
    const QColor background = Editor->palette().color(QPalette::Base);
    const auto minus = [](const QColor& A, const QColor& B) {
      return std::array<double, 3>{double(A.red() - B.red()), double(A.green() - B.green()),
                                   double(A.blue() - B.blue())};
    };
    const auto dot = [](const std::array<double, 3>& A, const std::array<double, 3>& B) {
      return A[0] * B[0] + A[1] * B[1] + A[2] * B[2];
    };
    // The search keeps the pixel whose difference from the background is largest, measured by
    // squared length.
    std::array<double, 3> strongest{0, 0, 0};
    const int width = Editor->AveCharWidth();
    for (int y = Row * Editor->LineHeight(); y < (Row + 1) * Editor->LineHeight(); ++y)
      for (int x = Editor->LeftMargin() + From * width; x < Editor->LeftMargin() + To * width; ++x) {
        const auto d = minus(Image.pixelColor(x, y), background);
        if (dot(d, d) > dot(strongest, strongest)) strongest = d;
      }
    // The pixel's difference is projected onto the pen's difference, with the factor clamped to
    // 0..1, and the squared remainder is returned. For example, on white a black pixel against a
    // black pen leaves 0, while against pen (0,0,255) it leaves 65025.
    const auto residual = [&](const QColor& Pen) {
      const auto c = minus(Pen, background);
      // max(1.0, ...) keeps a pen equal to the background from dividing by zero.
      const double a = std::clamp(dot(strongest, c) / std::max(1.0, dot(c, c)), 0.0, 1.0);
      const std::array<double, 3> r{strongest[0] - a * c[0], strongest[1] - a * c[1], strongest[2] - a * c[2]};
      return dot(r, r);
    };
    // A block with no pixel different from the background is never taken as drawn in any colour.
    if (dot(strongest, strongest) == 0) return false;
    for (const QColor& other : Others)
      if (residual(other) <= residual(Colour)) return false;
    return true;
  }

  QTemporaryDir Dir;
  TScriptedPrompter Prompter;
  std::unique_ptr<THTMLEditor> Editor;
};

// ------------------------------------------------------------------ colour

TEST_F(HTMLEditorAidsTest, TagsAttributesValuesAndCommentsArePaintedInTheirColoursOnLightAndDarkPalettes) {
  // Columns 1-2 hold "p", 3-8 "class", 10-15 "intro", 17-20 "Tom", 21-26 "&amp;", and on row 1,
  // 5-9 hold "note".
  Open("<p class=\"intro\">Tom &amp; Jerry</p>\r\n<!-- note -->\r\n");
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark palette" : "light palette");
    QPalette palette = Editor->palette();
    palette.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : Qt::white);
    palette.setColor(QPalette::Text, dark ? QColor(220, 220, 220) : Qt::black);
    Editor->setPalette(palette);
    // The syntax colours are derived from the palette, so they are fetched again after each
    // palette change.
    const std::vector<QColor> c = SyntaxColours(Editor->palette());
    const QColor text = palette.color(QPalette::Text);
    Editor->SetAids(TEditorAids::None());
    const QImage plain = Shot(dark ? "plain-dark" : "plain-light");
    // With colouring off, even the attribute name must be drawn in the plain text pen.
    EXPECT_TRUE(DrawnIn(plain, 0, 3, 8, text, {c[hkAttrName], c[hkAttrValue], c[hkTagName]}));
    // Across these tests the first flag turns on colouring, the second "</" completion and the
    // third indentation.
    Editor->SetAids({true, false, false});
    const QImage image = Shot(dark ? "coloured-dark" : "coloured-light");
    EXPECT_TRUE(DrawnIn(image, 0, 1, 2, c[hkTagName], {text, c[hkAttrName], c[hkAttrValue], c[hkComment]}));
    EXPECT_TRUE(DrawnIn(image, 0, 3, 8, c[hkAttrName], {text, c[hkTagName], c[hkAttrValue], c[hkComment]}));
    EXPECT_TRUE(DrawnIn(image, 0, 10, 15, c[hkAttrValue], {text, c[hkTagName], c[hkAttrName], c[hkComment]}));
    EXPECT_TRUE(DrawnIn(image, 0, 17, 20, text, {c[hkTagName], c[hkAttrName], c[hkAttrValue], c[hkEntity]}));
    EXPECT_TRUE(DrawnIn(image, 0, 21, 26, c[hkEntity], {text, c[hkTagName], c[hkAttrValue], c[hkComment]}));
    EXPECT_TRUE(DrawnIn(image, 1, 5, 9, c[hkComment], {text, c[hkTagName], c[hkAttrName], c[hkAttrValue]}));
  }
}

TEST_F(HTMLEditorAidsTest, TypingACommentOpenerColoursTheLinesBelowAndUndoColoursThemBack) {
  Open("<b>bold</b>\r\n<em>it</em>\r\n");
  Editor->SetAids({true, false, false});
  const std::vector<QColor> c = SyntaxColours(Editor->palette());
  const QColor text = Editor->palette().color(QPalette::Text);
  EXPECT_TRUE(DrawnIn(Shot("before-comment"), 1, 1, 3, c[hkTagName], {text, c[hkComment]}));
  CaretToColumn(0);
  // "<!--" at the start of the text turns everything after it into an open comment, including "em"
  // on row 1. A single Undo must take back all four typed characters.
  QTest::keyClicks(Editor.get(), "<!--");
  EXPECT_TRUE(DrawnIn(Shot("comment-typed"), 1, 1, 3, c[hkComment], {text, c[hkTagName]}));
  Undo();
  EXPECT_EQ(Text(), "<b>bold</b>\r\n<em>it</em>\r\n");
  EXPECT_TRUE(DrawnIn(Shot("comment-undone"), 1, 1, 3, c[hkTagName], {text, c[hkComment]}));
}

// ------------------------------------------------------------ matching tag

TEST_F(HTMLEditorAidsTest, TheTagMatchingTheOneWhoseNameHoldsTheCaretIsShaded) {
  Open("<div>\r\n<p>x</p>\r\n</div>\r\n");
  // In this text "<div>" spans 0-4, "<p>" 7-9, "</p>" 11-14 and "</div>" 17-22, so the marks cover
  // the two "div" names.
  CaretToColumn(2);  // in "div"
  ASSERT_TRUE(Editor->MatchedTags());
  EXPECT_EQ(Editor->MatchedTags()->Match.Start, 17);
  EXPECT_EQ(Editor->Marks(), (TTextViewer::TMarks{{1, 4}, {19, 22}}));
  // Both names are shaded, and nothing else.
  const QImage image = Shot("matching-tag");
  EXPECT_TRUE(Shaded(image, 0, 1));
  EXPECT_TRUE(Shaded(image, 0, 3));
  EXPECT_FALSE(Shaded(image, 0, 4));
  // Row 2 column 2 is the "d" of "</div>"; column 1 is the slash.
  EXPECT_TRUE(Shaded(image, 2, 2));
  EXPECT_FALSE(Shaded(image, 2, 1));
  EXPECT_FALSE(Shaded(image, 1, 1));

  // Down keeps column 2: 7 + 2 = 9. A caret just after a name still counts as in it, so both "p"
  // names, at 8 and 13, are marked.
  Key(Qt::Key_Down);  // line 1, column 2: just after the "p" of "<p>"
  EXPECT_EQ(Editor->CaretPosition(), 9);
  ASSERT_TRUE(Editor->MatchedTags());
  EXPECT_EQ(Editor->Marks(), (TTextViewer::TMarks{{8, 9}, {13, 14}}));
  // The caret moves to 10, after ">", which lies outside any name, so the match and marks are
  // cleared.
  Key(Qt::Key_Right);  // after ">": no tag name holds the caret
  EXPECT_FALSE(Editor->MatchedTags());
  EXPECT_TRUE(Editor->Marks().empty());
}

TEST_F(HTMLEditorAidsTest, AnEditDropsTheMarksUntilTheCaretIsInANameAgain) {
  Open("<em>a</em>");
  CaretToColumn(2);
  EXPECT_EQ(Editor->Marks().size(), 2u);
  Key(Qt::Key_End);
  // Typing at the end of the line edits the text, and the marks go even though they are not
  // recomputed.
  QTest::keyClicks(Editor.get(), "b");
  EXPECT_TRUE(Editor->Marks().empty());
}

// ------------------------------------------------------------------ "</"

struct TCloseCase {
  const char* Name;
  std::string Text;    // the caret goes to its end
  std::string Result;  // after "</" is typed
};

// Lets gtest print a case by its name instead of a byte dump.
void PrintTo(const TCloseCase& C, std::ostream* Os) { *Os << C.Name; }

class HTMLEditorCloseTags : public HTMLEditorAidsTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(HTMLEditorCloseTags, TypingTheEndTagOpenerCompletesItInOneUndoStep) {
  const TCloseCase& c = GetParam();
  Open(c.Text);
  Editor->SetAids({false, true, false});
  CaretToEnd();
  QTest::keyClicks(Editor.get(), "</");
  EXPECT_EQ(Text(), c.Result);
  EXPECT_EQ(Editor->CaretPosition(), Editor->TextSize());
  // Undo is checked only when the completion added text; otherwise the typed "</" is all there is.
  if (c.Result != c.Text + "</") {
    Undo();
    EXPECT_EQ(Text(), c.Text + "</");
    EXPECT_EQ(Editor->CaretPosition(), Editor->TextSize());
  }
}

// Completion uses the nearest element still open, with its name as written. Void and self-closed
// tags never open an element, and nothing is added inside a comment, value, script or style. The
// case names become test names, so they use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEditorCloseTags,
    ::testing::Values(TCloseCase{"paragraph", "<div><p>text", "<div><p>text</p>"},
                      TCloseCase{"closed_paragraph_leaves_div", "<div><p>text</p>", "<div><p>text</p></div>"},
                      TCloseCase{"name_as_written", "<DiV class=a>\r\nx", "<DiV class=a>\r\nx</DiV>"},
                      TCloseCase{"void_elements_are_never_open", "<ul><li>a<br><img src=x>",
                                 "<ul><li>a<br><img src=x></li>"},
                      TCloseCase{"self_closed_tag", "<b>x<span/>", "<b>x<span/></b>"},
                      TCloseCase{"title_body", "<title>Home", "<title>Home</title>"},
                      TCloseCase{"in_a_comment", "<p><!-- x ", "<p><!-- x </"},
                      TCloseCase{"in_a_value", "<p><a title=\"", "<p><a title=\"</"},
                      TCloseCase{"in_a_script", "<p><script>if (a) s = '", "<p><script>if (a) s = '</"},
                      TCloseCase{"in_a_style", "<style>p {", "<style>p {</"},
                      TCloseCase{"nothing_open", "text", "text</"}, TCloseCase{"all_closed", "<i>x</i>", "<i>x</i></"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HTMLEditorAidsTest, NoOpenElementWithin64KiBAddsNothing) {
  // The only open element lies 70005 bytes before the caret, beyond 64 KiB (65536), so it is not
  // found.
  Open("<div>" + std::string(70000, 'x'));
  Editor->SetAids({false, true, false});
  CaretToEnd();
  QTest::keyClicks(Editor.get(), "</");
  EXPECT_EQ(Text().substr(Text().size() - 3), "x</");
}

TEST_F(HTMLEditorAidsTest, TheOptionOffTypesOnlyWhatIsTyped) {
  Open("<div><p>text");
  // SetUp turned every aid off, so this test sets none.
  CaretToEnd();
  QTest::keyClicks(Editor.get(), "</");
  EXPECT_EQ(Text(), "<div><p>text</");
}

TEST_F(HTMLEditorAidsTest, ASlashNotAfterALessThanAddsNothing) {
  Open("<div><p>text");
  Editor->SetAids({false, true, false});
  CaretToEnd();
  // Only a slash typed right after "<" triggers completion.
  QTest::keyClicks(Editor.get(), " a/b");
  EXPECT_EQ(Text(), "<div><p>text a/b");
}

// ------------------------------------------------------------ indentation

struct TIndentCase {
  const char* Name;
  std::string Text;
  std::int32_t Caret;
  std::string Result;
  std::int32_t CaretAfter;
};

void PrintTo(const TIndentCase& C, std::ostream* Os) { *Os << C.Name; }

class HTMLEditorKeepIndent : public HTMLEditorAidsTest, public ::testing::WithParamInterface<TIndentCase> {};

TEST_P(HTMLEditorKeepIndent, EnterKeepsTheIndentationAndOneUndoTakesBothBack) {
  const TIndentCase& c = GetParam();
  Open(c.Text);
  Editor->SetAids({false, false, true});
  CaretTo(c.Caret);
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), c.Result);
  EXPECT_EQ(Editor->CaretPosition(), c.CaretAfter);
  Undo();
  EXPECT_EQ(Text(), c.Text);
  EXPECT_EQ(Editor->CaretPosition(), c.Caret);
}

// For example, "in_the_middle_of_a_line" splits "    ab" at 5, and the new line repeats the 4
// spaces, so the caret lands at 5 + 2 + 4 = 11. "inside_the_indentation" splits at 2, and the new
// line gets only the 2 spaces before the caret: "  " + "  ab", with the caret at 6.
INSTANTIATE_TEST_SUITE_P(Cases, HTMLEditorKeepIndent,
                         ::testing::Values(TIndentCase{"spaces", "<ul>\r\n  <li>a", 13, "<ul>\r\n  <li>a\r\n  ", 17},
                                           TIndentCase{"tab_and_spaces", "\t <p>", 5, "\t <p>\r\n\t ", 9},
                                           TIndentCase{"no_indentation", "<p>x", 4, "<p>x\r\n", 6},
                                           TIndentCase{"in_the_middle_of_a_line", "    ab", 5, "    a\r\n    b", 11},
                                           TIndentCase{"inside_the_indentation", "    ab", 2, "  \r\n    ab", 6}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(HTMLEditorAidsTest, WithTheOptionOffEnterBreaksTheLineOnly) {
  Open("  <li>a");
  CaretToEnd();
  // With no aid on, Enter inserts "\r\n" alone and copies no indentation.
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "  <li>a\r\n");
}

}  // namespace
}  // namespace vesnor
