/*
 * Checks the HTML lexer against hand-written expectations: each parameterised case pairs a text
 * with one kind letter per byte, and KindLetters must reproduce that string exactly. The cases are
 * grouped by what they exercise, from attributes and entities to comments, declarations and
 * elements whose bodies are code or plain text. Further tests check several things: the state left
 * after a text names its mode and the kind the next byte continues; states with no lasting effect
 * compare equal; runs are maximal; a cut range colours its last bytes with and without the bytes
 * past it; and some lines count as safe starting points.
 */
#include "LexerTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

using test::KindLetters;

// One table row: Text and Kinds are written as two aligned string literals, so each letter sits
// under the byte it colours, and Name becomes the test's name suffix.
struct TLexCase {
  const char* Name;
  std::string_view Text;
  std::string_view Kinds;  // one letter per byte, see LexerTestSupport.h
};
// Lets gtest print a failing parameter by its Name instead of by the struct's raw bytes.
void PrintTo(const TLexCase& c, std::ostream* os) { *os << c.Name; }

class LexerCases : public ::testing::TestWithParam<TLexCase> {};

TEST_P(LexerCases, ColoursEveryByte) {
  const TLexCase& c = GetParam();
  // This check comes first and is fatal, so a row whose literals fell out of alignment is reported
  // as such and not as a string of wrong colours.
  ASSERT_EQ(c.Text.size(), c.Kinds.size()) << "the case's two lines differ in length";
  // The whole string is compared at once, so a failure shows both letter strings and the text side
  // by side.
  EXPECT_EQ(KindLetters(c.Text), c.Kinds) << c.Text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Attributes, LexerCases,
    ::testing::Values(
        TLexCase{"double_quotes",         R"(<a href="x y">)",
                                          R"(<n<aaaa<vvvvv<)"},
        TLexCase{"single_quotes",         R"(<a title='say "hi"'>)",
                                          R"(<n<aaaaa<vvvvvvvvvv<)"},
        TLexCase{"no_quotes",             R"(<td width=50 align=left>x)",
                                          R"(<nn<aaaaa<vv<aaaaa<vvvv<.)"},
        TLexCase{"gt_in_a_quoted_value",  R"(<a title="a>b" x='>'>c)",
                                          R"(<n<aaaaa<vvvvv<a<vvv<.)"},
        TLexCase{"name_without_value",    R"(<input disabled>)",
                                          R"(<nnnnn<aaaaaaaa<)"},
        TLexCase{"blanks_around_equals",  R"(<a href = "x" >)",
                                          R"(<n<aaaa<<<vvv<<)"},
        TLexCase{"attribute_after_quote", R"(<a b="1"c=2>)",
                                          R"(<n<a<vvva<v<)"},
        TLexCase{"slash_in_unquoted",     R"(<a href=x/>)",
                                          R"(<n<aaaa<vv<)"},
        TLexCase{"self_closing",          R"(<br/><img src="a" />)",
                                          R"(<nn<<<nnn<aaa<vvv<<<)"},
        TLexCase{"entity_in_a_value",     R"(<a href="?a=1&amp;b">)",
                                          R"(<n<aaaa<vvvvveeeeevv<)"},
        TLexCase{"entity_unquoted",       R"(<a href=a&lt;b>)",
                                          R"(<n<aaaa<veeeev<)"},
        TLexCase{"value_across_lines",    "<a title=\"one\ntwo\">x",
                                          "<n<aaaaa<vvvvvvvvv<."},
        TLexCase{"tag_across_lines",      "<a\nhref=x\n>y",
                                          "<n<aaaa<v<<."}),
    [](const auto& info) { return std::string(info.param.Name); });

