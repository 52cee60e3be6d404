// The getting-started assistant driven as a user would: the pages in turn
// with their buttons, the browser page, the e-mail guess, Change Directory,
// files dropped from a file manager, Finish and Cancel.
#include "preview/InstallForm.h"

#include "project/ProjectTexts.h"

#include "PreviewTestSupport.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

namespace texts = projecttexts;
using test::TRecordingStarter;

class InstallFormTest : public ::testing::Test {
 protected:
  // The form proposes a project folder below the user's home, so that home must exist before any
  // form is shown.
  void SetUp() override { QDir().mkpath(UserHome()); }

  QString UserHome() const { return Home.Path("home/ann"); }

  static TBrowserDetection FirefoxFound() {
    TBrowserDetection found;
    found.ExplorerFound = found.Browsers.RunExplorer = true;
    found.Browsers.ExplorerPath = "/usr/bin/firefox";
    return found;
  }

  // The detection is applied before the form is built, because it decides which page opens first.
  // The default argument is evaluated anew at each call.
  TInstallForm& Show(const TBrowserDetection& found = FirefoxFound()) {
    Browsers.SetDetection(found);
    Form = std::make_unique<TInstallForm>(Prompter, Home.Path("VESNOR.INI"), Browsers, UserHome());
    Form->show();
    return *Form;
  }

  // Casts the current page to QGroupBox, so every page widget must be one.
  QString Caption() const { return static_cast<QGroupBox*>(Form->Pages->currentWidget())->title(); }
  // Which of Previous, Next, Finish are enabled.
  std::string Buttons() const {
    std::string b;
    // Enabled buttons show their letter and disabled ones a dash: for example, P-F means Previous
    // and Finish only.
    b += Form->PreviousButton->isEnabled() ? 'P' : '-';
    b += Form->NextButton->isEnabled() ? 'N' : '-';
    b += Form->FinishButton->isEnabled() ? 'F' : '-';
    return b;
  }
  // Near the left edge: a check or radio button takes clicks on its box and caption only.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
  // selectAll makes the typed text replace whatever the edit held before.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Imitates a file-manager drag with the files as local-file URLs. The form must accept the enter
  // event, otherwise the assertion stops the test before the drop is sent.
  void Drop(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form.get(), &drop);
  }

  test::TTestHome Home;
  test::TScriptedPrompter Prompter;
  TRecordingStarter Starter;
  TInstallBrowsers Browsers{Prompter, Starter};
  std::unique_ptr<TInstallForm> Form;
};

// The pages run browser, project, provider, import question. On the import question Next stays
// disabled until Yes is chosen, while Finish is enabled. Back on the browser page after visiting
// the later pages, Finish is enabled too.
TEST_F(InstallFormTest, NextAndPreviousGoThroughThePagesWithTheirButtons) {
  Show(TBrowserDetection{});  // no browser found: the browser page comes first
  EXPECT_EQ(Form->windowTitle(), "Getting started");
  EXPECT_EQ(Caption(), "Your internet-browser");
  EXPECT_EQ(Buttons(), "-N-");
  Click(Form->NextButton);
  EXPECT_EQ(Caption(), "Your new project's name and location");
  EXPECT_EQ(Buttons(), "PN-");
  Click(Form->NextButton);
  EXPECT_EQ(Caption(), "Your internet provider");
  Click(Form->NextButton);
  EXPECT_EQ(Caption(), "Importing existing files");
  EXPECT_TRUE(Form->NoButton->isChecked());
  EXPECT_EQ(Buttons(), "P-F");
  Click(Form->YesButton);
  EXPECT_EQ(Buttons(), "PNF");
  Click(Form->NextButton);
  EXPECT_EQ(Caption(), "Import existing HTML files");
  EXPECT_EQ(Buttons(), "P-F");
  EXPECT_EQ(Form->Instruction->toPlainText(), texts::ImportInstruction.join('\n'));
  Click(Form->PreviousButton);
  Click(Form->NoButton);
  EXPECT_EQ(Buttons(), "P-F");
  for (int i = 0; i < 3; ++i) Click(Form->PreviousButton);
  EXPECT_EQ(Caption(), "Your internet-browser");
  EXPECT_EQ(Buttons(), "-NF");
}

// Because a browser was found, the form opens on the project page. Only the found kind's choice is
// enabled, and clicking it clears that kind's choice in the page model.
TEST_F(InstallFormTest, TheBrowserPageOffersOnlyTheBrowsersFoundAndInstallsOne) {
  Show();
  EXPECT_EQ(Caption(), "Your new project's name and location");  // a browser was found
  Click(Form->PreviousButton);
  EXPECT_EQ(Form->BrowserChoices[0]->text(), "Netscape ");
  EXPECT_EQ(Form->InstallButtons[1]->text(), "Install Mosaic");
  EXPECT_FALSE(Form->BrowserChoices[0]->isEnabled());
  EXPECT_FALSE(Form->BrowserChoices[1]->isEnabled());
  EXPECT_TRUE(Form->BrowserChoices[2]->isEnabled());
  EXPECT_TRUE(Form->BrowserChoices[2]->isChecked());
  EXPECT_EQ(Form->BrowserPaths[2]->text(), "/usr/bin/firefox");
  EXPECT_EQ(Form->BrowserPaths[0]->text(), "None");
  Click(Form->BrowserChoices[2]);
  EXPECT_FALSE(Browsers.Chosen(TBrowserKind::bkExplorer));
  // No software centre on this PATH: the button says where to get a browser.
  test::TEnvGuard path{"PATH", Home.Path("nothing").toLocal8Bit()};
  Prompter.ExpectMessage(NoSoftwareTool);
  Click(Form->InstallButtons[0]);
  EXPECT_TRUE(Starter.Calls.empty());
}

