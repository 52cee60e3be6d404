// The program started with files, and started again while it runs: the real
// program hands its files to the one running here, which opens them.
#include "shell/Application.h"

#include "platform/BuildInfo.h"
#include "platform/ProfileFile.h"
#include "project/RootDir.h"
#include "shell/EditForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "FrameParts.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vesnor {
namespace {

using namespace test;

using namespace std::chrono_literals;
using test::TScriptedPrompter;
using test::TTestHome;

// Each test gets a fresh test home and scripted prompter. SetUp writes the settings and pages
// before any test calls Run, so the program reads them as it starts.
class ProgramStartTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  // Null until Run. Resetting it ends the program, which writes VESNOR.INI as it goes; the
  // second-start test reads the file only after that.
  std::unique_ptr<TProgramStart> Start;

  // With no name this gives the site directory with its trailing slash, which StartAgain uses as a
  // working directory so relative file names resolve inside the project.
  QString Site(const QString& name = {}) const { return Home.Dir() + "site/" + name; }
  QString Elsewhere(const QString& name) const { return Home.Dir() + "elsewhere/" + name; }

  // One project rooted at site/, with a.htm and c.htm; b.htm lies outside it.
  void SetUp() override {
    // Project1 is both the only project and the current one, rooted at the home's site directory
    // with no trailing slash, so a.htm and c.htm fall inside it and elsewhere/b.htm does not.
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n"
                   "[Project1]\r\nName=Home\r\nRoot=" +
                       Home.Dir().toUtf8() + "site\r\n");
    Home.WriteFile("site/a.htm", "<p>a</p>\r\n");
    Home.WriteFile("site/c.htm", "<p>c</p>\r\n");
    Home.WriteFile("elsewhere/b.htm", "<p>b</p>\r\n");
  }

  // Each call replaces any earlier TProgramStart. A shorter answerTime lets a test give up quickly
  // on a running instance that never answers.
  TFrameForm& Run(const QStringList& files, std::chrono::milliseconds answerTime = AnswerTime) {
    Start = std::make_unique<TProgramStart>(Prompter, StandardServices());
    EXPECT_TRUE(Start->Run(files, answerTime));
    return *Start->Frame();
  }

  // The program as a user starts it, from the given directory; its exit status.
  static int StartAgain(const QString& workingDir, const QStringList& arguments) {
    // The second program runs as a separate process. Its error output joins this test's own, so
    // its messages show in the test log.
    QProcess vesnor;
    vesnor.setWorkingDirectory(workingDir);
    vesnor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    vesnor.start(QStringLiteral(VESNOR_PROGRAM), arguments);
    // This program answers it meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return vesnor.state() == QProcess::NotRunning; }, 20000));
    // The exit code is read only after checking that the process ended normally rather than
    // crashing.
    EXPECT_EQ(vesnor.exitStatus(), QProcess::NormalExit);
    return vesnor.exitCode();
  }

  QStringList FileNames() const {
    QStringList names;
    for (TChildWindow* child : Start->Frame()->Children()) names << child->FileName();
    return names;
  }
  QString ActiveFileName() const {
    TChildWindow* child = Start->Frame()->ActiveChild();
    return child ? child->FileName() : QString();
  }
  // Polls for up to 5000 ms, processing events meanwhile, until the frame holds exactly count
  // windows; returns false on timeout.
  bool WaitForWindows(int count) const {
    return QTest::qWaitFor([&] { return int(Start->Frame()->Children().size()) == count; }, 5000);
  }
};

// a.htm lies under the project root, so it gets tag 1 and alone joins the project's open files.
// The last file named ends up active.
TEST_F(ProgramStartTest, EachFileOpensInAnEditorWindow) {
  TFrameForm& frame = Run({Site("a.htm"), Elsewhere("b.htm")});
  ASSERT_EQ(FileNames(), (QStringList{Site("a.htm"), Elsewhere("b.htm")}));
  const std::vector<TChildWindow*> children = frame.Children();
  EXPECT_EQ(children[0]->Tag(), 1);  // inside the project's root
  EXPECT_EQ(children[1]->Tag(), 0);
  EXPECT_EQ(children[0]->Widget()->windowTitle(), "a.htm");
  EXPECT_EQ(TabSet(frame)->count(), 2);
  EXPECT_EQ(frame.Project().OpenFiles, QStringList{Site("a.htm")});
  EXPECT_EQ(ActiveFileName(), Elsewhere("b.htm"));
}

// The title names the current project, "Home", taken from the INI that SetUp wrote.
TEST_F(ProgramStartTest, NoFilesStartsAsAlways) {
  TFrameForm& frame = Run({});
  EXPECT_TRUE(frame.Children().empty());
  EXPECT_EQ(frame.windowTitle(), "Vesnor [Home]");
}

TEST_F(ProgramStartTest, SecondStartHandsItsFileOverAndEnds) {
  Run({Site("a.htm"), Elsewhere("b.htm")});
  // The settings file as it stood before the second start, to show that the handover itself writes
  // nothing.
  const QByteArray settings = Home.ReadFile("VESNOR.INI");

  EXPECT_EQ(StartAgain(Site(), {"c.htm"}), 0);
  ASSERT_TRUE(WaitForWindows(3));
  EXPECT_EQ(FileNames().last(), Site("c.htm"));
  EXPECT_EQ(Start->Frame()->Children().back()->Tag(), 1);
  EXPECT_EQ(ActiveFileName(), Site("c.htm"));
  // Nobody wrote the settings meanwhile; the program writes them as it ends.
  EXPECT_EQ(Home.ReadFile("VESNOR.INI"), settings);
  // Ending the program writes the settings. The open-files section lists a.htm and c.htm but not
  // b.htm, which lies outside the project.
  Start.reset();
  TProfileFile written(Home.Path("VESNOR.INI"));
  EXPECT_EQ(written.ReadString("WebManager", "Version", ""), "Beta 3e");
  EXPECT_EQ(written.ReadSection("OpenProject1Files"), (QStringList{Site("a.htm"), Site("c.htm")}));
}

