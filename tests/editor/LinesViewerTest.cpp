/*
 * Drives a shown, focused TLinesOnlyViewer with real Qt key, mouse, wheel, input-method and paint
 * events to check what the TLinesViewer base class does with them. The groups cover geometry from
 * the font, key bindings and the quick prefix, caret and view movement, stream, column and word
 * selection, mouse dragging and auto-scroll, state reports and busy mode, search-text translation
 * and SearchAgain, and painting, caret blink, tabs, wheel and zoom. Most tests start from the
 * 10.4-row fixture, so ten whole rows are visible. Results are read back through the viewer's
 * state and the test hooks of TLinesOnlyViewer. Positions are written {column, line}.
 */
#include "LinesOnlyViewer.h"

#include "ScriptedPrompter.h"
#include "editor/UserError.h"
#include "textengine/FindOptions.h"
#include "textengine/TextErrors.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::TLinesOnlyViewer;

std::vector<std::string> NumberedLines(int count, const std::string& prefix = "line ") {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

// A shown, focused viewer 10.4 rows high (10 visible rows, none partial).
class LinesViewerTest : public ::testing::Test {
 protected:
  // The window must be active and the view focused before any key event, because state reports and
  // the caret depend on focus.
  void SetUp() override {
    View = std::make_unique<TLinesOnlyViewer>(Prompter);
    View->show();
    View->ResizeToRows(10.4);
    QApplication::setActiveWindow(View.get());
    View->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(View->hasFocus());
  }
  // Each test must end with the scripted prompter Done, so a test that scripts a message fails if
  // that message never comes.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(View.get(), key, modifiers);
  }
  void Keys(Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) Key(key, modifiers);
  }
  // Aims one pixel right of the column's left edge and at the middle of the row. With margin 0 and
  // width 8, column 3 gives x = 25, which XToColumn rounds back to (25 + 4) / 8 = 3.
  QPoint PointOf(int column, int row) const {
    return QPoint(View->LeftMargin() - View->HScrollOffset() + column * View->CharWidth() + 1,
                  row * View->LineHeight() + View->LineHeight() / 2);
  }
  TTextPos Sel(bool end) const { return end ? View->SelEndPoint() : View->SelStartPoint(); }

  test::TScriptedPrompter Prompter;
  std::unique_ptr<TLinesOnlyViewer> View;
};

TEST_F(LinesViewerTest, GeometryFollowsTheFont) {
  const QFontMetrics metrics(View->TextCanvas().Font());
  // Line height is the font height plus any positive leading; a negative leading does not shrink
  // the row.
  EXPECT_EQ(View->LineHeight(), metrics.height() + std::max(0, metrics.leading()));
  EXPECT_EQ(View->AveCharWidth(), metrics.averageCharWidth());
  EXPECT_EQ(View->HorzScrollBar()->ClickSize(), View->AveCharWidth());
  EXPECT_EQ(View->VisibleRows(), 10);
  EXPECT_EQ(View->VertScrollBar()->PageSize(), 10);
  // The vertical page counts rows, while the horizontal page counts pixels of client width.
  EXPECT_EQ(View->HorzScrollBar()->PageSize(), View->ClientWidth());
}

struct TRowsCase {
  const char* Name;
  int Height;  // with rows of 20 pixels
  int Rows;
};

void PrintTo(const TRowsCase& c, std::ostream* os) { *os << c.Name; }

// Each case forces 20-pixel rows and sets the height, so Height / 20 is the fractional row count
// being rounded.
class VisibleRowsRounding : public LinesViewerTest, public ::testing::WithParamInterface<TRowsCase> {};

// A row more than half visible counts; half a row rounds to even.
TEST_P(VisibleRowsRounding, RowsAreRoundedToNearestEven) {
  View->ForceLineHeight(20);
  View->resize(View->width(), GetParam().Height);
  QApplication::processEvents();
  EXPECT_EQ(View->VisibleRows(), GetParam().Rows);
  EXPECT_EQ(View->VertScrollBar()->PageSize(), GetParam().Rows);
}

