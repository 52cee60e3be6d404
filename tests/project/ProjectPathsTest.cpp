/*
 * Checks the path helpers that convert between root-relative names written with backslashes and
 * full slash paths. RelativePath builds a link from one root-relative file to another, and
 * ResolveRelativeLink turns a link back into a full path against the page holding it. JoinRoot,
 * SplitRoot, UnderRoot and RootDirOf meet names with a root directory. Table-driven suites cover
 * each helper, and one test feeds the output of RelativePath through ToSlashes into
 * ResolveRelativeLink to show that the two agree.
 */
#include "project/ProjectPaths.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

// One row for RelativePath: From is the document's root-relative name and To is the target's, both
// with backslashes; Expected is the link, also with backslashes.
struct TRelativeCase {
  const char* Name;
  QString From, To;
  QString Expected;
};
// Lets gtest print a failing case by its name rather than as raw struct bytes.
void PrintTo(const TRelativeCase& c, std::ostream* os) { *os << c.Name; }

class RelativePathCases : public ::testing::TestWithParam<TRelativeCase> {};

// Each directory of From below the prefix it shares with To adds one "..\" step. For example,
// a\b\page.htm and img\x.gif share nothing, so two steps come before img\x.gif.
TEST_P(RelativePathCases, GoesUpOnceForEveryLevel) {
  const TRelativeCase& c = GetParam();
  EXPECT_EQ(RelativePath(c.From, c.To), c.Expected);
}

