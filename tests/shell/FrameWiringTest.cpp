// The main window with the real services plugged in: preview through a fake
// browser program, the browser preferences dialog, and the project file list
// for Open Project File and Remove File.
#include "shell/FrameWiring.h"

#include "platform/ProfileFile.h"
#include "preview/BrowserForm.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"
#include "shell/FrameForm.h"

#include "FakeBrowser.h"
#include "FrameParts.h"
#include "PlainChild.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vesnor {
namespace {

using namespace test;

using test::TScriptedPrompter;
using test::TTestHome;

// Each test gets a fresh home folder and a prompter that answers the expected messages. The frame
// is built only when the test calls Make, after the test has written any extra files.
class WiringTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TFrameForm> Frame;

  QString Root() const { return Home.Dir() + "site"; }
  QString Browser() const { return Home.Dir() + "browser"; }
  QString Arguments() const { return Home.Dir() + "args.txt"; }

  // One project with pages in site/pages, and the fake browser as "Explorer".
  void SetUp() override {
    QDir().mkpath(Root() + "/pages");
    // The fake browser records the arguments it is started with in Arguments(), and the tests wait
    // for that file.
    test::WriteFakeBrowser(Browser(), Arguments());
    // The settings make project 1 current, with its HTML folder at pages below the root, and
    // enable the browser named Explorer pointing at the fake program.
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n"
                   "[Project1]\r\nName=Home\r\nRoot=" +
                       Root().toUtf8() +
                       "\r\nHTML=Project_Root:\\pages\r\n"
                       "[Browsers]\r\nRunExplorer=1\r\nExplorer=" +
                       Browser().toUtf8() + "\r\n");
  }

  TFrameForm& Make(bool withChildren = false) {
    TFrameServices services = StandardServices();
    // Plain children replace the standard editor windows for the tests that open pages.
    if (withChildren) services.NewChildWindow = test::PlainChildFactory();
    Frame = std::make_unique<TFrameForm>(Prompter, std::move(services));
    return *Frame;
  }

  // Unlike test::Item, this lookup adds no failure of its own when the action is missing.
  QAction* Item(const char* name) { return Frame->findChild<QAction*>(name); }

  // Runs action; while its modal dialog of type T is open, handle gets it.
  template <typename T>
  void WithDialog(QAction* action, std::function<void(T&)> handle) {
    bool seen = false;
    // The timer is queued before the trigger, so it fires inside the modal dialog's own event
    // loop, where the dialog is the active modal widget. The ASSERT leaves only this lambda.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      handle(*dialog);
    });
    action->trigger();
    // seen stays false when the action opened no modal dialog for the timer to find.
    EXPECT_TRUE(seen);
  }

  // Clicks 5 pixels in from the left edge, at mid-height.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, w->height() / 2)); }
};

TEST_F(WiringTest, TestHandsTheFileAddressToTheBrowser) {
  Make();
  Frame->Test(Root() + "/pages/index.htm");
  EXPECT_EQ(test::WaitForArguments(Arguments()), QStringList{"file://" + Root() + "/pages/index.htm"});
}

TEST_F(WiringTest, HelpIndexShowsTheManualThroughTheBrowser) {
  Make();
  ASSERT_TRUE(Item("Index1")->isEnabled());
  Item("Index1")->trigger();
  // The manual is looked up below the program's own folder, not below the project root.
  EXPECT_EQ(test::WaitForArguments(Arguments()),
            QStringList{"file://" + QCoreApplication::applicationDirPath() + "/help/manual.htm"});
}

TEST_F(WiringTest, BrowsersDialogWritesTheBrowsersSectionAndTheFrameUsesIt) {
  Make();
  ASSERT_TRUE(Item("Browsers1")->isEnabled());
  WithDialog<TBrowserForm>(Item("Browsers1"), [](TBrowserForm& form) {
    EXPECT_EQ(form.windowTitle(), "Test Preferences");
    ASSERT_TRUE(form.Boxes[1]->isChecked());  // Explorer, as read at start
    // Clicking the checked Explorer box clears it, and OK then saves the change.
    Click(form.Boxes[1]);
    Click(form.OKButton);
  });
  TProfileFile ini(Home.Path("VESNOR.INI"));
  // Only the run flag changes while the program path stays. The frame's settings also show the new
  // value right after the dialog closes.
  EXPECT_FALSE(ini.ReadBool("Browsers", "RunExplorer", true));
  EXPECT_EQ(ini.ReadString("Browsers", "Explorer", ""), Browser());
  EXPECT_FALSE(Frame->Settings().Browsers.RunExplorer);
}

