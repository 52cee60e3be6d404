// The big editor on real files, in a fixed-width font, driven by keys and
// the mouse.

#include "ScriptedPrompter.h"

#include "TestFont.h"
#include "TestHome.h"
#include "editor/BigEditor.h"
#include "editor/QtTextCanvas.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/FindOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace vesnor {
namespace {

using test::FixedFont;

// Drives a TBigEditor with real Qt key and mouse events over text read from a file on disk. The
// font is fixed-width, so a column is always a multiple of Cw pixels. Before each test the fixture
// builds and shows a fresh editor. Its helpers open text through a TEditStream over a TFileStream,
// place the caret, turn columns and rows into widget points, and snapshot what the view shows.
// ExpectFreshLayout lays the current text out again in a separate stream at the same width and
// compares line starts, so edit tests can check the editor's step-by-step layout against a full
// one. The scripted prompter holds the messages a test expects, and TearDown checks that each one
// came.
class BigEditorTest : public ::testing::Test {
 public:
  // Sends one press and release of key to the editor. It is public so that the row lambdas in
  // EditingCommands, which take the fixture by reference, can call it.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Edit.get(), key, modifiers);
  }

 protected:
  void SetUp() override { MakeEditor(); }
  // Replaces Edit with a new editor that is shown, active and focused, so key events reach it.
  // Events are processed before AveCharWidth is read, and Cw must be set before Resize uses it.
  // The write-protect test calls this for every row, so no row inherits another row's state.
  void MakeEditor() {
    Edit = std::make_unique<TBigEditor>(Prompter);
    Edit->setFont(FixedFont());
    Edit->show();
    QApplication::setActiveWindow(Edit.get());
    Edit->setFocus();
    QApplication::processEvents();
    Cw = Edit->AveCharWidth();
    Resize(40, 10.4);
  }
  // Every message queued with the prompter must have been shown by the end of the test. A queued
  // message that never came fails here.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  void Resize(int columns, double rows) {
    // The width is columns times Cw plus one pixel. The height is rows times the line height,
    // truncated, so 10.4 rows at a line height of 20 gives 208 pixels: ten full rows and part of
    // an eleventh.
    Edit->resize(columns * Cw + 1, static_cast<int>(rows * Edit->LineHeight()));
    QApplication::processEvents();
  }
  void Open(const std::string& text, TWrapModes wrap = opNone) {
    // The wrap mode is set before the buffer, so the first layout of the opened text already uses
    // it.
    Edit->SetWrapMode(wrap);
    // The text goes to disk and is read back through a file stream opened with fmOpenRead, so the
    // buffer is backed by the file, not by an in-memory string.
    Home.WriteFile("page.htm", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    auto stream = std::make_unique<TEditStream>();
    stream->SetStream(std::make_unique<TFileStream>(Home.Path("page.htm").toStdString(), TFileMode::fmOpenRead));
    Edit->SetBuffer(std::move(stream));
    Edit->MoveCaretToLine(0);
    Edit->SetCaretColumn(0);
  }
  // The whole buffer, from position 0 for TextSize bytes.
  std::string Text() { return Edit->Buffer()->GetText(0, Edit->TextSize()); }
  // A key held down: the presses after the first are repeats.
  void RepeatKey(Qt::Key key, const QString& text, int times) {
    // Only presses are sent, each with the autorepeat flag set; the caller sends the first press
    // and the release itself.
    for (int i = 0; i < times; ++i) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
      QApplication::sendEvent(Edit.get(), &press);
    }
  }
  // What the view shows of the text and the caret.
  struct TShown {
    std::string Text;
    TTextPos Caret;
    // CaretX is the caret's pixel x in the view and CaretRow its view row. TopLine and LastLine
    // are the first shown layout line and the last line of the layout.
    std::int32_t CaretX, CaretRow, TopLine, LastLine;
    // VertLimit is the vertical scroll bar's limit and HorzOffset the horizontal scroll offset in
    // pixels. They are 64-bit because a line can be wider than 2^31 pixels.
    std::int64_t VertLimit, HorzOffset;
    TSelMode Mode;
    std::int32_t SelStart, SelEnd;
  };
  // Fills the fields in TShown's declared order, so the brace list must follow any change to the
  // struct.
  TShown Shown() {
    return {Text(),
            Edit->Caret(),
            Edit->CaretX(),
            Edit->CaretRow(),
            Edit->TopLine(),
            Edit->LastLine(),
            Edit->VertScrollBar()->Limit(),
            Edit->HScrollOffset(),
            Edit->SelMode(),
            Edit->SelStartPos(),
            Edit->SelEndPos()};
  }
  // Compares field by field so that a failure names the field that moved, with context naming the
  // case.
  void ExpectShownAsBefore(const TShown& before, const std::string& context) {
    const TShown now = Shown();
    EXPECT_EQ(now.Text, before.Text) << context;
    EXPECT_EQ(now.Caret, before.Caret) << context;
    EXPECT_EQ(now.CaretX, before.CaretX) << context;
    EXPECT_EQ(now.CaretRow, before.CaretRow) << context;
    EXPECT_EQ(now.TopLine, before.TopLine) << context;
    EXPECT_EQ(now.LastLine, before.LastLine) << context;
    EXPECT_EQ(now.VertLimit, before.VertLimit) << context;
    EXPECT_EQ(now.HorzOffset, before.HorzOffset) << context;
    EXPECT_EQ(now.Mode, before.Mode) << context;
    EXPECT_EQ(now.SelStart, before.SelStart) << context;
    EXPECT_EQ(now.SelEnd, before.SelEnd) << context;
  }
  void ExpectWriteProtected() {
    // Queues the one message a refused edit of a write-protected text must show, answered with OK.
    // A later Prompter.Done() check, or TearDown, fails if it does not come.
    Prompter.ExpectMessage("Write protected!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  }
  // Types each character of text as its own key click.
  void Type(const char* text) { QTest::keyClicks(Edit.get(), text); }
  // In this editor Undo is bound to Alt+Backspace and Redo to Ctrl+R.
  void Undo() { Key(Qt::Key_Backspace, Qt::AltModifier); }
  void Redo() { Key(Qt::Key_R, Qt::ControlModifier); }
  // Moves the caret by line first and column second, then calls UpdateSelection. Tests place the
  // caret this way and then select with Shift+Right.
  void Place(int column, int line) {
    Edit->MoveCaretToLine(line);
    Edit->SetCaretColumn(column);
    Edit->UpdateSelection();
  }
  QPoint At(double column, int row) const {
    // Left margin, minus the horizontal scroll, plus column times Cw, at the middle of the row.
    // With Cw 8, column 2.5 is 20 pixels past the margin, inside the third character; whole
    // columns fall on character boundaries.
    return QPoint(Edit->LeftMargin() - Edit->HScrollOffset() + static_cast<int>(column * Cw),
                  row * Edit->LineHeight() + Edit->LineHeight() / 2);
  }
  // Every layout line of the editor starts where a fresh layout of its
  // text, at the same width, starts it.
  void ExpectFreshLayout(const std::string& context) {
    // A canvas on the editor with the editor's font gives the fresh stream the same character
    // widths.
    TQtTextCanvas canvas(Edit.get());
    canvas.SetFont(Edit->TextCanvas().Font());
    TEditStream fresh;
    fresh.SetCanvas(&canvas);
    // The same maximum width makes wrapped text break at the same points as in the editor.
    fresh.SetMaxWidth(Edit->Buffer()->MaxWidth());
    const std::string text = Text();
    fresh.InsertString(text, 0);
    std::vector<std::int32_t> starts;
    // Walks the fresh layout one line at a time and collects each line's start position.
    for (std::int32_t pos = 0;;) {
      starts.push_back(pos);
      std::int32_t next = pos, count = 0;
      std::int64_t width = 0;
      // NextLine moves next to the following line's start and reports the line's width and byte
      // count.
      fresh.NextLine(next, width, count);
      // A line holding only a form feed counts as a page break, not as a line that ends in a line
      // break.
      const bool formFeed = count == 1 && text[pos] == '\f';
      const bool hasBreak = !formFeed && fresh.IsLineBreakAt(pos + count);
      // Stops after the last line unless that line ends in a line break or is a form feed, since
      // either opens one more line. Text ending in a break therefore gets a final empty line.
      if (next >= fresh.Size() && !hasBreak && !formFeed) break;
      pos = next;
    }
    // The line counts must match before the starts are compared, or the loop below could index
    // past the editor's lines.
    ASSERT_EQ(Edit->LastLine(), static_cast<std::int32_t>(starts.size()) - 1) << context;
    for (std::size_t line = 0; line < starts.size(); ++line)
      ASSERT_EQ(Edit->PositionOf({0, static_cast<std::int32_t>(line)}), starts[line]) << context << " line " << line;
    // FormatStep is run until it reports no more work. The line count must not change afterwards,
    // so the layout was already complete.
    while (Edit->FormatStep()) {}
    ASSERT_EQ(Edit->LastLine(), static_cast<std::int32_t>(starts.size()) - 1) << context << " counted";
  }

  // Messages the editor is expected to show; each test queues them before the action that should
  // show them.
  test::TScriptedPrompter Prompter;
  // Test home directory where the opened and saved files are written.
  test::TTestHome Home;
  std::unique_ptr<TBigEditor> Edit;
  // Pixel width of one character in the fixed font; stays 1 until MakeEditor reads AveCharWidth.
  int Cw = 1;
};

TEST_F(BigEditorTest, OverwriteReplacesButNeverALineBreak) {
  Open("ab\r\ncd");
  // Insert turns overwrite on, as InsertOn turning false shows.
  Key(Qt::Key_Insert);
  EXPECT_FALSE(Edit->InsertOn());
  Place(2, 0);
  // At column 2, just before the CR LF, x is added before the break instead of replacing it.
  Type("x");
  EXPECT_EQ(Text(), "abx\r\ncd");
  Place(0, 1);
  // In overwrite, Z replaces the c of "cd".
  Type("Z");
  EXPECT_EQ(Text(), "abx\r\nZd");
  EXPECT_EQ(Edit->Caret(), (TTextPos{1, 1}));
  // At the end of the last line there is nothing to replace, so ! is added.
  Key(Qt::Key_End);
  Type("!");
  EXPECT_EQ(Text(), "abx\r\nZd!");
  // Insert again switches back to inserting, so _ goes in before "abx".
  Key(Qt::Key_Insert);
  Place(0, 0);
  Type("_");
  EXPECT_EQ(Text(), "_abx\r\nZd!");
}

TEST_F(BigEditorTest, TypingRightOfAShortLinePadsWithSpaces) {
  Open("ab\r\nlonger line");
  // The click lands five columns in, right of the two-character line "ab".
  QTest::mouseClick(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(5, 0));
  // The caret is drawn where the click was, but its text column stays at the line's end, 2.
  EXPECT_EQ(Edit->CaretX(), 5 * Cw);
  EXPECT_EQ(Edit->CaretColumn(), 2);
  Type("x");
  // Three spaces pad columns 2 to 4, so x lands at column 5 and the caret moves after it, to
  // column 6.
  EXPECT_EQ(Text(), "ab   x\r\nlonger line");
  EXPECT_EQ(Edit->Caret(), (TTextPos{6, 0}));
}

TEST_F(BigEditorTest, BackspaceAndDeleteJoinLinesTakingCrLfAsOneUnit) {
  struct TRow {
    const char* Name;
    std::string Text;
    TTextPos Caret;
    Qt::Key Key;
    std::string Expected;
    TTextPos ExpectedCaret;
  };
  const TRow rows[] = {
      {"backspace at column 0", "ab\r\ncd", {0, 1}, Qt::Key_Backspace, "abcd", {2, 0}},
      {"delete at a line end", "ab\r\ncd", {2, 0}, Qt::Key_Delete, "abcd", {2, 0}},
      {"backspace after LF", "ab\ncd", {0, 1}, Qt::Key_Backspace, "abcd", {2, 0}},
      {"delete before LF", "ab\ncd", {2, 0}, Qt::Key_Delete, "abcd", {2, 0}},
      {"backspace in a line", "abc", {2, 0}, Qt::Key_Backspace, "ac", {1, 0}},
      {"delete in a line", "abc", {1, 0}, Qt::Key_Delete, "ac", {1, 0}},
      {"backspace after a page break", "ab\fcd", {0, 2}, Qt::Key_Backspace, "abcd", {2, 0}},
  };
  for (const TRow& row : rows) {
    Open(row.Text);
    Place(row.Caret.Column, row.Caret.Line);
    Key(row.Key);
    EXPECT_EQ(Text(), row.Expected) << row.Name;
    EXPECT_EQ(Edit->Caret(), row.ExpectedCaret) << row.Name;
    // After the join, the layout's last line must be the line holding the end of the text, so no
    // stale line is left over.
    EXPECT_EQ(Edit->LastLine(), Edit->PointOf(Edit->TextSize()).Line) << row.Name;
    Undo();
    // Each key is one undo step, so one Undo restores the row's starting text.
    EXPECT_EQ(Text(), row.Text) << row.Name << " undone";
  }
}

TEST_F(BigEditorTest, RefusedEditsBeepAndChangeNothing) {
  Open("ab\r\ncd");
  int beeps = 0;
  // Beeps are counted through the Beeped signal and compared with BeepCount, so the two must
  // agree.
  QObject::connect(Edit.get(), &TBigEditor::Beeped, [&] { ++beeps; });
  Key(Qt::Key_Backspace);  // at the start
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_Delete);  // at the end
  Place(0, 0);
  // Typing a space is allowed and does not beep; it sets up a caret that stands on a space.
  Type(" ");
  Place(0, 0);
  Key(Qt::Key_T, Qt::ControlModifier);  // delete word on a space: no word
  EXPECT_EQ(Text(), " ab\r\ncd");
  // Three refusals: backspace at the start, delete at the end, and delete word on a space.
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(Edit->BeepCount(), 3);
}

