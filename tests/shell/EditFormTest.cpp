// Editor windows in the main window, driven as a user would: the typical run
// of a project page from opening to preview, closing with and without
// saving, retained files, tabs, Goto Line, dropped shortcuts, Get URL, the
// thesaurus, the options and the status panel.
#include "EditFormFixture.h"

#include "platform/ProfileFile.h"
#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"
#include "search/OpenWindows.h"
#include "search/SearchCommands.h"
#include "shell/ColorBar.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"
#include "shell/StatusPanel.h"

#include "FakeBrowser.h"
#include "FileSystemFaults.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace vesnor {
namespace {

using namespace test;

using test::EditFormTest;

// ---------------------------------------------------------------- the typical run

TEST_F(EditFormTest, TypicalRunOpenWrapSaveAndTest) {
  // The page is written with CRLF line ends, and the project file lists it under AllHTML by its
  // path relative to the root, with a backslash separator.
  Home.WriteFile("site/pages/index.htm", "Hello world\r\n");
  Home.WriteFile("P1.INI", "[AllHTML]\r\npages\\index.htm=\r\n");
  Make();
  // The frame's select-project-file item opens the dialog, and clicking OK accepts the page it
  // offers, here the only one listed.
  WithDialog<TSelectFileForm>(FrameItem("SelectProjectFile1"),
                              [](TSelectFileForm& form) { QTest::mouseClick(form.OKButton, Qt::LeftButton); });
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Tag(), 1);
  EXPECT_EQ(form->windowTitle(), "index.htm");
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "index.htm");
  // The path panel puts two spaces before the full path; the other panels below carry their own
  // leading spaces.
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "  " + Page("index.htm"));
  EXPECT_EQ(Frame->Project().OpenFiles, QStringList{Page("index.htm")});
  EXPECT_TRUE(Section(*Frame, "EditSection")->isVisible());

  Frame->SubWindowOf(form)->resize(600, 300);  // room for the line unwrapped
  // Select "Hello" and wrap it in the first user button's pair.
  TextStart(form);
  // The caret is at the start of the text, so five characters to the right take exactly "Hello".
  SelectRight(form, 5);
  // Cut and the other panels update only when the program falls idle, so events are processed
  // before they are checked.
  Idle();
  EXPECT_EQ(Memo(*form)->SelText(), "Hello");
  EXPECT_TRUE(Button(*Frame, "CutButton")->isEnabled());
  QTest::mouseClick(UserButton(*Frame, 0), Qt::LeftButton);
  EXPECT_EQ(Text(form), "<PRE>Hello</PRE> world\r\n");
  Idle();
  EXPECT_EQ(Panel(*Frame, "ModifiedPanel")->text(), " Modified");
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Insert");
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 16");
  EXPECT_TRUE(Item(*form, "SaveFile1")->isEnabled());

  // The fourth file button saves the page; the text on disk before the save is kept next to it as
  // index.BAK.
  QTest::mouseClick(Button(*Frame, "FileButton4"), Qt::LeftButton);
  EXPECT_EQ(FileText(Page("index.htm")), "<PRE>Hello</PRE> world\r\n");
  EXPECT_EQ(FileText(Page("index.BAK")), "Hello world\r\n");
  Idle();
  EXPECT_EQ(Panel(*Frame, "ModifiedPanel")->text(), "");
  EXPECT_FALSE(Item(*form, "SaveFile1")->isEnabled());
  // Saving records the page in the NewHTML section of the project file, by its root-relative path
  // with a backslash, as in AllHTML.
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadSection("NewHTML"), QStringList{"pages\\index.htm"});

  QTest::mouseClick(Frame->findChild<QToolButton*>("TestButton"), Qt::LeftButton);
  EXPECT_EQ(test::WaitForArguments(Arguments()), QStringList{"file://" + Page("index.htm")});
}

