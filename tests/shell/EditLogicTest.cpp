// The editor window's smaller logic without widgets: Goto Line's question,
// links from internet shortcuts and from the browser's page, the thesaurus
// library, and the count of maximised windows.
#include "shell/GotoLine.h"
#include "shell/MaximizedMark.h"
#include "shell/Thesaurus.h"
#include "shell/UrlLinks.h"

#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;

// ---------------------------------------------------------------- Goto Line

TEST(GotoLine, AsksAgainUntilTheAnswerIsANumber) {
  // Each scripted text answer is followed by the notice the prompter must see next. A blank answer
  // brings the same notice as a non-numeric one, while " 1 " is accepted once its spaces are
  // trimmed.
  TScriptedPrompter prompter;
  prompter.AnswerText(QString("abc"), "Enter Line Number");
  prompter.ExpectMessage("A number must be entered here", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  prompter.AnswerText(QString(""), "Enter Line Number");
  prompter.ExpectMessage("A number must be entered here", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  prompter.AnswerText(QString(" 1 "), "Enter Line Number");
  EXPECT_EQ(AskLineNumber(prompter, 12), 1);
  // History interleaves questions and notices: entry 0 is the first question, entry 1 the notice
  // and entry 2 the second question. The first question offers the current line, 12, as its
  // starting text.
  const TTextRequest& first = prompter.History().at(0).TextRequest;
  EXPECT_EQ(first.Title, "Goto Line Number");
  EXPECT_EQ(first.Text, "12");
  EXPECT_FALSE(first.RequireText);
  EXPECT_EQ(prompter.History().at(2).TextRequest.Text, "abc");  // asked again with what was typed
}

TEST(GotoLine, CancelGoesNowhere) {
  TScriptedPrompter prompter;
  // A nullopt answer stands for Cancel, and AskLineNumber then gives nullopt rather than a line.
  prompter.AnswerText(std::nullopt);
  EXPECT_EQ(AskLineNumber(prompter, 1), std::nullopt);
}

// ---------------------------------------------------------------- link texts

struct TLinkRow {
  int CaseStyle;
  const char* Open;
  const char* Close;
};

TEST(UrlLinks, LinkTagsFollowTheCaseStyle) {
  // Case style 0 upper-cases both tag and attribute, 1 lower-cases both, and 2 keeps the tag
  // upper-case with a lower-case attribute. In every row the address is left exactly as given.
  const TLinkRow rows[] = {
      {0, "<A HREF=\"http://a.nl/\">", "</A>"},
      {1, "<a href=\"http://a.nl/\">", "</a>"},
      {2, "<A href=\"http://a.nl/\">", "</A>"},
  };
  for (const TLinkRow& r : rows)
    EXPECT_EQ(LinkTags("http://a.nl/", r.CaseStyle), (TTagPair{r.Open, r.Close})) << r.CaseStyle;
}

// Only the suffix of the last path part counts, compared without regard to case. A file merely
// named url, or a directory ending in .url, is not a shortcut.
TEST(UrlLinks, OnlyURLFilesAreInternetShortcuts) {
  EXPECT_TRUE(IsInternetShortcut("/d/Vesnor.URL"));
  EXPECT_TRUE(IsInternetShortcut("/d/site.url"));
  EXPECT_FALSE(IsInternetShortcut("/d/page.htm"));
  EXPECT_FALSE(IsInternetShortcut("/d/url"));
  EXPECT_FALSE(IsInternetShortcut("/d.url/page"));
}

struct TShortcutRow {
  const char* Name;
  const char* Content;
  const char* Address;  // nullptr: none
};

void PrintTo(const TShortcutRow& r, std::ostream* os) { *os << r.Name; }

class Shortcut : public ::testing::TestWithParam<TShortcutRow> {};

TEST_P(Shortcut, AddressIsTheUrlKey) {
  TTestHome home;
  home.WriteFile("link.url", GetParam().Content);
  // The address is the URL key of the [InternetShortcut] section. The key name matches in any
  // case, keys in other sections are ignored, and either line ending works. The last line needs no
  // line end, and an empty value counts as no address.
  const std::optional<QString> address = ReadInternetShortcut(home.Path("link.url"));
  if (GetParam().Address)
    EXPECT_EQ(address, QString(GetParam().Address));
  else
    EXPECT_EQ(address, std::nullopt);
}

// Each row's Name becomes its test name. The long_address row shows that an address of a few
// hundred characters comes back whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, Shortcut,
    ::testing::Values(
        TShortcutRow{"standard", "[InternetShortcut]\r\nURL=http://www.example.nl/\r\n", "http://www.example.nl/"},
        TShortcutRow{"no_final_line_end", "[InternetShortcut]\r\nURL=http://a.nl/x", "http://a.nl/x"},
        TShortcutRow{"unix_line_ends", "[InternetShortcut]\nURL=http://a.nl/\n", "http://a.nl/"},
        TShortcutRow{"more_keys_after",
                     "[InternetShortcut]\r\nURL=http://a.nl/p?q=1\r\nIDList=\r\nHotKey=0\r\nIconIndex=0\r\n",
                     "http://a.nl/p?q=1"},
        TShortcutRow{"other_sections_first",
                     "[DEFAULT]\r\nBASEURL=http://b.nl/\r\n[InternetShortcut]\r\nurl=http://a.nl/\r\n", "http://a.nl/"},
        TShortcutRow{
            "long_address",
            "[InternetShortcut]\r\nURL=http://a.nl/"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.htm\r\n",
            "http://a.nl/"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.htm"},
        TShortcutRow{"url_key_outside_the_section", "[Other]\r\nURL=http://a.nl/\r\n", nullptr},
        TShortcutRow{"empty_address", "[InternetShortcut]\r\nURL=\r\n", nullptr},
        TShortcutRow{"not_a_shortcut", "<html></html>", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file that cannot be opened gives no address, not an error.
TEST(UrlLinks, UnreadableShortcutHasNoAddress) {
  EXPECT_EQ(ReadInternetShortcut("/nonexistent/dir/link.url"), std::nullopt);
}

struct TReplyRow {
  const char* Reply;
  const char* Address;
  const char* Title;
};

TEST(UrlLinks, BrowserReplyGivesAddressAndTitle) {
  // The reply is a quoted address, a comma, then a quoted title that counts only when it starts
  // with '['. A missing closing bracket or quote still yields the text up to the end, and an empty
  // reply leaves both fields empty.
  const TReplyRow rows[] = {
      {"\"http://a.nl/\",\"[Home page]\"", "http://a.nl/", "Home page"},
      {"\"http://a.nl/\",\"Home page\"", "http://a.nl/", ""},  // no "[": no title
      {"\"http://a.nl/\",\"[Home", "http://a.nl/", "Home"},
      {"\"http://a.nl/", "http://a.nl/", ""},
      {"", "", ""},
  };
  for (const TReplyRow& r : rows) {
    const TBrowserPageInfo page = ParseBrowserPage(r.Reply);
    EXPECT_EQ(page.Address, r.Address) << r.Reply;
    EXPECT_EQ(page.Title, r.Title) << r.Reply;
  }
}

TEST(UrlLinks, GetUrlAsksTheRunningBrowserForItsPage) {
  TRecordingDdeService netscape;
  // The scripted service answers this request and argument with the page's quoted address and
  // bracketed title.
  netscape.Reply("WWW_GetWindowInfo", "\"0xFFFFFFFF\"", "\"http://a.nl/x.htm\",\"[X page]\"");
  const auto registration = RegisterDdeService("Netscape", netscape);
  // The second argument is the case style used by LinkTags: 1 gives lower-case tags and 0
  // upper-case. The tags are wrapped round the title taken from the reply.
  EXPECT_EQ(BrowserPageLink(PlatformDdeClient(), 1), "<a href=\"http://a.nl/x.htm\">X page</a>");
  EXPECT_EQ(BrowserPageLink(PlatformDdeClient(), 0), "<A HREF=\"http://a.nl/x.htm\">X page</A>");
  // A look-up opens its own conversation and closes it after a single request, as the first three
  // recorded lines show.
  EXPECT_EQ(netscape.Lines().mid(0, 3),
            QStringList({"connect WWW_GetWindowInfo", "request WWW_GetWindowInfo \"0xFFFFFFFF\"",
                         "disconnect WWW_GetWindowInfo"}));
}

TEST(UrlLinks, GetUrlWithoutBrowserOrAnswerInsertsNothing) {
  // Nothing is inserted in two cases, both giving nullopt: when no service is registered under
  // that name, and when a service never answers.
  EXPECT_EQ(BrowserPageLink(PlatformDdeClient(), 0), std::nullopt);
  TRecordingDdeService silent;
  silent.DefaultReply(std::nullopt);  // the request times out
  const auto registration = RegisterDdeService("Netscape", silent);
  EXPECT_EQ(BrowserPageLink(PlatformDdeClient(), 0), std::nullopt);
}

// ---------------------------------------------------------------- thesaurus

class ThesaurusTest : public ::testing::Test {
 protected:
  TScriptedPrompter Prompter;
  const QString Library = QStringLiteral(FAKE_WORDWEB_LIBRARY);
  // Held loaded, so the record of the last call outlives each look-up.
  void* Held = nullptr;

  void SetUp() override {
    // RTLD_NOW resolves every symbol at load, so a broken library fails here in SetUp. ASSERT_NE
    // stops the test when the library cannot be loaded.
    Held = dlopen(FAKE_WORDWEB_LIBRARY, RTLD_NOW);
    ASSERT_NE(Held, nullptr) << dlerror();
  }
  void TearDown() override {
    if (Held) dlclose(Held);
  }

  // Finds a function of the library that takes no arguments and returns T, and calls it. A missing
  // symbol records a failure and yields a value-initialised T, so the test can go on.
  template <typename T>
  T Call(const char* name) {
    void* function = dlsym(Held, name);
    EXPECT_NE(function, nullptr) << name;
    return function ? reinterpret_cast<T (*)()>(function)() : T{};
  }
};

// A path that cannot be loaded shows the installation error and returns nullopt, so the selection
// stays unchanged.
TEST_F(ThesaurusTest, MissingLibraryIsReported) {
  Prompter.ExpectMessage("WordWeb is not properly installed.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(LookUpThesaurus("word", nullptr, Prompter, "/nonexistent/wweb32"), std::nullopt);
}

TEST_F(ThesaurusTest, LibraryWithoutTheFunctionIsReported) {
  // A real library, but not the thesaurus.
  Prompter.ExpectMessage("WordWeb is not properly installed.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(LookUpThesaurus("word", nullptr, Prompter, "libz.so.1"), std::nullopt);
}

TEST_F(ThesaurusTest, AnswerReplacesTheWord) {
  int window = 0;
  // The library's answer is returned as the replacement. Its record shows it was called in mode 1
  // with the very window pointer passed here.
  EXPECT_EQ(LookUpThesaurus("good", &window, Prompter, Library), QByteArray("better good"));
  EXPECT_EQ(Call<int>("FakeWordWebLastMode"), 1);
  EXPECT_EQ(Call<void*>("FakeWordWebLastWindow"), &window);
}

TEST_F(ThesaurusTest, CancelledLookUpKeepsTheWord) {
  // When the library gives back no replacement for the word, the result is nullopt and the editor
  // keeps the selection.
  EXPECT_EQ(LookUpThesaurus("keep", nullptr, Prompter, Library), std::nullopt);
}

TEST_F(ThesaurusTest, LongSelectionIsCutAt255Characters) {
  // A 400-byte selection reaches the library as its first 255 bytes. The answer comes back through
  // a 256-byte buffer, so at most 255 bytes precede the terminating zero.
  const std::optional<QByteArray> answer = LookUpThesaurus(QByteArray(400, 'x'), nullptr, Prompter, Library);
  EXPECT_EQ(Call<std::size_t>("FakeWordWebLastWordLength"), 255u);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->size(), 255);  // the 256-byte buffer with its terminating zero
}

// ---------------------------------------------------------------- maximised windows

TEST(MaximizedMark, EachWindowCountsOnceWhileMaximised) {
  // Resized takes whether the window is now maximised and the running count, and returns the new
  // count. A mark adds one only on entering the maximised state and removes one only on leaving
  // it, tracked by CountedMaximized. Trace: a maximised 0→1, again 1, b 2; a restored 1, again 1.
  TMaximizedMark a;
  TMaximizedMark b;
  int count = 0;
  count = a.Resized(true, count);
  count = a.Resized(true, count);  // resized again while maximised
  count = b.Resized(true, count);
  EXPECT_EQ(count, 2);
  count = a.Resized(false, count);
  count = a.Resized(false, count);
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(a.CountedMaximized);
  // A maximised window that closes keeps its share.
  b.Closing = true;
  // With Closing set, leaving the maximised state subtracts nothing, so the count stays at 1.
  count = b.Resized(false, count);
  EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace vesnor
