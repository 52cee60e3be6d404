/*
 * Tests browser detection against a desktop built in a temporary directory: the fixture points the
 * XDG variables there, writes desktop files and default-application lists, and reads what
 * DetectBrowsers reports through a scripted prompter. A default text/html application becomes the
 * second kind (Explorer), or the first kind when it is set up as netscape. The first and third
 * kinds are also found through WIN.INI and MOSAIC.INI in the test home. The helpers ExecProgram,
 * DesktopExecLine and LocateDesktopFile are each tested on their own.
 */
#include "preview/BrowserDetection.h"

#include "PreviewTestSupport.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace vesnor {
namespace {

using test::TEnvGuard;
using test::TScriptedPrompter;
using test::WriteText;

// A desktop of its own: the XDG directories point into a temporary directory,
// so only the desktop files and default-application lists a test writes count.
class BrowserDetectionTest : public ::testing::Test {
 protected:
  // The guards stay in Env until the fixture ends, so every test sees only these directories and
  // no desktop name from the host session.
  void SetUp() override {
    // Without a valid temporary directory every path below would point nowhere, so the test stops
    // here.
    ASSERT_TRUE(Dir.isValid());
    for (const char* d : {"config", "data", "sysconfig", "sysdata"}) QDir(Dir.path()).mkpath(d);
    Env.push_back(std::make_unique<TEnvGuard>("XDG_CONFIG_HOME", Path("config").toLocal8Bit()));
    Env.push_back(std::make_unique<TEnvGuard>("XDG_DATA_HOME", Path("data").toLocal8Bit()));
    Env.push_back(std::make_unique<TEnvGuard>("XDG_CONFIG_DIRS", Path("sysconfig").toLocal8Bit()));
    Env.push_back(std::make_unique<TEnvGuard>("XDG_DATA_DIRS", Path("sysdata").toLocal8Bit()));
    Env.push_back(std::make_unique<TEnvGuard>("XDG_CURRENT_DESKTOP", QByteArray(), true));
    Env.push_back(std::make_unique<TEnvGuard>("DESKTOP_SESSION", QByteArray(), true));
  }

  QString Path(const QString& rel) const { return Dir.path() + '/' + rel; }

