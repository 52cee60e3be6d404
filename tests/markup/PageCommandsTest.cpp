// Image, the Body commands and Basic Structure: the commands that link from
// the document to a file.
#include "MarkupRig.h"

#include "markup/MarkupTexts.h"
#include "markup/PageCommands.h"

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::MarkupRig;
using test::MarkupTest;
using test::TPromptKind;

// A tag written with "%1" where the site's full path stands.
QString AtSite(const char* tag, const MarkupRig& rig) { return QString(tag).replace("%1", rig.SitePath("")); }

// Only the "GIF89a" signature and the two sizes matter: each size is a low byte followed by a zero
// high byte, so GifHeader(16, 9) gives 16, 0, 9, 0 and sizes must stay below 256.
QByteArray GifHeader(int width, int height) {
  return QByteArray("GIF89a") + char(width) + char(0) + char(height) + char(0) + QByteArray(20, '\0');
}

// The 19 fixed bytes run up to the width, and each size is the last byte of a four-byte field, so
// PngHeader(40, 30) puts 40 and 30 in those last bytes; sizes must stay below 256.
QByteArray PngHeader(int width, int height) {
  return QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0", 19) + char(width) + QByteArray(3, '\0') + char(height) +
         QByteArray(5, '\0');
}

// Image without the dialog.

struct TImageCase {
  const char* Name;
  bool InProject;
  const char* Image;  // under the site
  QByteArray Content;
  int CaseStyle;
  const char* Tag;  // %1: the site's full path
};

void PrintTo(const TImageCase& c, std::ostream* os) { *os << c.Name; }

class ImageTags : public ::testing::TestWithParam<TImageCase> {};

TEST_P(ImageTags, LeaveTheCaretInTheEmptyAltText) {
  const TImageCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject();
  // UseProject names a page under pages/, and the case may then mark the window as outside the
  // project.
  rig.Window.Project = c.InProject;
  rig.Settings.CaseStyle = c.CaseStyle;
  // The header is written so that the command can read the image size from the file.
  rig.Home.WriteFile(QStringLiteral("site/") + c.Image, c.Content);
  rig.Prompter.AnswerOpen({rig.SitePath(c.Image)});
  // The offset -2 puts the caret two characters before the end of the opening, between the quotes
  // of ALT="".
  EXPECT_EQ(rig.RunCommand(mcImage), TMarkupInsert::Wrap(AtSite(c.Tag, rig), "", -2));
  const test::TPromptRecord& open = rig.Prompter.History().front();
  EXPECT_EQ(open.File.Filter, markuptexts::ImageFilter);
  // The dialog opens in the project's image folder, "img" under the site root.
  EXPECT_EQ(open.File.InitialDir, rig.SitePath("img"));
}

