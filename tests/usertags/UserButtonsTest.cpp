// The four user buttons in section "UserDefined" of VESNOR.INI, and the
// user button dialog's OK.

#include "usertags/UserButtons.h"

#include "platform/ProfileFile.h"
#include "usertags/UserTagTexts.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;

// Button names map to indexes 0 to 3. The lookup is case-sensitive and gives nullopt for any
// number outside 1 to 4.
TEST(UserButtons, NamesAreUserButtonOneToFour) {
  EXPECT_EQ(UserButtonName(0), "UserButton1");
  EXPECT_EQ(UserButtonName(3), "UserButton4");
  EXPECT_EQ(UserButtonIndex("UserButton3"), 2);
  EXPECT_EQ(UserButtonIndex("UserButton5"), std::nullopt);
  EXPECT_EQ(UserButtonIndex("userbutton1"), std::nullopt);
}

// Changing button 3 must leave the other three untouched. The save must rewrite only button 3's
// three keys, keeping [WebManager] and every other line byte for byte.
TEST(UserButtons, TheDialogForTheThirdButtonChangesOnlyIt) {
  TTestHome home;
  const QByteArray file =
      "[WebManager]\r\nFontName=courier\r\n"
      "[UserDefined]\r\nHint1=Pre\r\nOpenTag1=<PRE>\r\nCloseTag1=</PRE>\r\n"
      "Hint2=Quote\r\nOpenTag2=<Q>\r\nCloseTag2=</Q>\r\n"
      "Hint3=Bad taste, click right to customize\r\nOpenTag3=<BLINK>\r\nCloseTag3=</BLINK>\r\n"
      "Hint4=Mouse\r\nOpenTag4=onMouseOver=\"x\"\r\nCloseTag4=\r\n";
  home.WriteFile("VESNOR.INI", file);
  TProfileDocument settings(home.Path("VESNOR.INI"));
  TUserButtonSettings buttons = ReadUserDefined(settings);
  // This copy is kept so the buttons not chosen can be compared after the change.
  const TUserButtonSettings before = buttons;
  EXPECT_EQ(buttons[1], (TUserButtonSetting{"Quote", "<Q>", "</Q>"}));

  TScriptedPrompter prompter;
  const TUserButtonSetting fields{"Strike", "<S>", "</S>"};
  // The button is chosen by name, so "UserButton3" changes index 2. The prompter was given no
  // expected message, so the fields must be taken without any prompt.
  ASSERT_TRUE(ApplyUserButton(buttons, "UserButton3", fields, prompter));
  for (int i : {0, 1, 3}) EXPECT_EQ(buttons[std::size_t(i)], before[std::size_t(i)]) << i;
  EXPECT_EQ(buttons[2], fields);

  WriteUserDefined(settings, buttons);
  settings.Save();
  QByteArray expected = file;
  // The new lines replace the old ones in place, which shows the writer updates existing keys
  // rather than appending new ones.
  expected.replace("Hint3=Bad taste, click right to customize\r\nOpenTag3=<BLINK>\r\nCloseTag3=</BLINK>",
                   "Hint3=Strike\r\nOpenTag3=<S>\r\nCloseTag3=</S>");
  EXPECT_EQ(home.ReadFile("VESNOR.INI"), expected);
  // A fresh document read from the saved file yields the same four buttons, so the written form
  // reads back unchanged.
  EXPECT_EQ(ReadUserDefined(TProfileDocument(home.Path("VESNOR.INI"))), buttons);
}

