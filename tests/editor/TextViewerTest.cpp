// The text viewer on real files, in a fixed-width font, driven by keys and
// the mouse.

#include "ScriptedPrompter.h"

#include "TestFont.h"
#include "TestHome.h"
#include "editor/TextViewer.h"
#include "editor/UserError.h"
#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"
#include "textengine/TextStream.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesnor {
namespace {

using test::FixedFont;

// Each test gets a new viewer in the fixed-pitch font, shown, activated and focused so that QTest
// key and mouse events reach it, and sized to 40 columns by 10.4 rows. TearDown checks the
// scripted prompter's Done after every test.
class TextViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    View = std::make_unique<TTextViewer>(Prompter);
    View->setFont(FixedFont());
    View->show();
    QApplication::setActiveWindow(View.get());
    View->setFocus();
    // Lets the show and the activation take effect before the character width and the line height
    // are read.
    QApplication::processEvents();
    // Read only after the font is set. Every column-to-pixel step in the tests uses this width.
    Cw = View->AveCharWidth();
    Resize(40, 10.4);
  }
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  // Client size in characters and rows.
  void Resize(int columns, double rows) {
    // The extra pixel lets exactly `columns` characters fit: with Cw 8, 40 columns make 321
    // pixels. A height of 10.4 rows is truncated to whole pixels, so ten full rows show plus part
    // of an eleventh.
    View->resize(columns * Cw + 1, static_cast<int>(rows * View->LineHeight()));
    QApplication::processEvents();
  }
  void Open(const std::string& text, const QString& name = "page.htm") {
    Home.WriteFile(name, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    auto buffer = std::make_unique<TTextStream>();
    buffer->SetStream(std::make_unique<TFileStream>(Home.Path(name).toStdString(), TFileMode::fmOpenRead));
    View->SetBuffer(std::move(buffer));
    View->MoveCaretToLine(0);
    View->SetCaretColumn(0);
  }
  // FormatStep returns true while counting work remains, so this runs the whole line count
  // synchronously.
  void FinishCount() {
    while (View->FormatStep()) {}
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(View.get(), key, modifiers);
  }
  // Pixel point for a fractional column on a visible row: left margin minus the horizontal scroll,
  // with y at the middle of the row. Column 2.75 with Cw 8 is margin + 22.
  QPoint At(double column, int row) const {
    return QPoint(View->LeftMargin() - View->HScrollOffset() + static_cast<int>(column * Cw),
                  row * View->LineHeight() + View->LineHeight() / 2);
  }
  // Up to 255 columns of a displayed line's text, which is more than any line these tests check.
  std::string Line(int line) { return View->GetLineText(line, 0, 255); }
  QImage Grab() { return View->grab(View->ClientRect()).toImage(); }

  test::TScriptedPrompter Prompter;
  test::TTestHome Home;
  std::unique_ptr<TTextViewer> View;
  // Holds 1 only until SetUp measures the real character width.
  int Cw = 1;
};

TEST_F(TextViewerTest, EmptyTextHasOneLine) {
  Open("");
  EXPECT_EQ(View->LastLine(), 0);
  EXPECT_TRUE(View->EditorState() & esEmpty);
  EXPECT_TRUE(View->FormatDone());
  EXPECT_EQ(View->CaretPosition(), 0);
}

TEST_F(TextViewerTest, ClickThreeQuartersAcrossACharacterPutsTheCaretAfterIt) {
  View->SetWrapMode(opNone);
  Open("abcdef\r\nxy");
  struct TRow {
    const char* Name;
    double Column;
    int Expected;
  };
  for (const TRow& row : {TRow{"three quarters across c", 2.75, 3}, TRow{"a quarter across c", 2.25, 2},
                          TRow{"right of the line's end", 12.0, 6}, TRow{"left edge", 0.0, 0}}) {
    QTest::mouseClick(View.get(), Qt::LeftButton, Qt::NoModifier, At(row.Column, 0));
    EXPECT_EQ(View->CaretColumn(), row.Expected) << row.Name;
    EXPECT_EQ(View->CaretPosition(), row.Expected) << row.Name;
  }
  // On the second line, 1.8 rounds to column 2. Its position is 8 bytes of "abcdef\r\n" plus 2.
  QTest::mouseClick(View.get(), Qt::LeftButton, Qt::NoModifier, At(1.8, 1));
  // TTextPos lists the column first, then the line.
  EXPECT_EQ(View->Caret(), (TTextPos{2, 1}));
  EXPECT_EQ(View->CaretPosition(), 8 + 2);
}

