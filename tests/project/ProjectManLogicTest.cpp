// The project manager's logic on real settings files: the list, New, Rename,
// choosing another project, the root and its file lists, the directories and
// the style, saving, OK, Cancel and closing.
#include "project/ProjectManLogic.h"

#include "platform/ByteText.h"
#include "project/ProjectTexts.h"

#include "ProjectFixture.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <ostream>

namespace vesnor {
namespace {

using test::ProjectFixture;
namespace texts = projecttexts;

// Two projects, the first current, each with a root of its own on disk.
class ProjectManTest : public ProjectFixture {
 protected:
  void SetUp() override {
    // mkpath makes site, site/pages and site/pages/img in one call, so the HTML and Images
    // directories stored for project 1 exist on disk, and so does the second root.
    QDir().mkpath(Site() + "/pages/img");
    QDir().mkpath(Club());
    WriteSettings(
        "[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n"
        "[OpenProject1Files]\r\n" +
        Site().toUtf8() +
        "/pages/a.htm=\r\n"
        "[Project1]\r\nName=Home\r\nRoot=" +
        Site().toUtf8() +
        "\r\nHTML=Project_Root:\\pages\r\nImages=Project_Root:\\pages\\img\r\nEmail=me@example.org\r\n"
        "LoginName=me\r\nFTPAddress=ftp.example.org\r\nColorStyle=TEXT=\"#102030\"\r\n"
        "Palette=0000FF\r\n"
        "[Project2]\r\nName=Club\r\nRoot=" +
        Club().toUtf8() + "\r\nPassive=0\r\n");
  }

  // Both roots sit under the fixture's home directory, so each test gets fresh paths.
  QString Site() const { return Home.Path("site"); }
  QString Club() const { return Home.Path("club"); }

  // The project object as the main window holds it, and the dialog opened on it.
  TProjectManLogic& OpenDialog() {
    // Project is declared before Logic, so Logic is destroyed first, while the project object it
    // was built on still exists.
    Project = Open();
    Logic = std::make_unique<TProjectManLogic>(*Project, Prompter);
    Logic->Open();
    // Checking right after Open makes every test start from a state the logic itself accepts.
    Logic->CheckInvariants();
    return *Logic;
  }

  // An error box offers only OK and is answered OK. The prompter must see exactly this text, type
  // and button set.
  void ExpectError(const QString& text) {
    Prompter.ExpectMessage(text, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  }

  // These are kept as members so a test can still inspect the project object after OK or Close has
  // run.
  std::unique_ptr<TRootDir> Project;
  std::unique_ptr<TProjectManLogic> Logic;
};

// ---------------------------------------------------------------- opening and the list

TEST_F(ProjectManTest, OpensOnTheCurrentProjectWithItsPagesFilled) {
  TProjectManLogic& logic = OpenDialog();
  EXPECT_EQ(logic.Names(), QStringList({"Home", "Club"}));
  // ShownIndex counts list rows from 0, while StartNumber is the 1-based project number taken from
  // CurrentProject=1.
  EXPECT_EQ(logic.ShownIndex(), 0);
  EXPECT_EQ(logic.StartNumber(), 1);
  const TProjectEdits& e = logic.Edits();
  EXPECT_EQ(e.Root, Site());
  EXPECT_EQ(e.Email, "me@example.org");
  EXPECT_EQ(e.LoginName, "me");
  EXPECT_EQ(e.FTPAddress, "ftp.example.org");
  EXPECT_EQ(e.HTMLText, "Project_Root:\\pages");
  EXPECT_EQ(e.ImagesText, "Project_Root:\\pages\\img");
  EXPECT_TRUE(e.Passive);  // no key: passive
  // TEXT="#102030" in the stored ColorStyle is what turns the text colour's override on.
  EXPECT_TRUE(e.Style[TStyleColor::scText].Override);
  // Project 1 has no ImageStyle key, so the image text is the root prefix with nothing after it.
  EXPECT_EQ(e.Style.ImageText, "Project_Root:\\");
  // Loading the pages at open does not count as an edit.
  EXPECT_FALSE(logic.Modified());
}

TEST_F(ProjectManTest, WithoutACurrentProjectNothingIsShownAndNewTakesTheNextNumber) {
  // CurrentProject=0 stands for no default project, so opening reports it with the message
  // expected on the next line.
  TProfileFile(SettingsPath()).WriteInteger("WebManager", "CurrentProject", 0);
  Prompter.ExpectMessage("No default project available.");
  TProjectManLogic& logic = OpenDialog();
  // The projects there are listed, so a new one does not overwrite project 1.
  EXPECT_EQ(logic.Names(), QStringList({"Home", "Club"}));
  // An index of -1 means no row is shown, although the list is filled.
  EXPECT_EQ(logic.ShownIndex(), -1);
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  // The number follows ProjectCount=2, giving 3. This is why the list had to be read even with no
  // current project.
  EXPECT_EQ(logic.ShownNumber(), 3);
  // Club exists on disk, so OK asks no question about creating the root.
  logic.SetRoot(Club());
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Close);
  EXPECT_TRUE(result.Applied);
  // FirstProject is set because the dialog opened with no project applied.
  EXPECT_TRUE(result.FirstProject);
  EXPECT_EQ(Project->Number, 3);
  EXPECT_FALSE(Project->NoProject);
  // OK writes only the new section and the two WebManager counters; project 1 keeps its name.
  EXPECT_EQ(Settings().ReadString("Project1", "Name", {}), "Home");
  EXPECT_EQ(Settings().ReadString("Project3", "Name", {}), "Shop");
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 3);
  EXPECT_EQ(Settings().ReadInteger("WebManager", "ProjectCount", 0), 3);
}

TEST_F(ProjectManTest, WithNothingShownThePagesTakeNoInput) {
  TProfileFile(SettingsPath()).WriteInteger("WebManager", "CurrentProject", 0);
  Prompter.ExpectMessage("No default project available.");
  TProjectManLogic& logic = OpenDialog();
  // With nothing shown, each edit call below is ignored, which is why Modified stays false
  // afterwards.
  logic.SetText(TProjectEdit::peEmail, "x@y");
  logic.SetPassive(false);
  logic.OverrideClick(TStyleColor::scText, false);
  logic.SetRoot(Club());
  logic.HTMLDirectoryClick();
  logic.Rename();
  EXPECT_FALSE(logic.Modified());
  // Choose returns true here because nothing was modified, so no save question comes first.
  EXPECT_TRUE(logic.Choose(1));  // nothing to save first
  EXPECT_EQ(logic.Edits().Root, Club());
}

// This test uses the plain fixture, which writes no settings file, so the list starts empty and no
// project is current.
TEST_F(ProjectFixture, FirstProjectFromAnEmptySettingsDirectory) {
  Prompter.ExpectMessage("No default project available.");
  auto project = Open();
  TProjectManLogic logic(*project, Prompter);
  logic.Open();
  EXPECT_TRUE(logic.Names().isEmpty());
  // The blanks around the name are trimmed, as the check on project->Name shows.
  Prompter.AnswerText("  My Site ", texts::NewProjectName);
  logic.New();
  // No list file exists, so RootClick goes straight to the directory picker without a warning.
  Prompter.AnswerDirectory(Home.Dir());
  logic.RootClick();
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Applied && result.FirstProject && result.Close);
  // With no ProjectCount stored, the first new project gets number 1.
  EXPECT_EQ(project->Number, 1);
  EXPECT_EQ(project->Name, "My Site");
  EXPECT_EQ(project->RootDir, Home.Dir());
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 1);
  EXPECT_EQ(Settings().ReadInteger("WebManager", "ProjectCount", 0), 1);
}