// The window's editor colours, completes end tags and keeps indentation as
// the "Editor" section says, each on unless switched off.
TEST_F(EditFormTest, TheEditorTakesColouringEndTagsAndIndentationFromTheSettings) {
  // Only colouring is switched off; end tags and indentation are left out of the section and so
  // stay on, which is what the three fields of Aids show.
  WriteSettings({}, "[Editor]\r\nColouring=0\r\n");
  Home.WriteFile("site/pages/list.htm", "<ul>\r\n  <li>one");
  Make();
  TEditForm* form = OpenFile(Page("list.htm"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Memo(*form)->Aids(), (TEditorAids{false, true, true}));
  // Ctrl+End puts the caret at the end of the text, right after "one".
  QTest::keyClick(Memo(*form), Qt::Key_End, Qt::ControlModifier);
  // Typing "</" completes the end tag of the open li element, giving "</li>".
  Type(form, "</");
  // Return starts a new line with the two spaces that indent the line above it.
  QTest::keyClick(Memo(*form), Qt::Key_Return);
  EXPECT_EQ(Text(form), "<ul>\r\n  <li>one</li>\r\n  ");
}

TEST_F(EditFormTest, ActiveWindowsMenusStandInTheMenuBar) {
  Home.WriteFile("a.htm", "a");
  Make();
  // The lambda collects the menu bar's titles in order, so the bar can be compared before, during
  // and after the window.
  const auto titles = [this] {
    QStringList t;
    for (QAction* a : Frame->menuBar()->actions()) t << a->text();
    return t;
  };
  // These are the frame's own menus, with no editor window open; closing the window must bring
  // back exactly this list.
  const QStringList frameMenus = titles();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(titles(), QStringList({"&File", "&Edit", "&Search", "&Tags", "&Links", "Fo&rms", "&Assistants", "&Options",
                                   "&Window", "&Help"}));
  // The first entry of the bar is the window's own File menu, not the frame's, so the active
  // window's menus replace the frame's.
  EXPECT_EQ(Frame->menuBar()->actions().front(), Menu(*form, "File1")->menuAction());
  // The markup items stand in their menus with their keys.
  EXPECT_EQ(Item(*form, "Table1")->shortcut(), QKeySequence("F5"));
  EXPECT_TRUE(Item(*form, "Table1")->isEnabled());
  EXPECT_EQ(Item(*form, "Bold1")->shortcut(), QKeySequence("Ctrl+B"));
  EXPECT_TRUE(Item(*form, "Bold1")->isEnabled());
  // Bold sits in a submenu whose title is "&Style", not directly in a top-level menu.
  EXPECT_EQ(Item(*form, "Bold1")->parent()->property("title").toString(), "&Style");
  EXPECT_TRUE(Item(*form, "Upload1")->isEnabled());
  // A text to search; Find Next waits for a search text.
  EXPECT_TRUE(Item(*form, "Find1")->isEnabled());
  EXPECT_TRUE(Item(*form, "Replace1")->isEnabled());
  // No search text has been entered yet, so Find Next is off while Find and Replace are on.
  EXPECT_FALSE(Item(*form, "FindNext1")->isEnabled());
  EXPECT_FALSE(Item(*form, "CloseAllFiles1")->isVisible());
  EXPECT_TRUE(Item(*form, "RemoveFile1")->isVisible());  // a project is loaded
  EXPECT_EQ(Item(*form, "RemoveFile1")->text(), "Re&move File...");
  EXPECT_EQ(Item(*form, "Test1")->shortcut(), QKeySequence("Ctrl+T"));
  EXPECT_TRUE(Frame->findChild<QToolButton*>("StyleButton1")->isEnabled());
  EXPECT_TRUE(Frame->findChild<QToolButton*>("TestButton")->isEnabled());
  Item(*form, "CloseFile1")->trigger();
  // Closing deletes the window later; ProcessDeletes runs those deletions so its menus are gone
  // before the bar is read again.
  ProcessDeletes();
  EXPECT_EQ(titles(), frameMenus);
}

// ---------------------------------------------------------------- closing

struct TCloseRow {
  const char* Name;
  TModalResult Answer;
  bool Open;         // the window is still open afterwards
  const char* File;  // the file's text afterwards
};

// Google Test prints a failing parameter by its row name instead of its bytes.
void PrintTo(const TCloseRow& r, std::ostream* os) { *os << r.Name; }

class ClosingModified : public EditFormTest, public ::testing::WithParamInterface<TCloseRow> {};

// Each row answers the save prompt differently: Cancel keeps the window and the file, No closes
// and discards, Yes closes and saves.
TEST_P(ClosingModified, AsksToSaveChanges) {
  Home.WriteFile("a.htm", "abc");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  ASSERT_NE(form, nullptr);
  // The caret is at the start of the text after opening, so the typed "x" goes before "abc"; that
  // is why Yes leaves "xabc" on disk.
  Type(form, "x");
  // The prompt is expected exactly once, with the file's short name, confirmation type and
  // Yes/No/Cancel buttons, and the row's answer is returned to the code.
  Prompter.ExpectMessage("Save Changes to 'a.htm'?", TMsgDlgType::mtConfirmation, mbYesNoCancel, GetParam().Answer);
  Item(*form, "CloseFile1")->trigger();
  ProcessDeletes();
  EXPECT_EQ(Frame->Children().size(), GetParam().Open ? 1u : 0u);
  EXPECT_EQ(FileText(Home.Path("a.htm")), GetParam().File);
  // With no window left, the edit section hides and the status panels are emptied.
  EXPECT_EQ(Section(*Frame, "EditSection")->isVisible(), GetParam().Open);
  if (!GetParam().Open) {
    EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "");
    EXPECT_EQ(Panel(*Frame, "ModifiedPanel")->text(), "");
    EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "");
  }
}