// At 40 columns the 56-character paragraph takes rows 0 and 1 and "end" is row 2. The caret is
// placed 2 bytes into "theta".
TEST_F(TextViewerTest, ANarrowerWindowRewrapsAtOnceAndKeepsTheCaretOnItsText) {
  Open("alpha beta gamma delta epsilon zeta eta theta iota kappa\r\nend");
  EXPECT_EQ(View->LastLine(), 2);  // 40 columns: two rows, then "end"
  EXPECT_FALSE(View->HorzScrollBar()->Visible());
  View->GotoPosition(std::string("alpha beta gamma delta epsilon zeta eta ").size() + 2, false);
  const std::int32_t caret = View->CaretPosition();
  // At 12 columns the rows are "alpha beta ", "gamma delta ", "epsilon zeta ", "eta theta ", "iota
  // kappa" and "end", so the caret, still on the same byte, is on row 3 and LastLine is 5.
  Resize(12, 10.4);
  EXPECT_EQ(Line(0), "alpha beta ");
  EXPECT_EQ(Line(1), "gamma delta ");
  EXPECT_EQ(Line(2), "epsilon zeta ");  // a space past the edge does not wrap
  EXPECT_EQ(View->LastLine(), 5);
  EXPECT_EQ(View->CaretPosition(), caret);
  EXPECT_EQ(View->CaretLine(), 3);  // "eta theta "
  EXPECT_FALSE(View->HorzScrollBar()->Visible());
}

TEST_F(TextViewerTest, WithoutWrappingTheHorizontalBarCoversTheWidestLine) {
  View->SetWrapMode(opNone);
  Open(std::string(100, 'x') + "\r\nshort");
  EXPECT_EQ(View->LastLine(), 1);
  // WidestLine is in pixels: 100 characters times Cw. That is wider than 40 columns, so the bar
  // shows and End scrolls.
  EXPECT_EQ(View->WidestLine(), 100 * Cw);
  EXPECT_TRUE(View->HorzScrollBar()->Visible());
  Key(Qt::Key_End);
  EXPECT_EQ(View->CaretColumn(), 100);
  EXPECT_GT(View->HScrollOffset(), 0);
}

// smParagraph writes the text's own bytes, LF included. smLineBreaks writes each displayed row,
// joined by CRLF with none after the last.
TEST_F(TextViewerTest, SavingAWrappedParagraphInBothModes) {
  const std::string text = "one two three four five six seven eight nine ten eleven\nlast";
  Open(text);
  Resize(20, 10.4);
  ASSERT_GT(View->LastLine(), 2);
  std::string expected;
  for (int line = 0; line <= View->LastLine(); ++line) expected += Line(line) + (line < View->LastLine() ? "\r\n" : "");

  View->SetSaveMode(smParagraph);
  View->SaveToFile(Home.Path("para.htm").toStdString());
  EXPECT_EQ(Home.ReadFile("para.htm").toStdString(), text);

  View->SetSaveMode(smLineBreaks);
  View->SaveToFile(Home.Path("lines.htm").toStdString());
  EXPECT_EQ(Home.ReadFile("lines.htm").toStdString(), expected);
  // The first LF of the line-break save directly follows a CR, so the paragraph's own LF was
  // written as CRLF.
  EXPECT_EQ(expected.find('\n'), expected.find("\r\n") + 1);

  // Without a handler, the prompt mode saves with line breaks; a handler decides.
  View->SetSaveMode(smPrompt);
  View->SaveToFile(Home.Path("prompt.htm").toStdString());
  EXPECT_EQ(Home.ReadFile("prompt.htm").toStdString(), expected);
  // The handler chooses the mode, here paragraph, so the same file is written again with the
  // original bytes.
  View->OnSaveModePrompt = [](QObject*, TSaveMode& mode) { mode = smParagraph; };
  View->SaveToFile(Home.Path("prompt.htm").toStdString());
  EXPECT_EQ(Home.ReadFile("prompt.htm").toStdString(), text);
}

