// The editor bound to a file: opening with locks and the read-only
// question, the question before changes are dropped, and saving through
// ".$$$" and ".BAK" on real files, with real failures.
#include "FileEditorFixture.h"

#include "platform/SafeFileWriter.h"
#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <unistd.h>

namespace vesnor {
namespace {

using test::FileEditorTest;

// Write returns the file's full path, and that path is what the editor reports back as its name;
// the CR LF stays in the text as stored.
TEST_F(FileEditorTest, OpeningShowsTheFileAndTellsItsName) {
  const std::string Name = Write("page.htm", "<P>one\r\ntwo");
  Editor->SetFileName(Name);
  EXPECT_EQ(Editor->FileName(), Name);
  EXPECT_EQ(Text(), "<P>one\r\ntwo");
  EXPECT_EQ(Editor->GetLineText(1, 0, 255), "two");
  // A real file on disk gives nonzero attributes, against 0 once the text is closed below.
  EXPECT_NE(Editor->FileAttributes(), 0u);
  EXPECT_FALSE(Editor->ReadOnly());
  EXPECT_FALSE(Editor->EditorState() & esEmpty);
  // The reset before the load tells an empty name first.
  EXPECT_EQ(NewNames, (std::vector<std::string>{"", Name}));

  // An empty name closes the text: no size, no attributes, and the empty state set again.
  Editor->SetFileName("");
  EXPECT_EQ(Editor->FileName(), "");
  EXPECT_EQ(Editor->TextSize(), 0);
  EXPECT_EQ(Editor->FileAttributes(), 0u);
  EXPECT_TRUE(Editor->EditorState() & esEmpty);
}

TEST_F(FileEditorTest, TheOpenFileIsLockedOnlyWithFileLocking) {
  // Each pass opens its own file, so the file of the locking pass is let go when the editor moves
  // on to the shared one.
  for (const bool Locking : {true, false}) {
    const std::string Name = Write(Locking ? "locked.htm" : "shared.htm", "text");
    Editor->SetFileLocking(Locking);
    Editor->SetFileName(Name);
    if (Locking) {
      // While the editor holds the file with locking on, a second stream opened this way fails
      // with EFOpenError.
      EXPECT_THROW(TFileStream(Name, TFileMode::fmOpenRead, true), EFOpenError);
    } else {
      EXPECT_NO_THROW(TFileStream(Name, TFileMode::fmOpenRead, true));
    }
  }
  // Closing the text lets others in again.
  Editor->SetFileName("");
  // The stream constructed here is a temporary and closes at once, so it holds nothing after the
  // check.
  EXPECT_NO_THROW(TFileStream(Path("locked.htm"), TFileMode::fmOpenRead, true));
}

TEST_F(FileEditorTest, AFileThatCannotBeOpenedLeavesTheTextAsItIs) {
  const std::string Name = Write("page.htm", "kept");
  Editor->SetFileName(Name);
  // Other holds busy.htm open for the whole test, so the editor's own attempt to open it fails.
  TFileStream Other(Write("busy.htm", "x"), TFileMode::fmOpenRead, true);
  // Both a missing file and a busy one throw, and neither reset the editor's name or text.
  EXPECT_THROW(Editor->SetFileName(Path("missing.htm")), EFOpenError);
  EXPECT_THROW(Editor->SetFileName(Path("busy.htm")), EFOpenError);
  EXPECT_EQ(Editor->FileName(), Name);
  EXPECT_EQ(Text(), "kept");
}

TEST_F(FileEditorTest, AReadOnlyFileAsksWhetherToPreventChanges) {
  struct TRow {
    TModalResult Answer;
    bool ReadOnly;
    bool Named;  // OnNewFileName fired for the file
  };
  // Yes makes the text read only, No leaves it editable, and Cancel still loads the text but never
  // reports the file's name.
  for (const TRow& Row : {TRow{TModalResult::mrYes, true, true}, TRow{TModalResult::mrNo, false, true},
                          TRow{TModalResult::mrCancel, false, false}}) {
    const std::string Name = Write("ro.htm", "fixed");
    // Only read permissions are left, which makes the editor ask the read-only question.
    QFile::setPermissions(QString::fromStdString(Name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Prompter.ExpectMessage(QString::fromStdString(Name) + " is read only. Prevent changes to edited text?",
                           TMsgDlgType::mtInformation, mbYesNoCancel, Row.Answer);
    // Cleared so back() shows only this open; the reset before the load still adds an empty name,
    // so back() has an entry even after Cancel.
    NewNames.clear();
    Editor->SetFileName(Name);
    EXPECT_EQ(Text(), "fixed");
    EXPECT_EQ(Editor->ReadOnly(), Row.ReadOnly);
    EXPECT_EQ(NewNames.back() == Name, Row.Named);
    // The file is closed and removed so the next row's Write can create it anew; opening the
    // read-only file for writing would fail.
    Editor->SetFileName("");
    QFile::remove(QString::fromStdString(Name));
  }
}

TEST_F(FileEditorTest, ReadOnlyAnsweredYesSavesNothingUnderItsOwnNameButSavesAnotherName) {
  const std::string Name = Write("ro.htm", "fixed");
  QFile::setPermissions(QString::fromStdString(Name), QFile::ReadOwner);
  // The read-only question is answered Yes.
  Prompter.ExpectMessage({}, TModalResult::mrYes);
  Editor->SetFileName(Name);
  ASSERT_TRUE(Editor->ReadOnly());
  EXPECT_TRUE(Editor->EditorState() & esReadOnly);
  // Write protection stops the edit and says so.
  Prompter.ExpectMessage("Write protected!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Type("typed ", 0);
  EXPECT_EQ(Text(), "fixed");
  // The refused edit moves neither text nor caret.
  EXPECT_EQ(Editor->CaretPosition(), 0);
  Editor->Save();
  // Saving a read-only text under its own name creates nothing, neither ".$$$" nor ".BAK".
  EXPECT_EQ(Files(), QStringList{"ro.htm"});

  Editor->SetReadOnly(false);
  EXPECT_FALSE(Editor->EditorState() & esReadOnly);
  Type("new ", 0);
  // Read only again, with the text modified: Save still writes nothing to the file, but a save
  // under another name does.
  Editor->SetReadOnly(true);
  Editor->Save();
  EXPECT_EQ(Read("ro.htm"), "fixed");
  Editor->SaveToFile(Path("copy.htm"));
  EXPECT_EQ(Read("copy.htm"), "new fixed");
  // The save under another name renames the editor to it and clears the modified flag.
  EXPECT_EQ(Editor->FileName(), Path("copy.htm"));
  EXPECT_FALSE(Editor->Document().Modified());
}

TEST_F(FileEditorTest, QueryCloseActsOnTheAnswer) {
  struct TRow {
    const char* Name;
    bool Modify;
    // With no handler the editor returns true without asking and keeps the text modified.
    std::optional<TModalResult> Answer;  // none: no handler
    bool Result;
    int Questions;
    bool StillModified;
    const char* OnDisk;
  };
  const TRow Rows[] = {
      {"Unchanged", false, TModalResult::mrCancel, true, 0, false, "text"},
      {"NoHandler", true, std::nullopt, true, 0, true, "text"},
      {"YesSaves", true, TModalResult::mrYes, true, 1, false, "more text"},
      {"NoDrops", true, TModalResult::mrNo, true, 1, false, "text"},
      {"CancelKeeps", true, TModalResult::mrCancel, false, 1, true, "text"},
  };
  for (const TRow& Row : Rows) {
    // The handler is dropped first so the previous row's answer cannot act on the reset and reopen
    // below.
    Editor->OnSaveModified = nullptr;
    // Cleared so that closing the previous row's modified text goes ahead without a question.
    Editor->Document().SetModified(false);
    Editor->SetFileName("");
    // Written anew each row because the Yes row saves "more text" into it.
    Editor->SetFileName(Write("page.htm", "text"));
    if (Row.Modify) Type("more ", 0);
    SaveQuestions = 0;
    if (Row.Answer) AnswerSaveModified(*Row.Answer);
    EXPECT_EQ(Editor->QueryClose(), Row.Result) << Row.Name;
    EXPECT_EQ(SaveQuestions, Row.Questions) << Row.Name;
    EXPECT_EQ(Editor->Document().Modified(), Row.StillModified) << Row.Name;
    EXPECT_EQ(Read("page.htm"), Row.OnDisk) << Row.Name;
  }
}

// Cancel blocks the open, and Clear asks too and is blocked as well: one question for each
// attempt, two in all.
TEST_F(FileEditorTest, OpeningAnotherFileAsksFirstAndCancelKeepsTheText) {
  Editor->SetFileName(Write("page.htm", "text"));
  Type("changed ", 0);
  AnswerSaveModified(TModalResult::mrCancel);
  // other.htm is written to disk, yet the editor keeps page.htm and the changed text.
  Editor->SetFileName(Write("other.htm", "other"));
  EXPECT_EQ(Editor->FileName(), Path("page.htm"));
  EXPECT_EQ(Text(), "changed text");
  Editor->Clear();
  EXPECT_EQ(Text(), "changed text");
  EXPECT_EQ(SaveQuestions, 2);
}

TEST_F(FileEditorTest, SavingLeavesTheNewTextAndABackupOnlyWithBackupFiles) {
  for (const bool Backups : {true, false}) {
    // The text is closed first so page.htm is let go, and any backup left by the previous row is
    // removed.
    Editor->SetFileName("");
    QFile::remove(Dir.filePath("page.BAK"));
    Editor->SetBackupFiles(Backups);
    Editor->SetFileName(Write("page.htm", "old text"));
    // Position 4 is just after "old ", so the result reads "old new text".
    Type("new ", 4);
    Editor->Save();
    EXPECT_EQ(Read("page.htm"), "old new text");
    EXPECT_EQ(Text(), "old new text");
    EXPECT_FALSE(Editor->Document().Modified());
    if (Backups) {
      EXPECT_EQ(Read("page.BAK"), "old text");
      EXPECT_EQ(Files(), (QStringList{"page.BAK", "page.htm"}));
    } else {
      // Without backups no ".BAK" is left, and in neither mode is a ".$$$" left behind.
      EXPECT_EQ(Files(), QStringList{"page.htm"});
    }
  }
}

// Wrapped on screen, the long line and the LF line ends are saved as stored.
TEST_F(FileEditorTest, SavingWritesTheTextAsStoredWhateverTheWrap) {
  // A 500-character word makes a line far wider than the 400-pixel window, so it wraps into
  // several rows.
  const std::string Long = "<P>" + std::string(500, 'w') + " <A HREF=\"http://example.org/a/long/path\">x</A>";
  // LF, CR LF and a tab are mixed on purpose; the saved bytes must keep each as it is.
  const std::string Stored = Long + "\n<PRE>\n a\tb\n</PRE>\r\nend";
  ASSERT_EQ(Editor->WrapMode(), opWrapScreenWidth);
  Editor->SetFileName(Write("page.htm", QByteArray::fromStdString(Stored)));
  // Formatting runs until it reports no more steps, so every wrapped row is laid out.
  while (Editor->FormatStep()) {}
  // The stored text has five lines, so only wrapped rows can take the last line past 6.
  ASSERT_GT(Editor->LastLine(), 6);  // the long line takes several rows
  // The typed character marks the text modified so that Save writes it.
  Type("!", Editor->TextSize());
  Editor->Save();
  // No line breaks are added where the screen wraps.
  EXPECT_EQ(Read("page.htm").toStdString(), Stored + "!");
}

TEST_F(FileEditorTest, SavingKeepsCaretTopLineHorizontalPositionAndBookmarks) {
  std::string Lines;
  for (int I = 0; I < 300; ++I)
    Lines += "line " + std::to_string(I) + std::string(static_cast<std::size_t>(I % 90), '.') + "\r\n";
  // Without wrapping, long lines make the view scroll sideways.
  Editor->SetWrapMode(opNone);
  Editor->SetFileName(Write("page.htm", QByteArray::fromStdString(Lines)));
  while (Editor->FormatStep()) {}
  // Typed first so the text is modified and Save writes it, before the caret is placed.
  Type("<!-- end -->", Editor->TextSize());
  Editor->MoveCaretToLine(150);
  Editor->MoveCaretToLine(140);
  Editor->SetCaretColumn(85);
  const int Mark = Editor->SetBookmark();
  const std::int32_t MarkPos = Editor->Document().GetBookmark(Mark);
  const std::int32_t Top = Editor->TopLine();
  const std::int64_t HScroll = Editor->HScrollOffset();
  ASSERT_GT(Top, 100);
  ASSERT_GT(HScroll, 0);
  // The save reads the file again; caret, top line, horizontal scroll and bookmark must all come
  // through unchanged.
  Editor->Save();
  EXPECT_EQ(Editor->CaretLine(), 140);
  EXPECT_EQ(Editor->CaretColumn(), 85);
  EXPECT_EQ(Editor->TopLine(), Top);
  EXPECT_EQ(Editor->HScrollOffset(), HScroll);
  EXPECT_EQ(Editor->Document().GetBookmark(Mark), MarkPos);
  // Both scroll bars stay active after the reload.
  EXPECT_TRUE(Editor->HorzScrollBar()->Active());
  EXPECT_TRUE(Editor->VertScrollBar()->Active());
  EXPECT_EQ(Read("page.htm").toStdString(), Lines + "<!-- end -->");
}

TEST_F(FileEditorTest, SavingWithoutANameAsksTheOwner) {
  int Asked = 0;
  // With no name, Save hands the job to this handler, which names the file by saving it under a
  // new name.
  Editor->OnSaveNewFile = [&](QObject*) {
    ++Asked;
    Editor->SaveToFile(Path("new.htm"));
  };
  Type("fresh", 0);
  Editor->Save();
  EXPECT_EQ(Asked, 1);
  EXPECT_EQ(Read("new.htm"), "fresh");
  EXPECT_EQ(Editor->FileName(), Path("new.htm"));
  EXPECT_FALSE(Editor->Document().Modified());
}

// A rename that fails: the message, the new text in ".$$$", the old file
// untouched, and the editor still holding the text, modified, ready to be
// saved again.
TEST_F(FileEditorTest, ABackupThatCannotBeMadeKeepsTheDocumentAndTheNewTextInTheTemporaryFile) {
  const std::string Name = Write("page.htm", "old");
  // A nonempty directory named page.BAK makes the rename of the old file to the backup name fail.
  QDir(Dir.path()).mkpath("page.BAK/inside");
  Editor->SetFileName(Name);
  Type("new ", 0);
  try {
    Editor->Save();
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_STREQ(E.what(), "Unable to rename current file to \".bak\" file");
  }
  EXPECT_EQ(Read("page.htm"), "old");
  // The new text was written to ".$$$" before the rename failed, and it stays there.
  EXPECT_EQ(Read("page.$$$"), "new old");
  EXPECT_EQ(Text(), "new old");
  EXPECT_EQ(Editor->FileName(), Name);
  EXPECT_TRUE(Editor->Document().Modified());
  EXPECT_TRUE(Editor->HorzScrollBar()->Active());

  // With the obstacle gone the same Save goes through, and the leftover ".$$$" is no longer among
  // the files.
  QDir(Dir.filePath("page.BAK")).removeRecursively();
  Editor->Save();
  EXPECT_EQ(Read("page.htm"), "new old");
  EXPECT_EQ(Files(), (QStringList{"page.BAK", "page.htm"}));
}

TEST_F(FileEditorTest, ATemporaryFileThatCannotBeWrittenLeavesEverythingAsItWas) {
  const std::string Name = Write("page.htm", "old");
  // A directory named page.$$$ stops the temporary file from being written at all.
  QDir(Dir.path()).mkpath("page.$$$/inside");
  Editor->SetFileName(Name);
  Type("new ", 0);
  try {
    Editor->Save();
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    // The message ends with the system's error text for the directory in the way.
    EXPECT_EQ(std::string(E.what()), "Cannot save \"" + Name + "\": no file can be created in the directory \"" +
                                         Dir.path().toStdString() + "\" (Is a directory)");
  }
  EXPECT_EQ(Read("page.htm"), "old");
  EXPECT_EQ(Text(), "new old");
  EXPECT_TRUE(Editor->Document().Modified());
  // The old file is untouched, and no ".BAK" is made because the save stopped before any rename.
  EXPECT_EQ(Files(), (QStringList{"page.$$$", "page.htm"}));
}

// A file with a second name is written in place, so that name sees the new
// text too; the editor reads the saved file again.
TEST_F(FileEditorTest, SavingAFileWithASecondNameWritesItInPlace) {
  const std::string Name = Write("page.htm", "old text");
  // A hard link gives the same file a second name, other.htm.
  ASSERT_EQ(::link(Name.c_str(), Path("other.htm").c_str()), 0);
  Editor->SetFileName(Name);
  Type("new ", 4);
  Editor->Save();
  EXPECT_EQ(Read("page.htm"), "old new text");
  EXPECT_EQ(Read("other.htm"), "old new text");
  // Even written in place, the save still leaves the old text as a ".BAK".
  EXPECT_EQ(Read("page.BAK"), "old text");
  EXPECT_EQ(Text(), "old new text");
  EXPECT_FALSE(Editor->Document().Modified());
  Type("!", 0);
  Editor->Save();
  EXPECT_EQ(Read("other.htm"), "!old new text");
  // Only the two names and one backup exist: no ".$$$" is left, and the second save made no second
  // backup file.
  EXPECT_EQ(Files(), (QStringList{"other.htm", "page.BAK", "page.htm"}));
  // Saved as its own second name: the editor lets go of the file before it
  // opens it again under that name.
  Type("?", 0);
  // other.htm and page.htm are one file, so the text saved under the new name shows under the old
  // name too.
  Editor->SaveToFile(Path("other.htm"));
  EXPECT_EQ(Editor->FileName(), Path("other.htm"));
  EXPECT_EQ(Read("page.htm"), "?!old new text");
  EXPECT_EQ(Text(), "?!old new text");
  EXPECT_FALSE(Editor->Document().Modified());
}

// Save and Save As alike replace the file a link leads to; the link stays
// and the editor keeps the name it was given.
TEST_F(FileEditorTest, SavingThroughASymbolicLinkReplacesItsTarget) {
  const std::string Real = Write("real.htm", "old");
  // An absolute link: link.htm leads to real.htm.
  ASSERT_TRUE(QFile::link(QString::fromStdString(Real), Dir.filePath("link.htm")));
  Editor->SetFileName(Path("link.htm"));
  Type("new ", 0);
  Editor->Save();
  EXPECT_EQ(Read("real.htm"), "new old");
  // The backup is named after the target, real.htm, not after the link.
  EXPECT_EQ(Read("real.BAK"), "old");
  // The link itself is not replaced by a regular file.
  EXPECT_TRUE(QFileInfo(Dir.filePath("link.htm")).isSymLink());
  EXPECT_EQ(Editor->FileName(), Path("link.htm"));

  Write("target.htm", "other");
  // The relative link resolves against the directory it sits in, so target.htm gets the text.
  ASSERT_TRUE(QFile::link("target.htm", Dir.filePath("second.htm")));  // a relative link
  Type("again ", 0);
  Editor->SaveToFile(Path("second.htm"));
  EXPECT_EQ(Read("target.htm"), "again new old");
  EXPECT_TRUE(QFileInfo(Dir.filePath("second.htm")).isSymLink());
  EXPECT_EQ(Editor->FileName(), Path("second.htm"));
  EXPECT_FALSE(Editor->Document().Modified());
  // Saving under second.htm replaced target.htm's text without making a backup of target.htm.
  EXPECT_EQ(Files(), (QStringList{"link.htm", "real.BAK", "real.htm", "second.htm", "target.htm"}));
}

// Keys pressed right after a file opened, before the caret has moved, work
// on the first line of the opened text, not on the empty one of the reset.
TEST_F(FileEditorTest, KeysRightAfterOpeningWorkOnTheOpenedFirstLine) {
  struct TRow {
    const char* Name;
    TWrapModes Wrap;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    TTextPos Caret;
    std::string Text;
    std::int32_t Selected;
  };
  // "<P>one line" is 11 characters, so End puts the caret at column 11.
  const std::string line = "<P>one line";
  const TRow rows[] = {
      {"End", opNone, Qt::Key_End, Qt::NoModifier, {11, 0}, line, 0},
      {"End, wrapped", opWrapScreenWidth, Qt::Key_End, Qt::NoModifier, {11, 0}, line, 0},
      {"Right", opNone, Qt::Key_Right, Qt::NoModifier, {1, 0}, line, 0},
      {"Ctrl+Right", opNone, Qt::Key_Right, Qt::ControlModifier, {3, 0}, line, 0},
      {"Shift+End", opWrapScreenWidth, Qt::Key_End, Qt::ShiftModifier, {11, 0}, line, 11},
      {"Ctrl+Y", opNone, Qt::Key_Y, Qt::ControlModifier, {0, 0}, "", 0},
  };
  int n = 0;
  for (const TRow& row : rows) {
    Editor->SetWrapMode(row.Wrap);
    Editor->SetFileName(Write(QString("page%1.htm").arg(++n), QByteArray::fromStdString(line)));
    // The caret's line already has the opened line's length before any key is pressed.
    EXPECT_EQ(Editor->LineLength(), 11) << row.Name << ": the caret's line is the opened one at once";
    QTest::keyClick(Editor.get(), row.Key, row.Modifiers);
    EXPECT_EQ(Editor->Caret(), row.Caret) << row.Name;
    // With the fixed-pitch test font, each column is AveCharWidth pixels wide.
    EXPECT_EQ(Editor->CaretX(), row.Caret.Column * Editor->AveCharWidth()) << row.Name;
    EXPECT_EQ(Text(), row.Text) << row.Name;
    EXPECT_EQ(Editor->SelectionSize(), row.Selected) << row.Name;
    // Cleared because Ctrl+Y leaves the text modified, and the next open must not meet a modified
    // text.
    Editor->Document().SetModified(false);
  }
}

// A click right of a line's end in a file just opened puts the caret in the
// empty space where the pointer is (at the line's end in WPMode), and the
// caret is painted there, also when the lines wrap at the window's width.
TEST_F(FileEditorTest, AClickRightOfALineEndInAFileJustOpenedPutsTheCaretThere) {
  struct TRow {
    const char* Name;
    TWrapModes Wrap;
    bool WPMode;
    std::string Before;  // a file open before, its caret far right
    std::string Text;
    int ExpectedX;  // in columns
  };
  // The first line, "<P>short", is 8 characters long, so a click at column 12 falls four columns
  // past its end.
  const std::string twoLines = "<P>short\r\na longer second line";
  const std::string wide(120, 'w');
  const TRow rows[] = {
      {"no wrap", opNone, false, "", twoLines, 12},
      {"wrapped", opWrapScreenWidth, false, "", twoLines, 12},
      {"wrapped, one line", opWrapScreenWidth, false, "", "<P>short", 12},
      {"wrapped, over a wide file", opWrapScreenWidth, false, wide, twoLines, 12},
      {"no wrap, over a wide file", opNone, false, wide, twoLines, 12},
      {"WPMode: the line's end", opWrapScreenWidth, true, "", twoLines, 8},
  };
  // The window is made active for the caret to be shown.
  QApplication::setActiveWindow(Editor.get());
  int n = 0;
  for (const TRow& row : rows) {
    ++n;
    Editor->SetWrapMode(row.Wrap);
    Editor->SetWPMode(row.WPMode);
    // A wide file opened first, with its caret at column 100, tests that its horizontal scroll
    // does not carry over to the next file.
    if (!row.Before.empty()) {
      Editor->SetFileName(Write(QString("wide%1.htm").arg(n), QByteArray::fromStdString(row.Before)));
      Editor->MoveCaretToLine(0);
      Editor->SetCaretColumn(100);
    }
    Editor->SetFileName(Write(QString("page%1.htm").arg(n), QByteArray::fromStdString(row.Text)));
    const int cw = Editor->AveCharWidth();
    QTest::mouseClick(Editor.get(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(Editor->LeftMargin() + 12 * cw, Editor->LineHeight() / 2));
    // The caret's text position is the line's end, column 8, whatever the mode.
    EXPECT_EQ(Editor->Caret(), (TTextPos{8, 0})) << row.Name;
    EXPECT_EQ(Editor->HScrollOffset(), 0) << row.Name;
    // Its screen column is where the click fell, 12, except in WPMode, where it stays at the
    // line's end, 8.
    EXPECT_EQ(Editor->CaretX(), row.ExpectedX * cw) << row.Name;
    EXPECT_EQ(Editor->CaretWidget().Rect().topLeft(), QPoint(Editor->LeftMargin() + row.ExpectedX * cw, 0)) << row.Name;
    EXPECT_TRUE(Editor->CaretWidget().Shown()) << row.Name;
  }
}

}  // namespace
}  // namespace vesnor