// The generator turns each row's Name into the case suffix, so the cases run as cancel, no and
// yes.
INSTANTIATE_TEST_SUITE_P(Answers, ClosingModified,
                         ::testing::Values(TCloseRow{"cancel", TModalResult::mrCancel, true, "abc"},
                                           TCloseRow{"no", TModalResult::mrNo, false, "abc"},
                                           TCloseRow{"yes", TModalResult::mrYes, false, "xabc"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two project pages a.htm and b.htm kept open from the last run, opened again
// as the main window starts.
class RetainedPages : public EditFormTest {
 protected:
  // The pages are listed as keys with empty values in the project's open-files section of
  // VESNOR.INI, and Make opens each of them at start.
  void MakeWithTwoPages() {
    Home.WriteFile("site/pages/a.htm", "a");
    Home.WriteFile("site/pages/b.htm", "b");
    TProfileFile ini(Home.Path("VESNOR.INI"));
    for (const char* name : {"a.htm", "b.htm"}) ini.WriteString("OpenProject1Files", Page(name), "");
    Make();
    ASSERT_EQ(Forms().size(), 2u);
  }
  // Reads the keys of that section, which hold the files the frame lists as open.
  QStringList OpenFilesListed() const { return TProfileFile(Home.Path("VESNOR.INI")).ReadSection("OpenProject1Files"); }
};

TEST_F(RetainedPages, ProgramEndAsksOnceAndKeepsTheRetainedFiles) {
  MakeWithTwoPages();
  // Only the first window is modified, so closing the program asks once, for a.htm only.
  Type(Forms()[0], "x");
  // Cancel keeps the program and every window.
  Prompter.ExpectMessage("Save Changes to 'a.htm'?", TMsgDlgType::mtConfirmation, mbYesNoCancel,
                         TModalResult::mrCancel);
  // With Cancel the close is refused and both windows stay.
  EXPECT_FALSE(Frame->close());
  EXPECT_EQ(Forms().size(), 2u);
  // With No the close goes ahead and the typed text is dropped, yet both pages stay listed for the
  // next start.
  Prompter.ExpectMessage("Save Changes to 'a.htm'?", TMsgDlgType::mtConfirmation, mbYesNoCancel, TModalResult::mrNo);
  EXPECT_TRUE(Frame->close());
  // Destroying the frame writes the open-files section that OpenFilesListed reads.
  Frame.reset();
  EXPECT_EQ(OpenFilesListed(), QStringList({Page("a.htm"), Page("b.htm")}));
}

// The main window destroyed while an editor window's control has the focus:
// the control loses it as the windows go and asks the frame about the
// active window, which must still be whole (AddressSanitizer shows the
// fault). The windows go without asking and the open files stay listed.
TEST_F(RetainedPages, DestroyingTheMainWindowWhileAnEditorHasTheFocus) {
  MakeWithTwoPages();
  // The frame must be the active window for setFocus to give the control the focus the test relies
  // on.
  QApplication::setActiveWindow(Frame.get());
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  Memo(*form)->setFocus();
  Type(form, "x");
  Idle();
  ASSERT_TRUE(Memo(*form)->hasFocus());
  // The frame is destroyed directly, not closed, while the modified memo still has the focus.
  Frame.reset();
  // No prompt at all was shown, even though a.htm is modified.
  EXPECT_TRUE(Prompter.History().empty());
  EXPECT_EQ(OpenFilesListed(), QStringList({Page("a.htm"), Page("b.htm")}));
}

TEST_F(EditFormTest, ThreeRetainedFilesOneDeletedInBetween) {
  TProfileFile ini(Home.Path("VESNOR.INI"));
  // All three pages exist and are listed as open before two.htm is deleted, so the start finds one
  // listed file missing.
  for (const char* name : {"one.htm", "two.htm", "three.htm"}) {
    Home.WriteFile(QString("site/pages/") + name, name);
    ini.WriteString("OpenProject1Files", Page(name), "");
  }
  QFile::remove(Page("two.htm"));
  // The information message for the missing file is scripted before Make, because opening the
  // listed files at start raises it.
  Prompter.ExpectMessage(Page("two.htm") + " does not exist anymore and has been removed from the projectlist.",
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Make();
  ASSERT_EQ(Forms().size(), 2u);
  EXPECT_EQ(Forms()[0]->windowTitle(), "one.htm");
  EXPECT_EQ(Forms()[1]->windowTitle(), "three.htm");
  EXPECT_EQ(Text(Forms()[1]), "three.htm");
  Frame.reset();
  // The list written at program end has dropped the missing file and keeps the other two in their
  // order.
  EXPECT_EQ(ini.ReadSection("OpenProject1Files"), QStringList({Page("one.htm"), Page("three.htm")}));
}

TEST_F(EditFormTest, ClosingTheSecondOfThreeRenumbersTheThirdTab) {
  for (const char* name : {"a.htm", "b.htm", "c.htm"}) Home.WriteFile(name, name);
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  TEditForm* b = OpenFile(Home.Path("b.htm"));
  TEditForm* c = OpenFile(Home.Path("c.htm"));
  ASSERT_TRUE(a && b && c);
  // Tab numbers count from 0, so the third window has tab 2; once b is closed, c moves down to tab
  // 1.
  EXPECT_EQ(Frame->TabNumberOf(c), 2);
  Item(*b, "CloseFile1")->trigger();
  ProcessDeletes();
  EXPECT_EQ(Frame->TabNumberOf(c), 1);
  EXPECT_EQ(TabSet(*Frame)->tabText(1), "c.htm");
  // Activating a's window through the MDI area updates the path panel to its file.
  MdiArea(*Frame)->setActiveSubWindow(Frame->SubWindowOf(a));
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "  " + Home.Path("a.htm"));
  // A click on tab 1, now c's tab, makes c the active window and updates the tab bar and the path
  // panel.
  QTest::mouseClick(TabSet(*Frame), Qt::LeftButton, {}, TabSet(*Frame)->tabRect(1).center());
  EXPECT_EQ(Active(), c);
  EXPECT_EQ(TabSet(*Frame)->currentIndex(), 1);
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "  " + Home.Path("c.htm"));
}

TEST_F(EditFormTest, CloseAllFilesSavesTheModifiedWindows) {
  Home.WriteFile("a.htm", "a");
  Home.WriteFile("b.htm", "b");
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  TEditForm* b = OpenFile(Home.Path("b.htm"));
  // Each caret starts at the beginning, so the files should end as "1a" and "2b".
  Type(a, "1");
  Type(b, "2");
  // Close All saves every modified window; no save prompt is scripted here.
  Item(*b, "CloseAllFiles1")->trigger();
  ProcessDeletes();
  EXPECT_TRUE(Frame->Children().empty());
  EXPECT_EQ(FileText(Home.Path("a.htm")), "1a");
  EXPECT_EQ(FileText(Home.Path("b.htm")), "2b");
  EXPECT_FALSE(Section(*Frame, "EditSection")->isVisible());
}

TEST_F(EditFormTest, AFileThatCannotBeLoadedLeavesNoWindow) {
  // Writing a file inside "dir.htm" makes "dir.htm" a directory, which cannot be loaded as a page.
  Home.WriteFile("dir.htm/x", "a directory, not a page");
  Make();
  Prompter.AnswerOpen({Home.Path("dir.htm")});
  Prompter.ExpectMessage("", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // OpenChild asks for the file through the open dialog that AnswerOpen has scripted.
  Frame->OpenChild();
  ProcessDeletes();
  EXPECT_TRUE(Frame->Children().empty());
}

// ---------------------------------------------------------------- saving new documents

TEST_F(EditFormTest, NewProjectFileSavedAsJoinsTheProject) {
  Make();
  // A new project file opens as an untitled window.
  FrameItem("NewProjectFile1")->trigger();
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Untitled");
  EXPECT_EQ(form->Tag(), 1);
  EXPECT_TRUE(Button(*Frame, "FileButton4")->isEnabled());  // a document without a name can always be saved
  Type(form, "new");
  // The save dialog answers with a page path under the project's pages directory.
  Prompter.AnswerSave(Page("New.htm"));
  Item(*form, "SaveFile1")->trigger();
  // The save dialog opened in the project's pages directory.
  EXPECT_EQ(Prompter.History().back().File.InitialDir, Root() + "/pages");
  EXPECT_EQ(form->windowTitle(), "New.htm");
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "New.htm");
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "  " + Page("New.htm"));
  EXPECT_EQ(FileText(Page("New.htm")), "new");
  // The saved page joins AllHTML by its root-relative path, and the project's open files now list
  // it by its full path.
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadSection("AllHTML"), QStringList{"pages\\New.htm"});
  EXPECT_EQ(Frame->Project().OpenFiles, QStringList{Page("New.htm")});
}

