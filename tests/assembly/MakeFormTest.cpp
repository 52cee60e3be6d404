// The assembly dialog as the user meets it: opened from the main window's and
// an editor window's File Assembly item, its edits filled through their
// pickers, Run and Run and Test, the page shown in a browser that records.

#include "assembly/MakeForm.h"

#include "assembly/AssemblyTexts.h"
#include "platform/ProfileFile.h"
#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"
#include "project/ProjectTexts.h"
#include "project/SelectFileForm.h"
#include "shell/EditForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "AssemblyFixture.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;
namespace texts = assemblytexts;

// Notes the cursor shape the program shows while each message is up.
class TCursorNotingPrompter : public TScriptedPrompter {
 public:
  // Records the override cursor first and only then lets the scripted base class answer, so each
  // entry shows the cursor as it was while that message was up.
  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override {
    // overrideCursor is null when nothing has overridden the cursor, which is recorded as nullopt.
    const QCursor* cursor = QApplication::overrideCursor();
    Cursors.push_back(cursor ? std::optional(cursor->shape()) : std::nullopt);
    return TScriptedPrompter::MessageDlg(text, type, buttons, caption);
  }
  // One entry per message, in the order the messages came.
  std::vector<std::optional<Qt::CursorShape>> Cursors;
};

// Runs handle on the modal dialog of type T that action (or whatever opens
// it) brings up, then lets open return.
template <typename T>
void WithDialog(const std::function<void()>& open, const std::function<void(T&)>& handle) {
  bool seen = false;
  // With a zero delay, the timer fires only once open() has entered the modal dialog's own event
  // loop, so the dialog is up by then.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    // A failed ASSERT here leaves only the lambda. Then seen stays false and the EXPECT after
    // open() reports it as well.
    ASSERT_NE(dialog, nullptr);
    // Focus moves, and leaves an edit, only in the active window.
    QApplication::setActiveWindow(dialog);
    seen = true;
    handle(*dialog);
    // A failed expectation leaves the dialog open otherwise.
    if (dialog->isVisible()) dialog->reject();
  });
  // Blocks until the dialog closes, whether handle closed it or the reject above did.
  open();
  EXPECT_TRUE(seen);
}

// The main window over project "Site" (root Site/, pages in Site/pages) with
// the body files p01..p04.cmp in Site/body, a header and a tail; preview goes
// to "Netscape", which records every request.
class MakeFormTest : public ::testing::Test {
 protected:
  // Builds the site tree and a VESNOR.INI whose current project 1 is rooted at Site, keeps pages
  // under Site/pages and previews through Netscape.
  void SetUp() override {
    QDir().mkpath(Site("body"));
    QDir().mkpath(Site("pages"));
    QDir().mkpath(Site("news"));
    test::WriteSitePieces(Home);
    // chopped(1) drops the final slash that Site("") carries over from its "Site/" argument.
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n"
                   "[Project1]\r\nName=Site\r\nRoot=" +
                       Site("").chopped(1).toUtf8() +
                       "\r\nHTML=Project_Root:\\pages\r\n"
                       "[Browsers]\r\nRunNetscape=1\r\n");
  }

  // Tests write the INI and project files before calling this, since the frame reads them while it
  // is built. The no-project test expects its message during this call.
  void Make() {
    Frame = std::make_unique<TFrameForm>(Prompter, StandardServices());
    Frame->resize(800, 500);
    Frame->show();
    // Clicks and keys sent before the window is exposed would not reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
  }

  QString Site(const QString& rel) const { return Home.Path("Site/" + rel); }
  void WriteSite(const QString& rel, const QByteArray& bytes) const { Home.WriteFile("Site/" + rel, bytes); }
  QByteArray ReadSite(const QString& rel) const { return Home.ReadFile("Site/" + rel); }
  // A fresh reader on each call, so checks made after the dialog see what it wrote.
  TProfileFile ProjectFile() const { return TProfileFile(Home.Path("P1.INI")); }
  // Looks the action up by object name and returns null if the frame has none.
  QAction* FrameItem(const char* name) const { return Frame->findChild<QAction*>(name); }

  // File Assembly from the main window's menu, the dialog handled by handle.
  void Assemble(const std::function<void(TMakeForm&)>& handle, QAction* item = nullptr) {
    // Without an item, uses the main window's File Assembly action.
    WithDialog<TMakeForm>([&] { (item ? item : FrameItem("FileAssembly1"))->trigger(); }, handle);
  }

  static QStringList Entries(const QComboBox& box) {
    QStringList entries;
    for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
    return entries;
  }
  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

  TTestHome Home;
  TCursorNotingPrompter Prompter;
  TRecordingDdeService Netscape;
  // Declared after Netscape so the recording service exists when it is registered, and destroyed
  // before it. Frame, declared last, goes first.
  TDdeServiceRegistration Registration = RegisterDdeService("Netscape", Netscape);
  std::unique_ptr<TFrameForm> Frame;
};