TEST_F(ProjectManTest, NamesThatAreEmptyOrBlanksAreRefused) {
  TProjectManLogic& logic = OpenDialog();
  // A name made only of blanks is reported as empty, and no list entry is added.
  Prompter.AnswerText("   ", texts::NewProjectName);
  ExpectError("Please enter a name for the project.");
  logic.New();
  EXPECT_EQ(logic.Names().size(), 2);
  Prompter.AnswerText(" \t ", texts::RenameProjectName);
  ExpectError("Please enter a name for the project.");
  logic.Rename();
  // nullopt stands for a cancelled text dialog: nothing changes and no error is shown.
  Prompter.AnswerText(std::nullopt, texts::RenameProjectName);
  logic.Rename();
  EXPECT_EQ(logic.Names(), QStringList({"Home", "Club"}));
  EXPECT_FALSE(logic.Modified());
  Prompter.AnswerText(" Home Page ", texts::RenameProjectName);
  logic.Rename();
  EXPECT_EQ(logic.Names(), QStringList({"Home Page", "Club"}));
  EXPECT_TRUE(logic.Modified());
  // The last request was the one answered " Home Page ". Its starting text is still "Home",
  // because both earlier renames were refused or cancelled.
  EXPECT_EQ(Prompter.History().back().TextRequest.Text, "Home");  // the question starts from the name
}

// ---------------------------------------------------------------- choosing another project

TEST_F(ProjectManTest, ChoosingAnotherProjectAfterEditingAsksToSaveItByName) {
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerText("Home Page", texts::RenameProjectName);
  logic.Rename();
  logic.SetText(TProjectEdit::peFTPDirectory, "/www");
  // The question quotes the renamed list entry, not the name still stored in the settings file.
  Prompter.ExpectMessage("Settings for \"Home Page\" have changed. Save the new settings?", TMsgDlgType::mtConfirmation,
                         mbYesNo, TModalResult::mrYes);
  // Yes saves both the rename and the FTP directory before the switch, so Choose reports success.
  EXPECT_TRUE(logic.Choose(1));
  EXPECT_EQ(Settings().ReadString("Project1", "Name", {}), "Home Page");
  EXPECT_EQ(Settings().ReadString("Project1", "FTPDirectory", {}), "/www");
  // The chosen project is shown, unmodified; the settings still name the first.
  EXPECT_EQ(Project->Number, 2);
  EXPECT_EQ(logic.Edits().Root, Club());
  // Project 2's Passive=0 is read, unlike project 1, which has no key.
  EXPECT_FALSE(logic.Edits().Passive);
  EXPECT_FALSE(logic.Modified());
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 1);
}

