// The tag editor's and the tag manager's operations on the tree, with their
// rules and messages.

#include "usertags/UserTagTree.h"

#include "usertags/UserTagTexts.h"

#include "ScriptedPrompter.h"
#include "UserTagRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vesnor {
namespace {

using test::Dump;
using test::TScriptedPrompter;

// Every test starts from the ten-row Tree built in SetUp. TearDown checks the library's invariants
// after each test, refusals included.
class UserTagTree : public ::testing::Test {
 protected:
  // SetUp reads Tree when it runs, so a subclass can replace Tree before calling it, as
  // UserTagPlaces does.
  void SetUp() override { test::Build(Library, Tree); }
  TUserTagNode& Row(const QString& caption) { return test::Row(Library, caption); }
  // Each refusal is one information message with OK alone.
  void ExpectRefusal(const QString& text) {
    Prompter.ExpectMessage(text, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  }
  void TearDown() override { Library.CheckInvariants(); }

  // Sub inside Menu A and the top-level SUB differ only in case. Tags get Data in build order: A1
  // 1, S1 2, A2 3, B1 4, T1 5, T2 6. Rows run 1 to 10 in display order.
  QString Tree =
      "Menu A/\n"
      "  A1 = <a>|</a>\n"
      "  Sub/\n"
      "    S1 = <s>|</s>\n"
      "  A2 = <a2>|</a2>\n"
      "Menu B/\n"
      "  B1 = <b>|</b>\n"
      "SUB/\n"
      "T1 = <t1>|</t1>\n"
      "T2 = <t2>|</t2>";
  TScriptedPrompter Prompter;
  TUserTagLibrary Library{Prompter};
};

// ---------------------------------------------------------------- new entries

struct TPlaceCase {
  const char* Name;
  TUserTagPlace Place;
  const char* Selected;  // null: no row selected
  // Menu set adds a menu called New; otherwise a tag "New = <n>|</n>" is added.
  bool Menu;
  QString Tree;  // with the new entry "New"
};
void PrintTo(const TPlaceCase& c, std::ostream* os) { *os << c.Name; }

// Uses a smaller tree, Menu A with two tags followed by T1, so every placement is easy to tell
// apart.
class UserTagPlaces : public UserTagTree, public ::testing::WithParamInterface<TPlaceCase> {
 protected:
  void SetUp() override {
    Tree = "Menu A/\n  A1 = <a>|</a>\n  A2 = <a2>|</a2>\nT1 = <t1>|</t1>";
    UserTagTree::SetUp();
  }
};

TEST_P(UserTagPlaces, PutsTheNewEntryWhereTheButtonSays) {
  const TPlaceCase& c = GetParam();
  TUserTagNode* selected = c.Selected ? &Row(c.Selected) : nullptr;
  // AddMenu and AddTag return the new node, or null when refused.
  TUserTagNode* added =
      c.Menu ? Library.AddMenu(c.Place, selected, "New") : Library.AddTag(c.Place, selected, "New", "<n>", "</n>");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Caption(), "New");
  EXPECT_EQ(Dump(Library), c.Tree);
}

// %1 takes the Tag or Menu suffix, so one expected tree serves both kinds of entry.
const QString NewInA = "Menu A/\n  A1 = <a>|</a>\n  A2 = <a2>|</a2>\n  New%1\nT1 = <t1>|</t1>";
const QString NewAtTop = "Menu A/\n  A1 = <a>|</a>\n  A2 = <a2>|</a2>\nT1 = <t1>|</t1>\nNew%1";
const QString Tag = " = <n>|</n>", Menu = "/";

// Append always goes to the end of the top level, whatever is selected. Insert goes to the end of
// the selected menu, or of the menu holding the selected tag, or of the top level when nothing is
// selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTagPlaces,
    ::testing::Values(
        TPlaceCase{"append_goes_to_the_end_of_the_top_level", TUserTagPlace::tpAppend, "A1", false, NewAtTop.arg(Tag)},
        TPlaceCase{"insert_on_a_menu_goes_to_its_end", TUserTagPlace::tpInsert, "Menu A", false, NewInA.arg(Tag)},
        // Not after the selected tag.
        TPlaceCase{"insert_on_a_tag_goes_to_the_end_of_its_menu", TUserTagPlace::tpInsert, "A1", false,
                   NewInA.arg(Tag)},
        TPlaceCase{"insert_on_a_top_level_tag_goes_to_the_top_level", TUserTagPlace::tpInsert, "T1", false,
                   NewAtTop.arg(Tag)},
        TPlaceCase{"insert_without_a_selected_row", TUserTagPlace::tpInsert, nullptr, false, NewAtTop.arg(Tag)},
        TPlaceCase{"menu_appended", TUserTagPlace::tpAppend, "Menu A", true, NewAtTop.arg(Menu)},
        TPlaceCase{"menu_inserted_beside_a_tag", TUserTagPlace::tpInsert, "A2", true, NewInA.arg(Menu)}),
    [](const auto& info) { return std::string(info.param.Name); });

