// The getting-started assistant's browser page: the choices, the "Install"
// buttons and the "Browsers" section Finish writes.
#include "preview/InstallBrowsers.h"

#include "platform/ProfileFile.h"
#include "project/InstallLogic.h"

#include "PreviewTestSupport.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TEnvGuard;
using test::TRecordingStarter;
using test::TScriptedPrompter;
using test::TStartCall;
using enum TBrowserKind;

class InstallBrowsersTest : public ::testing::Test {
 protected:
  // The desktop's default browser found, as the detection gives it.
  static TBrowserDetection FirefoxFound() {
    // Marks the second kind found and chosen with a detected path. The other kinds keep their
    // defaults, which the later checks read as not found with path None.
    TBrowserDetection found;
    found.ExplorerFound = found.Browsers.RunExplorer = true;
    found.Browsers.ExplorerPath = "/usr/bin/firefox";
    return found;
  }
  // A program of that name on a PATH of the test's own.
  void InstallProgram(const QString& name) {
    const QString path = Dir.path() + "/bin/" + name;
    test::WriteText(path, "#!/bin/sh\n");
    // Only owner read and execute are set, which is enough for the program to be found on PATH and
    // run.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  }

  QTemporaryDir Dir;
  // PATH holds only the temporary bin directory, so which programs exist depends only on what
  // InstallProgram writes.
  TEnvGuard Path{"PATH", (Dir.path() + "/bin").toLocal8Bit()};
  test::TTestHome Home;
  TScriptedPrompter Prompter;
  TRecordingStarter Starter;
  // Page is declared after Prompter and Starter, so it is built after them and destroyed before
  // them.
  TInstallBrowsers Page{Prompter, Starter};
};

// Write puts the three Run flags and then the three paths into the Browsers section, with CRLF
// line ends. Kinds not found are written as 0 and None.
TEST_F(InstallBrowsersTest, FinishWritesTheChoiceAndThePathsShown) {
  Page.SetDetection(FirefoxFound());
  TProfileDocument settings(Home.Path("VESNOR.INI"));
  Page.Write(settings);
  settings.Save();
  EXPECT_EQ(Home.ReadFile("VESNOR.INI"),
            "[Browsers]\r\nRunNetscape=0\r\nRunMosaic=0\r\nRunExplorer=1\r\n"
            "Netscape=None\r\nMosaic=None\r\nExplorer=/usr/bin/firefox\r\n");
}

// SetChosen has no effect on a kind that was not found, while a found kind can be switched off and
// on again.
TEST_F(InstallBrowsersTest, OnlyABrowserFoundCanBeChosen) {
  Page.SetDetection(FirefoxFound());
  EXPECT_TRUE(Page.AnyFound());
  EXPECT_TRUE(Page.Found(bkExplorer));
  EXPECT_FALSE(Page.Found(bkNetscape));
  EXPECT_EQ(Page.PathOf(bkExplorer), "/usr/bin/firefox");
  EXPECT_EQ(Page.PathOf(bkMosaic), "None");
  Page.SetChosen(bkNetscape, true);
  Page.SetChosen(bkMosaic, true);
  Page.SetChosen(bkExplorer, false);
  EXPECT_FALSE(Page.Chosen(bkNetscape) || Page.Chosen(bkMosaic) || Page.Chosen(bkExplorer));
  Page.SetChosen(bkExplorer, true);
  EXPECT_TRUE(Page.Chosen(bkExplorer));
}

// The XDG variables point at empty directories and the desktop variables are cleared, so detection
// sees no default browser. It reports through the prompter and ends with nothing found.
TEST_F(InstallBrowsersTest, ADesktopWithoutBrowsersFindsNone) {
  for (const char* d : {"config", "data"}) QDir(Dir.path()).mkpath(d);
  const TEnvGuard env[] = {{"XDG_CONFIG_HOME", (Dir.path() + "/config").toLocal8Bit()},
                           {"XDG_DATA_HOME", (Dir.path() + "/data").toLocal8Bit()},
                           {"XDG_CONFIG_DIRS", (Dir.path() + "/config").toLocal8Bit()},
                           {"XDG_DATA_DIRS", (Dir.path() + "/data").toLocal8Bit()},
                           {"XDG_CURRENT_DESKTOP", {}, true},
                           {"DESKTOP_SESSION", {}, true},
                           {"PATH", "/usr/bin:/bin"}};
  Prompter.ExpectMessage("BrowserName could not be found.");
  Page.Detect();
  EXPECT_FALSE(Page.AnyFound());
}

// Install starts a software centre found on PATH with a search for a web browser, and each centre
// gets the search in its own form: two arguments for the first, one --search= argument for the
// second. Once both exist, the second one installed here is the one started.
TEST_F(InstallBrowsersTest, InstallStartsTheSoftwareCentreLookingForABrowser) {
  InstallProgram("plasma-discover");
  Page.Install();
  EXPECT_EQ(Starter.Calls,
            std::vector<TStartCall>({{Dir.path() + "/bin/plasma-discover", {"--search", "web browser"}}}));
  InstallProgram("gnome-software");
  Page.Install();
  EXPECT_EQ(Starter.Calls.back(), (TStartCall{Dir.path() + "/bin/gnome-software", {"--search=web browser"}}));
}

TEST_F(InstallBrowsersTest, WithoutASoftwareCentreInstallSaysWhereToGetABrowser) {
  Prompter.ExpectMessage(
      "No software centre was found on this computer. Install a web browser with your system's package manager "
      "(on Debian: apt install firefox-esr) or from https://www.mozilla.org/firefox/, then choose it under "
      "Options|Browsers.",
      TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  // The PATH directory holds no centre, so only the information message is shown and nothing is
  // started.
  Page.Install();
  EXPECT_TRUE(Starter.Calls.empty());
  // A software centre that cannot be started says the same.
  InstallProgram("gnome-software");
  // A centre that is found but fails to start gives the same NoSoftwareTool text.
  Starter.Result = false;
  Prompter.ExpectMessage(NoSoftwareTool, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Page.Install();
}

// Finish with both halves of the assistant, as its window runs it.
TEST_F(InstallBrowsersTest, FinishWritesTheSettingsFileOfTheFirstProject) {
  // The logic's Finish takes a callback through which the browser page writes its section. The
  // file then holds WebManager, Browsers and the project, in that order, and the project's root
  // directory is created.
  Page.SetDetection(FirefoxFound());
  TInstallLogic logic(Prompter, Home.Path("VESNOR.INI"), Home.Dir());
  logic.Start(Page.AnyFound());
  logic.Answers().Name = "Ann";
  logic.Answers().Email = "ann@provider.nl";
  // Leaving the e-mail field triggers the FTP guess, which takes the address from the part after @
  // and the login from the part before it, and announces the guess with this message.
  Prompter.ExpectMessage("Tried to guess your FTP data.");
  logic.EmailLeft();
  ASSERT_TRUE(logic.Finish([this](TProfileDocument& settings) { Page.Write(settings); }));
  EXPECT_EQ(Home.ReadFile("VESNOR.INI"),
            "[WebManager]\r\nVersion=Beta 3e\r\nCurrentProject=1\r\nProjectCount=1\r\n"
            "[Browsers]\r\nRunNetscape=0\r\nRunMosaic=0\r\nRunExplorer=1\r\n"
            "Netscape=None\r\nMosaic=None\r\nExplorer=/usr/bin/firefox\r\n"
            "[Project1]\r\nName=Ann\r\nRoot=" +
                Home.Path("Ann").toUtf8() +
                "\r\nEmail=ann@provider.nl\r\nFTPAddress=provider.nl\r\nFTPDirectory=\r\nLoginName=ann\r\n");
  EXPECT_TRUE(QFileInfo(Home.Path("Ann")).isDir());
}

}  // namespace
}  // namespace vesnor
