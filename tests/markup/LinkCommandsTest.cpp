// The link commands: URL with and without the dialog, Relative URL, Anchor,
// Email and Newsgroup.
#include "MarkupRig.h"

#include "markup/LinkCommands.h"
#include "markup/MarkupTexts.h"

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::MarkupRig;
using test::MarkupTest;

// CaretOffset is the third Wrap argument: -2 counts back over the closing `">` of the opening,
// which leaves the caret between the empty quotes; 0 is used where there is nothing to type.
struct TPlainLinkCase {
  const char* Name;
  TMarkupCommand Command;
  int CaseStyle;
  const char* Open;
  const char* Close;
  int CaretOffset;
};

void PrintTo(const TPlainLinkCase& c, std::ostream* os) { *os << c.Name; }

class PlainLinks : public ::testing::TestWithParam<TPlainLinkCase> {};

// Every case sets the project email, but only the email cases expect it; with no selection, each
// result is a Wrap.
TEST_P(PlainLinks, WrapTheSelection) {
  const TPlainLinkCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.CaseStyle = c.CaseStyle;
  rig.Project.Email = "me@example.org";
  EXPECT_EQ(rig.RunCommand(c.Command), TMarkupInsert::Wrap(c.Open, c.Close, c.CaretOffset));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlainLinks,
    ::testing::Values(
        // Without the dialog the caret waits between the quotes of the empty address.
        TPlainLinkCase{"url", mcURL, csUpperCase, "<A HREF=\"\">", "</A>", -2},
        TPlainLinkCase{"url_lower", mcURL, csLowerCase, "<a href=\"\">", "</a>", -2},
        TPlainLinkCase{"url_attributes_lower", mcURL, csTagsUpperAttributesLower, "<A href=\"\">", "</A>", -2},
        TPlainLinkCase{"email", mcEmail, csUpperCase, "<A HREF=\"mailto:me@example.org\">", "</A>", 0},
        TPlainLinkCase{"email_lower", mcEmail, csLowerCase, "<a href=\"mailto:me@example.org\">", "</a>", 0},
        TPlainLinkCase{"newsgroup", mcNewsgroup, csUpperCase, "<A HREF=\"news:\">", "</A>", 0},
        TPlainLinkCase{"newsgroup_attributes_lower", mcNewsgroup, csTagsUpperAttributesLower, "<A href=\"news:\">",
                       "</A>", 0},
        // The anchor's opening is written as it stands; its closing follows the case style.
        TPlainLinkCase{"empty_anchor", mcAnchor, csUpperCase, "<A NAME=\"\">", "</A>", -2},
        TPlainLinkCase{"empty_anchor_lower", mcAnchor, csLowerCase, "<A NAME=\"\">", "</a>", -2}),
    [](const auto& info) { return std::string(info.param.Name); });

// The fixture has no project address, yet "mailto:" is still written, with the default caret.
TEST_F(MarkupTest, EmailWithoutAProjectHasNoAddress) {
  EXPECT_EQ(RunCommand(mcEmail), TMarkupInsert::Wrap("<A HREF=\"mailto:\">", "</A>"));
}

struct TAnchorCase {
  const char* Name;
  const char* Selected;
  // The NAME value expected from the Selected text.
  const char* AnchorName;
};

void PrintTo(const TAnchorCase& c, std::ostream* os) { *os << c.Name; }

class AnchorNames : public ::testing::TestWithParam<TAnchorCase> {};

// With a selection, the anchor's name is made from it: tags are dropped and each space becomes an
// underscore.
TEST_P(AnchorNames, NameTheSelection) {
  const TAnchorCase& c = GetParam();
  MarkupRig rig;
  rig.Window.Select(c.Selected);
  EXPECT_EQ(rig.RunCommand(mcAnchor), TMarkupInsert::Wrap(QStringLiteral("<A NAME=\"%1\">").arg(c.AnchorName), "</A>"));
}

