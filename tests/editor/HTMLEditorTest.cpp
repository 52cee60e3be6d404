// The memo members and the tag operations of the HTML editor on a real
// file, driven by QTest key and mouse events.
#include "editor/HTMLEditor.h"

#include "TestFont.h"

#include "ScriptedPrompter.h"
#include "textengine/TextErrors.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace vesnor {
namespace {

using test::TScriptedPrompter;

using test::FixedFont;

class HTMLEditorTest : public ::testing::Test {
 protected:
  // Each test gets a fresh editor sized to twelve lines of the fixed font. It is shown, made the
  // active window, focused and given a processEvents pass so that the key and mouse events QTest
  // sends are delivered to it.
  void SetUp() override {
    Editor = std::make_unique<THTMLEditor>(Prompter);
    Editor->setFont(FixedFont());
    Editor->resize(600, 12 * Editor->LineHeight());
    Editor->show();
    QApplication::setActiveWindow(Editor.get());
    Editor->setFocus();
    QApplication::processEvents();
  }
  // Every test must end with Prompter.Done() holding, which ties the ExpectMessage calls a test
  // scripts to the messages the editor actually asked.
  void TearDown() override { EXPECT_TRUE(Prompter.Done()); }

  // Overwrites Name inside the temporary directory with Bytes and returns the full path in the
  // form the editor's file calls take.
  std::string Write(const QString& Name, const QByteArray& Bytes) const {
    QFile File(Dir.filePath(Name));
    File.open(QIODevice::WriteOnly);
    File.write(Bytes);
    return Dir.filePath(Name).toStdString();
  }
  // Runs FormatStep until it returns false, so the whole file is laid out before the test reads
  // lines or sends keys. Tests that open several texts in one fixture pass distinct names.
  void Open(const std::string& Text, const QString& Name = "page.htm") {
    Editor->SetFileName(Write(Name, QByteArray::fromStdString(Text)));
    while (Editor->FormatStep()) {}
  }
  // The whole document, from offset 0 for TextSize bytes, as one string.
  std::string Text() { return Editor->Document().GetText(0, Editor->TextSize()); }
  // The caret is moved to End first and the stream selection is then set from Start to End, so the
  // caret sits at the selection's end; after Select(8, 9) the caret is at 9.
  void Select(std::int32_t Start, std::int32_t End) {
    Editor->GotoPosition(End, false);
    Editor->SetSelection(Editor->PointOf(Start), Editor->PointOf(End), smStream);
  }
  // The pixel at the vertical middle of a character cell. The +1 keeps the point one pixel inside
  // the cell rather than on its left edge; for example, column 3 of row 2 is LeftMargin + 3 *
  // AveCharWidth + 1 across and 2.5 line heights down.
  QPoint AtColumn(int Column, int Row) const {
    return QPoint(Editor->LeftMargin() + Column * Editor->AveCharWidth() + 1,
                  Row * Editor->LineHeight() + Editor->LineHeight() / 2);
  }

