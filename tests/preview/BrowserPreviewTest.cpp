/*
 * Checks how a page path becomes a browser address, how that address and a stored program path
 * become a command, and how a preview reaches browsers, either through registered DDE services or
 * by starting programs. The fixture tests drive TBrowserPreview with a recording starter and a
 * scripted prompter. They register in-process DDE services whose logs show each connect, request
 * and disconnect in order, and a registration lasts only as long as its returned handle. Later
 * tests call PreviewFile with a real program that writes its arguments to a file, and with a fake
 * desktop opener placed first on PATH, so the whole path from file name to started process is
 * checked.
 */
#include "preview/BrowserPreview.h"

#include "platform/ByteText.h"

#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"
#include "project/RootDir.h"

#include "PreviewTestSupport.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TRecordingStarter;
using test::TScriptedPrompter;
using test::TStartCall;

// ---- The address and the command line ----

struct TAddressCase {
  // Name labels the case in failure output and becomes the generated test name, so each must be
  // unique and made only of letters, digits and underscores.
  const char* Name;
  QString Input;
  QString Expected;
};

// Lets the framework print only the case name when a parameterized case fails, instead of the
// struct's raw bytes.
void PrintTo(const TAddressCase& c, std::ostream* os) { *os << c.Name; }

class PreviewAddressOf : public ::testing::TestWithParam<TAddressCase> {};

// Each case maps one input to the exact expected string. Absolute local paths become file URLs
// with three slashes, while inputs that already carry an http, https or file scheme pass through
// unchanged, blanks included.
TEST_P(PreviewAddressOf, GivesTheAddressBrowsersRead) {
  EXPECT_EQ(PreviewAddress(GetParam().Input), GetParam().Expected);
}

