// Saving throws nothing away: the undo and redo lists, the caret, the
// selection, the top line and the bookmarks stay as they were, under the
// document's own name, under a new name and for a new text's first save;
// the modified flag follows what was saved. The text keeps reading the
// old file through its descriptor, whatever happens to that file later.
#include "FileEditorFixture.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <QElapsedTimer>

namespace vesnor {
namespace {

class SaveKeepsHistoryTest : public test::FileEditorTest {
 protected:
  // Two undo steps, the second undone: one step to undo, one to redo.
  void EditTwiceUndoOnce() {
    Type("A", 0);
    Type("B", Editor->TextSize());
    Editor->CmdUndo();
  }
  TTextPos Caret() const { return Editor->Caret(); }
};

TEST_F(SaveKeepsHistoryTest, SavingUnderItsOwnNameKeepsUndoRedoAndSelection) {
  Editor->SetFileName(Write("page.htm", "one two\r\nthree"));
  EditTwiceUndoOnce();
  ASSERT_EQ(Text(), "Aone two\r\nthree");
  Editor->SetSelection({4, 0}, {8, 0}, smStream);
  const std::int32_t SelStart = Editor->SelStartPos(), SelEnd = Editor->SelEndPos();
  const TTextPos Before = Caret();
  Editor->Save();
  EXPECT_EQ(Read("page.htm"), "Aone two\r\nthree");
  EXPECT_EQ(Read("page.BAK"), "one two\r\nthree");
  EXPECT_FALSE(Editor->Document().Modified());
  EXPECT_EQ(Editor->Document().UndoCount(), 1);
  EXPECT_EQ(Editor->Document().RedoCount(), 1);
  EXPECT_EQ(Editor->SelStartPos(), SelStart);
  EXPECT_EQ(Editor->SelEndPos(), SelEnd);
  EXPECT_EQ(Caret(), Before);
  EXPECT_TRUE(Editor->EditorState() & esCanUndo);
  EXPECT_TRUE(Editor->EditorState() & esCanRedo);

  // The saved text is the unmodified one; every other step is modified.
  Editor->CmdRedo();
  EXPECT_EQ(Text(), "Aone two\r\nthreeB");
  EXPECT_TRUE(Editor->Document().Modified());
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "Aone two\r\nthree");
  EXPECT_FALSE(Editor->Document().Modified());
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "one two\r\nthree");
  EXPECT_TRUE(Editor->Document().Modified());
  Editor->Document().CheckInvariants();
}

// Under a new name, and a new text's first save: the text stays where it
// is, and the editor is bound to the file it was saved to.
TEST_F(SaveKeepsHistoryTest, SavingUnderANewNameKeepsUndoAndTheCaret) {
  struct TRow {
    const char* Name;
    QByteArray File;  // empty: a new text
  };
  for (const TRow& Row : {TRow{"save as", "one\r\ntwo\r\nthree"}, TRow{"first save of a new text", ""}}) {
    Editor->Document().SetModified(false);
    Editor->SetFileName(Row.File.isEmpty() ? std::string() : Write("page.htm", Row.File));
    Editor->OnSaveNewFile = [this](QObject*) { Editor->SaveToFile(Path("new.htm")); };
    Type("lines\r\nof mine\r\n", 0);
    Editor->MoveCaretToLine(1);
    Editor->SetCaretColumn(3);
    const std::string Expected = Text();
    NewNames.clear();
    if (Row.File.isEmpty())
      Editor->Save();
    else
      Editor->SaveToFile(Path("new.htm"));
    EXPECT_EQ(Read("new.htm").toStdString(), Expected) << Row.Name;
    EXPECT_EQ(Editor->FileName(), Path("new.htm")) << Row.Name;
    EXPECT_EQ(NewNames, std::vector<std::string>{Path("new.htm")}) << Row.Name;
    EXPECT_EQ(Caret(), (TTextPos{3, 1})) << Row.Name;
    EXPECT_FALSE(Editor->Document().Modified()) << Row.Name;
    EXPECT_EQ(Editor->Document().UndoCount(), 1) << Row.Name;
    Editor->CmdUndo();
    EXPECT_EQ(Text(), Row.File.toStdString()) << Row.Name;
    EXPECT_TRUE(Editor->Document().Modified()) << Row.Name;
    EXPECT_EQ(Read("page.htm"), Row.File.isEmpty() ? "<missing>" : Row.File) << Row.Name;
    for (const QString& Name : Files()) QFile::remove(Dir.filePath(Name));
  }
}