  // Members are destroyed in reverse order, so the editor goes before the prompter it was built
  // with and before the directory that holds its files.
  QTemporaryDir Dir;
  TScriptedPrompter Prompter;
  std::unique_ptr<THTMLEditor> Editor;
};

// The text is 300 'a' bytes, CRLF and 'b', 303 bytes in all. SelLength reports all 303, but
// SelText returns only the first 255; with no selection it is empty.
TEST_F(HTMLEditorTest, SelTextIsCutAt255AndEmptyWithoutASelection) {
  Open(std::string(300, 'a') + "\r\nb");
  EXPECT_EQ(Editor->SelText(), "");
  Select(0, 303);
  EXPECT_EQ(Editor->SelLength(), 303);
  EXPECT_EQ(Editor->SelText(), std::string(255, 'a'));
  Select(300, 303);
  EXPECT_EQ(Editor->SelText(), "\r\nb");
}

// With the caret at 4, SetSelLength(3) selects 4..7, which is "two". Setting the length back to 0
// drops the selection without moving the caret.
TEST_F(HTMLEditorTest, SelStartAndSelLength) {
  Open("one two three");
  Editor->GotoPosition(4, false);
  EXPECT_EQ(Editor->SelStart(), 4);
  EXPECT_EQ(Editor->SelLength(), 0);
  Editor->SetSelLength(3);
  EXPECT_EQ(Editor->SelText(), "two");
  EXPECT_EQ(Editor->SelEnd(), 7);
  const TTextPos Caret = Editor->Caret();
  Editor->SetSelLength(0);
  EXPECT_FALSE(Editor->HasSelection());
  EXPECT_EQ(Editor->Caret(), Caret);
}

// Replacing 4..7 with the 8-byte "<B>2</B>" leaves the caret after it at 4 + 8 = 12. Inserting
// "<P>" at 0 with no selection puts the caret at 3.
TEST_F(HTMLEditorTest, SelTextReplacesTheSelectionOrGoesInAtTheCaret) {
  Open("one two three");
  Select(4, 7);
  Editor->SetSelText("<B>2</B>");
  EXPECT_EQ(Text(), "one <B>2</B> three");
  EXPECT_EQ(Editor->CaretPosition(), 12);
  EXPECT_FALSE(Editor->HasSelection());
  Editor->GotoPosition(0, false);
  Editor->SetSelText("<P>");
  EXPECT_EQ(Text(), "<P>one <B>2</B> three");
  EXPECT_EQ(Editor->CaretPosition(), 3);
  EXPECT_TRUE(Editor->Document().Modified());
}

// Ctrl+A carrying character 1 and Escape carrying character 27 insert nothing. Tab does insert
// '\t', so from caret 1 the text becomes "a", tab, "x y", then "b".
TEST_F(HTMLEditorTest, TypedControlCharactersOtherThanTabAreDropped) {
  Open("ab");
  Editor->GotoPosition(1, false);
  QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);
  QTest::sendKeyEvent(QTest::Click, Editor.get(), Qt::Key_unknown, QString(QChar(27)), Qt::NoModifier);
  EXPECT_EQ(Text(), "ab");
  QTest::keyClick(Editor.get(), Qt::Key_Tab);
  QTest::keyClicks(Editor.get(), "x y");
  EXPECT_EQ(Text(), "a\tx yb");
}

// A right press hands its widget coordinates to OnRightMouseDown. A middle press shows an
// information message, which must be scripted before the press, and leaves the text alone.
TEST_F(HTMLEditorTest, RightButtonGoesToTheOwnerAndMiddleButtonGetsItsMessage) {
  Open("text");
  QPoint Seen(-1, -1);
  Editor->OnRightMouseDown = [&](QObject*, std::int32_t X, std::int32_t Y) { Seen = QPoint(X, Y); };
  QTest::mousePress(Editor.get(), Qt::RightButton, Qt::NoModifier, QPoint(30, 7));
  EXPECT_EQ(Seen, QPoint(30, 7));
  Prompter.ExpectMessage("Hey, your mouse has got a working button in the middle!", TMsgDlgType::mtInformation, mbOK,
                         TModalResult::mrOk);
  QTest::mousePress(Editor.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(30, 7));
  EXPECT_EQ(Text(), "text");
}

// With no selection both tags go in at 4 and the caret lands between them at 4 + 3 = 7, so typed
// text goes inside. With 12..15 selected, the caret ends after the close tag at 12 + 3 + 3 + 4 =
// 22, and a single undo removes the whole wrap.
TEST_F(HTMLEditorTest, WrapSelectionWithAndWithoutASelectionUndoneInOneStep) {
  Open("one two");
  Editor->GotoPosition(4, false);
  Editor->WrapSelection("<B>", "</B>", 0);
  EXPECT_EQ(Text(), "one <B></B>two");
  EXPECT_EQ(Editor->CaretPosition(), 7);
  QTest::keyClicks(Editor.get(), "x");
  EXPECT_EQ(Text(), "one <B>x</B>two");

  Select(12, 15);
  Editor->WrapSelection("<I>", "</I>", 0);
  EXPECT_EQ(Text(), "one <B>x</B><I>two</I>");
  EXPECT_EQ(Editor->CaretPosition(), 22);
  EXPECT_FALSE(Editor->HasSelection());
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "one <B>x</B>two");
}

