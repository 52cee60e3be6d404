/*
 * Tests the dialog's logic without any widgets: when OK may be pressed, which text counts as the
 * answer, and how a masked field keeps a hidden copy of its text and caret in step with typed
 * characters, keys and caret moves. The parameterised cases replay a list of steps and compare the
 * hidden text and the caret. They also check that the shown string is one asterisk per hidden
 * character and that the field cursor is one less than HiddenPos.
 */
#include "platform/GetStringLogic.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace vesnor {
namespace {

TEST(GetStringLogic, OkFollowsTheText) {
  TGetStringLogic required;
  EXPECT_FALSE(required.OkEnabled(""));
  EXPECT_TRUE(required.OkEnabled("x"));
  TGetStringLogic optional;
  optional.RequireText = false;
  EXPECT_TRUE(optional.OkEnabled(""));
  EXPECT_TRUE(optional.OkEnabled("x"));
}

TEST(GetStringLogic, AnswerIsTheFieldOrTheHiddenText) {
  TGetStringLogic logic;
  logic.HiddenText = "secret";
  EXPECT_EQ(logic.Answer("shown"), "shown");
  logic.Masked = true;
  // When masked, the field holds only asterisks, so the answer comes from HiddenText.
  EXPECT_EQ(logic.Answer("******"), "secret");
}

// A step is a typed character, a key, or a caret move (field cursor).
struct TCaret {
  // At is a field cursor position before a character: 0 is the start, so 1 lies after the first
  // character.
  int At;
};
using TStep = std::variant<QChar, TEditKey, TCaret>;

struct TMaskCase {
  const char* Name;
  std::vector<TStep> Steps;
  const char* Hidden;
  // The expected HiddenPos is one-based: one more than the number of characters before the caret,
  // so typing "abc" gives 4.
  int Pos;
};

void PrintTo(const TMaskCase& c, std::ostream* os) { *os << c.Name; }

class GetStringMasked : public ::testing::TestWithParam<TMaskCase> {};

TEST_P(GetStringMasked, HiddenTextKeepsInStep) {
  TGetStringLogic logic;
  logic.Masked = true;
  for (const TStep& step : GetParam().Steps) {
    // Exactly one of the three alternatives matches each step.
    if (auto c = std::get_if<QChar>(&step)) logic.TypeChar(*c);
    if (auto k = std::get_if<TEditKey>(&step)) logic.Key(*k);
    if (auto m = std::get_if<TCaret>(&step)) logic.SetCaret(m->At);
  }
  EXPECT_EQ(logic.HiddenText.toStdString(), GetParam().Hidden);
  EXPECT_EQ(logic.HiddenPos, GetParam().Pos);
  EXPECT_EQ(logic.Shown(), QString(logic.HiddenText.size(), '*'));
  EXPECT_EQ(logic.FieldCursor(), GetParam().Pos - 1);
}

using K = TEditKey;
const QChar a('a'), b('b'), c('c'), x('x');

// Examples: three Left keys from after "a" stop at the start, so "x" goes first. TCaret{9} on a
// single character is taken as the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, GetStringMasked,
    ::testing::Values(TMaskCase{"typing_appends", {a, b, c}, "abc", 4},
                      TMaskCase{"left_then_type_inserts", {a, c, K::ekLeft, b}, "abc", 3},
                      TMaskCase{"up_moves_like_left", {a, c, K::ekUp, b}, "abc", 3},
                      TMaskCase{"left_stops_at_the_start", {a, K::ekLeft, K::ekLeft, K::ekLeft, x}, "xa", 2},
                      TMaskCase{"right_stops_at_the_end", {a, b, K::ekRight, K::ekDown, x}, "abx", 4},
                      TMaskCase{"right_after_left", {a, b, K::ekLeft, K::ekLeft, K::ekRight, x}, "axb", 3},
                      TMaskCase{"backspace_deletes_before", {a, b, c, K::ekLeft, K::ekBackspace}, "ac", 2},
                      TMaskCase{"backspace_at_start_does_nothing", {a, K::ekLeft, K::ekBackspace}, "a", 1},
                      TMaskCase{"delete_deletes_at_caret", {a, b, c, K::ekLeft, K::ekLeft, K::ekDelete}, "ac", 2},
                      TMaskCase{"delete_at_end_does_nothing", {a, b, K::ekDelete}, "ab", 3},
                      TMaskCase{"home_and_end", {a, b, K::ekHome, x, K::ekEnd, c}, "xabc", 5},
                      TMaskCase{"caret_follows_a_click", {a, b, c, TCaret{1}, x}, "axbc", 3},
                      TMaskCase{"click_beyond_the_end_is_the_end", {a, TCaret{9}, b}, "ab", 3}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GetStringLogic, DeleteRangeReplacesASelection) {
  TGetStringLogic logic;
  logic.Masked = true;
  for (QChar ch : QString("abcdef")) logic.TypeChar(ch);
  // On "abcdef", the range from index 1 of length 3 removes "bcd", leaving "aef" with the caret
  // right after "a".
  logic.DeleteRange(1, 3);
  EXPECT_EQ(logic.HiddenText, "aef");
  EXPECT_EQ(logic.HiddenPos, 2);
  logic.TypeChar('X');
  EXPECT_EQ(logic.HiddenText, "aXef");
  // A length running past the end is cut at the end: "aXef" becomes "aX".
  logic.DeleteRange(2, 99);
  EXPECT_EQ(logic.HiddenText, "aX");
}

}  // namespace
}  // namespace vesnor
