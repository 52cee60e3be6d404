// Font Color and Document Colors: the body tag check, the colour dialog's
// two modes, and what the commands insert.
#include "MarkupRig.h"

#include "markup/ColorText.h"
#include "markup/FontColorFormLogic.h"
#include "markup/MarkupTexts.h"

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::MarkupRig;
using test::MarkupTest;
using test::TScriptedPrompter;

// TColor keeps red in the low byte, so 0x0000FF is pure red, and HTML text reverses the byte
// order.
constexpr TColor PureRed = 0x0000FF;  // red in the low byte

// One case style with the tag that it must produce.
struct TFontColorCase {
  const char* Name;
  int CaseStyle;
  const char* Open;
  const char* Close;
};

void PrintTo(const TFontColorCase& c, std::ostream* os) { *os << c.Name; }

class FontColors : public ::testing::TestWithParam<TFontColorCase> {};

TEST_P(FontColors, PureRedComesOutRed) {
  const TFontColorCase& c = GetParam();
  MarkupRig rig;
  rig.Settings.CaseStyle = c.CaseStyle;
  // The callback stands in for the colour dialog. It gets the form logic, and returning true means
  // OK.
  rig.Dialogs.FontColor = [](TFontColorFormLogic& form) {
    EXPECT_EQ(form.Mode(), TColorMode::cmFontColor);
    form.SetRed(255);
    form.SetGreen(0);
    form.SetBlue(0);
    return true;
  };
  // Red 255 comes out as #FF0000, with the tag and attribute in the case's letter case.
  EXPECT_EQ(rig.RunCommand(mcFontColor), TMarkupInsert::Wrap(c.Open, c.Close));
  // Kept blue first, as the colour dialog gives it.
  EXPECT_EQ(rig.FontColorText, "0000FF");
}

INSTANTIATE_TEST_SUITE_P(Cases, FontColors,
                         ::testing::Values(TFontColorCase{"upper", csUpperCase, "<FONT COLOR=\"#FF0000\">", "</FONT>"},
                                           TFontColorCase{"lower", csLowerCase, "<font color=\"#ff0000\">", "</font>"},
                                           TFontColorCase{"attributes_lower", csTagsUpperAttributesLower,
                                                          "<FONT color=\"#FF0000\">", "</FONT>"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupTest, FontColorStartsFromTheLastColour) {
  FontColorText = "123456";
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    EXPECT_EQ(form.Caption(), "Font Color Assistant");
    // Red from digits 5 and 6, green from 3 and 4, blue from 1 and 2.
    EXPECT_EQ(form.Red(), 0x56);
    EXPECT_EQ(form.Green(), 0x34);
    EXPECT_EQ(form.Blue(), 0x12);
    return true;
  };
  // The tag writes red first, so the stored 123456 becomes #563412, and the unchanged form leaves
  // the stored text as it was.
  EXPECT_EQ(RunCommand(mcFontColor).Open, "<FONT COLOR=\"#563412\">");
  EXPECT_EQ(FontColorText, "123456");
}

TEST_F(MarkupTest, FontColorCancelledKeepsTheLastColour) {
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    // With no stored colour, the form starts on white.
    EXPECT_EQ(form.Current(), ColorWhite);
    form.SetCurrent(PureRed);
    return false;
  };
  EXPECT_EQ(RunCommand(mcFontColor), TMarkupInsert());
  // Cancelling inserts nothing and keeps the stored white, not the red set on the form.
  EXPECT_EQ(FontColorText, "FFFFFF");
}

// The body tag check.

struct TCheckCase {
  const char* Name;
  const char* BodyTag;
  const char* Message;  // empty: the tag passes
};

void PrintTo(const TCheckCase& c, std::ostream* os) { *os << c.Name; }