// With no VESNOR.INI, ReadUserDefined returns the defaults. Writing them creates the whole section
// with twelve keys, Hint, OpenTag and CloseTag per button, in button order.
TEST(UserButtons, AMissingSectionGivesTheDefaultsAndIsWrittenWhole) {
  TTestHome home;
  TProfileDocument settings(home.Path("VESNOR.INI"));
  const TUserButtonSettings buttons = ReadUserDefined(settings);
  EXPECT_EQ(buttons, DefaultUserButtons());
  EXPECT_EQ(buttons[2].Hint, "Bad taste, click right to customize");
  WriteUserDefined(settings, buttons);
  EXPECT_EQ(settings.ReadSection("UserDefined"),
            QStringList({"Hint1", "OpenTag1", "CloseTag1", "Hint2", "OpenTag2", "CloseTag2", "Hint3", "OpenTag3",
                         "CloseTag3", "Hint4", "OpenTag4", "CloseTag4"}));
  EXPECT_EQ(settings.ReadString("UserDefined", "OpenTag4", {}),
            "onMouseOver=\"window.status='Vesnor says hello!'; return true\"");
}

// A button case: the fields typed into the dialog for UserButton2, and the one message a refusal
// must show.
struct TButtonCase {
  const char* Name;
  TUserButtonSetting Fields;
  QString Message;  // empty: taken
};
// PrintTo makes gtest name a failing case by its Name instead of dumping the struct.
void PrintTo(const TButtonCase& c, std::ostream* os) { *os << c.Name; }

class UserButtonFields : public ::testing::TestWithParam<TButtonCase> {};

// A field with a line break would stop the settings from being written at exit.
TEST_P(UserButtonFields, AreTakenWhenVesnorIniKeepsThemAsTyped) {
  const TButtonCase& c = GetParam();
  TScriptedPrompter prompter;
  // A refusal shows exactly one information message with OK alone. The scripted prompter is told
  // to expect it before the call.
  if (!c.Message.isEmpty()) prompter.ExpectMessage(c.Message, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  TUserButtonSettings buttons = DefaultUserButtons();
  // ApplyUserButton returns true only when the fields are taken. On a refusal, button 2 keeps its
  // default.
  EXPECT_EQ(ApplyUserButton(buttons, "UserButton2", c.Fields, prompter), c.Message.isEmpty());
  EXPECT_EQ(buttons[1], c.Message.isEmpty() ? c.Fields : DefaultUserButtons()[1]);
}

using namespace tagtexts;

// "None", empty fields and blanks around the hint are all taken for VESNOR.INI. A line break in
// any field, a blank at the end of the closing tag, and a 1024-character opening tag are refused.
// The last message names 1023 as the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserButtonFields,
    ::testing::Values(
        TButtonCase{"plain", {"Quote", "<Q>", "</Q>"}, {}}, TButtonCase{"empty_fields", {"", "", ""}, {}},
        TButtonCase{"None_is_a_text_here", {"None", "None", "None"}, {}},
        TButtonCase{"blanks_around_the_hint_matter_to_nobody", {" Quote ", "<Q>", "</Q>"}, {}},
        TButtonCase{"hint_with_a_line_break", {"Two\nlines", "<Q>", "</Q>"}, HoldsLineBreak(TheHint, "VESNOR.INI")},
        TButtonCase{
            "opening_tag_with_a_line_break", {"Q", "<Q>\r\n", "</Q>"}, HoldsLineBreak(TheOpeningTag, "VESNOR.INI")},
        TButtonCase{"closing_tag_ending_in_a_blank", {"Q", "<Q>", "</Q> "}, BlankAtEnd(TheClosingTag, "VESNOR.INI")},
        TButtonCase{"opening_tag_too_long", {"Q", QString(1024, 'q'), ""}, TooLong(TheOpeningTag, "VESNOR.INI", 1023)}),
    [](const auto& info) { return std::string(info.param.Name); });

// An unknown button name returns false without any message, and all four buttons stay at their
// defaults.
TEST(UserButtons, NoButtonOfThatNameChangesNothing) {
  TScriptedPrompter prompter;
  TUserButtonSettings buttons = DefaultUserButtons();
  EXPECT_FALSE(ApplyUserButton(buttons, "UserButton0", {"X", "<X>", "</X>"}, prompter));
  EXPECT_EQ(buttons, DefaultUserButtons());
}

}  // namespace
}  // namespace vesnor
