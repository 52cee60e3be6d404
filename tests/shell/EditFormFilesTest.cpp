// Editor windows and their files, driven as a user would: what the user did
// survives Ctrl+S, Save As, the first save of a new page and Test; a file
// that another program changed while its window was in the background is
// told about when the window, or the program, becomes active again.
#include "EditFormFixture.h"

#include "shell/StatusPanel.h"

#include "OtherProgram.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace vesnor {
namespace {

using namespace test;

class EditFormFilesTest : public test::EditFormTest {
 protected:
  bool RunOther(const QString& command) const { return test::RunOtherProgram(command, Home.Dir()); }
  void Activate(TEditForm* form) {
    MdiArea(*Frame)->setActiveSubWindow(Frame->SubWindowOf(form));
    Idle();
  }
  QString Caret() const {
    Idle();
    return Panel(*Frame, "LineCounter")->text();
  }
  QString ModifiedPanel() const {
    Idle();
    return Panel(*Frame, "ModifiedPanel")->text();
  }
  void Key(TEditForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Memo(*form), key, modifiers);
  }
  void ExpectChangedQuestion(const QString& fileName, TModalResult answer) {
    Prompter.ExpectMessage(fileName +
                               " has been changed by another program.\nReload it from disk? Yes shows the file as "
                               "it is now and drops the changes made here; No keeps the text shown here, and the "
                               "next save writes it over the file.",
                           TMsgDlgType::mtConfirmation, mbYesNo, answer);
  }
};

// ---------------------------------------------------------------- saving keeps what the user did

TEST_F(EditFormFilesTest, CtrlSKeepsUndoRedoAndTheCaret) {
  Home.WriteFile("a.htm", "one\r\ntwo\r\nthree\r\n");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  Key(form, Qt::Key_Down);
  Key(form, Qt::Key_End);
  Type(form, "!");
  EXPECT_EQ(Caret(), "Line 2 Char 4");
  Key(form, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(FileText(Home.Path("a.htm")), "one\r\ntwo!\r\nthree\r\n");
  EXPECT_EQ(Caret(), "Line 2 Char 4");
  EXPECT_EQ(ModifiedPanel(), "");
  EXPECT_TRUE(Item(*form, "Undo1")->isEnabled());

  Key(form, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(form), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(Caret(), "Line 2 Char 3");
  EXPECT_EQ(ModifiedPanel(), " Modified");
  ASSERT_TRUE(Item(*form, "Redo1")->isEnabled());
  Item(*form, "Redo1")->trigger();
  EXPECT_EQ(Text(form), "one\r\ntwo!\r\nthree\r\n");
  EXPECT_EQ(ModifiedPanel(), "") << "the saved text again";
}

// A new page saved with Save or Test, and a page saved under a new name:
// the caret stays where it was and the typing can be undone.
TEST_F(EditFormFilesTest, TheFirstSaveOfANewPageSaveAsAndTestKeepUndoAndTheCaret) {
  struct TRow {
    const char* name;
    QByteArray file;  // empty: a new page
    const char* command;
  };
  const TRow rows[] = {
      {"Save of a new page", "", "SaveFile1"},
      {"Save As", "old\r\n", "SaveFileAs1"},
      {"Test of a new page", "", "Test1"},
  };
  Make();
  int n = 0;
  for (const TRow& row : rows) {
    const QString name = Home.Path(QString("new%1.htm").arg(++n));
    TEditForm* form = nullptr;
    if (row.file.isEmpty()) {
      FrameItem("NewFile1")->trigger();
      form = Active();
    } else {
      Home.WriteFile("old.htm", row.file);
      form = OpenFile(Home.Path("old.htm"));
      QTest::keyClick(Memo(*form), Qt::Key_End, Qt::ControlModifier);
    }
    ASSERT_NE(form, nullptr) << row.name;
    Type(form, "one");
    Key(form, Qt::Key_Return);
    Type(form, "two");
    const std::string typed = Text(form);
    EXPECT_EQ(Caret(), "Line " + QString::number(row.file.isEmpty() ? 2 : 3) + " Char 3") << row.name;
    Prompter.AnswerSave(name);
    form->findChild<QAction*>(row.command)->trigger();
    EXPECT_EQ(FileText(name).toStdString(), typed) << row.name;
    EXPECT_EQ(form->windowTitle(), QFileInfo(name).fileName()) << row.name;
    EXPECT_EQ(Caret(), "Line " + QString::number(row.file.isEmpty() ? 2 : 3) + " Char 3") << row.name;
    EXPECT_EQ(ModifiedPanel(), "") << row.name;
    ASSERT_TRUE(Item(*form, "Undo1")->isEnabled()) << row.name;
    while (Item(*form, "Undo1")->isEnabled()) {
      Item(*form, "Undo1")->trigger();
      Idle();
    }
    EXPECT_EQ(Text(form), row.file.toStdString()) << row.name;
    EXPECT_EQ(ModifiedPanel(), " Modified") << row.name;
    Prompter.ExpectMessage("Save Changes to '" + QFileInfo(name).fileName() + "'?", TMsgDlgType::mtConfirmation,
                           mbYesNoCancel, TModalResult::mrNo);
    Frame->SubWindowOf(form)->close();
    ProcessDeletes();
  }
  EXPECT_EQ(test::WaitForArguments(Arguments()), QStringList{"file://" + Home.Path("new3.htm")});
}

// ---------------------------------------------------------------- files changed by other programs

// Replaced while another window was active: activating the window asks,
// once; reloaded, it shows the other program's text.
TEST_F(EditFormFilesTest, ActivatingAWindowWhoseFileWasReplacedAsksOnce) {
  Home.WriteFile("a.htm", "mine");
  Home.WriteFile("b.htm", "b");
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  TEditForm* b = OpenFile(Home.Path("b.htm"));
  ASSERT_EQ(Active(), b);
  ASSERT_TRUE(RunOther("printf theirs > a.new && mv a.new a.htm"));
  ExpectChangedQuestion(Home.Path("a.htm"), TModalResult::mrYes);
  Activate(a);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Text(a), "theirs");
  EXPECT_EQ(ModifiedPanel(), "");
  Activate(b);
  Activate(a);
  EXPECT_EQ(Prompter.Messages().size(), 1) << "told once";
}

// Written in place while the user was in another program: coming back
// asks about the active window's file. Kept, the window's text is the one
// the next save writes.
TEST_F(EditFormFilesTest, ComingBackToTheProgramAsksAboutTheActiveWindowsFile) {
  Home.WriteFile("a.htm", "mine and more");
  ASSERT_TRUE(RunOther("touch -d '1 hour ago' a.htm"));  // written long before
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  // Another program's window takes the focus.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  Idle();
  ASSERT_TRUE(RunOther("printf XXXX | dd of=a.htm conv=notrunc status=none"));
  EXPECT_EQ(Text(a), "mine and more");
  ExpectChangedQuestion(Home.Path("a.htm"), TModalResult::mrNo);
  Frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Frame.get()));
  Idle();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(ModifiedPanel(), " Modified");
  Item(*a, "SaveFile1")->trigger();
  EXPECT_EQ(FileText(Home.Path("a.htm")), "mine and more");
  EXPECT_EQ(FileText(Home.Path("a.BAK")), "XXXX and more");
}

}  // namespace
}  // namespace vesnor