// ---------------------------------------------------------------- the main path

TEST_F(MakeFormTest, NewDefinitionFilledThroughThePickersIsAssembledAndShownInTheBrowser) {
  // Two pages for the target's project-file list, in this order.
  ProjectFile().WriteString("AllHTML", "index.htm", "");
  ProjectFile().WriteString("AllHTML", "news\\week.htm", "");
  Make();
  // Answers are used in the order the pickers ask: name for New, header file, body directory, tail
  // file.
  Prompter.AnswerText("Weekly", texts::NewDefinitionName)
      .AnswerOpen({Site("head.htm")})
      .AnswerDirectory(Site("body"))
      .AnswerOpen({Site("tail.htm")});
  Assemble([&](TMakeForm& form) {
    EXPECT_EQ(form.windowTitle(), "Assembly Assistent");
    // The main window is out of the way while the dialog is up.
    EXPECT_FALSE(Frame->isVisible());
    // The project file has no definitions yet, so the list starts empty and Rename is off.
    EXPECT_EQ(form.ComboBox1->count(), 0);
    EXPECT_FALSE(form.RenameButton->isEnabled());

    Click(form.NewButton);
    EXPECT_EQ(Entries(*form.ComboBox1), QStringList({"Weekly"}));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_TRUE(form.RenameButton->isEnabled());
    // A new definition's target starts as the bare root.
    EXPECT_EQ(form.TargetEdit->text(), "Project_Root:\\");

    Click(form.HeaderEdit);
    EXPECT_EQ(form.HeaderEdit->text(), Site("head.htm"));
    // A key in the directory edit opens its picker as a click does.
    form.DirectoryEdit->setFocus();
    // B is never typed into the edit. It only opens the directory picker, which sets the text.
    QTest::keyClick(form.DirectoryEdit, Qt::Key_B);
    EXPECT_EQ(form.DirectoryEdit->text(), Site("body"));
    QTest::keyClicks(form.FromEdit, "p01");
    QTest::keyClicks(form.ExtensionEdit, "cmp");
    // The mirror follows the extension edit as it is typed.
    EXPECT_EQ(form.ExtensionMirror->text(), "cmp");
    QTest::keyClicks(form.ToEdit, "p03");
    Click(form.TailEdit);
    EXPECT_EQ(form.TailEdit->text(), Site("tail.htm"));

    // The target's pop-up menu, its "Project File" entry, the second page of "Pick A File".
    form.TargetEdit->setFocus();
    // The outer timer fires inside the pop-up's event loop. Down and Return choose the
    // project-file entry, which opens the modal list that the inner timer then drives.
    bool picked = false;
    QTimer::singleShot(0, [&] {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_EQ(popup, form.TargetMenu);
      QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<TSelectFileForm*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), "Pick A File");
        ASSERT_EQ(list->ListBox1->count(), 2);
        EXPECT_TRUE(list->ListBox1->item(0)->isSelected());
        QTest::keyClick(list->ListBox1, Qt::Key_Down);
        Click(list->OKButton);
        picked = true;
      });
      QTest::keyClick(popup, Qt::Key_Down);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    // A keyboard-reason context event opens the pop-up as the menu key would.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), form.TargetEdit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.TargetEdit, &menuKey);
    EXPECT_TRUE(picked);
    // The picked page is stored in root form with backslashes.
    EXPECT_EQ(form.TargetEdit->text(), "Project_Root:\\news\\week.htm");

    Click(form.RunTestButton);
    // The page is header, p01..p03 and tail joined byte for byte, with nothing between them.
    EXPECT_EQ(ReadSite("news/week.htm"), ReadSite("head.htm") + ReadSite("body/p01.cmp") + ReadSite("body/p02.cmp") +
                                             ReadSite("body/p03.cmp") + ReadSite("tail.htm"));
    ASSERT_GE(Netscape.Lines().size(), 2);
    EXPECT_EQ(Netscape.Lines()[1], "request WWW_OpenURL file://" + Site("news/week.htm") + ",,0xFFFFFFFF,0x0,,,");
    // The wait cursor set for the run must be gone once Run and Test returns.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // This button closes the dialog and stores the shown edits, as the project file checks below
    // show.
    Click(form.BitBtn1);
    EXPECT_FALSE(form.isVisible());
  });
  // The main window comes back once the dialog closes.
  EXPECT_TRUE(Frame->isVisible());
  EXPECT_TRUE(Prompter.Messages().isEmpty());
  const TProfileFile file = ProjectFile();
  EXPECT_EQ(file.ReadNames("Definitions"), QStringList({"Weekly"}));
  EXPECT_EQ(file.ReadString("Weekly", "Header", "?"), Site("head.htm"));
  EXPECT_EQ(file.ReadString("Weekly", "Directory", "?"), Site("body"));
  EXPECT_EQ(file.ReadString("Weekly", "From", "?"), "p01");
  EXPECT_EQ(file.ReadString("Weekly", "Extension", "?"), "cmp");
  EXPECT_EQ(file.ReadString("Weekly", "To", "?"), "p03");
  EXPECT_EQ(file.ReadString("Weekly", "Tail", "?"), Site("tail.htm"));
  EXPECT_EQ(file.ReadString("Weekly", "Target", "?"), "Project_Root:\\news\\week.htm");
  // The assembled page is recorded under NewHTML in its backslash form.
  EXPECT_EQ(file.ReadNames("NewHTML"), QStringList({"news\\week.htm"}));
}