  // A program file, a desktop file running it, and the desktop's choice of it.
  QString InstallDefaultBrowser(const QString& program, const QString& desktopName) {
    const QString path = Path(program);
    // The program is a shell script made executable for its owner only, so an existence check on
    // it can pass.
    WriteText(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The main Exec runs the script with %u. A [Desktop Action] group carries another Exec, and
    // detection must not take that one.
    WriteText(Path("data/applications/" + desktopName),
              "[Desktop Entry]\nType=Application\nName=Browser\nExec=" + path.toLocal8Bit() +
                  " %u\n\n[Desktop Action new-window]\nExec=/nowhere/else --new-window\n");
    // mimeapps.list in the config home makes this desktop file the text/html default.
    WriteText(Path("config/mimeapps.list"), "[Default Applications]\ntext/html=" + desktopName.toLocal8Bit() + "\n");
    return path;
  }

  QTemporaryDir Dir;
  std::vector<std::unique_ptr<TEnvGuard>> Env;
  test::TTestHome Home;
  TScriptedPrompter Prompter;
};

// Only the Explorer kind is found and ticked. The Netscape path stays "None", the value an unfound
// program keeps.
TEST_F(BrowserDetectionTest, TheDefaultBrowserIsFoundAsTheSecondKind) {
  const QString program = InstallDefaultBrowser("bin/webbrowser", "webbrowser.desktop");
  EXPECT_EQ(DefaultBrowserDesktopFile(), "webbrowser.desktop");
  const TBrowserDetection found = DetectBrowsers(Prompter);
  EXPECT_TRUE(found.ExplorerFound);
  EXPECT_TRUE(found.Browsers.RunExplorer);
  EXPECT_EQ(found.Browsers.ExplorerPath, program);
  EXPECT_FALSE(found.NetscapeFound || found.MosaicFound || found.Browsers.RunNetscape || found.Browsers.RunMosaic);
  EXPECT_EQ(found.Browsers.NetscapePath, "None");
}

TEST_F(BrowserDetectionTest, ANetscapeDefaultBrowserIsTheFirstKind) {
  const QString program = InstallDefaultBrowser("Netscape/netscape", "netscape.desktop");
  const TBrowserDetection found = DetectBrowsers(Prompter);
  EXPECT_TRUE(found.NetscapeFound && found.Browsers.RunNetscape);
  EXPECT_EQ(found.Browsers.NetscapePath, program);
  EXPECT_FALSE(found.ExplorerFound);
}

// With no default browser at all, the prompter expects the BrowserName message and the settings
// equal a default TBrowserSettings.
TEST_F(BrowserDetectionTest, NoDefaultBrowserSaysBrowserName) {
  Prompter.ExpectMessage("BrowserName could not be found.");
  const TBrowserDetection found = DetectBrowsers(Prompter);
  EXPECT_FALSE(found.AnyFound());
  EXPECT_EQ(found.Browsers, TBrowserSettings());
}

TEST_F(BrowserDetectionTest, AMissingDesktopFileSaysBrowserOpen) {
  // An older list names the browser without checking that it is installed.
  WriteText(Path("data/applications/defaults.list"), "[Default Applications]\ntext/html=ghost.desktop\n");
  Prompter.ExpectMessage("BrowserOpen could not be found in ghost.desktop.");
  EXPECT_FALSE(DetectBrowsers(Prompter).AnyFound());
}

TEST_F(BrowserDetectionTest, IniFilesFindTheFirstAndThirdKinds) {
  WriteText(Path("ns/netscape.exe"), "");
  WriteText(Path("mosaic/MOSAIC.EXE"), "");
  // WIN.INI's ini entry and MOSAIC.INI's history file lead to netscape.exe and MOSAIC.EXE in the
  // same folders.
  Home.WriteFile("WIN.INI", "[Netscape]\nini=" + Path("ns/netscape.ini").toLocal8Bit() + "\n");
  Home.WriteFile("MOSAIC.INI", "[Main]\nGlobal History File=" + Path("mosaic/mosaic.hst").toLocal8Bit() + "\n");
  const QString program = InstallDefaultBrowser("bin/webbrowser", "webbrowser.desktop");
  const TBrowserDetection found = DetectBrowsers(Prompter);
  EXPECT_TRUE(found.NetscapeFound && found.MosaicFound && found.ExplorerFound);
  EXPECT_EQ(found.Browsers.NetscapePath, Path("ns/netscape.exe"));
  EXPECT_EQ(found.Browsers.MosaicPath, Path("mosaic/MOSAIC.EXE"));
  EXPECT_TRUE(found.Browsers.RunNetscape);
  EXPECT_FALSE(found.Browsers.RunMosaic);  // the first kind was chosen already
  EXPECT_TRUE(found.Browsers.RunExplorer);
}

// WIN.INI points to a folder with no program, so Netscape is not found. Mosaic is then both found
// and ticked, and the missing default browser still brings the BrowserName message.
TEST_F(BrowserDetectionTest, MosaicIsChosenWithoutTheFirstKindAndMissingProgramsAreNotFound) {
  WriteText(Path("mosaic/MOSAIC.EXE"), "");
  Home.WriteFile("WIN.INI", "[Netscape]\nini=" + Path("gone/netscape.ini").toLocal8Bit() + "\n");
  Home.WriteFile("MOSAIC.INI", "[Main]\nGlobal History File=" + Path("mosaic/mosaic.hst").toLocal8Bit() + "\n");
  Prompter.ExpectMessage("BrowserName could not be found.");
  const TBrowserDetection found = DetectBrowsers(Prompter);
  EXPECT_FALSE(found.NetscapeFound);
  EXPECT_TRUE(found.MosaicFound && found.Browsers.RunMosaic);
}

// An Exec line and the program path expected from it; an empty Expected means no program.
struct TExecCase {
  const char* Name;
  QString Exec;
  QString Expected;
};

void PrintTo(const TExecCase& c, std::ostream* os) { *os << c.Name; }

class ExecProgramOf : public ::testing::TestWithParam<TExecCase> {};

TEST_P(ExecProgramOf, TakesTheFirstWord) { EXPECT_EQ(ExecProgram(GetParam().Exec), GetParam().Expected); }

// Field codes after the program are dropped, quotes keep blanks and backslash-escaped quotes, a
// bare name is looked up on PATH as QStandardPaths finds it, and an unknown or empty line gives
// "".
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecProgramOf,
    ::testing::Values(TExecCase{"absolute_with_field_code", "/usr/lib/browser/browser %u", "/usr/lib/browser/browser"},
                      TExecCase{"quoted_with_blank", "\"/opt/My Browser/run\" %U", "/opt/My Browser/run"},
                      TExecCase{"quoted_with_escaped_quote", "\"/opt/a\\\"b/run\"", "/opt/a\"b/run"},
                      TExecCase{"name_looked_up_on_path", "sh -c true", QStandardPaths::findExecutable("sh")},
                      TExecCase{"unknown_name", "no-such-browser-here %u", ""}, TExecCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only the [Desktop Entry] group counts, even when an action group comes first. Blanks around =
// are allowed, \s becomes a blank, and a missing file gives "".
TEST_F(BrowserDetectionTest, ExecLineComesFromTheDesktopEntryGroupUnescaped) {
  WriteText(Path("x.desktop"),
            "[Desktop Action private]\nExec=/wrong %u\n[Desktop Entry]\nName=X\n"
            "Exec = /opt/My\\sBrowser/run %u\n");
  EXPECT_EQ(DesktopExecLine(Path("x.desktop")), "/opt/My Browser/run %u");
  EXPECT_EQ(DesktopExecLine(Path("missing.desktop")), "");
}

// A dash in a desktop ID can name a vendor folder: acme-browser.desktop is found as
// acme/browser.desktop under data/applications; an ID matching nothing gives "".
TEST_F(BrowserDetectionTest, VendorDesktopFilesAreFoundInTheirFolder) {
  WriteText(Path("data/applications/acme/browser.desktop"), "[Desktop Entry]\nExec=/x\n");
  EXPECT_EQ(LocateDesktopFile("acme-browser.desktop"), Path("data/applications/acme/browser.desktop"));
  EXPECT_EQ(LocateDesktopFile("nothing.desktop"), "");
}

}  // namespace
}  // namespace vesnor