// Every edit of a write-protected text is refused before anything moves:
// the text, the caret, the layout and the scroll range stay, and the user
// is told once.
TEST_F(BigEditorTest, AWriteProtectedTextRefusesEveryEditAndMovesNothing) {
  struct TRow {
    const char* Name;
    std::function<void()> Before;  // puts the caret or the selection in place
    std::function<void()> Edit;
  };
  const auto none = [] {};
  // From the caret at column 1 of "second", two Shift+Right presses select "ec".
  const auto selectTwo = [this] {
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
  };
  const TRow rows[] = {
      {"typing", none, [this] { Type("x"); }},
      {"typing over a selection", selectTwo, [this] { Type("x"); }},
      {"typing right of the line's end", [this] { QTest::mouseClick(Edit.get(), Qt::LeftButton, {}, At(12, 1)); },
       [this] { Type("x"); }},
      {"enter", none, [this] { Key(Qt::Key_Return); }},
      {"enter over a selection", selectTwo, [this] { Key(Qt::Key_Return); }},
      {"backspace", none, [this] { Key(Qt::Key_Backspace); }},
      {"delete", none, [this] { Key(Qt::Key_Delete); }},
      {"delete line", none, [this] { Key(Qt::Key_Y, Qt::ControlModifier); }},
      {"delete word", none, [this] { Key(Qt::Key_T, Qt::ControlModifier); }},
      {"delete to the line's end", none,
       [this] {
         Key(Qt::Key_Q, Qt::ControlModifier);
         Key(Qt::Key_D);
       }},
      {"delete to the line's start", none,
       [this] {
         Key(Qt::Key_Q, Qt::ControlModifier);
         Key(Qt::Key_S);
       }},
      {"paste", [] { QApplication::clipboard()->setText(QStringLiteral("pasted\r\nlines\r\n")); },
       [this] { Key(Qt::Key_V, Qt::ControlModifier); }},
      {"cut, which still copies", selectTwo, [this] { Key(Qt::Key_X, Qt::ControlModifier); }},
      {"undo",
       [this] {
         // One edit is made while the text is writable, so the undo row has something to undo,
         // then protection goes back on.
         Edit->SetReadOnly(false);
         Type("q");
         Edit->SetReadOnly(true);
       },
       [this] { Undo(); }},
      {"drop",
       [this, selectTwo] {
         // Pressing at 2.5 lands inside the selected "ec", so the press grabs the selection for a
         // drag instead of starting a new one.
         selectTwo();
         QTest::mouseMove(Edit.get(), At(2.5, 1));
         QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(2.5, 1));
       },
       [this] {
         QTest::mouseMove(Edit.get(), At(3, 0));
         QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(3, 0));
       }},
      {"inserting text", none, [this] { Edit->InsertText("inserted\r\n\r\n", 0); }},
      {"changing case", selectTwo, [this] { Edit->CycleCase(); }},
      {"replacing all", none, [this] { Edit->StartReplace("second", foDown | foReplaceAll, "2nd\r\n\r\n"); }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // A fresh editor for every row, so no selection, undo step or drag state carries over from the
    // previous row.
    MakeEditor();
    Open("first line\r\nsecond\r\nthird");
    // Protection is turned on before the caret and selection are placed, so Before itself must not
    // be refused.
    Edit->SetReadOnly(true);
    EXPECT_TRUE(Edit->EditorState() & esReadOnly);
    Place(1, 1);
    row.Before();
    // The snapshot, beep count and modified flag are taken after Before and just before the edit,
    // so only the edit is judged.
    const TShown before = Shown();
    const int beeps = Edit->BeepCount();
    const bool modified = Edit->EditorState() & esModified;
    // The message is queued after Before runs, so a message shown while setting up would fail the
    // check that follows the edit.
    ExpectWriteProtected();
    row.Edit();
    EXPECT_TRUE(Prompter.Done()) << row.Name;
    ExpectShownAsBefore(before, row.Name);
    EXPECT_EQ(Edit->BeepCount(), beeps) << row.Name;
    EXPECT_EQ(bool(Edit->EditorState() & esModified), modified) << row.Name;
  }
  // The clipboard still holds "ec", the selection of the cut row, because no later row replaces
  // it.
  EXPECT_EQ(QApplication::clipboard()->text(), "ec");  // the cut copied
}