TEST_F(MakeFormTest, RunAssemblesWithoutPreviewAndCloseKeepsTheEditsOutOfTheProjectFile) {
  Make();
  Prompter.AnswerText("Page", texts::NewDefinitionName);
  Assemble([&](TMakeForm& form) {
    Click(form.NewButton);
    form.HeaderEdit->setText(Site("head.htm"));
    form.DirectoryEdit->setText(Site("body"));
    QTest::keyClicks(form.FromEdit, "p02");
    QTest::keyClicks(form.ExtensionEdit, "cmp");
    QTest::keyClicks(form.ToEdit, "p02");
    // Typed after the "Project_Root:\" that New put there, giving "Project_Root:\page.htm".
    QTest::keyClicks(form.TargetEdit, "page.htm");
    Click(form.RunButton);
    // Only the header and p02: the new definition's tail adds nothing to the page.
    EXPECT_EQ(ReadSite("page.htm"), ReadSite("head.htm") + ReadSite("body/p02.cmp"));
    Click(form.CloseButton);
  });
  // Run, unlike Run and Test, sends nothing to the browser.
  EXPECT_TRUE(Netscape.Log().empty());
  // New stored the definition empty; the edits after it went nowhere.
  EXPECT_EQ(ProjectFile().ReadNames("Definitions"), QStringList({"Page"}));
  // Close dropped the edits, so the project file holds what New stored: an empty From and the bare
  // root.
  EXPECT_EQ(ProjectFile().ReadString("Page", "From", "?"), "");
  EXPECT_EQ(ProjectFile().ReadString("Page", "Target", "?"), "Project_Root:\\");
}

