// The getting-started assistant's logic: its page flow, the homepage
// directory, the e-mail guess, the import list and Finish on real files.
#include "project/InstallLogic.h"

#include "platform/ProfileFile.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
namespace texts = projecttexts;
using enum TInstallPage;

// ---------------------------------------------------------------- page flow

enum class TStep { Next, Previous, Yes, No };

// A run of steps from the first page, and the page and buttons after each.
struct TFlowCase {
  // Name labels the generated test, and BrowserFound is passed to Start and decides the first
  // page.
  const char* Name;
  bool BrowserFound;
  std::vector<TStep> Steps;
  std::vector<std::pair<TInstallPage, TInstallButtons>> After;  // the start, then one per step
};
// Lets gtest name a failing case by its Name instead of dumping the struct's bytes.
void PrintTo(const TFlowCase& c, std::ostream* os) { *os << c.Name; }

// Lets a failed EXPECT_EQ on Buttons() print the three flags.
std::ostream& operator<<(std::ostream& os, const TInstallButtons& b) {
  return os << "{Previous " << b.Previous << ", Next " << b.Next << ", Finish " << b.Finish << "}";
}

class PageFlow : public ::testing::TestWithParam<TFlowCase> {};

// Replays Steps from Start, checking page and buttons before the first step and after each one.
// The settings path points nowhere, since the flow never reaches Finish.
TEST_P(PageFlow, GivesEachPageItsButtons) {
  TScriptedPrompter prompter;
  TInstallLogic logic(prompter, "/nonexistent/VESNOR.INI", "/tmp");
  const TFlowCase& c = GetParam();
  logic.Start(c.BrowserFound);
  // After must hold the starting state plus one entry per step, or the loop would read past the
  // end of Steps.
  ASSERT_EQ(c.After.size(), c.Steps.size() + 1);
  for (std::size_t i = 0; i < c.After.size(); ++i) {
    if (i > 0) {
      switch (c.Steps[i - 1]) {
        case TStep::Next:
          logic.Next();
          break;
        case TStep::Previous:
          logic.Previous();
          break;
        case TStep::Yes:
          logic.SetExistingFiles(true);
          break;
        case TStep::No:
          logic.SetExistingFiles(false);
          break;
      }
    }
    EXPECT_EQ(logic.Page(), c.After[i].first) << "after step " << i;
    EXPECT_EQ(logic.Buttons(), c.After[i].second) << "after step " << i;
    // The logic's own invariant check runs at every point too, not only after the last step.
    logic.CheckInvariants();
  }
}

// Each constant is named after the buttons it turns on, reading the flags as Previous, Next,
// Finish in the order operator<< prints them.
constexpr TInstallButtons NextOnly{false, true, false};
constexpr TInstallButtons Both{true, true, false};
constexpr TInstallButtons PreviousOnly{true, false, false};
constexpr TInstallButtons PreviousFinish{true, false, true};
constexpr TInstallButtons All{true, true, true};
constexpr TInstallButtons NextFinish{false, true, true};