TEST_F(HTMLEditorTest, BodyTagOfAnyCaseIsReplacedWhole) {
  Open("<html>\r\n<body bgcolor=\"#ffffff\" text=\"#000000\">\r\nHello\r\n</body>");
  EXPECT_EQ(Editor->GetBodyTag(), "<body bgcolor=\"#ffffff\" text=\"#000000\">");
  Editor->SetBodyTag("<BODY BGCOLOR=\"#C0C0C0\">");
  EXPECT_EQ(Text(), "<html>\r\n<BODY BGCOLOR=\"#C0C0C0\">\r\nHello\r\n</body>");
  EXPECT_EQ(Editor->GetLineText(1, 0, 255), "<BODY BGCOLOR=\"#C0C0C0\">");
}

// Pos 7 is just past "<TITLE>". The selection 24..28 ("body", after the 22-byte title line and its
// CRLF) is untouched by the search.
TEST_F(HTMLEditorTest, TitleIsReadAndFindingItKeepsTheSelection) {
  Open("<TITLE>My page</TITLE>\r\nbody text");
  Select(24, 28);
  EXPECT_EQ(Editor->GetTitle(), "My page");
  std::string S;
  std::int32_t Pos = 0;
  EXPECT_TRUE(Editor->FindTitle(S, false, Pos));
  EXPECT_EQ(S, "My page");
  EXPECT_EQ(Pos, 7);
  EXPECT_EQ(Editor->SelText(), "body");
}

// Deleting the title moves the saved selection with its text; a selection
// inside the title goes with it. Either way the next edit acts on the text
// the user sees selected.
TEST_F(HTMLEditorTest, DeletingTheTitleKeepsTheSelectionOnItsText) {
  // Deleting the 7 bytes "My page" moves the selection from 24..28 to 17..21, still "body". The
  // first undo restores the cut and the second the title. A selection inside the title (10..14) is
  // dropped entirely and SelMode becomes smNone.
  Open("<TITLE>My page</TITLE>\r\nbody text");
  Select(24, 28);
  std::string S;
  std::int32_t Pos = 0;
  ASSERT_TRUE(Editor->FindTitle(S, true, Pos));
  EXPECT_EQ(Text(), "<TITLE></TITLE>\r\nbody text");
  EXPECT_EQ(Editor->SelText(), "body");
  Editor->CmdCut();
  EXPECT_EQ(Text(), "<TITLE></TITLE>\r\n text");
  Editor->CmdUndo();
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "<TITLE>My page</TITLE>\r\nbody text");

  Select(10, 14);
  ASSERT_EQ(Editor->SelText(), "page");
  ASSERT_TRUE(Editor->FindTitle(S, true, Pos));
  EXPECT_EQ(Text(), "<TITLE></TITLE>\r\nbody text");
  EXPECT_EQ(Editor->SelText(), "");
  EXPECT_EQ(Editor->SelMode(), smNone);
}

// Both answers are tried, each on its own file. The modified flag is cleared before the next
// round's Open. With 3..13 selected nothing is asked, the caret lands at the selection start 3,
// and one undo restores the tags.
TEST_F(HTMLEditorTest, RemoveTagsAsksWithoutASelection) {
  for (const bool Confirm : {true, false}) {
    Open("a<B>b</B>c", Confirm ? "confirmed.htm" : "declined.htm");
    Prompter.ExpectMessage("No text has been selected. Remove all tags?", TMsgDlgType::mtConfirmation, mbYesNo,
                           Confirm ? TModalResult::mrYes : TModalResult::mrNo);
    Editor->RemoveTags(foDown);
    EXPECT_EQ(Text(), Confirm ? "abc" : "a<B>b</B>c");
    Editor->Document().SetModified(false);
  }
  Open("<P>a<B>b</B>c</P>");
  Select(3, 13);
  Editor->RemoveTags(foDown);
  EXPECT_EQ(Text(), "<P>abc</P>");
  EXPECT_EQ(Editor->CaretPosition(), 3);
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "<P>a<B>b</B>c</P>");
}