// A save that the user stops leaves the old file as it was instead of a
// file cut off where the writing stopped.
TEST_F(TextViewerTest, CancelledSaveLeavesTheOldFileWhole) {
  // 1000 lines make the save report progress more than three times. The handler cancels on its
  // fourth call, since ++progress > 3 is first true then.
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "line " + std::to_string(i) + "\n";
  Open(text);
  Home.WriteFile("old.htm", "old contents");
  int progress = 0;
  View->OnProgressEvent = [&](TLinesViewer*, std::int32_t, std::int32_t, bool& cancel) { cancel = ++progress > 3; };
  View->SetSaveMode(smLineBreaks);
  // Cancelling surfaces as EUserError. The old file keeps its bytes, the busy flag is cleared, and
  // the directory holds only page.htm and old.htm.
  EXPECT_THROW(View->SaveToFile(Home.Path("old.htm").toStdString()), EUserError);
  EXPECT_EQ(Home.ReadFile("old.htm").toStdString(), "old contents");
  EXPECT_FALSE(View->EditorState() & esBusy);
  EXPECT_EQ(QDir(Home.Dir()).entryList(QDir::Files).size(), 2);  // no temporary file left
}

// Alt+drag makes a column selection from x of column 2 to x of column 5, with the right edge
// exclusive. Each line gives its bytes in that range: "234", "" for the short "ab", "CDE". Each
// row, the last included, ends in CRLF.
TEST_F(TextViewerTest, ColumnCopyTakesTheBlockOfEachLine) {
  View->SetWrapMode(opNone);
  Open("0123456789\r\nab\r\nABCDEFGHIJ");
  // Alt+drag from column 2 of line 0 to column 5 of line 2.
  QTest::mousePress(View.get(), Qt::LeftButton, Qt::AltModifier, At(2, 0));
  QTest::mouseMove(View.get(), At(5, 2));
  QTest::mouseRelease(View.get(), Qt::LeftButton, Qt::AltModifier, At(5, 2));
  ASSERT_EQ(View->SelMode(), smColumn);
  EXPECT_EQ(View->ColumnLeftX(), 2 * Cw);
  EXPECT_EQ(View->ColumnRightX(), 5 * Cw);
  const std::string block = "234\r\n\r\nCDE\r\n";
  EXPECT_EQ(View->CopyColumnText(), block);
  EXPECT_EQ(View->GetSelText(), block);
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text().toStdString(), block);
  // The clipboard carries the block both as plain text and under ColumnClipFormat with identical
  // bytes.
  EXPECT_EQ(data->data(ColumnClipFormat).toStdString(), block);

  View->SaveSelectionToFile(Home.Path("block.txt").toStdString());
  EXPECT_EQ(Home.ReadFile("block.txt").toStdString(), block);
}