// ---------------------------------------------------------------- saves stopped or refused

// A save killed after its text was whole in "page.$$$" but before that took
// the page's name: opening the page offers the newer text in a window of
// its own; declined, it stays until the next save replaces it.
TEST_F(EditFormTest, TheNewerTextOfAnUnfinishedSaveIsOfferedWhenThePageOpens) {
  // The same scenario runs twice, once accepting the recovery and once declining it; each pass
  // rewrites the files and builds a new frame.
  for (const TModalResult Answer : {TModalResult::mrYes, TModalResult::mrNo}) {
    Home.WriteFile("page.htm", "old text");
    Home.WriteFile("page.$$$", "newest text");
    // The page is made 60 seconds older than the leftover, so the leftover holds the newer text.
    QFile(Home.Path("page.htm"))
        .setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime);
    Make();
    Prompter.AnswerOpen({Home.Path("page.htm")});
    Prompter.ExpectMessage("A save of " + Home.Path("page.htm") +
                               " did not finish; the text it was saving is whole in " + Home.Path("page.$$$") +
                               ". Open it in a new window to recover it?",
                           TMsgDlgType::mtConfirmation, mbYesNo, Answer);
    Frame->OpenChild();
    if (Answer == TModalResult::mrYes) {
      ASSERT_EQ(Forms().size(), 2u);
      EXPECT_EQ(Text(Forms()[0]), "old text");
      EXPECT_EQ(Text(Forms()[1]), "newest text");
      // The recovered text opens as a second window of its own, titled with the leftover's name,
      // and becomes the active one.
      EXPECT_EQ(Active(), Forms()[1]);
      EXPECT_EQ(Active()->windowTitle(), "page.$$$");
    } else {
      ASSERT_EQ(Forms().size(), 1u);
      // Declining opens only the page and leaves the leftover file on disk.
      EXPECT_EQ(FileText(Home.Path("page.$$$")), "newest text");  // never deleted unasked
    }
    TEditForm* page = Forms()[0];
    // The page's window is made active before it is edited and saved.
    MdiArea(*Frame)->setActiveSubWindow(Frame->SubWindowOf(page));
    Type(page, "<P>");
    // Saving the page replaces the leftover: afterwards "page.$$$" no longer exists.
    Item(*page, "Save1")->trigger();
    EXPECT_EQ(FileText(Home.Path("page.htm")), "<P>old text");
    EXPECT_FALSE(QFile::exists(Home.Path("page.$$$")));
    // The recovered text is still there to be saved under a name of the user's.
    if (Answer == TModalResult::mrYes) {
      EXPECT_EQ(Text(Forms()[1]), "newest text");
    }
    // The frame is destroyed and the backup this save made is removed so the second pass starts
    // from the same files as the first.
    Frame.reset();
    QFile::remove(Home.Path("page.BAK"));
  }
}

// Save As follows a link to its target and writes a file with a second name
// in place: the link stays, the other name sees the text.
TEST_F(EditFormTest, SaveAsOntoALinkOrAFileWithASecondName) {
  Home.WriteFile("a.htm", "text");
  Home.WriteFile("target.htm", "target");
  Home.WriteFile("linked.htm", "linked");
  // link.htm is a symbolic link to target.htm.
  ASSERT_TRUE(QFile::link(Home.Path("target.htm"), Home.Path("link.htm")));
  // other.htm is a second hard link to linked.htm, so both names share one file.
  ASSERT_EQ(::link(QFile::encodeName(Home.Path("linked.htm")).constData(),
                   QFile::encodeName(Home.Path("other.htm")).constData()),
            0);
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  ASSERT_NE(form, nullptr);
  Type(form, "1");
  Prompter.AnswerSave(Home.Path("link.htm"));
  Item(*form, "SaveFileAs1")->trigger();
  // The text went to the link's target, and link.htm is still a symbolic link afterwards.
  EXPECT_EQ(FileText(Home.Path("target.htm")), "1text");
  EXPECT_TRUE(QFileInfo(Home.Path("link.htm")).isSymLink());
  // The window is bound to the name the user chose, the link, in the file-name encoding, not to
  // its target.
  EXPECT_EQ(Memo(*form)->FileName(), QFile::encodeName(Home.Path("link.htm")).toStdString());
  EXPECT_FALSE(Memo(*form)->Document().Modified());

  Type(form, "2");  // the caret stayed after the "1"
  Prompter.AnswerSave(Home.Path("linked.htm"));
  Item(*form, "SaveFileAs1")->trigger();
  EXPECT_EQ(FileText(Home.Path("linked.htm")), "12text");
  // The file was written in place, so other.htm, the second name of the same file, shows the new
  // text too.
  EXPECT_EQ(FileText(Home.Path("other.htm")), "12text");
  EXPECT_EQ(Text(form), "12text");
  EXPECT_FALSE(Memo(*form)->Document().Modified());
  // Save As never writes the window's earlier file.
  EXPECT_EQ(FileText(Home.Path("a.htm")), "text");
}

