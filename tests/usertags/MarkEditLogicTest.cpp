// What the tag editor's buttons do with the fields of each page.

#include "usertags/MarkEditLogic.h"

#include "usertags/UserTagTexts.h"

#include "ScriptedPrompter.h"
#include "UserTagRig.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::Dump;

// The library is built from an outline where two leading blanks put a row inside the menu above
// it, a trailing "/" makes a menu, and "|" splits a tag's opening string from its closing one.
class MarkEditLogic : public ::testing::Test {
 protected:
  void SetUp() override { test::Build(Library, "Menu/\n  Tag = <t>|</t>\nTop = <top>|</top>"); }
  // A null selected name passes a null row, as when nothing in the tree is selected.
  bool Click(TMarkEditPage page, TUserTagPlace sender, const TMarkEditInput& input, const char* selected) {
    return InsertButtonClick(Library, page, sender, input, selected ? &test::Row(Library, selected) : nullptr);
  }

  test::TScriptedPrompter Prompter;
  // Prompter is declared before Library, so it is constructed first and already exists when the
  // library is given it.
  TUserTagLibrary Library{Prompter};
};

TEST_F(MarkEditLogic, TheRenamePageAppliesAndCannotAppend) {
  EXPECT_EQ(MarkEditButtons(TMarkEditPage::mpNewMenu).InsertCaption, "&Insert");
  EXPECT_TRUE(MarkEditButtons(TMarkEditPage::mpNewMenu).AppendEnabled);
  EXPECT_EQ(MarkEditButtons(TMarkEditPage::mpNewTag).InsertCaption, "&Insert");
  EXPECT_TRUE(MarkEditButtons(TMarkEditPage::mpNewTag).AppendEnabled);
  EXPECT_EQ(MarkEditButtons(TMarkEditPage::mpRename).InsertCaption, "&Apply");
  EXPECT_FALSE(MarkEditButtons(TMarkEditPage::mpRename).AppendEnabled);
}

TEST_F(MarkEditLogic, ARowShowsItsNameTagsAndIndex) {
  const TRowFields tag = RowFields(Library, test::Row(Library, "Tag"));
  EXPECT_EQ(tag.Name, "Tag");
  EXPECT_EQ(tag.OpenTag, "<t>");
  EXPECT_EQ(tag.CloseTag, "</t>");
  // Index counts rows from 1 in outline order: Menu is 1 and its first row, Tag, is 2.
  EXPECT_EQ(tag.Index, 2);
  const TRowFields menu = RowFields(Library, test::Row(Library, "Menu"));
  EXPECT_EQ(menu.Name, "Menu");
  EXPECT_EQ(menu.OpenTag, "");
  EXPECT_EQ(menu.Index, 1);
}

TEST_F(MarkEditLogic, EachPageRunsItsCommand) {
  // The new-menu page takes only the name.
  EXPECT_TRUE(Click(TMarkEditPage::mpNewMenu, TUserTagPlace::tpInsert, {"Sub", "<x>", "</x>"}, "Tag"));
  // Sub lands after Tag inside Menu and keeps no tags; Last, appended, goes to the end of the top
  // level even though Tag is selected.
  EXPECT_TRUE(Click(TMarkEditPage::mpNewTag, TUserTagPlace::tpAppend, {"Last", "<l>", "</l>"}, "Tag"));
  EXPECT_TRUE(Click(TMarkEditPage::mpRename, TUserTagPlace::tpInsert, {"Renamed", "<r>", "</r>"}, "Top"));
  EXPECT_EQ(Dump(Library), "Menu/\n  Tag = <t>|</t>\n  Sub/\nRenamed = <r>|</r>\nLast = <l>|</l>");
  // Nothing to rename without a row.
  EXPECT_FALSE(Click(TMarkEditPage::mpRename, TUserTagPlace::tpInsert, {"X", "", ""}, nullptr));
  // The message must be scripted before the click that shows it; the empty name then makes the
  // click return false.
  Prompter.ExpectMessage(tagtexts::NameMissing, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(Click(TMarkEditPage::mpNewTag, TUserTagPlace::tpInsert, {"", "<x>", "</x>"}, "Menu"));
  Library.CheckInvariants();
}

}  // namespace
}  // namespace vesnor