// In these rows '<' starts a tag only before a letter or before '/' and a letter. Before a blank,
// a digit or the end of the text it stays text, and "</>" is coloured as tag bytes although it
// names nothing.
INSTANTIATE_TEST_SUITE_P(
    TagsAndText, LexerCases,
    ::testing::Values(
        TLexCase{"end_tag",               R"(x</p >)",
                                          R"(.<<n<<)"},
        TLexCase{"upper_case",            R"(<DIV Class=A></DIV>)",
                                          R"(<nnn<aaaaa<v<<<nnn<)"},
        TLexCase{"lt_before_a_blank",     R"(a < b <= c)",
                                          R"(..........)"},
        TLexCase{"lt_before_a_digit",     R"(1<2 <3)",
                                          R"(......)"},
        TLexCase{"lt_lt_tag",             R"(<<b>)",
                                          R"(.<n<)"},
        TLexCase{"lt_at_the_end",         R"(a<)",
                                          R"(..)"},
        TLexCase{"lt_slash_at_the_end",   R"(a</)",
                                          R"(...)"},
        TLexCase{"empty_end_tag",         R"(</>a)",
                                          R"(<<<.)"},
        TLexCase{"unterminated_at_end",   R"(<p class="a)",
                                          R"(<n<aaaaa<vv)"},
        TLexCase{"unterminated_name",     R"(x<di)",
                                          R"(.<nn)"},
        TLexCase{"gt_alone_is_text",      R"(a > b)",
                                          R"(.....)"},
        TLexCase{"tag_right_after_tag",   R"(<b><i>)",
                                          R"(<n<<n<)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// An entity needs a name after "&" or digits after "&#" or "&#x" (x in either case). The semicolon
// is optional, so "&copy" and "&#8212" are entities, while "&;", "&1", "&#;" and "&#xg;" stay
// text.
INSTANTIATE_TEST_SUITE_P(
    Entities, LexerCases,
    ::testing::Values(
        TLexCase{"named_with_semicolon",    R"(a&amp;b)",
                                            R"(.eeeee.)"},
        TLexCase{"named_without_semicolon", R"(a&copy 2)",
                                            R"(.eeeee..)"},
        TLexCase{"named_then_tag",          R"(&nbsp<b>)",
                                            R"(eeeee<n<)"},
        TLexCase{"decimal",                 R"(&#169;&#8212)",
                                            R"(eeeeeeeeeeee)"},
        TLexCase{"hexadecimal",             R"(&#xA9;&#X2014;)",
                                            R"(eeeeeeeeeeeeee)"},
        TLexCase{"ampersand_alone",         R"(a & b &; &1)",
                                            R"(...........)"},
        TLexCase{"hash_without_digits",     R"(&#; &#xg; &#)",
                                            R"(............)"},
        TLexCase{"ampersand_at_the_end",    R"(a&)",
                                            R"(..)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Besides proper "<!--" comments, these "<!" and "<?" openings become comments that close at the
// first '>': those that are not a doctype or CDATA, and an end tag opened by a blank. "<!-->" and
// "<!--->" close at once.
INSTANTIATE_TEST_SUITE_P(
    Comments, LexerCases,
    ::testing::Values(
        TLexCase{"one_line",                R"(a<!-- b -->c)",
                                            R"(.cccccccccc.)"},
        TLexCase{"across_lines",            "<!-- a\n<p>b\n-->c",
                                            "ccccccccccccccc."},
        TLexCase{"dashes_inside",           R"(<!-- a -- b --- c -->d)",
                                            R"(ccccccccccccccccccccc.)"},
        TLexCase{"tags_inside",             R"(<!-- <a href="x"> -->d)",
                                            R"(ccccccccccccccccccccc.)"},
        TLexCase{"ends_with_bang",          R"(<!--a--!>b)",
                                            R"(ccccccccc.)"},
        TLexCase{"empty",                   R"(<!---->a<!-->b<!--->c)",
                                            R"(ccccccc.ccccc.cccccc.)"},
        TLexCase{"unterminated",            R"(<!-- a -)",
                                            R"(cccccccc)"},
        TLexCase{"question_mark",           R"(<?xml version="1.0"?>a)",
                                            R"(ccccccccccccccccccccc.)"},
        TLexCase{"bang_without_dashes",     R"(<!ELEMENT br EMPTY>a)",
                                            R"(ccccccccccccccccccc.)"},
        TLexCase{"one_dash",                R"(<!-x>a)",
                                            R"(ccccc.)"},
        TLexCase{"end_tag_with_a_blank",    R"(</ p>a)",
                                            R"(ccccc.)"},
        TLexCase{"bang_at_the_end",         R"(a<!-)",
                                            R"(.ccc)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// DOCTYPE is matched in any case, but a shortened keyword falls back to a comment. CDATA is
// recognised only in upper case, and its body runs to the first "]]>", whatever brackets come
// before it.
INSTANTIATE_TEST_SUITE_P(
    Declarations, LexerCases,
    ::testing::Values(
        TLexCase{"doctype",                 R"(<!DOCTYPE html>a)",
                                            R"(ddddddddddddddd.)"},
        TLexCase{"doctype_lower_case",      R"(<!doctype html PUBLIC "-//W3C//DTD HTML 3.2//EN">)",
                                            R"(ddddddddddddddddddddddddddddddddddddddddddddddddd)"},
        TLexCase{"doctype_cut_short",       R"(<!DOCTYP>a)",
                                            R"(ccccccccc.)"},
        TLexCase{"cdata",                   R"(<![CDATA[a<b>&amp;]]>c)",
                                            R"(xxxxxxxxxxxxxxxxxxxxx.)"},
        TLexCase{"cdata_brackets_inside",   R"(<![CDATA[a]>]]]>c)",
                                            R"(xxxxxxxxxxxxxxxx.)"},
        TLexCase{"cdata_across_lines",      "<![CDATA[a\n]]\n]]>c",
                                            "xxxxxxxxxxxxxxxxx."},
        TLexCase{"cdata_lower_case_is_bogus", R"(<![cdata[a]]>b)",
                                              R"(ccccccccccccc.)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Script and style bodies are code up to an end tag naming the same element in any case, as in
// "</Script >"; "</scripts>" stays code. Inside a script, "<!--" followed by "<script>" stops the
// next "</script>" from closing the body, while "<!--" alone does not. "<scripts>" and a stray
// "</script>" in text are ordinary tags.
INSTANTIATE_TEST_SUITE_P(
    ScriptAndStyle, LexerCases,
    ::testing::Values(
        TLexCase{"script_with_end_tag_strings", R"(<script>w("</p>");</script>x)",
                                                R"(<nnnnnn<ssssssssss<<nnnnnn<.)"},
        TLexCase{"script_with_less_than",       R"(<script>if(a<b&&c)</script>)",
                                                R"(<nnnnnn<ssssssssss<<nnnnnn<)"},
        TLexCase{"script_end_tag_any_case",     R"(<SCRIPT>a</Script >b)",
                                                R"(<nnnnnn<s<<nnnnnn<<.)"},
        TLexCase{"script_longer_end_name",      R"(<script>a</scripts>b</script>)",
                                                R"(<nnnnnn<ssssssssssss<<nnnnnn<)"},
        TLexCase{"script_with_attributes",      R"(<script type="x">a</script>)",
                                                R"(<nnnnnn<aaaa<vvv<s<<nnnnnn<)"},
        TLexCase{"script_body_across_lines",    "<script>\nif (a </ b) {}\n</script>",
                                                "<nnnnnn<ssssssssssssssss<<nnnnnn<"},
        TLexCase{"script_comment_escape",       "<script><!--\nw('<script>x</script>');\n--></script>a",
                                                "<nnnnnn<sssssssssssssssssssssssssssssssss<<nnnnnn<."},
        TLexCase{"script_escape_end_tag",       "<script><!-- a </script>b",
                                                "<nnnnnn<sssssss<<nnnnnn<."},
        TLexCase{"style_body",                  R"(<style>p>a{x:"</p>"}</style>)",
                                                R"(<nnnnn<sssssssssssss<<nnnnn<)"},
        TLexCase{"script_named_differently",    R"(<scripts>a<b>)",
                                                R"(<nnnnnnn<.<n<)"},
        TLexCase{"end_tag_in_text_is_no_script",R"(</script><b>)",
                                                R"(<<nnnnnn<<n<)"},
        TLexCase{"unterminated_script",         R"(<script>a</scr)",
                                                R"(<nnnnnn<ssssss)"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Title and textarea bodies treat tags as text but still colour entities, and xmp colours neither.
// Plaintext runs to the end of the text, its own end tag included, and a self-closing slash does
// not stop "<title/>" from opening a title.
INSTANTIATE_TEST_SUITE_P(
    TextOnlyElements, LexerCases,
    ::testing::Values(
        TLexCase{"title_keeps_entities",        R"(<title>a<b>&amp;</title>c)",
                                                R"(<nnnnn<....eeeee<<nnnnn<.)"},
        TLexCase{"textarea",                    R"(<textarea><p></textarea>)",
                                                R"(<nnnnnnnn<...<<nnnnnnnn<)"},
        TLexCase{"xmp_is_text_without_entities",R"(<xmp><b>&amp;</xmp>)",
                                                R"(<nnn<........<<nnn<)"},
        TLexCase{"plaintext_never_ends",        R"(<plaintext></plaintext><b>)",
                                                R"(<nnnnnnnnn<...............)"},
        TLexCase{"self_closing_title_is_open",  R"(<title/><b>)",
                                                R"(<nnnnn<<...)"}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// The state after a text says what the next byte continues.
TEST(LexerStates, TellWhatTheTextEndsIn) {
  // Each row pairs a text with the mode it should leave and the kind KindAt predicts for a byte
  // that would follow it.
  const struct {
    std::string_view Text;
    THTMLMode Mode;
    THTMLKind Next;
  } Cases[] = {
      {"", hmData, hkText},
      {"<p class=\"a", hmValueDouble, hkAttrValue},
      {"<!-- a", hmComment, hkComment},
      {"<script>a", hmScript, hkCode},
      {"<style>", hmRawText, hkCode},
      {"<title>", hmRCData, hkText},
      {"<a href", hmAttrName, hkAttrName},
      {"<![CDATA[", hmCData, hkCData},
      {"<!DOCTYPE", hmDoctype, hkDoctype},
      {"<p>&am", hmNamedRef, hkEntity},
  };
  // Each text is advanced from a fresh default state, and the state reached must also pass its own
  // invariant check.
  for (const auto& c : Cases) {
    THTMLLexState State;
    HTMLLexer::Advance(c.Text, State);
    EXPECT_EQ(State.Mode, c.Mode) << c.Text;
    // For example "<p>&am" leaves hmNamedRef, so a following byte still belongs to the entity and
    // KindAt gives hkEntity.
    EXPECT_EQ(HTMLLexer::KindAt(State), c.Next) << c.Text;
    EXPECT_NO_THROW(State.CheckInvariants()) << c.Text;
  }
}

TEST(LexerStates, AreEqualWhereTheTextAfterLexesAlike) {
  // Gives the state left by advancing a fresh state over a whole text, so that two texts can be
  // compared by what they leave behind.
  auto After = [](std::string_view Text) {
    THTMLLexState State;
    HTMLLexer::Advance(Text, State);
    return State;
  };
  // What is behind does not stay in the state once it no longer matters.
  EXPECT_EQ(After("<p class=\"a\">text"), After(""));
  // A closed script leaves the same state as an ordinary tag: nothing of the script survives its
  // end tag.
  EXPECT_EQ(After("<script>a</script>"), After("<b>"));
  // Text and an entity inside a title leave the same state as a bare "<title>", because only being
  // inside the title matters.
  EXPECT_EQ(After("<title>a&amp;b"), After("<title>"));
  EXPECT_EQ(After("<!-- x -->"), After("&amp;"));
  // Each body ends only at its own element's end tag, so the state must record whether script or
  // style is open.
  EXPECT_NE(After("<script>"), After("<style>"));
  // A trailing dash inside a comment may begin "-->", so the state must keep it.
  EXPECT_NE(After("<!--"), After("<!-- -"));
}

// Runs come whole: consecutive bytes of one kind are one run.
TEST(LexerRuns, AreMaximalAndCoverTheRange) {
  const std::string Text = "<p class=\"x\">a &amp; b</p>";
  THTMLLexState State;
  std::vector<THTMLRun> Runs;
  // Length and available bytes both equal the text size, so the lexer sees the whole text and
  // every run is final.
  HTMLLexer::Lex(Text.data(), Text.size(), Text.size(), State, Runs);
  // The blank after "p" is a one-byte tag run, the quotes belong to the value (offsets 9 to 11),
  // "</" is one two-byte tag run, and the blanks around "&amp;" are text.
  const std::vector<THTMLRun> Expected = {
      {0, 1, hkTag},       {1, 1, hkTagName},  {2, 1, hkTag},   {3, 5, hkAttrName}, {8, 1, hkTag},
      {9, 3, hkAttrValue}, {12, 1, hkTag},     {13, 2, hkText}, {15, 5, hkEntity},  {20, 2, hkText},
      {22, 2, hkTag},      {24, 1, hkTagName}, {25, 1, hkTag},
  };
  EXPECT_EQ(Runs, Expected);
  // Runs still holds the 13 runs from above, and a zero-length call must leave it empty, so Lex
  // replaces its output instead of appending to it.
  HTMLLexer::Lex(Text.data(), 0, Text.size(), State, Runs);
  EXPECT_TRUE(Runs.empty());
}

// A range cut where the kind of its last bytes is not settled yet: with the
// bytes after it they get their kind; without, the kind they would have if
// the text ended there. The state after the range is the same either way.
TEST(LexerRuns, LookPastTheRangeForTheLastBytes) {
  // Each row gives a cut, the letters for the bytes before it when the rest of the text is
  // available, and the letters when the text seems to end at the cut.
  const struct {
    std::string_view Text;
    std::size_t Cut;
    std::string_view WithAhead, WithoutAhead;
  } Cases[] = {
      {"a<b>", 2, ".<", ".."},
      {"a</b>", 3, ".<<", "..."},
      {"<!DOCTYPE html>", 5, "ddddd", "ccccc"},
      {"<![CDATA[x]]>", 4, "xxxx", "cccc"},
      {"x&amp;", 2, ".e", ".."},
      {"x&#x41;", 3, ".ee", "..."},
      {"<script>a</script>", 12, "<nnnnnn<s<<n", "<nnnnnn<ssss"},
      {"<title>a</title>", 16, "<nnnnn<.<<nnnnn<", "<nnnnn<.<<nnnnn<"},
  };
  for (const auto& c : Cases) {
    std::vector<THTMLRun> Runs;
    THTMLLexState Ahead, Cut, Whole;
    // With the whole text available, "a<b>" cut at 2 sees 'b' after the '<', so the '<' is
    // coloured as a tag.
    HTMLLexer::Lex(c.Text.data(), c.Cut, c.Text.size(), Ahead, Runs);
    EXPECT_EQ(test::RunLetters(Runs), c.WithAhead) << c.Text;
    // The same bytes with nothing past the cut: a final '<' is text, as in lt_at_the_end, and
    // "<!DOC" and "<![C" become comments.
    HTMLLexer::Lex(c.Text.data(), c.Cut, c.Cut, Cut, Runs);
    EXPECT_EQ(test::RunLetters(Runs), c.WithoutAhead) << c.Text;
    EXPECT_EQ(Ahead, Cut) << c.Text;
    // Advancing over only the prefix must reach the same state, so a state kept at a cut does not
    // depend on how far the lexer looked ahead.
    HTMLLexer::Advance(c.Text.substr(0, c.Cut), Whole);
    EXPECT_EQ(Ahead, Whole) << c.Text;
  }
}

// From the rows: a safe line may start with blanks and then needs '<' followed by a letter, '/' or
// '!'. An empty line, a lone '<', "< b", "<1" and lines starting with text, a value or an entity
// are not safe.
TEST(SafeLineStarts, AreLinesThatBeginWithATag) {
  const struct {
    std::string_view Line;
    bool Safe;
  } Cases[] = {
      {"<p>text", true},
      {"  \t<div class=x>", true},
      {"</td>", true},
      {"<!-- note", true},
      {"<!DOCTYPE html>", true},
      {"text <b>", false},
      {"< b", false},
      {"<", false},
      {"", false},
      {"=\"x\">", false},
      {"&amp;<p>", false},
      {"<1", false},
  };
  for (const auto& c : Cases) EXPECT_EQ(HTMLLexer::IsSafeLineStart(c.Line.data(), c.Line.size()), c.Safe) << c.Line;
}

}  // namespace
}  // namespace vesnor
