// The commands whose text follows from the settings alone, in every case style.
#include "MarkupRig.h"

#include "markup/TagCommands.h"

#include <tuple>

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::MarkupRig;
using test::MarkupTest;

// Maps a case style to the suffix used in the test names. The three styles index the array as 0, 1
// and 2, so any other value would read outside it.
const char* CaseName(int caseStyle) {
  static const char* const Names[] = {"upper", "lower", "attributes_lower"};
  return Names[caseStyle];
}

// The pairs of the table as written (upper case). Cased pairs are lowered
// entirely in case style 1 and stay as written in 0 and 2.
struct TFixedCase {
  const char* Name;
  TMarkupCommand Command;
  const char* Open;
  const char* Close;
  // False marks pairs that stay exactly as written in every case style, even in the lower-case
  // style. Examples are the form with its mailto address, the list box and the comment.
  bool Cased;
};

void PrintTo(const TFixedCase& c, std::ostream* os) { *os << c.Name; }

// Each pair runs in all three case styles through the Combine below, so the 25 pairs give 75
// tests.
class FixedPairs : public ::testing::TestWithParam<std::tuple<TFixedCase, int>> {};

TEST_P(FixedPairs, WrapTheSelectionInThePair) {
  const auto& [c, caseStyle] = GetParam();
  MarkupRig rig;
  rig.Settings.CaseStyle = caseStyle;
  // Only the form's ACTION uses this address. The other commands ignore the project.
  rig.Project.Email = "me@example.org";
  // Only cased pairs in style 1 are lowered. The table pair becomes "<table><tr><td>" there, while
  // the text area keeps its upper case.
  const bool lower = c.Cased && caseStyle == csLowerCase;
  const QString open = lower ? QString(c.Open).toLower() : QString(c.Open);
  const QString close = lower ? QString(c.Close).toLower() : QString(c.Close);
  EXPECT_EQ(rig.RunCommand(c.Command), TMarkupInsert::Wrap(open, close, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedPairs,
    ::testing::Combine(
        ::testing::Values(
            TFixedCase{"html", mcHTML, "<HTML>", "</HTML>", true},
            TFixedCase{"head", mcHead, "<HEAD>", "</HEAD>", true},
            TFixedCase{"title", mcTitle, "<TITLE>", "</TITLE>", true},
            TFixedCase{"header1", mcHeader1, "<H1>", "</H1>", true},
            TFixedCase{"header2", mcHeader2, "<H2>", "</H2>", true},
            TFixedCase{"header3", mcHeader3, "<H3>", "</H3>", true},
            TFixedCase{"header4", mcHeader4, "<H4>", "</H4>", true},
            TFixedCase{"header5", mcHeader5, "<H5>", "</H5>", true},
            TFixedCase{"header6", mcHeader6, "<H6>", "</H6>", true}, TFixedCase{"bold", mcBold, "<B>", "</B>", true},
            TFixedCase{"italic", mcItalic, "<I>", "</I>", true},
            TFixedCase{"underline", mcUnderline, "<U>", "</U>", true},
            TFixedCase{"center", mcCenter, "<CENTER>", "</CENTER>", true},
            TFixedCase{"line_break", mcLineBreak, "<BR>", "", true},
            TFixedCase{"horizontal_rule", mcHorizontalRule, "<HR>", "", true},
            TFixedCase{"blockquote", mcBlockquote, "<BLOCKQUOTE>", "</BLOCKQUOTE>", true},
            TFixedCase{"table", mcTable, "<TABLE><TR><TD>", "</TD></TR></TABLE>", true},
            TFixedCase{"row_with_cell", mcRowWithCell, "<TR><TD>", "</TD></TR>", true},
            TFixedCase{"cell", mcCell, "<TD>", "</TD>", true},
            TFixedCase{"simple_body", mcBodySimple, "<BODY>", "</BODY>", true},
            TFixedCase{"form", mcForm, "<FORM METHOD=POST ACTION=\"mailto:me@example.org\">", "</FORM>", false},
            TFixedCase{"text_area", mcTextArea, "<TEXTAREA NAME=FREETEXT WRAP ROWS=5 COLS=45>", "</TEXTAREA>", false},
            TFixedCase{"listbox", mcListbox, "<SELECT SIZE=1 NAME=\"Whatever\"><OPTION SELECTED>", "<OPTION></SELECT>",
                       false},
            TFixedCase{"option", mcOption, "<OPTION>", "", false},
            TFixedCase{"comment", mcComment, "<!-- ", " -->", false}),
        ::testing::Values(csUpperCase, csLowerCase, csTagsUpperAttributesLower)),
    [](const auto& info) {
      // Joins the case's name with the style's suffix, giving names such as "bold_lower" or
      // "comment_attributes_lower".
      return std::string(std::get<0>(info.param).Name) + "_" + CaseName(std::get<1>(info.param));
    });

struct TStyleCase {
  const char* Name;
  TMarkupCommand Command;
  // Strong turns the bold command into STRONG, and Emphasis turns the italic command into EM. Each
  // setting touches only its own command, as the "does_not_touch" rows check.
  bool Strong, Emphasis;
  int CaseStyle;
  const char* Open;
  const char* Close;
};

void PrintTo(const TStyleCase& c, std::ostream* os) { *os << c.Name; }

class StrongAndEmphasis : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(StrongAndEmphasis, ChooseTheTag) {
  const TStyleCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.Strong = c.Strong;
  rig.Settings.Emphasis = c.Emphasis;
  rig.Settings.CaseStyle = c.CaseStyle;
  // Here the expected texts are written out for each style instead of being lowered by the test.
  // This checks the casing exactly as the command produces it.
  EXPECT_EQ(rig.RunCommand(c.Command), TMarkupInsert::Wrap(c.Open, c.Close));
}

// In style 2 the tag names stay upper, and these tags have no attributes. So
// emphasis_attributes_lower expects the same EM tags as style 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrongAndEmphasis,
    ::testing::Values(TStyleCase{"strong", mcBold, true, false, csUpperCase, "<STRONG>", "</STRONG>"},
                      TStyleCase{"strong_lower", mcBold, true, false, csLowerCase, "<strong>", "</strong>"},
                      TStyleCase{"bold_lower", mcBold, false, false, csLowerCase, "<b>", "</b>"},
                      TStyleCase{"emphasis_does_not_touch_bold", mcBold, false, true, csUpperCase, "<B>", "</B>"},
                      TStyleCase{"emphasis", mcItalic, false, true, csUpperCase, "<EM>", "</EM>"},
                      TStyleCase{"emphasis_attributes_lower", mcItalic, false, true, csTagsUpperAttributesLower, "<EM>",
                                 "</EM>"},
                      TStyleCase{"strong_does_not_touch_italic", mcItalic, true, false, csLowerCase, "<i>", "</i>"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TSizeCase {
  const char* Name;
  TMarkupCommand Command;
  const char* Size;
};

void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.Name; }

// Thirteen sizes run in three styles. Relative sizes keep their sign, and absolute sizes are bare
// digits.
class FontSizes : public ::testing::TestWithParam<std::tuple<TSizeCase, int>> {};

TEST_P(FontSizes, WriteTheSizeInTheCaseStyle) {
  const auto& [c, caseStyle] = GetParam();
  MarkupRig rig;
  rig.Settings.CaseStyle = caseStyle;
  // Tag name lower only in style 1, the attribute upper only in style 0.
  const char* const Openings[] = {"<FONT SIZE=\"", "<font size=\"", "<FONT size=\""};
  // The closing tag follows the case of the tag name, so it is lower only in style 1.
  const char* const Closings[] = {"</FONT>", "</font>", "</FONT>"};
  // For plus1 in style 2, the command gives the opening FONT size="+1" with an upper tag name and
  // a lower attribute, closed by an upper /FONT.
  EXPECT_EQ(rig.RunCommand(c.Command),
            TMarkupInsert::Wrap(Openings[caseStyle] + QString(c.Size) + "\">", Closings[caseStyle]));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontSizes,
    ::testing::Combine(
        ::testing::Values(TSizeCase{"minus2", mcFontSizeMinus2, "-2"}, TSizeCase{"minus1", mcFontSizeMinus1, "-1"},
                          TSizeCase{"plus1", mcFontSizePlus1, "+1"}, TSizeCase{"plus2", mcFontSizePlus2, "+2"},
                          TSizeCase{"plus3", mcFontSizePlus3, "+3"}, TSizeCase{"plus4", mcFontSizePlus4, "+4"},
                          TSizeCase{"smallest", mcFontSize1, "1"}, TSizeCase{"size2", mcFontSize2, "2"},
                          TSizeCase{"size3", mcFontSize3, "3"}, TSizeCase{"size4", mcFontSize4, "4"},
                          TSizeCase{"size5", mcFontSize5, "5"}, TSizeCase{"size6", mcFontSize6, "6"},
                          TSizeCase{"giant", mcFontSize7, "7"}),
        ::testing::Values(csUpperCase, csLowerCase, csTagsUpperAttributesLower)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + "_" + CaseName(std::get<1>(info.param));
    });

struct TParagraphCase {
  const char* Name;
  int Style;
  int CaseStyle;
  const char* Open;  // customised texts, in caret notation
  const char* Close;
  // The window's line end, which the caret notation expands to inside customised texts.
  TLineEnd End;
  const char* ExpectedOpen;
  const char* ExpectedClose;
};

void PrintTo(const TParagraphCase& c, std::ostream* os) { *os << c.Name; }

class Paragraphs : public ::testing::TestWithParam<TParagraphCase> {};

TEST_P(Paragraphs, FollowTheParagraphStyle) {
  const TParagraphCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.ParagraphStyle = c.Style;
  rig.Settings.CaseStyle = c.CaseStyle;
  rig.Settings.ParagraphOpen = c.Open;
  rig.Settings.ParagraphClose = c.Close;
  // The document's line end decides the expansion. "^p<P>^p" gives "\r\n<P>\r\n" in a CRLF
  // document and "\n<P>\n" in an LF one.
  rig.Window.End = c.End;
  EXPECT_EQ(rig.RunCommand(mcParagraph), TMarkupInsert::Wrap(c.ExpectedOpen, c.ExpectedClose));
}

constexpr TLineEnd CrLf = TLineEnd::leCRLF;
constexpr TLineEnd Lf = TLineEnd::leLF;

// Only psCustomized reads ParagraphOpen and ParagraphClose. The single and container rows are
// given "^p<P>^p" yet still yield a plain P, and the container rows add its closing tag. Among the
// traced expansions, ^p and ^P give the line end, ^t gives a tab, ^^ gives one caret, and ^x gives
// x. A caret at the very end is kept, so "^x^" becomes "x^" and "a^^" becomes "a^".
INSTANTIATE_TEST_SUITE_P(
    Cases, Paragraphs,
    ::testing::Values(
        TParagraphCase{"single", psSingle, csUpperCase, "^p<P>^p", "", CrLf, "<P>", ""},
        TParagraphCase{"single_lower", psSingle, csLowerCase, "^p<P>^p", "", CrLf, "<p>", ""},
        TParagraphCase{"container", psContainer, csUpperCase, "^p<P>^p", "", CrLf, "<P>", "</P>"},
        TParagraphCase{"container_lower", psContainer, csLowerCase, "^p<P>^p", "", CrLf, "<p>", "</p>"},
        TParagraphCase{"container_attributes_lower", psContainer, csTagsUpperAttributesLower, "", "", CrLf, "<P>",
                       "</P>"},
        TParagraphCase{"customised_default", psCustomized, csUpperCase, "^p<P>^p", "", CrLf, "\r\n<P>\r\n", ""},
        TParagraphCase{"customised_in_an_lf_document", psCustomized, csUpperCase, "^p<P>^p", "", Lf, "\n<P>\n", ""},
        // The customised texts are the user's own: no case conversion.
        TParagraphCase{"customised_keeps_its_case", psCustomized, csLowerCase, "<P CLASS=X>", "^t</P>^P", CrLf,
                       "<P CLASS=X>", "\t</P>\r\n"},
        TParagraphCase{"customised_empty", psCustomized, csUpperCase, "", "", CrLf, "", ""},
        TParagraphCase{"customised_final_caret", psCustomized, csUpperCase, "^x^", "a^^", CrLf, "x^", "a^"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TMetaCase {
  const char* Name;
  TMarkupCommand Command;
  int CaseStyle;
  const char* Open;
};

void PrintTo(const TMetaCase& c, std::ostream* os) { *os << c.Name; }

class MetaComments : public ::testing::TestWithParam<TMetaCase> {};

TEST_P(MetaComments, LeaveTheCaretInTheContent) {
  const TMetaCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.CaseStyle = c.CaseStyle;
  // The closing quote and bracket come after the caret, so typed text lands inside the CONTENT
  // value. The values description and keywords stay lower in every style.
  EXPECT_EQ(rig.RunCommand(c.Command), TMarkupInsert::Wrap(c.Open, "\">"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MetaComments,
    ::testing::Values(TMetaCase{"description", mcDescription, csUpperCase, "<META NAME=\"description\" CONTENT=\""},
                      TMetaCase{"description_lower", mcDescription, csLowerCase,
                                "<meta name=\"description\" content=\""},
                      TMetaCase{"description_attributes_lower", mcDescription, csTagsUpperAttributesLower,
                                "<META name=\"description\" content=\""},
                      TMetaCase{"keywords", mcKeywords, csUpperCase, "<META NAME=\"keywords\" CONTENT=\""},
                      TMetaCase{"keywords_lower", mcKeywords, csLowerCase, "<meta name=\"keywords\" content=\""},
                      TMetaCase{"keywords_attributes_lower", mcKeywords, csTagsUpperAttributesLower,
                                "<META name=\"keywords\" content=\""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The list item replaces the selection instead of wrapping it. It stays upper case even though the
// style is lower.
TEST_F(MarkupTest, ListItemReplacesTheSelectionAsWritten) {
  Settings.CaseStyle = csLowerCase;
  Window.Select("old");
  EXPECT_EQ(RunCommand(mcListItem), TMarkupInsert::Replace("<LI>"));
}

// The list commands yield their own insert kinds rather than tag text. True marks the numbered
// list.
TEST_F(MarkupTest, ListCommandsAreTheEditorsOwn) {
  EXPECT_EQ(RunCommand(mcNumbered), TMarkupInsert::List(true));
  EXPECT_EQ(RunCommand(mcBulleted), TMarkupInsert::List(false));
  EXPECT_EQ(RunCommand(mcDefinition), TMarkupInsert::DefinitionList());
}

// With no project email set, the form's mailto address is empty.
TEST_F(MarkupTest, FormWithoutAProjectSendsToNoAddress) {
  EXPECT_EQ(RunCommand(mcForm), TMarkupInsert::Wrap("<FORM METHOD=POST ACTION=\"mailto:\">", "</FORM>"));
}

// In style 1, ApplyCase lowers the whole pair, attribute values included, so "X" becomes "x". The
// other two styles return the pair unchanged.
TEST(ApplyCase, LowersOnlyInCaseStyleOne) {
  const TTagPair pair{"<A HREF=\"X\">", "</A>"};
  EXPECT_EQ(ApplyCase(pair, csUpperCase), pair);
  EXPECT_EQ(ApplyCase(pair, csLowerCase), (TTagPair{"<a href=\"x\">", "</a>"}));
  EXPECT_EQ(ApplyCase(pair, csTagsUpperAttributesLower), pair);
}

}  // namespace
}  // namespace vesnor
