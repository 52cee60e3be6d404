#include "ProjectFixture.h"

#include <QDir>
#include <QFile>

namespace vesnor {
namespace {

using test::ProjectFixture;

class ProjectFiles : public ProjectFixture {
 protected:
  void SetUp() override {
    SiteDir = Home.Path("Site");
    QDir().mkpath(SiteDir + "/Sub");
    WriteSettings(("[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n"
                   "[Project1]\r\nName=One\r\nRoot=" + SiteDir + "\r\n"
                   "[Project2]\r\nName=Two\r\nRoot=/two\r\n").toUtf8());
    Project = Open();
  }
  TProfileFile Lists() const { return TProfileFile(Project->ProjectFileName()); }
  void Touch(const QString& rel) const {
    QFile file(Project->FullPath(rel));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QString SiteDir;
  std::unique_ptr<TRootDir> Project;
};

TEST_F(ProjectFiles, AddNewFileRegistersInBothLists) {
  Project->AddNewFile("Sub\\Page.htm");
  Project->AddNewFile("index.htm");
  EXPECT_EQ(Project->ProjectFileName(), Home.Path("P1.INI"));
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"Sub\\Page.htm", "index.htm"}));
  EXPECT_EQ(Lists().ReadSection("NewHTML"), QStringList({"Sub\\Page.htm", "index.htm"}));
  Project->AddNewFile("index.htm");
  EXPECT_EQ(Lists().ReadSection("AllHTML").size(), 2);
}

TEST_F(ProjectFiles, RemoveFromListsTakesOnlyTheExactEntry) {
  Home.WriteFile("P1.INI",
                 "[AllHTML]\r\na.htm=\r\nSub\\Page.htm=\r\nc.htm=\r\n[NewHTML]\r\nc.htm=\r\n"
                 "[Assembly]\r\nHeader=head.htm\r\n");
  Project->RemoveFromLists("c.htm");
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"a.htm", "Sub\\Page.htm"}));
  EXPECT_EQ(Lists().ReadSection("NewHTML"), QStringList());
  // Only letter case differs: another file on this system, nothing removed.
  Project->RemoveFromLists("sub\\page.htm");
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"a.htm", "Sub\\Page.htm"}));
  Project->RemoveFromLists("Sub\\Page.htm");
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"a.htm"}));
  // Other sections of the project file stay.
  EXPECT_EQ(Lists().ReadString("Assembly", "Header", {}), "head.htm");
}

TEST_F(ProjectFiles, CheckFileKeepsExistingFilesAndForgetsMissingOnes) {
  Touch("Sub\\Here.htm");
  Project->AddNewFile("Sub\\Here.htm");
  Project->AddNewFile("Sub\\Gone.htm");
  const QString here = SiteDir + "/Sub/Here.htm", gone = SiteDir + "/Sub/Gone.htm";
  Project->OpenFiles = {gone, here, gone};

  EXPECT_TRUE(Project->CheckFile(here));
  EXPECT_EQ(Project->OpenFiles, QStringList({gone, here, gone}));

  EXPECT_FALSE(Project->CheckFile(gone));
  EXPECT_EQ(Project->OpenFiles, QStringList({gone, here}));  // the last entry only
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"Sub\\Here.htm"}));
  EXPECT_EQ(Lists().ReadSection("NewHTML"), QStringList({"Sub\\Here.htm"}));
  // A directory is no page.
  EXPECT_FALSE(Project->CheckFile(SiteDir + "/Sub"));
  EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(ProjectFiles, CheckFileOutsideTheRootLeavesTheListsAlone) {
  Home.WriteFile("P1.INI", "[AllHTML]\r\nx.htm=\r\nhtm=\r\n");
  Project->OpenFiles = {"/elsewhere/x.htm"};
  EXPECT_FALSE(Project->CheckFile("/elsewhere/x.htm"));
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"x.htm", "htm"}));
}

TEST_F(ProjectFiles, RemoveOpenFileTakesTheLastEqualEntry) {
  Project->OpenFiles = {"/a/x.htm", "/a/y.htm", "/a/x.htm"};
  Project->RemoveOpenFile("/a/X.htm");
  EXPECT_EQ(Project->OpenFiles.size(), 3);
  Project->RemoveOpenFile("/a/x.htm");
  EXPECT_EQ(Project->OpenFiles, QStringList({"/a/x.htm", "/a/y.htm"}));
}

