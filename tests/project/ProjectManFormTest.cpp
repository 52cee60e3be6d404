// The project manager window driven as a user would: the list, New and
// Rename, the root picker, the FTP page with its protocol and port, the
// Style page's colours, OK and Cancel.
#include "project/ProjectMan.h"

#include "project/ProjectTexts.h"

#include "ProjectFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace vesnor {
namespace {

using test::ProjectFixture;
namespace texts = projecttexts;

class ProjectManForm : public ProjectFixture {
 protected:
  void SetUp() override {
    // Both roots exist on disk before the settings name them.
    QDir().mkpath(Site());
    QDir().mkpath(Club());
    // Project 1 has an email, login, FTP address and a colour style overriding background and
    // link, all read back by the tests. Project 2 has only a name and root.
    WriteSettings(
        "[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n"
        "[Project1]\r\nName=Home\r\nRoot=" +
        Site().toUtf8() +
        "\r\nEmail=me@example.org\r\nLoginName=me\r\nFTPAddress=ftp.example.org\r\n"
        "ColorStyle=BGCOLOR=\"#FFFFE0\" LINK=\"#0000FF\" \r\n"
        "[Project2]\r\nName=Club\r\nRoot=" +
        Club().toUtf8() + "\r\n");
    Project = Open();
  }

  QString Site() const { return Home.Path("site"); }
  QString Club() const { return Home.Path("club"); }

