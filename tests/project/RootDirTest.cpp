/*
 * Tests the TRootDir methods that relate files to the project root: StripRoot, InRoot, MakeLink,
 * WebAddress and ResolveRelative. TSite sets up a project rooted at /srv/Site in memory only. The
 * scripted prompter lists each message a call must show, with its type and its answer. MakeLink
 * cases cover plain relative links, the switch to the web address from two levels up, and the
 * fallback to a file URL when the document is unsaved or a file lies outside the root.
 */
#include "ProjectFixture.h"

#include <ostream>

namespace vesnor {
namespace {

using test::ProjectFixture;
using test::TScriptedPrompter;

// StripRoot shows this error for a name outside the root; InRoot, called afterwards on the same
// name, must not show it again.
constexpr char NotInRoot[] = "Not in the Project Root Directory!";

// A project rooted at /srv/Site without touching any file.
struct TSite {
  // Root and RootDir are set together by hand because nothing is loaded to derive one from the
  // other; number 1 marks a real project.
  explicit TSite(TScriptedPrompter& prompter, const QString& www = {}) : Project(prompter) {
    Project.Number = 1;
    Project.Root = "/srv/Site";
    Project.RootDir = "/srv/Site/";
    Project.WWW = www;
  }
  TRootDir Project;
};

struct TStripCase {
  const char* Name;
  QString FileName;
  bool InRoot;
  QString Result;
};
void PrintTo(const TStripCase& c, std::ostream* os) { *os << c.Name; }

class StripRootCases : public ::testing::TestWithParam<TStripCase> {};

TEST_P(StripRootCases, MakesTheNameRootRelative) {
  const TStripCase& c = GetParam();
  TScriptedPrompter prompter;
  if (!c.InRoot) prompter.ExpectMessage(NotInRoot, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  TSite site(prompter);
  QString name = c.FileName;
  // On success StripRoot rewrites name as a root-relative name with backslashes; on failure the
  // name is left as it was.
  EXPECT_EQ(site.Project.StripRoot(name), c.InRoot);
  EXPECT_EQ(name, c.Result);
  // InRoot answers 1 or 0 for the same names without any message.
  EXPECT_EQ(site.Project.InRoot(c.FileName), c.InRoot ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripRootCases,
    ::testing::Values(
        TStripCase{"file_in_a_subdirectory", "/srv/Site/Sub/Page.htm", true, "Sub\\Page.htm"},
        TStripCase{"file_in_the_root", "/srv/Site/index.htm", true, "index.htm"},
        // Under the root whatever the case; the name keeps its own.
        TStripCase{"other_case_of_the_root", "/SRV/site/Sub/Page.htm", true, "Sub\\Page.htm"},
        TStripCase{"outside", "/home/u/page.htm", false, "/home/u/page.htm"},
        TStripCase{"directory_that_only_begins_like_the_root", "/srv/Sitemap/page.htm", false, "/srv/Sitemap/page.htm"},
        TStripCase{"root_found_later_in_the_name", "/backup/srv/Site/page.htm", false, "/backup/srv/Site/page.htm"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StripRoot, WithoutRootNothingIsInTheRoot) {
  TScriptedPrompter prompter;
  prompter.ExpectMessage(NotInRoot);
  // A fresh TRootDir has an empty RootDir, so every name, even one under /srv/Site/, is outside.
  TRootDir project(prompter);
  QString name = "/srv/Site/page.htm";
  EXPECT_FALSE(project.StripRoot(name));
  EXPECT_EQ(project.InRoot("/page.htm"), 0);
}

struct TLinkCase {
  const char* Name;
  QString WWW;
  QString Target, Document;
  QString Link;
  QString Message;  // expected message, empty for none
  // Type matters only when Message is set; most expected messages are informational.
  TMsgDlgType Type = TMsgDlgType::mtInformation;
};
void PrintTo(const TLinkCase& c, std::ostream* os) { *os << c.Name; }

class MakeLinkCases : public ::testing::TestWithParam<TLinkCase> {};

TEST_P(MakeLinkCases, GivesTheLinkText) {
  const TLinkCase& c = GetParam();
  TScriptedPrompter prompter;
  if (!c.Message.isEmpty()) prompter.ExpectMessage(c.Message, c.Type, mbOK, TModalResult::mrOk);
  TSite site(prompter, c.WWW);
  EXPECT_EQ(site.Project.MakeLink(c.Target, c.Document), c.Link);
  EXPECT_TRUE(prompter.Done());
}

// The warning MakeLink shows when it gives an absolute web address instead of a relative link.
const QString Going = "Going to absolute to please the Unix challenged browser MSIE.";

// With a web address set, one level up stays relative, but from two levels up the link is WWW
// followed by the root-relative name with slashes. Without a web address the link stays relative
// at any depth.
INSTANTIATE_TEST_SUITE_P(
    Cases, MakeLinkCases,
    ::testing::Values(
        TLinkCase{"same_directory", {}, "/srv/Site/a/x.gif", "/srv/Site/a/page.htm", "x.gif", {}},
        TLinkCase{"one_level_up", {}, "/srv/Site/Img/x.gif", "/srv/Site/a/page.htm", "../Img/x.gif", {}},
        TLinkCase{
            "from_the_root_down", "http://example.org", "/srv/Site/Img/x.gif", "/srv/Site/page.htm", "Img/x.gif", {}},
        TLinkCase{"one_level_up_with_web_address_stays_relative",
                  "http://example.org",
                  "/srv/Site/Img/x.gif",
                  "/srv/Site/a/page.htm",
                  "../Img/x.gif",
                  {}},
        // Without a web address the relative link works: no warning.
        TLinkCase{"two_levels_up_without_web_address",
                  {},
                  "/srv/Site/Img/x.gif",
                  "/srv/Site/a/b/page.htm",
                  "../../Img/x.gif",
                  {}},
        TLinkCase{"two_levels_up_with_web_address", "http://example.org/~me", "/srv/Site/Img/x.gif",
                  "/srv/Site/a/b/page.htm", "http://example.org/~me/Img/x.gif", Going, TMsgDlgType::mtWarning},
        TLinkCase{"three_levels_up_with_web_address", "http://example.org/", "/srv/Site/x.gif",
                  "/srv/Site/a/b/c/page.htm", "http://example.org/x.gif", Going, TMsgDlgType::mtWarning},
        TLinkCase{"document_not_saved",
                  {},
                  "/srv/Site/x.gif",
                  {},
                  "file:///srv/Site/x.gif",
                  "The file has not been saved yet. The relative path can not be determined."},
        TLinkCase{"document_outside_the_root",
                  {},
                  "/srv/Site/x.gif",
                  "/home/u/page.htm",
                  "file:///srv/Site/x.gif",
                  "Hey, this is not a real project file!\nRoot  : /srv/Site/\nImage : /home/u/page.htm",
                  TMsgDlgType::mtError},
        TLinkCase{"target_outside_the_root",
                  {},
                  "/home/u/x.gif",
                  "/srv/Site/page.htm",
                  "file:///home/u/x.gif",
                  "Imagefile is not in the root"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The root is matched without regard to case, but the name keeps its own case after WWW, with
// exactly one slash between them. A file outside the root comes back as it was given.
TEST(WebAddress, GivesTheSiteAddressOfFilesUnderTheRoot) {
  TScriptedPrompter prompter;
  TSite site(prompter, "http://example.org/~me");
  EXPECT_EQ(site.Project.WebAddress("/srv/Site/Sub/Page.htm"), "http://example.org/~me/Sub/Page.htm");
  EXPECT_EQ(site.Project.WebAddress("/srv/site/index.htm"), "http://example.org/~me/index.htm");
  EXPECT_EQ(site.Project.WebAddress("/home/u/page.htm"), "/home/u/page.htm");
  site.Project.WWW = "http://example.org/";
  EXPECT_EQ(site.Project.WebAddress("/srv/Site/a.htm"), "http://example.org/a.htm");
}

// A link made for a document resolves back to its target from that document.
TEST(ResolveRelative, ReadsTheLinksMakeLinkWrites) {
  TScriptedPrompter prompter;
  // No web address is set, so every link made here is relative and can be resolved back from the
  // document.
  TSite site(prompter);
  const struct {
    QString Target, Document;
  } cases[] = {{"/srv/Site/Img/x.gif", "/srv/Site/a/page.htm"},
               {"/srv/Site/Img/x.gif", "/srv/Site/a/b/page.htm"},
               {"/srv/Site/a/b/x.gif", "/srv/Site/page.htm"},
               {"/srv/Site/a/x.gif", "/srv/Site/a/c/d/page.htm"}};
  for (const auto& c : cases) {
    const QString link = site.Project.MakeLink(c.Target, c.Document);
    EXPECT_EQ(site.Project.ResolveRelative(link, c.Document), c.Target) << link.toStdString();
  }
  // ResolveRelative also works for paths that are not under the project root.
  EXPECT_EQ(site.Project.ResolveRelative("../img/x.gif", "/web/sub/page.htm"), "/web/img/x.gif");
}

}  // namespace
}  // namespace vesnor
