// The frame context without widgets: the command table's rows, items and
// enabled states, and a dialog (Goto Line) that knows the main window only
// through the context and the editor window only as a TChildWindow.
#include "editor/CommandTable.h"
#include "editor/FrameContext.h"
#include "shell/GotoLine.h"
#include "textengine/TextErrors.h"

#include "TestFrame.h"

#include <gtest/gtest.h>

#include <map>

namespace vesnor {
namespace {

using enum TCommand;
using test::TTestChild;
using test::TTestFrame;

// A menu item or button as the table sees it: its enabled and checked marks.
struct TMark {
  bool Enabled = false;
  bool Checked = false;
};

// Each test binds named marks to the frame's command table and counts handler runs in Runs.
class CommandTableTest : public ::testing::Test {
 protected:
  TTestFrame Frame;
  TTestChild Child;
  // Each item's setters write into its own entry in Marks.
  std::map<const char*, TMark> Marks;
  int Runs = 0;

  // The table belongs to the test frame, so rows and bindings live as long as the fixture.
  TCommandTable& Table() { return Frame.Commands(); }

  // An owner of nullptr binds the item to the frame itself. A window owner ties the item to that
  // editor window, and Unbind(owner) drops it.
  void Bind(const char* name, TCommand command, const TChildWindow* owner = nullptr) {
    // std::map never moves its nodes, so the lambdas' reference to mark stays valid as later Binds
    // add entries.
    TMark& mark = Marks[name];
    Table().Bind({command, owner, [&mark](bool on) { mark.Enabled = on; }, [&mark](bool on) { mark.Checked = on; }});
  }
  // The handler ignores its context and window and only increments Runs. This lets a test see
  // whether Run reached it.
  TCommandTable::THandler Counting() {
    return [this](TFrameContext&, TChildWindow*) { ++Runs; };
  }
};

// One row of the condition table. State is ORed into the window's state bits, Named gives the
// window a file name, and SearchText is passed to TCommandState::Of. Enabled is the expected
// result.
struct TConditionCase {
  const char* Name;
  TCommandTable::TCondition Condition;
  std::uint16_t State;  // the window's state bits besides esInsert
  bool Named;
  bool SearchText;
  bool Enabled;
};

// gtest prints a parameter with this, so a failure names its row.
void PrintTo(const TConditionCase& c, std::ostream* os) { *os << c.Name; }

class CommandConditions : public ::testing::TestWithParam<TConditionCase> {};

TEST_P(CommandConditions, EnableTheirCommandFromTheWindowsState) {
  const TConditionCase& c = GetParam();
  TTestChild child;
  child.Text = QStringLiteral("text");
  // The bits are ORed, not assigned, so the bits the test child starts with (such as esInsert)
  // stay set.
  child.State |= c.State;
  if (c.Named) child.Name = QStringLiteral("/d/a.htm");
  EXPECT_EQ(c.Condition(TCommandState::Of(&child, c.SearchText)), c.Enabled);
  // Without a window nothing that needs one is enabled.
  EXPECT_FALSE(c.Condition(TCommandState::Of(nullptr, c.SearchText)));
}

// Saveable holds for a modified window or an unnamed one, and fails for a named, unmodified one.
// FindNext needs both search text and a non-empty text. CanRedo is not satisfied by esCanUndo.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandConditions,
    ::testing::Values(TConditionCase{"window", when::Window, 0, true, false, true},
                      TConditionCase{"selection", when::Selection, esSelection, true, false, true},
                      TConditionCase{"no_selection", when::Selection, 0, true, false, false},
                      TConditionCase{"clipboard", when::Clipboard, esClipboardText, true, false, true},
                      TConditionCase{"no_clipboard", when::Clipboard, esSelection, true, false, false},
                      TConditionCase{"undo", when::CanUndo, esCanUndo, true, false, true},
                      TConditionCase{"redo_without_redo", when::CanRedo, esCanUndo, true, false, false},
                      TConditionCase{"text", when::Text, 0, true, false, true},
                      TConditionCase{"empty", when::Text, esEmpty, true, false, false},
                      TConditionCase{"find_next", when::FindNext, 0, true, true, true},
                      TConditionCase{"find_next_without_search_text", when::FindNext, 0, true, false, false},
                      TConditionCase{"find_next_in_empty_text", when::FindNext, esEmpty, true, true, false},
                      TConditionCase{"modified", when::Modified, esModified, true, false, true},
                      TConditionCase{"unmodified", when::Modified, 0, true, false, false},
                      TConditionCase{"saveable_modified", when::Saveable, esModified, true, false, true},
                      TConditionCase{"saveable_unnamed", when::Saveable, 0, false, false, true},
                      TConditionCase{"saveable_named_unmodified", when::Saveable, 0, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CommandTableTest, ItemsFollowTheirRowsConditionAndRunTheHandlerOnlyWhenEnabled) {
  Table().Add({cmCut, when::Selection, Counting(), {}});
  Bind("Cut1", cmCut);
  Bind("CutButton", cmCut);
  Frame.Active = &Child;
  Child.Text = QStringLiteral("abc");
  // UpdateStates pushes each row's condition, worked out for the active window, to every bound
  // item's enable setter.
  Table().UpdateStates();
  EXPECT_FALSE(Marks["Cut1"].Enabled);
  EXPECT_FALSE(Marks["CutButton"].Enabled);
  // Running a disabled row calls nothing, so Runs stays 0 until a selection exists.
  Table().Run(cmCut, &Child);
  EXPECT_EQ(Runs, 0);

  Child.Selected = QStringLiteral("b");
  Table().UpdateStates();
  EXPECT_TRUE(Marks["Cut1"].Enabled);
  EXPECT_TRUE(Marks["CutButton"].Enabled);
  Table().Run(cmCut, &Child);
  EXPECT_EQ(Runs, 1);

  // With no active window, Selection cannot hold, so the items go disabled again.
  Frame.Active = nullptr;
  Table().UpdateStates();
  EXPECT_FALSE(Marks["CutButton"].Enabled);
  // cmPaste has no row, and Run on it is a no-op rather than an error.
  Table().Run(cmPaste, nullptr);  // a command without a row runs nothing
  EXPECT_EQ(Runs, 1);
}

TEST_F(CommandTableTest, ARowWithoutAHandlerStaysDisabledUntilItsPartGivesOne) {
  // A row may be added without a handler; it counts as disabled whatever its condition says.
  Table().Add({cmFind, when::Text, {}, {}});
  Bind("Find1", cmFind);
  Frame.Active = &Child;
  Child.Text = QStringLiteral("abc");
  Table().UpdateStates();
  EXPECT_FALSE(Marks["Find1"].Enabled);
  EXPECT_FALSE(Table().Enabled(cmFind, &Child));

  // SetHandler updates the bound items itself, without waiting for another UpdateStates.
  Table().SetHandler(cmFind, Counting());
  EXPECT_TRUE(Marks["Find1"].Enabled);  // at once, not at the next state change
  Table().Run(cmFind, &Child);
  EXPECT_EQ(Runs, 1);
}

TEST_F(CommandTableTest, AnEditorWindowsItemsFollowOnlyWhileItIsTheActiveOne) {
  TTestChild other;
  Table().Add({cmUndo, when::CanUndo, Counting(), {}});
  Bind("Undo1 of the child", cmUndo, &Child);
  // The other window is not active, so its item is not touched by UpdateStates.
  Bind("Undo1 of the other", cmUndo, &other);
  Child.State |= esCanUndo;
  Frame.Active = &Child;
  Table().UpdateStates();
  EXPECT_TRUE(Marks["Undo1 of the child"].Enabled);
  EXPECT_FALSE(Marks["Undo1 of the other"].Enabled);  // left as it was

  // A window that goes takes its items along: they are not set again.
  Table().Unbind(&Child);
  // Resetting the mark by hand shows that the following UpdateStates no longer writes to it.
  Marks["Undo1 of the child"].Enabled = false;
  Table().UpdateStates();
  EXPECT_FALSE(Marks["Undo1 of the child"].Enabled);
  // The table stays consistent after Unbind.
  Table().CheckInvariants();
}

TEST_F(CommandTableTest, CheckMarksComeFromTheRow) {
  bool on = false;
  // The fourth field is the check function. Run toggles on, and the next UpdateStates copies it to
  // the item's checked mark.
  Table().Add({cmURLDialog, nullptr, [&on](TFrameContext&, TChildWindow*) { on = !on; },
               [&on](TFrameContext&, TChildWindow*) { return on; }});
  Bind("URLDialog1", cmURLDialog);
  Table().UpdateStates();
  EXPECT_TRUE(Marks["URLDialog1"].Enabled);  // no condition: always
  EXPECT_FALSE(Marks["URLDialog1"].Checked);
  Table().Run(cmURLDialog, nullptr);
  Table().UpdateStates();
  EXPECT_TRUE(Marks["URLDialog1"].Checked);
}

TEST_F(CommandTableTest, EachCommandHasOneRowAndEveryItemARow) {
  Table().Add({cmCopy, when::Selection, Counting(), {}});
  // A second row for the same command throws EInternalError. So do binding an item to a command
  // without a row and giving a handler to one.
  EXPECT_THROW(Table().Add({cmCopy, nullptr, Counting(), {}}), EInternalError);
  EXPECT_THROW(Bind("Paste1", cmPaste), EInternalError);
  EXPECT_THROW(Table().SetHandler(cmPaste, Counting()), EInternalError);
  EXPECT_EQ(Table().Row(cmPaste), nullptr);
  ASSERT_NE(Table().Row(cmCopy), nullptr);
  // Row exposes the condition it was added with; the pointer compares equal to &when::Selection.
  EXPECT_EQ(Table().Row(cmCopy)->Enabled, &when::Selection);
}

// ---------------------------------------------------------------- Goto Line

TEST(GotoLineDialog, MovesTheCaretOfTheWindowItIsGivenToTheLineAnswered) {
  // GotoLine reaches the frame only through its context (the script of answers) and the window
  // only through TChildWindow.
  TTestFrame frame;
  TTestChild window;
  // In the test child, line n sits at caret n−1. Caret 4 shows as line "5", and the answer "12"
  // moves the caret to 11.
  window.CaretAt = 4;
  frame.Script().AnswerText(QString("12"), "Enter Line Number");
  GotoLine(frame, window);
  EXPECT_EQ(window.CaretAt, 11);
  ASSERT_EQ(frame.Script().History().size(), 1u);
  EXPECT_EQ(frame.Script().History().front().TextRequest.Text, "5");  // the caret's line, counted from 1

  // A null answer stands for a cancelled prompt: the caret stays at 11, and Done shows that all
  // scripted answers were used.
  frame.Script().AnswerText(std::nullopt);
  GotoLine(frame, window);
  EXPECT_EQ(window.CaretAt, 11);
  EXPECT_TRUE(frame.Script().Done());
}

}  // namespace
}  // namespace vesnor
