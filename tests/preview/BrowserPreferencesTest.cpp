/*
 * Tests the preferences model behind the browser dialog. Save writes the three run flags into the
 * Browsers section of VESNOR.INI and into the fields, along with the program of a just-installed
 * kind when given. InstallStartDir picks the folder the install dialog opens in. Each test writes
 * its INI files into a test home before building a TBrowserPreferences over the fields and a
 * TProfileFile.
 */
#include "preview/BrowserPreferences.h"

#include "platform/ProfileFile.h"

#include "TestHome.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TTestHome;

class BrowserPreferencesTest : public ::testing::Test {
 protected:
  QString Ini() const { return Home.Path("VESNOR.INI"); }

  TTestHome Home;
  TBrowserSettings Fields;
};

// The flags follow any existing section in the order Netscape, Explorer, Mosaic. The paths stay
// "None".
TEST_F(BrowserPreferencesTest, SaveWritesTheRunFlagsInOrderIntoFileAndFields) {
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nVersion=Beta 3e\r\n");
  TProfileFile file(Ini());
  TBrowserPreferences prefs(Fields, file);
  prefs.Save({true, false, true});
  EXPECT_EQ(QString(Home.ReadFile("VESNOR.INI")),
            "[WebManager]\r\nVersion=Beta 3e\r\n[Browsers]\r\nRunNetscape=1\r\nRunExplorer=0\r\nRunMosaic=1\r\n");
  EXPECT_TRUE(Fields.RunNetscape);
  EXPECT_FALSE(Fields.RunExplorer);
  EXPECT_TRUE(Fields.RunMosaic);
  EXPECT_EQ(Fields.NetscapePath, "None");
}

// The installed kind is ticked whatever its flag said, its path key comes after the three flags,
// and Enabled reports only kinds with a known program.
TEST_F(BrowserPreferencesTest, SaveAfterInstallWritesThatKindsProgram) {
  TProfileFile file(Ini());
  TBrowserPreferences prefs(Fields, file);
  prefs.Save({false, false, false}, TInstalledBrowser{TBrowserKind::bkExplorer, "/usr/bin/firefox"});
  EXPECT_EQ(QString(Home.ReadFile("VESNOR.INI")),
            "[Browsers]\r\nRunNetscape=0\r\nRunExplorer=1\r\nRunMosaic=0\r\nExplorer=/usr/bin/firefox\r\n");
  EXPECT_TRUE(Fields.RunExplorer);
  EXPECT_EQ(Fields.ExplorerPath, "/usr/bin/firefox");
  EXPECT_TRUE(prefs.Enabled(TBrowserKind::bkExplorer));
  EXPECT_FALSE(prefs.Enabled(TBrowserKind::bkMosaic));
}

// Save throws EProfileWriteError and the fields keep their old values, so the write happens before
// the fields change.
TEST_F(BrowserPreferencesTest, AnUnwritableFileRaisesAndKeepsTheFields) {
  Home.WriteFile("blocker", "a file, not a directory");
  TProfileFile file(Home.Path("blocker/VESNOR.INI"));
  TBrowserPreferences prefs(Fields, file);
  EXPECT_THROW(prefs.Save({true, true, true}), EProfileWriteError);
  EXPECT_FALSE(Fields.RunNetscape);
}

// One start-folder case: the kind to install, the known paths, INI texts for the test home (empty
// means not written) and the folder expected.
struct TStartDirCase {
  const char* Name;
  TBrowserKind Kind;
  QString NetscapePath;
  QString MosaicPath;
  QByteArray WinIni;
  QByteArray MosaicIni;
  QString Expected;
};

void PrintTo(const TStartDirCase& c, std::ostream* os) { *os << c.Name; }

class InstallStartDir : public BrowserPreferencesTest, public ::testing::WithParamInterface<TStartDirCase> {};

TEST_P(InstallStartDir, FollowsTheKnownProgramOrItsIniFile) {
  const TStartDirCase& c = GetParam();
  if (!c.WinIni.isEmpty()) Home.WriteFile("WIN.INI", c.WinIni);
  if (!c.MosaicIni.isEmpty()) Home.WriteFile("MOSAIC.INI", c.MosaicIni);
  Fields.NetscapePath = c.NetscapePath;
  Fields.MosaicPath = c.MosaicPath;
  TProfileFile file(Ini());
  EXPECT_EQ(TBrowserPreferences(Fields, file).InstallStartDir(c.Kind), c.Expected);
}

// A known path wins. Otherwise Netscape uses the folder of WIN.INI's ini entry and Mosaic the
// folder of MOSAIC.INI's history file, and Explorer always gets "". A Windows path keeps its
// backslashes: C:\MOSAIC\MOSAIC.HST gives C:\MOSAIC\.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallStartDir,
    ::testing::Values(
        TStartDirCase{"netscape_path_known", TBrowserKind::bkNetscape, "/opt/ns/netscape", "None", {}, {}, "/opt/ns/"},
        TStartDirCase{"netscape_from_win_ini",
                      TBrowserKind::bkNetscape,
                      "None",
                      "None",
                      "[Netscape]\nini=/opt/ns/netscape.ini\n",
                      {},
                      "/opt/ns/"},
        TStartDirCase{"netscape_unknown", TBrowserKind::bkNetscape, "None", "None", {}, {}, ""},
        TStartDirCase{"explorer_has_no_preset",
                      TBrowserKind::bkExplorer,
                      "/opt/ns/netscape",
                      "/opt/m/mosaic",
                      "[Netscape]\nini=/opt/ns/netscape.ini\n",
                      {},
                      ""},
        TStartDirCase{"mosaic_path_known", TBrowserKind::bkMosaic, "None", "/opt/m/mosaic", {}, {}, "/opt/m/"},
        TStartDirCase{"mosaic_from_mosaic_ini",
                      TBrowserKind::bkMosaic,
                      "None",
                      "None",
                      {},
                      "[Main]\nGlobal History File=C:\\MOSAIC\\MOSAIC.HST\n",
                      "C:\\MOSAIC\\"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DirectoryPart, KeepsTheSeparator) {
  EXPECT_EQ(DirectoryPart("/opt/ns/netscape"), "/opt/ns/");
  EXPECT_EQ(DirectoryPart("C:\\NS\\NETSCAPE.INI"), "C:\\NS\\");
  EXPECT_EQ(DirectoryPart("netscape"), "");
}

}  // namespace
}  // namespace vesnor