// A key held down over a protected text tells once, not once per repeat;
// pressing it anew tells again. The owner's handler, when there is one,
// is told instead of the message, once per command.
TEST_F(BigEditorTest, AHeldKeyIsToldOnceThatTheTextIsWriteProtected) {
  Open("abc\r\ndef");
  Edit->SetReadOnly(true);
  ExpectWriteProtected();
  // The first press is refused and shows the one queued message.
  QTest::keyPress(Edit.get(), Qt::Key_X);
  // Five repeats of the held key must add no message; Prompter.Done() below would fail on an extra
  // one.
  RepeatKey(Qt::Key_X, QStringLiteral("x"), 5);
  QTest::keyRelease(Edit.get(), Qt::Key_X);
  EXPECT_TRUE(Prompter.Done());
  // A fresh press after the release is a new command and tells again.
  ExpectWriteProtected();
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "abc\r\ndef");

  int told = 0;
  // With a handler set, no message is queued; each refused command calls the handler instead.
  Edit->OnWriteProtect = [&](TTextBuffer&) { ++told; };
  Key(Qt::Key_Right, Qt::ShiftModifier);
  // The selection from Shift+Right and the Return are one command, so the handler runs once.
  Key(Qt::Key_Return);  // the selection and the line break: one command
  EXPECT_EQ(told, 1);
  QTest::keyPress(Edit.get(), Qt::Key_Backspace);
  // The press and its five repeats count as one more command, making two in all.
  RepeatKey(Qt::Key_Backspace, QString(QChar('\b')), 5);
  EXPECT_EQ(told, 2);
  EXPECT_EQ(Text(), "abc\r\ndef");
  EXPECT_EQ(Edit->Caret(), (TTextPos{1, 0}));
}

// MaxTextSize cuts an insertion short: the caret goes over what went in,
// the layout and the scroll range follow that, and the editor beeps.
TEST_F(BigEditorTest, AnInsertionCutShortByMaxTextSizeMovesOverWhatWentIn) {
  Open("ab\r\ncd");
  // "ab\r\ncd" is six bytes, so a limit of 9 leaves room for three, and only "xyz" of the
  // clipboard goes in.
  Edit->SetMaxTextSize(9);
  QApplication::clipboard()->setText(QStringLiteral("xyz\r\nmore\r\nlines"));
  int beeps = Edit->BeepCount();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "xyzab\r\ncd");
  EXPECT_EQ(Edit->Caret(), (TTextPos{3, 0}));
  EXPECT_EQ(Edit->LastLine(), 1);
  // The scroll range follows the two lines actually in the text, not the five lines of the
  // clipboard text.
  EXPECT_EQ(Edit->VertScrollBar()->Limit(), 1);
  EXPECT_EQ(Edit->BeepCount(), ++beeps);
  ExpectFreshLayout("after the paste");

  // Full: typing and Enter change nothing and move nothing.
  Type("q");
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "xyzab\r\ncd");
  EXPECT_EQ(Edit->Caret(), (TTextPos{3, 0}));
  EXPECT_EQ(Edit->BeepCount(), beeps += 2);

  // Room for one byte: a line break goes in whole or not at all.
  Key(Qt::Key_Delete);
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "xyzb\r\ncd");
  EXPECT_EQ(Edit->BeepCount(), ++beeps);
  // A second Delete removes "b", leaving seven bytes, so the two-byte CR LF fits and makes
  // "xyz\r\n\r\ncd", nine bytes.
  Key(Qt::Key_Delete);
  Key(Qt::Key_Return);
  EXPECT_EQ(Text(), "xyz\r\n\r\ncd");
  EXPECT_EQ(Edit->Caret(), (TTextPos{0, 1}));
  EXPECT_EQ(Edit->LastLine(), 2);

  // Inserted text and typing over a selection likewise.
  Edit->SetMaxTextSize(11);
  // The limit of 11 with nine bytes in the text leaves two, so only "lo" of "long text" goes in at
  // position 0.
  Edit->InsertText("long text", 0);
  EXPECT_EQ(Text(),
            "lo"
            "xyz\r\n\r\ncd");
  EXPECT_EQ(Edit->Caret(), (TTextPos{2, 0}));
  ExpectFreshLayout("after the insertion");
}