// Read each After list against its Steps. In yes_leads_to_the_import_page, Yes on ipFinal turns
// Next on (All), and Next then goes to ipImport, where only Previous and Finish stay on. The last
// Next there changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageFlow,
    ::testing::Values(
        TFlowCase{"no_browser_starts_on_the_browser_page_and_goes_through",
                  false,
                  {TStep::Next, TStep::Next, TStep::Next},
                  {{ipBrowser, NextOnly}, {ipProject, Both}, {ipInternet, Both}, {ipFinal, PreviousFinish}}},
        TFlowCase{"a_browser_found_starts_on_the_project_page",
                  true,
                  {TStep::Previous, TStep::Previous},
                  {{ipProject, Both}, {ipBrowser, NextOnly}, {ipBrowser, NextOnly}}},
        TFlowCase{"yes_leads_to_the_import_page_which_is_the_last",
                  true,
                  {TStep::Next, TStep::Next, TStep::Yes, TStep::Next, TStep::Next},
                  {{ipProject, Both},
                   {ipInternet, Both},
                   {ipFinal, PreviousFinish},
                   {ipFinal, All},
                   {ipImport, PreviousFinish},
                   {ipImport, PreviousFinish}}},
        TFlowCase{"no_disables_next_again",
                  true,
                  {TStep::Next, TStep::Next, TStep::Yes, TStep::No, TStep::Next},
                  {{ipProject, Both},
                   {ipInternet, Both},
                   {ipFinal, PreviousFinish},
                   {ipFinal, All},
                   {ipFinal, PreviousFinish},
                   {ipFinal, PreviousFinish}}},
        // Going back from the last question leaves Next on, so the user is
        // never stuck, and Finish on, since the answers are all there.
        TFlowCase{"back_from_the_last_question_keeps_next_and_finish",
                  true,
                  {TStep::Next, TStep::Next, TStep::Previous, TStep::Previous, TStep::Previous, TStep::Next},
                  {{ipProject, Both},
                   {ipInternet, Both},
                   {ipFinal, PreviousFinish},
                   {ipInternet, All},
                   {ipProject, All},
                   {ipBrowser, NextFinish},
                   {ipProject, All}}},
        TFlowCase{"back_from_the_import_page_to_the_question",
                  true,
                  {TStep::Next, TStep::Next, TStep::Yes, TStep::Next, TStep::Previous},
                  {{ipProject, Both},
                   {ipInternet, Both},
                   {ipFinal, PreviousFinish},
                   {ipFinal, All},
                   {ipImport, PreviousFinish},
                   {ipFinal, All}}},
        TFlowCase{"yes_and_no_on_earlier_pages_change_nothing",
                  false,
                  {TStep::Yes, TStep::No},
                  {{ipBrowser, NextOnly}, {ipBrowser, NextOnly}, {ipBrowser, NextOnly}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Reaching ipFinal turns Finish on. A new Start without a browser must return to the browser page
// with Next only, unlike going back with Previous, which keeps Finish.
TEST(PageFlow, StartingAgainForgetsTheFinalPage) {
  TScriptedPrompter prompter;
  TInstallLogic logic(prompter, "/nonexistent/VESNOR.INI", "/tmp");
  logic.Start(true);
  logic.Next();
  logic.Next();
  logic.Start(false);
  EXPECT_EQ(logic.Buttons(), NextOnly);
}

// ---------------------------------------------------------------- the e-mail guess

struct TGuessCase {
  // Domain and Login are the edits' contents before the guess, and the Expected pair is what they
  // must hold after it.
  const char* Name;
  QString Email, Domain, Login;
  QString ExpectedDomain, ExpectedLogin;
  bool Guessed;
};
void PrintTo(const TGuessCase& c, std::ostream* os) { *os << c.Name; }

class EmailGuess : public ::testing::TestWithParam<TGuessCase> {};

// GuessFtpData fills only a domain or login that is empty or blank, and leaves filled ones alone.
// It returns true when it filled at least one, so @ alone, with both parts empty, gives false.
TEST_P(EmailGuess, FillsOnlyEmptyEdits) {
  const TGuessCase& c = GetParam();
  QString domain = c.Domain;
  QString login = c.Login;
  EXPECT_EQ(GuessFtpData(c.Email, domain, login), c.Guessed);
  EXPECT_EQ(domain, c.ExpectedDomain);
  EXPECT_EQ(login, c.ExpectedLogin);
}

// Worked case: "a@b"@provider.nl splits at the last @, giving provider.nl as the domain and the
// quoted "a@b" with its @ as the login.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmailGuess,
    ::testing::Values(
        TGuessCase{"name_at_domain_fills_both", "ann@provider.nl", "", "", "provider.nl", "ann", true},
        TGuessCase{"filled_domain_keeps_its_text", "ann@provider.nl", "ftp.other.nl", "", "ftp.other.nl", "ann", true},
        TGuessCase{"filled_login_keeps_its_text", "ann@provider.nl", "", "webann", "provider.nl", "webann", true},
        TGuessCase{"both_filled_nothing_to_guess", "ann@provider.nl", "a", "b", "a", "b", false},
        TGuessCase{"no_at_sign_changes_nothing", "ann.provider.nl", "", "", "", "", false},
        TGuessCase{"empty_address", "", "", "", "", "", false},
        TGuessCase{"nothing_before_the_at_sign", "@provider.nl", "", "", "provider.nl", "", true},
        TGuessCase{"nothing_after_the_at_sign", "ann@", "", "", "", "ann", true},
        TGuessCase{"at_sign_alone", "@", "", "", "", "", false},
        TGuessCase{"blanks_around_are_not_part_of_it", "  ann@provider.nl ", "", "", "provider.nl", "ann", true},
        TGuessCase{"blank_edits_count_as_empty", "ann@provider.nl", "  ", " ", "provider.nl", "ann", true},
        // A domain holds no "@"; the name may (quoted names).
        TGuessCase{"domain_after_the_last_at_sign", "\"a@b\"@provider.nl", "", "", "provider.nl", "\"a@b\"", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- on real files

class GettingStartedTest : public ::testing::Test {
 protected:
  // The user's home must exist before the logic is made. The settings file stays absent unless a
  // test writes it.
  void SetUp() override { QDir().mkpath(UserHome()); }

  QString UserHome() const { return Home.Path("home/ann"); }
  QString Settings() const { return Home.Path("VESNOR.INI"); }
  // Replaces any earlier logic and starts as if a browser was found, so the first page is
  // ipProject.
  TInstallLogic& Make() {
    Logic = std::make_unique<TInstallLogic>(Prompter, Settings(), UserHome());
    Logic->Start(true);
    return *Logic;
  }
  void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  void ExpectError(const QString& text) {
    Prompter.ExpectMessage(text, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  }
  // Handed to Finish. The expected settings show these keys in a [Browsers] section between
  // [WebManager] and [Project1], with false stored as 0.
  static void WriteBrowsers(TProfileDocument& settings) {
    settings.WriteBool("Browsers", "RunNetscape", false);
    settings.WriteString("Browsers", "Explorer", "/usr/bin/firefox");
  }

  test::TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TInstallLogic> Logic;
};

// One information message is scripted for three EmailLeft calls. The second finds domain and login
// filled, and the third address has no @, so neither call may show a message.
TEST_F(GettingStartedTest, LeavingTheEmailEditGuessesAndSaysSo) {
  TInstallLogic& logic = Make();
  logic.Answers().Email = "ann@provider.nl";
  Prompter.ExpectMessage("Tried to guess your FTP data.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  logic.EmailLeft();
  EXPECT_EQ(logic.Answers().Domain, "provider.nl");
  EXPECT_EQ(logic.Answers().Login, "ann");
  logic.EmailLeft();  // nothing left to guess: no message
  logic.Answers().Email = "no address";
  logic.EmailLeft();
}

// The subdirectory is named after the trimmed project name with / turned into -, so " Club / Shop
// " gives Club - Shop, and .. gives -- instead of the parent. With no new subdirectory, the base
// directory itself is used.
TEST_F(GettingStartedTest, TheHomepageGoesIntoANewDirectoryNamedAfterTheProject) {
  TInstallLogic& logic = Make();
  EXPECT_EQ(logic.Answers().Name, "My First Homepage");
  EXPECT_EQ(logic.BaseDirectory(), UserHome());
  EXPECT_EQ(logic.HomepageDirectory(), UserHome() + "/My First Homepage");
  logic.Answers().Name = " Club / Shop ";
  EXPECT_EQ(logic.HomepageDirectory(), UserHome() + "/Club - Shop");
  logic.Answers().Name = "..";
  EXPECT_EQ(logic.HomepageDirectory(), UserHome() + "/--");
  logic.SetNewSubdirectory(false);
  EXPECT_EQ(logic.HomepageDirectory(), UserHome());
}

// The picker's answer is used as it stands, minus its trailing slash, and turns the new
// subdirectory off. The prompt carries the Default Directories caption, and cancelling keeps the
// earlier choice.
TEST_F(GettingStartedTest, ChangeDirectoryTakesTheChosenDirectoryItself) {
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("web/"));
  logic.ChangeDirectory();
  EXPECT_EQ(Prompter.History().back().Text, "Default Directories");
  EXPECT_EQ(logic.HomepageDirectory(), Home.Path("web"));
  EXPECT_FALSE(logic.NewSubdirectory());
  Prompter.AnswerDirectory(std::nullopt);
  logic.ChangeDirectory();
  EXPECT_EQ(logic.HomepageDirectory(), Home.Path("web"));
}

// ---- the import page

struct TImportCase {
  // Listed is relative to site, with backslashes between directories and the dropped name's case
  // kept, as in sub\Page.HTM.
  const char* Name;
  QString Dropped;  // below the test's directory; the homepage is "site"
  QString Listed;   // empty: refused
};
void PrintTo(const TImportCase& c, std::ostream* os) { *os << c.Name; }

class ImportCases : public GettingStartedTest, public ::testing::WithParamInterface<TImportCase> {};

// The homepage is set to site through the picker. A dropped file below it comes back in Added and
// Imported, relative to site. Anything else comes back in Refused with its full path and leaves
// Imported empty.
TEST_P(ImportCases, ListsTheFilesBelowTheHomepageDirectory) {
  const TImportCase& c = GetParam();
  QDir().mkpath(Home.Path("site/sub"));
  Touch(Home.Path(c.Dropped));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  const TImportResult result = logic.Import({Home.Path(c.Dropped)});
  if (c.Listed.isEmpty()) {
    EXPECT_EQ(result.Refused, QStringList{Home.Path(c.Dropped)});
    EXPECT_TRUE(logic.Imported().isEmpty());
  } else {
    EXPECT_EQ(result.Added, QStringList{c.Listed});
    EXPECT_EQ(logic.Imported(), QStringList{c.Listed});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportCases,
                         ::testing::Values(TImportCase{"in_the_directory", "site/index.htm", "index.htm"},
                                           TImportCase{"in_a_subdirectory", "site/sub/Page.HTM", "sub\\Page.HTM"},
                                           TImportCase{"outside", "other/index.htm", ""},
                                           // A name that only begins like the directory is not in it.
                                           TImportCase{"in_a_sibling_with_a_longer_name", "site2/index.htm", ""},
                                           // Another directory on this system, though it differs only in case.
                                           TImportCase{"in_a_directory_differing_in_case", "Site/index.htm", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two drops of a.htm give one entry. The directory site/sub lies below the homepage but is refused
// with its full path.
TEST_F(GettingStartedTest, DirectoriesAndTwiceDroppedFilesAreNotListedTwice) {
  Touch(Home.Path("site/a.htm"));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  QDir().mkpath(Home.Path("site/sub"));
  const TImportResult result = logic.Import({Home.Path("site/a.htm"), Home.Path("site/sub"), Home.Path("site/a.htm")});
  EXPECT_EQ(result.Added, QStringList{"a.htm"});
  EXPECT_EQ(result.Refused, QStringList{Home.Path("site/sub")});
  EXPECT_EQ(logic.Imported(), QStringList{"a.htm"});
}

TEST_F(GettingStartedTest, ImportedFilesFollowTheHomepageDirectory) {
  Touch(Home.Path("site/sub/a.htm"));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  logic.Import({Home.Path("site/sub/a.htm")});
  Prompter.AnswerDirectory(Home.Path("site/sub"));
  logic.ChangeDirectory();
  EXPECT_EQ(logic.Imported(), QStringList{"a.htm"});
  Prompter.AnswerDirectory(Home.Path("other"));
  logic.ChangeDirectory();
  EXPECT_TRUE(logic.Imported().isEmpty());
}

// ---- Finish

TEST_F(GettingStartedTest, FinishWritesTheFirstProjectAndTheImportedFiles) {
  // Walks the whole assistant: two Next calls to the final page, Yes, Next to the import page,
  // then Finish with WriteBrowsers.
  Touch(Home.Path("site/index.htm"));
  Touch(Home.Path("site/sub/page.htm"));
  TInstallLogic& logic = Make();
  logic.Answers().Name = "Ann's Site";
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  logic.Answers().Domain = "provider.nl";
  logic.Answers().UploadDirectory = "/www";
  logic.Answers().Email = "ann@provider.nl";
  logic.Answers().Login = "ann";
  logic.Next();
  logic.Next();
  logic.SetExistingFiles(true);
  logic.Next();
  logic.Import({Home.Path("site/index.htm"), Home.Path("site/sub/page.htm")});
  ASSERT_TRUE(logic.Finish(WriteBrowsers));
  // Settings are written with CRLF endings. The project becomes Project1, with Root set to the
  // chosen directory, and ProjectCount and CurrentProject are both 1.
  EXPECT_EQ(Home.ReadFile("VESNOR.INI"),
            "[WebManager]\r\nVersion=Beta 3e\r\nCurrentProject=1\r\nProjectCount=1\r\n"
            "[Browsers]\r\nRunNetscape=0\r\nExplorer=/usr/bin/firefox\r\n"
            "[Project1]\r\nName=Ann's Site\r\nRoot=" +
                Home.Path("site").toUtf8() +
                "\r\nEmail=ann@provider.nl\r\nFTPAddress=provider.nl\r\nFTPDirectory=/www\r\nLoginName=ann\r\n");
  // P1.INI sits beside the settings file and lists each imported file as a backslash-separated key
  // with an empty value.
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nindex.htm=\r\nsub\\page.htm=\r\n");
}

// Finishing without Yes still creates the default homepage directory under the user's home, but
// writes no P1.INI. The Project1 keys come in the listed order.
TEST_F(GettingStartedTest, FinishingWithNoMakesTheDirectoryAndRegistersNoFiles) {
  TInstallLogic& logic = Make();
  logic.Next();
  logic.Next();
  ASSERT_TRUE(logic.Finish());
  EXPECT_TRUE(QFileInfo(UserHome() + "/My First Homepage").isDir());
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
  const TProfileFile settings(Settings());
  EXPECT_EQ(settings.ReadString("Project1", "Root", {}), UserHome() + "/My First Homepage");
  EXPECT_EQ(settings.ReadSection("Project1"),
            QStringList({"Name", "Root", "Email", "FTPAddress", "FTPDirectory", "LoginName"}));
}

// Answering No after an import means the list is not written at Finish.
TEST_F(GettingStartedTest, FilesImportedBeforeAnswerNoAreNotRegistered) {
  Touch(Home.Path("site/index.htm"));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  logic.SetExistingFiles(true);
  logic.Import({Home.Path("site/index.htm")});
  logic.SetExistingFiles(false);
  ASSERT_TRUE(logic.Finish());
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
}

// An existing P1.INI keeps its AllHTML entries ahead of the new one; only the AllHTML names are
// checked.
TEST_F(GettingStartedTest, AnEarlierProjectFileKeepsItsEntriesAndGainsTheImportedOnes) {
  Home.WriteFile("P1.INI", "[AllHTML]\r\nold.htm=\r\n[Assembly]\r\nHeader=h.htm\r\n");
  Touch(Home.Path("site/index.htm"));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  logic.SetExistingFiles(true);
  logic.Import({Home.Path("site/index.htm")});
  ASSERT_TRUE(logic.Finish());
  EXPECT_EQ(TProfileFile(Home.Path("P1.INI")).ReadNames("AllHTML"), QStringList({"old.htm", "index.htm"}));
}

// Keys already there, such as FontName, survive, and ProjectCount goes from 0 to 1.
TEST_F(GettingStartedTest, AnExistingSettingsFileKeepsWhatItHolds) {
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nFontName=courier\r\nProjectCount=0\r\n");
  TInstallLogic& logic = Make();
  ASSERT_TRUE(logic.Finish());
  const TProfileFile settings(Settings());
  EXPECT_EQ(settings.ReadString("WebManager", "FontName", {}), "courier");
  EXPECT_EQ(settings.ReadInteger("WebManager", "ProjectCount", 0), 1);
}

// The blank name is refused before anything is touched: no settings file, and nothing under the
// user's home.
TEST_F(GettingStartedTest, ABlankNameIsRefusedAndNothingWritten) {
  TInstallLogic& logic = Make();
  logic.Answers().Name = "  ";
  ExpectError("Please enter a name for the project.");
  EXPECT_FALSE(logic.Finish());
  EXPECT_FALSE(QFile::exists(Settings()));
  EXPECT_EQ(QDir(UserHome()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A regular file sits where the homepage directory would be made; the reported reason ends with
// the system's Not a directory.
TEST_F(GettingStartedTest, ADirectoryThatCannotBeMadeIsReportedAndNothingWritten) {
  Home.WriteFile("home/ann/My First Homepage", "a file in the way");
  TInstallLogic& logic = Make();
  ExpectError("The directory " + UserHome() + "/My First Homepage could not be created: Not a directory.");
  EXPECT_FALSE(logic.Finish());
  EXPECT_FALSE(QFile::exists(Settings()));
}

// Both files would go into plain, which is a regular file. With a file imported, P1.INI is written
// first, so its error is the one reported.
TEST_F(GettingStartedTest, ASettingsFileThatCannotBeWrittenLeavesNothingBehind) {
  Touch(Home.Path("site/new/index.htm"));
  // The settings file's directory is a regular file: its writes fail.
  Home.WriteFile("plain", "");
  const QString settings = Home.Path("plain/VESNOR.INI");
  TInstallLogic logic(Prompter, settings, Home.Path("site"));
  logic.Start(true);
  logic.SetExistingFiles(true);
  logic.Answers().Name = "new";
  logic.Import({Home.Path("site/new/index.htm")});
  ExpectError("Unable to write to " + Home.Path("plain/P1.INI"));
  EXPECT_FALSE(logic.Finish());
  // Nor does a directory made for the homepage stay.
  logic.Answers().Name = "other";
  ExpectError("Unable to write to " + settings);
  EXPECT_FALSE(logic.Finish());
  EXPECT_FALSE(QFileInfo::exists(Home.Path("site/other")));
}

// P1.INI can be written but the settings cannot, so the project file written first must be deleted
// when the later write fails.
TEST_F(GettingStartedTest, AFailedSettingsWriteTakesBackTheProjectFile) {
  Touch(Home.Path("site/index.htm"));
  // VESNOR.INI is a directory: P1.INI can be written, the settings cannot.
  QDir().mkpath(Home.Path("VESNOR.INI"));
  TInstallLogic& logic = Make();
  Prompter.AnswerDirectory(Home.Path("site"));
  logic.ChangeDirectory();
  logic.SetExistingFiles(true);
  logic.Import({Home.Path("site/index.htm")});
  Prompter.ExpectMessage({}, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(logic.Finish());
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
}

// Guessing and moving between pages touch no files. The test home holds only home, made by SetUp,
// and the user's home stays empty.
TEST_F(GettingStartedTest, GoingThroughThePagesWithoutFinishingWritesNothing) {
  TInstallLogic& logic = Make();
  logic.Answers().Email = "ann@provider.nl";
  Prompter.ExpectMessage(texts::TriedToGuess);
  logic.EmailLeft();
  logic.Next();
  logic.Next();
  EXPECT_EQ(QDir(Home.Dir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"home"});
  EXPECT_EQ(QDir(UserHome()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

}  // namespace
}  // namespace vesnor