TEST_F(HTMLEditorTest, ListOfThreeSelectedLines) {
  Open("one\r\ntwo\r\nthree\r\nafter");
  Editor->SetTagCase(tcLowerCase);
  Select(0, 17);
  Editor->InsertList(false);
  EXPECT_EQ(Text(), "<ul>\r\n<li>one\r\n<li>two\r\n<li>three\r\n</ul>\r\nafter");
  EXPECT_EQ(Editor->CaretLine(), 5);
  EXPECT_EQ(Editor->CaretColumn(), 0);
  EXPECT_EQ(Editor->GetLineText(4, 0, 255), "</ul>");
}

// The operations at the caret, through the control: text, caret, and one
// undo step back to the start.
TEST_F(HTMLEditorTest, OperationsAtTheCaretPlaceTheCaretAndUndoInOneStep) {
  // One row per operation: the tag case set before it, the text expected from "abcd" with the
  // caret at 2, and the caret afterwards.
  struct TRow {
    const char* Name;
    std::uint8_t TagCase;
    std::function<void(THTMLEditor&)> Run;
    std::string After;
    std::int32_t Caret;
  };
  // The carets are derived as follows. After "<OL>\r\n<LI>" it is 2 + 6 + 4 = 12. After "<DL><DT>"
  // it is 2 + 8 = 10, and the definition list is written in capitals even under tcLowerCase.
  // Between the wrapped body tags it is 2 + 6 = 8. For the anchor it is 2 + 11 - 2 = 11, inside
  // the empty quotes.
  const TRow Rows[] = {
      {"OrderedList", tcUpperCase, [](THTMLEditor& E) { E.InsertList(true); }, "ab<OL>\r\n<LI>\r\n</OL>cd", 12},
      {"DefinitionListAsWritten", tcLowerCase, [](THTMLEditor& E) { E.InsertDefinitionList(); },
       "ab<DL><DT>\r\n<DD>\r\n</DL>cd", 10},
      {"BodyWrapped", tcLowerCase, [](THTMLEditor& E) { E.SetBodyTag("<body>"); }, "ab<body></body>cd", 8},
      {"Anchor", tcUpperCase, [](THTMLEditor& E) { E.WrapSelection("<A HREF=\"\">", "</A>", -2); },
       "ab<A HREF=\"\"></A>cd", 11},
  };
  // Each row opens its own numbered file, and the modified flag is cleared before the next row's
  // Open.
  int File = 0;
  for (const TRow& Row : Rows) {
    Open("abcd", QString("ops%1.htm").arg(++File));
    Editor->SetTagCase(Row.TagCase);
    Editor->GotoPosition(2, false);
    Row.Run(*Editor);
    EXPECT_EQ(Text(), Row.After) << Row.Name;
    EXPECT_EQ(Editor->CaretPosition(), Row.Caret) << Row.Name;
    Editor->CmdUndo();
    EXPECT_EQ(Text(), "abcd") << Row.Name;
    Editor->Document().SetModified(false);
  }
}