TEST_F(MakeFormTest, EditorWindowsItemOpensTheDialogToo) {
  WriteSite("pages/a.htm", "a");
  Make();
  // Answers the file dialog that OpenChild shows.
  Prompter.AnswerOpen({Site("pages/a.htm")});
  Frame->OpenChild();
  auto* form = dynamic_cast<TEditForm*>(Frame->ActiveChild());
  ASSERT_NE(form, nullptr);
  QAction* item = form->findChild<QAction*>("FileAssembly1");
  ASSERT_NE(item, nullptr);
  // The editor's item and the main window's item are both enabled.
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(FrameItem("FileAssembly1")->isEnabled());
  bool shown = false;
  Assemble(
      [&](TMakeForm& dialog) {
        shown = true;
        Click(dialog.CloseButton);
      },
      item);
  EXPECT_TRUE(shown);
}

TEST_F(MakeFormTest, WithoutAProjectEitherItemSaysSoAndShowsNoDialog) {
  WriteSite("pages/a.htm", "a");
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n");
  // Shown while Make builds the frame, since the INI has no CurrentProject.
  Prompter.ExpectMessage("No default project available.");
  Make();
  Prompter.AnswerOpen({Site("pages/a.htm")});
  Frame->OpenChild();
  ASSERT_NE(Frame->ActiveChild(), nullptr);
  QAction* item = Frame->ActiveChild()->Widget()->findChild<QAction*>("FileAssembly1");
  ASSERT_NE(item, nullptr);
  // Each item in turn gets the same information message and opens no dialog.
  for (QAction* a : {FrameItem("FileAssembly1"), item}) {
    Prompter.ExpectMessage(projecttexts::SelectProjectFirst, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
    a->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Done confirms the message was used before the next item is tried.
    EXPECT_TRUE(Prompter.Done());
  }
  EXPECT_TRUE(Frame->isVisible());
}

// ---------------------------------------------------------------- definitions

class MakeFormDefinitionsTest : public MakeFormTest {
 protected:
  // Two stored definitions: One with From and Target, Two with From and Extension. All other keys
  // are absent.
  void SetUp() override {
    MakeFormTest::SetUp();
    TProfileFile file = ProjectFile();
    file.WriteString("Definitions", "One", "");
    file.WriteString("Definitions", "Two", "");
    file.WriteString("One", "From", "a1");
    file.WriteString("One", "Target", "Project_Root:\\one.htm");
    file.WriteString("Two", "From", "b1");
    file.WriteString("Two", "Extension", "txt");
  }
};

TEST_F(MakeFormDefinitionsTest, PickingAnotherDefinitionStoresTheShownOneAndShowsThePicked) {
  Make();
  Assemble([&](TMakeForm& form) {
    EXPECT_EQ(Entries(*form.ComboBox1), QStringList({"One", "Two"}));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(form.FromEdit->text(), "a1");
    // Absent keys show their defaults.
    EXPECT_EQ(form.HeaderEdit->text(), "None");
    EXPECT_EQ(form.ExtensionEdit->text(), "cmp");
    EXPECT_EQ(form.ExtensionMirror->text(), "cmp");
    form.FromEdit->clear();
    QTest::keyClicks(form.FromEdit, "a2");

    form.ComboBox1->setFocus();
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(form.FromEdit->text(), "b1");
    EXPECT_EQ(form.ExtensionMirror->text(), "txt");
    // Two has no Target key, so it shows the bare root instead of keeping One's target.
    EXPECT_EQ(form.TargetEdit->text(), "Project_Root:\\");
    EXPECT_EQ(ProjectFile().ReadString("One", "From", "?"), "a2");
    Click(form.CloseButton);
  });
}

TEST_F(MakeFormDefinitionsTest, RenamedDefinitionIsListedUnderItsNewNameWhenTheDialogOpensAgain) {
  Make();
  Prompter.AnswerText("Three", texts::RenameDefinitionName);
  Assemble([&](TMakeForm& form) {
    form.ComboBox1->setFocus();
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);
    // Renames the selected Two. The contents stay and the definition keeps its place in the list.
    Click(form.RenameButton);
    EXPECT_EQ(Entries(*form.ComboBox1), QStringList({"One", "Three"}));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(form.FromEdit->text(), "b1");
    Click(form.CloseButton);
  });
  // A second opening reads the project file again, so the rename must have been stored there.
  Assemble([&](TMakeForm& form) {
    EXPECT_EQ(Entries(*form.ComboBox1), QStringList({"One", "Three"}));
    form.ComboBox1->setFocus();
    QTest::keyClick(form.ComboBox1, Qt::Key_Down);
    EXPECT_EQ(form.FromEdit->text(), "b1");
    EXPECT_EQ(form.ExtensionEdit->text(), "txt");
    Click(form.CloseButton);
  });
}

