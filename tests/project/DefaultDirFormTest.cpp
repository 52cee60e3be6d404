// The directory picker driven as a user would: the tree from the root and the
// home folder, the chosen path shown, MakeDir, OK and Cancel; and the Qt
// prompter showing it for every directory question.
#include "project/DefaultDir.h"

#include "platform/QtPrompter.h"
#include "project/ProjectTexts.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

namespace texts = projecttexts;

// Each test gets a fresh temporary base holding site/pages and site/images, so the picker has a
// known tree with two children to sort.
class DefaultDirForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Base.isValid());
    QDir().mkpath(Base.path() + "/site/pages");
    QDir().mkpath(Base.path() + "/site/images");
  }
  QString Site() const { return Base.path() + "/site"; }

  QTemporaryDir Base;
  test::TScriptedPrompter Prompter;
};

// After show(), the tree has the file system root and the home folder as its two top-level items.
// The start directory is already selected and shown in the label.
TEST_F(DefaultDirForm, StartsFromTheRootAndTheHomeFolderOpenAtTheStartDirectory) {
  TDefaultDir form(Prompter, Site() + "/pages");
  form.show();
  EXPECT_EQ(form.windowTitle(), "Default Directories");
  ASSERT_EQ(form.Tree->topLevelItemCount(), 2);
  EXPECT_EQ(TDefaultDir::PathOf(form.Tree->topLevelItem(0)), "/");
  EXPECT_EQ(TDefaultDir::PathOf(form.Tree->topLevelItem(1)), QDir::homePath());
  ASSERT_NE(form.Tree->currentItem(), nullptr);
  EXPECT_EQ(TDefaultDir::PathOf(form.Tree->currentItem()), Site() + "/pages");
  EXPECT_EQ(form.PathLabel->text(), Site() + "/pages");
}

// The site item opened at the start lists images first and pages second. Clicking the pages row
// sets the label, and OK accepts the dialog with the logic's Path set to that directory.
TEST_F(DefaultDirForm, ClickingADirectoryChoosesItAndOkHandsItBack) {
  TDefaultDir form(Prompter, Site());
  form.show();
  QTreeWidgetItem* site = form.Tree->currentItem();
  ASSERT_NE(site, nullptr);
  site->setExpanded(true);
  ASSERT_EQ(site->childCount(), 2);
  EXPECT_EQ(site->child(0)->text(0), "images");  // sorted
  QTreeWidgetItem* pages = site->child(1);
  // Scrolling first makes visualItemRect describe a visible row, so the click lands on pages.
  form.Tree->scrollToItem(pages);
  QTest::mouseClick(form.Tree->viewport(), Qt::LeftButton, {}, form.Tree->visualItemRect(pages).center());
  EXPECT_EQ(form.PathLabel->text(), Site() + "/pages");
  QTest::mouseClick(form.OKButton, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Logic().Path(), Site() + "/pages");
}

TEST_F(DefaultDirForm, MakeDirCreatesBelowTheShownOneAndChoosesIt) {
  TDefaultDir form(Prompter, Site());
  form.show();
  // The scripted name is made below the shown directory, then selected in the tree and shown in
  // the label.
  Prompter.AnswerText("new", texts::NewDirectoryName);
  QTest::mouseClick(form.MakeDirButton, Qt::LeftButton);
  EXPECT_TRUE(QFileInfo(Site() + "/new").isDir());
  EXPECT_EQ(form.PathLabel->text(), Site() + "/new");
  ASSERT_NE(form.Tree->currentItem(), nullptr);
  EXPECT_EQ(TDefaultDir::PathOf(form.Tree->currentItem()), Site() + "/new");
  // A name of .. is refused with the unexpected-error box, and the label keeps the directory made
  // before.
  Prompter.AnswerText("..", texts::NewDirectoryName);
  Prompter.ExpectMessage(texts::UnexpectedError, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  QTest::mouseClick(form.MakeDirButton, Qt::LeftButton);
  EXPECT_EQ(form.PathLabel->text(), Site() + "/new");
}

// SelectDirectory runs the picker modally, so the checks and the click are queued with a zero
// timer that fires inside its event loop. OK returns the start path, and Cancel returns no answer.
TEST_F(DefaultDirForm, TheQtPrompterShowsThePickerForEveryDirectoryQuestion) {
  TQtPrompter prompter;
  prompter.SetDirectoryPicker(ChooseDefaultDir);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TDefaultDir*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shown = true;
    EXPECT_EQ(form->windowTitle(), "Default Directories");
    EXPECT_EQ(form->PathLabel->text(), Site());
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(prompter.SelectDirectory(texts::DefaultDirectoriesCaption, Site()), Site());
  EXPECT_TRUE(shown);
  // The second run presses Cancel, so SelectDirectory must come back with nullopt.
  QTimer::singleShot(0, [&] {
    if (auto* form = qobject_cast<TDefaultDir*>(QApplication::activeModalWidget()))
      QTest::mouseClick(form->CancelButton, Qt::LeftButton);
  });
  EXPECT_EQ(prompter.SelectDirectory(texts::DefaultDirectoriesCaption, Site()), std::nullopt);
}

// Runs only when VESNOR_SHOT_DIR is set. processEvents lets the shown form lay out and paint
// before it is grabbed.
TEST_F(DefaultDirForm, Screenshot) {
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  TDefaultDir form(Prompter, Site() + "/pages");
  form.show();
  QApplication::processEvents();
  EXPECT_TRUE(form.grab().save(dir + "/defaultdir.png"));
}

}  // namespace
}  // namespace vesnor
