/*
 * Tests the HTML tag finder on texts written with markers. MatchingTag must find the tag that
 * pairs with the one at a position, and OpenElementBefore must name the innermost element still
 * open before it. Each search lexes from the start that a THTMLStateSource gives, usually
 * TSafePointSource over a TMemoryReader, so comments, values, scripts and CDATA hide the tags
 * inside them. Further tests pin the reach limits, with texts built so the partner sits exactly on
 * the edge or one byte past it, and check which line the state source picks as a starting point.
 */
#include "syntax/HTMLTagFinder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vesnor {
namespace {

using HTMLTagFinder::MatchingTag;
using HTMLTagFinder::MatchReach;
using HTMLTagFinder::OpenElementBefore;
using HTMLTagFinder::OpenElementReach;

// A text written with markers: "|" the position asked about, "^" where the
// expected tag begins (none: no match expected).
struct TMarked {
  std::string Text;
  std::int32_t Pos = -1;
  std::int32_t Expected = -1;

  // Markers are dropped while scanning, so Pos and Expected are offsets into the cleaned Text. For
  // "<d|iv>a^</div>", Pos is 2 and Expected is 6, and a marker that is left out keeps -1.
  explicit TMarked(std::string_view Written) {
    for (const char C : Written) {
      if (C == '|')
        Pos = static_cast<std::int32_t>(Text.size());
      else if (C == '^')
        Expected = static_cast<std::int32_t>(Text.size());
      else
        Text += C;
    }
  }
};

struct TMatchCase {
  const char* Name;
  std::string_view Text;
};
void PrintTo(const TMatchCase& c, std::ostream* os) { *os << c.Name; }

class MatchingTagCases : public ::testing::TestWithParam<TMatchCase> {};

TEST_P(MatchingTagCases, FindsTheTagThatOpensOrClosesIt) {
  const TMarked M(GetParam().Text);
  TMemoryReader Reader(M.Text);
  TSafePointSource States(Reader);
  // The finder reads bytes through Reader and asks States where to begin lexing before the
  // position.
  const auto Pair = MatchingTag(Reader, M.Pos, States);
  if (M.Expected < 0) {
    // gtest streams this message only when the expectation fails, so Pair is dereferenced only
    // when it holds a tag.
    EXPECT_FALSE(Pair) << "found the tag at " << Pair->Match.Start;
    return;
  }
  ASSERT_TRUE(Pair);
  EXPECT_EQ(Pair->Match.Start, M.Expected);
  // The tag at the position holds it in its name, and the two name the same element.
  EXPECT_LE(Pair->Tag.NameStart, M.Pos);
  EXPECT_GE(Pair->Tag.NameEnd, M.Pos);
  EXPECT_NE(Pair->Tag.Closing, Pair->Match.Closing);
  EXPECT_TRUE(SameTagName(Pair->Tag.Name, Pair->Match.Name));
  // End is one past the match's last byte, which must be its closing '>', even when the tag spans
  // lines as in "</div\n>".
  EXPECT_EQ(M.Text.substr(Pair->Match.Start, Pair->Match.End - Pair->Match.Start).back(), '>');
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Nesting, MatchingTagCases,
    ::testing::Values(
        TMatchCase{"start_finds_end",              "<d|iv>a^</div>"},
        TMatchCase{"end_finds_start",              "^<div>a</d|iv>"},
        TMatchCase{"outer_start_skips_inner_pair", "<di|v><div></div>^</div>"},
        TMatchCase{"inner_end",                    "<div>^<div></di|v></div>"},
        TMatchCase{"outer_end_skips_inner_pair",   "^<div><div></div></d|iv>"},
        TMatchCase{"other_names_between",          "<u|l><li>a<li>b<ul></ul>^</ul>"},
        TMatchCase{"crossed_tags_match_by_name",   "<b><i|>x</b>^</i>"},
        TMatchCase{"case_differs",                 "^<DIV>a</d|iv>"},
        TMatchCase{"tag_across_lines",             "<di|v\nclass=x\n>a^</div\n>"},
        TMatchCase{"start_without_end",            "<di|v>a<div>b</div>"},
        TMatchCase{"end_without_start",            "a</d|iv>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A position counts as on a tag from just after its "<" or "</" through the end of its name.
// Positions before the '<', on attributes, in values, text, comments or scripts, or in a tag that
// is never closed match nothing.
INSTANTIATE_TEST_SUITE_P(
    WhereTheCaretIs, MatchingTagCases,
    ::testing::Values(
        TMatchCase{"just_after_lt",                "<|p>a^</p>"},
        TMatchCase{"just_after_the_name",          "<p| class=x>a^</p>"},
        TMatchCase{"just_after_lt_slash",          "^<p>a</|p>"},
        TMatchCase{"end_of_end_tag_name",          "^<p>a</p|>"},
        TMatchCase{"before_the_lt",                "|<p>a</p>"},
        TMatchCase{"on_an_attribute",              "<div cl|ass=x></div>"},
        TMatchCase{"in_a_value",                   "<div class=\"d|iv\"></div>"},
        TMatchCase{"in_text",                      "<p>te|xt</p>"},
        TMatchCase{"in_a_comment",                 "<!-- <d|iv> --></div>"},
        TMatchCase{"in_a_script",                  "<script>w('<d|iv>')</script></div>"},
        TMatchCase{"unterminated_tag",             "<di|v class=x"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Void elements and self-closing start tags have no partner, and end tags hidden in a comment,
// value, script or CDATA are skipped. A script's own end tag still pairs with its start tag, and a
// title's body holds no tags.
INSTANTIATE_TEST_SUITE_P(
    WhatCounts, MatchingTagCases,
    ::testing::Values(
        TMatchCase{"void_element",                 "<b|r>a</br>"},
        TMatchCase{"end_of_a_void_element",        "<br>a</b|r>"},
        TMatchCase{"self_closing",                 "<di|v/>a</div>"},
        TMatchCase{"comment_hides_an_end",         "<d|iv><!-- </div> -->^</div>"},
        TMatchCase{"value_hides_an_end",           "<|a title=\"</a>\">x^</a>"},
        TMatchCase{"script_hides_tags",            "<b|>x<script>w(\"</b>\")</script>^</b>"},
        TMatchCase{"script_start_to_end",          "<sc|ript>w(\"</p>\", \"</script\")^</script>"},
        TMatchCase{"script_end_to_start",          "^<script>a<b></scr|ipt>"},
        TMatchCase{"title_holds_no_tags",          "<ti|tle><b></b>^</title>"},
        TMatchCase{"cdata_hides_an_end",           "<|p><![CDATA[</p>]]>^</p>"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// The match must lie wholly within the reach each way, measured from the
// position; a bigger text around it changes nothing.
class TagFinderBounds : public ::testing::Test {
 protected:
  // N bytes of plain text, used to push a tag onto or just past the reach.
  static std::string Filler(std::int64_t N) { return std::string(static_cast<std::size_t>(N), 'x'); }
};

TEST_F(TagFinderBounds, MatchingTagLooksNoFurtherThanItsReach) {
  // Forward: Pos is 1 (after "<"); "</div>" must end by Pos + MatchReach.
  for (const int Over : {0, 1}) {
    // Writing R for MatchReach, "</div>" ends at 5 + (R - 10 + Over) + 6 = R + 1 + Over, and Pos +
    // R is R + 1. With Over 0 the end tag ends exactly at the reach; with Over 1 it ends one byte
    // past it.
    const std::string Text = "<div>" + Filler(MatchReach + 1 - 5 - 6 + Over) + "</div>" + Filler(100);
    TMemoryReader Reader(Text);
    TSafePointSource States(Reader);
    EXPECT_EQ(MatchingTag(Reader, 1, States).has_value(), Over == 0) << Over;
  }
  // Backward: "<div>" must begin at or after Pos - MatchReach.
  for (const int Over : {0, 1}) {
    // The text is R + 104 + Over bytes, so Pos, four bytes before the end, is R + 100 + Over.
    // "<div>" starts at 100, which is Pos - R when Over is 0 and one byte before the reach when
    // Over is 1.
    const std::string Text = Filler(100) + "<div>" + Filler(MatchReach - 5 - 2 + Over) + "</div>";
    const auto Pos = static_cast<std::int32_t>(Text.size() - 4);  // after "</"
    TMemoryReader Reader(Text);
    TSafePointSource States(Reader);
    const auto Pair = MatchingTag(Reader, Pos, States);
    EXPECT_EQ(Pair.has_value(), Over == 0) << Over;
    if (Pair) {
      EXPECT_EQ(Pair->Match.Start, 100);
    }
  }
}

TEST_F(TagFinderBounds, OpenElementLooksNoFurtherBackThanItsReach) {
  for (const int Over : {0, 1}) {
    // Writing R for OpenElementReach, "<div>" starts at 54 and the text is 54 + R + Over bytes
    // long. So "<div>" lies at Pos - R with Over 0 and one byte before it with Over 1. In that
    // case the "<p>" further back is not reported either, and the result is empty.
    const std::string Text = "<p>" + Filler(50) + "\n<div>" + Filler(OpenElementReach - 5 + Over);
    const auto Pos = static_cast<std::int32_t>(Text.size());
    TMemoryReader Reader(Text);
    TSafePointSource States(Reader);
    EXPECT_EQ(OpenElementBefore(Reader, Pos, States), Over == 0 ? std::optional<std::string>("div") : std::nullopt)
        << Over;
  }
}

// The state source decides what the text before the position is: told that
// a comment is open there, the finder sees no tags in it.
TEST(TagFinderStates, LexFromTheStateTheSourceGives) {
  // A state source that always says lexing starts at offset 0 with a state built from hmComment,
  // whatever position it is asked about.
  class TInComment : public THTMLStateSource {
   public:
    THTMLLexStart StartBefore(std::int32_t) override { return {0, {hmComment, hmData, reNone, 0}}; }
  };
  const std::string Text = "<div> a </div> --> <div>";
  TMemoryReader Reader(Text);
  TInComment Comment;
  // Inside that assumed comment the first "<div>" is comment text, so nothing at position 2 can be
  // matched.
  EXPECT_FALSE(MatchingTag(Reader, 2, Comment));
  // The assumed comment closes at "-->", so the last "<div>" is a real open element.
  EXPECT_EQ(OpenElementBefore(Reader, static_cast<std::int32_t>(Text.size()), Comment), "div");
  TSafePointSource Plain(Reader);
  // With a safe-point source, lexing begins in ordinary text and the same position pairs with
  // "</div>".
  EXPECT_TRUE(MatchingTag(Reader, 2, Plain));
}

struct TOpenCase {
  const char* Name;
  std::string_view Text;
  const char* Expected;  // null: none
};
void PrintTo(const TOpenCase& c, std::ostream* os) { *os << c.Name; }

class OpenElementCases : public ::testing::TestWithParam<TOpenCase> {};

TEST_P(OpenElementCases, NamesTheNearestElementStillOpen) {
  const TOpenCase& c = GetParam();
  const TMarked M(c.Text);
  TMemoryReader Reader(M.Text);
  TSafePointSource States(Reader);
  // When no name is expected, the failure message dereferences Name; that message is built only on
  // failure, which is when Name holds a value.
  const auto Name = OpenElementBefore(Reader, M.Pos, States);
  if (c.Expected)
    EXPECT_EQ(Name, std::string(c.Expected));
  else
    EXPECT_FALSE(Name) << *Name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Elements, OpenElementCases,
    ::testing::Values(
        TOpenCase{"innermost",                  "<div><p>text|", "p"},
        TOpenCase{"closed_ones_are_skipped",    "<div><p>x</p><span>y</span>|", "div"},
        TOpenCase{"nested_same_name",           "<div><div></div>|", "div"},
        TOpenCase{"name_as_written",            "<DiV class=x>|", "DiV"},
        TOpenCase{"end_tag_in_another_case",    "<div><P>x</p>|", "div"},
        TOpenCase{"repeated_unclosed",          "<li>a<li>b|", "li"},
        TOpenCase{"stray_end_tags",             "<div></span></p>|", "div"},
        TOpenCase{"void_elements_never_open",   "<ul><li>a<br><img src=x><hr><input><meta><link>|", "li"},
        TOpenCase{"older_void_elements",        "<div><area><base><col><embed><source><track><wbr><param>"
                                                "<keygen><basefont><frame><bgsound><isindex><image>|", "div"},
        TOpenCase{"self_closing",               "<svg><path d=\"x\"/>|", "svg"},
        TOpenCase{"slash_in_an_unquoted_value", "<div><a href=x/>|", "a"},
        TOpenCase{"nothing_open",               "<p>a</p>|", nullptr},
        TOpenCase{"empty_text",                 "|", nullptr},
        TOpenCase{"declarations_only",          "<!DOCTYPE html><!-- x --><?x?>|", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

// While typing in text the innermost open element is named; this includes after a bare '<' or an
// ampersand and inside title or textarea bodies. Inside a tag, a value, a comment, a script, a
// style, CDATA or a doctype, nothing is named.
INSTANTIATE_TEST_SUITE_P(
    WhereItIsTyped, OpenElementCases,
    ::testing::Values(
        TOpenCase{"after_a_comment",            "<div><!-- <p> -->|", "div"},
        TOpenCase{"after_a_script",             "<div><script>x('<p>')</script>|", "div"},
        TOpenCase{"after_a_lt_in_text",         "<div>a <|", "div"},
        TOpenCase{"after_an_ampersand",         "<div>&amp|", "div"},
        TOpenCase{"in_a_title",                 "<head><title>My page|", "title"},
        TOpenCase{"in_a_textarea",              "<form><textarea>a<b>|", "textarea"},
        TOpenCase{"in_a_comment",               "<div><!-- |", nullptr},
        TOpenCase{"in_a_value",                 "<div><a href=\"|", nullptr},
        TOpenCase{"in_an_unquoted_value",       "<div><a href=|", nullptr},
        TOpenCase{"in_a_tag",                   "<div><a |", nullptr},
        TOpenCase{"in_a_tag_name",              "<div><a|", nullptr},
        TOpenCase{"in_a_script",                "<div><script>if (a|", nullptr},
        TOpenCase{"in_a_script_comment",        "<div><script><!-- a|", nullptr},
        TOpenCase{"in_a_style",                 "<div><style>p {|", nullptr},
        TOpenCase{"in_cdata",                   "<div><![CDATA[|", nullptr},
        TOpenCase{"in_a_doctype",               "<!DOCTYPE |", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST(SafePointSource, StartsAtTheNearestLineThatBeginsWithATag) {
  // Line starts are 0, 7, 14 ("  <b>three"), 25 ("four") and 30 ("five..."), and the results below
  // treat the 12 passed to the source as the reach back from the position.
  const std::string Text = "<p>one\ntwo \"x\n  <b>three\nfour\nfive and six and seven and more";
  TMemoryReader Reader(Text);
  TSafePointSource States(Reader, 12);
  auto StartOf = [&](std::string_view Line) { return static_cast<std::int32_t>(Text.find(Line)); };
  // Near the text's start its start is known.
  EXPECT_EQ(States.StartBefore(5), (THTMLLexStart{0, {}}));
  // 12 - 12 is 0, so the text's start lies exactly on the edge of the reach and is still used.
  EXPECT_EQ(States.StartBefore(12), (THTMLLexStart{0, {}}));
  // "  <b>three" begins with a tag, "four" does not; a line starting
  // right at the reach's edge counts.
  EXPECT_EQ(States.StartBefore(StartOf("four") + 1), (THTMLLexStart{StartOf("  <b>"), {}}));
  EXPECT_EQ(States.StartBefore(StartOf("  <b>")).Pos, StartOf("  <b>"));
  // From 27 the edge is 15, past 14, so the nearest line start, 25, is used even though "four"
  // does not begin with a tag.
  EXPECT_EQ(States.StartBefore(StartOf("four") + 2).Pos, StartOf("four"));
  // Nothing safe within reach: the nearest line start, else the position.
  EXPECT_EQ(States.StartBefore(StartOf("five") + 5).Pos, StartOf("five"));
  // From 58 the reach ends at 46, after the last line start at 30, so the position itself is
  // returned.
  EXPECT_EQ(States.StartBefore(StartOf("five") + 28).Pos, StartOf("five") + 28);
}

}  // namespace
}  // namespace vesnor