TEST_F(ProjectManTest, AnsweringNoLeavesTheProjectAsItWas) {
  TProjectManLogic& logic = OpenDialog();
  logic.SetText(TProjectEdit::peEmail, "other@example.org");
  // No discards the edit: nothing is written, and the switch still goes ahead.
  Prompter.ExpectMessage(texts::SaveQuestion("Home"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrNo);
  EXPECT_TRUE(logic.Choose(1));
  EXPECT_EQ(Settings().ReadString("Project1", "Email", {}), "me@example.org");
  // Choosing project 1 again reloads it from the settings file, so the discarded e-mail is gone.
  logic.Choose(0);
  EXPECT_EQ(logic.Edits().Email, "me@example.org");
}

TEST_F(ProjectManTest, ASaveRefusedWhileChoosingKeepsTheShownProject) {
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  // Yes tries to save a new project that has no root. The save fails with the error below, and
  // Choose returns false.
  Prompter.ExpectMessage(texts::SaveQuestion("Shop"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  ExpectError("No Project Root Directory was given.");
  EXPECT_FALSE(logic.Choose(0));
  // The new entry, third in the list, stays shown and stays modified, and no Project3 section is
  // written.
  EXPECT_EQ(logic.ShownIndex(), 2);
  EXPECT_TRUE(logic.Modified());
  EXPECT_FALSE(Settings().Load().SectionExists("Project3"));
  logic.CheckInvariants();
}

TEST_F(ProjectManTest, ANewProjectNotSavedLeavesTheList) {
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  // No to saving an unsaved new project removes its entry from the list, so number 3 is free
  // again.
  Prompter.ExpectMessage(texts::SaveQuestion("Shop"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrNo);
  Prompter.AnswerText("Market", texts::NewProjectName);
  logic.New();
  // Its number is free again for the next one.
  EXPECT_EQ(logic.Names(), QStringList({"Home", "Club", "Market"}));
  EXPECT_EQ(logic.ShownNumber(), 3);
  Prompter.ExpectMessage(texts::SaveQuestion("Market"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrNo);
  // Leaving Market unsaved drops it in the same way, and the list is back to the two stored
  // projects.
  logic.Choose(1);
  EXPECT_EQ(logic.Names(), QStringList({"Home", "Club"}));
  logic.CheckInvariants();
}

TEST_F(ProjectManTest, NewAsksToSaveTheShownProjectFirst) {
  TProjectManLogic& logic = OpenDialog();
  logic.SetText(TProjectEdit::peLoginName, "admin");
  // New asks about the modified shown project before asking for the new name. Yes writes the login
  // name.
  Prompter.ExpectMessage(texts::SaveQuestion("Home"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  EXPECT_EQ(Settings().ReadString("Project1", "LoginName", {}), "admin");
  // The new project starts empty, the directories at the root.
  const TProjectEdits& e = logic.Edits();
  EXPECT_EQ(logic.ShownNumber(), 3);
  EXPECT_EQ(e.Root, "");
  EXPECT_EQ(e.Email, "");
  EXPECT_EQ(e.WWW, "");
  // A new project's directories are the bare prefix, meaning the root itself.
  EXPECT_EQ(e.HTMLText, "Project_Root:\\");
  EXPECT_EQ(e.ImagesText, "Project_Root:\\");
  // The style is a default-constructed TPageStyle, so the override TEXT colour of project 1 is not
  // carried over.
  EXPECT_EQ(e.Style, TPageStyle());
  EXPECT_TRUE(e.Passive);
}

// ---------------------------------------------------------------- OK, Cancel, closing

TEST_F(ProjectManTest, OkAppliesAnotherProjectAndFilesTheOpenFilesOfTheFirst) {
  TProjectManLogic& logic = OpenDialog();
  // The project object now holds project 2, and OK below applies it.
  logic.Choose(1);
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Close);
  EXPECT_TRUE(result.Applied);
  // FirstProject is false because a project was already applied when the dialog opened.
  EXPECT_FALSE(result.FirstProject);
  EXPECT_EQ(Project->Number, 2);
  EXPECT_EQ(Project->PrevNumber, 2);  // the project the user works with now
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 2);
  // The applied project starts with no open files. The open files of project 1 stay filed under
  // OpenProject1Files for later.
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Settings().ReadNames("OpenProject1Files"), QStringList{Site() + "/pages/a.htm"});
  logic.Close();  // closing after OK keeps the applied project
  EXPECT_EQ(Project->Number, 2);
}

TEST_F(ProjectManTest, OkOnTheStartProjectSavesItWhenModified) {
  TProjectManLogic& logic = OpenDialog();
  // The e-mail edit counts as a change like the others.
  logic.SetText(TProjectEdit::peEmail, "new@example.org");
  logic.SetPassive(false);
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Close);
  EXPECT_TRUE(result.Saved);
  // Applied stays false because the project kept is the one the dialog opened on.
  EXPECT_FALSE(result.Applied);
  EXPECT_EQ(Settings().ReadString("Project1", "Email", {}), "new@example.org");
  // Passive false is stored as the string "0".
  EXPECT_EQ(Settings().ReadString("Project1", "Passive", {}), "0");
  EXPECT_EQ(Project->Email, "new@example.org");
}

TEST_F(ProjectManTest, TheProtocolTakesItsPortAlongUnlessOneWasChosenAndBothAreSaved) {
  TProjectManLogic& logic = OpenDialog();
  // Project 1 stores no Protocol key, so it shows FTP with its port 21.
  EXPECT_EQ(logic.Edits().Protocol, upFtp);
  EXPECT_EQ(logic.Edits().Port, 21);
  logic.SetProtocol(upSftp);
  EXPECT_TRUE(logic.Modified());
  // The port was untouched, so it follows the protocol: SFTP gives 22.
  EXPECT_EQ(logic.Edits().Port, 22);
  logic.SetPort(2222);
  logic.SetProtocol(upFtps);
  // A port set by the user is not replaced when the protocol changes again.
  EXPECT_EQ(logic.Edits().Port, 2222);  // the user's port stays
  ASSERT_TRUE(logic.OK().Saved);
  // The protocol is written by name and the port as a decimal string.
  EXPECT_EQ(Settings().ReadString("Project1", "Protocol", {}), "FTPS");
  EXPECT_EQ(Settings().ReadString("Project1", "Port", {}), "2222");
  // Another project shows its own protocol.
  ASSERT_TRUE(logic.Choose(1));
  EXPECT_EQ(logic.Edits().Protocol, upFtp);
  EXPECT_EQ(logic.Edits().Port, 21);
}

TEST_F(ProjectManTest, OkOnAnUnchangedStartProjectWritesNothing) {
  // The text is captured before the dialog opens, so the check covers opening as well as OK. It
  // compares byte for byte.
  const QByteArray before = SettingsText();
  TProjectManLogic& logic = OpenDialog();
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Close);
  EXPECT_FALSE(result.Saved || result.Applied);
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(ProjectManTest, OkWithAnEmptyRootOnANewProjectSaysSoAndStaysOpen) {
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  const QByteArray before = SettingsText();
  // The error comes before any write, and Close is false, so the dialog stays open.
  ExpectError("No Project Root Directory was given.");
  EXPECT_FALSE(logic.OK().Close);
  EXPECT_EQ(SettingsText(), before);
  // Cancel then returns to the start project.
  logic.Close();
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Project->Name, "Home");
  logic.CheckInvariants();
}

TEST_F(ProjectManTest, CancelAfterBrowsingReturnsToTheStartProjectWithItsPalette) {
  TProjectManLogic& logic = OpenDialog();
  logic.Choose(1);
  logic.Choose(0);
  logic.Choose(1);
  // After several switches, Cancel restores project 1, and the stored CurrentProject was never
  // changed.
  logic.Close();
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Project->Name, "Home");
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 1);
  logic.CheckInvariants();
}