// A directory that refuses new files and a full disk: the message names the
// file, the directory or the reason; the window keeps its text, modified,
// bound to the file it came from.
TEST_F(EditFormTest, SaveAsIntoARefusingDirectoryOrOntoAFullDiskKeepsTheDocument) {
  // One failing save: its name for messages, whether the small file system is made read-only, and
  // the expected error text.
  struct TRow {
    const char* Name;
    bool ReadOnly;
    QString Message;  // %1 the file, %2 its directory
  };
  const TRow Rows[] = {
      {"read-only", true, "Cannot save \"%1\": no file can be created in the directory \"%2\" (Read-only file system)"},
      {"full", false, "Cannot save \"%1\": writing failed (No space left on device)"},
  };
  // 100000 bytes, enough that writing the page onto the small file system fails for the "full"
  // row.
  const QByteArray Big = QByteArray(100000, 'x');
  Home.WriteFile("big.htm", Big);
  Make();
  TEditForm* form = OpenFile(Home.Path("big.htm"));
  ASSERT_NE(form, nullptr);
  Type(form, "!");
  for (const TRow& Row : Rows) {
    // Each row gets a fresh small file system; where mounting is not allowed the rest of the test
    // is skipped.
    test::TSmallFileSystem Fs;
    if (!Fs.Mounted()) GTEST_SKIP() << "mounting a small file system is not allowed here";
    const QString Dir = QString::fromStdString(Fs.Path()), Target = QString::fromStdString(Fs.File("big.htm"));
    if (Row.ReadOnly) {
      ASSERT_TRUE(Fs.MakeReadOnly());
    }
    Prompter.AnswerSave(Target);
    // arg fills %1 with the target file and %2 with its directory.
    Prompter.ExpectMessage(QString(Row.Message).arg(Target, Dir), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    Item(*form, "SaveFileAs1")->trigger();
    // The directory is left empty: no partial or temporary file remains after the failure.
    EXPECT_TRUE(QDir(Dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty()) << Row.Name;
    EXPECT_EQ(Text(form), "!" + Big.toStdString()) << Row.Name;
    EXPECT_TRUE(Memo(*form)->Document().Modified()) << Row.Name;
    // The window stays bound to big.htm and keeps its text marked modified.
    EXPECT_EQ(Memo(*form)->FileName(), QFile::encodeName(Home.Path("big.htm")).toStdString()) << Row.Name;
    Idle();
    EXPECT_EQ(Panel(*Frame, "ModifiedPanel")->text(), " Modified") << Row.Name;
  }
  EXPECT_EQ(FileText(Home.Path("big.htm")), Big);
  EXPECT_EQ(Forms().size(), 1u);

  // Saved under its own name on a file system that became read-only.
  test::TSmallFileSystem Fs;
  // A second small file system holds a copy of a short page that is opened from there.
  const QString Page = QString::fromStdString(Fs.File("page.htm"));
  Home.WriteFile("page.htm", "text");
  ASSERT_TRUE(QFile::copy(Home.Path("page.htm"), Page));
  TEditForm* page = OpenFile(Page);
  ASSERT_NE(page, nullptr);
  Type(page, "new ");
  // The file system becomes read-only only after the page is open, so plain Save, not Save As,
  // meets the refusal.
  ASSERT_TRUE(Fs.MakeReadOnly());
  Prompter.ExpectMessage("Cannot save \"" + Page + "\": no file can be created in the directory \"" +
                             QString::fromStdString(Fs.Path()) + "\" (Read-only file system)",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Item(*page, "Save1")->trigger();
  EXPECT_EQ(Text(page), "new text");
  EXPECT_TRUE(Memo(*page)->Document().Modified());
  EXPECT_EQ(page->windowTitle(), "page.htm");
  // The copy on the small file system keeps its old text.
  EXPECT_EQ(FileText(Page), "text");
  // The file is let go before its file system is unmounted.
  Frame.reset();
}

// ---------------------------------------------------------------- commands

TEST_F(EditFormTest, GotoLineAsksAgainAfterANonNumber) {
  Home.WriteFile("lines.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n");
  Make();
  TEditForm* form = OpenFile(Home.Path("lines.txt"));
  // The caret is moved down first so that the dialog has a line number other than the first to
  // offer as its default.
  Memo(*form)->GotoLine(3);
  ASSERT_TRUE(Item(*form, "GotoLine1")->isEnabled());
  // The first answer is not a number, so a message follows and the dialog is asked again, this
  // time answered with "1".
  Prompter.AnswerText(QString("abc"), "Enter Line Number");
  Prompter.ExpectMessage("A number must be entered here", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.AnswerText(QString("1"), "Enter Line Number");
  Item(*form, "GotoLine1")->trigger();
  EXPECT_EQ(Prompter.History().at(1).TextRequest.Text, "3");
  EXPECT_EQ(Prompter.History().at(1).TextRequest.Title, "Goto Line Number");
  EXPECT_EQ(Memo(*form)->CaretLine(), 0);
  Idle();
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 0");
}

class Dropping : public EditFormTest {
 protected:
  // Delivers a drag of local file URLs as the platform would: first the drag-enter, which the
  // window must accept, then the drop.
  static void Drop(QWidget* target, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
  }
};

TEST_F(Dropping, AnInternetShortcutBecomesALinkAroundTheSelection) {
  Home.WriteFile("a.htm", "see here");
  Home.WriteFile("Example.URL", "[InternetShortcut]\r\nURL=http://www.example.nl/\r\n");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  QTest::keyClick(Memo(*form), Qt::Key_End, Qt::ControlModifier);
  // Four Shift+Left presses from the end select "here".
  for (int i = 0; i < 4; ++i) QTest::keyClick(Memo(*form), Qt::Key_Left, Qt::ShiftModifier);
  Drop(form, {Home.Path("Example.URL")});
  // The shortcut's URL becomes the href of a link wrapped around the selected word.
  EXPECT_EQ(Text(form), "see <A href=\"http://www.example.nl/\">here</A>");
}

TEST_F(Dropping, OtherFilesAreRefused) {
  Home.WriteFile("a.htm", "text");
  Home.WriteFile("b.htm", "other");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  // Any dropped file that is not an internet shortcut is refused with this message and the text
  // stays.
  Prompter.ExpectMessage("Sorry, only an URL will be accepted.Use File| Open Project File for dropping other files.",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Drop(form, {Home.Path("b.htm")});
  EXPECT_EQ(Text(form), "text");
}

TEST_F(EditFormTest, TestWithARunningBrowserTalksDde) {
  // The settings switch on starting the browser for Test; the other browser is switched off in
  // VESNOR.INI so only the registered service is asked.
  WriteSettings({}, "RunNetscape=1\r\nNetscape=/nonexistent/netscape\r\n");
  TProfileFile(Home.Path("VESNOR.INI")).WriteBool("Browsers", "RunExplorer", false);
  Home.WriteFile("site/pages/a.htm", "a");
  TRecordingDdeService netscape;
  // The recording service stays registered as long as the returned registration lives, here until
  // the test ends.
  const auto registration = RegisterDdeService("Netscape", netscape);
  Make();
  TEditForm* form = OpenFile(Page("a.htm"));
  Item(*form, "Test1")->trigger();
  const QString item = "file://" + Page("a.htm") + ",,0xFFFFFFFF,0x0,,,";
  // The recorded conversation: the page's URL is requested twice on one open-URL connection, then
  // the browser is asked to activate on a second connection.
  EXPECT_EQ(netscape.Lines(),
            QStringList({"connect WWW_OpenURL", "request WWW_OpenURL " + item, "request WWW_OpenURL " + item,
                         "disconnect WWW_OpenURL", "connect WWW_Activate", "request WWW_Activate 0xFFFFFFFF,0x0",
                         "disconnect WWW_Activate"}));
}

TEST_F(EditFormTest, GetUrlLinksThePageTheBrowserShows) {
  Home.WriteFile("a.htm", "");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  // Emitting aboutToShow runs what the popup menu does before it appears, including deciding
  // whether GetURL is enabled.
  emit Menu(*form, "MemoPopUp")->aboutToShow();
  EXPECT_FALSE(Item(*form, "GetURL")->isEnabled());  // no browser answers
  TRecordingDdeService netscape;
  // The service answers the window-info request with the URL and a title in square brackets.
  netscape.Reply("WWW_GetWindowInfo", "\"0xFFFFFFFF\"", "\"http://a.nl/x.htm\",\"[The X page]\"");
  const auto registration = RegisterDdeService("Netscape", netscape);
  emit Menu(*form, "MemoPopUp")->aboutToShow();
  ASSERT_TRUE(Item(*form, "GetURL")->isEnabled());
  Item(*form, "GetURL")->trigger();
  // The link's text is the title without its square brackets.
  EXPECT_EQ(Text(form), "<A href=\"http://a.nl/x.htm\">The X page</A>");
}

TEST_F(EditFormTest, ThesaurusWithoutTheLibraryKeepsTheText) {
  // The setting switches the thesaurus item on; no thesaurus library is installed, so it cannot
  // run.
  WriteSettings("WordWeb=1\r\n");
  Home.WriteFile("a.htm", "good");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  EXPECT_TRUE(Item(*form, "WordWeb1")->isVisible());
  SelectRight(form, 4);
  Prompter.ExpectMessage("WordWeb is not properly installed.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // Triggering it shows the error and leaves the selected word unchanged.
  Item(*form, "WordWeb1")->trigger();
  EXPECT_EQ(Text(form), "good");
}

TEST_F(EditFormTest, ThesaurusHiddenUnlessSwitchedOn) {
  Home.WriteFile("a.htm", "good");
  Make();
  EXPECT_FALSE(Item(*OpenFile(Home.Path("a.htm")), "WordWeb1")->isVisible());
}

TEST_F(EditFormTest, AltRPressesTheReplaceButtonOnlyWhileItsSectionShows) {
  Home.WriteFile("a.htm", "text");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  int pressed = 0;
  // The replace handler is swapped for one that counts presses and checks that the command names
  // this window.
  Frame->Commands().SetHandler(TCommand::cmReplaceSectionReplace, [&](TFrameContext&, TChildWindow* window) {
    EXPECT_EQ(window, form);
    ++pressed;
  });
  // With the replace section hidden, Alt+R does not press the button.
  QTest::keyClick(Memo(*form), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(pressed, 0);
  Frame->ShowReplaceSection(true);
  EXPECT_TRUE(Section(*Frame, "ReplaceSection")->isVisible());
  QTest::keyClick(Memo(*form), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(pressed, 1);
  Frame->ShowReplaceSection(false);
  // Hiding the section also clears the search state's flag for it.
  EXPECT_FALSE(Frame->Search().ReplaceSectionVisible);
  QTest::keyClick(Memo(*form), Qt::Key_R, Qt::AltModifier);
  EXPECT_EQ(pressed, 1);
}

// The search commands reach the editor windows through the frame context:
// each window searches and replaces in its own text, undoable there, and
// tells where its caret is for the dialog to keep clear of.
TEST_F(EditFormTest, SearchCommandsWorkOnTheOpenWindowsThroughTheFrame) {
  Home.WriteFile("a.htm", "cat cat cat");
  Home.WriteFile("b.htm", "no animals");
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  OpenFile(Home.Path("b.htm"));
  // TOpenWindows indexes the frame's editor windows in the order they were opened; b, opened last,
  // is the active one at index 1.
  TOpenWindows windows(*Frame);
  ASSERT_EQ(windows.Count(), 2);
  EXPECT_EQ(windows.Active(), 1);
  EXPECT_EQ(windows.FileName(0), Home.Path("a.htm"));

  // StartAtTop activates window 0 and moves its caret to the top of the text.
  windows.StartAtTop(0);
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(windows.Search(0, "cat", foDown, ""));
  EXPECT_EQ(Memo(*a)->SelStartPos(), 0);
  EXPECT_EQ(a->SelText(), "cat");
  // CaretRect reports the caret in screen coordinates, inside the memo's global rectangle.
  EXPECT_EQ(a->CaretRect(), Memo(*a)->CaretScreenRect());
  EXPECT_TRUE(QRect(Memo(*a)->mapToGlobal(QPoint(0, 0)), Memo(*a)->size()).contains(a->CaretRect().topLeft()));
  // With foReplace the current match, the "cat" at 0, becomes "dog".
  EXPECT_TRUE(windows.Search(0, "cat", foDown | foReplace, "dog"));
  EXPECT_EQ(Text(a), "dog cat cat");
  // ReplaceAll counts the matches it replaced: the two remaining "cat".
  EXPECT_EQ(windows.ReplaceAll(0, "cat", foDown, "cow"), 2);
  EXPECT_EQ(Text(a), "dog cow cow");
  // One undo brings back both words, so the replace-all is undone as a single step.
  Item(*a, "Undo1")->trigger();
  EXPECT_EQ(Text(a), "dog cat cat");

  // The commands of the find dialog over the same windows.
  TSearchCommands commands(Frame->Search(), {Prompter,
                                             windows,
                                             &Frame->Project(),
                                             [](const QString& t) { return t.toLatin1().toStdString(); },
                                             TLineEnd::leCRLF,
                                             {},
                                             {}});
  // Searching the open files finds the first "cat" in a; "dog " is four characters, so the match
  // starts at 4.
  EXPECT_EQ(commands.Find({"cat", false, TSearchMode::smOpenFiles, true}), TSearchOutcome::soFound);
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(Memo(*a)->SelStartPos(), 4);
}

TEST_F(EditFormTest, OptionsToggleAndFontReachEveryWindow) {
  Home.WriteFile("a.htm", "a");
  Home.WriteFile("b.htm", "b");
  Make();
  TEditForm* a = OpenFile(Home.Path("a.htm"));
  TEditForm* b = OpenFile(Home.Path("b.htm"));
  // Word wrap starts switched on.
  ASSERT_TRUE(Item(*b, "WordWrap1")->isChecked());
  Item(*b, "WordWrap1")->trigger();
  EXPECT_FALSE(Frame->Settings().WordWrap);
  // Switching it off changes both the setting and the control's wrap mode.
  EXPECT_EQ(Memo(*b)->WrapMode(), opNone);
  Item(*b, "URLDialog1")->trigger();
  Item(*b, "ImageDialog1")->trigger();
  EXPECT_TRUE(Frame->Settings().URLDialog);
  EXPECT_TRUE(Frame->Settings().ImageDialog);
  ASSERT_TRUE(Item(*b, "RetainOpenFiles1")->isChecked());
  Item(*b, "RetainOpenFiles1")->trigger();
  EXPECT_FALSE(Frame->Project().RetainOpenFiles);
  // The font dialog is scripted to return this font, which must reach the settings and every open
  // window.
  Prompter.AnswerFont(TFontSpec{"DejaVu Sans", 14});
  Item(*b, "Font1")->trigger();
  EXPECT_EQ(Frame->Settings().EditorFont, (TFontSpec{"DejaVu Sans", 14}));
  // Both windows, not only the active one, take the new font.
  for (TEditForm* f : {a, b}) {
    EXPECT_EQ(Memo(*f)->font().family(), "DejaVu Sans");
    EXPECT_EQ(Memo(*f)->font().pointSize(), 14);
  }
}

TEST_F(EditFormTest, InsertFileAndEditCommands) {
  Home.WriteFile("a.htm", "ab");
  Home.WriteFile("part.htm", "<HR>");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  TextStart(form);
  // One step right from the start puts the caret between "a" and "b".
  QTest::keyClick(Memo(*form), Qt::Key_Right);
  Prompter.AnswerOpen({Home.Path("part.htm")});
  // The chosen file's text is inserted at the caret, and the insertion can be undone.
  Item(*form, "InsertFile1")->trigger();
  EXPECT_EQ(Text(form), "a<HR>b");
  EXPECT_TRUE(Item(*form, "Undo1")->isEnabled());
  Item(*form, "Undo1")->trigger();
  EXPECT_EQ(Text(form), "ab");
  Item(*form, "SelectAll1")->trigger();
  EXPECT_EQ(Memo(*form)->SelText(), "ab");
  ASSERT_TRUE(Item(*form, "FlipCapitals1")->isEnabled());
  Item(*form, "FlipCapitals1")->trigger();
  EXPECT_NE(Text(form), "ab");  // the control's case cycle changed it
  Item(*form, "Undo1")->trigger();
  Item(*form, "SelectAll1")->trigger();
  Item(*form, "Cut1")->trigger();
  EXPECT_EQ(Text(form), "");
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "");  // an empty text has no line to tell
  ASSERT_TRUE(Item(*form, "Paste1")->isEnabled());
  // Paste puts back the "ab" that Cut removed.
  Item(*form, "Paste1")->trigger();
  EXPECT_EQ(Text(form), "ab");
}

TEST_F(EditFormTest, InsertPanelClickTogglesOverwrite) {
  Home.WriteFile("a.htm", "ab");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  QApplication::setActiveWindow(Frame.get());
  Memo(*form)->setFocus();
  // A click on the insert panel switches the memo to overwrite mode.
  QTest::mouseClick(Panel(*Frame, "InsertPanel"), Qt::LeftButton);
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Overwrite");
  Type(form, "x");
  // In overwrite mode the typed "x" replaces the "a".
  EXPECT_EQ(Text(form), "xb");
  // Typing moved the caret: reported when the program falls idle.
  for (int i = 0; i < 250 && Panel(*Frame, "LineCounter")->text() != "Line 1 Char 1"; ++i) QTest::qWait(20);
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 1");
  QTest::mouseClick(Panel(*Frame, "InsertPanel"), Qt::LeftButton);
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Insert");
}

// A read-only file whose changes the user chose to prevent: the insert
// panel says so, and typing or a markup command is refused with the
// message, the caret and the line panel staying where they were.
TEST_F(EditFormTest, AProtectedDocumentRefusesEditsAndSaysSoInTheStatusPanel) {
  Home.WriteFile("ro.htm", "fixed text");
  // The file can only be read by its owner.
  QFile::setPermissions(Home.Path("ro.htm"), QFile::ReadOwner);
  Make();
  // One palette colour and a 160-pixel bar make a click near the left edge pick that colour.
  Frame->Project().Palette = QStringList{"0000FF"};
  StatusPanel(*Frame)->SetColorBarWidth(160);
  Prompter.AnswerOpen({Home.Path("ro.htm")});
  // Answering Yes to this prompt prevents changes to the text.
  Prompter.ExpectMessage(Home.Path("ro.htm") + " is read only. Prevent changes to edited text?",
                         TMsgDlgType::mtInformation, mbYesNoCancel, TModalResult::mrYes);
  Frame->OpenChild();
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  QApplication::setActiveWindow(Frame.get());
  Memo(*form)->setFocus();
  Idle();
  // The insert panel reports the protection instead of Insert or Overwrite.
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Read only");
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 0");

  Prompter.ExpectMessage("Write protected!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Type(form, "x");
  Idle();
  EXPECT_EQ(Text(form), "fixed text");
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 0");
  EXPECT_EQ(Panel(*Frame, "ModifiedPanel")->text(), "");

  // A colour from the colour bar goes in through the control's selection
  // text, as markup does: refused the same way.
  Prompter.ExpectMessage("Write protected!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // The click at x 1 falls on the single palette colour.
  QTest::mouseClick(PaintBox1(*Frame), Qt::LeftButton, {}, QPoint(1, 5));
  Idle();
  EXPECT_EQ(Text(form), "fixed text");
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 0");

  // Without windows the panels show what they show at start.
  Item(*form, "CloseFile1")->trigger();
  ProcessDeletes();
  // Closing the last window puts the insert panel back to its starting text.
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Insert");
}

// A file too large to edit is named in the message; no window is left.
TEST_F(EditFormTest, AFileOf2GiBIsRefusedByName) {
  const QString big = Home.Path("big.htm");
  {
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1 << 31 is 2147483648 bytes, exactly 2 GiB, the smallest size the message refuses.
    ASSERT_TRUE(file.resize(qint64{1} << 31));  // sparse: nothing is written
  }
  Make();
  Prompter.AnswerOpen({big});
  Prompter.ExpectMessage(big + " is 2 GiB or larger; files of 2 GiB or more cannot be edited", TMsgDlgType::mtError,
                         mbOK, TModalResult::mrOk);
  Frame->OpenChild();
  ProcessDeletes();
  EXPECT_TRUE(Frame->Children().empty());
}

TEST_F(EditFormTest, MaximisedWindowsAreCountedOnce) {
  Home.WriteFile("a.htm", "a");
  Make();
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  QMdiSubWindow* sub = Frame->SubWindowOf(form);
  sub->showMaximized();
  // Resizing the frame while the window is maximised must not count it a second time.
  Frame->resize(800, 500);  // resized again while maximised
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame->MaximizedCount(), 1);
  EXPECT_TRUE(Frame->Settings().ChildMaximized);
  sub->showNormal();
  EXPECT_EQ(Frame->MaximizedCount(), 0);
  // Restoring the window brings the count and the ChildMaximized setting back down.
  EXPECT_FALSE(Frame->Settings().ChildMaximized);
  // A window closed maximised leaves the next one maximised.
  sub->showMaximized();
  Item(*form, "CloseFile1")->trigger();
  ProcessDeletes();
  // Closing while maximised leaves the count at 1, so the next window opens maximised.
  EXPECT_EQ(Frame->MaximizedCount(), 1);
  TEditForm* next = OpenFile(Home.Path("a.htm"));
  EXPECT_TRUE(Frame->SubWindowOf(next)->isMaximized());
}

TEST_F(EditFormTest, ColourBarAndEraseButtonWorkOnTheActiveWindow) {
  Home.WriteFile("a.htm", "<B>x</B>");
  Make();
  Frame->Project().Palette = QStringList{"0000FF"};  // red, in the platform's order
  StatusPanel(*Frame)->SetColorBarWidth(160);
  TEditForm* form = OpenFile(Home.Path("a.htm"));
  QTest::keyClick(Memo(*form), Qt::Key_End, Qt::ControlModifier);
  // A click at x 1 picks the only palette colour, inserted at the caret as the six hex digits,
  // with the byte pairs of the stored value reversed.
  Frame->PaintBoxClick(1);
  EXPECT_EQ(Text(form), "<B>x</B>ff0000");
  // The text is now "<B>x</B>" (8 characters) plus "ff0000" (6), so the caret is at Char 14.
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 1 Char 14");
  Item(*form, "SelectAll1")->trigger();
  // Erase strips the tags from the selection and keeps the text between them.
  QTest::mouseClick(Frame->findChild<QToolButton*>("EraseButton"), Qt::LeftButton);
  EXPECT_EQ(Text(form), "xff0000");
}

TEST_F(EditFormTest, TheControlsOwnSaveOfAnUntitledTextAsksForTheName) {
  Make();
  FrameItem("NewFile1")->trigger();
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  Type(form, "hi");
  Prompter.AnswerSave(Home.Path("hi.htm"));
  Memo(*form)->Save();  // the control raises Memo1SaveNewFile
  EXPECT_EQ(FileText(Home.Path("hi.htm")), "hi");
  // The form takes the chosen name, and its title and tab show the short name.
  EXPECT_EQ(form->FileName(), Home.Path("hi.htm"));
  EXPECT_EQ(form->windowTitle(), "hi.htm");
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "hi.htm");
}

TEST_F(EditFormTest, SwitchingProjectsLeavesTheNewProjectsOpenFilesAlone) {
  // Both projects share the root and had the same page open.
  Home.WriteFile("site/pages/a.htm", "a");
  // Two projects with the same root, project 1 current, each listing a.htm as open.
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=2\r\nCurrentProject=1\r\n[Project1]\r\nName=One\r\nRoot=" +
                                   Root().toUtf8() + "\r\n[Project2]\r\nName=Two\r\nRoot=" + Root().toUtf8() +
                                   "\r\n[OpenProject1Files]\r\n" + Page("a.htm").toUtf8() +
                                   "=\r\n[OpenProject2Files]\r\n" + Page("a.htm").toUtf8() + "=\r\n");
  Make();
  ASSERT_EQ(Forms().size(), 1u);
  // Switching closes project 1's window and opens the files project 2 lists.
  Frame->SwitchProject(2);
  ProcessDeletes();
  ASSERT_EQ(Forms().size(), 1u);  // reopened for the new project
  EXPECT_EQ(Frame->Project().OpenFiles, QStringList{Page("a.htm")});
  Frame.reset();
  TProfileFile ini(Home.Path("VESNOR.INI"));
  // Each project's list still holds a.htm once; the switch neither cleared project 1's list nor
  // doubled project 2's.
  EXPECT_EQ(ini.ReadSection("OpenProject1Files"), QStringList{Page("a.htm")});
  EXPECT_EQ(ini.ReadSection("OpenProject2Files"), QStringList{Page("a.htm")});
}

}  // namespace
}  // namespace vesnor