// The operations that put text in through the control refuse a protected
// text before anything moves, with the message, once per command.
TEST_F(HTMLEditorTest, AWriteProtectedTextRefusesTextOperations) {
  // The inserted file's content never matters, because every row must be refused before anything
  // is read or written.
  const std::string Part = Write("part.htm", "<HR>");
  const std::function<void(THTMLEditor&)> Rows[] = {
      [](THTMLEditor& E) { E.SetSelText("<B>bold</B>\r\n\r\n"); },
      [](THTMLEditor& E) { E.WrapSelection("<I>", "</I>", 0); },
      [](THTMLEditor& E) { E.InsertList(true); },
      [&](THTMLEditor& E) { E.InsertFile(Part); },
      [](THTMLEditor& E) {
        std::string S;
        std::int32_t Pos = 0;
        // Deleting the body tag is refused as well: FindBodyTag returns false, with the same
        // message.
        EXPECT_FALSE(E.FindBodyTag(S, true, Pos));
      },
  };
  // The text is "<BODY>\r\nab\r\ncd", and Select(8, 9) picks the "a" just after the first CRLF.
  int File = 0;
  for (const auto& Run : Rows) {
    SCOPED_TRACE(File);
    Open("<BODY>\r\nab\r\ncd", QString("ro%1.htm").arg(++File));
    Editor->SetReadOnly(true);
    Select(8, 9);
    Prompter.ExpectMessage("Write protected!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    Run(*Editor);
    // Checked directly after the command, so the scripted message belongs to it and not to a later
    // action.
    EXPECT_TRUE(Prompter.Done());
    EXPECT_EQ(Text(), "<BODY>\r\nab\r\ncd");
    EXPECT_EQ(Editor->SelText(), "a");
    EXPECT_EQ(Editor->CaretPosition(), 9);
    EXPECT_EQ(Editor->LastLine(), 2);
    QTest::keyClick(Editor.get(), Qt::Key_Shift);  // the user's next action
  }
}

TEST_F(HTMLEditorTest, FindingTheBodyTagToDeleteItLaysTheTextOutAgain) {
  Open("<HTML>\r\n<BODY BGCOLOR=\"#FFFFFF\"\r\nTEXT=\"#000000\">\r\nHello");
  std::string S;
  std::int32_t Pos = 0;
  ASSERT_TRUE(Editor->FindBodyTag(S, true, Pos));
  EXPECT_EQ(Pos, 8);
  EXPECT_EQ(Text(), "<HTML>\r\n\r\nHello");
  EXPECT_EQ(Editor->GetLineText(2, 0, 255), "Hello");
  EXPECT_FALSE(Editor->FindBodyTag(S, false, Pos));
}

// The part file has 2000 table rows. Its bytes replace the selection 9..14 ("old\r\n"), and the
// caret lands at their end, which is the start of the "</TABLE>" line. A missing file throws
// EFOpenError and leaves the text as it was.
TEST_F(HTMLEditorTest, InsertFileReplacesTheSelection) {
  std::string Part;
  for (int I = 0; I < 2000; ++I) Part += "<TR><TD>" + std::to_string(I) + "</TD></TR>\r\n";
  const std::string Name = Write("part.htm", QByteArray::fromStdString(Part));
  Open("<TABLE>\r\nold\r\n</TABLE>");
  Select(9, 14);
  Editor->InsertFile(Name);
  EXPECT_EQ(Text(), "<TABLE>\r\n" + Part + "</TABLE>");
  EXPECT_EQ(Editor->CaretPosition(), 9 + static_cast<std::int32_t>(Part.size()));
  EXPECT_EQ(Editor->GetLineText(Editor->CaretLine(), 0, 255), "</TABLE>");
  EXPECT_THROW(Editor->InsertFile(Dir.filePath("missing.htm").toStdString()), EFOpenError);
  EXPECT_EQ(Text(), "<TABLE>\r\n" + Part + "</TABLE>");
}

}  // namespace
}  // namespace vesnor

namespace vesnor {
namespace {

// Random editing through key events on a file-backed editor, checked after
// every step against a plain string with a caret; the saved file must equal
// the string byte for byte.
class EditingModel {
 public:
  // Holds the expected document bytes, the caret as a byte offset, and the last cut text.
  explicit EditingModel(std::string Text) : Text_(std::move(Text)) {}

  std::string Text_;
  std::int32_t Caret = 0;
  std::string Clip;

