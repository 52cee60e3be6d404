/*
 * Checks how the project object keeps its page lists and open files. The fixture writes a settings
 * file with two projects, the first rooted at a real directory, and then opens the project. Page
 * names go into the AllHTML and NewHTML sections of the project's own file, P1.INI for project 1.
 * On a change of project, each project's open files are filed in an OpenProjectNFiles settings
 * section and taken up again later. Further tests create files whose names are raw bytes, and
 * cover a project count beyond the sections and changing from no project.
 */
#include "ProjectFixture.h"

#include "platform/ByteText.h"
#include "project/ProjectFileList.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace vesnor {
namespace {

using test::ProjectFixture;

class ProjectFiles : public ProjectFixture {
 protected:
  // Runs before each test, so every test starts from this fresh two-project settings file.
  void SetUp() override {
    // Project 1's root is a real directory with a Sub folder, so CheckFile can find files. Project
    // 2's root /two is never created.
    SiteDir = Home.Path("Site");
    QDir().mkpath(SiteDir + "/Sub");
    WriteSettings(("[WebManager]\r\nCurrentProject=1\r\nProjectCount=2\r\n"
                   "[Project1]\r\nName=One\r\nRoot=" +
                   SiteDir +
                   "\r\n"
                   "[Project2]\r\nName=Two\r\nRoot=/two\r\n")
                      .toUtf8());
    // Opened only after the settings are written, since building the object reads them.
    Project = Open();
  }
  // A fresh TProfileFile on each call, so every check reads the list file as it stands on disk.
  TProfileFile Lists() const { return TProfileFile(Project->ProjectFileName()); }
  // Creates an empty file at the full path of a relative page name so CheckFile finds it. An
  // ASSERT failure in a void helper ends only the helper, not the test.
  void Touch(const QString& rel) const {
    QFile file(Project->FullPath(rel));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QString SiteDir;
  std::unique_ptr<TRootDir> Project;
};

TEST_F(ProjectFiles, AddNewFileRegistersInBothLists) {
  // Each name is added at the end of both lists, keeping their order.
  Project->AddNewFile("Sub\\Page.htm");
  Project->AddNewFile("index.htm");
  EXPECT_EQ(Project->ProjectFileName(), Home.Path("P1.INI"));
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"Sub\\Page.htm", "index.htm"}));
  EXPECT_EQ(Lists().ReadSection("NewHTML"), QStringList({"Sub\\Page.htm", "index.htm"}));
  // Adding index.htm again leaves AllHTML at two entries: a name already listed is not added
  // twice.
  Project->AddNewFile("index.htm");
  EXPECT_EQ(Lists().ReadSection("AllHTML").size(), 2);
}

TEST_F(ProjectFiles, RemoveFromListsTakesOnlyTheExactEntry) {
  // The Assembly section is written by hand so the test can see it survive rewriting the lists.
  Home.WriteFile("P1.INI",
                 "[AllHTML]\r\na.htm=\r\nSub\\Page.htm=\r\nc.htm=\r\n[NewHTML]\r\nc.htm=\r\n"
                 "[Assembly]\r\nHeader=head.htm\r\n");
  // c.htm was in both lists, so both lose it and NewHTML ends empty.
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
  // gone appears twice so the test can see CheckFile take out only one entry, the last.
  Project->OpenFiles = {gone, here, gone};

  // An existing file returns true and leaves OpenFiles and both lists unchanged.
  EXPECT_TRUE(Project->CheckFile(here));
  EXPECT_EQ(Project->OpenFiles, QStringList({gone, here, gone}));

  // A missing file returns false, drops one open entry and removes Sub\Gone.htm from both lists.
  EXPECT_FALSE(Project->CheckFile(gone));
  EXPECT_EQ(Project->OpenFiles, QStringList({gone, here}));  // the last entry only
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"Sub\\Here.htm"}));
  EXPECT_EQ(Lists().ReadSection("NewHTML"), QStringList({"Sub\\Here.htm"}));
  // A directory is no page.
  EXPECT_FALSE(Project->CheckFile(SiteDir + "/Sub"));
  // None of these checks showed a prompt.
  EXPECT_TRUE(Prompter.History().empty());
}