// Shift+Down from column 6 selects up to column 6 of the next line, "world\r\nsecond". A stream
// selection puts only plain text on the clipboard, and asking it for column text throws
// EInternalError.
TEST_F(TextViewerTest, StreamCopyIsPlainTextOnly) {
  Open("hello world\r\nsecond line");
  View->MoveCaretToLine(0);
  View->SetCaretColumn(6);
  Key(Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(View->GetSelText(), "world\r\nsecond");
  Key(Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  EXPECT_EQ(data->text().toStdString(), "world\r\nsecond");
  EXPECT_FALSE(data->hasFormat(ColumnClipFormat));
  EXPECT_THROW(View->CopyColumnText(), EInternalError);
}

// With no selection the save throws EUserError with the message "no text selected" and creates no
// file.
TEST_F(TextViewerTest, SaveSelectionWithoutSelectionIsRefused) {
  Open("text");
  try {
    View->SaveSelectionToFile(Home.Path("x.txt").toStdString());
    FAIL() << "no error";
  } catch (const EUserError& error) {
    EXPECT_STREQ(error.what(), "no text selected");
  }
  EXPECT_FALSE(QFile::exists(Home.Path("x.txt")));
}

TEST_F(TextViewerTest, GotoLineWalksToTheLineOrStopsAtTheEnd) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += "last";
  Open(text);
  struct TRow {
    const char* Name;
    int Line;
    int Expected;
  };
  for (const TRow& row : {TRow{"line 300", 300, 299}, TRow{"zero", 0, 0}, TRow{"back to 20", 20, 19},
                          TRow{"beyond the end", 9999, 500}, TRow{"negative", -4, 0}}) {
    View->GotoLine(row.Line);
    EXPECT_EQ(View->CaretLine(), row.Expected) << row.Name;
    EXPECT_EQ(View->CaretColumn(), 0) << row.Name;
    EXPECT_EQ(Line(View->CaretLine()), row.Expected == 500 ? "last" : "line " + std::to_string(row.Expected))
        << row.Name;
    EXPECT_FALSE(View->EditorState() & (esLongLineOp | esBusy)) << row.Name;
  }
}

TEST_F(TextViewerTest, BookmarksReturnToTheirPlace) {
  Open("first line\r\nsecond line\r\nthird line");
  View->MoveCaretToLine(1);
  View->SetCaretColumn(3);
  const int handle = View->SetBookmark();
  Key(Qt::Key_End, Qt::ControlModifier);
  ASSERT_EQ(View->CaretLine(), 2);
  View->GotoBookmark(handle);
  EXPECT_EQ(View->Caret(), (TTextPos{3, 1}));
  View->DeleteBookmark(handle);
  Key(Qt::Key_Home, Qt::ControlModifier);
  View->GotoBookmark(handle);  // deleted: a beep, nothing moves
  EXPECT_EQ(View->Caret(), (TTextPos{0, 0}));
}

// Underscore and the byte 0xE9 count as word characters, so the word at column 5 spans columns 2
// to 12. NextWordStart skips ", (" and stops at 'x', column 16. At column 0, a space, there is no
// word and the search text is returned instead.
TEST_F(TextViewerTest, WordsAndTheWordAtTheCaret) {
  Open("  hello_w\xE9rld, (x2)");
  View->SetCaretColumn(5);
  EXPECT_EQ(View->GetWordAtCaret(), "hello_w\xE9rld");
  TTextPos p{5, 0};
  View->NextWordStart(p);
  EXPECT_EQ(p.Column, 16);
  View->SetCaretColumn(0);
  View->SetSearchText("fallback");
  EXPECT_EQ(View->GetWordAtCaret(), "fallback");
  // A double click selects the word.
  QTest::mouseDClick(View.get(), Qt::LeftButton, Qt::NoModifier, At(4.5, 0));
  EXPECT_EQ(View->GetSelText(), "hello_w\xE9rld");
}

TEST_F(TextViewerTest, FormFeedShowsAPageBreakRowAndStartsAPage) {
  Open("page one\r\n\fpage two\r\nmore");
  EXPECT_EQ(View->LastLine(), 3);
  EXPECT_EQ(View->PageStarts(), std::vector<std::int32_t>{1});
  EXPECT_EQ(View->LineToPage(0), 1);
  EXPECT_EQ(View->LineToPage(2), 2);
  const TLineInfo info = View->GetLineInfo(3);
  EXPECT_EQ(info.SectionNumber, 2);
  EXPECT_EQ(info.SectionStartLine, 3);
  EXPECT_EQ(Line(2), "page two");
  // The page-break row differs from an empty row: the line and the label.
  const QImage image = Grab();
  // Compares the break row with row 3 at the same x near the left edge, where plain text rows have
  // no ink.
  const int y = View->LineHeight() + View->LineHeight() / 2;
  EXPECT_NE(image.pixelColor(2, y), image.pixelColor(2, 3 * View->LineHeight() + View->LineHeight() / 2));
}

TEST_F(TextViewerTest, LineBreakMarksShowBreaksAndTheEndOfText) {
  View->SetWrapMode(opNone);
  Open("ab\r\ncd");
  // Renders the viewer and looks for any pixel other than the base colour in one character cell of
  // a row.
  const auto inked = [this](int column, int row) {
    const QImage image = Grab();
    const QColor base = View->palette().color(QPalette::Base);
    for (int x = At(column, row).x(); x < At(column + 1, row).x(); ++x)
      for (int y = row * View->LineHeight(); y < (row + 1) * View->LineHeight(); ++y)
        if (image.pixelColor(x, y) != base) return true;
    return false;
  };
  EXPECT_FALSE(inked(2, 0));
  View->SetShowLineBreaks(true);
  EXPECT_TRUE(inked(2, 0));  // '¶'
  EXPECT_TRUE(inked(2, 1));  // '¤' after the last line
  Open("ab\r\ncd\r\n");
  EXPECT_TRUE(inked(2, 1));   // '¶'
  EXPECT_FALSE(inked(0, 2));  // the text ends in a line break: no '¤'
}

// Shift+Right twice from column 1 selects "bc". A pixel near the bottom of the row, below the
// glyphs, changes only in selected cells: column 1 changes, columns 0 and 3 keep their colour.
TEST_F(TextViewerTest, SelectionIsInvertedOnScreen) {
  View->SetWrapMode(opNone);
  Open("abcdef");
  const QImage before = Grab();
  View->SetCaretColumn(1);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(View->GetSelText(), "bc");
  const QImage after = Grab();
  const int y = View->LineHeight() - 2;  // below the glyphs
  EXPECT_EQ(after.pixelColor(At(0.5, 0).x(), y), before.pixelColor(At(0.5, 0).x(), y));
  EXPECT_NE(after.pixelColor(At(1.5, 0).x(), y), before.pixelColor(At(1.5, 0).x(), y));
  EXPECT_EQ(after.pixelColor(At(3.5, 0).x(), y), before.pixelColor(At(3.5, 0).x(), y));
}

// A file far larger than a screen: the first screen shows at once, with an
// estimated last line; Ctrl+End goes there without counting; after the
// count the numbers are exact.
TEST_F(TextViewerTest, LargeFileShowsAtOnceAndItsLineNumbersBecomeExact) {
  std::string text;
  const int lines = 300000;
  text.reserve(lines * 12);
  for (int i = 0; i < lines; ++i) text += std::string(1 + i % 17, 'a' + i % 26) + "\n";
  text += "the end";
  Open(text);
  // Open returns before the count finishes. Only part of the text has been counted, yet the first
  // lines can already be read.
  EXPECT_FALSE(View->FormatDone());
  EXPECT_LT(View->FormatLine(), lines);
  const QImage first = Grab();
  EXPECT_EQ(Line(0), "a");
  EXPECT_EQ(Line(3), "dddd");

  // Ctrl+End reaches the last line "the end" while the count is still running, using an estimated
  // line number.
  Key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(Line(View->CaretLine()), "the end");
  EXPECT_FALSE(View->FormatDone());
  const std::int32_t estimated = View->CaretLine();

  QElapsedTimer guard;
  guard.start();
  while (!View->FormatDone() && guard.elapsed() < 60000) QTest::qWait(5);
  ASSERT_TRUE(View->FormatDone());
  // 300000 newline-terminated lines plus "the end" make the last line index exactly 300000.
  EXPECT_EQ(View->LastLine(), lines);
  EXPECT_EQ(View->CaretLine(), lines);
  EXPECT_EQ(Line(View->CaretLine()), "the end");
  EXPECT_FALSE(View->Reformatting());
  (void)estimated;

  // A jump into the middle now lands on the counted line.
  View->GotoLine(123457);
  EXPECT_EQ(View->CaretLine(), 123456);
  EXPECT_EQ(Line(123456), std::string(1 + 123456 % 17, 'a' + 123456 % 26));
  Key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(View->CaretLine(), 0);
}

TEST_F(TextViewerTest, AJumpIntoTheUncountedMiddleIsCorrectedByTheCount) {
  std::string text;
  const int lines = 200000;
  // The first half has 4-byte lines and the second half 31-byte lines. An estimate for the middle
  // from the counted part is therefore far off in bytes per line.
  for (int i = 0; i < lines; ++i) text += (i < lines / 2 ? std::string(3, 'x') : std::string(30, 'y')) + "\n";
  Open(text);
  ASSERT_FALSE(View->FormatDone());
  // Far beyond the counted part: the position is estimated.
  View->MoveCaretToLine(View->LastLine() / 2);
  EXPECT_TRUE(View->Reformatting());
  const std::int32_t position = View->CaretPosition();
  QElapsedTimer guard;
  guard.start();
  while (!View->FormatDone() && guard.elapsed() < 60000) QTest::qWait(5);
  ASSERT_TRUE(View->FormatDone());
  EXPECT_FALSE(View->Reformatting());
  // The caret kept its text and now carries the counted line number.
  EXPECT_EQ(View->CaretPosition(), position);
  // Position of column 0 on the caret's line: the caret position minus its column.
  EXPECT_EQ(View->PositionOf({0, View->CaretLine()}), View->CaretPosition() - View->CaretColumn());
  std::int32_t counted = 0;
  // Counts the newlines before the start of the caret's line, which is the exact line number the
  // caret must carry.
  for (std::int32_t p = 0; p < position - View->CaretColumn(); ++p) counted += text[p] == '\n';
  EXPECT_EQ(View->CaretLine(), counted);
}

// Near the end of an uncounted text a position's line is numbered back from
// the last line: numbered from the front it could get the last line's number
// and the caret would land on the empty line after the final line break.
TEST_F(TextViewerTest, APositionNearTheUncountedEndKeepsItsLine) {
  // Counted so far: lines of 100 bytes; the rest is shorter, so estimates
  // from the front and from the end disagree.
  std::string text;
  // 1000 lines of 100 bytes, then 200000 lines of 34 to 40 bytes, then a 51-byte last line of 'z'.
  for (int i = 0; i < 1000; ++i) text += std::string(99, 'p') + "\n";
  for (int i = 0; i < 200000; ++i) text += std::string(39 - i % 7, 'a' + i % 26) + "\n";
  text += std::string(50, 'z') + "\n";
  // At 120 columns no line wraps, so rows and text lines match.
  Resize(120, 10.4);
  Open(text);
  const auto size = static_cast<std::int32_t>(text.size());
  // Each round counts three more steps and jumps to 1/2, 1/3, 1/4 or 1/5 of the text to move the
  // estimate. It then checks that positions 1 to 300 bytes from the end keep their exact byte. 51
  // is the start of the 'z' line and 52 the line break before it.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 3; ++i) View->FormatStep();
    View->GotoPosition(size / (round + 2), false);
    ASSERT_FALSE(View->FormatDone());
    for (std::int32_t back : {1, 20, 45, 51, 52, 90, 300}) {
      View->GotoPosition(size - back, false);
      ASSERT_EQ(View->CaretPosition(), size - back) << "round " << round << ", " << back << " bytes from the end";
    }
  }
  View->GotoPosition(size - 20, false);
  // The 'z' line starts 51 bytes from the end, so 20 bytes from the end is column 51 - 20 = 31.
  EXPECT_EQ(View->CaretColumn(), 31);
  EXPECT_EQ(Line(View->CaretLine()), std::string(50, 'z'));
}

TEST_F(TextViewerTest, WithAutoIdleTheCaretIsReportedWhenTheProgramFallsIdle) {
  Open("one\r\ntwo\r\nthree");
  std::vector<TTextPos> reported;
  View->OnCaretMoved = [&](QObject*) { reported.push_back(View->Caret()); };
  // Auto-idle takes effect on focus, so focus is taken away and given back; IdleHooked confirms
  // the hook.
  View->SetAutoIdle(true);
  View->clearFocus();
  View->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(View->IdleHooked());
  reported.clear();
  // The event loop waits for events (it falls idle) between the timers.
  const auto idle = [] {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
  };
  Key(Qt::Key_Down);
  Key(Qt::Key_End);
  idle();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), (TTextPos{3, 1}));
  const std::size_t count = reported.size();
  idle();
  EXPECT_EQ(reported.size(), count);  // nothing new: nothing reported
  View->clearFocus();
  // Losing focus removes the idle hook.
  EXPECT_FALSE(View->IdleHooked());
}

}  // namespace
}  // namespace vesnor