// 208 is 10.4 rows, giving 10; 210 is 10.5, rounding to even 10; 212 is 10.6, giving 11; 230 is
// 11.5, rounding to even 12.
INSTANTIATE_TEST_SUITE_P(Rows, VisibleRowsRounding,
                         ::testing::Values(TRowsCase{"TenPointFour", 208, 10}, TRowsCase{"TenPointFive", 210, 10},
                                           TRowsCase{"TenPointSix", 212, 11}, TRowsCase{"ElevenPointFive", 230, 12},
                                           TRowsCase{"Whole", 200, 10}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The left margin is held within 0 to ClientWidth - 2 and the right margin within 1 to ClientWidth
// - 1.
TEST_F(LinesViewerTest, MarginsAreKeptInsideTheWindow) {
  View->SetLeftMargin(-5);
  EXPECT_EQ(View->LeftMargin(), 0);
  View->SetRightMargin(0);
  EXPECT_EQ(View->RightMargin(), 1);
  View->SetLeftMargin(100000);
  EXPECT_EQ(View->LeftMargin(), View->ClientWidth() - 2);
  View->SetRightMargin(100000);
  EXPECT_EQ(View->RightMargin(), View->ClientWidth() - 1);
}

// ------------------------------------------------------------------ keys

TEST_F(LinesViewerTest, KeyPropertiesHaveTheirDefaults) {
  EXPECT_EQ(View->AltCopyKey(), 301);
  EXPECT_EQ(View->CancelKey(), 27);
  EXPECT_EQ(View->CopyKey(), 323);
  EXPECT_EQ(View->WordRightkey(), 295);
  EXPECT_EQ(View->TextEndKey(), 291);
  EXPECT_EQ(View->ScrollDownKey(), 296);
  EXPECT_EQ(View->QuickKey(), 337);
  // Every key index starts at its EditorKeys default; the streamed property name marks which
  // binding differs.
  for (int i = 0; i < ViewerKeyCount; ++i) EXPECT_EQ(View->Key(i), EditorKeys[i].Default) << EditorKeys[i].Property;
}

TEST_F(LinesViewerTest, RebindingCopyToZeroLeavesCtrlCUnbound) {
  View->SetLines({"hello world"});
  // A three-character selection first, so the copy command has something to act on;
  // CopyToClipboard only counts calls.
  Keys(Qt::Key_Right, 3, Qt::ShiftModifier);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(View->Copies, 1);
  View->SetCopyKey(0);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(View->Copies, 1);
  // Ctrl+Insert goes through the separate alternative copy binding, which the rebinding does not
  // touch.
  Key(Qt::Key_Insert, Qt::ControlModifier);  // the other copy key still works
  EXPECT_EQ(View->Copies, 2);
  View->SetCopyKey(323);
  Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(View->Copies, 3);
}

TEST_F(LinesViewerTest, QuickPrefixKeysReachTheirCommand) {
  View->SetLines({"hello world"});
  // Moves the line-end command to the two-key sequence Ctrl+Q then D, which also unbinds End.
  View->SetLineEndKey(KeyWith(LetterKey('D'), kfQuick));  // Ctrl+Q, D
  Key(Qt::Key_End);
  EXPECT_EQ(View->CaretColumn(), 0);  // End is no longer bound
  Key(Qt::Key_Q, Qt::ControlModifier);
  Key(Qt::Key_D);
  // 11 is the length of "hello world", the line's end.
  EXPECT_EQ(View->CaretColumn(), 11);
  // The bound keys typed nothing; an unbound key types.
  EXPECT_TRUE(View->Typed.empty());
  Key(Qt::Key_X);
  ASSERT_EQ(View->Typed.size(), 1u);
  EXPECT_EQ(View->Typed[0], "x");
  // Ctrl+Q and an unbound key: nothing, and no character either.
  Key(Qt::Key_Q, Qt::ControlModifier);
  Key(Qt::Key_Shift);  // a bare modifier does not spend the prefix
  Key(Qt::Key_Z);
  EXPECT_EQ(View->Typed.size(), 1u);
  // The key after that is read without the prefix.
  Key(Qt::Key_Z);
  ASSERT_EQ(View->Typed.size(), 2u);
  EXPECT_EQ(View->Typed[1], "z");
  Key(Qt::Key_Home);
  EXPECT_EQ(View->CaretColumn(), 0);
}

TEST_F(LinesViewerTest, ComposedCharactersAreTyped) {
  QInputMethodEvent compose;
  compose.setCommitString(QString::fromUtf16(u"\u00E9"));
  QApplication::sendEvent(View.get(), &compose);
  ASSERT_EQ(View->Typed.size(), 1u);
  EXPECT_EQ(View->Typed[0], QString::fromUtf16(u"\u00E9"));
  // The input method is told the caret's own rectangle, so a composition window opens at the
  // caret.
  EXPECT_EQ(View->inputMethodQuery(Qt::ImCursorRectangle).toRect(), View->CaretWidget().Rect());
}

TEST_F(LinesViewerTest, UndefinedCommandIndexReportsTheError) {
  // Index 20 is given a binding, and pressing it must report the missing handler through the
  // prompter.
  View->SetKey(20, KeyWith(LetterKey('Y'), kfCtrl));
  Prompter.ExpectMessage("Undefined key handler", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Key(Qt::Key_Y, Qt::ControlModifier);
}

TEST_F(LinesViewerTest, ShiftAndAltReachTheArrowWhileCtrlHasItsOwnCommand) {
  View->SetLines({"alpha beta gamma"});
  // The caret goes to column 8, inside "gamma", before the modified arrows are tried.
  Keys(Qt::Key_Right, 8);
  Key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(View->CaretColumn(), 7);
  EXPECT_EQ(View->SelMode(), smStream);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(View->CaretColumn(), 6);
  Key(Qt::Key_Left, Qt::ControlModifier);  // word left, not left
  // Ctrl+Left ends on column 0, the start of "alpha", and a plain move drops the stream selection
  // that Shift started.
  EXPECT_EQ(View->CaretColumn(), 0);
  EXPECT_EQ(View->SelMode(), smNone);
}

// -------------------------------------------------------- caret movement

TEST_F(LinesViewerTest, DownOnTheLastLineStaysThere) {
  View->SetLines({"one", "two"});
  Key(Qt::Key_Down);
  EXPECT_EQ(View->CaretLine(), 1);
  Key(Qt::Key_Down);
  EXPECT_EQ(View->CaretLine(), 1);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(View->CaretLine(), 0);
  Key(Qt::Key_Left);  // at the very start: nothing
  EXPECT_EQ(View->Caret(), (TTextPos{0, 0}));
}

TEST_F(LinesViewerTest, RightAtLineEndWalksIntoVirtualSpaceOutsideWPMode) {
  View->SetLines({"ab", "cd", "ef"});
  Keys(Qt::Key_Right, 2);
  EXPECT_EQ(View->CaretColumn(), 2);
  // Outside word-processor mode, Right past "ab" enters virtual space at column 3, whose x is a
  // whole column width past the text.
  Key(Qt::Key_Right);
  EXPECT_EQ(View->Caret(), (TTextPos{3, 0}));
  EXPECT_EQ(View->CaretX(), 3 * View->CharWidth());
  Key(Qt::Key_Left);  // back out of virtual space, one character at a time
  EXPECT_EQ(View->Caret(), (TTextPos{2, 0}));
  Key(Qt::Key_Left);
  EXPECT_EQ(View->Caret(), (TTextPos{1, 0}));

  // In word-processor mode Right at a line's end wraps to the next line, and Left at column 0 goes
  // to the end of the previous line.
  View->SetWPMode(true);
  Key(Qt::Key_End);
  Key(Qt::Key_Right);
  EXPECT_EQ(View->Caret(), (TTextPos{0, 1}));
  Key(Qt::Key_Left);  // at column 0: the end of the previous line
  EXPECT_EQ(View->Caret(), (TTextPos{2, 0}));
}

TEST_F(LinesViewerTest, VerticalMovesKeepThePixelOrTheColumn) {
  View->SetLines({"long line here", "ab", "another long line"});
  Keys(Qt::Key_Right, 10);
  Key(Qt::Key_Down);  // normal mode: same x, in virtual space
  EXPECT_EQ(View->Caret(), (TTextPos{10, 1}));
  Key(Qt::Key_Down);
  EXPECT_EQ(View->Caret(), (TTextPos{10, 2}));

  View->SetWPMode(true);
  Key(Qt::Key_Up);  // word-processor mode: never past the line's end
  EXPECT_EQ(View->Caret(), (TTextPos{2, 1}));
  // Word-processor mode clamps to the short line's end but remembers column 10 and returns to it
  // on a long line.
  Key(Qt::Key_Down);  // and back to the column it wanted
  EXPECT_EQ(View->Caret(), (TTextPos{10, 2}));
}

TEST_F(LinesViewerTest, TextStartEndAndPagesMoveTheView) {
  View->SetLines(NumberedLines(100));
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(View->Caret(), (TTextPos{7, 99}));
  EXPECT_EQ(View->TopLine(), 90);
  EXPECT_EQ(View->CaretRow(), 9);
  EXPECT_EQ(View->VertScrollBar()->Position(), 90);
  // The first PageUp only moves the caret to the top row without scrolling; the second scrolls
  // back nine lines, from 90 to 81.
  Key(Qt::Key_PageUp);
  EXPECT_EQ(View->CaretLine(), 90);
  EXPECT_EQ(View->TopLine(), 90);
  Key(Qt::Key_PageUp);
  EXPECT_EQ(View->CaretLine(), 81);
  EXPECT_EQ(View->TopLine(), 81);
  EXPECT_EQ(View->CaretRow(), 0);
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(View->Caret(), (TTextPos{0, 0}));
  EXPECT_EQ(View->TopLine(), 0);
  Key(Qt::Key_PageDown);
  EXPECT_EQ(View->CaretLine(), 9);
  EXPECT_EQ(View->TopLine(), 0);
}

TEST_F(LinesViewerTest, ScrollKeysMoveTheTextUnderTheCaretRow) {
  View->SetLines(NumberedLines(50));
  Keys(Qt::Key_Down, 3);
  // The text moves up a line; the caret stays on its line while visible.
  Key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(View->TopLine(), 1);
  EXPECT_EQ(View->CaretRow(), 2);
  EXPECT_EQ(View->CaretLine(), 3);
  Keys(Qt::Key_Down, 3, Qt::ControlModifier);
  EXPECT_EQ(View->TopLine(), 4);
  EXPECT_EQ(View->CaretRow(), 0);  // pushed along at the top row
  EXPECT_EQ(View->CaretLine(), 4);
  Key(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(View->TopLine(), 3);
  EXPECT_EQ(View->CaretLine(), 4);
  EXPECT_EQ(View->CaretRow(), 1);
}

TEST_F(LinesViewerTest, CaretRowOnAPartialLastRowScrollsWhole) {
  View->SetLines(NumberedLines(50));
  // 10.6 rows gives an eleventh row that is only partly shown.
  View->ResizeToRows(10.6);  // 11 rows, the last one partial
  QApplication::processEvents();
  ASSERT_EQ(View->VisibleRows(), 11);
  Keys(Qt::Key_Down, 10);
  EXPECT_EQ(View->CaretLine(), 10);
  EXPECT_EQ(View->TopLine(), 1);
  EXPECT_EQ(View->CaretRow(), 9);
}

TEST_F(LinesViewerTest, JumpNearTheEndShowsTheLastPage) {
  View->SetLines(NumberedLines(100));
  Key(Qt::Key_End, Qt::ControlModifier);
  View->ScrollToLine(30, true);  // the view away from the caret
  ASSERT_LT(View->TopLine(), 90);
  // A line below the view near the end lands on the last row: 95 - 9 = 86 is the top line.
  View->MoveCaretToLine(95);
  EXPECT_EQ(View->TopLine(), 86);
  EXPECT_EQ(View->CaretRow(), 9);
  // A line above the view comes to the top row instead.
  View->MoveCaretToLine(5);  // far above: the line comes to the top
  EXPECT_EQ(View->TopLine(), 5);
  EXPECT_EQ(View->CaretRow(), 0);
}

TEST_F(LinesViewerTest, LongLineScrollsSideways) {
  View->SetLines({std::string(200, 'x'), "short"});
  Key(Qt::Key_End);
  const int width = View->ClientWidth();
  // The caret at the end of a 200-character line stops at the client's last pixel; the offset is
  // the line's pixel width minus that x.
  EXPECT_EQ(View->CaretX(), width - 1);
  EXPECT_EQ(View->HScrollOffset(), 200 * View->CharWidth() - (width - 1));
  EXPECT_EQ(View->HorzScrollBar()->Position(), View->HScrollOffset());
  Key(Qt::Key_Home);
  EXPECT_EQ(View->HScrollOffset(), 0);
  EXPECT_EQ(View->CaretX(), 0);
}

TEST_F(LinesViewerTest, ScrollBarMovesTheViewAndTheCaretFollowsItsRow) {
  View->SetLines(NumberedLines(100));
  Keys(Qt::Key_Down, 2);
  QScrollBar* bar = View->WindowScrollBar(sbVertical);
  ASSERT_TRUE(bar->isVisible());
  // A page down: the caret's line 2 leaves the view, so the caret comes
  // along on the nearest row.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(View->TopLine(), 9);
  EXPECT_EQ(View->CaretRow(), 0);
  EXPECT_EQ(View->CaretLine(), 9);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(View->TopLine(), 10);
  EXPECT_EQ(View->CaretLine(), 10);
  // A jump to the end puts the caret on the last row rather than the top row.
  bar->triggerAction(QAbstractSlider::SliderToMaximum);  // a long jump down: last row
  EXPECT_EQ(View->TopLine(), 90);
  EXPECT_EQ(View->CaretRow(), 9);
  EXPECT_EQ(View->CaretLine(), 99);
  EXPECT_EQ(bar->value(), 90);
}

TEST_F(LinesViewerTest, HundredThousandLinesScaleTheBar) {
  // The line height is fixed first, so the resize below gives exactly 40 rows.
  View->ForceLineHeight(View->LineHeight());
  View->resize(View->width(), 40 * View->LineHeight());
  QApplication::processEvents();
  View->SetLines(NumberedLines(100001));
  ASSERT_EQ(View->VisibleRows(), 40);
  EXPECT_EQ(View->VertScrollBar()->Scale(), 4);
  EXPECT_EQ(View->VertScrollBar()->ScaledLimit(), 25000);
  View->VertScrollBar()->ScrollMessage(scThumbTrack, View->WindowScrollBar(sbVertical)->maximum());
  EXPECT_EQ(View->TopLine(), 100000 - 39);
}

// ------------------------------------------------------------- selection

TEST_F(LinesViewerTest, ShiftRightSelectsOneCharacterAndRightDropsIt) {
  View->SetLines({"hello world"});
  // Shift+Right from column 0 selects one character, 0 to 1.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(View->SelMode(), smStream);
  EXPECT_EQ(Sel(false), (TTextPos{0, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{1, 0}));
  EXPECT_TRUE(View->EditorState() & esSelection);
  // A plain Right drops the selection and moves on from the caret at 1 to 2, which becomes the new
  // anchor.
  Key(Qt::Key_Right);
  EXPECT_EQ(View->SelMode(), smNone);
  EXPECT_FALSE(View->EditorState() & esSelection);
  EXPECT_EQ(View->Anchor(), (TTextPos{2, 0}));
}

TEST_F(LinesViewerTest, SelectionFollowsTheCaretBackOverTheAnchor) {
  View->SetLines({"hello world"});
  Keys(Qt::Key_Right, 5);
  // The anchor stays at 5 while the caret moves to 3, so the selection runs 3 to 5.
  Keys(Qt::Key_Left, 2, Qt::ShiftModifier);  // 3..5
  EXPECT_EQ(Sel(false), (TTextPos{3, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{5, 0}));
  // Three steps right take the caret to 6, past the anchor, and the selection flips to 5 to 6.
  Keys(Qt::Key_Right, 3, Qt::ShiftModifier);  // back over the anchor: 5..6
  EXPECT_EQ(Sel(false), (TTextPos{5, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{6, 0}));
  // The caret back on the anchor leaves an empty selection and clears esSelection.
  Keys(Qt::Key_Left, 1, Qt::ShiftModifier);  // empty at the anchor
  EXPECT_EQ(Sel(false), Sel(true));
  EXPECT_FALSE(View->EditorState() & esSelection);
}

TEST_F(LinesViewerTest, AltExtendsAColumnSelectionOrderedLeftToRight) {
  View->SetLines({"abcdefgh", "abcdefgh", "abcdefgh"});
  Keys(Qt::Key_Right, 5);
  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(View->SelMode(), smColumn);
  EXPECT_EQ(Sel(false), (TTextPos{3, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{5, 1}));
  // Escape drops the column selection and collapses the end point to {3, 0}.
  Key(Qt::Key_Escape);
  EXPECT_EQ(View->SelMode(), smNone);
  EXPECT_EQ(Sel(true), (TTextPos{3, 0}));
}

// ----------------------------------------------------------------- mouse

TEST_F(LinesViewerTest, ClickPlacesTheCaretAndDraggingSelects) {
  View->SetLines(NumberedLines(20, "word "));
  // A click with no drag leaves an empty selection, which is dropped on release.
  QTest::mouseClick(View.get(), Qt::LeftButton, {}, PointOf(3, 2));
  EXPECT_EQ(View->Caret(), (TTextPos{3, 2}));
  EXPECT_EQ(View->SelMode(), smNone);  // an empty selection is dropped on release

  QTest::mousePress(View.get(), Qt::LeftButton, {}, PointOf(1, 1));
  EXPECT_TRUE(View->EditorState() & esMouseSelecting);
  QTest::mouseMove(View.get(), PointOf(4, 3));
  QTest::mouseRelease(View.get(), Qt::LeftButton, {}, PointOf(4, 3));
  EXPECT_FALSE(View->EditorState() & esMouseSelecting);
  EXPECT_EQ(View->SelMode(), smStream);
  EXPECT_EQ(Sel(false), (TTextPos{1, 1}));
  EXPECT_EQ(Sel(true), (TTextPos{4, 3}));

  // Shift+click extends from the anchor.
  QTest::mouseClick(View.get(), Qt::LeftButton, Qt::ShiftModifier, PointOf(0, 0));
  EXPECT_EQ(Sel(false), (TTextPos{0, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{1, 1}));
}

TEST_F(LinesViewerTest, AltDragSelectsAColumn) {
  View->SetLines({"abcdefgh", "ab", "abcdefgh"});
  QTest::mousePress(View.get(), Qt::LeftButton, Qt::AltModifier, PointOf(6, 0));
  QTest::mouseMove(View.get(), PointOf(2, 2));
  QTest::mouseRelease(View.get(), Qt::LeftButton, Qt::AltModifier, PointOf(2, 2));
  EXPECT_EQ(View->SelMode(), smColumn);
  EXPECT_EQ(Sel(false), (TTextPos{2, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{6, 2}));
}

TEST_F(LinesViewerTest, ColumnDragPastAShortLineCountsVirtualColumns) {
  View->SetLines({"abcdefghijkl", "ab", "abcdefghijkl"});
  QTest::mousePress(View.get(), Qt::LeftButton, Qt::AltModifier, PointOf(1, 0));
  QTest::mouseMove(View.get(), PointOf(7, 1));
  QTest::mouseRelease(View.get(), Qt::LeftButton, Qt::AltModifier, PointOf(7, 1));
  EXPECT_EQ(View->SelMode(), smColumn);
  EXPECT_EQ(Sel(false), (TTextPos{1, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{7, 1}));  // line 1 has 2 columns; 7 lies in virtual space
}

TEST_F(LinesViewerTest, DoubleClickSelectsAWordAndDragGrowsByWords) {
  View->SetLines({"one two three four"});
  // Column 5 lies in "two", columns 4 to 7, so the whole word is selected.
  QTest::mouseDClick(View.get(), Qt::LeftButton, {}, PointOf(5, 0));
  EXPECT_EQ(View->SelMode(), smWords);
  EXPECT_EQ(Sel(false), (TTextPos{4, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{7, 0}));
  // The double click's press is still held: dragging right adds whole words.
  QTest::mousePress(View.get(), Qt::LeftButton, {}, PointOf(5, 0));
  QTest::mouseDClick(View.get(), Qt::LeftButton, {}, PointOf(5, 0));
  // The move is sent directly with LeftButton in its button mask, so the view treats it as a drag
  // with the double click still held.
  QMouseEvent move(QEvent::MouseMove, PointOf(10, 0), View->mapToGlobal(PointOf(10, 0)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(View.get(), &move);
  EXPECT_EQ(Sel(false), (TTextPos{4, 0}));
  // Column 10 lies in "three", which ends at 13, so the selection grows by that whole word.
  EXPECT_EQ(Sel(true), (TTextPos{13, 0}));
}

TEST_F(LinesViewerTest, DoubleClickInTheLeftMarginSelectsAll) {
  View->SetLines({"first", "second", "last line"});
  View->SetLeftMargin(3 * View->CharWidth());
  // x = 2 is inside the three-column left margin; the selection ends at {9, 2}, the end of "last
  // line".
  QTest::mouseDClick(View.get(), Qt::LeftButton, {}, QPoint(2, View->LineHeight() + 2));
  EXPECT_EQ(View->SelMode(), smStream);
  EXPECT_EQ(Sel(false), (TTextPos{0, 0}));
  EXPECT_EQ(Sel(true), (TTextPos{9, 2}));
}

TEST_F(LinesViewerTest, AutoScrollRepeatsFasterFurtherOut) {
  const int w = View->ClientWidth();
  const int h = View->ClientHeight();
  // Inside the window the interval is 100. The other expectations match 100 / (1 + distance / 20):
  // 200 below gives 100 / 11 = 9, 30 left gives 50, 5 right gives 100, and 400 above gives 100 /
  // 21 = 4.
  EXPECT_EQ(View->AutoScrollInterval(10, 10), 100);
  EXPECT_EQ(View->AutoScrollInterval(10, h + 200), 9);  // 100 / 11
  EXPECT_EQ(View->AutoScrollInterval(-30, 10), 50);
  EXPECT_EQ(View->AutoScrollInterval(w + 5, 10), 100);
  EXPECT_EQ(View->AutoScrollInterval(10, -400), 4);
}

TEST_F(LinesViewerTest, DraggingBelowTheWindowScrollsWhileHeld) {
  View->SetLines(NumberedLines(100));
  View->SetAutoScroll(true);
  QTest::mousePress(View.get(), Qt::LeftButton, {}, PointOf(1, 1));
  const QPoint below(PointOf(1, 0).x(), View->ClientHeight() + 200);
  QMouseEvent move(QEvent::MouseMove, below, View->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(View.get(), &move);
  const int top = View->TopLine();
  // The auto-scroll timer fires on its own schedule; a busy machine may delay it.
  for (int i = 0; i < 250 && View->TopLine() <= top; ++i) QTest::qWait(20);
  EXPECT_GT(View->TopLine(), top);
  QTest::mouseRelease(View.get(), Qt::LeftButton, {}, below);
  const int stopped = View->TopLine();
  // After release the view must not scroll any more.
  QTest::qWait(50);
  EXPECT_EQ(View->TopLine(), stopped);
  EXPECT_EQ(Sel(false), (TTextPos{1, 1}));
  EXPECT_EQ(Sel(true).Line, View->CaretLine());
}

TEST_F(LinesViewerTest, LeftMarginLineCanBeDragged) {
  View->SetLines({"text"});
  View->SetLeftMargin(20);
  // x = 20 is the margin line itself, 5 is inside the margin and 40 is in the text.
  EXPECT_EQ(View->MarginCursorFlags(20, false), csOnMarginLine);
  EXPECT_EQ(View->MarginCursorFlags(5, false), csInMargin);
  EXPECT_EQ(View->MarginCursorFlags(40, false), 0);
  QTest::mouseMove(View.get(), QPoint(20, 5));
  EXPECT_TRUE(View->CursorStates() & csOnMarginLine);
  EXPECT_EQ(View->cursor().shape(), Qt::SplitHCursor);
  QTest::mousePress(View.get(), Qt::LeftButton, {}, QPoint(20, 5));
  EXPECT_TRUE(View->EditorState() & esDragging);
  QMouseEvent move(QEvent::MouseMove, QPoint(50, 5), View->mapToGlobal(QPoint(50, 5)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(View.get(), &move);
  QTest::mouseRelease(View.get(), Qt::LeftButton, {}, QPoint(50, 5));
  // Dragging the margin line moves the left margin to the release x.
  EXPECT_EQ(View->LeftMargin(), 50);
  EXPECT_FALSE(View->EditorState() & esDragging);
}

// ------------------------------------------------------- state and busy

TEST_F(LinesViewerTest, StateChangesAreReportedWhileFocused) {
  int changes = 0;
  // The handler counts reports and checks that the viewer sends them itself.
  View->OnStateChange = [&](QObject* sender) {
    EXPECT_EQ(sender, View.get());
    ++changes;
  };
  View->SetSearchText("x");
  EXPECT_TRUE(View->EditorState() & esSearchText);
  EXPECT_EQ(changes, 1);
  // Changing the text keeps esSearchText set, so no report is made.
  View->SetSearchText("y");  // no change of state, no report
  EXPECT_EQ(changes, 1);
  View->clearFocus();
  const int afterFocus = changes;
  // Without focus the flag still changes but nothing is reported.
  View->SetSearchText("");
  EXPECT_FALSE(View->EditorState() & esSearchText);
  EXPECT_EQ(changes, afterFocus);
}

TEST_F(LinesViewerTest, ClearKeepsInsertAndClipboardBitsOnly) {
  View->SetLines(NumberedLines(30));
  Keys(Qt::Key_Down, 20);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  // A selection and the extra state bits are set, so Clear has something to drop.
  View->SetState(esInsert | esClipboardText | esModified | esCanUndo, true);
  std::vector<std::string> order;
  View->OnBeforeClear = [&](QObject*) { order.push_back("before"); };
  View->OnAfterClear = [&](QObject*) { order.push_back("after"); };
  // The text is emptied first, so esEmpty is set after Clear; only esInsert and esClipboardText
  // survive beside it.
  View->SetLines({});
  View->Clear();
  EXPECT_EQ(order, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(View->EditorState(), esInsert | esClipboardText | esEmpty);
  EXPECT_EQ(View->Caret(), (TTextPos{0, 0}));
  EXPECT_EQ(View->TopLine(), 0);
  EXPECT_EQ(View->SelMode(), smNone);
  EXPECT_EQ(View->TotalPages(), 1);
  EXPECT_EQ(View->VertScrollBar()->Limit(), 0);
}

TEST_F(LinesViewerTest, BusyModeMisuseIsAnInternalError) {
  std::vector<std::pair<int, int>> progress;
  View->OnProgressEvent = [&](TLinesViewer*, std::int32_t done, std::int32_t total, bool&) {
    progress.emplace_back(done, total);
  };
  try {
    View->ExitBusy();
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "Exiting Busy State when not busy");
  }
  View->EnterBusy(500);
  EXPECT_TRUE(View->EditorState() & esBusy);
  EXPECT_EQ(View->cursor().shape(), Qt::WaitCursor);
  try {
    View->EnterBusy(1);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "Entering Busy Mode when already busy");
  }
  EXPECT_TRUE(View->CheckAbort(250));
  View->ExitBusy();
  EXPECT_FALSE(View->EditorState() & esBusy);
  EXPECT_EQ(View->cursor().shape(), Qt::IBeamCursor);
  // Entering reports 0 of 500, CheckAbort reports its 250, and leaving reports the full 500.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 500}, {250, 500}, {500, 500}}));
}

void PostKey(QWidget* to, Qt::Key key, const QString& text = {}) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
}

TEST_F(LinesViewerTest, CheckAbortRefusesInputAndStopsOnTheCancelKey) {
  View->SetLines(NumberedLines(30));
  int questions = 0;
  // 7 is returned as the "No" answer; only AbortResponseYes stops the operation.
  std::int16_t answer = 7;  // No
  View->OnAbortRequest = [&](QObject*, std::int16_t& response) {
    ++questions;
    response = answer;
  };
  View->EnterBusy(100);
  // Typing and arrow keys during the operation are dropped; painting goes on.
  PostKey(View.get(), Qt::Key_X, "x");
  PostKey(View.get(), Qt::Key_Down);
  View->Painted.clear();
  View->update();
  // CheckAbort runs the queued events, drops the typed and arrow keys and still lets the pending
  // paint through.
  EXPECT_TRUE(View->CheckAbort(10));
  EXPECT_TRUE(View->Typed.empty());
  EXPECT_EQ(View->CaretLine(), 0);
  EXPECT_FALSE(View->Painted.empty());
  EXPECT_EQ(questions, 0);
  // Esc asks; "No" goes on, "Yes" stops.
  PostKey(View.get(), Qt::Key_Escape, "\x1b");
  EXPECT_TRUE(View->CheckAbort(20));
  EXPECT_EQ(questions, 1);
  answer = AbortResponseYes;
  PostKey(View.get(), Qt::Key_Escape, "\x1b");
  // "Yes" makes CheckAbort return false, which stops the operation.
  EXPECT_FALSE(View->CheckAbort(30));
  EXPECT_EQ(questions, 2);
  View->ExitBusy();
  // After the operation the keys work again.
  Key(Qt::Key_Down);
  EXPECT_EQ(View->CaretLine(), 1);
}

TEST_F(LinesViewerTest, ProgressHandlerCanCancel) {
  // The handler cancels once 50 or more is done, so 49 goes on and 50 stops.
  View->OnProgressEvent = [&](TLinesViewer*, std::int32_t done, std::int32_t, bool& cancel) { cancel = done >= 50; };
  View->EnterBusy(100);
  EXPECT_TRUE(View->CheckAbort(49));
  EXPECT_FALSE(View->CheckAbort(50));
  View->ExitBusy();
}

// ---------------------------------------------------------------- search

struct TTranslateCase {
  const char* Name;
  std::string Source;
  std::string Expected;
};

void PrintTo(const TTranslateCase& c, std::ostream* os) { *os << c.Name; }

class SearchTextTranslation : public ::testing::TestWithParam<TTranslateCase> {};

TEST_P(SearchTextTranslation, CaretCodesBecomeControlCharacters) {
  // The destination starts with stale text, so each case shows that it is overwritten, not
  // appended to.
  std::string dest = "stale";
  TLinesViewer::TranslateSearchText(GetParam().Source, dest);
  EXPECT_EQ(dest, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SearchTextTranslation,
    ::testing::Values(TTranslateCase{"LineBreak", "a^pb", "a\r\nb"}, TTranslateCase{"UpperP", "^P", "\r\n"},
                      TTranslateCase{"Tab", "x^ty^T", "x\ty\t"}, TTranslateCase{"FormFeed", "^l^L", "\f\f"},
                      TTranslateCase{"Caret", "2^^3", "2^3"}, TTranslateCase{"TrailingCaret", "end^", "end^"},
                      TTranslateCase{"DoubleThenCode", "^^p", "^p"}, TTranslateCase{"Empty", "", ""},
                      TTranslateCase{"Plain", "<P>", "<P>"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(SearchTextTranslationError, UnknownCodeIsTheUsersError) {
  std::string dest;
  try {
    // ^x is no known code, so translation raises a user error.
    TLinesViewer::TranslateSearchText("a^xb", dest);
    FAIL();
  } catch (const EUserError& e) {
    EXPECT_STREQ(e.what(), "Unknown Character in search/replace text");
  }
}

TEST_F(LinesViewerTest, SearchAgainMovesTheViewToTheMatch) {
  std::vector<std::string> lines = NumberedLines(60);
  lines[45] = "the needle is here";
  View->SetLines(lines);
  View->SetSearchText("needle");
  View->SetSearchOptions(foDown);
  EXPECT_TRUE(View->SearchAgain().Found);
  EXPECT_EQ(View->Caret(), (TTextPos{4, 45}));
  EXPECT_LE(View->TopLine(), 45);
  EXPECT_GT(View->TopLine() + View->VisibleRows(), 45);
  EXPECT_EQ(View->CaretRow(), 45 - View->TopLine());
  EXPECT_FALSE(View->EditorState() & (esSearching | esBusy));
  // The next search starts one column past the match, finds nothing more, and leaves the caret
  // where it is.
  EXPECT_FALSE(View->SearchAgain().Found);  // no further match
  EXPECT_EQ(View->CaretLine(), 45);
}

TEST_F(LinesViewerTest, SearchAgainWhileSearchingOnlyBeeps) {
  View->SetSearchText("x");
  View->SetState(esSearching, true);
  // A search already in progress makes SearchAgain return not found without calling FindText.
  EXPECT_FALSE(View->SearchAgain().Found);
  EXPECT_FALSE(View->FindCalled);
  View->SetState(esSearching, false);
}

// -------------------------------------------------------------- painting

TEST_F(LinesViewerTest, PaintingGoesByRowsAndCanBeSuppressed) {
  View->SetLines(NumberedLines(30));
  QApplication::processEvents();
  View->Painted.clear();
  QApplication::processEvents();
  EXPECT_TRUE(View->Painted.empty());  // a paint schedules no further paint
  // The dirty rectangle starts one pixel into row 2 and is one line tall, so it touches rows 2 and
  // 3; painting starts at the top of row 2 with a count of 2.
  View->repaint(QRect(0, View->LineHeight() * 2 + 1, 10, View->LineHeight()));
  ASSERT_EQ(View->Painted.size(), 1u);
  EXPECT_EQ(View->Painted[0].FirstLine, 2);
  EXPECT_EQ(View->Painted[0].Y, 2 * View->LineHeight());
  EXPECT_EQ(View->Painted[0].Count, 2);

  View->SetState(esNoPaint, true);
  View->Painted.clear();
  View->repaint();
  EXPECT_TRUE(View->Painted.empty());
  View->SetState(esNoPaint, false);

  // Both esNoPaint and redraw off keep PaintRows from being called.
  View->SetRedraw(false);
  View->repaint();
  EXPECT_TRUE(View->Painted.empty());
  View->SetRedraw(true);
  View->repaint();
  EXPECT_FALSE(View->Painted.empty());
}

TEST_F(LinesViewerTest, APaintThatFailsIsReportedOnceAfterThePaint) {
  View->SetLines(NumberedLines(30));
  QApplication::processEvents();
  View->FailPaint = true;
  // The paint error is not shown inside paint events; two failing repaints lead to a single
  // message.
  View->repaint();
  View->repaint();
  EXPECT_TRUE(Prompter.History().empty());  // nothing shown inside a paint
  Prompter.ExpectMessage("Cannot read file \"page.htm\".", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  View->FailPaint = false;
  // The message is shown later from the event loop, once.
  QApplication::processEvents();
  EXPECT_EQ(Prompter.History().size(), 1u);
}

TEST_F(LinesViewerTest, CaretIsPaintedAtTheCaretPlace) {
  View->SetLines({"abcdef", "abcdef"});
  Keys(Qt::Key_Right, 3);
  Key(Qt::Key_Down);
  const QRect caret = View->CaretWidget().Rect();
  EXPECT_EQ(caret.topLeft(), QPoint(3 * View->CharWidth(), View->LineHeight()));
  EXPECT_EQ(caret.height(), View->LineHeight());
  EXPECT_TRUE(View->CaretWidget().Shown());
  // Losing focus removes the caret.
  View->clearFocus();
  EXPECT_FALSE(View->CaretWidget().Exists());
}

}  // namespace
}  // namespace vesnor

namespace vesnor {
namespace {

TEST_F(LinesViewerTest, CaretIsDrawnInvertedAndBlinks) {
  View->SetLines({"abc"});
  Key(Qt::Key_Right);
  QApplication::processEvents();
  const QRect caret = View->CaretWidget().Rect();
  ASSERT_TRUE(View->CaretWidget().Lit());
  const QImage lit = View->grab().toImage();
  // The caret inverts the white background, so its pixel is dark while a pixel 4 to the right
  // stays white.
  EXPECT_LT(QColor(lit.pixel(caret.left(), caret.bottom() - 1)).value(), 60);  // white inverted to black
  EXPECT_GT(QColor(lit.pixel(caret.left() + 4, caret.bottom() - 1)).value(), 200);

  // A short flash time makes the blink happen within the wait; the default is restored at the end.
  QApplication::setCursorFlashTime(60);
  Key(Qt::Key_Left);  // a moved caret restarts its blink lit
  bool wentDark = false;
  for (int i = 0; i < 500 && !wentDark; ++i) {
    QTest::qWait(10);
    wentDark = !View->CaretWidget().Lit();
  }
  EXPECT_TRUE(wentDark);
  EXPECT_TRUE(View->CaretWidget().Shown());
  QApplication::setCursorFlashTime(1000);
}

TEST_F(LinesViewerTest, TabIsAKeyOfTheTextWhileWantTabs) {
  QWidget other;
  QWidget holder;
  // Another focusable widget in the same window gives Tab a place to move focus.
  View->setParent(&holder);
  other.setParent(&holder);
  other.setFocusPolicy(Qt::StrongFocus);
  holder.show();
  QApplication::setActiveWindow(&holder);
  View->setFocus();
  QApplication::processEvents();
  Key(Qt::Key_Tab);
  ASSERT_EQ(View->Typed.size(), 1u);
  EXPECT_EQ(View->Typed[0], "\t");
  EXPECT_TRUE(View->hasFocus());
  // With tabs not wanted, Tab types nothing and moves focus to the other widget.
  View->SetWantTabs(false);
  Key(Qt::Key_Tab);
  EXPECT_EQ(View->Typed.size(), 1u);
  EXPECT_TRUE(other.hasFocus());
  // Both widgets are detached before holder is destroyed; a Qt parent deletes its children, and
  // View is still owned by the fixture's unique_ptr.
  View->setParent(nullptr);
  other.setParent(nullptr);
}

TEST_F(LinesViewerTest, WheelScrollsThreeLinesAStep) {
  View->SetLines(NumberedLines(100));
  // One notch down (-120) scrolls three lines.
  QWheelEvent wheel(QPointF(10, 10), View->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View.get(), &wheel);
  EXPECT_EQ(View->TopLine(), 3);
  EXPECT_EQ(View->VertScrollBar()->Position(), 3);
  QWheelEvent up(QPointF(10, 10), View->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 240), Qt::NoButton,
                 Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(View.get(), &up);
  EXPECT_EQ(View->TopLine(), 0);
}

TEST_F(LinesViewerTest, ShorterTextHidesTheBarsAndResetsTheOffsets) {
  View->SetLines(NumberedLines(100));
  Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(View->TopLine(), 90);
  View->SetLines({"a", "b"});
  EXPECT_FALSE(View->VertScrollBar()->Visible());
  EXPECT_EQ(View->TopLine(), 0);
  EXPECT_EQ(View->VertScrollBar()->Position(), 0);
  EXPECT_EQ(View->CaretLine(), 1);
  EXPECT_EQ(View->CaretRow(), 1);
}

TEST_F(LinesViewerTest, NarrowerTextHidesTheHorizontalBarAndScrollsHome) {
  View->SetLines({std::string(200, 'x')});
  Key(Qt::Key_End);
  ASSERT_GT(View->HScrollOffset(), 0);
  ASSERT_TRUE(View->HorzScrollBar()->Visible());
  // A limit of half the client width fits on one page, so the horizontal bar hides and the offset
  // returns to 0.
  View->HorzScrollBar()->SetLimit(View->ClientWidth() / 2);
  EXPECT_FALSE(View->HorzScrollBar()->Visible());
  EXPECT_EQ(View->HScrollOffset(), 0);
}

TEST_F(LinesViewerTest, ZoomDoublesTheFontAndKeepsTheCaretOnItsText) {
  View->SetLines(NumberedLines(40));
  Keys(Qt::Key_Down, 5);
  Keys(Qt::Key_Right, 3);
  const int height = View->LineHeight();
  // Zoom +1 doubles the 14-pixel font to 28 and -1 halves it to 7; the caret keeps its column and
  // line.
  View->SetZoom(1);
  EXPECT_EQ(View->ZoomLevel(), 1);
  EXPECT_EQ(View->TextCanvas().Font().pixelSize(), 28);
  EXPECT_GT(View->LineHeight(), height);
  EXPECT_LT(View->VisibleRows(), 10);
  EXPECT_EQ(View->Caret(), (TTextPos{3, 5}));
  View->SetZoom(-1);
  EXPECT_EQ(View->TextCanvas().Font().pixelSize(), 7);
  // Clear resets the zoom and restores the 14-pixel font.
  View->Clear();  // back to the font as set
  EXPECT_EQ(View->ZoomLevel(), 0);
  EXPECT_EQ(View->TextCanvas().Font().pixelSize(), 14);
}

}  // namespace
}  // namespace vesnor