TEST_F(ProjectFiles, CheckFileOutsideTheRootLeavesTheListsAlone) {
  // The entries x.htm and htm look like pieces of the outside path. They stay, so CheckFile takes
  // no name from a path outside the root, though the open entry still goes.
  Home.WriteFile("P1.INI", "[AllHTML]\r\nx.htm=\r\nhtm=\r\n");
  Project->OpenFiles = {"/elsewhere/x.htm"};
  EXPECT_FALSE(Project->CheckFile("/elsewhere/x.htm"));
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Lists().ReadSection("AllHTML"), QStringList({"x.htm", "htm"}));
}

TEST_F(ProjectFiles, RemoveOpenFileTakesTheLastEqualEntry) {
  // The comparison is exact: /a/X.htm matches nothing, and of two equal entries only the later one
  // is taken.
  Project->OpenFiles = {"/a/x.htm", "/a/y.htm", "/a/x.htm"};
  Project->RemoveOpenFile("/a/X.htm");
  EXPECT_EQ(Project->OpenFiles.size(), 3);
  Project->RemoveOpenFile("/a/x.htm");
  EXPECT_EQ(Project->OpenFiles, QStringList({"/a/x.htm", "/a/y.htm"}));
}

// The main window's change of project: a remembering load, then the switch.
TEST_F(ProjectFiles, SwitchOpenFilesKeepsEachProjectsOpenFiles) {
  Project->OpenFiles = {SiteDir + "/a.htm", SiteDir + "/Sub/b.htm"};
  // A remembering load keeps project 1 as the one to file. SwitchOpenFiles stores its files under
  // OpenProject1Files and takes up project 2's, of which there are none.
  Project->LoadProject(2, true);
  Project->SwitchOpenFiles();
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/a.htm", SiteDir + "/Sub/b.htm"}));
  // After the switch PrevNumber holds the new project, ready for the next switch.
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
  // The earlier OpenProject1Files list is replaced by the newer one, not added to.
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/c.htm"}));
}

// The project manager: it shows other projects without remembering, then
// either commits (the main window switches the open files) or returns.
TEST_F(ProjectFiles, ProjectManagerBrowsingReturnsToTheWorkingProject) {
  Project->OpenFiles = {SiteDir + "/a.htm"};
  // A load without remembering only shows project 2, and LoadPrevious returns to project 1.
  Project->LoadProject(2, false);
  Project->LoadPrevious();
  EXPECT_EQ(Project->Number, 1);
  EXPECT_EQ(Project->Name, "One");
  Project->SwitchOpenFiles();  // nothing changed hands
  EXPECT_EQ(Project->OpenFiles, QStringList({SiteDir + "/a.htm"}));

  // Here LoadPrevious is not called, so the switch sees project 2 differ from working project 1
  // and files 1's open files.
  Project->LoadProject(2, false);
  Project->SwitchOpenFiles();  // committed
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_EQ(Settings().ReadSection("OpenProject1Files"), QStringList({SiteDir + "/a.htm"}));
  Project->LoadProject(1, false);
  // PrevNumber became 2 at the last switch, so LoadPrevious now returns to project 2.
  Project->LoadPrevious();  // a later dialog returns to project 2
  EXPECT_EQ(Project->Number, 2);
}

// The project manager commits the project it shows, and the main window then
// loads it with remembering: the open files still go to the working project.
TEST_F(ProjectFiles, CommittingAShownProjectFilesUnderTheWorkingOne) {
  Project->OpenFiles = {SiteDir + "/a.htm"};
  Project->LoadProject(2, false);
  // The second, remembering load keeps PrevNumber at 1, the working project, not the project 2
  // that was only shown.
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
  // Project 2 has a stored section. With RetainOpenFiles false, nothing is filed for project 1 and
  // nothing is taken up for project 2.
  Home.WriteFile("VESNOR.INI", SettingsText() + "[OpenProject2Files]\r\n/two/t.htm=\r\n");
  Project->OpenFiles = {SiteDir + "/a.htm"};
  Project->LoadProject(2, true);
  Project->SwitchOpenFiles();
  EXPECT_TRUE(Project->OpenFiles.isEmpty());
  EXPECT_FALSE(Settings().ReadSections().contains("OpenProject1Files"));
}