class BodyTagChecks : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(BodyTagChecks, ReportTheFirstFault) {
  const TCheckCase& c = GetParam();
  TScriptedPrompter prompter;
  // An error case expects exactly one error box with OK, and CheckBodyTag must then return false.
  const bool fault = *c.Message != '\0';
  if (fault) prompter.ExpectMessage(c.Message, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(CheckBodyTag(c.BodyTag, prompter), !fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTagChecks,
    ::testing::Values(
        TCheckCase{"plain", "<BODY>", ""},
        TCheckCase{"every_attribute",
                   "<BODY BACKGROUND=\"a.gif\" BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000ff\" "
                   "VLINK=\"#800080\" ALINK=\"#FF0000\">",
                   ""},
        TCheckCase{"unquoted_colours_are_not_looked_at", "<BODY BGCOLOR=#ZZZZZZ>", ""},
        TCheckCase{"colour_without_end_quote", "<BODY BGCOLOR=\"#FFFFFF TEXT=\"#000000\">", "Missing end quote"},
        TCheckCase{"background_with_a_space", "<BODY BACKGROUND=\"my pic.gif\">", "Missing end quote"},
        TCheckCase{"not_hexadecimal", "<BODY TEXT=\"#GG0000\">", "#gg0000 is not a correct hex value."},
        TCheckCase{"too_short", "<BODY LINK=\"#FFF\">", "#fff\"> is not a correct hex value."},
        TCheckCase{"colour_name", "<BODY BGCOLOR=\"white\" TEXT=\"#000000\">", "#hite\"  is not a correct hex value."},
        // LINK is looked for with a space before it, so ALINK and VLINK are not taken for it.
        TCheckCase{"visited_link_only", "<BODY VLINK=\"#00FF00\">", ""},
        TCheckCase{"active_link_bad", "<BODY LINK=\"#000000\" ALINK=\"#00FF0\">",
                   "#00ff0\" is not a correct hex value."}),
    [](const auto& info) { return std::string(info.param.Name); });

// For each command the hex error comes first, then the syntax error, and nothing is inserted. Both
// messages are queued again for each command.
TEST_F(MarkupTest, AFaultyBodyTagStopsBothColourCommands) {
  Window.Body = "<BODY TEXT=\"#GG0000\">";
  for (const TMarkupCommand command : {mcFontColor, mcDocumentColors}) {
    Prompter.ExpectMessage("#gg0000 is not a correct hex value.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk)
        .ExpectMessage("Found an error in the syntax of the body tag", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    EXPECT_EQ(RunCommand(command), TMarkupInsert());
  }
}

// Document colours.

TEST_F(MarkupTest, DocumentColorsWithoutABodyTagStartFromTheDefaults) {
  // With no body tag the form opens in document mode on the wall tab with white. The tag lists the
  // default colours in the order bgcolor, text, link, alink, vlink.
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    EXPECT_EQ(form.Mode(), TColorMode::cmDocument);
    EXPECT_EQ(form.Caption(), "Document Colors Assistant");
    EXPECT_EQ(form.Tab(), ctWall);
    EXPECT_EQ(form.Current(), ColorWhite);
    return true;
  };
  EXPECT_EQ(RunCommand(mcDocumentColors),
            TMarkupInsert::BodyTag("<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" "
                                   "VLINK=\"#800080\">"));
}

TEST_F(MarkupTest, DocumentColorsKeepWhatTheBodyTagSays) {
  Settings.CaseStyle = csLowerCase;
  Window.Body =
      "<body text=\"#405060\" link=\"#708090\" alink=\"#a0b0c0\" vlink=\"#D0E0F0\" background=\"Img/Bg.gif\" "
      "bgcolor=\"#102030\">";
  Window.DocumentTitle = "Home";
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    // The dialog's title comes from the document title.
    EXPECT_EQ(form.Title(), "Home");
    EXPECT_EQ(HtmlColorText(form.Current()), "102030");
    return true;
  };
  // The rebuilt tag puts background before the colours and keeps its value as written. The colour
  // digits come out upper case, as in A0B0C0, although the case style is lower.
  EXPECT_EQ(RunCommand(mcDocumentColors),
            TMarkupInsert::BodyTag("<body  background=\"Img/Bg.gif\" bgcolor=\"#102030\" text=\"#405060\" "
                                   "link=\"#708090\" alink=\"#A0B0C0\" vlink=\"#D0E0F0\">"));
}

TEST_F(MarkupTest, DocumentColorsWithoutBgcolorStartTheWallWhite) {
  Settings.CaseStyle = csTagsUpperAttributesLower;
  Window.Body = "<BODY TEXT=\"#FF0000\">";
  // Each tab holds its own colour. Text shows the tag's red. Link starts from its default blue,
  // and green 0x80 gives 0080FF. The wall starts white, and blue 0 gives FFFF00.
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    EXPECT_EQ(form.Current(), ColorWhite);
    form.SelectTab(ctText);
    EXPECT_EQ(form.Current(), PureRed);
    form.SelectTab(ctLink);
    form.SetGreen(0x80);  // the link's blue and this green
    form.SelectTab(ctWall);
    form.SetBlue(0);
    return true;
  };
  EXPECT_EQ(RunCommand(mcDocumentColors),
            TMarkupInsert::BodyTag("<BODY bgcolor=\"#FFFF00\" text=\"#FF0000\" link=\"#0080FF\" alink=\"#FF0000\" "
                                   "vlink=\"#800080\">"));
}

TEST_F(MarkupTest, DocumentColorsCancelledChangeNothing) {
  // Cancelling the dialog inserts nothing.
  Dialogs.FontColor = [](TFontColorFormLogic&) { return false; };
  EXPECT_EQ(RunCommand(mcDocumentColors), TMarkupInsert());
}

struct TBackgroundCase {
  const char* Name;
  bool InProject;
  int CaseStyle;
  const char* Attribute;  // %1: the site's full path
};

void PrintTo(const TBackgroundCase& c, std::ostream* os) { *os << c.Name; }

class ColourDialogBackgrounds : public ::testing::TestWithParam<TBackgroundCase> {};

TEST_P(ColourDialogBackgrounds, LinkTheImageFromTheDocument) {
  const TBackgroundCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject();
  rig.Window.Project = c.InProject;
  rig.Settings.CaseStyle = c.CaseStyle;
  const QString image = rig.SitePath("img/Some Long Directory Name/With A Long File Name For Its Background.GIF");
  rig.Prompter.AnswerOpen({image});
  rig.Dialogs.FontColor = [&](TFontColorFormLogic& form) {
    form.SelectTab(ctImage);
    EXPECT_TRUE(form.ChooseBackgroundImage());
    EXPECT_EQ(form.BackgroundImageFile(), image);
    return true;
  };
  const TMarkupInsert result = rig.RunCommand(mcDocumentColors);
  // Not cut: a cut name is another file.
  const QString attribute = QString(c.Attribute).replace("%1", rig.SitePath(""));
  EXPECT_TRUE(result.Open.startsWith(TagText("<BODY ", c.CaseStyle) + attribute + ' ')) << result.Open.toStdString();
  // The first prompt the rig recorded is the file open, and it started in the site's img folder.
  EXPECT_EQ(rig.Prompter.History().front().File.InitialDir, rig.SitePath("img"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourDialogBackgrounds,
    ::testing::Values(
        TBackgroundCase{"project", true, csUpperCase,
                        " BACKGROUND=\"../img/Some Long Directory Name/With A Long File Name For Its Background.GIF\""},
        TBackgroundCase{"project_lower", true, csLowerCase,
                        " background=\"../img/Some Long Directory Name/With A Long File Name For Its Background.GIF\""},
        TBackgroundCase{"outside", false, csTagsUpperAttributesLower,
                        " background=\"file://%1img/Some Long Directory Name/With A Long File Name For Its "
                        "Background.GIF\""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupTest, ColourDialogImageTabInAnUnnamedProjectWindowAsksToSaveFirst) {
  // An unnamed project window, set up by UseProject("").
  UseProject("");
  Prompter.ExpectMessage(texts::SaveFirstMessage, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    // Picking an image shows the save-first message and gives no background attribute. The command
    // still builds a body tag, and the window is not asked to save.
    EXPECT_FALSE(form.ChooseBackgroundImage());
    EXPECT_EQ(form.BackgroundAttribute, "");
    return true;
  };
  EXPECT_EQ(RunCommand(mcDocumentColors).Open.left(14), "<BODY BGCOLOR=");
  EXPECT_EQ(Window.SaveFirstCount, 0);
}

TEST_F(MarkupTest, ColourDialogImageTabCancelledKeepsTheBackground) {
  UseProject();
  Window.Body = "<BODY BACKGROUND=\"old.gif\">";
  // The open dialog is answered with no file, which counts as a cancel.
  Prompter.AnswerOpen({});
  Dialogs.FontColor = [this](TFontColorFormLogic& form) {
    EXPECT_FALSE(form.ChooseBackgroundImage());
    // The old background is resolved against the document's folder, pages, and the cancel leaves
    // it as written in the tag.
    EXPECT_EQ(form.BackgroundImageFile(), SitePath("pages/old.gif"));
    return true;
  };
  EXPECT_TRUE(RunCommand(mcDocumentColors).Open.startsWith("<BODY  BACKGROUND=\"old.gif\" BGCOLOR="));
}

TEST(ColourText, DigitOrders) {
  // Platform text writes the value as stored, blue first, and HTML text writes red first. Text of
  // the wrong length, or with a non-hex digit, gives no colour. ColorOf packs red into the low
  // byte.
  EXPECT_EQ(PlatformColorText(PureRed), "0000FF");
  EXPECT_EQ(HtmlColorText(PureRed), "FF0000");
  EXPECT_EQ(ColorFromHtmlText("FF0000"), PureRed);
  EXPECT_EQ(ColorFromPlatformText("0000ff"), PureRed);
  EXPECT_EQ(HtmlColorOrder("AABBCC"), "CCBBAA");
  EXPECT_EQ(ColorFromHtmlText("FF00"), std::nullopt);
  EXPECT_EQ(ColorFromHtmlText("FF00G0"), std::nullopt);
  EXPECT_EQ(ColorOf(1, 2, 3), TColor(0x030201));
}

}  // namespace
}  // namespace vesnor