  std::int32_t Size() const { return static_cast<std::int32_t>(Text_.size()); }
  // True when P starts a CRLF pair. The caret never rests between the CR and the LF, so moves and
  // deletes step over both bytes.
  bool BreakAt(std::int32_t P) const { return P + 1 < Size() && Text_[P] == '\r' && Text_[P + 1] == '\n'; }
  // True when the two bytes just before P are a CRLF.
  bool BreakBefore(std::int32_t P) const { return P >= 2 && BreakAt(P - 2); }
  // Searches back from Caret - 1 for '\n'. A caret at 0 is handled apart because Caret - 1 would
  // be -1. For "ab\r\ncd", caret 5 searches from 4, finds the '\n' at 3, and gives 4.
  std::int32_t LineStart() const {
    const auto Feed = Text_.rfind('\n', Caret == 0 ? std::string::npos : static_cast<std::size_t>(Caret - 1));
    return Caret == 0 || Feed == std::string::npos ? 0 : static_cast<std::int32_t>(Feed) + 1;
  }
  // The first CRLF at or after the caret, or the text end if there is none. A caret already on the
  // CR stays where it is.
  std::int32_t LineEnd() const {
    const auto Cr = Text_.find("\r\n", static_cast<std::size_t>(Caret));
    return Cr == std::string::npos ? Size() : static_cast<std::int32_t>(Cr);
  }
  void Type(char C) { Text_.insert(static_cast<std::size_t>(Caret++), 1, C); }
  // Return gives the two bytes CRLF, and the caret moves past both.
  void Enter() {
    Text_.insert(static_cast<std::size_t>(Caret), "\r\n");
    Caret += 2;
  }
  // A break just before the caret is removed whole: caret 6 after "ab\r\ncd"'s... more plainly, a
  // caret just after a CRLF goes back 2 and both bytes are erased.
  void Backspace() {
    if (Caret == 0) return;
    const std::int32_t N = BreakBefore(Caret) ? 2 : 1;
    Caret -= N;
    Text_.erase(static_cast<std::size_t>(Caret), static_cast<std::size_t>(N));
  }
  void Delete() {
    if (Caret >= Size()) return;
    Text_.erase(static_cast<std::size_t>(Caret), BreakAt(Caret) ? 2 : 1);
  }
  void Left() {
    if (Caret > 0) Caret -= BreakBefore(Caret) ? 2 : 1;
  }
  void Right() {
    if (Caret < Size()) Caret += BreakAt(Caret) ? 2 : 1;
  }
  // The bytes that Count presses of Shift+Right select from the caret.
  std::int32_t SelectionEnd(int Count) const {
    std::int32_t P = Caret;
    // Stops at the text end, so Count may exceed what is left; the result equals Caret when
    // nothing at all could be selected.
    for (int I = 0; I < Count && P < Size(); ++I) P += BreakAt(P) ? 2 : 1;
    return P;
  }
  // End must be at or after Caret. Clip is replaced and the caret stays at the selection start, as
  // the editor's does after Ctrl+X.
  void Cut(std::int32_t End) {
    Clip = Text_.substr(static_cast<std::size_t>(Caret), static_cast<std::size_t>(End - Caret));
    Text_.erase(static_cast<std::size_t>(Caret), static_cast<std::size_t>(End - Caret));
  }
  void Paste() {
    Text_.insert(static_cast<std::size_t>(Caret), Clip);
    Caret += static_cast<std::int32_t>(Clip.size());
  }
};

TEST_F(HTMLEditorTest, RandomEditingByKeysMatchesAStringModelAndIsSavedByteForByte) {
  // Three fixed seeds, so a failure reproduces; each seed opens its own file on the same editor.
  for (unsigned Seed = 1; Seed <= 3; ++Seed) {
    std::string Start;
    for (int I = 0; I < 40; ++I) Start += "<P>line " + std::to_string(I) + "</P>\r\n";
    const QString Name = QString("model%1.htm").arg(Seed);
    // The model's Home and End work on lines split only at CRLF, so wrapping is turned off.
    Editor->SetWrapMode(opNone);
    Editor->SetWPMode(true);
    Open(Start, Name);
    EditingModel Model(Start);
    std::mt19937 Random(Seed);
    bool HasClip = false;
    for (int Step = 0; Step < 400; ++Step) {
      // The split is 40% typing, 8 Return, 12 Backspace, 10 Delete, 8 Left, 8 Right, 3 Home, 3
      // End, 4 select-and-cut and 4 paste.
      const unsigned Dice = Random() % 100;
      std::string Op;
      if (Dice < 40) {
        // The literal has 11 characters, hence % 11.
        const char C = "abcxyz <>/="[Random() % 11];
        QTest::keyClicks(Editor.get(), QString(QChar(C)));
        Model.Type(C);
        Op = std::string("type ") + C;
      } else if (Dice < 48) {
        QTest::keyClick(Editor.get(), Qt::Key_Return);
        Model.Enter();
        Op = "enter";
      } else if (Dice < 60) {
        QTest::keyClick(Editor.get(), Qt::Key_Backspace);
        Model.Backspace();
        Op = "backspace";
      } else if (Dice < 70) {
        QTest::keyClick(Editor.get(), Qt::Key_Delete);
        Model.Delete();
        Op = "delete";
      } else if (Dice < 78) {
        QTest::keyClick(Editor.get(), Qt::Key_Left);
        Model.Left();
        Op = "left";
      } else if (Dice < 86) {
        QTest::keyClick(Editor.get(), Qt::Key_Right);
        Model.Right();
        Op = "right";
      } else if (Dice < 89) {
        QTest::keyClick(Editor.get(), Qt::Key_Home);
        Model.Caret = Model.LineStart();
        Op = "home";
      } else if (Dice < 92) {
        QTest::keyClick(Editor.get(), Qt::Key_End);
        Model.Caret = Model.LineEnd();
        Op = "end";
      } else if (Dice < 96) {
        // The model end is computed before the 1 to 12 Shift+Right presses, from the caret the
        // model still holds.
        const int Count = 1 + static_cast<int>(Random() % 12);
        const std::int32_t End = Model.SelectionEnd(Count);
        for (int I = 0; I < Count; ++I) QTest::keyClick(Editor.get(), Qt::Key_Right, Qt::ShiftModifier);
        // At the text end nothing gets selected. Escape is sent instead of Ctrl+X, and the model
        // is left unchanged.
        if (End == Model.Caret) {
          QTest::keyClick(Editor.get(), Qt::Key_Escape);
          Op = "select nothing";
        } else {
          QTest::keyClick(Editor.get(), Qt::Key_X, Qt::ControlModifier);
          Model.Cut(End);
          HasClip = true;
          Op = "cut " + std::to_string(Count);
        }
      } else if (HasClip) {
        QTest::keyClick(Editor.get(), Qt::Key_V, Qt::ControlModifier);
        Model.Paste();
        Op = "paste";
      }
      // ASSERT stops at the first divergence, and the message names the seed, the step and the
      // operation.
      ASSERT_EQ(Text(), Model.Text_) << "seed " << Seed << " step " << Step << " " << Op;
      ASSERT_EQ(Editor->CaretPosition(), Model.Caret) << "seed " << Seed << " step " << Step << " " << Op;
    }
    // The text must have changed and a cut must have happened, so the save check covers real
    // edits.
    EXPECT_NE(Model.Text_, Start);
    EXPECT_TRUE(HasClip);
    // The file read back must equal the model byte for byte, and the document must still show the
    // same text after saving.
    Editor->Save();
    QFile Saved(Dir.filePath(Name));
    ASSERT_TRUE(Saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(Saved.readAll().toStdString(), Model.Text_) << "seed " << Seed;
    EXPECT_EQ(Text(), Model.Text_);
  }
}

}  // namespace
}  // namespace vesnor