TEST_F(ProjectManTest, ThePaletteTheColourBarChangedSurvivesBrowsing) {
  Project = Open();
  // The palette is changed in memory only, before the dialog opens; the stored palette is still
  // 0000FF.
  Project->Palette = {"00FF00", "FF0000"};  // Add Color, not yet saved
  // The logic is local here, so the fixture's Logic member stays empty.
  TProjectManLogic logic(*Project, Prompter);
  logic.Open();
  logic.Choose(1);
  logic.Close();
  // The unsaved palette survives the switch to project 2 and the cancel back to project 1.
  EXPECT_EQ(Project->Palette, QStringList({"00FF00", "FF0000"}));
}

TEST_F(ProjectManTest, OkWithoutChangesOnAProjectWithoutRootReturnsToTheStart) {
  // Project 2 now has no root, so it cannot be applied.
  TProfileFile(SettingsPath()).DeleteKey("Project2", "Root");
  TProjectManLogic& logic = OpenDialog();
  logic.Choose(1);
  // OK without changes on such a project closes without applying it, and the object returns to
  // project 1.
  const TProjectManResult result = logic.OK();
  EXPECT_TRUE(result.Close);
  EXPECT_FALSE(result.Applied);
  EXPECT_EQ(Project->Number, 1);
}

// ---------------------------------------------------------------- the root and its file lists

class RootChange : public ProjectManTest {
 protected:
  void SetUp() override {
    ProjectManTest::SetUp();
    // P1.INI in the home directory holds file lists (AllHTML and Assembly). The tests below treat
    // it as project 1's lists, which a change of root puts at risk.
    Home.WriteFile("P1.INI", "[AllHTML]\r\nindex.htm=\r\n[Assembly]\r\nHeader=head.htm\r\n");
  }
  bool ListsExist() const { return QFile::exists(Home.Path("P1.INI")); }
  // The root warning is a Yes/No warning box; the tests choose the answer.
  void ExpectWarning(TModalResult answer) {
    Prompter.ExpectMessage(texts::RootWarning, TMsgDlgType::mtWarning, mbYesNo, answer);
  }
};

TEST_F(RootChange, NoToTheWarningChangesNothing) {
  TProjectManLogic& logic = OpenDialog();
  // No to the warning ends the click: no picker is shown, and nothing counts as modified.
  ExpectWarning(TModalResult::mrNo);
  logic.RootClick();
  EXPECT_EQ(logic.Edits().Root, Site());
  EXPECT_FALSE(logic.Modified());
}

TEST_F(RootChange, ListsAreDeletedOnlyWhenOkCommitsTheNewRoot) {
  TProjectManLogic& logic = OpenDialog();
  ExpectWarning(TModalResult::mrYes);
  // The trailing slash from the picker is dropped, as the next check shows.
  Prompter.AnswerDirectory(Club() + "/");
  logic.RootClick();
  EXPECT_EQ(logic.Edits().Root, Club());
  // A new root sends both directories back to the root itself.
  EXPECT_EQ(logic.Edits().HTMLText, "Project_Root:\\");
  EXPECT_EQ(logic.Edits().ImagesText, "Project_Root:\\");
  // Choosing the root only marks the change; the lists are deleted when OK saves it.
  EXPECT_TRUE(ListsExist());
  EXPECT_TRUE(logic.OK().Saved);
  EXPECT_FALSE(ListsExist());
  // Saving the new root also removes the stored open-file list of project 1.
  EXPECT_FALSE(Settings().Load().SectionExists("OpenProject1Files"));
  EXPECT_EQ(Settings().ReadString("Project1", "Root", {}), Club());
  EXPECT_EQ(Settings().ReadString("Project1", "HTML", {}), "Project_Root:\\");
}