// A one-line file whose line is wider than 2^31 pixels (a large font
// stands in for a line of some hundred million bytes): End reaches the
// line's end, and clicks land on the character under the pointer, at the
// start and scrolled far to the right.
TEST_F(BigEditorTest, ClicksOnALineWiderThan2ToThe31PixelsLandUnderThePointer) {
  // A 400 font makes each character wide, so a line crosses 2^31 pixels with about ten million
  // bytes instead of hundreds of millions.
  Edit->setFont(FixedFont(400));
  QApplication::processEvents();
  Cw = Edit->AveCharWidth();
  ASSERT_EQ(Edit->Buffer()->CharWidth('a'), Cw);
  Edit->resize(8 * Cw, 2 * Edit->LineHeight());
  QApplication::processEvents();
  const auto bytes = static_cast<std::int32_t>((std::int64_t{1} << 31) / Cw + 1000);
  Open(std::string(static_cast<std::size_t>(bytes), 'a'));
  const std::int64_t lineWidth = std::int64_t{bytes} * Cw;
  // The column a click at text x lands on: the nearer character boundary.
  const auto columnAt = [this](std::int64_t x) { return static_cast<std::int32_t>(x / Cw + (x % Cw > Cw / 2)); };

  // 3.2 columns from the margin lies nearer boundary 3 than 4.
  QTest::mouseClick(Edit.get(), Qt::LeftButton, {}, At(3.2, 0));
  EXPECT_EQ(Edit->Caret(), (TTextPos{3, 0}));
  Key(Qt::Key_End);
  EXPECT_EQ(Edit->CaretColumn(), bytes);
  EXPECT_EQ(Edit->LineEndX(), lineWidth);
  EXPECT_EQ(Edit->HScrollOffset() + Edit->CaretX(), lineWidth);
  // The horizontal scroll range reaches past the line's end, so the caret at the end can be
  // scrolled into view.
  EXPECT_GT(Edit->HorzScrollBar()->Limit(), lineWidth);

  const std::int64_t offset = Edit->HScrollOffset();
  // The offset is past the 32-bit maximum, so the click below needs 64-bit arithmetic to land on
  // the right column.
  ASSERT_GT(offset, std::numeric_limits<std::int32_t>::max());
  // 2.2 columns into the window; offset plus x gives the text x that columnAt turns into a column.
  const int x = static_cast<int>(2.2 * Cw);  // in the window
  QTest::mouseClick(Edit.get(), Qt::LeftButton, {}, QPoint(Edit->LeftMargin() + x, Edit->LineHeight() / 2));
  const std::int32_t column = columnAt(offset + x);
  EXPECT_EQ(Edit->Caret(), (TTextPos{column, 0}));
  // The click may scroll the view by at most one character width.
  EXPECT_LE(std::abs(Edit->HScrollOffset() - offset), Cw);  // the view stays where it was
  Type("x");
  // The typed x must be at the clicked column, with the text one byte longer.
  EXPECT_EQ(Edit->Buffer()->GetText(column, 1), "x");
  EXPECT_EQ(Edit->TextSize(), bytes + 1);
}

// Alt with a key is a command key, never text. AltGr characters type: some
// layouts send them with Ctrl and Alt, X sends them without Alt.
TEST_F(BigEditorTest, AltChordsTypeNothingButAltGrCharactersDo) {
  constexpr auto Alt = Qt::AltModifier;
  constexpr auto Ctrl = Qt::ControlModifier;
  constexpr auto Shift = Qt::ShiftModifier;
  struct TRow {
    const char* Name;
    Qt::Key Key;
    QString Text;
    Qt::KeyboardModifiers Modifiers;
    std::string Typed;
  };
  const TRow rows[] = {
      {"Alt+X", Qt::Key_X, "x", Alt, ""},
      {"Alt+Shift+X", Qt::Key_X, "X", Alt | Shift, ""},
      {"Alt+7", Qt::Key_7, "7", Alt, ""},
      {"Alt+Space", Qt::Key_Space, " ", Alt, ""},
      {"AltGr+Q as Ctrl+Alt", Qt::Key_At, "@", Ctrl | Alt, "@"},
      {"AltGr+E as Ctrl+Alt", static_cast<Qt::Key>(0x20AC), QString(QChar(0x20AC)), Ctrl | Alt, "\x80"},
      {"AltGr without Alt", Qt::Key_BraceLeft, "{", Qt::NoModifier, "{"},
      {"Shift+X", Qt::Key_X, "X", Shift, "X"},
  };
  for (const TRow& row : rows) {
    Open("ab");
    Place(1, 0);
    // The key, its text and its modifiers are sent together, so the editor sees both the character
    // and the Alt state.
    QTest::sendKeyEvent(QTest::Click, Edit.get(), row.Key, row.Text, row.Modifiers);
    EXPECT_EQ(Text(), "a" + row.Typed + "b") << row.Name;
    // The modified flag is set only in the rows where something was typed.
    EXPECT_EQ(bool(Edit->EditorState() & esModified), !row.Typed.empty()) << row.Name;
  }
  // Alt+Backspace, a binding, still undoes.
  Open("ab");
  Type("x");
  Undo();
  EXPECT_EQ(Text(), "ab");
}