// From the page at pages/index.htm, a project image is linked one level up as "../img/...".
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageTags,
    ::testing::Values(TImageCase{"gif_with_its_size", true, "img/Logo.GIF", GifHeader(16, 9), csUpperCase,
                                 "<IMG SRC=\"../img/Logo.GIF\" HEIGHT=\"9\" WIDTH=\"16\" ALT=\"\">"},
                      // The source keeps its letter case; the attributes follow the case style.
                      TImageCase{"gif_lower", true, "img/Logo.GIF", GifHeader(16, 9), csLowerCase,
                                 "<img src=\"../img/Logo.GIF\" height=\"9\" width=\"16\" ALT=\"\">"},
                      TImageCase{"gif_attributes_lower", true, "img/Logo.GIF", GifHeader(16, 9),
                                 csTagsUpperAttributesLower,
                                 "<IMG src=\"../img/Logo.GIF\" height=\"9\" width=\"16\" ALT=\"\">"},
                      TImageCase{"png_with_its_size", true, "img/photo.png", PngHeader(40, 30), csUpperCase,
                                 "<IMG SRC=\"../img/photo.png\" HEIGHT=\"30\" WIDTH=\"40\" ALT=\"\">"},
                      // Without a size the source's closing quote comes with the ending.
                      TImageCase{"unreadable_jpeg_without_size", true, "img/x.jpg", "not a jpeg", csUpperCase,
                                 "<IMG SRC=\"../img/x.jpg\" ALT=\"\">"},
                      // Outside the project: the file's address, three slashes and the path.
                      TImageCase{"outside_the_project", false, "img/Logo.gif", GifHeader(2, 3), csUpperCase,
                                 "<IMG SRC=\"file://%1img/Logo.gif\" HEIGHT=\"3\" WIDTH=\"2\" ALT=\"\">"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupTest, OutsideTheProjectTheImageAddressHasThreeSlashes) {
  Window.File = "/home/u/page.htm";
  Prompter.AnswerOpen({"/home/u/Pics/A.gif"});
  EXPECT_EQ(RunCommand(mcImage).Open, "<IMG SRC=\"file:///home/u/Pics/A.gif\" ALT=\"\">");
}

TEST_F(MarkupTest, ImageCancelledInsertsNothing) {
  UseProject();
  // An empty answer stands for cancelling the open dialog.
  Prompter.AnswerOpen({});
  EXPECT_EQ(RunCommand(mcImage), TMarkupInsert());
}

TEST_F(MarkupTest, ImageInAnUnnamedProjectWindowSavesFirst) {
  // An empty page name leaves the project window unnamed.
  UseProject("");
  Window.NameAfterSave = SitePath("new.html");
  Home.WriteFile("site/img/a.gif", GifHeader(1, 1));
  Prompter.AnswerOpen({SitePath("img/a.gif")});
  // Once the save names the document site/new.html, the link is relative to the site root and has
  // no "../".
  EXPECT_EQ(RunCommand(mcImage).Open, "<IMG SRC=\"img/a.gif\" HEIGHT=\"1\" WIDTH=\"1\" ALT=\"\">");
  EXPECT_EQ(Window.SaveFirstCount, 1);
}

// NameAfterSave stays unset, so the save step reports a cancel and the command ends with an empty
// insert; no open dialog answer is scripted.
TEST_F(MarkupTest, ImageStopsWhenTheDocumentStaysUnnamed) {
  UseProject("");
  EXPECT_EQ(RunCommand(mcImage), TMarkupInsert());
  EXPECT_EQ(Window.SaveFirstCount, 1);
}

TEST_F(MarkupTest, UnnamedWindowOutsideTheProjectNeedsNoName) {
  // The default rig window is unnamed and outside any project, so the save step is never called;
  // the file does not exist, so no size is written.
  Prompter.AnswerOpen({"/srv/x.gif"});
  EXPECT_EQ(RunCommand(mcImage).Open, "<IMG SRC=\"file:///srv/x.gif\" ALT=\"\">");
  EXPECT_EQ(Window.SaveFirstCount, 0);
}

// Image with the dialog.

class ImageDialog : public MarkupTest {
 protected:
  // Each test here starts from a 16 by 9 GIF picked in the open dialog, with the image dialog
  // turned on.
  ImageDialog() {
    Settings.ImageDialog = true;
    UseProject();
    Home.WriteFile("site/img/a.gif", GifHeader(16, 9));
    Prompter.AnswerOpen({SitePath("img/a.gif")});
  }
};

TEST_F(ImageDialog, StartsWithTheSourceAndTheSize) {
  // The form arrives filled from the chosen file, with its path relative to the page and its size;
  // returning true answers OK.
  Dialogs.Image = [](TImageFormLogic& form) {
    EXPECT_EQ(form.File, "../img/a.gif");
    EXPECT_EQ(form.Width, "16");
    EXPECT_EQ(form.Height, "9");
    EXPECT_EQ(form.Text, "");
    EXPECT_EQ(form.Align, "");
    EXPECT_FALSE(form.HSpaceOn || form.VSpaceOn || form.BorderOn);
    return true;
  };
  // With an empty text no ALT attribute is written, so the opening ends after WIDTH.
  EXPECT_EQ(RunCommand(mcImage), TMarkupInsert::Wrap("<IMG SRC=\"../img/a.gif\" HEIGHT=\"9\" WIDTH=\"16\">", ""));
}

TEST_F(ImageDialog, CancelInsertsNothing) {
  // Returning false answers Cancel.
  Dialogs.Image = [](TImageFormLogic&) { return false; };
  EXPECT_EQ(RunCommand(mcImage), TMarkupInsert());
}

struct TImageFormCase {
  const char* Name;
  int CaseStyle;
  std::function<void(TImageFormLogic&)> Fill;
  const char* Tag;
};

void PrintTo(const TImageFormCase& c, std::ostream* os) { *os << c.Name; }

class ImageForms : public ::testing::TestWithParam<TImageFormCase> {};

TEST_P(ImageForms, ComposeTheTag) {
  const TImageFormCase& c = GetParam();
  // The form is built directly from a path and a 16 by 9 size, so no rig is needed.
  TImageFormLogic form("pics/A.gif", TImageSize{16, 9});
  c.Fill(form);
  EXPECT_EQ(form.Tag(c.CaseStyle), c.Tag);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImageForms,
    ::testing::Values(
        TImageFormCase{
            "every_option", csUpperCase,
            [](TImageFormLogic& f) {
              f.Text = "Our logo";
              // ALIGN and BORDER are written without quotes, while HSPACE and VSPACE are quoted.
              f.Align = "left";
              // BorderOn with Border left at its start value writes BORDER=0.
              f.BorderOn = true;
              f.HSpaceOn = true;
              f.HSpace = 4;
              f.VSpaceOn = true;
              f.VSpace = 2;
            },
            "<IMG SRC=\"pics/A.gif\" HEIGHT=\"9\" WIDTH=\"16\" ALIGN=left BORDER=0 HSPACE=\"4\" VSPACE=\"2\" "
            "ALT=\"Our logo\">"},
        TImageFormCase{"every_option_lower", csLowerCase,
                       [](TImageFormLogic& f) {
                         f.Text = "Logo";
                         f.Align = "absmiddle";
                         f.BorderOn = true;
                         // With BorderOn ticked, the Border value 1 is written as border=1.
                         f.Border = 1;
                       },
                       "<img src=\"pics/A.gif\" height=\"9\" width=\"16\" align=absmiddle border=1 ALT=\"Logo\">"},
        TImageFormCase{"attributes_lower", csTagsUpperAttributesLower, [](TImageFormLogic& f) { f.VSpaceOn = true; },
                       "<IMG src=\"pics/A.gif\" height=\"9\" width=\"16\" vspace=\"0\">"},
        TImageFormCase{"empty_fields", csUpperCase,
                       [](TImageFormLogic& f) {
                         // Empty fields still leave SRC with an empty value, but the size
                         // attributes are left out.
                         f.File.clear();
                         f.Width.clear();
                         f.Height.clear();
                       },
                       "<IMG SRC=\"\">"},
        TImageFormCase{"height_without_width", csUpperCase, [](TImageFormLogic& f) { f.Width.clear(); },
                       "<IMG SRC=\"pics/A.gif\" HEIGHT=\"9\">"},
        TImageFormCase{"unticked_values_are_not_written", csUpperCase,
                       [](TImageFormLogic& f) {
                         // Values set without their HSpaceOn or BorderOn tick leave no attribute.
                         f.HSpace = 5;
                         f.Border = 3;
                       },
                       "<IMG SRC=\"pics/A.gif\" HEIGHT=\"9\" WIDTH=\"16\">"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ImageForm, WithoutASizeTheSizeFieldsStartEmpty) {
  // Without a size the form has nothing to put in the width and height fields.
  const TImageFormLogic form("x.jpg", std::nullopt);
  EXPECT_EQ(form.Width, "");
  EXPECT_EQ(form.Height, "");
  // AlignChoices lists the alignments in this fixed order.
  EXPECT_EQ(TImageFormLogic::AlignChoices(),
            QStringList({"left", "right", "texttop", "absmiddle", "baseline", "absbottom", "top", "middle", "bottom"}));
}

// Body.

TEST_F(MarkupTest, DefaultBodyWithoutStylesGivesTheHint) {
  // With no project colour or image style, the command first shows this information message,
  // answered OK.
  Prompter.ExpectMessage(markuptexts::StyleHint, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  EXPECT_EQ(RunCommand(mcBodyDefault), TMarkupInsert::Wrap("<BODY>", "</BODY>"));
  // The wording of the hint is pinned here as well.
  EXPECT_EQ(markuptexts::StyleHint, "Hint: Go to the Project Manager to change the Style preferences.");
}

struct TBodyCase {
  const char* Name;
  int CaseStyle;
  const char* ColorStyle;
  const char* ImageStyle;  // root-relative
  const char* Document;    // under the site; empty: unnamed
  const char* Open;
  const char* Close;
};

void PrintTo(const TBodyCase& c, std::ostream* os) { *os << c.Name; }

class DefaultBodies : public ::testing::TestWithParam<TBodyCase> {};

TEST_P(DefaultBodies, CarryTheProjectsStyle) {
  const TBodyCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject(c.Document);
  rig.Settings.CaseStyle = c.CaseStyle;
  // The colour style is an attribute string copied into the tag; the image style is a path
  // relative to the site root, written with a backslash.
  rig.Project.ColorStyle = c.ColorStyle;
  rig.Project.ImageStyle = c.ImageStyle;
  EXPECT_EQ(rig.RunCommand(mcBodyDefault), TMarkupInsert::Wrap(c.Open, c.Close));
}

// The trailing space does not reach the tag before ">".
const char ColorStyle[] = "BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\" ";

// From pages/index.htm "img\Bg.GIF" becomes "../img/Bg.GIF", and from index.htm at the root it
// becomes "img/Bg.GIF"; without an image the colour style is written as stored, and with one its
// names and values follow the case style, such as "#ffffff".
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultBodies,
    ::testing::Values(TBodyCase{"colours", csUpperCase, ColorStyle, "", "pages/index.htm",
                                "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\">", "</BODY>"},
                      TBodyCase{"colours_lower", csLowerCase, ColorStyle, "", "pages/index.htm",
                                "<body BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\">", "</body>"},
                      // The background is linked from the document, its name in its own case.
                      TBodyCase{"colours_and_image", csUpperCase, ColorStyle, "img\\Bg.GIF", "pages/index.htm",
                                "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\" BACKGROUND=\"../img/Bg.GIF\">", "</BODY>"},
                      TBodyCase{"colours_and_image_lower", csLowerCase, ColorStyle, "img\\Bg.GIF", "pages/index.htm",
                                "<body bgcolor=\"#ffffff\" text=\"#000080\" background=\"../img/Bg.GIF\">", "</body>"},
                      TBodyCase{"colours_and_image_attributes_lower", csTagsUpperAttributesLower, ColorStyle,
                                "img\\Bg.GIF", "index.htm",
                                "<BODY bgcolor=\"#ffffff\" text=\"#000080\" background=\"img/Bg.GIF\">", "</BODY>"},
                      TBodyCase{"image_only", csUpperCase, "", "img\\bg.gif", "pages/index.htm",
                                "<BODY  BACKGROUND=\"../img/bg.gif\">", "</BODY>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each run calls the save step: the first finds no name and inserts nothing, and the second gets
// a/b/new.html and links the image two levels up.
TEST_F(MarkupTest, DefaultBodyInAnUnnamedProjectWindowSavesFirst) {
  UseProject("");
  Project.ImageStyle = "img\\bg.gif";
  EXPECT_EQ(RunCommand(mcBodyDefault), TMarkupInsert());
  Window.NameAfterSave = SitePath("a/b/new.html");
  EXPECT_EQ(RunCommand(mcBodyDefault), TMarkupInsert::Wrap("<BODY  BACKGROUND=\"../../img/bg.gif\">", "</BODY>"));
  EXPECT_EQ(Window.SaveFirstCount, 2);
}

TEST_F(MarkupTest, DefaultBodyOutsideTheRootGetsTheFileAddress) {
  UseProject();
  Window.Project = false;
  Window.File = "/home/u/page.htm";
  Project.ImageStyle = "img\\bg.gif";
  Prompter.ExpectMessage(
      "Hey, this is not a real project file!\nRoot  : " + Project.RootDir + "\nImage : /home/u/page.htm",
      TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(RunCommand(mcBodyDefault).Open, "<BODY  BACKGROUND=\"file://" + SitePath("img/bg.gif") + "\">");
}

TEST_F(MarkupTest, DefaultBodyAttributesWithoutANameLeaveTheImageOut) {
  // DefaultBodyAttributes is called directly: without a document name the image is left out, and
  // the colour style's trailing spaces are trimmed.
  UseProject("");
  Project.ColorStyle = "TEXT=\"#000000\"   ";
  Project.ImageStyle = "img\\bg.gif";
  EXPECT_EQ(DefaultBodyAttributes(Context), "TEXT=\"#000000\"");
}

struct TBackgroundCase {
  const char* Name;
  bool InProject;
  int CaseStyle;
  const char* Open;  // %1: the site's full path
  const char* Close;
};

void PrintTo(const TBackgroundCase& c, std::ostream* os) { *os << c.Name; }

class BodyBackgrounds : public ::testing::TestWithParam<TBackgroundCase> {};

TEST_P(BodyBackgrounds, LinkTheChosenImage) {
  const TBackgroundCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject();
  rig.Window.Project = c.InProject;
  rig.Settings.CaseStyle = c.CaseStyle;
  // The file need not exist, since a background is written without a size.
  rig.Prompter.AnswerOpen({rig.SitePath("img/Wall.JPG")});
  EXPECT_EQ(rig.RunCommand(mcBodyBackground), TMarkupInsert::Wrap(AtSite(c.Open, rig), c.Close));
  // The background dialog uses the same image filter as the Image command.
  EXPECT_EQ(rig.Prompter.History().front().File.Filter, markuptexts::ImageFilter);
}

// Inside the project the opening stays in capitals whatever the case style and only the closing
// follows the style; outside the project both follow it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyBackgrounds,
    ::testing::Values(
        // A project window writes its opening as it stands.
        TBackgroundCase{"project", true, csUpperCase, "<BODY BACKGROUND=\"../img/Wall.JPG\">", "</BODY>"},
        TBackgroundCase{"project_lower", true, csLowerCase, "<BODY BACKGROUND=\"../img/Wall.JPG\">", "</body>"},
        TBackgroundCase{"outside", false, csUpperCase, "<BODY BACKGROUND=\"file://%1img/Wall.JPG\">", "</BODY>"},
        TBackgroundCase{"outside_lower", false, csLowerCase, "<body background=\"file://%1img/Wall.JPG\">", "</body>"},
        TBackgroundCase{"outside_attributes_lower", false, csTagsUpperAttributesLower,
                        "<BODY background=\"file://%1img/Wall.JPG\">", "</BODY>"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupTest, BodyBackgroundCancelledInsertsNothing) {
  UseProject();
  // An empty answer cancels the open dialog.
  Prompter.AnswerOpen({});
  EXPECT_EQ(RunCommand(mcBodyBackground), TMarkupInsert());
}

TEST_F(MarkupTest, BodyBackgroundInAnUnnamedProjectWindowStopsWithoutAName) {
  UseProject("");
  // Without a name the command stops before any open dialog.
  EXPECT_EQ(RunCommand(mcBodyBackground), TMarkupInsert());
  EXPECT_EQ(Window.SaveFirstCount, 1);
}

// Basic structure.

struct TStructureCase {
  const char* Name;
  bool InProject;
  int CaseStyle;
  TLineEnd End;
  const char* ColorStyle;
  const char* Open;
  const char* Close;
};

void PrintTo(const TStructureCase& c, std::ostream* os) { *os << c.Name; }

class BasicStructures : public ::testing::TestWithParam<TStructureCase> {};

TEST_P(BasicStructures, PutTheCaretInTheTitle) {
  const TStructureCase& c = GetParam();
  MarkupRig rig;
  rig.UseProject();
  rig.Project.Name = "My Site";
  rig.Project.ColorStyle = c.ColorStyle;
  // Outside the project the closing holds neither the project name nor the colour style.
  rig.Window.Project = c.InProject;
  rig.Window.End = c.End;
  rig.Settings.CaseStyle = c.CaseStyle;
  // The caret stays after the opening: in the title, before the project's name.
  EXPECT_EQ(rig.RunCommand(mcBasicStructure), TMarkupInsert::Wrap(c.Open, c.Close, 0));
}

// A short name for the line end most cases below use.
constexpr TLineEnd CrLf = TLineEnd::leCRLF;

// Line ends follow the window's setting; in the project the closing starts with the project name,
// so the title holds it after the caret, and outside_lower shows that the colour style is left out
// of a body outside the project.
INSTANTIATE_TEST_SUITE_P(
    Cases, BasicStructures,
    ::testing::Values(
        TStructureCase{"outside", false, csUpperCase, CrLf, "", "<HTML>\r\n<HEAD><TITLE>",
                       "</TITLE></HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"},
        TStructureCase{"outside_lower", false, csLowerCase, CrLf, ColorStyle, "<html>\r\n<head><title>",
                       "</title></head>\r\n<body>\r\n\r\n</body>\r\n</html>"},
        TStructureCase{"outside_lf_document", false, csUpperCase, TLineEnd::leLF, "", "<HTML>\n<HEAD><TITLE>",
                       "</TITLE></HEAD>\n<BODY>\n\n</BODY>\n</HTML>"},
        TStructureCase{"project_without_style", true, csUpperCase, CrLf, "", "<HTML>\r\n<HEAD><TITLE>",
                       "My Site</TITLE></HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>"},
        TStructureCase{
            "project_with_colours", true, csUpperCase, CrLf, ColorStyle, "<HTML>\r\n<HEAD><TITLE>",
            "My Site</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\">\r\n\r\n</BODY>\r\n</HTML>"},
        // The project's name keeps its case.
        TStructureCase{
            "project_with_colours_lower", true, csLowerCase, CrLf, ColorStyle, "<html>\r\n<head><title>",
            "My Site</title></head>\r\n<body BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\">\r\n\r\n</body>\r\n</html>"},
        TStructureCase{"project_lf_document", true, csTagsUpperAttributesLower, TLineEnd::leLF, "",
                       "<HTML>\n<HEAD><TITLE>", "My Site</TITLE></HEAD>\n<BODY>\n\n</BODY>\n</HTML>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// In an unnamed project window a colour style alone is inserted at once, without the save step.
TEST_F(MarkupTest, BasicStructureSavesFirstOnlyForAStyleImage) {
  UseProject("");
  Project.ColorStyle = ColorStyle;
  EXPECT_EQ(RunCommand(mcBasicStructure).Close,
            "Site</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\">\r\n\r\n</BODY>\r\n</HTML>");
  EXPECT_EQ(Window.SaveFirstCount, 0);

  // An image style needs a link relative to the document, so the save step is asked for a name;
  // with none, the insert is empty.
  Project.ImageStyle = "img\\bg.gif";
  EXPECT_EQ(RunCommand(mcBasicStructure), TMarkupInsert());
  EXPECT_EQ(Window.SaveFirstCount, 1);

  // Once it is named pages/new.html, the image is linked one level up.
  Window.NameAfterSave = SitePath("pages/new.html");
  EXPECT_EQ(RunCommand(mcBasicStructure).Close,
            "Site</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000080\" BACKGROUND=\"../img/bg.gif\">\r\n\r\n"
            "</BODY>\r\n</HTML>");
}

}  // namespace
}  // namespace vesnor
