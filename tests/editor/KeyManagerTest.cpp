/*
 * Tests for the key manager. It keeps bindings sorted by key, with one handler per key. Find
 * reports where a missing key would go. Dispatch runs the bound handler, or falls back by dropping
 * Shift and Alt but never Ctrl or the prefix. A quick key arms a prefix that the next key uses up.
 * Handlers may rebind during dispatch. The fixture tests share one manager whose handlers log
 * names to Calls, so each test can assert which handlers ran and in what order.
 */
#include "editor/EditorKeys.h"
#include "editor/KeyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesnor {
namespace {

// A manager whose handlers log their names.
class KeyManagerTest : public ::testing::Test {
 protected:
  // The name is captured by value so the handler outlives the argument; each call appends it to
  // Calls.
  void BindLogged(TKeyDefinition key, const std::string& name) {
    Keys.Bind(key, [this, name] { Calls.push_back(name); });
  }
  TKeyManager Keys;
  std::vector<std::string> Calls;
};

TEST_F(KeyManagerTest, BindingsStaySortedAndUnique) {
  BindLogged(323, "copy");
  BindLogged(37, "left");
  BindLogged(1107, "dls");
  BindLogged(37, "left2");  // replaces the first binding of Left
  // Three bindings remain after four binds because the second bind of 37 replaced the first. Item
  // walks keys in ascending order whatever the bind order.
  ASSERT_EQ(Keys.Count(), 3u);
  EXPECT_EQ(Keys.Item(0).Key, 37);
  EXPECT_EQ(Keys.Item(1).Key, 323);
  EXPECT_EQ(Keys.Item(2).Key, 1107);

  // The value 99 is never a valid index, so the check after a hit shows that Find wrote the
  // position.
  std::size_t index = 99;
  EXPECT_TRUE(Keys.Find(323, index));
  EXPECT_EQ(index, 1u);
  EXPECT_FALSE(Keys.Find(300, index));
  EXPECT_EQ(index, 1u);  // where 300 would go
  // On a miss, the index is the insertion point: 2000 lies past 1107, the last key, so it equals
  // Count(), which is 3.
  EXPECT_FALSE(Keys.Find(2000, index));
  EXPECT_EQ(index, 3u);

  EXPECT_TRUE(Keys.Dispatch(vkLeft, 0));
  EXPECT_EQ(Calls, std::vector<std::string>{"left2"});

  Keys.Bind(37, nullptr);  // an unset handler only unbinds
  EXPECT_EQ(Keys.Count(), 2u);
  // With the binding gone, Dispatch reports the key as unhandled.
  EXPECT_FALSE(Keys.Dispatch(vkLeft, 0));
}

TEST_F(KeyManagerTest, QuickPrefixIsSpentByTheNextKey) {
  // SetQuickKey also binds the prefix key itself, so dispatching Ctrl+Q returns true and sets
  // QuickPending.
  Keys.SetQuickKey(DefaultQuickKey);
  BindLogged(KeyWith(LetterKey('S'), kfQuick), "line start");
  BindLogged(LetterKey('X'), "plain x");

  // Ctrl+Q, S
  EXPECT_TRUE(Keys.Dispatch(LetterKey('Q'), ssCtrl));
  EXPECT_TRUE(Keys.QuickPending());
  EXPECT_TRUE(Keys.Dispatch(LetterKey('S'), 0));
  EXPECT_FALSE(Keys.QuickPending());
  EXPECT_EQ(Calls, std::vector<std::string>{"line start"});

  // Ctrl+Q then an unbound key does nothing; the key after it has no prefix.
  Calls.clear();
  EXPECT_TRUE(Keys.Dispatch(LetterKey('Q'), ssCtrl));
  // The prefix is spent even by an unbound key, so the S that follows is looked up without kfQuick
  // and finds nothing.
  EXPECT_FALSE(Keys.Dispatch(LetterKey('Z'), 0));
  EXPECT_FALSE(Keys.QuickPending());
  EXPECT_FALSE(Keys.Dispatch(LetterKey('S'), 0));
  EXPECT_TRUE(Keys.Dispatch(LetterKey('X'), 0));
  EXPECT_EQ(Calls, std::vector<std::string>{"plain x"});

  // A plain X after the prefix is another key (1024 + 88), not X.
  Calls.clear();
  Keys.Dispatch(LetterKey('Q'), ssCtrl);
  // Fallback never strips the prefix, so the plain X binding is not reached.
  EXPECT_FALSE(Keys.Dispatch(LetterKey('X'), 0));
  EXPECT_TRUE(Calls.empty());
}

TEST_F(KeyManagerTest, ChangingTheQuickKeyUnbindsTheOldOne) {
  // Replacing the quick key removes the old key's binding, and Ctrl+Q no longer arms the prefix.
  Keys.SetQuickKey(337);
  Keys.SetQuickKey(KeyWith(LetterKey('K'), kfCtrl));
  EXPECT_EQ(Keys.QuickKey(), 331);
  std::size_t index = 0;
  EXPECT_FALSE(Keys.Find(337, index));
  EXPECT_TRUE(Keys.Find(331, index));
  EXPECT_FALSE(Keys.Dispatch(LetterKey('Q'), ssCtrl));
  EXPECT_FALSE(Keys.QuickPending());
  Keys.SetQuickKey(0);
  // A quick key of 0 leaves no binding at all.
  EXPECT_EQ(Keys.Count(), 0u);
}

struct TFallbackCase {
  const char* Name;
  TShiftState Shift;
  bool Quick;
  const char* Expected;  // handler called, "" for none
};

// Makes gtest show only the row's name when a parameter is printed.
void PrintTo(const TFallbackCase& c, std::ostream* os) { *os << c.Name; }

class KeyFallback : public ::testing::TestWithParam<TFallbackCase> {};

// Only Left and Ctrl+Left are bound: Shift and Alt are stripped to reach a
// handler, Ctrl and the prefix never are.
TEST_P(KeyFallback, ShiftAndAltReachThePlainKey) {
  TKeyManager keys;
  std::string called;
  keys.SetQuickKey(DefaultQuickKey);
  keys.Bind(vkLeft, [&] { called = "left"; });
  keys.Bind(KeyWith(vkLeft, kfCtrl), [&] { called = "word left"; });
  // Neither binding carries kfQuick, so rows with the prefix armed expect no handler.
  if (GetParam().Quick) keys.Dispatch(LetterKey('Q'), ssCtrl);
  const bool handled = keys.Dispatch(vkLeft, GetParam().Shift);
  EXPECT_EQ(called, GetParam().Expected);
  // Dispatch's result must agree with whether a handler ran.
  EXPECT_EQ(handled, !called.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyFallback,
                         ::testing::Values(TFallbackCase{"Plain", 0, false, "left"},
                                           TFallbackCase{"Shift", ssShift, false, "left"},
                                           TFallbackCase{"Alt", ssAlt, false, "left"},
                                           TFallbackCase{"ShiftAlt", ssShift | ssAlt, false, "left"},
                                           TFallbackCase{"Ctrl", ssCtrl, false, "word left"},
                                           TFallbackCase{"CtrlShift", ssCtrl | ssShift, false, "word left"},
                                           TFallbackCase{"AfterPrefix", 0, true, ""},
                                           TFallbackCase{"ShiftAfterPrefix", ssShift, true, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Only plain Left is bound. Shift may be stripped, but Ctrl stays, so no Ctrl combination reaches
// the handler.
TEST(KeyFallbackCtrl, CtrlIsNeverStripped) {
  TKeyManager keys;
  bool called = false;
  keys.Bind(vkLeft, [&] { called = true; });
  EXPECT_FALSE(keys.Dispatch(vkLeft, ssCtrl));
  EXPECT_FALSE(keys.Dispatch(vkLeft, ssCtrl | ssShift));
  EXPECT_FALSE(called);
}

TEST(KeyManagerHandler, AHandlerMayRebindItsOwnKey) {
  TKeyManager keys;
  int calls = 0;
  keys.Bind(vkEscape, [&] {
    ++calls;
    // The handler unbinds its own key while Dispatch is running it. The second dispatch finds
    // nothing, and the handler ran once.
    keys.Bind(vkEscape, nullptr);
  });
  EXPECT_TRUE(keys.Dispatch(vkEscape, 0));
  EXPECT_FALSE(keys.Dispatch(vkEscape, 0));
  EXPECT_EQ(calls, 1);
}

// The default keys of the editor commands, as stored bindings know them.
TEST(EditorKeyDefaults, MatchTheStoredNumbers) {
  const int expected[EditorKeyCount] = {301, 27, 323, 37, 39,  293, 295, 36,  35,  38,  40,  33,   34,   292,  291, 294,
                                        296, 8,  45,  13, 345, 46,  340, 344, 558, 342, 557, 1092, 1107, 2056, 338};
  // The streamed Property names the command whose default differs.
  for (int i = 0; i < EditorKeyCount; ++i) EXPECT_EQ(EditorKeys[i].Default, expected[i]) << EditorKeys[i].Property;
  EXPECT_EQ(DefaultQuickKey, 337);
  EXPECT_STREQ(EditorKeys[kiCopy].Property, "CopyKey");
  EXPECT_STREQ(EditorKeys[kiWordRight].Property, "WordRightkey");
  EXPECT_STREQ(EditorKeys[kiRedo].Property, "RedoKey");
}

}  // namespace
}  // namespace vesnor