TEST_F(ProjectFixture, FirstProjectOfARunWithoutProjectTakesUpItsOpenFiles) {
  // There is no CurrentProject, so opening reports no default project. The project is then built
  // by hand as number 1 and saved, and the switch takes up OpenProject1Files without filing
  // anything under 0.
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
  // Neither an unchanged project nor NoProject set lets SwitchOpenFiles touch OpenFiles or change
  // the settings file by a single byte.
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
  // Project 1's list file and its open-files section go. Project 2's section and project 1's own
  // settings section stay.
  Home.WriteFile("VESNOR.INI", SettingsText() + "[OpenProject1Files]\r\n/x.htm=\r\n[OpenProject2Files]\r\n/y.htm=\r\n");
  ASSERT_TRUE(QFile::exists(Home.Path("P1.INI")));
  Project->DeleteProjectFiles();
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
  const QStringList sections = Settings().ReadSections();
  EXPECT_FALSE(sections.contains("OpenProject1Files"));
  EXPECT_TRUE(sections.contains("OpenProject2Files"));
  EXPECT_TRUE(sections.contains("Project1"));
}

// ---------------------------------------------------------------- names as bytes

// Creates a file whose name is given by its bytes, which need not be UTF-8.
void CreateByBytes(const QString& name) {
  // FileSystemName gives the bytes handed to the system, so a name that is not UTF-8 is created
  // exactly as given, with mode 0644.
  const int fd = ::open(FileSystemName(name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  // ShownText prints the name readably in the failure message.
  ASSERT_GE(fd, 0) << ShownText(name).toStdString();
  ::close(fd);
}

// Every kind of name that the lists and the open-files sections once cut,
// turned into sections, trimmed, merged or lost: real files in the project,
// registered, filed as open files through two changes of project, and read
// back by a new project object as the next start would.
TEST_F(ProjectFiles, EveryNameSurvivesTheListsAndTheOpenFiles) {
  // Each name tests one case. In an INI line, =, ;, brackets and a leading blank are special.
  // Index and index differ only in case. One name is a Latin-1 byte, one uses a backslash
  // subfolder and one holds a line feed.
  const QStringList names = {"a=b.htm",
                             "[draft].htm",
                             ";notes.htm",
                             " lead.htm",
                             "Index.htm",
                             "index.htm",
                             TextFromBytes("lat\xE9.htm"),
                             "Sub\\Page.htm",
                             "two\nlines.htm"};
  QStringList full;
  for (const QString& rel : names) {
    full << Project->FullPath(rel);
    // The file must exist on disk, so CheckFile later keeps each name.
    CreateByBytes(full.back());
    Project->AddNewFile(rel);
  }
  // ReadNames must give back every name exactly as added and in order.
  EXPECT_EQ(Lists().ReadNames("AllHTML"), names);
  EXPECT_EQ(Lists().ReadNames("NewHTML"), names);

  Project->OpenFiles = full;
  // Two changes of project file the list under project 1 and then take it back.
  Project->ChangeProject(2);
  Project->ChangeProject(1);
  EXPECT_EQ(Project->OpenFiles, full);

  // A new object reads the lists and open files from disk, as the next start would.
  const auto next = Open();
  EXPECT_EQ(next->OpenFiles, full);
  EXPECT_EQ(ProjectPages(*next), names);
  // Every CheckFile must succeed, and the lists must be unchanged afterwards.
  for (const QString& name : full) EXPECT_TRUE(next->CheckFile(name)) << ShownText(name).toStdString();
  EXPECT_EQ(ProjectPages(*next), names);

  // One of two names that differ in case goes; the other stays.
  next->RemoveFromLists("index.htm");
  QStringList without = names;
  without.removeAll("index.htm");
  EXPECT_EQ(ProjectPages(*next), without);
  EXPECT_EQ(Lists().ReadNames("NewHTML"), without);
}

TEST_F(ProjectFiles, AMissingFileWhoseNameIsNotUtf8IsDroppedByItsOwnName) {
  // The two names differ in one byte that is not UTF-8. CheckFile must drop the missing one by its
  // own bytes and keep the other.
  const QString here = TextFromBytes("lat\xE9.htm"), gone = TextFromBytes("lat\xE8.htm");
  CreateByBytes(Project->FullPath(here));
  Project->AddNewFile(here);
  Project->AddNewFile(gone);
  Project->OpenFiles = {Project->FullPath(here), Project->FullPath(gone)};
  EXPECT_TRUE(Project->CheckFile(Project->FullPath(here)));
  EXPECT_FALSE(Project->CheckFile(Project->FullPath(gone)));
  EXPECT_EQ(Project->OpenFiles, QStringList({Project->FullPath(here)}));
  EXPECT_EQ(ProjectPages(*Project), QStringList({here}));
  // The file on disk holds the raw byte, not a re-encoded form.
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nlat\xE9.htm=\r\n[NewHTML]\r\nlat\xE9.htm=\r\n");
}

TEST_F(ProjectFiles, RemovingPagesWritesTheListsOnceAndThenTellsEachRemoval) {
  for (const char* rel : {"a.htm", "b.htm", "c.htm"}) Project->AddNewFile(rel);
  Home.WriteFile("P1.INI", Home.ReadFile("P1.INI") + "[Assembly]\r\nHeader=head.htm\r\n");
  // b.htm is removed beforehand, so RemoveProjectPages later finds it in neither list and shows no
  // message for it.
  Project->RemoveFromLists("b.htm");  // in neither list now: removing it again says nothing
  const QString latin = TextFromBytes("lat\xE9.htm");
  Project->AddNewFile(latin);
  // Messages come in the order the names are given, New List before All List for each. The Latin-1
  // byte is shown escaped.
  Prompter.ExpectMessage("a.htm has been been removed from the New List.");
  Prompter.ExpectMessage("a.htm has been been removed from the All List.");
  Prompter.ExpectMessage("lat\\xE9.htm has been been removed from the New List.");
  Prompter.ExpectMessage("lat\\xE9.htm has been been removed from the All List.");
  RemoveProjectPages(*Project, {"a.htm", "b.htm", latin}, Prompter);
  EXPECT_TRUE(Prompter.Done());
  // The lists are rewritten once with only c.htm left, and the Assembly section after them stays.
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nc.htm=\r\n[NewHTML]\r\nc.htm=\r\n[Assembly]\r\nHeader=head.htm\r\n");
}

// ---------------------------------------------------------------- the project count

TEST_F(ProjectFixture, AProjectCountBeyondTheSectionsCountsUpToTheHighestSection) {
  // ProjectCount is beyond the sections, so the count falls to the highest numbered section.
  // project3 counts despite its case, while Project12x, not a plain number, is ignored.
  WriteSettings(
      "[WebManager]\r\nCurrentProject=1\r\nProjectCount=200000\r\n"
      "[Project1]\r\nName=One\r\n[project3]\r\nName=Three\r\n[Project12x]\r\nName=No\r\n");
  auto project = Open();
  EXPECT_EQ(project->ProjectCount, 3);
  // Project 2 has no section and is listed as None.
  EXPECT_EQ(ProjectNames(TProfileDocument(SettingsPath()), project->ProjectCount),
            QStringList({"One", "None", "Three"}));
  // A count below the sections is the user's and stays.
  WriteSettings("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=One\r\n[Project2]\r\n");
  // A count below the highest section is kept as written.
  EXPECT_EQ(Open()->ProjectCount, 1);
}

// ---------------------------------------------------------------- changing from no project

TEST_F(ProjectFixture, ChangingFromNoProjectTakesUpTheChosenProjectsOpenFiles) {
  // There is no CurrentProject, so opening reports no default project, and project 2 has stored
  // open files.
  WriteSettings(
      "[WebManager]\r\nProjectCount=2\r\n[Project1]\r\nName=One\r\n[Project2]\r\nName=Two\r\n"
      "[OpenProject2Files]\r\n/two/a.htm=\r\n/two/b.htm=\r\n");
  Prompter.ExpectMessage("No default project available.");
  auto project = Open();
  ASSERT_TRUE(project->NoProject);
  // ChangeProject takes up project 2's stored open files and records it as CurrentProject. Nothing
  // is filed under number 0.
  project->ChangeProject(2);
  EXPECT_FALSE(project->NoProject);
  EXPECT_EQ(project->Name, "Two");
  EXPECT_EQ(project->OpenFiles, QStringList({"/two/a.htm", "/two/b.htm"}));
  EXPECT_EQ(Settings().ReadInteger("WebManager", "CurrentProject", 0), 2);
  // The stored section is still there after being taken up.
  EXPECT_EQ(Settings().ReadNames("OpenProject2Files"), QStringList({"/two/a.htm", "/two/b.htm"}));
  EXPECT_FALSE(Settings().ReadSections().contains("OpenProject0Files"));
}

}  // namespace
}  // namespace vesnor