// Leaving the e-mail edit runs the guess. A domain already filled in is kept, and the login comes
// from the part of the address before @.
TEST_F(InstallFormTest, LeavingTheEmailEditGuessesTheFtpData) {
  Show();
  Click(Form->NextButton);
  Type(Form->DomainEdit, "ftp.provider.nl");
  Type(Form->EmailEdit, "ann@provider.nl");
  Prompter.ExpectMessage(texts::TriedToGuess, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Form->LoginEdit->setFocus();
  QTest::keyClick(Form->EmailEdit, Qt::Key_Return);
  EXPECT_EQ(Form->DomainEdit->text(), "ftp.provider.nl");  // filled already: kept
  EXPECT_EQ(Form->LoginEdit->text(), "ann");
}

// The directory label tracks the typed name as a subfolder of the home. A folder picked with
// Change Directory is used as it is, so the new-subfolder box is cleared.
TEST_F(InstallFormTest, ChangeDirectoryAndTheNewFolderChoice) {
  Show();
  EXPECT_EQ(Form->DirectoryLabel->text(), UserHome() + "/My First Homepage");
  EXPECT_TRUE(Form->NewSubdirectoryBox->isChecked());
  Type(Form->NameEdit, "Ann's Site");
  EXPECT_EQ(Form->DirectoryLabel->text(), UserHome() + "/Ann's Site");
  QDir().mkpath(Home.Path("www"));
  Prompter.AnswerDirectory(Home.Path("www"));
  Click(Form->ChangeDirectoryButton);
  EXPECT_EQ(Prompter.History().back().Text, texts::DefaultDirectoriesCaption);
  EXPECT_EQ(Form->DirectoryLabel->text(), Home.Path("www"));
  EXPECT_FALSE(Form->NewSubdirectoryBox->isChecked());
}

// Only files below the chosen directory are listed, named relative to it with backslash
// separators. Finish writes them as empty keys of AllHTML in the first project's file.
TEST_F(InstallFormTest, DroppedFilesBelowTheHomepageDirectoryAreListed) {
  Show();
  QDir().mkpath(Home.Path("www"));
  Prompter.AnswerDirectory(Home.Path("www"));
  Click(Form->ChangeDirectoryButton);
  Touch(Home.Path("www/index.htm"));
  Touch(Home.Path("www/sub/page.htm"));
  Touch(Home.Path("elsewhere.htm"));
  for (int i = 0; i < 2; ++i) Click(Form->NextButton);
  Click(Form->YesButton);
  Click(Form->NextButton);
  Drop({Home.Path("www/index.htm"), Home.Path("elsewhere.htm"), Home.Path("www/sub/page.htm")});
  ASSERT_EQ(Form->ImportList->count(), 2);
  EXPECT_EQ(Form->ImportList->item(0)->text(), "index.htm");
  EXPECT_EQ(Form->ImportList->item(1)->text(), "sub\\page.htm");
  Click(Form->FinishButton);
  EXPECT_EQ(Form->result(), QDialog::Accepted);
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nindex.htm=\r\nsub\\page.htm=\r\n");
}

// Cancel on the third page leaves behind neither the settings file nor the proposed project
// folder.
TEST_F(InstallFormTest, CancelWritesNothing) {
  Show();
  Click(Form->NextButton);
  Click(Form->NextButton);
  Click(Form->CancelButton);
  EXPECT_EQ(Form->result(), QDialog::Rejected);
  EXPECT_FALSE(QFile::exists(Home.Path("VESNOR.INI")));
  EXPECT_FALSE(QFile::exists(UserHome() + "/My First Homepage"));
}

// Pictures of each page, made when VESNOR_SHOT_DIR names a directory.
TEST_F(InstallFormTest, Screenshots) {
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  Touch(UserHome() + "/My First Homepage/index.htm");
  Show();
  Click(Form->PreviousButton);
  const QStringList names = {"browser", "project", "internet", "final", "import"};
  // Each step saves a picture of the current page and then moves on. Yes is clicked on the fourth
  // page so that Next leads to the import page, where a file is dropped before its picture is
  // taken.
  for (int i = 0; i < 5; ++i) {
    if (i == 3) Click(Form->YesButton);
    if (i == 4) Drop({UserHome() + "/My First Homepage/index.htm"});
    QApplication::processEvents();
    EXPECT_TRUE(Form->grab().save(dir + "/install-" + names[i] + ".png"));
    if (i < 4) Click(Form->NextButton);
  }
}

}  // namespace
}  // namespace vesnor