TEST_F(ProgramStartTest, FileAlreadyOpenComesToTheFront) {
  Run({Site("a.htm"), Elsewhere("b.htm")});
  ASSERT_EQ(ActiveFileName(), Elsewhere("b.htm"));
  // Named another way: relative, from another directory.
  EXPECT_EQ(StartAgain(Elsewhere(""), {"../site/a.htm"}), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ActiveFileName() == Site("a.htm"); }, 5000));
  EXPECT_EQ(FileNames().size(), 2);
  EXPECT_EQ(Start->Frame()->Project().OpenFiles, QStringList{Site("a.htm")});
}

TEST_F(ProgramStartTest, MissingFileOpensEmptyAndItsFirstSaveCreatesIt) {
  Run({});
  EXPECT_EQ(StartAgain(Site(), {"new.htm"}), 0);
  ASSERT_TRUE(WaitForWindows(1));
  auto* form = dynamic_cast<TEditForm*>(Start->Frame()->Children().front());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->FileName(), Site("new.htm"));
  EXPECT_EQ(form->windowTitle(), "new.htm");
  EXPECT_EQ(form->Tag(), 1);
  // A missing file opens as an empty editor window, and nothing is created on disk until the first
  // save.
  EXPECT_EQ(Memo(*form)->TextSize(), 0);
  EXPECT_FALSE(QFile::exists(Site("new.htm")));
  // Listed with the open files only once it exists.
  EXPECT_TRUE(Start->Frame()->Project().OpenFiles.isEmpty());

  // Typed as written: the end tag is not completed for the typist.
  Memo(*form)->SetAids(TEditorAids::None());
  QTest::keyClicks(Memo(*form), "<p>new</p>");
  form->Save1Click();
  // The saved bytes are exactly what was typed, with no line end added.
  EXPECT_EQ(Home.ReadFile("site/new.htm"), "<p>new</p>");
  EXPECT_EQ(Start->Frame()->Project().OpenFiles, QStringList{Site("new.htm")});
  // The project's own P1.INI lists the new page by its name relative to the root.
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadSection("AllHTML"), QStringList{"new.htm"});
}

TEST_F(ProgramStartTest, MissingFileClosedUnsavedLeavesNothingBehind) {
  // never.htm lies outside the project, so its window gets tag 0.
  Run({Elsewhere("never.htm")});
  ASSERT_EQ(FileNames(), QStringList{Elsewhere("never.htm")});
  EXPECT_EQ(Start->Frame()->Children().front()->Tag(), 0);
  Start->Frame()->SubWindowOf(Start->Frame()->Children().front())->close();
  ASSERT_TRUE(WaitForWindows(0));
  EXPECT_FALSE(QFile::exists(Elsewhere("never.htm")));
}

TEST_F(ProgramStartTest, RunningProgramThatDoesNotAnswerIsReportedAndThisOneStarts) {
  // A program holds these settings but is busy: this thread serves neither.
  TSingleInstance busy(Home.Dir());
  // The busy instance is started on the same settings directory before this program runs. The
  // prompter then expects exactly this warning, answered with OK.
  ASSERT_EQ(busy.Start({}, 1s), TSingleInstance::TStartResult::srRunning);
  Prompter.ExpectMessage("Vesnor already runs with the settings in " + Home.Dir() +
                             " but does not answer. This Vesnor starts as well; the one that ends last writes "
                             "the settings.",
                         TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk);
  // 300 ms is the time this program waits for the busy one to answer before warning and starting
  // anyway.
  Run({Site("a.htm")}, 300ms);
  EXPECT_EQ(FileNames(), QStringList{Site("a.htm")});
}

TEST(ProgramEntry, HelpVersionAndWrongOptions) {
  // Starts the program with the given options and waits up to 20 s. It checks the exit status and
  // returns standard output and standard error as a pair.
  const auto run = [](const QStringList& arguments, int expectedStatus) {
    QProcess vesnor;
    vesnor.start(QStringLiteral(VESNOR_PROGRAM), arguments);
    EXPECT_TRUE(vesnor.waitForFinished(20000));
    EXPECT_EQ(vesnor.exitCode(), expectedStatus);
    return std::pair{vesnor.readAllStandardOutput(), vesnor.readAllStandardError()};
  };
  EXPECT_EQ(run({"--version"}, 0).first, QStringLiteral("Vesnor %1\n").arg(build::Version).toUtf8());
  EXPECT_TRUE(run({"-h"}, 0).first.startsWith("Usage: vesnor [OPTION]... [FILE]...\n"));
  // An unknown option exits with status 1 and prints nothing to standard output.
  const auto wrong = run({"--frobnicate"}, 1);
  EXPECT_EQ(wrong.first, "");
  // After whatever the window system has to say as it starts.
  EXPECT_TRUE(
      wrong.second.endsWith("vesnor: Unknown option 'frobnicate'.\nTry 'vesnor --help' for more information.\n"))
      << wrong.second.toStdString();
}

}  // namespace
}  // namespace vesnor