// The key and mouse events reach their handlers: a typed character may be
// changed or dropped before it is typed.
TEST_F(BigEditorTest, KeyAndMouseEventsReachTheirHandlers) {
  Open("ab");
  Place(1, 0);
  // A null character drops the typed x; an a is typed as A.
  Edit->OnKeyPress = [](QObject*, QChar& key) {
    if (key == QLatin1Char('x')) key = QChar();
    if (key == QLatin1Char('a')) key = QLatin1Char('A');
  };
  std::vector<TKeyDefinition> released;
  Edit->OnKeyUp = [&](QObject*, TKeyDefinition& key, TShiftState) { released.push_back(key); };
  Type("xay");
  // From the caret between a and b, the x is dropped and A and y go in, giving "aAyb".
  EXPECT_EQ(Text(), "aAyb");
  // Key-up reaches the handler for all three keys, including the x that was dropped.
  EXPECT_EQ(released.size(), 3u);
  std::vector<std::string> mouse;
  Edit->OnMouseDown = [&](QObject*, Qt::MouseButton button, TShiftState, std::int32_t x, std::int32_t y) {
    mouse.push_back("down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  Edit->OnMouseUp = [&](QObject*, Qt::MouseButton button, TShiftState, std::int32_t x, std::int32_t y) {
    mouse.push_back("up " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  Edit->OnMouseMove = [&](QObject*, TShiftState, std::int32_t x, std::int32_t y) {
    mouse.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  // Mouse positions reach the handlers in widget pixels; 1 is the numeric value of Qt::LeftButton.
  QTest::mouseMove(Edit.get(), QPoint(7, 5));
  QTest::mouseClick(Edit.get(), Qt::LeftButton, Qt::NoModifier, QPoint(9, 5));
  ASSERT_GE(mouse.size(), 2u);
  // Other moves may be reported too, so only the last two events are checked by position and the
  // move is searched for.
  EXPECT_EQ(mouse[mouse.size() - 2], "down 1 9,5");
  EXPECT_EQ(mouse.back(), "up 1 9,5");
  EXPECT_NE(std::find(mouse.begin(), mouse.end(), "move 7,5"), mouse.end());
}

TEST_F(BigEditorTest, BackspaceOnAContinuationLineDeletesBeforeTheWrapPoint) {
  Resize(8, 10.4);
  Open("alpha beta gamma", opWrapScreenWidth);
  ASSERT_EQ(Edit->GetLineText(1, 0, 99), "beta ");
  Place(0, 1);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(Text(), "alphabeta gamma");
  ExpectFreshLayout("after backspace");
}

TEST_F(BigEditorTest, EditingCommands) {
  struct TRow {
    const char* Name;
    TTextPos Caret;
    std::function<void(BigEditorTest&)> Press;
    std::string Expected;
  };
  // Every row starts from this text and must undo back to it.
  const std::string text = "one two three\r\nfour five\r\nsix";
  // Ctrl+Y removes the caret's line with its break; on the last line, "six" goes and the break
  // before it stays. Ctrl+T at column 4 removes "two " and the space after it. Ctrl+Q then D
  // clears to the line's end, and Ctrl+Q then S clears to its start.
  const TRow rows[] = {
      {"new line", {3, 0}, [](BigEditorTest& t) { t.Key(Qt::Key_Return); }, "one\r\n two three\r\nfour five\r\nsix"},
      {"delete line", {2, 1}, [](BigEditorTest& t) { t.Key(Qt::Key_Y, Qt::ControlModifier); }, "one two three\r\nsix"},
      {"delete last line",
       {1, 2},
       [](BigEditorTest& t) { t.Key(Qt::Key_Y, Qt::ControlModifier); },
       "one two three\r\nfour five\r\n"},
      {"delete word",
       {4, 0},
       [](BigEditorTest& t) { t.Key(Qt::Key_T, Qt::ControlModifier); },
       "one three\r\nfour five\r\nsix"},
      {"delete to line end",
       {4, 0},
       [](BigEditorTest& t) {
         t.Key(Qt::Key_Q, Qt::ControlModifier);
         t.Key(Qt::Key_D);
       },
       "one \r\nfour five\r\nsix"},
      {"delete to line start",
       {4, 1},
       [](BigEditorTest& t) {
         t.Key(Qt::Key_Q, Qt::ControlModifier);
         t.Key(Qt::Key_S);
       },
       "one two three\r\n five\r\nsix"},
  };
  for (const TRow& row : rows) {
    Open(text);
    Place(row.Caret.Column, row.Caret.Line);
    row.Press(*this);
    EXPECT_EQ(Text(), row.Expected) << row.Name;
    // Each command must leave the layout as a fresh layout of the new text would be.
    ExpectFreshLayout(row.Name);
    Undo();
    EXPECT_EQ(Text(), text) << row.Name << " undone";
  }
}

TEST_F(BigEditorTest, CutAndPastePlainText) {
  Open("hello world\r\nnext");
  EXPECT_FALSE(Edit->EditorState() & esModified);
  Place(0, 0);
  // Six Shift+Right presses select "hello ", with the trailing space.
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(Text(), "world\r\nnext");
  // Cutting puts text on the clipboard, so the clipboard state flag turns on along with modified
  // and can-undo.
  EXPECT_TRUE(Edit->EditorState() & esClipboardText);
  EXPECT_TRUE(Edit->EditorState() & esModified);
  EXPECT_TRUE(Edit->EditorState() & esCanUndo);
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  // Ctrl+End goes to the end of the text, so the paste lands after "next" and the caret ends at
  // the text's end.
  EXPECT_EQ(Text(), "world\r\nnexthello ");
  EXPECT_EQ(Edit->CaretPosition(), Edit->TextSize());
  QApplication::clipboard()->setText(QStringLiteral("a\r\nb"));
  Place(0, 0);
  // Shift+Insert pastes the system clipboard text, here two lines, at the start.
  Key(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Text(), "a\r\nbworld\r\nnexthello ");
  EXPECT_EQ(Edit->LastLine(), 2);
  EXPECT_EQ(Edit->Caret(), (TTextPos{1, 1}));
  QApplication::clipboard()->clear();
  // Clearing the clipboard clears the flag, and a paste then has nothing to insert and beeps.
  EXPECT_FALSE(Edit->EditorState() & esClipboardText);
  const int beeps = Edit->BeepCount();
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Edit->BeepCount(), beeps + 1);
}

TEST_F(BigEditorTest, ColumnBlockCopiedAndPastedAsAColumn) {
  Open("0123456789\r\nabcdefghij\r\nABCDEFGHIJ\r\nxy");
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(1, 0));
  QTest::mouseMove(Edit.get(), At(3, 1));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(3, 1));
  ASSERT_EQ(Edit->SelMode(), smColumn);
  Key(Qt::Key_C, Qt::ControlModifier);
  // The column clip format holds each row of the block followed by CR LF.
  EXPECT_EQ(QApplication::clipboard()->mimeData()->data(ColumnClipFormat).toStdString(), "12\r\nbc\r\n");
  // Pasted at column 5 of the third line: the block goes down a line at a
  // time, the short last line padded, and a new line added at the end.
  Place(5, 2);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(), "0123456789\r\nabcdefghij\r\nABCDE12FGHIJ\r\nxy   bc");
  Undo();
  EXPECT_EQ(Text(), "0123456789\r\nabcdefghij\r\nABCDEFGHIJ\r\nxy");
  // The caret moves off the block before it is selected again with Alt and deleted.
  Place(0, 3);
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(1, 0));
  QTest::mouseMove(Edit.get(), At(3, 1));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(3, 1));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Text(), "03456789\r\nadefghij\r\nABCDEFGHIJ\r\nxy");
  EXPECT_EQ(Edit->Caret(), (TTextPos{1, 1}));  // the start column, on the block's last line
  Undo();
  EXPECT_EQ(Text(), "0123456789\r\nabcdefghij\r\nABCDEFGHIJ\r\nxy");
}