// Data counts string pairs from 1, so T2's Data 6 names strings 10 and 11. Delete empties that
// pair but keeps the list at 12. The next tag gets Data 7 at strings 12 and 13 and does not reuse
// the freed pair.
TEST_F(UserTagTree, ANewTagTakesThePairAfterAllLinesEvenAfterADelete) {
  EXPECT_EQ(Row("T2").Data(), 6);
  // The confirmation's wording is not checked here, only that it asks and gets Yes.
  Prompter.ExpectMessage({}, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  ASSERT_TRUE(Library.Delete(Row("T2")));
  EXPECT_EQ(Library.Strings().size(), 12);
  EXPECT_EQ(Library.Strings()[10], "");
  TUserTagNode* added = Library.AddTag(TUserTagPlace::tpAppend, nullptr, "New", "<n>", "</n>");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->Data(), 7);
  EXPECT_EQ(Library.Strings().mid(12), QStringList({"<n>", "</n>"}));
}

// ---------------------------------------------------------------- names and texts refused

enum class TEntryOp { eoNewMenu, eoNewTag, eoRenameMenu, eoRenameTag };

struct TRuleCase {
  const char* Name;
  // Op chooses the call made. Open and Close matter only for tags; a menu rename passes them but
  // they are ignored.
  TEntryOp Op;
  QString Caption;
  QString Open, Close;
  QString Message;  // empty: taken
};
void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.Name; }

class UserTagRules : public UserTagTree, public ::testing::WithParamInterface<TRuleCase> {};

// On a refusal, both the tree and the string list must stay exactly as they were, so a rejected
// rename leaves no part of the change behind.
TEST_P(UserTagRules, RefusesWhatUserIniCouldNotKeep) {
  const TRuleCase& c = GetParam();
  const QString before = Dump(Library);
  const QStringList strings = Library.Strings();
  if (!c.Message.isEmpty()) ExpectRefusal(c.Message);
  bool done = false;
  switch (c.Op) {
    case TEntryOp::eoNewMenu:
      done = Library.AddMenu(TUserTagPlace::tpAppend, nullptr, c.Caption);
      break;
    case TEntryOp::eoNewTag:
      done = Library.AddTag(TUserTagPlace::tpAppend, nullptr, c.Caption, c.Open, c.Close);
      break;
    case TEntryOp::eoRenameMenu:
      // Menu B sits at the top level, so renaming it to "sub" clashes with SUB there but not with
      // Menu A's Sub.
      done = Library.Apply(Row("Menu B"), c.Caption, c.Open, c.Close);
      break;
    case TEntryOp::eoRenameTag:
      done = Library.Apply(Row("T1"), c.Caption, c.Open, c.Close);
      break;
  }
  EXPECT_EQ(done, c.Message.isEmpty());
  if (!done) {
    EXPECT_EQ(Dump(Library), before);
    EXPECT_EQ(Library.Strings(), strings);
  }
}