// The main window's change of project: a remembering load, then the switch.
TEST_F(ProjectFiles, SwitchOpenFilesKeepsEachProjectsOpenFiles) {
  Project->OpenFiles = {SiteDir + "/a.htm", SiteDir + "/Sub/b.htm"};
  Project->LoadProject(2, true);
  Project->SwitchOpenFiles();
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/a.htm", SiteDir + "/Sub/b.htm"}));
  EXPECT_EQ(Project->PrevNumber, 2);

  Project->OpenFiles = {"/two/t.htm"};
  Project->LoadProject(1, true);
  Project->SwitchOpenFiles();
  EXPECT_EQ(Project->OpenFiles, QStringList({SiteDir + "/a.htm", SiteDir + "/Sub/b.htm"}));
  EXPECT_EQ(Settings().ReadSection("OpenProject2Files"), QStringList({"/two/t.htm"}));

  // Back to project 2: its files come back, project 1's list is replaced.
  Project->OpenFiles = {SiteDir + "/c.htm"};
  Project->LoadProject(2, true);
  Project->SwitchOpenFiles();
  EXPECT_EQ(Project->OpenFiles, QStringList({"/two/t.htm"}));
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/c.htm"}));
}

// The project manager: it shows other projects without remembering, then
// either commits (the main window switches the open files) or returns.
TEST_F(ProjectFiles, ProjectManagerBrowsingReturnsToTheWorkingProject) {
  Project->OpenFiles = {SiteDir + "/a.htm"};
  Project->LoadProject(2, false);
  Project->LoadPrevious();
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Project->Name, "One");
  Project->SwitchOpenFiles();  // nothing changed hands
  EXPECT_EQ(Project->OpenFiles, QStringList({SiteDir + "/a.htm"}));

  Project->LoadProject(2, false);
  Project->SwitchOpenFiles();  // committed
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/a.htm"}));
  Project->LoadProject(1, false);
  Project->LoadPrevious();  // a later dialog returns to project 2
  EXPECT_EQ(Project->Number, 2);
}

// The project manager commits the project it shows, and the main window then
// loads it with remembering: the open files still go to the working project.
TEST_F(ProjectFiles, CommittingAShownProjectFilesUnderTheWorkingOne) {
  Project->OpenFiles = {SiteDir + "/a.htm"};
  Project->LoadProject(2, false);
  Project->LoadProject(2, true);
  EXPECT_EQ(Project->PrevNumber, 1);
  Project->SwitchOpenFiles();
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/a.htm"}));
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Project->PrevNumber, 2);
  EXPECT_EQ(Project->PrevName, "Two");
}

TEST_F(ProjectFiles, SwitchWithoutRetainingForgetsTheOpenFiles) {
  Project->RetainOpenFiles = false;
  Home.WriteFile("VESNOR.INI", SettingsText() + "[OpenProject2Files]\r\n/two/t.htm=\r\n");
  Project->OpenFiles = {SiteDir + "/a.htm"};
  Project->LoadProject(2, true);
  Project->SwitchOpenFiles();
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_FALSE(Settings().ReadSections().contains("OpenProject1Files"));
}

TEST_F(ProjectFixture, FirstProjectOfARunWithoutProjectTakesUpItsOpenFiles) {
  WriteSettings("[OpenProject1Files]\r\n/one/a.htm=\r\n");
  Prompter.ExpectMessage("No default project available.");
  auto project = Open();
  project->ClearProject(1);
  project->Name = "One";
  project->Root = "/one";
  project->SaveProject();
  project->SwitchOpenFiles();
  EXPECT_EQ(project->OpenFiles, QStringList({"/one/a.htm"}));
  EXPECT_FALSE(Settings().ReadSections().contains("OpenProject0Files"));
}

TEST_F(ProjectFiles, SwitchDoesNothingWithoutAProjectOrAChange) {
  Project->OpenFiles = {SiteDir + "/a.htm"};
  const QByteArray before = SettingsText();
  Project->SwitchOpenFiles();
  Project->NoProject = true;
  Project->Number = 2;
  Project->SwitchOpenFiles();
  EXPECT_EQ(Project->OpenFiles, QStringList({SiteDir + "/a.htm"}));
  EXPECT_EQ(SettingsText(), before);
}

TEST_F(ProjectFiles, DeleteProjectFilesRemovesTheListsAndTheOpenFilesSection) {
  Project->AddNewFile("a.htm");
  Home.WriteFile("VESNOR.INI", SettingsText() + "[OpenProject1Files]\r\n/x.htm=\r\n[OpenProject2Files]\r\n/y.htm=\r\n");
  ASSERT_TRUE(QFile::exists(Home.Path("P1.INI")));
  Project->DeleteProjectFiles();
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
  const QStringList sections = Settings().ReadSections();
  EXPECT_FALSE(sections.contains("OpenProject1Files"));
  EXPECT_TRUE(sections.contains("OpenProject2Files"));
  EXPECT_TRUE(sections.contains("Project1"));
}

}  // namespace
}  // namespace vesnor