TEST_F(BigEditorTest, DraggingTheSelectionMovesOrCopiesIt) {
  struct TRow {
    const char* Name;
    double DropColumn;
    Qt::KeyboardModifiers Modifiers;
    std::string Expected;
  };
  // The selection is "bc", columns 1 to 3. Drops at 2.5 and 2.2 fall inside it and count as a drop
  // onto itself. Column 6 is the line's end and 0 its start.
  const TRow rows[] = {
      {"onto itself", 2.5, Qt::NoModifier, "abcdef"},
      {"onto itself with Ctrl", 2.2, Qt::ControlModifier, "abcdef"},
      {"moved to the end", 6, Qt::NoModifier, "adefbc"},
      {"copied to the end", 6, Qt::ControlModifier, "abcdefbc"},
      {"moved to the start", 0, Qt::NoModifier, "bcadef"},
  };
  for (const TRow& row : rows) {
    Open("abcdef");
    Place(1, 0);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Edit->GetSelText(), "bc");
    // The pointer moves first, so the press at 1.5 happens over the selected text and starts a
    // text drag.
    QTest::mouseMove(Edit.get(), At(1.5, 0));
    QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(1.5, 0));
    EXPECT_TRUE(Edit->CursorStates() & csDraggingText) << row.Name;
    QTest::mouseMove(Edit.get(), At(row.DropColumn, 0));
    // The modifiers travel with the release, so Ctrl held at the drop is what makes it a copy.
    QTest::mouseRelease(Edit.get(), Qt::LeftButton, row.Modifiers, At(row.DropColumn, 0));
    EXPECT_EQ(Text(), row.Expected) << row.Name;
    EXPECT_FALSE(Edit->EditorState() & (esDragging | esDropping)) << row.Name;
    // A drop onto itself leaves the text alone and clears the selection. Any other drop keeps the
    // dropped text selected and is one undo step.
    if (row.Expected == "abcdef") {
      EXPECT_EQ(Edit->SelMode(), smNone) << row.Name;
    } else {
      EXPECT_EQ(Edit->GetSelText(), "bc") << row.Name;
      Undo();
      EXPECT_EQ(Text(), "abcdef") << row.Name << " undone in one step";
    }
  }
}

// Right of a line's end (as far as the widest line reaches) the dragged text
// lands after the padding; padding put in before the selection moves the
// selection, and a drop right of the selection's own line end is a move,
// not a drop onto itself.
TEST_F(BigEditorTest, DraggingIntoTheSpaceRightOfALineEnd) {
  struct TRow {
    const char* Name;
    std::string Text;
    int Line, From, To;  // the selection: columns From..To of Line
    double DropColumn;
    int DropLine;
    Qt::KeyboardModifiers Modifiers;
    std::string Expected;
  };
  const TRow rows[] = {
      {"moved to a shorter line above", "ab\r\nxyz0123456789", 1, 5, 8, 6, 0, Qt::NoModifier,
       "ab    234\r\nxyz0156789"},
      {"copied to a shorter line above", "ab\r\nxyz0123456789", 1, 5, 8, 6, 0, Qt::ControlModifier,
       "ab    234\r\nxyz0123456789"},
      {"moved right of its own line", "0123456789\r\nabcdefghijklmnop", 0, 7, 10, 14, 0, Qt::NoModifier,
       "0123456    789\r\nabcdefghijklmnop"},
      {"copied right of its own line", "0123456789\r\nabcdefghijklmnop", 0, 7, 10, 14, 0, Qt::ControlModifier,
       "0123456789    789\r\nabcdefghijklmnop"},
      {"moved to a shorter line below", "0123456789\r\nab", 0, 1, 3, 5, 1, Qt::NoModifier, "03456789\r\nab   12"},
  };
  for (const TRow& row : rows) {
    Open(row.Text);
    Place(row.From, row.Line);
    for (int i = row.From; i < row.To; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
    const std::string dragged = Edit->GetSelText();
    // The press lands half a column into the selection's first character.
    const double grip = row.From + 0.5;
    QTest::mouseMove(Edit.get(), At(grip, row.Line));
    QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(grip, row.Line));
    // The drag must have started, or the release below would only place the caret.
    ASSERT_TRUE(Edit->CursorStates() & csDraggingText) << row.Name;
    QTest::mouseMove(Edit.get(), At(row.DropColumn, row.DropLine));
    QTest::mouseRelease(Edit.get(), Qt::LeftButton, row.Modifiers, At(row.DropColumn, row.DropLine));
    EXPECT_EQ(Text(), row.Expected) << row.Name;
    EXPECT_EQ(Edit->GetSelText(), dragged) << row.Name;
    Undo();
    EXPECT_EQ(Text(), row.Text) << row.Name << " undone in one step";
  }
}

TEST_F(BigEditorTest, DraggingAColumnBlockMovesItAsAColumn) {
  Open("0123456789\r\nabcdefghij\r\nxyz");
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(1, 0));
  QTest::mouseMove(Edit.get(), At(3, 1));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(3, 1));
  ASSERT_EQ(Edit->SelMode(), smColumn);
  QTest::mouseMove(Edit.get(), At(1.5, 0));
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(1.5, 0));
  ASSERT_TRUE(Edit->CursorStates() & csDraggingText);
  QTest::mouseMove(Edit.get(), At(8, 1));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::ControlModifier, At(8, 1));
  EXPECT_EQ(Text(), "0123456789\r\nabcdefgh12ij\r\nxyz     bc");
  Undo();
  EXPECT_EQ(Text(), "0123456789\r\nabcdefghij\r\nxyz");
  // Moved to the right on its own lines: the columns it leaves close up first.
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(1, 0));
  QTest::mouseMove(Edit.get(), At(3, 1));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::AltModifier, At(3, 1));
  // The grip is inside the block's second row, at column 2.5.
  QTest::mouseMove(Edit.get(), At(2.5, 1));
  QTest::mousePress(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(2.5, 1));
  QTest::mouseMove(Edit.get(), At(8, 0));
  QTest::mouseRelease(Edit.get(), Qt::LeftButton, Qt::NoModifier, At(8, 0));
  // After columns 1 and 2 close up, "12" and "bc" stand at column 6: the drop column 8 less the
  // two columns taken out to their left.
  EXPECT_EQ(Text(), "0345671289\r\nadefghbcij\r\nxyz");
  Undo();
  EXPECT_EQ(Text(), "0123456789\r\nabcdefghij\r\nxyz");
}

TEST_F(BigEditorTest, ReplaceAllTerminatesCountsAndUndoesInOneStep) {
  const std::string text = "a banana\r\nand a cat";
  Open(text);
  std::int32_t reported = -1;
  Edit->OnReplaceAll = [&](QObject*, std::int32_t count) { reported = count; };
  int changes = 0;
  Edit->OnChange = [&](QObject*) { ++changes; };
  // Case-sensitive "a" occurs four times in "a banana" and three times in "and a cat", seven in
  // all.
  Edit->StartReplace("a", foDown | foReplaceAll | foMatchCase, "ba");
  EXPECT_EQ(reported, 7);
  // The whole run reports a single change, not one per hit.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Text(), "ba bbanbanba\r\nband ba cbat");
  EXPECT_FALSE(Edit->EditorState() & esSearching);
  ExpectFreshLayout("after replace all");
  Undo();
  EXPECT_EQ(Text(), text);
  Redo();
  EXPECT_EQ(Text(), "ba bbanbanba\r\nband ba cbat");
  Undo();
  EXPECT_EQ(Text(), text);
  // After the run is undone nothing is left to undo; opening the file made no undo step.
  EXPECT_FALSE(Edit->EditorState() & esCanUndo);
}

// Counts the paint events a widget receives.
struct TPaintCounter : QObject {
  // The filter is added here and never removed, so the widget must not outlive the counter while
  // events still arrive.
  explicit TPaintCounter(QWidget& W) { W.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++Count;
    // Returning false lets every event, paint included, still reach the widget.
    return false;
  }
  int Count = 0;
};

