// The rule, input field and special character dialogs: their start values
// and the texts they make, and the commands that insert them.
#include "MarkupRig.h"

#include "markup/ExtendedFormLogic.h"
#include "markup/FormsInputFormLogic.h"
#include "markup/HRFormLogic.h"

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::MarkupTest;

// Rule dialog.

struct TRuleCase {
  // Name labels the case in failure output and in the generated test name; Fill sets the form's
  // fields, then Tag is composed in CaseStyle and compared with the expected Tag text.
  const char* Name;
  int CaseStyle;
  std::function<void(THRFormLogic&)> Fill;
  const char* Tag;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is printed by its
// Name rather than as raw struct bytes.
void PrintTo(const TRuleCase& c, std::ostream* os) { *os << c.Name; }

class Rules : public ::testing::TestWithParam<TRuleCase> {};

// The form is built fresh in every case, so whatever Fill leaves untouched keeps the start values
// that THRFormLogic itself sets.
TEST_P(Rules, ComposeTheTag) {
  const TRuleCase& c = GetParam();
  THRFormLogic form;
  c.Fill(form);
  EXPECT_EQ(form.Tag(c.CaseStyle), c.Tag);
}

// Leaves the form as constructed, so the start_values cases show that width 90% and centre
// alignment are on at start and size is off.
void Nothing(THRFormLogic&) {}
// Clears each switch that the tag reads; the bare "<HR>" shows that with every box off no
// attribute is written, whatever Size, Width and Align still hold.
void AllOff(THRFormLogic& f) { f.SizeOn = f.WidthOn = f.AlignOn = f.NoShade = false; }
// WidthOn and AlignOn are left alone because they start on; the two width digits are joined, tens
// "5" and units "5" giving WIDTH=55%, and NoShade adds a bare NOSHADE last.
void AllOn(THRFormLogic& f) {
  f.SizeOn = f.NoShade = true;
  f.Size = "12";
  f.WidthTens = "5";
  f.WidthUnits = "5";
  f.Align = "right";
}

// The case style changes only letter case: csTagsUpperAttributesLower keeps "HR" upper and lowers
// the attribute names, while values such as "center" are written as given. size_start_value shows
// Size starts as "5". The last lambda names each test after its case, so every Name must be unique
// and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rules,
    ::testing::Values(TRuleCase{"start_values", csUpperCase, Nothing, "<HR WIDTH=90% ALIGN=center>"},
                      TRuleCase{"start_values_lower", csLowerCase, Nothing, "<hr width=90% align=center>"},
                      TRuleCase{"start_values_attributes_lower", csTagsUpperAttributesLower, Nothing,
                                "<HR width=90% align=center>"},
                      TRuleCase{"every_box_off", csUpperCase, AllOff, "<HR>"},
                      TRuleCase{"every_box_off_lower", csLowerCase, AllOff, "<hr>"},
                      TRuleCase{"every_box_on", csUpperCase, AllOn, "<HR SIZE=12 WIDTH=55% ALIGN=right NOSHADE>"},
                      TRuleCase{"every_box_on_lower", csLowerCase, AllOn, "<hr size=12 width=55% align=right noshade>"},
                      TRuleCase{"size_start_value", csUpperCase, [](THRFormLogic& f) { f.SizeOn = true; },
                                "<HR SIZE=5 WIDTH=90% ALIGN=center>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Tens run from 1 to 9 and units from 0 to 9, so the two digits together give widths from 10 to
// 99; the size field accepts digits only, rejecting letters and the minus sign.
TEST(RuleForm, ChoicesAndSizeDigits) {
  EXPECT_EQ(THRFormLogic::WidthTensChoices(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(THRFormLogic::WidthUnitsChoices(), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(THRFormLogic::AlignChoices(), QStringList({"center", "left", "right"}));
  EXPECT_TRUE(THRFormLogic::IsSizeCharacter('0'));
  EXPECT_TRUE(THRFormLogic::IsSizeCharacter('9'));
  EXPECT_FALSE(THRFormLogic::IsSizeCharacter('a'));
  EXPECT_FALSE(THRFormLogic::IsSizeCharacter('-'));
}

// The dialog callback's return value decides the result: true replaces the selection with the tag,
// written in lower case from the settings, while false gives a default TMarkupInsert, which
// inserts nothing.
TEST_F(MarkupTest, RuleReplacesTheSelection) {
  Settings.CaseStyle = csLowerCase;
  Dialogs.HR = [](THRFormLogic&) { return true; };
  EXPECT_EQ(RunCommand(mcHorizontalRulePlus), TMarkupInsert::Replace("<hr width=90% align=center>"));
  Dialogs.HR = [](THRFormLogic&) { return false; };
  EXPECT_EQ(RunCommand(mcHorizontalRulePlus), TMarkupInsert());
}

// Input field dialog.

struct TInputCase {
  // Checked is set in every case, but only the checkbox and radio cases expect it in the tag.
  const char* Name;
  TInputType Type;
  bool Checked;
  const char* Tag;
};

void PrintTo(const TInputCase& c, std::ostream* os) { *os << c.Name; }

class InputFields : public ::testing::TestWithParam<TInputCase> {};

// Every field holds a value; the type decides which of them are written.
TEST_P(InputFields, WriteTheFieldsTheirTypeShows) {
  // Text and password write NAME, VALUE, SIZE and MAXLENGTH; hidden writes NAME and VALUE;
  // checkbox and radio add CHECKED only when ticked; submit and reset write VALUE alone. SIZE=20,1
  // joins Size and SizeBy with a comma.
  const TInputCase& c = GetParam();
  TFormsInputFormLogic form;
  form.Type = c.Type;
  form.Name = "n";
  form.Value = "v";
  form.Size = "20";
  form.SizeBy = "1";
  form.MaxLength = "40";
  form.Checked = c.Checked;
  EXPECT_EQ(form.Tag(), c.Tag);
}

// Tag takes no case style: every case expects upper-case names with quoted TYPE, NAME and VALUE,
// while SIZE and MAXLENGTH stay unquoted.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFields,
    ::testing::Values(
        TInputCase{"text", itText, true, "<INPUT TYPE=\"TEXT\" NAME=\"n\" VALUE=\"v\" SIZE=20,1 MAXLENGTH=40>"},
        TInputCase{"password", itPassword, false,
                   "<INPUT TYPE=\"PASSWORD\" NAME=\"n\" VALUE=\"v\" SIZE=20,1 MAXLENGTH=40>"},
        TInputCase{"hidden", itHidden, true, "<INPUT TYPE=\"HIDDEN\" NAME=\"n\" VALUE=\"v\">"},
        TInputCase{"checkbox_ticked", itCheckbox, true, "<INPUT TYPE=\"CHECKBOX\" NAME=\"n\" VALUE=\"v\" CHECKED>"},
        TInputCase{"checkbox", itCheckbox, false, "<INPUT TYPE=\"CHECKBOX\" NAME=\"n\" VALUE=\"v\">"},
        TInputCase{"radio_ticked", itRadio, true, "<INPUT TYPE=\"RADIO\" NAME=\"n\" VALUE=\"v\" CHECKED>"},
        TInputCase{"submit", itSubmit, true, "<INPUT TYPE=\"SUBMIT\" VALUE=\"v\">"},
        TInputCase{"reset", itReset, true, "<INPUT TYPE=\"RESET\" VALUE=\"v\">"}),
    [](const auto& info) { return std::string(info.param.Name); });

// With Size and SizeBy both empty, the comma alone remains, which gives "SIZE=,".
TEST(InputForm, StartsAsAnEmptyTextField) {
  const TFormsInputFormLogic form;
  EXPECT_EQ(form.Type, itText);
  // Shown fields are written even when empty.
  EXPECT_EQ(form.Tag(), "<INPUT TYPE=\"TEXT\" NAME=\"\" VALUE=\"\" SIZE=, MAXLENGTH=>");
}

// Types() gives the radio buttons in dialog order; each caption's & marks its keyboard accelerator
// letter.
TEST(InputForm, RadioButtonsInOrder) {
  QStringList captions;
  for (const TInputTypeDef& def : TFormsInputFormLogic::Types()) captions << def.Caption;
  EXPECT_EQ(captions, QStringList({"&Text", "&Password", "&Hidden", "&Checkbox", "&Radio", "&Submit", "&Reset"}));
}

// The settings ask for lower case, yet the tag stays upper case, so the input tag ignores the case
// style. It is inserted as a Wrap opening with an empty closing, which keeps the selection rather
// than replacing it.
TEST_F(MarkupTest, InputInsertsTheTagAsTheOpening) {
  Settings.CaseStyle = csLowerCase;
  Dialogs.FormsInput = [](TFormsInputFormLogic& form) {
    form.Type = itSubmit;
    form.Value = "Go";
    return true;
  };
  EXPECT_EQ(RunCommand(mcInput), TMarkupInsert::Wrap("<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\">", ""));
  Dialogs.FormsInput = [](TFormsInputFormLogic&) { return false; };
  EXPECT_EQ(RunCommand(mcInput), TMarkupInsert());
}

// Special characters.

struct TEntityCase {
  // Entity is what the left button inserts and Capital what the right button inserts; Entity also
  // gives the test its name.
  const char* Entity;
  const char* Capital;
};

void PrintTo(const TEntityCase& c, std::ostream* os) { *os << c.Entity; }

class Entities : public ::testing::TestWithParam<TEntityCase> {};

// The same rig runs the command twice; each run uses whichever Extended callback is set at that
// moment. Selecting "x" first makes both results a Replace of that selection.
TEST_P(Entities, LeftGivesTheEntityRightItsCapital) {
  const TEntityCase& c = GetParam();
  test::MarkupRig rig;
  const std::size_t index = test::CharacterIndex(c.Entity);
  rig.Window.Select("x");
  // The index is captured by value, so the callback does not depend on the local variable once it
  // is stored in the rig.
  rig.Dialogs.Extended = [index](TExtendedFormLogic& form) {
    form.Press(index, TPressButton::pbLeft);
    return true;
  };
  EXPECT_EQ(rig.RunCommand(mcCharacters), TMarkupInsert::Replace(c.Entity));
  rig.Dialogs.Extended = [index](TExtendedFormLogic& form) {
    form.Press(index, TPressButton::pbRight);
    return true;
  };
  EXPECT_EQ(rig.RunCommand(mcCharacters), TMarkupInsert::Replace(c.Capital));
}

// The 36 cases match the table size checked in EveryButtonIsAnEntityOnce, so every button is
// tested with both its left and right press.
INSTANTIATE_TEST_SUITE_P(
    Cases, Entities,
    ::testing::Values(
        TEntityCase{"&agrave;", "&Agrave;"}, TEntityCase{"&egrave;", "&Egrave;"}, TEntityCase{"&igrave;", "&Igrave;"},
        TEntityCase{"&ograve;", "&Ograve;"}, TEntityCase{"&ugrave;", "&Ugrave;"}, TEntityCase{"&aacute;", "&Aacute;"},
        TEntityCase{"&eacute;", "&Eacute;"}, TEntityCase{"&iacute;", "&Iacute;"}, TEntityCase{"&uacute;", "&Uacute;"},
        TEntityCase{"&yacute;", "&Yacute;"}, TEntityCase{"&auml;", "&Auml;"}, TEntityCase{"&euml;", "&Euml;"},
        TEntityCase{"&iuml;", "&Iuml;"}, TEntityCase{"&ouml;", "&Ouml;"}, TEntityCase{"&uuml;", "&Uuml;"},
        TEntityCase{"&yuml;", "&Yuml;"}, TEntityCase{"&acirc;", "&Acirc;"}, TEntityCase{"&ecirc;", "&Ecirc;"},
        TEntityCase{"&icirc;", "&Icirc;"}, TEntityCase{"&ocirc;", "&Ocirc;"}, TEntityCase{"&ucirc;", "&Ucirc;"},
        TEntityCase{"&aring;", "&Aring;"}, TEntityCase{"&atilde;", "&Atilde;"}, TEntityCase{"&otilde;", "&Otilde;"},
        TEntityCase{"&ntilde;", "&Ntilde;"}, TEntityCase{"&ccedil;", "&Ccedil;"}, TEntityCase{"&oslash;", "&Oslash;"},
        // Thorn's capital is all upper case; eth and the ae ligature have capitals of their own names.
        TEntityCase{"&thorn;", "&THORN;"}, TEntityCase{"&eth;", "&ETH;"}, TEntityCase{"&aelig;", "&AElig;"},
        // No capital: the entity stays, rather than name another character ("&Lt;" is "≪").
        TEntityCase{"&szlig;", "&szlig;"}, TEntityCase{"&lt;", "&lt;"}, TEntityCase{"&gt;", "&gt;"},
        TEntityCase{"&amp;", "&amp;"}, TEntityCase{"&copy;", "&copy;"}, TEntityCase{"&reg;", "&reg;"}),
    [](const auto& info) {
      // Strips the leading & and the trailing ;, so "&lt;" (size 4) becomes substr(1, 2), which is
      // "lt"; only the lower-case entities give names, so the names stay unique.
      std::string name = info.param.Entity;
      return name.substr(1, name.size() - 2);
    });

// Each table entry must be a whole entity, from & through ;, and must appear once; the count of 36
// fails if a button is added or dropped without adding a case above.
TEST(ExtendedForm, EveryButtonIsAnEntityOnce) {
  QStringList entities;
  for (const TExtendedChar& c : TExtendedFormLogic::Characters()) {
    const QString entity = QLatin1String(c.Entity);
    EXPECT_TRUE(entity.startsWith('&') && entity.endsWith(';')) << c.Entity;
    EXPECT_FALSE(entities.contains(entity)) << c.Entity;
    entities << entity;
  }
  EXPECT_EQ(entities.size(), 36);
}

// With the dialog cancelled, nothing is inserted, whatever the selection.
TEST_F(MarkupTest, CharactersCancelledInsertsNothing) {
  Dialogs.Extended = [](TExtendedFormLogic&) { return false; };
  EXPECT_EQ(RunCommand(mcCharacters), TMarkupInsert());
}

}  // namespace
}  // namespace vesnor