TEST_F(RootChange, CancelKeepsTheLists) {
  TProjectManLogic& logic = OpenDialog();
  ExpectWarning(TModalResult::mrYes);
  Prompter.AnswerDirectory(Club());
  logic.RootClick();
  // Close discards the new root, so the lists and the stored root stay.
  logic.Close();
  EXPECT_TRUE(ListsExist());
  EXPECT_EQ(Settings().ReadString("Project1", "Root", {}), Site());
}

TEST_F(RootChange, ACancelledPickerKeepsTheListsEvenAfterSaving) {
  TProjectManLogic& logic = OpenDialog();
  ExpectWarning(TModalResult::mrYes);
  // A cancelled picker leaves the root as it was, so the later save has no root change to commit.
  Prompter.AnswerDirectory(std::nullopt);
  logic.RootClick();
  logic.SetText(TProjectEdit::peWWW, "http://example.org/");
  EXPECT_TRUE(logic.OK().Saved);
  EXPECT_TRUE(ListsExist());
}

TEST_F(RootChange, TheSameRootChosenAgainKeepsTheLists) {
  TProjectManLogic& logic = OpenDialog();
  ExpectWarning(TModalResult::mrYes);
  Prompter.AnswerDirectory(Club());
  logic.RootClick();
  // The warning was answered; choosing again does not ask twice.
  Prompter.AnswerDirectory(Site());
  logic.RootClick();
  logic.OK();
  EXPECT_TRUE(ListsExist());
}