// The user's answer is asked for during the run (at once, then a few times a
// second); cancelling stops after the hit at hand. Meanwhile the layout does
// not fit the text, so nothing is painted until the run is over.
TEST_F(BigEditorTest, ReplaceAllStopsWhenCancelledAndPaintsOnlyAfterwards) {
  Open("a a a a a");
  int paintsDuringRun = 0, asked = 0;
  TPaintCounter paints(*Edit);
  Edit->OnProgressEvent = [&](TLinesViewer*, std::int32_t done, std::int32_t total, bool& cancel) {
    // Calls outside a search run and the final call, where done equals total, are ignored. Every
    // other call forces a repaint, counts the paints it caused and asks to cancel.
    if (!(Edit->EditorState() & esSearching) || done == total) return;
    ++asked;
    const int before = paints.Count;
    Edit->repaint();
    paintsDuringRun += paints.Count - before;
    cancel = true;
  };
  std::int32_t reported = -1;
  Edit->OnReplaceAll = [&](QObject*, std::int32_t count) { reported = count; };
  Edit->StartReplace("a", foDown | foReplaceAll | foMatchCase, "bb");
  EXPECT_EQ(asked, 2);  // once as the run starts, once at the first hit
  EXPECT_EQ(paintsDuringRun, 0);
  // The run stops after the hit at hand, so only the first "a" becomes "bb".
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Text(), "bb a a a a");
  // The caret sits after the replacement, at position 2.
  EXPECT_EQ(Edit->CaretPosition(), 2);
  ExpectFreshLayout("after a cancelled replace all");
  const int before = paints.Count;
  Edit->repaint();
  // Once the run is over, a repaint does reach the widget.
  EXPECT_GT(paints.Count, before);
  Undo();
  EXPECT_EQ(Text(), "a a a a a");
}

TEST_F(BigEditorTest, ReplaceReplacesTheSelectedHitThenFindsTheNext) {
  Open("cat cat cat");
  // The caret is placed inside the first "cat" so the search, starting at the caret, skips it.
  Place(1, 0);
  Edit->StartReplace("cat", foDown | foReplace, "dog");
  EXPECT_EQ(Edit->GetSelText(), "cat");
  EXPECT_EQ(Edit->SelStartPos(), 4);  // the search starts at the caret
  // SearchAgain replaces the selected hit and selects the next one, at 8.
  Edit->SearchAgain();
  EXPECT_EQ(Text(), "cat dog cat");
  EXPECT_EQ(Edit->SelStartPos(), 8);
  Edit->SearchAgain();
  EXPECT_EQ(Text(), "cat dog dog");
  // The last hit is replaced and no further hit is found, so no selection is left.
  EXPECT_FALSE(Edit->EditorState() & esSelection);
}

TEST_F(BigEditorTest, CycleCaseGoesThroughThreeStatesAndBeepsOnADigit) {
  Open("hello wORLD 2day");
  Place(0, 0);
  // Eleven Shift+Right presses select "hello wORLD".
  for (int i = 0; i < 11; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
  // Capitalized, upper, lower, then capitalized again. The selection keeps covering the eleven
  // changed characters each time.
  const char* states[] = {"Hello World 2day", "HELLO WORLD 2day", "hello world 2day", "Hello World 2day"};
  for (const char* expected : states) {
    Edit->CycleCase();
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(Edit->GetSelText(), std::string(expected).substr(0, 11));
  }
  // Each CycleCase is its own undo step, so one Undo reverts only the last, back to the lower-case
  // state.
  Undo();
  EXPECT_EQ(Text(), "hello world 2day");
  // Without a selection: the word at the caret.
  Place(0, 0);
  // With no selection, only "hello" at the caret is capitalized.
  Edit->CycleCase();
  EXPECT_EQ(Text(), "Hello world 2day");
  // A selection starting with a digit beeps and changes nothing.
  Place(12, 0);
  // Shift+End from column 12 selects "2day", which starts with a digit.
  Key(Qt::Key_End, Qt::ShiftModifier);
  const int beeps = Edit->BeepCount();
  Edit->CycleCase();
  EXPECT_EQ(Edit->BeepCount(), beeps + 1);
  EXPECT_EQ(Text(), "Hello world 2day");
}

TEST_F(BigEditorTest, UndoAndRedoRestoreCaretAndSelection) {
  Open("keep this text");
  Place(5, 0);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  // Four Shift+Right presses select "this", and Delete removes it, leaving the caret at 5.
  Key(Qt::Key_Delete);
  EXPECT_EQ(Text(), "keep  text");
  EXPECT_EQ(Edit->CaretPosition(), 5);
  Undo();
  EXPECT_EQ(Text(), "keep this text");
  EXPECT_EQ(Edit->GetSelText(), "this");
  // Undo brings back the selection of "this" with the caret at its end, 9, where Shift+Right left
  // it.
  EXPECT_EQ(Edit->CaretPosition(), 9);
  EXPECT_TRUE(Edit->EditorState() & esCanRedo);
  Redo();
  EXPECT_EQ(Text(), "keep  text");
  EXPECT_EQ(Edit->CaretPosition(), 5);
  Place(10, 0);
  Type("!!");
  Place(0, 0);
  // The caret was moved to 0 after typing, but undoing the "!!" puts it back at 10, where the
  // typing began.
  Undo();
  EXPECT_EQ(Text(), "keep  text");
  EXPECT_EQ(Edit->CaretPosition(), 10);
}

TEST_F(BigEditorTest, TypingInAWrappedParagraphRewrapsOnlyWhatChanged) {
  // Sixteen columns wide, so both paragraphs wrap.
  Resize(16, 10.4);
  Open("the quick brown fox jumps over the lazy dog\r\nsecond paragraph here", opWrapScreenWidth);
  const int lines = Edit->LastLine();
  Place(4, 0);
  Type("very ");
  ExpectFreshLayout("typed a word");
  EXPECT_GE(Edit->LastLine(), lines);
  // Return splits the first paragraph. Then seven backspaces remove the break, taken as one unit,
  // and text before it.
  Key(Qt::Key_Return);
  ExpectFreshLayout("split the paragraph");
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Backspace);
  ExpectFreshLayout("backspaced over the split");
}

// The caret is painted on its own line's row: after word wrap goes off, a
// caret that stood on the second row of a wrapped paragraph is on line 0.
TEST_F(BigEditorTest, CaretIsPaintedOnItsLineAfterWordWrapGoesOff) {
  Resize(16, 4.4);
  Open("the quick brown fox jumps over the lazy dog\r\nshort\r\nanother paragraph that wraps\r\nend",
       opWrapScreenWidth);
  ASSERT_GT(Edit->LastLine(), 0);
  // End goes to the end of the first layout line, and x is typed there.
  Key(Qt::Key_End);
  Type("x");
  Edit->SetWrapMode(opNone);
  Key(Qt::Key_Home);
  EXPECT_EQ(Edit->CaretLine(), 0);
  EXPECT_EQ(Edit->TopLine(), 0);
  EXPECT_EQ(Edit->CaretRow(), 0);
  // The caret widget's top is at pixel 0, so it is drawn on row 0 and not where the wrapped row
  // was.
  EXPECT_EQ(Edit->CaretWidget().Rect().top(), 0);
  Type("y");
  EXPECT_EQ(Text().substr(0, 4), "ythe");
  EXPECT_EQ(Edit->CaretWidget().Rect().top(), 0);
}