// The line-break mode writes a text other than the document's: the saved
// file is loaded again, as always, and the caret returns to its place.
TEST_F(SaveKeepsHistoryTest, SavingWithLineBreaksLoadsTheSavedText) {
  Editor->SetWrapMode(opNone);
  Editor->SetSaveMode(smLineBreaks);
  Editor->SetFileName(Write("page.htm", "one\ntwo"));
  Type("A", 0);
  Editor->MoveCaretToLine(1);
  Editor->SetCaretColumn(2);
  Editor->Save();
  EXPECT_EQ(Read("page.htm"), "Aone\r\ntwo");
  EXPECT_EQ(Text(), "Aone\r\ntwo");
  EXPECT_EQ(Editor->Document().UndoCount(), 0);
  EXPECT_EQ(Caret(), (TTextPos{2, 1}));
}

// After the save the old file is the backup, or has no name at all; the
// text still reads it for undo, and another program writing into it
// changes nothing here.
TEST_F(SaveKeepsHistoryTest, UndoAfterASaveBringsBackTheOldFilesTextWhateverBecomesOfIt) {
  struct TRow {
    const char* Name;
    bool Backups;
    QString Command;
  };
  const TRow Rows[] = {
      {"backup written into", true, "printf XXXX | dd of=page.BAK conv=notrunc status=none"},
      {"backup truncated", true, "dd of=page.BAK bs=1 seek=0 count=0 status=none"},
      {"backup deleted", true, "rm page.BAK"},
      {"no backup kept", false, "true"},
  };
  for (const TRow& Row : Rows) {
    Editor->SetFileName("");
    Editor->SetBackupFiles(Row.Backups);
    Editor->SetFileName(Write("page.htm", "old text"));
    Type("new ", 4);
    Editor->Save();
    ASSERT_TRUE(RunOther(Row.Command)) << Row.Name;
    Editor->CmdUndo();
    EXPECT_EQ(Text(), "old text") << Row.Name;
    Editor->Save();
    EXPECT_EQ(Read("page.htm"), "old text") << Row.Name;
  }
}

// A file with a second name is written in place: the text moves to its
// private copy first (the save does not wait for its own lease), so the
// text and its undo survive the save, under either name.
TEST_F(SaveKeepsHistoryTest, AFileWithASecondNameKeepsUndoAcrossTheSave) {
  const std::string Name = Write("page.htm", "old text");
  ASSERT_TRUE(RunOther("ln page.htm other.htm"));
  Editor->SetFileName(Name);
  Type("new ", 4);
  QElapsedTimer Clock;
  Clock.start();
  Editor->Save();
  EXPECT_LT(Clock.elapsed(), 10000);
  EXPECT_TRUE(ReadsPrivateCopy());
  EXPECT_EQ(Read("page.htm"), "old new text");
  EXPECT_EQ(Read("other.htm"), "old new text");
  EXPECT_EQ(Text(), "old new text");
  Type("!", 0);
  Editor->SaveToFile(Path("other.htm"));
  EXPECT_EQ(Read("page.htm"), "!old new text");
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "old new text");
  Editor->CmdUndo();
  EXPECT_EQ(Text(), "old text");
}

// The file under the document's name is the one kept from other holders,
// before and after saves, under the old name and the new.
TEST_F(SaveKeepsHistoryTest, TheSavedFileIsLockedLikeTheOpenedOne) {
  const auto Locked = [this](const QString& Name) {
    try {
      TFileStream Probe(Path(Name), TFileMode::fmOpenRead, true);
      return false;
    } catch (const EFOpenError&) {
      return true;
    }
  };
  Editor->SetFileName(Write("page.htm", "text"));
  Type("more ", 0);
  Editor->Save();
  EXPECT_TRUE(Locked("page.htm"));
  EXPECT_FALSE(Locked("page.BAK"));
  Editor->SaveToFile(Path("new.htm"));
  EXPECT_TRUE(Locked("new.htm"));
  EXPECT_FALSE(Locked("page.htm"));
  Editor->SetFileName("");
  EXPECT_FALSE(Locked("new.htm"));
}

}  // namespace
}  // namespace vesnor