TEST_F(WiringTest, OpenProjectFileOpensTheChosenPagesAsProjectWindows) {
  Home.WriteFile("site/pages/a.htm", "A");
  Home.WriteFile("site/pages/b.htm", "B");
  // The project list stores paths relative to the root with backslashes and keeps b before a.
  // gone.htm has no file on disk.
  Home.WriteFile("P1.INI", "[AllHTML]\r\npages\\b.htm=\r\npages\\gone.htm=\r\npages\\a.htm=\r\n");
  Make(true);
  ASSERT_TRUE(Item("SelectProjectFile1")->isEnabled());
  Prompter.ExpectMessage(Root() + "/pages/gone.htm does not exist anymore and has been removed from the projectlist.",
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  WithDialog<TSelectFileForm>(Item("SelectProjectFile1"), [](TSelectFileForm& form) {
    EXPECT_EQ(form.windowTitle(), "Select From Project");
    // All three entries are listed, the missing one included, and it is reported and dropped only
    // once it is chosen to open.
    ASSERT_EQ(form.ListBox1->count(), 3);
    EXPECT_EQ(form.ListBox1->item(0)->text(), "pages\\a.htm");  // sorted
    form.ListBox1->selectAll();
    Click(form.OKButton);
  });
  ASSERT_EQ(Frame->Children().size(), 2u);
  EXPECT_EQ(Frame->Children()[0]->FileName(), Root() + "/pages/a.htm");
  EXPECT_EQ(Frame->Children()[1]->FileName(), Root() + "/pages/b.htm");
  // Tag 1 marks the window as belonging to project 1.
  EXPECT_EQ(Frame->Children()[0]->Tag(), 1);
  EXPECT_EQ(Frame->Project().OpenFiles, QStringList({Root() + "/pages/a.htm", Root() + "/pages/b.htm"}));
  // The saved list loses only gone.htm and keeps its own order, b before a, not the sorted order
  // of the dialog.
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadSection("AllHTML"), QStringList({"pages\\b.htm", "pages\\a.htm"}));
}

TEST_F(WiringTest, RemoveFileTakesTheChosenPagesOutWithTheirMessages) {
  // a is on both lists, so removing it brings one message per list, New List first. c is only on
  // the All list and brings one message.
  Home.WriteFile("P1.INI",
                 "[NewHTML]\r\npages\\a.htm=\r\n[AllHTML]\r\npages\\b.htm=\r\npages\\a.htm=\r\npages\\c.htm=\r\n");
  Make();
  ASSERT_TRUE(Item("RemoveFile1")->isEnabled());
  Prompter.ExpectMessage("pages\\a.htm has been been removed from the New List.", TMsgDlgType::mtCustom, mbOK,
                         TModalResult::mrOk);
  Prompter.ExpectMessage("pages\\a.htm has been been removed from the All List.", TMsgDlgType::mtCustom, mbOK,
                         TModalResult::mrOk);
  Prompter.ExpectMessage("pages\\c.htm has been been removed from the All List.", TMsgDlgType::mtCustom, mbOK,
                         TModalResult::mrOk);
  WithDialog<TSelectFileForm>(Item("RemoveFile1"), [](TSelectFileForm& form) {
    EXPECT_EQ(form.windowTitle(), "Remove From Project");
    ASSERT_EQ(form.ListBox1->count(), 3);
    form.ListBox1->item(0)->setSelected(true);   // a
    form.ListBox1->item(1)->setSelected(false);  // b
    form.ListBox1->item(2)->setSelected(true);   // c
    Click(form.OKButton);
  });
  TProfileFile pages(Home.Path("P1.INI"));
  EXPECT_EQ(pages.ReadSection("AllHTML"), QStringList{"pages\\b.htm"});
  // Removing a emptied the New list too, and Remove File opens no window.
  EXPECT_TRUE(pages.ReadSection("NewHTML").isEmpty());
  EXPECT_TRUE(Frame->Children().empty());
}

TEST_F(WiringTest, CancelledFileListOpensAndRemovesNothing) {
  Home.WriteFile("site/pages/a.htm", "A");
  // The exact bytes are kept so the file can be compared unchanged after both dialogs are
  // cancelled.
  const QByteArray list = "[AllHTML]\r\npages\\a.htm=\r\n";
  Home.WriteFile("P1.INI", list);
  Make(true);
  for (const char* item : {"SelectProjectFile1", "RemoveFile1"})
    WithDialog<TSelectFileForm>(Item(item), [](TSelectFileForm& form) { Click(form.CancelButton); });
  EXPECT_TRUE(Frame->Children().empty());
  // Cancel leaves the list file byte for byte as written, so nothing is rewritten.
  EXPECT_EQ(Home.ReadFile("P1.INI"), list);
}

}  // namespace
}  // namespace vesnor