// The last argument names each test after the row's Name, so every Name must be a unique
// identifier of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativePathCases,
    ::testing::Values(
        TRelativeCase{"one_level_up", "a\\page.htm", "img\\x.gif", "..\\img\\x.gif"},
        TRelativeCase{"two_levels_up", "a\\b\\page.htm", "img\\x.gif", "..\\..\\img\\x.gif"},
        TRelativeCase{"three_levels_up", "a\\b\\c\\page.htm", "x.gif", "..\\..\\..\\x.gif"},
        TRelativeCase{"from_the_root", "page.htm", "img\\x.gif", "img\\x.gif"},
        TRelativeCase{"same_directory", "a\\page.htm", "a\\x.gif", "x.gif"},
        TRelativeCase{"shared_directory_then_up", "a\\b\\page.htm", "a\\img\\x.gif", "..\\img\\x.gif"},
        TRelativeCase{"down_into_a_subdirectory", "a\\page.htm", "a\\b\\x.gif", "b\\x.gif"},
        // "ab" and "a" share a letter, not a directory.
        TRelativeCase{"common_letters_are_no_common_directory", "ab\\page.htm", "a\\x.gif", "..\\a\\x.gif"},
        // Another case names another directory on this system.
        TRelativeCase{"case_is_kept_and_compared_exactly", "Sub\\page.htm", "sub\\X.GIF", "..\\sub\\X.GIF"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One row for ResolveRelativeLink: Link is the text as written in a page, with slashes or
// backslashes, and Base is the full path of the page that holds it.
struct TResolveCase {
  const char* Name;
  QString Link, Base;
  QString Expected;
};
void PrintTo(const TResolveCase& c, std::ostream* os) { *os << c.Name; }

class ResolveCases : public ::testing::TestWithParam<TResolveCase> {};

// The expected results drop Base's file name first, so same_directory gives /web/sub/x.gif. Each
// ".." then removes one directory, and climbing past the top stays at /.
TEST_P(ResolveCases, GivesTheFullPath) {
  const TResolveCase& c = GetParam();
  EXPECT_EQ(ResolveRelativeLink(c.Link, c.Base), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveCases,
    ::testing::Values(
        TResolveCase{"one_level_up", "../img/x.gif", "/web/sub/page.htm", "/web/img/x.gif"},
        TResolveCase{"two_levels_up", "../../x.gif", "/web/a/b/page.htm", "/web/x.gif"},
        TResolveCase{"same_directory", "x.gif", "/web/sub/page.htm", "/web/sub/x.gif"},
        TResolveCase{"dot_slash_stays", "./x.gif", "/web/sub/page.htm", "/web/sub/x.gif"},
        TResolveCase{"down_into_a_subdirectory", "img/x.gif", "/web/page.htm", "/web/img/x.gif"},
        TResolveCase{"backslashes_separate_too", "..\\img\\x.gif", "/web/sub/page.htm", "/web/img/x.gif"},
        // Pages written with the older three-dot form still resolve.
        TResolveCase{"three_dots_are_two_levels", ".../x.gif", "/web/a/b/page.htm", "/web/x.gif"},
        TResolveCase{"dots_inside_names_are_kept", "../my.page.htm", "/web/sub/page.htm", "/web/my.page.htm"},
        TResolveCase{"going_up_stops_at_the_file_system_root", "../../../x.gif", "/web/page.htm", "/x.gif"},
        TResolveCase{"case_is_kept", "../Img/X.GIF", "/Web/Sub/page.htm", "/Web/Img/X.GIF"}),
    [](const auto& info) { return std::string(info.param.Name); });

// What RelativePath writes, ResolveRelative reads back to the target.
TEST(RelativeLinks, ResolveReadsWhatRelativePathWrites) {
  // RelativePath takes backslash root-relative names, while ResolveRelativeLink takes a slash link
  // and a full base. So the link goes through ToSlashes, and both names go through JoinRoot,
  // before they are compared. The last pair links a file to itself.
  const QString root = "/home/u/site/";
  const struct {
    QString From, To;
  } pairs[] = {{"a\\page.htm", "img\\x.gif"},     {"a\\b\\page.htm", "img\\x.gif"}, {"page.htm", "img\\x.gif"},
               {"a\\b\\c\\page.htm", "a\\x.gif"}, {"a\\page.htm", "a\\b\\x.gif"},   {"x\\p.htm", "x\\p.htm"}};
  for (const auto& p : pairs) {
    const QString link = ToSlashes(RelativePath(p.From, p.To));
    EXPECT_EQ(ResolveRelativeLink(link, JoinRoot(root, p.From)), JoinRoot(root, p.To)) << link.toStdString();
  }
}

TEST(RootForms, JoinAndSplitConvertOnlyWhereTheRootMeets) {
  // RootDirOf adds exactly one trailing slash and leaves an empty root empty, so an unset root
  // never turns into "/".
  EXPECT_EQ(RootDirOf("/home/u/site"), "/home/u/site/");
  EXPECT_EQ(RootDirOf("/home/u/site/"), "/home/u/site/");
  EXPECT_EQ(RootDirOf(""), "");
  EXPECT_EQ(JoinRoot("/home/u/site/", "Sub\\Page.htm"), "/home/u/site/Sub/Page.htm");
  EXPECT_EQ(JoinRoot("/home/u/site/", "\\sub\\page.htm"), "/home/u/site/sub/page.htm");
  EXPECT_EQ(SplitRoot("/home/u/site/", "/home/u/site/Sub/Page.htm"), "Sub\\Page.htm");
  // Whether a name is under the root ignores case; the name itself keeps it.
  EXPECT_TRUE(UnderRoot("/home/u/site/", "/HOME/u/Site/x.htm"));
  EXPECT_EQ(SplitRoot("/home/u/site/", "/HOME/u/Site/X.htm"), "X.htm");
  // These cases require the whole root, slash included, to start the name. That rejects website
  // for site, a root without its slash, a root found later in the name, and an empty root.
  EXPECT_FALSE(UnderRoot("/home/u/site/", "/home/u/website/x.htm"));
  EXPECT_FALSE(UnderRoot("/home/u/site/", "/home/u/site"));
  EXPECT_FALSE(UnderRoot("/home/u/site/", "/other/home/u/site/x.htm"));
  EXPECT_FALSE(UnderRoot("", "/home/u/site/x.htm"));
}

TEST(Addresses, FileUrlAndSiteBase) {
  EXPECT_EQ(FileUrl("/home/u/site/x.gif"), "file:///home/u/site/x.gif");
  EXPECT_EQ(SiteBase("http://example.org/~u"), "http://example.org/~u/");
  EXPECT_EQ(SiteBase("http://example.org/"), "http://example.org/");
  EXPECT_EQ(ToSlashes("a\\b\\c"), "a/b/c");
}

}  // namespace
}  // namespace vesnor