// An editor that records the rectangles it repaints.
class TRecordingEditor : public TBigEditor {
 public:
  using TBigEditor::TBigEditor;
  // Rectangles passed to PaintRect since the last clear.
  std::vector<QRect> Painted;

 protected:
  void PaintRect(const QRect& Rect) override {
    // Each rectangle is recorded before the base class paints it, so the test sees every request.
    Painted.push_back(Rect);
    TBigEditor::PaintRect(Rect);
  }
};

TEST_F(BigEditorTest, TypingRepaintsOnlyTheChangedRow) {
  auto edit = std::make_unique<TRecordingEditor>(Prompter);
  edit->setFont(FixedFont());
  // The size comes from the fixture's editor, which has the same font.
  edit->resize(40 * Cw, 10 * Edit->LineHeight());
  edit->show();
  QApplication::setActiveWindow(edit.get());
  edit->setFocus();
  // The text goes straight into the buffer, with no file behind it.
  edit->Buffer()->InsertString("one\r\ntwo\r\nthree\r\nfour", 0);
  edit->SetWrapMode(opNone);
  edit->MoveCaretToLine(2);
  edit->SetCaretColumn(5);
  QApplication::processEvents();
  // Paints from showing the editor are dropped, so only the typing's paints are checked.
  edit->Painted.clear();
  QTest::keyClicks(edit.get(), "s");
  QApplication::processEvents();
  ASSERT_FALSE(edit->Painted.empty());
  const int height = edit->LineHeight();
  for (const QRect& rect : edit->Painted) {
    // Each rectangle must lie within row 2, pixels 2h to 3h - 1.
    EXPECT_GE(rect.top(), 2 * height);
    EXPECT_LE(rect.bottom(), 3 * height - 1);
  }
  // A new line repaints from its row down, not the rows above.
  edit->Painted.clear();
  QTest::keyClick(edit.get(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_FALSE(edit->Painted.empty());
  for (const QRect& rect : edit->Painted) EXPECT_GE(rect.top(), 2 * height);
  // The s went in at the end of "three", and Return split the line there.
  EXPECT_EQ(edit->Buffer()->GetText(0, edit->TextSize()), "one\r\ntwo\r\nthrees\r\n\r\nfour");
}

// Edits in a file still being counted: the count that follows them gives
// the same layout as a fresh one.
TEST_F(BigEditorTest, EditsWhileALargeFileIsCountedKeepTheLayoutExact) {
  std::string text;
  const int lines = 2000000;
  // Line i holds 1 + i % 13 copies of one letter, cycling through the alphabet.
  for (int i = 0; i < lines; ++i) text += std::string(1 + i % 13, 'a' + i % 26) + "\r\n";
  text += "end";
  Open(text);
  // The count of so many lines must still be running, so the edits below happen during it.
  ASSERT_FALSE(Edit->FormatDone());
  Type("xy");
  Key(Qt::Key_Return);
  Key(Qt::Key_End, Qt::ControlModifier);
  Key(Qt::Key_Return);
  Type("tail");
  Key(Qt::Key_Backspace);
  // "xy" and a break at the start; a break and "tai" at the end, the l having been removed by
  // backspace.
  text = "xy\r\n" + text + "\r\ntai";
  const std::string now = Text();
  // The first mismatch is found only to report it if the strings differ.
  const auto differ = std::mismatch(now.begin(), now.end(), text.begin(), text.end());
  ASSERT_TRUE(now == text) << "sizes " << now.size() << " " << text.size() << ", first difference at "
                           << (differ.first - now.begin()) << ": " << now.substr(differ.first - now.begin(), 20);
  EXPECT_EQ(Edit->GetLineText(Edit->CaretLine(), 0, 99), "tai");
  while (Edit->FormatStep()) {}
  // The file had 2000001 lines, the last being "end". Each Return added one, so the last line
  // index is 2000002.
  EXPECT_EQ(Edit->LastLine(), lines + 2);
  EXPECT_EQ(Edit->CaretLine(), lines + 2);
  ExpectFreshLayout("after the count");
  // A jump into the middle and an edit there.
  Edit->GotoLine(lines / 2 + 1);
  Type("Q");
  Key(Qt::Key_Return);
  ExpectFreshLayout("after an edit in the middle");
  EXPECT_EQ(Edit->LastLine(), lines + 3);
}

// Random edits by keys on a file-backed editor, checked after each step
// against a plain string and a fresh layout of it.
TEST_F(BigEditorTest, RandomEditingMatchesAModel) {
  // Twenty columns and 6.4 rows with wrapping, so the long line wraps and scrolling happens.
  Resize(20, 6.4);
  const std::string start = "first line\r\nsecond line is longer than the window\r\n\r\nlast";
  Open(start, opWrapScreenWidth);
  std::string model = start;
  // A fixed seed makes each run the same sequence of edits.
  std::mt19937 random(7);
  for (int step = 0; step < 400; ++step) {
    std::int32_t caret = Edit->CaretPosition();
    // 0 types, 1 presses Enter, 2 backspaces, 3 deletes; 4, 5 and any case whose guard fails only
    // move the caret.
    const int action = static_cast<int>(random() % 6);
    // Text typed right of a line's end is padded with spaces up to the caret.
    const auto padding =
        static_cast<int>(std::max<std::int64_t>(0, (Edit->CaretX() + Edit->HScrollOffset() - Edit->LineEndX()) / Cw));
    // Only typing and Enter pad, so only they insert the padding into the model first.
    if (action <= 1 && padding > 0) {
      model.insert(static_cast<std::size_t>(caret), static_cast<std::size_t>(padding), ' ');
      caret += padding;
    }
    std::string name;
    if (action == 0) {
      const char c = "abc -xyz"[random() % 8];
      Type(std::string(1, c).c_str());
      model.insert(static_cast<std::size_t>(caret), 1, c);
      name = "type";
    } else if (action == 1) {
      Key(Qt::Key_Return);
      model.insert(static_cast<std::size_t>(caret), "\r\n");
      name = "enter";
    } else if (action == 2 && caret > 0 && Edit->CaretX() + Edit->HScrollOffset() <= Edit->LineEndX()) {
      Key(Qt::Key_Backspace);
      const std::size_t now = static_cast<std::size_t>(Edit->CaretPosition());
      // The model removes whatever lies between the new caret and the old one, which covers a CR
      // LF removed as one unit.
      model.erase(now, static_cast<std::size_t>(caret) - now);
      name = "backspace";
    } else if (action == 3 && caret < static_cast<std::int32_t>(model.size())) {
      Key(Qt::Key_Delete);
      // Delete removes a CR LF as one unit, otherwise one byte.
      model.erase(static_cast<std::size_t>(caret), model.compare(caret, 2, "\r\n") == 0 ? 2 : 1);
      name = "delete";
    } else {
      const Qt::Key moves[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
      Key(moves[random() % 6]);
      name = "move";
    }
    ASSERT_EQ(Text(), model) << "step " << step << " " << name;
    // The layout must match a fresh layout after every step, not just at the end.
    ExpectFreshLayout("step " + std::to_string(step) + " " + name);
  }
  Edit->SetSaveMode(smParagraph);
  // Saved with the paragraph save mode, the written file must equal the model byte for byte.
  Edit->SaveToFile(Home.Path("saved.htm").toStdString());
  EXPECT_EQ(Home.ReadFile("saved.htm").toStdString(), model);
}

}  // namespace
}  // namespace vesnor