using namespace tagtexts;
// Each é takes two bytes in UTF-8, so 512 of them make 1024 bytes, one over the 1023 limit.
// LongestName is 511 × 2 + 1 = 1023 bytes and is taken, so the length is counted in bytes, not
// characters.
const QString TooLongName = QString(512, QChar(0xE9));  // 1024 bytes as UTF-8
const QString LongestName = QString(511, QChar(0xE9)) + "x";

// Only "None" in that exact case is refused. A backslash is refused only in menu names, because it
// separates section paths. A leading tab gets the same message as a trailing blank. A menu may be
// renamed to its own name in another case, and a tag may share a menu's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTagRules,
    ::testing::Values(
        TRuleCase{"new_menu_without_a_name", TEntryOp::eoNewMenu, "", {}, {}, NameMissing},
        TRuleCase{"new_tag_without_a_name", TEntryOp::eoNewTag, "", "<x>", "</x>", NameMissing},
        TRuleCase{"rename_without_a_name", TEntryOp::eoRenameTag, "", "<x>", "</x>", NameMissing},
        TRuleCase{"menu_named_None", TEntryOp::eoNewMenu, "None", {}, {}, NameIsNone},
        TRuleCase{"tag_named_None", TEntryOp::eoNewTag, "None", "<x>", "</x>", NameIsNone},
        TRuleCase{"renamed_to_None", TEntryOp::eoRenameMenu, "None", {}, {}, NameIsNone},
        TRuleCase{"other_cases_of_none_are_names", TEntryOp::eoNewTag, "none", "<x>", "</x>", {}},
        TRuleCase{"menu_name_with_a_backslash", TEntryOp::eoNewMenu, "a\\b", {}, {}, MenuNameBackslash},
        TRuleCase{"menu_renamed_with_a_backslash", TEntryOp::eoRenameMenu, "a\\b", {}, {}, MenuNameBackslash},
        TRuleCase{"tag_name_with_a_backslash_is_a_name", TEntryOp::eoNewTag, "a\\b", "<x>", "</x>", {}},
        TRuleCase{"name_with_a_line_break", TEntryOp::eoNewTag, "a\nb", "<x>", "</x>",
                  HoldsLineBreak(TheName, "USER.INI")},
        TRuleCase{
            "name_with_a_carriage_return", TEntryOp::eoNewMenu, "a\rb", {}, {}, HoldsLineBreak(TheName, "USER.INI")},
        TRuleCase{"name_ending_in_a_blank", TEntryOp::eoNewMenu, "Headings ", {}, {}, BlankAtEnd(TheName, "USER.INI")},
        TRuleCase{"name_beginning_with_a_tab", TEntryOp::eoRenameTag, "\tBold", "<x>", "</x>",
                  BlankAtEnd(TheName, "USER.INI")},
        TRuleCase{"name_longer_than_a_value", TEntryOp::eoNewTag, TooLongName, "<x>", "</x>",
                  TooLong(TheName, "USER.INI", 1023)},
        TRuleCase{"name_as_long_as_a_value", TEntryOp::eoNewTag, LongestName, "<x>", "</x>", {}},
        TRuleCase{"name_of_the_file_format_is_escaped", TEntryOp::eoNewMenu, "[a]=b;%", {}, {}, {}},
        TRuleCase{"menu_named_as_another_but_for_case", TEntryOp::eoNewMenu, "menu a", {}, {}, SameMenuName("Menu A")},
        TRuleCase{"menu_renamed_as_another_but_for_case", TEntryOp::eoRenameMenu, "sub", {}, {}, SameMenuName("SUB")},
        TRuleCase{"menu_renamed_in_its_own_name_but_for_case", TEntryOp::eoRenameMenu, "MENU B", {}, {}, {}},
        TRuleCase{"tag_named_as_a_menu", TEntryOp::eoNewTag, "menu a", "<x>", "</x>", {}},
        TRuleCase{"opening_tag_None", TEntryOp::eoNewTag, "X", "None", "</x>", TagIsNone(TheOpeningTag)},
        TRuleCase{"closing_tag_None", TEntryOp::eoRenameTag, "X", "<x>", "None", TagIsNone(TheClosingTag)},
        TRuleCase{"closing_tag_with_a_line_break", TEntryOp::eoNewTag, "X", "<x>", "</x>\n",
                  HoldsLineBreak(TheClosingTag, "USER.INI")},
        TRuleCase{"opening_tag_beginning_with_a_blank", TEntryOp::eoRenameTag, "X", " ALIGN=LEFT", "",
                  BlankAtEnd(TheOpeningTag, "USER.INI")},
        TRuleCase{"opening_tag_too_long", TEntryOp::eoNewTag, "X", QString(1024, 'x'), "",
                  TooLong(TheOpeningTag, "USER.INI", 1023)},
        TRuleCase{"empty_tags", TEntryOp::eoNewTag, "X", "", "", {}},
        TRuleCase{"a_menu_renamed_ignores_tag_texts", TEntryOp::eoRenameMenu, "Menu C", "None", " x", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A chain of menus down to the last level the file's sections have.
QString MenuChain(int menus) {
  // Each menu sits one level inside the one before, indented two blanks more: "L1/", "  L2/", and
  // so on.
  QString tree, indent;
  for (int i = 1; i <= menus; ++i, indent += "  ") tree += indent + "L" + QString::number(i) + "/\n";
  return tree;
}

// L6 sits at MaxMenuLevels. A tag inside it is accepted, but a menu inside it is refused, whether
// L6 itself or a tag within it is selected.
TEST_F(UserTagTree, MenusNestAtMostSixDeep) {
  TUserTagLibrary deep(Prompter);
  test::Build(deep, MenuChain(6));
  TUserTagNode& last = test::Row(deep, "L6");
  EXPECT_EQ(last.Level(), MaxMenuLevels);
  ExpectRefusal("A menu cannot go here: menus nest at most 6 deep.");
  // Insert on a menu puts the entry inside L6, which would be a seventh level.
  EXPECT_FALSE(deep.AddMenu(TUserTagPlace::tpInsert, &last, "L7"));
  // A tag there is fine: it brings no section.
  TUserTagNode* tag = deep.AddTag(TUserTagPlace::tpInsert, &last, "Tag", "<x>", "</x>");
  ASSERT_TRUE(tag);
  ExpectRefusal(MenuTooDeep(6));
  // With a tag selected, Insert targets the end of the tag's menu, which is L6 again, so it is
  // refused as well.
  EXPECT_FALSE(deep.AddMenu(TUserTagPlace::tpInsert, tag, "L7"));
  deep.CheckInvariants();
}

// ---------------------------------------------------------------- apply

TEST_F(UserTagTree, ApplyRenamesATagAndChangesItsStrings) {
  // Apply changes the tag's caption and both strings in place, and the node reference stays valid
  // afterwards.
  TUserTagNode& t1 = Row("T1");
  ASSERT_TRUE(Library.Apply(t1, "Tee", "<tee>", "</tee>"));
  EXPECT_EQ(t1.Caption(), "Tee");
  EXPECT_EQ(Library.OpenTag(t1), "<tee>");
  EXPECT_EQ(Library.CloseTag(t1), "</tee>");
}

// Apply on a menu changes only its caption, and with it Section(). The string list is untouched,
// and a menu's OpenTag reads empty.
TEST_F(UserTagTree, ApplyRenamesAMenuOnly) {
  TUserTagNode& b = Row("Menu B");
  const QStringList strings = Library.Strings();
  ASSERT_TRUE(Library.Apply(b, "Menu C", "<x>", "</x>"));
  EXPECT_EQ(b.Caption(), "Menu C");
  EXPECT_EQ(b.Section(), "User\\Menu C");
  EXPECT_EQ(Library.Strings(), strings);
  EXPECT_EQ(Library.OpenTag(b), "");
}

// ---------------------------------------------------------------- delete

TEST_F(UserTagTree, DeletingATagAsksAndEmptiesItsStrings) {
  // The message quotes the item's caption. A No answer makes Delete return false and leaves the
  // tree unchanged.
  const QString before = Dump(Library);
  Prompter.ExpectMessage("You are about to delete the item \"A1\". Are you sure?", TMsgDlgType::mtConfirmation, mbYesNo,
                         TModalResult::mrNo);
  EXPECT_FALSE(Library.Delete(Row("A1")));
  EXPECT_EQ(Dump(Library), before);
  Prompter.ExpectMessage("You are about to delete the item \"A1\". Are you sure?", TMsgDlgType::mtConfirmation, mbYesNo,
                         TModalResult::mrYes);
  EXPECT_TRUE(Library.Delete(Row("A1")));
  // A1 had Data 1, so its pair at strings 0 and 1 is emptied, not removed.
  EXPECT_EQ(Library.Strings().mid(0, 2), QStringList({"", ""}));
  EXPECT_FALSE(Dump(Library).contains("A1"));
}

// A menu gets a warning without its name instead of a confirmation. Deleting Menu A also takes the
// nested Sub and its tag.
TEST_F(UserTagTree, DeletingAMenuWarnsAndTakesEverythingInIt) {
  Prompter.ExpectMessage("You are about to delete a menu. Are you sure?", TMsgDlgType::mtWarning, mbYesNo,
                         TModalResult::mrNo);
  EXPECT_FALSE(Library.Delete(Row("Menu A")));
  Prompter.ExpectMessage("You are about to delete a menu. Are you sure?", TMsgDlgType::mtWarning, mbYesNo,
                         TModalResult::mrYes);
  EXPECT_TRUE(Library.Delete(Row("Menu A")));
  EXPECT_EQ(Dump(Library), "Menu B/\n  B1 = <b>|</b>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>");
  // A1, S1 and A2 held pairs 1 to 3, so strings 0 to 5 are emptied, including S1's inside Sub.
  EXPECT_EQ(Library.Strings().mid(0, 6), QStringList(6, QString()));
}

// ---------------------------------------------------------------- drag and drop

struct TDropCase {
  const char* Name;
  const char* Dragged;
  const char* Target;
  // Shift tells whether the Shift key was held during the drop.
  bool Shift;
  QString Tree;     // empty: unchanged
  QString Message;  // empty: none
};
void PrintTo(const TDropCase& c, std::ostream* os) { *os << c.Name; }

class UserTagDrops : public UserTagTree, public ::testing::WithParamInterface<TDropCase> {};

// Drop returns true only when the tree changes. A refusal shows one message, while a drop onto
// itself shows none.
TEST_P(UserTagDrops, MoveTheRowAsTheManagerSays) {
  const TDropCase& c = GetParam();
  const QString before = Dump(Library);
  if (!c.Message.isEmpty()) ExpectRefusal(c.Message);
  EXPECT_EQ(Library.Drop(Row(c.Dragged), Row(c.Target), c.Shift), !c.Tree.isEmpty());
  EXPECT_EQ(Dump(Library), c.Tree.isEmpty() ? before : c.Tree);
}

// Onto a menu without Shift, the row goes to the end of that menu. With Shift, or onto a tag, it
// goes before the target. A menu may not go into itself or any row beneath it. A menu may not sit
// beside another with the same name apart from case, though a tag may.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTagDrops,
    ::testing::Values(
        TDropCase{"tag_onto_a_menu_goes_to_its_end",
                  "T2",
                  "Menu B",
                  false,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n    S1 = <s>|</s>\n  A2 = <a2>|</a2>\n"
                  "Menu B/\n  B1 = <b>|</b>\n  T2 = <t2>|</t2>\nSUB/\nT1 = <t1>|</t1>",
                  {}},
        TDropCase{"tag_onto_a_menu_with_shift_goes_before_it",
                  "T2",
                  "Menu B",
                  true,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n    S1 = <s>|</s>\n  A2 = <a2>|</a2>\n"
                  "T2 = <t2>|</t2>\nMenu B/\n  B1 = <b>|</b>\nSUB/\nT1 = <t1>|</t1>",
                  {}},
        TDropCase{"onto_a_tag_goes_before_it",
                  "A2",
                  "B1",
                  false,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n    S1 = <s>|</s>\n"
                  "Menu B/\n  A2 = <a2>|</a2>\n  B1 = <b>|</b>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>",
                  {}},
        TDropCase{"onto_a_tag_with_shift_goes_before_it_too",
                  "T2",
                  "T1",
                  true,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n    S1 = <s>|</s>\n  A2 = <a2>|</a2>\n"
                  "Menu B/\n  B1 = <b>|</b>\nSUB/\nT2 = <t2>|</t2>\nT1 = <t1>|</t1>",
                  {}},
        // The row taken out first: before the next row is where it was.
        TDropCase{"onto_the_next_row_stays_in_place",
                  "T1",
                  "T2",
                  false,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n    S1 = <s>|</s>\n  A2 = <a2>|</a2>\n"
                  "Menu B/\n  B1 = <b>|</b>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>",
                  {}},
        TDropCase{"a_menu_with_its_entries",
                  "Sub",
                  "Menu B",
                  false,
                  "Menu A/\n  A1 = <a>|</a>\n  A2 = <a2>|</a2>\n"
                  "Menu B/\n  B1 = <b>|</b>\n  Sub/\n    S1 = <s>|</s>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>",
                  {}},
        TDropCase{"a_menu_onto_its_own_menu_goes_to_its_end",
                  "Sub",
                  "Menu A",
                  false,
                  "Menu A/\n  A1 = <a>|</a>\n  A2 = <a2>|</a2>\n  Sub/\n    S1 = <s>|</s>\n"
                  "Menu B/\n  B1 = <b>|</b>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>",
                  {}},
        TDropCase{"a_row_onto_itself_is_a_click", "T1", "T1", false, {}, {}},
        TDropCase{"a_menu_onto_itself_is_a_click", "Menu A", "Menu A", true, {}, {}},
        TDropCase{"a_menu_into_its_own_submenu", "Menu A", "Sub", false, {}, DropIntoItself},
        TDropCase{"a_menu_before_its_own_entry", "Menu A", "S1", false, {}, DropIntoItself},
        TDropCase{"a_menu_beside_one_named_as_it_but_for_case", "Sub", "T1", false, {}, SameMenuName("SUB")},
        TDropCase{"a_tag_beside_a_menu_of_its_name",
                  "S1",
                  "SUB",
                  true,
                  "Menu A/\n  A1 = <a>|</a>\n  Sub/\n  A2 = <a2>|</a2>\n"
                  "Menu B/\n  B1 = <b>|</b>\nS1 = <s>|</s>\nSUB/\nT1 = <t1>|</t1>\nT2 = <t2>|</t2>",
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// L5 is the fifth menu of the chain. Two holds Inner, and One is empty, both at the top level.
TEST_F(UserTagTree, ADropThatWouldNestMenusTooDeepIsRefused) {
  TUserTagLibrary deep(Prompter);
  test::Build(deep, MenuChain(5) + "Two/\n  Inner/\nOne/\n");
  // L5 lies at level 6: a menu fits in it, a menu holding a menu does not.
  ExpectRefusal("The menu cannot go here: its menus would nest more than 6 deep.");
  EXPECT_FALSE(deep.Drop(test::Row(deep, "Two"), test::Row(deep, "L5"), false));
  // Without Shift, One goes inside L5 and ends up at level 6.
  EXPECT_TRUE(deep.Drop(test::Row(deep, "One"), test::Row(deep, "L5"), false));
  EXPECT_EQ(test::Row(deep, "One").Level(), MaxMenuLevels);
  ExpectRefusal(DropTooDeep(6));
  // Inner inside One, already at level 6, would make a seventh level, so it is refused with
  // DropTooDeep(6).
  EXPECT_FALSE(deep.Drop(test::Row(deep, "Inner"), test::Row(deep, "One"), false));
  // With Shift it goes beside the menu instead, which is deep enough.
  EXPECT_TRUE(deep.Drop(test::Row(deep, "Inner"), test::Row(deep, "One"), true));
  // The invariants must still hold after the two refusals and the two moves.
  deep.CheckInvariants();
}

// ---------------------------------------------------------------- rows and events

TEST_F(UserTagTree, RowsCountInDisplayOrderFromOne) {
  // Rows count from 1 in display order, each menu before its contents: Menu A 1, A1 2, Sub 3, S1
  // 4, A2 5, up to T2 10. The root is row 0. NodeAt gives null for 0 and for any row past the
  // last, such as 11.
  EXPECT_EQ(Library.Row(Row("Menu A")), 1);
  EXPECT_EQ(Library.Row(Row("S1")), 4);
  EXPECT_EQ(Library.Row(Row("T2")), 10);
  EXPECT_EQ(Library.Row(Library.Root()), 0);
  EXPECT_EQ(Library.NodeAt(5), &Row("A2"));
  EXPECT_EQ(Library.NodeAt(0), nullptr);
  EXPECT_EQ(Library.NodeAt(11), nullptr);
}

// Handlers get the node after the change, so Row gives its new place. OnMoved also gets the old
// parent and index. OnDeleted gets only the parent and index, as the node is gone.
TEST_F(UserTagTree, ViewsHearEveryChangeInItsPlace) {
  QStringList heard;
  const auto where = [this](const TUserTagNode& n) { return QString::number(Library.Row(n)); };
  Library.Events.OnAdded = [&](TUserTagNode& n) { heard << "added " + n.Caption() + " at " + where(n); };
  Library.Events.OnMoved = [&](TUserTagNode& n, TUserTagNode& from, int index) {
    heard << "moved " + n.Caption() + " from " + from.Caption() + "#" + QString::number(index) + " to " + where(n);
  };
  Library.Events.OnDeleted = [&](TUserTagNode& parent, int index) {
    heard << "deleted " + parent.Caption() + "#" + QString::number(index);
  };
  Library.Events.OnChanged = [&](TUserTagNode& n) { heard << "changed " + n.Caption(); };
  // Inserted into Menu B, B2 comes after B1, at row 8 (Menu B is 6, B1 is 7).
  Library.AddTag(TUserTagPlace::tpInsert, &Row("Menu B"), "B2", "", "");
  // Dropped onto tag A1, B2 goes before it as Menu A's first child, at row 2. It came from Menu
  // B's index 1.
  Library.Drop(Row("B2"), Row("A1"), false);
  Library.Apply(Row("B2"), "Bee", "<bee>", "");
  Prompter.ExpectMessage({}, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  // After the move Bee is Menu A's first child, so the deletion reports Menu A#0.
  Library.Delete(Row("Bee"));
  ExpectRefusal(NameMissing);
  Library.AddMenu(TUserTagPlace::tpAppend, nullptr, "");
  // The events come in call order. There are only four because the refused AddMenu raises none.
  EXPECT_EQ(heard, QStringList({"added B2 at 8", "moved B2 from Menu B#1 to 2", "changed Bee", "deleted Menu A#0"}));
}

}  // namespace
}  // namespace vesnor