  TProjectMan& Show() {
    // Each call builds a new form on the shared project and prompter. It is held in Form so it
    // lives to the end of the test.
    Form = std::make_unique<TProjectMan>(*Project, Prompter);
    Form->show();
    return *Form;
  }

  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // A check box takes clicks on its box and caption, not on the row it spans.
  static void Tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  static void Type(QLineEdit* edit, const QString& text) {
    // selectAll first, so the typed keys replace the edit's text instead of adding to it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Picks an entry of the project list as a user does: open it, choose.
  static void Choose(QComboBox* list, int index) {
    list->setFocus();
    list->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it.
    emit list->activated(index);
  }

  std::unique_ptr<TRootDir> Project;
  std::unique_ptr<TProjectMan> Form;
};

TEST_F(ProjectManForm, OpensOnTheCurrentProjectWithItsFourPages) {
  TProjectMan& form = Show();
  EXPECT_EQ(form.windowTitle(), "Project Manager");
  // ASSERT stops the test here, so the title loop never asks for a tab that is not there.
  ASSERT_EQ(form.Pages->count(), 4);
  QStringList titles;
  for (int i = 0; i < 4; ++i) titles << form.Pages->tabText(i);
  EXPECT_EQ(titles, QStringList({"Root / E-mail", "FTP", "Style", "Advanced"}));
  EXPECT_EQ(form.ProjectList->count(), 2);
  EXPECT_EQ(form.ProjectList->currentText(), "Home");
  EXPECT_EQ(form.RootEdit->text(), Site());
  EXPECT_EQ(form.EmailEdit->text(), "me@example.org");
  EXPECT_EQ(form.PasswordEdit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.HTMLEdit->text(), "Project_Root:\\");
  EXPECT_TRUE(form.PassiveBox->isChecked());
  EXPECT_EQ(form.PassiveBox->text(), "Passive mode");
  EXPECT_EQ(form.ProtocolBox->currentText(), "FTP");
  EXPECT_EQ(form.PortBox->value(), 21);
  // The Style page: background and link overridden, the preview in their colours.
  EXPECT_TRUE(form.Overrides[0]->isChecked());
  EXPECT_FALSE(form.Overrides[1]->isChecked());
  EXPECT_TRUE(form.Overrides[2]->isChecked());
  // Stored #FFFFE0 shows as red FF, green FF, blue E0.
  EXPECT_EQ(form.Preview->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xE0));
  EXPECT_EQ(form.Samples[1]->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
  EXPECT_EQ(form.Samples[0]->text(), "Normal text");
}

TEST_F(ProjectManForm, NewARootAndOkCreateAndSelectTheNextProject) {
  TProjectMan& form = Show();
  const QString root = Home.Path("shop");
  // The answer is queued before the click that asks for it.
  Prompter.AnswerText("Shop", texts::NewProjectName);
  Click(form.NewButton);
  EXPECT_EQ(form.ProjectList->count(), 3);
  EXPECT_EQ(form.ProjectList->currentText(), "Shop");
  EXPECT_EQ(form.RootEdit->text(), "");
  EXPECT_EQ(form.HTMLEdit->text(), "Project_Root:\\");
  Prompter.AnswerDirectory(root);
  // A click on the root edit opens the directory picker, which is answered with the shop path.
  Click(form.RootEdit);
  EXPECT_EQ(form.RootEdit->text(), root);
  // The root does not exist yet, so OK asks to create it, and Yes creates it.
  Prompter.ExpectMessage(texts::CreateRootQuestion(root), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  Click(form.OKButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Result().Applied);
  EXPECT_FALSE(form.Result().FirstProject);
  EXPECT_TRUE(QFileInfo(root).isDir());
  // The new project becomes number 3, current, and the count rises to 3.
  EXPECT_EQ(Project->Number, 3);
  EXPECT_EQ(Project->Name, "Shop");
  EXPECT_EQ(Settings().ReadString("WebManager", "CurrentProject", {}), "3");
  EXPECT_EQ(Settings().ReadString("WebManager", "ProjectCount", {}), "3");
  EXPECT_EQ(Settings().ReadString("Project3", "Root", {}), root);
}

TEST_F(ProjectManForm, EditingThenChoosingAnotherProjectAsksTheSaveQuestion) {
  TProjectMan& form = Show();
  form.Pages->setCurrentIndex(1);
  Type(form.FTPAddressEdit, "ftp.home.example");
  // The changed FTP address marks project 1 as changed, so choosing another project asks to save.
  // Yes writes it before Club loads.
  Prompter.ExpectMessage("Settings for \"Home\" have changed. Save the new settings?", TMsgDlgType::mtConfirmation,
                         mbYesNo, TModalResult::mrYes);
  Choose(form.ProjectList, 1);
  EXPECT_EQ(Settings().ReadString("Project1", "FTPAddress", {}), "ftp.home.example");
  EXPECT_EQ(form.ProjectList->currentText(), "Club");
  EXPECT_EQ(form.RootEdit->text(), Club());
  EXPECT_EQ(form.FTPAddressEdit->text(), "");
}

TEST_F(ProjectManForm, CancelAfterBrowsingReturnsToTheStartProject) {
  TProjectMan& form = Show();
  Choose(form.ProjectList, 1);
  // Choosing a project loads it into the shared project object at once.
  EXPECT_EQ(Project->Number, 2);
  Click(form.CancelButton);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  // Cancel returns to project 1 and leaves CurrentProject at 1.
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Project->Name, "Home");
  EXPECT_EQ(Settings().ReadString("WebManager", "CurrentProject", {}), "1");
}

TEST_F(ProjectManForm, ClosingTheWindowAfterBrowsingReturnsToTheStartProjectToo) {
  TProjectMan& form = Show();
  Choose(form.ProjectList, 1);
  // Closing the window acts as Cancel does.
  form.close();
  EXPECT_EQ(Project->Number, 1);
}

TEST_F(ProjectManForm, RenameByButtonDoubleClickAndKey) {
  TProjectMan& form = Show();
  Prompter.AnswerText("Home page", texts::RenameProjectName);
  Click(form.RenameButton);
  EXPECT_EQ(form.ProjectList->itemText(0), "Home page");
  Prompter.AnswerText("Home site", texts::RenameProjectName);
  QTest::mouseDClick(form.ProjectList, Qt::LeftButton);
  EXPECT_EQ(form.ProjectList->itemText(0), "Home site");
  // A letter typed into the list renames too, and is not itself taken.
  Prompter.AnswerText(std::nullopt, texts::RenameProjectName);
  // The queued answer is nullopt, a cancelled prompt, so the name stays. The prompt starts from
  // the current name without the typed X.
  QTest::keyClick(form.ProjectList, Qt::Key_X);
  EXPECT_EQ(form.ProjectList->itemText(0), "Home site");
  EXPECT_EQ(Prompter.History().back().TextRequest.Text, "Home site");
  Click(form.OKButton);
  // OK saves the renamed project.
  EXPECT_TRUE(form.Result().Saved);
  EXPECT_EQ(Settings().ReadString("Project1", "Name", {}), "Home site");
}

TEST_F(ProjectManForm, TheProtocolChoiceShowsItsPortAndIsSaved) {
  TProjectMan& form = Show();
  form.Pages->setCurrentIndex(1);
  form.ProtocolBox->setFocus();
  // Down moves FTP to FTPS to SFTP. The port follows the protocol as 21, 21, then 22, and SFTP
  // disables Passive mode.
  QTest::keyClick(form.ProtocolBox, Qt::Key_Down);
  EXPECT_EQ(form.ProtocolBox->currentText(), "FTPS");
  EXPECT_EQ(form.PortBox->value(), 21);
  QTest::keyClick(form.ProtocolBox, Qt::Key_Down);
  EXPECT_EQ(form.ProtocolBox->currentText(), "SFTP");
  EXPECT_EQ(form.PortBox->value(), 22);
  EXPECT_FALSE(form.PassiveBox->isEnabled());
  form.PortBox->setFocus();
  form.PortBox->selectAll();
  QTest::keyClicks(form.PortBox, "2222");
  EXPECT_EQ(form.PortBox->value(), 2222);
  Tick(form.PassiveBox);  // disabled: no change
  Click(form.OKButton);
  EXPECT_TRUE(form.Result().Saved);
  EXPECT_EQ(Settings().ReadString("Project1", "Protocol", {}), "SFTP");
  EXPECT_EQ(Settings().ReadString("Project1", "Port", {}), "2222");
  // Passive stays 1 because the disabled box ignored the tick.
  EXPECT_EQ(Settings().ReadString("Project1", "Passive", {}), "1");
}

TEST_F(ProjectManForm, PassiveModeIsAProjectKey) {
  TProjectMan& form = Show();
  form.Pages->setCurrentIndex(1);
  Type(form.PasswordEdit, "secret");
  // The edit shows six masked characters, never the password.
  EXPECT_EQ(form.PasswordEdit->displayText().size(), 6);
  EXPECT_NE(form.PasswordEdit->displayText(), "secret");
  Tick(form.PassiveBox);
  EXPECT_FALSE(form.PassiveBox->isChecked());
  Click(form.OKButton);
  EXPECT_EQ(Settings().ReadString("Project1", "Passive", {}), "0");
  // After OK the project holds the plain password.
  EXPECT_EQ(Project->Password, "secret");
}

TEST_F(ProjectManForm, ColoursComeFromTheColourDialogAndClearingDropsThem) {
  TProjectMan& form = Show();
  form.Pages->setCurrentIndex(2);
  // Colours are in platform order 0x00BBGGRR. 0x00102030 shows as red 30, green 20, blue 10 and is
  // stored as #302010.
  Prompter.AnswerColor(TColorDialogResult{0x00102030, {}});
  Tick(form.Overrides[1]);  // Override text
  EXPECT_TRUE(form.Overrides[1]->isChecked());
  EXPECT_EQ(form.Samples[0]->palette().color(QPalette::WindowText), QColor(0x30, 0x20, 0x10));
  // A click on a sample text chooses its colour as well.
  Prompter.AnswerColor(TColorDialogResult{0x000000FF, {}});
  // Samples[3] is the visited-link sample, so its click ticks Overrides[4]. 0x0000FF is pure red,
  // stored as #FF0000.
  Click(form.Samples[3]);
  EXPECT_TRUE(form.Overrides[4]->isChecked());
  // A cancelled colour dialog leaves the box clear.
  Prompter.AnswerColor(std::nullopt);
  // The cancelled dialog leaves the active-link box clear.
  Tick(form.Overrides[3]);
  EXPECT_FALSE(form.Overrides[3]->isChecked());
  // Clearing the background gives the preview the form's own window colour.
  Tick(form.Overrides[0]);  // clear the background
  EXPECT_EQ(form.Preview->palette().color(QPalette::Window), form.palette().color(QPalette::Window));
  Click(form.OKButton);
  // Background is dropped, link is kept from the start settings and active link stays unset.
  EXPECT_EQ(Settings().ReadString("Project1", "ColorStyle", {}), "TEXT=\"#302010\" LINK=\"#0000FF\" VLINK=\"#FF0000\"");
}

TEST_F(ProjectManForm, APageDirectoryOutsideTheRootIsRefusedAndOneInsideIsShown) {
  QDir().mkpath(Site() + "/pages");
  TProjectMan& form = Show();
  form.Pages->setCurrentIndex(3);
  // A directory outside the root gets an error, and the edit keeps its text.
  Prompter.AnswerDirectory(Club());
  Prompter.ExpectMessage(texts::NotConsistent(Club(), Site()), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Click(form.HTMLEdit);
  EXPECT_EQ(form.HTMLEdit->text(), "Project_Root:\\");
  Prompter.AnswerDirectory(Site() + "/pages");
  Click(form.HTMLEdit);
  // A directory inside the root shows as the root prefix plus its relative path.
  EXPECT_EQ(form.HTMLEdit->text(), "Project_Root:\\pages");
  // The caption the picker was opened with is read from the last history entry.
  EXPECT_EQ(Prompter.History().back().Text, texts::DefaultDirectoriesCaption);
}

TEST_F(ProjectManForm, OkWithoutARootOnANewProjectSaysSoAndStaysOpen) {
  TProjectMan& form = Show();
  Prompter.AnswerText("Empty", texts::NewProjectName);
  Click(form.NewButton);
  Prompter.ExpectMessage(texts::NoRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // OK with no root shows the error and keeps the form open on the new project.
  Click(form.OKButton);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ProjectList->currentText(), "Empty");
  Click(form.CancelButton);
  // After Cancel the project is 1 and the count is 2, so the new project was never saved.
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Settings().ReadString("WebManager", "ProjectCount", {}), "2");
}

// Pictures of each page, made when VESNOR_SHOT_DIR names a directory.
TEST_F(ProjectManForm, Screenshots) {
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  // Skipped unless the variable names a directory.
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  TProjectMan& form = Show();
  const QStringList names = {"root", "ftp", "style", "advanced"};
  for (int i = 0; i < 4; ++i) {
    form.Pages->setCurrentIndex(i);
    // processEvents lets the chosen tab paint before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/projectman-" + names[i] + ".png"));
  }
  form.Pages->setCurrentIndex(1);
  // Index 2 is SFTP, pictured with its port and the Passive box disabled.
  form.ProtocolBox->setCurrentIndex(2);
  EXPECT_TRUE(form.grab().save(dir + "/projectman-ftp-sftp.png"));
}

}  // namespace
}  // namespace vesnor