// The cases cover escaping. A blank becomes %20 and a project target's backslash becomes a slash.
// Percent, # and ? are escaped so they cannot end the path early. Non-ASCII names are escaped byte
// by byte: two bytes for each é read from UTF-8, and a single byte for a name built by
// TextFromBytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewAddressOf,
    ::testing::Values(
        TAddressCase{"absolute_path_gets_three_slashes", "/home/ann/site/index.htm", "file:///home/ann/site/index.htm"},
        TAddressCase{"blanks_are_escaped", "/home/ann/my site/first page.htm",
                     "file:///home/ann/my%20site/first%20page.htm"},
        TAddressCase{"project_target_with_backslashes", "/home/ann/site\\sub\\page.htm",
                     "file:///home/ann/site/sub/page.htm"},
        TAddressCase{"url_breaking_characters_escaped", "/tmp/100%#1?.htm", "file:///tmp/100%25%231%3F.htm"},
        TAddressCase{"utf8_name_escaped_by_its_bytes", QString::fromUtf8("/tmp/\xC3\xA9t\xC3\xA9.htm"),
                     "file:///tmp/%C3%A9t%C3%A9.htm"},
        TAddressCase{"latin1_name_escaped_by_its_byte", TextFromBytes("/tmp/lat\xE9.htm"), "file:///tmp/lat%E9.htm"},
        TAddressCase{"http_address_unchanged", "http://www.example.org/a b.htm", "http://www.example.org/a b.htm"},
        TAddressCase{"https_address_unchanged", "https://www.example.org/", "https://www.example.org/"},
        TAddressCase{"file_address_unchanged", "file:///home/ann/x.htm", "file:///home/ann/x.htm"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A relative name is resolved against the process's current directory. The expected value escapes
// that directory while keeping the characters a path may hold, then appends the relative part with
// its backslash turned into a slash.
TEST(PreviewAddress, RelativeNameIsTakenFromTheCurrentDirectory) {
  EXPECT_EQ(PreviewAddress("sub\\page.htm"),
            "file://" + QString::fromLatin1(QUrl::toPercentEncoding(QDir::currentPath(), "/:!$&'()*+,;=@~")) +
                "/sub/page.htm");
}

// The program and the address stay separate, so neither blanks nor length can cut the address. The
// 240-character directory and the 400-character file name check that nothing is shortened.
TEST(BrowserCommand, IsTheProgramWithTheAddressAsOneArgumentNeverCut) {
  EXPECT_EQ(BrowserCommand("/usr/bin/firefox", "file:///a.htm"),
            (TBrowserCommand{"/usr/bin/firefox", {"file:///a.htm"}}));
  const QString longPath = "/opt/" + QString(240, 'p') + "/browser";
  const QString longAddress = "file:///" + QString(400, 'a') + ".htm";
  EXPECT_EQ(BrowserCommand(longPath, longAddress), (TBrowserCommand{longPath, {longAddress}}));
  // A stored path that names no file is read as a command line with its own arguments.
  EXPECT_EQ(BrowserCommand("firefox --new-tab", "file:///x%20y.htm"),
            (TBrowserCommand{"firefox", {"--new-tab", "file:///x%20y.htm"}}));
}

// ---- Test with DDE services and with programs ----

class BrowserPreviewTest : public ::testing::Test {
 protected:
  // Preview through the platform client with the recording starter.
  void Run(const QString& name) {
    // Each call builds a fresh preview that shares the fixture's settings, starter and prompter,
    // so state never carries from one preview to the next.
    TBrowserPreview preview(Settings, PlatformDdeClient(), Starter, Prompter);
    // SetFocus receives the 16-bit window value parsed from a DDE reply. Busy brackets each
    // program start with true then false, and is not called at all during DDE conversations.
    preview.SetFocus = [this](std::uint16_t w) { Focused.push_back(w); };
    preview.Busy = [this](bool b) { BusyCalls.push_back(b); };
    preview.Test(name);
  }

  // The log one open conversation leaves: a connect, a single request carrying the item, and a
  // disconnect, all on the WWW_OpenURL topic.
  static QStringList OpenLines(const QString& item) {
    return {"connect WWW_OpenURL", "request WWW_OpenURL " + item, "disconnect WWW_OpenURL"};
  }

  TBrowserSettings Settings;
  TRecordingStarter Starter;
  TScriptedPrompter Prompter;
  std::vector<std::uint16_t> Focused;
  std::vector<bool> BusyCalls;
};

// The first kind is asked to open the page twice in one conversation, and a separate WWW_Activate
// conversation then raises the window named in the reply. Example: the reply 65539 is 0x10003, and
// its low 16 bits give window 3, the only value SetFocus receives. When a service answers, no
// program starts and Busy is never called.
TEST_F(BrowserPreviewTest, RunningFirstKindGetsTwoOpenRequestsThenActivate) {
  TRecordingDdeService netscape;
  netscape.Reply("WWW_OpenURL", "file:///home/ann/a.htm,,0xFFFFFFFF,0x0,,,", "65539");
  const auto registration = RegisterDdeService("Netscape", netscape);
  Settings.RunNetscape = true;
  Settings.NetscapePath = "/usr/bin/netscape";
  Run("/home/ann/a.htm");
  const QString item = "file:///home/ann/a.htm,,0xFFFFFFFF,0x0,,,";
  EXPECT_EQ(netscape.Lines(),
            QStringList({"connect WWW_OpenURL", "request WWW_OpenURL " + item, "request WWW_OpenURL " + item,
                         "disconnect WWW_OpenURL", "connect WWW_Activate", "request WWW_Activate 0xFFFFFFFF,0x0",
                         "disconnect WWW_Activate"}));
  // Every request, on either topic, must carry a 10000 ms timeout.
  for (const TDdeEvent& e : netscape.Log())
    if (e.Kind == TDdeEventKind::deRequest) {
      EXPECT_EQ(e.TimeoutMs, 10000);
    }
  EXPECT_EQ(Focused, std::vector<std::uint16_t>{3});  // the low 16 bits of the reply
  EXPECT_TRUE(Starter.Calls.empty());
  EXPECT_TRUE(BusyCalls.empty());
}

// Reply is nullopt for a request that gets no answer, as on a timeout. Focused lists the window
// values expected at SetFocus.
struct TReplyCase {
  const char* Name;
  std::optional<QString> Reply;
  std::vector<std::uint16_t> Focused;
};

void PrintTo(const TReplyCase& c, std::ostream* os) { *os << c.Name; }

class FirstKindReply : public BrowserPreviewTest, public ::testing::WithParamInterface<TReplyCase> {};

// The open reply counts as a window number only when it is plain decimal. Text, an empty reply, a
// timeout or a hexadecimal value gives no focus call, yet all seven log lines of the open and
// activate conversations still appear.
TEST_P(FirstKindReply, OnlyADecimalNumberNamesAWindow) {
  TRecordingDdeService netscape;
  netscape.DefaultReply(GetParam().Reply);
  const auto registration = RegisterDdeService("Netscape", netscape);
  Settings.RunNetscape = true;
  Run("/a.htm");
  EXPECT_EQ(Focused, GetParam().Focused);
  EXPECT_EQ(netscape.Lines().size(), 7);  // the conversations go on as usual
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstKindReply,
                         ::testing::Values(TReplyCase{"number", "42", {42}},
                                           TReplyCase{"not_a_number", "window 42", {}}, TReplyCase{"empty", "", {}},
                                           TReplyCase{"timed_out", std::nullopt, {}},
                                           TReplyCase{"hexadecimal_is_not_decimal", "0x2A", {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The service accepts only the open topic, so the activate connect fails. The log stops after the
// open conversation's four lines, and no program is started as a fallback. The lower-case
// registration shows that service names match regardless of case.
TEST_F(BrowserPreviewTest, FirstKindWithoutActivateTopicOnlyOpens) {
  TRecordingDdeService netscape;
  netscape.AcceptOnly({"WWW_OpenURL"});
  const auto registration = RegisterDdeService("netscape", netscape);  // names ignore case
  Settings.RunNetscape = true;
  Run("/a.htm");
  EXPECT_EQ(netscape.Lines().size(), 4);
  EXPECT_EQ(netscape.Lines().back(), "disconnect WWW_OpenURL");
  EXPECT_TRUE(Starter.Calls.empty());
}

// Unlike the first kind, the third and second kinds get a single request, with the address wrapped
// in double quotes and different trailing fields, and no activate conversation follows. The blank
// appears as %20 inside the quotes.
TEST_F(BrowserPreviewTest, RunningThirdAndSecondKindsGetOneQuotedRequest) {
  TRecordingDdeService mosaic;
  TRecordingDdeService iexplore;
  const auto r1 = RegisterDdeService("Mosaic", mosaic);
  const auto r2 = RegisterDdeService("Iexplore", iexplore);
  Settings.RunMosaic = Settings.RunExplorer = true;
  Run("/home/ann/a b.htm");
  const QString item = "\"file:///home/ann/a%20b.htm\",,0xFFFFFFFF,0x4,,,";
  EXPECT_EQ(mosaic.Lines(), OpenLines(item));
  EXPECT_EQ(iexplore.Lines(), OpenLines(item));
  EXPECT_TRUE(Starter.Calls.empty());
}

// With no service registered, each switched-on kind falls back to starting its program with the
// address as the only argument. The order is always first, third, second, and each start is
// wrapped in its own Busy true/false pair.
TEST_F(BrowserPreviewTest, WithoutServicesTheProgramsStartFirstThirdSecond) {
  Settings.RunNetscape = Settings.RunExplorer = Settings.RunMosaic = true;
  Settings.NetscapePath = "/opt/netscape/netscape";
  Settings.ExplorerPath = "/usr/bin/explorer";
  Settings.MosaicPath = "/opt/mosaic/mosaic";
  Run("/home/ann/index.htm");
  const QStringList address{"file:///home/ann/index.htm"};
  const std::vector<TStartCall> expected{
      {"/opt/netscape/netscape", address}, {"/opt/mosaic/mosaic", address}, {"/usr/bin/explorer", address}};
  EXPECT_EQ(Starter.Calls, expected);
  EXPECT_EQ(BusyCalls, std::vector<bool>({true, false, true, false, true, false}));
}

// Kinds are handled one at a time: the third kind, whose service is registered, gets its
// three-line conversation, while the first kind has no service and is started as a program.
TEST_F(BrowserPreviewTest, RunningKindsAreTalkedToAndTheOthersStarted) {
  TRecordingDdeService mosaic;
  const auto registration = RegisterDdeService("Mosaic", mosaic);
  Settings.RunNetscape = Settings.RunMosaic = true;
  Settings.NetscapePath = "/opt/netscape/netscape";
  Run("/a.htm");
  ASSERT_EQ(Starter.Calls.size(), 1u);
  EXPECT_EQ(Starter.Calls[0].Program, "/opt/netscape/netscape");
  EXPECT_EQ(mosaic.Lines().size(), 3);
}

// With every kind switched off, the registered service is never contacted and the address goes to
// the desktop opener as one argument.
TEST_F(BrowserPreviewTest, NoKindSwitchedOnOpensTheDesktopsDefaultBrowser) {
  TRecordingDdeService netscape;
  const auto registration = RegisterDdeService("Netscape", netscape);
  Run("/a b.htm");
  EXPECT_TRUE(netscape.Log().empty());
  EXPECT_EQ(Starter.Calls, std::vector<TStartCall>({{"xdg-open", {"file:///a%20b.htm"}}}));
  EXPECT_EQ(BusyCalls, std::vector<bool>({true, false}));
}

// Starter.Result set to false makes every start fail. When even the desktop opener cannot start,
// this exact error text must be shown once.
TEST_F(BrowserPreviewTest, NoKindSwitchedOnAndNoOpenerSaysWhatToDo) {
  Starter.Result = false;
  Prompter.ExpectMessage(
      "No browser is chosen under Options|Browsers, and the desktop could not open file:///a.htm in its default "
      "browser. Please install a web browser, or choose its program under Options|Browsers.",
      TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Run("/a.htm");
  EXPECT_EQ(Starter.Calls.size(), 1u);
}

TEST_F(BrowserPreviewTest, ALongProgramPathAndAddressAreNeverCut) {
  Settings.RunExplorer = true;
  Settings.ExplorerPath = "/opt/" + QString(250, 'x');
  const QString page = "/home/ann/" + QString(300, 'p') + ".htm";
  Run(page);
  EXPECT_EQ(Starter.Calls, std::vector<TStartCall>({{Settings.ExplorerPath, {"file://" + page}}}));
}

// Each failed start gives its own error, so the same message is expected twice and the second kind
// is still tried after the first fails.
TEST_F(BrowserPreviewTest, AProgramThatCannotStartIsReported) {
  Settings.RunNetscape = Settings.RunMosaic = true;  // both paths "None"
  Starter.Result = false;
  Prompter.ExpectMessage("Unable to start the browser None. Please choose its program under Options|Browsers.",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage("Unable to start the browser None. Please choose its program under Options|Browsers.",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Run("/a.htm");
  EXPECT_EQ(Starter.Calls.size(), 2u);
}

// Dropping the registration handle unregisters the service. A conversation opened before then gets
// no answer to its request, a new connect fails, and the service logs neither the request nor a
// disconnect.
TEST(DdeLayer, AGoneServiceNoLongerAnswers) {
  TRecordingDdeService service;
  std::unique_ptr<TDdeConversation> conversation;
  {
    const auto registration = RegisterDdeService("Netscape", service);
    conversation = PlatformDdeClient().Connect("Netscape", "WWW_OpenURL");
    ASSERT_TRUE(conversation);
  }
  EXPECT_FALSE(conversation->Request("x"));
  EXPECT_FALSE(PlatformDdeClient().Connect("Netscape", "WWW_OpenURL"));
  EXPECT_EQ(service.Lines(), QStringList{"connect WWW_OpenURL"});
}

// A second registration under the same name hides the first until its handle is dropped, and then
// the older one answers again. Each conversation's result is discarded, which still closes it, so
// each service logs exactly one connect and one disconnect.
TEST(DdeLayer, TheNewestRegistrationAnswersAndTheOlderReturns) {
  TRecordingDdeService older;
  TRecordingDdeService newer;
  const auto r1 = RegisterDdeService("Netscape", older);
  {
    const auto r2 = RegisterDdeService("Netscape", newer);
    PlatformDdeClient().Connect("Netscape", "WWW_Activate");
  }
  PlatformDdeClient().Connect("Netscape", "WWW_Activate");
  EXPECT_EQ(newer.Lines(), QStringList({"connect WWW_Activate", "disconnect WWW_Activate"}));
  EXPECT_EQ(older.Lines(), QStringList({"connect WWW_Activate", "disconnect WWW_Activate"}));
}

// ---- The entry point with real programs ----

class PreviewFileTest : public ::testing::Test {
 protected:
  // The fake browser records its arguments in ArgsFile. It runs as a separate process, so tests
  // read that file through WaitForArguments rather than at once.
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    // A program directory with a blank in it, as a user's may have.
    Program = Dir.path() + "/my browsers/browse";
    ArgsFile = Dir.path() + "/args.txt";
    test::WriteFakeBrowser(Program, ArgsFile);
  }

  QTemporaryDir Dir;
  QString Program;
  QString ArgsFile;
  test::TTestHome Home;
  TScriptedPrompter Prompter;
};

// The page path contains a blank, so the browser must receive %20 in its place with the rest
// unchanged. No project is given, so the name is used as it stands.
TEST_F(PreviewFileTest, WithoutDdeTheProgramIsStartedWithTheAddress) {
  TBrowserSettings settings;
  settings.RunExplorer = true;
  settings.ExplorerPath = Program;
  PreviewFile(Dir.path() + "/site/first page.htm", nullptr, settings, Prompter);
  EXPECT_EQ(test::WaitForArguments(ArgsFile), QStringList{"file://" + Dir.path() + "/site/first%20page.htm"});
}

// The loop appends segments of non-ASCII letters until the path passes 290 characters, then adds a
// file name holding a non-ASCII letter, a blank and #. The browser must get exactly one argument
// equal to PreviewAddress of the path, and decoding that argument back must give the original
// path, so nothing was cut or wrongly escaped.
TEST_F(PreviewFileTest, ADeepNonAsciiPathReachesTheBrowserWhole) {
  QString path = Dir.path();
  while (path.size() < 290) path += QString::fromUtf8("/\xC3\x9Cbersicht-\xD1\x81\xD1\x82\xD1\x80");
  path += QString::fromUtf8("/s\xC3\xA9ance #1.htm");
  ASSERT_GE(path.size(), 300);
  TBrowserSettings settings;
  settings.RunExplorer = true;
  settings.ExplorerPath = Program;
  PreviewFile(path, nullptr, settings, Prompter);
  const QStringList arguments = test::WaitForArguments(ArgsFile);
  ASSERT_EQ(arguments.size(), 1);
  EXPECT_GT(arguments[0].size(), 600);  // every non-ASCII byte is three characters
  EXPECT_EQ(arguments[0], PreviewAddress(path));
  EXPECT_EQ(QUrl::fromEncoded(arguments[0].toLatin1()).toLocalFile(), path);
}

// The settings file names one project whose root is a site directory under the temporary
// directory. A name starting with Project_Root: is resolved below that root, and its backslashes
// become slashes in the address.
TEST_F(PreviewFileTest, ProjectRootNamesAreTakenBelowTheRoot) {
  test::WriteText(Home.Path("VESNOR.INI"),
                  "[WebManager]\nProjectCount=1\nCurrentProject=1\n[Project1]\nName=Site\nRoot=" +
                      Dir.path().toLocal8Bit() + "/site\n");
  TRootDir project(Prompter, Home.Path("VESNOR.INI"));
  ASSERT_EQ(project.Number, 1);
  TBrowserSettings settings;
  settings.RunMosaic = true;
  settings.MosaicPath = Program;
  PreviewFile("Project_Root:\\sub\\page.htm", &project, settings, Prompter);
  EXPECT_EQ(test::WaitForArguments(ArgsFile), QStringList{"file://" + Dir.path() + "/site/sub/page.htm"});
}

// A registered service wins over a real program path: the page goes through the seven-line DDE
// exchange. Log entry 1 is the first open request, following the connect at entry 0.
TEST_F(PreviewFileTest, ARegisteredServiceIsServedInsteadOfTheProgram) {
  TRecordingDdeService netscape;
  const auto registration = RegisterDdeService("Netscape", netscape);
  TBrowserSettings settings;
  settings.RunNetscape = true;
  settings.NetscapePath = Program;
  PreviewFile("/srv/www/index.htm", nullptr, settings, Prompter);
  EXPECT_EQ(netscape.Lines().size(), 7);
  EXPECT_EQ(netscape.Log()[1].Item, "file:///srv/www/index.htm,,0xFFFFFFFF,0x0,,,");
}

// With no path set, the kind's program is None, which cannot start, so the expected error is built
// by StartFailedMessage.
TEST_F(PreviewFileTest, APathOfNoneFailsToStartAndSaysSo) {
  TBrowserSettings settings;
  settings.RunExplorer = true;
  Prompter.ExpectMessage(StartFailedMessage("None"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  PreviewFile("/srv/www/index.htm", nullptr, settings, Prompter);
}

// The desktop's opener, as a program on PATH of the test's own.
class DesktopOpenerTest : public PreviewFileTest {
 protected:
  // Puts a shell script named xdg-open into the bin directory that the fixture's PATH lists first,
  // and makes it readable, writable and executable by its owner only.
  void WriteOpener(const QByteArray& script) {
    const QString opener = Dir.path() + "/bin/xdg-open";
    test::WriteText(opener, "#!/bin/sh\n" + script);
    QFile::setPermissions(opener, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Runs the event loop until the prompter has been asked something, or a while.
  void WaitForPrompt() {
    // Polls for up to 30 seconds, running events for at most 50 ms at a time with 10 ms pauses in
    // between. The opener is a separate process, so its failure can only be reported after the
    // event loop has handled its exit.
    QDeadlineTimer deadline(30000);
    while (Prompter.History().empty() && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(10);
    }
  }
  // Listing the test's bin directory first makes its fake opener be found ahead of any system one.
  test::TEnvGuard Path{"PATH", (Dir.path() + "/bin:/usr/bin:/bin").toLocal8Bit()};
};

// The fake opener execs the fake browser with the same arguments, so the address arrives in
// ArgsFile. The events processed afterwards give any failure report a chance to appear, and none
// may.
TEST_F(DesktopOpenerTest, WithoutAChosenBrowserThePageGoesToTheDesktopsBrowser) {
  WriteOpener("exec '" + Program.toLocal8Bit() + "' \"$@\"\n");
  PreviewFile("/srv/www/index.htm", nullptr, TBrowserSettings(), Prompter);
  EXPECT_EQ(test::WaitForArguments(ArgsFile), QStringList{"file:///srv/www/index.htm"});
  QCoreApplication::processEvents();
  EXPECT_TRUE(Prompter.History().empty());
}

// The script writes an error line and exits with status 3. That nonzero exit must lead to the
// no-browser message, and Done confirms the scripted message was actually shown.
TEST_F(DesktopOpenerTest, AnOpenerThatFindsNoBrowserIsReported) {
  // What xdg-open does on a desktop without any browser.
  WriteOpener("echo 'xdg-open: no method available for opening' >&2\nexit 3\n");
  Prompter.ExpectMessage(NoBrowserMessage("file:///srv/www/index.htm"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  PreviewFile("/srv/www/index.htm", nullptr, TBrowserSettings(), Prompter);
  WaitForPrompt();
  EXPECT_TRUE(Prompter.Done());
}

// The inner guard points PATH at a directory that does not exist, so no opener can start at all
// and the same no-browser message is expected.
TEST_F(DesktopOpenerTest, NoOpenerAtAllIsReported) {
  test::TEnvGuard path("PATH", (Dir.path() + "/nothing").toLocal8Bit());
  Prompter.ExpectMessage(NoBrowserMessage("file:///srv/www/index.htm"), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  PreviewFile("/srv/www/index.htm", nullptr, TBrowserSettings(), Prompter);
}

// The manual is expected in a help directory beside the executable. With the first kind's service
// registered, the help index is shown as a preview, and its first open request carries the
// manual's address.
TEST(HelpIndex, ShowsTheManualBesideTheProgram) {
  EXPECT_EQ(HelpManualFileName(), QCoreApplication::applicationDirPath() + "/help/manual.htm");
  TRecordingDdeService netscape;
  const auto registration = RegisterDdeService("Netscape", netscape);
  TBrowserSettings settings;
  settings.RunNetscape = true;
  TScriptedPrompter prompter;
  ShowHelpIndex(settings, prompter);
  ASSERT_GE(netscape.Log().size(), 2u);
  EXPECT_EQ(netscape.Log()[1].Item, PreviewAddress(HelpManualFileName()) + ",,0xFFFFFFFF,0x0,,,");
}

// A path naming an existing file stays one element even though it contains a blank.
TEST(SplitProgramPath, AnExistingProgramPathKeepsItsBlanks) {
  QTemporaryDir dir;
  const QString program = dir.path() + "/a b/browse";
  test::WriteText(program, "");
  EXPECT_EQ(SplitProgramPath(program), QStringList({program}));
  // Not a file: the path is split at blanks, double quotes group.
  EXPECT_EQ(SplitProgramPath("firefox --new-tab \"x y\""), QStringList({"firefox", "--new-tab", "x y"}));
}

}  // namespace
}  // namespace vesnor