TEST_F(RootChange, SavingWhileChoosingAnotherProjectCommitsTheRootToo) {
  TProjectManLogic& logic = OpenDialog();
  ExpectWarning(TModalResult::mrYes);
  Prompter.AnswerDirectory(Club());
  logic.RootClick();
  // A Yes while switching commits the new root just as OK would, so the lists are deleted.
  Prompter.ExpectMessage(texts::SaveQuestion("Home"), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  logic.Choose(1);
  EXPECT_FALSE(ListsExist());
}

TEST_F(ProjectManTest, WithoutListsTheRootChangesWithoutWarning) {
  TProjectManLogic& logic = OpenDialog();
  // The base fixture writes no P1.INI, so no warning is expected and the picker opens directly.
  Prompter.AnswerDirectory(Club());
  logic.RootClick();
  // The picker's title is "Default Directories", the same title the HTML directory picker uses
  // below.
  EXPECT_EQ(Prompter.History().back().Text, "Default Directories");
  EXPECT_EQ(logic.Edits().Root, Club());
}

// ---------------------------------------------------------------- bad roots

TEST_F(ProjectManTest, ANewRootThatDoesNotExistIsMadeWhenTheUserSaysYes) {
  TProjectManLogic& logic = OpenDialog();
  const QString root = Home.Path("new/site");
  logic.SetRoot(root);
  // An edited root that does not exist brings a create question when OK runs.
  Prompter.ExpectMessage("The directory " + root + " does not exist. Create it?", TMsgDlgType::mtConfirmation, mbYesNo,
                         TModalResult::mrYes);
  EXPECT_TRUE(logic.OK().Saved);
  // Yes creates the directory together with its missing parent, new.
  EXPECT_TRUE(QFileInfo(root).isDir());
  EXPECT_EQ(Settings().ReadString("Project1", "Root", {}), root);
}

TEST_F(ProjectManTest, ANewRootThatDoesNotExistIsNotSavedWhenTheUserSaysNo) {
  TProjectManLogic& logic = OpenDialog();
  const QByteArray before = SettingsText();
  logic.SetRoot(Home.Path("new"));
  Prompter.ExpectMessage(texts::CreateRootQuestion(Home.Path("new")), TMsgDlgType::mtConfirmation, mbYesNo,
                         TModalResult::mrNo);
  // No refuses the root: OK stays open, and the settings file is untouched.
  EXPECT_FALSE(logic.OK().Close);
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(ProjectManTest, ARootThatCannotBeMadeIsReportedAndNothingSaved) {
  // plain is a regular file, so no directory can be created below it.
  Home.WriteFile("plain", "a file, not a directory");
  TProjectManLogic& logic = OpenDialog();
  const QByteArray before = SettingsText();
  const QString root = Home.Path("plain/site");
  logic.SetRoot(root);
  Prompter.ExpectMessage(texts::CreateRootQuestion(root), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  // The error ends with the system's reason, "Not a directory".
  ExpectError("The directory " + root + " could not be created: Not a directory.");
  EXPECT_FALSE(logic.OK().Close);
  EXPECT_EQ(SettingsText(), before);
  // The failed save leaves the in-memory record at the stored root.
  EXPECT_EQ(Project->Root, Site());  // the record in memory is the stored one
}

TEST_F(ProjectManTest, ARelativeRootIsRefused) {
  TProjectManLogic& logic = OpenDialog();
  logic.SetRoot("site");
  // Only a path starting with "/" is taken as a root.
  ExpectError("site is not a full path. The Project Root Directory must begin with \"/\".");
  EXPECT_FALSE(logic.OK().Close);
}

TEST_F(ProjectManTest, AStoredRootThatIsGoneStillSavesTheOtherSettings) {
  // The stored root of project 2 no longer exists on disk.
  QDir(Club()).removeRecursively();
  TProjectManLogic& logic = OpenDialog();
  logic.Choose(1);
  logic.SetText(TProjectEdit::peLoginName, "club");
  // No create question is queued, so an unchanged stored root is not checked. The other settings
  // save, and the project is applied.
  EXPECT_TRUE(logic.OK().Applied);
  EXPECT_EQ(Settings().ReadString("Project2", "LoginName", {}), "club");
}

TEST_F(ProjectFixture, ASettingsFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  // The settings file's directory is a regular file: reading finds nothing,
  // and every write fails.
  Home.WriteFile("file", "");
  const QString settings = Home.Path("file/VESNOR.INI");
  Prompter.ExpectMessage("No default project available.");
  // The project object is built on that path directly, without the fixture's Open.
  TRootDir project(Prompter, settings);
  TProjectManLogic logic(project, Prompter);
  logic.Open();
  Prompter.AnswerText("Site", texts::NewProjectName);
  logic.New();
  logic.SetRoot(Home.Dir());
  Prompter.ExpectMessage("Unable to write to " + settings, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic.OK().Close);
  // The failed write leaves the project unapplied and the count at 0.
  EXPECT_TRUE(project.NoProject);
  EXPECT_EQ(project.ProjectCount, 0);
}

// ---------------------------------------------------------------- saving

struct TSaveCase {
  // Name is used for the test's name and for printing the parameter.
  const char* Name;
  // Edit changes the dialog. home is the fixture's home directory, as Home.Dir() gives it.
  std::function<void(TProjectManLogic&, const QString& home)> Edit;
  // Check reads the settings file after the save.
  std::function<void(const TProfileFile&, const QString& home)> Check;
};
// gtest uses this to print a case by its name instead of as raw bytes.
void PrintTo(const TSaveCase& c, std::ostream* os) { *os << c.Name; }

class SaveCases : public ProjectManTest, public ::testing::WithParamInterface<TSaveCase> {};

TEST_P(SaveCases, WritesTheProjectSection) {
  TProjectManLogic& logic = OpenDialog();
  GetParam().Edit(logic, Home.Dir());
  // Save is called directly, so the dialog stays open. Afterwards Modified is false.
  ASSERT_TRUE(logic.Save());
  EXPECT_FALSE(logic.Modified());
  GetParam().Check(Settings(), Home.Dir());
  logic.CheckInvariants();
}

// 90 characters, which is 10 over the 80 kept for the short fields.
QString Long(char c) { return QString(90, QLatin1Char(c)); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCases,
    ::testing::Values(
        TSaveCase{"trailing_separator_is_dropped",
                  [](TProjectManLogic& l, const QString& home) { l.SetRoot(home + "club//"); },
                  [](const TProfileFile& f, const QString& home) {
                    EXPECT_EQ(f.ReadString("Project1", "Root", {}), home + "club");
                  }},
        TSaveCase{"the_file_system_root_keeps_its_slash", [](TProjectManLogic& l, const QString&) { l.SetRoot("/"); },
                  [](const TProfileFile& f, const QString&) { EXPECT_EQ(f.ReadString("Project1", "Root", {}), "/"); }},
        TSaveCase{"five_short_fields_are_cut_at_80",
                  [](TProjectManLogic& l, const QString&) {
                    // Six fields are set, but only five are cut; the e-mail is the one kept whole.
                    l.SetText(TProjectEdit::peLoginName, Long('l'));
                    l.SetText(TProjectEdit::pePassword, Long('p'));
                    l.SetText(TProjectEdit::peFTPAddress, Long('a'));
                    l.SetText(TProjectEdit::peFTPDirectory, Long('d'));
                    l.SetText(TProjectEdit::peWWW, Long('w'));
                    l.SetText(TProjectEdit::peEmail, Long('e'));
                  },
                  [](const TProfileFile& f, const QString&) {
                    EXPECT_EQ(f.ReadString("Project1", "LoginName", {}), QString(80, 'l'));
                    EXPECT_EQ(f.ReadString("Project1", "FTPAddress", {}), QString(80, 'a'));
                    EXPECT_EQ(f.ReadString("Project1", "FTPDirectory", {}), QString(80, 'd'));
                    EXPECT_EQ(f.ReadString("Project1", "WWW", {}), QString(80, 'w'));
                    // Scrambled, as its bytes or as hexadecimal digits.
                    const TProfileDocument doc = f.Load();
                    const QByteArray hex = doc.ReadBytes("Project1", "PasswordHex", {});
                    // Either PasswordHex holds two hexadecimal digits per byte, so its size is
                    // halved, or Password holds the bytes themselves. Either way there must be 80
                    // of them.
                    EXPECT_EQ(hex.isEmpty() ? doc.ReadBytes("Project1", "Password", {}).size() : hex.size() / 2, 80);
                    EXPECT_EQ(f.ReadString("Project1", "Email", {}), QString(90, 'e'));  // not a short field
                  }},
        TSaveCase{"directories_lose_the_14_character_prefix",
                  [](TProjectManLogic& l, const QString&) { l.SetText(TProjectEdit::peWWW, "x"); },
                  [](const TProfileFile& f, const QString&) {
                    EXPECT_EQ(f.ReadString("Project1", "HTML", {}), "Project_Root:\\pages");
                    EXPECT_EQ(f.ReadString("Project1", "Images", {}), "Project_Root:\\pages\\img");
                  }},
        TSaveCase{"directories_at_the_root_are_the_prefix_alone",
                  [](TProjectManLogic& l, const QString& home) {
                    // site/pages is below the old root, but the directories are still reset to the
                    // new root itself.
                    l.SetRoot(home + "site/pages");  // the directories start again at the new root
                  },
                  [](const TProfileFile& f, const QString&) {
                    EXPECT_EQ(f.ReadString("Project1", "HTML", {}), "Project_Root:\\");
                    EXPECT_EQ(f.ReadString("Project1", "Images", {}), "Project_Root:\\");
                  }},
        TSaveCase{"style_texts_are_built_from_the_style_page",
                  [](TProjectManLogic& l, const QString&) { l.OverrideClick(TStyleColor::scText, false); },
                  [](const TProfileFile& f, const QString&) {
                    // The "absent" default separates a key written empty from a missing key: both
                    // keys are written, and both are empty.
                    EXPECT_EQ(f.ReadString("Project1", "ColorStyle", "absent"), "");
                    EXPECT_EQ(f.ReadString("Project1", "ImageStyle", "absent"), "");
                  }},
        TSaveCase{
            "passive_mode_is_written", [](TProjectManLogic& l, const QString&) { l.SetText(TProjectEdit::peWWW, "x"); },
            [](const TProfileFile& f, const QString&) { EXPECT_EQ(f.ReadString("Project1", "Passive", {}), "1"); }},
        TSaveCase{"name_is_the_list_entry",
                  [](TProjectManLogic& l, const QString&) { l.SetText(TProjectEdit::peWWW, "x"); },
                  [](const TProfileFile& f, const QString&) {
                    // The name comes from the list entry, and the stored palette is written back
                    // unchanged.
                    EXPECT_EQ(f.ReadString("Project1", "Name", {}), "Home");
                    EXPECT_EQ(f.ReadString("Project1", "Palette", {}), "0000FF");
                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProjectManTest, AnEmptyRootIsRefusedAndNothingWritten) {
  // Project 2 loses its root, so saving it must fail.
  TProfileFile(SettingsPath()).DeleteKey("Project2", "Root");
  TProjectManLogic& logic = OpenDialog();
  logic.Choose(1);
  logic.SetText(TProjectEdit::peEmail, "x@y");
  const QByteArray before = SettingsText();
  ExpectError("No Project Root Directory was given.");
  EXPECT_FALSE(logic.Save());
  EXPECT_EQ(SettingsText(), before);
  // The refused save leaves the edit pending.
  EXPECT_TRUE(logic.Modified());
}

// ---------------------------------------------------------------- directories and the background image

TEST_F(ProjectManTest, ADirectoryBelowTheRootShowsAsProjectRoot) {
  TProjectManLogic& logic = OpenDialog();
  // The trailing slash is dropped, and the part below the root is shown with backslashes after the
  // prefix.
  Prompter.AnswerDirectory(Site() + "/pages/img/");
  logic.HTMLDirectoryClick();
  EXPECT_EQ(Prompter.History().back().Text, "Default Directories");
  EXPECT_EQ(logic.Edits().HTMLText, "Project_Root:\\pages\\img");
  Prompter.AnswerDirectory(Site());
  logic.ImagesDirectoryClick();
  // Choosing the root itself gives the bare prefix.
  EXPECT_EQ(logic.Edits().ImagesText, "Project_Root:\\");
  EXPECT_TRUE(logic.Modified());
}

TEST_F(ProjectManTest, ADirectoryOutsideTheRootIsNotConsistent) {
  TProjectManLogic& logic = OpenDialog();
  // There are three outside cases: a sibling root, a name that only starts with the root's text
  // (site2), and a path differing only in case (Site). None of them counts as below the root.
  for (const QString& outside : {Club(), Site() + "2", Home.Path("Site/pages")}) {
    Prompter.AnswerDirectory(outside);
    ExpectError(outside + " is not consistent with the Project Root Directory " + Site() + ".");
    logic.HTMLDirectoryClick();
  }
  // After each refusal, the HTML directory keeps its stored value.
  EXPECT_EQ(logic.Edits().HTMLText, "Project_Root:\\pages");
  EXPECT_TRUE(logic.Modified());
}

TEST_F(ProjectManTest, ADirectoryReachedThroughALinkCountsAsBelowTheRoot) {
  // The link points at the site root, so a path through it resolves to a directory below the root.
  ASSERT_TRUE(QFile::link(Site(), Home.Path("link")));
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerDirectory(Home.Path("link/pages"));
  logic.ImagesDirectoryClick();
  EXPECT_EQ(logic.Edits().ImagesText, "Project_Root:\\pages");
}

TEST_F(ProjectManTest, WithoutARootNoDirectoryCanBeChosen) {
  TProjectManLogic& logic = OpenDialog();
  Prompter.AnswerText("Shop", texts::NewProjectName);
  logic.New();
  // Without a root, both the directory click and the background image click report NoRoot.
  ExpectError(texts::NoRoot);
  logic.HTMLDirectoryClick();
  ExpectError(texts::NoRoot);
  EXPECT_FALSE(logic.BackgroundImageClick());
}

TEST_F(ProjectManTest, TheBackgroundImageIsChosenBelowTheRoot) {
  TProjectManLogic& logic = OpenDialog();
  // The open dialog's answer is a list of file names.
  Prompter.AnswerOpen({Site() + "/pages/img/BG.GIF"});
  EXPECT_TRUE(logic.BackgroundImageClick());
  const test::TPromptRecord& asked = Prompter.History().back();
  // The filter uses pipe-separated pairs of label and pattern, and the dialog starts in the
  // project root.
  EXPECT_EQ(asked.File.Filter, "Gif (*.gif)|*.gif|JPeg (*.jpg)|*.jpg|All Files (*.*)|*.*");
  EXPECT_EQ(asked.File.InitialDir, Site());
  EXPECT_EQ(logic.Edits().Style.ImageText, "Project_Root:\\pages\\img\\BG.GIF");
  EXPECT_TRUE(logic.Edits().Style.UseImage);
  Prompter.AnswerOpen({Club() + "/bg.gif"});
  // A file outside the root is refused and the previous image text stays.
  ExpectError(Club() + "/bg.gif is not consistent with the Project Root Directory " + Site() + ".");
  EXPECT_FALSE(logic.BackgroundImageClick());
  EXPECT_EQ(logic.Edits().Style.ImageText, "Project_Root:\\pages\\img\\BG.GIF");
  logic.OK();
  EXPECT_EQ(Settings().ReadString("Project1", "ImageStyle", {}), "pages\\img\\BG.GIF");
}

TEST_F(ProjectManTest, UseImageWithoutAnImageChoosesOneAndClearingItStoresNone) {
  TProjectManLogic& logic = OpenDialog();
  // An empty list stands for a cancelled open dialog, so Use Image stays off.
  Prompter.AnswerOpen({});
  logic.UseImageClick(true);
  EXPECT_FALSE(logic.Edits().Style.UseImage);
  Prompter.AnswerOpen({Site() + "/bg.jpg"});
  logic.UseImageClick(true);
  EXPECT_TRUE(logic.Edits().Style.UseImage);
  // Turning Use Image off makes OK store an empty ImageStyle rather than the chosen file.
  logic.UseImageClick(false);
  logic.OK();
  EXPECT_EQ(Settings().ReadString("Project1", "ImageStyle", "absent"), "");
}

TEST_F(ProjectManTest, OverrideBoxesChooseAndDropColours) {
  TProjectManLogic& logic = OpenDialog();
  // 0x0080FF is read with red in the low byte, so it is written as #FF8000.
  Prompter.AnswerColor(TColorDialogResult{0x0080FF, {}});
  logic.OverrideClick(TStyleColor::scBackground, true);
  // The colour dialog is asked to open fully.
  EXPECT_TRUE(Prompter.History().back().Color.FullOpen);
  Prompter.AnswerColor(std::nullopt);
  // Cancelling the colour dialog leaves the override box clear.
  logic.OverrideClick(TStyleColor::scLink, true);  // cancelled: the box stays clear
  Prompter.AnswerColor(TColorDialogResult{0x00FF00, {}});
  // ColorClick with an answer sets the visited-link colour and turns its override on.
  logic.ColorClick(TStyleColor::scVisitedLink);
  logic.OverrideClick(TStyleColor::scText, false);
  const TPageStyle& style = logic.Edits().Style;
  EXPECT_TRUE(style[TStyleColor::scBackground].Override);
  EXPECT_FALSE(style[TStyleColor::scLink].Override);
  EXPECT_FALSE(style[TStyleColor::scText].Override);
  logic.OK();
  // Only overridden colours are written: BGCOLOR, then VLINK. TEXT is gone after its box was
  // cleared.
  EXPECT_EQ(Settings().ReadString("Project1", "ColorStyle", {}), "BGCOLOR=\"#FF8000\" VLINK=\"#00FF00\"");
}

// ---------------------------------------------------------------- the model's part

TEST_F(ProjectManTest, PassiveIsOneForAProjectWithoutTheKeyAndClearProjectResetsIt) {
  auto project = Open();
  // Opening loads project 1, which has no Passive key, so it counts as passive.
  EXPECT_TRUE(project->Passive);
  // Project 2 stores Passive=0.
  project->LoadProject(2, false);
  EXPECT_FALSE(project->Passive);
  // Clearing for a new number resets Passive to the default, true.
  project->ClearProject(3);
  EXPECT_TRUE(project->Passive);
}

TEST_F(ProjectManTest, SwitchingProjectsKeepsThePaletteOfTheProjectLeft) {
  auto project = Open();
  project->Palette = {"00FF00"};
  // Leaving project 1 writes its in-memory palette to its section.
  project->ChangeProject(2);
  EXPECT_EQ(Settings().ReadString("Project1", "Palette", {}), "00FF00");
  // Returning reads that palette back from the settings file.
  project->ChangeProject(1);
  EXPECT_EQ(project->Palette, QStringList{"00FF00"});
}

}  // namespace
}  // namespace vesnor