TEST_F(MakeFormDefinitionsTest, RefusedNameLeavesTheListAsItWas) {
  Make();
  // "allhtml" is refused with an error, even though the project file's own section is spelled
  // AllHTML.
  Prompter.AnswerText("allhtml", texts::NewDefinitionName)
      .ExpectMessage(texts::ReservedName("allhtml"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Assemble([&](TMakeForm& form) {
    Click(form.NewButton);
    EXPECT_EQ(Entries(*form.ComboBox1), QStringList({"One", "Two"}));
    EXPECT_EQ(form.FromEdit->text(), "a1");
    Click(form.CloseButton);
  });
}

// ---------------------------------------------------------------- the edits

TEST_F(MakeFormDefinitionsTest, PickerEditsOpenTheirDialogsOnAnyKeyButTabAndEscapeAndDeleteEmptiesHeaderAndTail) {
  Make();
  // In order: a cancelled file dialog, then two cancelled directory pickers.
  Prompter.AnswerOpen({}).AnswerDirectory(std::nullopt).AnswerDirectory(std::nullopt);
  Assemble([&](TMakeForm& form) {
    form.HeaderEdit->setFocus();
    // Any key but Tab or Escape opens the picker, and cancelling keeps the old text.
    QTest::keyClick(form.HeaderEdit, Qt::Key_X);  // the file dialog, cancelled
    EXPECT_EQ(form.HeaderEdit->text(), "None");
    // Delete empties the header without opening a picker.
    QTest::keyClick(form.HeaderEdit, Qt::Key_Delete);
    EXPECT_EQ(form.HeaderEdit->text(), "");
    QTest::keyClick(form.HeaderEdit, Qt::Key_Tab);
    EXPECT_TRUE(form.DirectoryEdit->hasFocus());
    Click(form.DirectoryEdit);  // the directory picker, cancelled
    EXPECT_EQ(form.DirectoryEdit->text(), "None");
    // In the directory edit Delete opens the picker, which uses the second cancelled answer.
    QTest::keyClick(form.DirectoryEdit, Qt::Key_Delete);  // the directory has no "none": a picker again
    form.TailEdit->setFocus();
    // Backspace empties the tail as Delete does for the header, with no picker.
    QTest::keyClick(form.TailEdit, Qt::Key_Backspace);
    EXPECT_EQ(form.TailEdit->text(), "");
    QTest::keyClick(form.TailEdit, Qt::Key_Escape);  // closes, as in any dialog
    EXPECT_FALSE(form.isVisible());
  });
  // Exactly the three scripted prompts ran, so Tab, Delete, Backspace and Escape opened none.
  ASSERT_EQ(Prompter.History().size(), 3u);
  const test::TPromptRecord& header = Prompter.History()[0];
  EXPECT_EQ(header.File.Filter, texts::FileFilter);
  // Both pickers start in the project's HTML directory, Site/pages.
  EXPECT_EQ(header.File.InitialDir, Site("pages"));
  const test::TPromptRecord& directory = Prompter.History()[1];
  EXPECT_EQ(directory.Kind, test::TPromptKind::Directory);
  EXPECT_EQ(directory.Text, "Default Directories");
  EXPECT_EQ(directory.File.InitialDir, Site("pages"));
  EXPECT_EQ(Prompter.History()[2].Kind, test::TPromptKind::Directory);
}

TEST_F(MakeFormDefinitionsTest, LeavingTheTargetChecksItButAPopUpOrAMessageDoesNot) {
  Make();
  Prompter.ExpectMessage(texts::UseProjectRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Assemble([&](TMakeForm& form) {
    form.TargetEdit->setFocus();
    form.TargetEdit->selectAll();
    QTest::keyClicks(form.TargetEdit, "C:\\page.htm");
    // Losing focus to a pop-up or another window must not check the target, or a message would
    // interrupt the pop-up.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(form.TargetEdit, &popup);
    QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(form.TargetEdit, &otherWindow);
    EXPECT_EQ(form.TargetEdit->text(), "C:\\page.htm");
    // Tab is an ordinary focus change, so the target is checked and reset with one error.
    QTest::keyClick(form.TargetEdit, Qt::Key_Tab);
    EXPECT_EQ(form.TargetEdit->text(), "Project_Root:\\");
    Click(form.CloseButton);
  });
  EXPECT_EQ(Prompter.Messages(), QStringList({texts::UseProjectRoot}));
}

TEST_F(MakeFormDefinitionsTest, SwapAnsweredYesShowsTheSwappedRangeInTheEdits) {
  Make();
  // An error-type question with Yes and No buttons, answered Yes.
  Prompter.ExpectMessage(texts::SwapQuestion, TMsgDlgType::mtError, mbYesNo, TModalResult::mrYes);
  Assemble([&](TMakeForm& form) {
    // Header and tail are cleared so the page holds only the three bodies.
    form.DirectoryEdit->setText(Site("body"));
    form.HeaderEdit->clear();
    form.TailEdit->clear();
    form.FromEdit->setText("p03");
    // From p03 after To p01 is the reversed range the question is about.
    form.ToEdit->setText("p01");
    Click(form.RunButton);
    EXPECT_EQ(form.FromEdit->text(), "p01");
    EXPECT_EQ(form.ToEdit->text(), "p03");
    Click(form.BitBtn1);
  });
  // The page goes to One's stored target, one.htm.
  EXPECT_EQ(ReadSite("one.htm"), ReadSite("body/p01.cmp") + ReadSite("body/p02.cmp") + ReadSite("body/p03.cmp"));
  // BitBtn1 stored the swapped range.
  EXPECT_EQ(ProjectFile().ReadString("One", "From", "?"), "p01");
  EXPECT_EQ(ProjectFile().ReadString("One", "To", "?"), "p03");
}

TEST_F(MakeFormDefinitionsTest, TheHourglassIsUpWhileARunWorksAndGoneAfterItFailed) {
  Make();
  // One keeps the default "None" in its fields, and the run reports that as missing.
  Prompter.ExpectMessage(texts::DoesNotExist("None"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Assemble([&](TMakeForm& form) {
    Click(form.RunTestButton);
    // The failed run must still take its wait cursor down.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Click(form.CloseButton);
  });
  ASSERT_EQ(Prompter.Cursors.size(), 1u);
  // The single message appeared while the wait cursor was up.
  EXPECT_EQ(Prompter.Cursors[0], Qt::WaitCursor);
  // A failed Run and Test never reaches the browser.
  EXPECT_TRUE(Netscape.Log().empty());
}

}  // namespace
}  // namespace vesnor