// A tag is dropped together with its attributes, even a quoted value with a space. A "<" with no
// ">" is dropped to the end of the text. A lone ">" stays. Each space maps to one underscore, so "
// a  b " gives "_a__b_". A selection of only tags gives an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, AnchorNames,
                         ::testing::Values(TAnchorCase{"bold_words", "<B>Chapter One</B>", "Chapter_One"},
                                           TAnchorCase{"plain_word", "Intro", "Intro"},
                                           TAnchorCase{"every_space", " a  b ", "_a__b_"},
                                           TAnchorCase{"tag_with_attributes", "<A HREF=\"x y\">Go</A> on", "Go_on"},
                                           TAnchorCase{"tag_cut_by_the_selection", "Part <B", "Part_"},
                                           TAnchorCase{"lone_closing_bracket_kept", "a>b", "a>b"},
                                           TAnchorCase{"only_tags", "<BR><HR>", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The link dialog.

TEST_F(MarkupTest, UrlDialogStartsFromTheSelectionAndTheWindowsTarget) {
  // The form starts with Name from the selection, empty URL and Description, and the window's
  // target. Cancelling inserts nothing and leaves the window's target as it was.
  Settings.URLDialog = true;
  Window.Select("Home page");
  Window.Target = {true, "Main"};
  Dialogs.URL = [](TURLFormLogic& form) {
    EXPECT_EQ(form.Name, "Home page");
    EXPECT_EQ(form.URL, "");
    EXPECT_EQ(form.Description, "");
    EXPECT_TRUE(form.TargetOn);
    EXPECT_EQ(form.Target, "Main");
    return false;
  };
  EXPECT_EQ(RunCommand(mcURL), TMarkupInsert());
  EXPECT_EQ(Window.Target, (TLinkTarget{true, "Main"}));
}

// A fresh window has its target off, with "_top" as the name. With the dialog, the result is a
// Replace rather than a Wrap.
TEST_F(MarkupTest, UrlDialogAtFirstHasNoTarget) {
  Settings.URLDialog = true;
  Dialogs.URL = [](TURLFormLogic& form) {
    EXPECT_FALSE(form.TargetOn);
    EXPECT_EQ(form.Target, "_top");
    EXPECT_EQ(form.Name, "");
    form.URL = "a.html";
    return true;
  };
  // An empty Name gives an empty link text.
  EXPECT_EQ(RunCommand(mcURL), TMarkupInsert::Replace("<A HREF=\"a.html\"></A>"));
}

struct TUrlDialogCase {
  const char* Name;
  int CaseStyle;
  const char* URL;
  const char* Description;
  bool TargetOn;
  const char* Target;
  // The expected text that replaces the selection "Go".
  const char* Link;
};

void PrintTo(const TUrlDialogCase& c, std::ostream* os) { *os << c.Name; }

class UrlDialogLinks : public ::testing::TestWithParam<TUrlDialogCase> {};

// After a confirmed dialog the window stores the form's TargetOn and Target, even when the target
// is off, so the next dialog starts from them.
TEST_P(UrlDialogLinks, ReplaceTheSelectionAndKeepTheTarget) {
  const TUrlDialogCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.URLDialog = true;
  rig.Settings.CaseStyle = c.CaseStyle;
  rig.Window.Select("Go");
  rig.Dialogs.URL = [&c](TURLFormLogic& form) {
    form.URL = c.URL;
    form.Description = c.Description;
    form.TargetOn = c.TargetOn;
    form.Target = c.Target;
    return true;
  };
  EXPECT_EQ(rig.RunCommand(mcURL), TMarkupInsert::Replace(c.Link));
  EXPECT_EQ(rig.Window.Target, (TLinkTarget{c.TargetOn, c.Target}));
}

// The description gets a "!" added inside an onMouseOver status script, whose name keeps its mixed
// case in every style. TARGET is written only when ticked. The attributes come in the order HREF,
// onMouseOver, TARGET, and the URL keeps its own case ("A.html").
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlDialogLinks,
    ::testing::Values(
        TUrlDialogCase{"address_only", csUpperCase, "http://x.org/", "", false, "_top",
                       "<A HREF=\"http://x.org/\">Go</A>"},
        TUrlDialogCase{"description_gets_its_exclamation_mark", csUpperCase, "a.html", "Look here", false, "_top",
                       "<A HREF=\"a.html\" onMouseOver=\"window.status='Look here!'; return true\">Go</A>"},
        TUrlDialogCase{"target", csUpperCase, "a.html", "", true, "Main", "<A HREF=\"a.html\" TARGET=\"Main\">Go</A>"},
        TUrlDialogCase{"target_attributes_lower", csTagsUpperAttributesLower, "a.html", "", true, "_top",
                       "<A href=\"a.html\" target=\"_top\">Go</A>"},
        TUrlDialogCase{"everything_lower", csLowerCase, "A.html", "Hi", true, "Banner",
                       "<a href=\"A.html\" onMouseOver=\"window.status='Hi!'; return true\" target=\"Banner\">Go</a>"},
        TUrlDialogCase{"target_unticked_is_kept_off", csUpperCase, "a.html", "", false, "Contents",
                       "<A HREF=\"a.html\">Go</A>"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupTest, UrlDialogRefusesALinkTooLongToInsert) {
  Settings.URLDialog = true;
  // The selection is longer than SelText reads: replacing it with a link
  // around its first 255 characters would lose the rest.
  Window.Select(QString(300, 'x'));
  Dialogs.URL = [](TURLFormLogic& form) {
    // The form gets only the first 255 characters of the 300 selected.
    EXPECT_EQ(form.Name.size(), 255);
    form.URL = "a.html";
    return true;
  };
  // `<A HREF="a.html">` is 17 characters, plus 255 of text and 4 for `</A>`, making 276; that is
  // over the limit, so the result is refused with a message.
  const TMarkupInsert result = RunCommand(mcURL);
  EXPECT_EQ(result.Kind, TInsertKind::ikRefused);
  EXPECT_EQ(result.Message,
            "The text to insert is 276 characters long; at most 255 characters can replace the selection. Nothing "
            "has been inserted.");
}

// Exactly 255 characters may replace a selection; 256 is refused, with the message TooLongToInsert
// builds for that length.
TEST(ReplaceLimit, TheLongestTextThatFitsGoesIn) {
  EXPECT_EQ(TMarkupInsert::Replace(QString(255, 'x')).Kind, TInsertKind::ikReplace);
  EXPECT_EQ(TMarkupInsert::Replace(QString(256, 'x')).Kind, TInsertKind::ikRefused);
  EXPECT_EQ(TMarkupInsert::Replace(QString(256, 'x')).Message, markuptexts::TooLongToInsert(256));
}

// Relative URL.

struct TRelativeCase {
  // Link is the expected HREF value.
  const char* Name;
  const char* Document;  // under the root
  const char* Entry;     // chosen in the project's list
  const char* Link;
};

void PrintTo(const TRelativeCase& c, std::ostream* os) { *os << c.Name; }

class RelativeLinks : public ::testing::TestWithParam<TRelativeCase> {};

// The selected file comes back as the project list gives it, with backslashes; the caption is
// checked too.
TEST_P(RelativeLinks, LinkFromTheDocumentToThePage) {
  const TRelativeCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject(c.Document);
  rig.Dialogs.SelectFile = [&c](const QString& caption) {
    EXPECT_EQ(caption, "Select File for linking");
    return std::optional<QString>(c.Entry);
  };
  EXPECT_EQ(rig.RunCommand(mcRelativeURL), TMarkupInsert::Wrap(QStringLiteral("<A HREF=\"%1\">").arg(c.Link), "</A>"));
}

// A ".htm" entry gets an "l" only when it is longer than four characters: "a.htm" becomes
// "a.html", but ".htm" stays. Backslashes become slashes. The link is relative to the document's
// directory, so from pages/index.htm, "news.htm" gives "../news.html" and "pages\news.htm" gives
// "news.html".
INSTANTIATE_TEST_SUITE_P(
    Cases, RelativeLinks,
    ::testing::Values(TRelativeCase{"htm_gets_its_l", "index.htm", "index.htm", "index.html"},
                      TRelativeCase{"five_character_entry", "index.htm", "a.htm", "a.html"},
                      TRelativeCase{"four_characters_stay", "index.htm", ".htm", ".htm"},
                      TRelativeCase{"text_file_stays", "index.htm", "x.txt", "x.txt"},
                      TRelativeCase{"html_stays", "index.htm", "b.html", "b.html"},
                      TRelativeCase{"into_a_subdirectory", "index.htm", "sub\\Page.htm", "sub/Page.html"},
                      // From a page in a subdirectory the link goes up first.
                      TRelativeCase{"from_a_subdirectory", "pages/index.htm", "news.htm", "../news.html"},
                      TRelativeCase{"same_subdirectory", "pages/index.htm", "pages\\news.htm", "news.html"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Cancelling the file choice inserts nothing.
TEST_F(MarkupTest, RelativeUrlCancelledInsertsNothing) {
  UseProject();
  Dialogs.SelectFile = [](const QString&) { return std::nullopt; };
  EXPECT_EQ(RunCommand(mcRelativeURL), TMarkupInsert());
}

// An unnamed project document is saved first, once; the name it gets, pages/new.html, then places
// the link one level up.
TEST_F(MarkupTest, RelativeUrlInAnUnnamedProjectWindowSavesFirst) {
  UseProject("");
  Window.NameAfterSave = SitePath("pages/new.html");
  Dialogs.SelectFile = [](const QString&) { return std::optional<QString>("index.htm"); };
  EXPECT_EQ(RunCommand(mcRelativeURL), TMarkupInsert::Wrap("<A HREF=\"../index.html\">", "</A>"));
  EXPECT_EQ(Window.SaveFirstCount, 1);
}

// With no name after saving, the command stops before asking for a file.
TEST_F(MarkupTest, RelativeUrlStopsWhenTheDocumentStaysUnnamed) {
  UseProject("");
  EXPECT_EQ(RunCommand(mcRelativeURL), TMarkupInsert());
  EXPECT_EQ(Window.SaveFirstCount, 1);
}

TEST_F(MarkupTest, RelativeUrlOutsideTheProjectLinksTheFileAddress) {
  UseProject();
  Window.Project = false;
  Window.File = "/tmp/elsewhere.htm";
  Dialogs.SelectFile = [](const QString&) { return std::optional<QString>("sub\\a.htm"); };
  EXPECT_EQ(RunCommand(mcRelativeURL),
            TMarkupInsert::Wrap("<A HREF=\"file://" + SitePath("sub/a.html") + "\">", "</A>"));
}

}  // namespace
}  // namespace vesnor
