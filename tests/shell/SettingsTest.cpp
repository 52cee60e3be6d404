/*
 * Checks how the main settings file is read, defaulted and written back when the program ends. The
 * read cases each pair a file body with a lambda that applies the expected changes to a default
 * TSettings, so a case states only what differs from the defaults. Separate tests cover first-run
 * detection and the window placement used when the file holds none. The exit cases write through a
 * TProfileDocument, save it, and compare the whole file byte for byte with text built from fixed
 * pieces, so both key order and section order are checked.
 */
#include "shell/Settings.h"

#include "platform/ProfileFile.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <functional>

namespace vesnor {
namespace {

using test::TTestHome;

struct TReadCase {
  const char* Name;
  QByteArray File;                         // empty: no file at all
  std::function<void(TSettings&)> Expect;  // changes from the defaults
};

// Lets gtest print a failing case by its name instead of dumping its bytes and lambda.
void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

class SettingsRead : public ::testing::TestWithParam<TReadCase> {};

// The field-by-field checks come first so a failure names the part that differs. The final
// comparison also covers the fields not listed, such as ColorBar and WordWrap.
TEST_P(SettingsRead, GivesTheFieldsOfTheFile) {
  TTestHome home;
  const TReadCase& c = GetParam();
  // An empty File writes nothing, so the missing-file case reads a path that does not exist.
  if (!c.File.isEmpty()) home.WriteFile("VESNOR.INI", c.File);
  TSettings expected;
  if (c.Expect) c.Expect(expected);
  // Reads the settings through a TProfileDocument opened on the home's VESNOR.INI path.
  const TSettings read = ReadSettings(TProfileDocument(home.Path("VESNOR.INI")));
  EXPECT_EQ(read.Placement, expected.Placement);
  EXPECT_EQ(read.ProjectFileDialogWidth, expected.ProjectFileDialogWidth);
  EXPECT_EQ(read.EditorFont.Name, expected.EditorFont.Name);
  EXPECT_EQ(read.EditorFont.Size, expected.EditorFont.Size);
  EXPECT_EQ(read.Editor, expected.Editor);
  EXPECT_EQ(read.UserButtons, expected.UserButtons);
  EXPECT_EQ(read.Browsers, expected.Browsers);
  EXPECT_TRUE(read == expected);
}

// Each instance is named after its case's Name, so names must be valid test identifiers, hence the
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        TReadCase{"missing_file_gives_defaults", {}, {}},
        TReadCase{"empty_sections_give_defaults", "[WebManager]\n[Editor]\n[UserDefined]\n[Browsers]\n", {}},
        TReadCase{"placement_and_font",
                  "[WebManager]\nOFFSETY=20\nOFFSETX=0x1E\nHeight=400\nWidth=800\nFontName=courier\nFontSize=12\n"
                  "ProjectFileDialogWidth=350\nColorBar=160\n",
                  [](TSettings& s) {
                    // The placement order is OFFSETY, OFFSETX, Height, Width. OFFSETX=0x1E is read
                    // as hexadecimal, giving 30.
                    s.Placement = {20, 30, 400, 800};
                    s.EditorFont = {"courier", 12};
                    s.ProjectFileDialogWidth = 350;
                    s.ColorBar = 160;
                  }},
        TReadCase{"booleans_any_nonzero_is_true",
                  "[WebManager]\nWordWrap=0\nURLDialog=1\nImageDialog=7\nWordWeb=1\nChildMaximized=-1\n",
                  [](TSettings& s) {
                    // Any nonzero value is true, including 7 and -1.
                    s.WordWrap = false;
                    s.URLDialog = s.ImageDialog = s.WordWeb = s.ChildMaximized = true;
                  }},
        TReadCase{"non_numbers_give_defaults", "[WebManager]\nHeight=tall\nWordWrap=yes\n[Editor]\nUndoLevel=x\n", {}},
        TReadCase{
            "editor_section",
            "[Editor]\nCase Style=1\nParagraph Style=2\nParagraph Open=<P>\nParagraph Close=</P>\nStrong=1\n"
            "Emphasis=1\nFakeWWW=0\nUndoLevel=50\n",
            [](TSettings& s) { s.Editor = {psCustomized, "<P>", "</P>", true, true, csLowerCase, false, 50, {}}; }},
        TReadCase{"paragraph_close_none_is_empty", "[Editor]\nParagraph Close=None\n", {}},
        TReadCase{"paragraph_close_empty_is_empty", "[Editor]\nParagraph Close=\n", {}},
        TReadCase{"styles_out_of_range_give_defaults", "[Editor]\nCase Style=9\nParagraph Style=-1\n", {}},
        TReadCase{"undo_level_out_of_range_gives_ten", "[Editor]\nUndoLevel=0\n", {}},
        TReadCase{"user_buttons", "[UserDefined]\nHint2=Quote\nOpenTag2=<Q>\nCloseTag2=</Q>\nCloseTag4=\n",
                  [](TSettings& s) {
                    // Keys in the file count from 1, so Hint2 fills UserButtons[1]. The other
                    // buttons keep their defaults.
                    s.UserButtons[1] = {"Quote", "<Q>", "</Q>"};
                  }},
        TReadCase{"browsers", "[Browsers]\nRunNetscape=1\nRunMosaic=1\nNetscape=/usr/bin/firefox\nMosaic=None\n",
                  [](TSettings& s) {
                    // Mosaic=None leaves the Mosaic path at its default, while the Run flags still
                    // read true.
                    s.Browsers.RunNetscape = s.Browsers.RunMosaic = true;
                    s.Browsers.NetscapePath = "/usr/bin/firefox";
                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Several defaults here are also the values the exit tests expect to see written.
TEST(SettingsDefaults, UserButtonsAndEditor) {
  const TSettings s;
  EXPECT_EQ(s.UserButtons[0].Hint, "Preformatted, click right to customize");
  EXPECT_EQ(s.UserButtons[1].OpenTag, "<DL><DT>");
  EXPECT_EQ(s.UserButtons[1].CloseTag, "<DD></DL>");
  EXPECT_EQ(s.UserButtons[2].Hint, "Bad taste, click right to customize");
  EXPECT_EQ(s.UserButtons[3].Hint, "Link attribute: mouse-over event, click right to customize");
  EXPECT_EQ(s.UserButtons[3].OpenTag, "onMouseOver=\"window.status='Vesnor says hello!'; return true\"");
  EXPECT_EQ(s.UserButtons[3].CloseTag, "");
  EXPECT_EQ(s.Editor.ParagraphOpen, "^p<P>^p");
  EXPECT_EQ(s.Editor.CaseStyle, csTagsUpperAttributesLower);
  EXPECT_EQ(s.Browsers.ExplorerPath, "None");
  EXPECT_EQ(s.EditorFont.Name, "arial");
}

// A missing file or a ProjectCount of 0 both count as a first run; only a count of 2 here does
// not.
TEST(SettingsFirstRun, OnlyAPositiveProjectCountIsNotAFirstRun) {
  TTestHome home;
  TProfileFile file(home.Path("VESNOR.INI"));
  EXPECT_TRUE(IsFirstRun(file.Load()));
  file.WriteInteger("WebManager", "ProjectCount", 0);
  EXPECT_TRUE(IsFirstRun(file.Load()));
  file.WriteInteger("WebManager", "ProjectCount", 2);
  EXPECT_FALSE(IsFirstRun(file.Load()));
}

TEST(SettingsFirstStart, WithoutPlacementKeysTheWindowTakesThreeQuartersOfTheScreen) {
  TTestHome home;
  TProfileFile file(home.Path("VESNOR.INI"));
  file.WriteString("WebManager", "FontName", "courier");
  EXPECT_FALSE(HoldsPlacement(file.Load()));
  // The area starts 30 pixels down and is 1600 by 870. The window is 1200 wide, three quarters of
  // 1600, centred at left 200; it is 652 high and placed 108 below the area's top.
  const TWindowPlacement p = FirstStartPlacement(QRect(0, 30, 1600, 870));
  EXPECT_EQ(p, (TWindowPlacement{30 + 108, 200, 652, 1200}));
  // Any one of the keys: the defaults stand for the others, as they always did.
  for (const char* key : {"OFFSETY", "OFFSETX", "Height", "Width"}) {
    // A fresh home for each key, so the file holds that one placement key and nothing else.
    TTestHome other;
    TProfileFile one(other.Path("VESNOR.INI"));
    one.WriteInteger("WebManager", key, 500);
    EXPECT_TRUE(HoldsPlacement(one.Load())) << key;
  }
}

// The WebManager keys written at program end, in order, for a fresh section.
QByteArray WebManagerKeys(bool retain) {
  // These values come from ExitSettings and the defaults. WordWeb is absent even though
  // ExitSettings sets it.
  return QByteArray(
             "Version=Beta 3e\r\n"
             "OFFSETY=5\r\n"
             "OFFSETX=6\r\n"
             "Height=300\r\n"
             "Width=700\r\n"
             "ProjectFileDialogWidth=297\r\n"
             "FontName=arial\r\n"
             "FontSize=10\r\n"
             "WordWrap=1\r\n"
             "RetainOpenFiles=") +
         (retain ? "1" : "0") +
         "\r\n"
         "URLDialog=0\r\n"
         "ImageDialog=1\r\n"
         "ChildMaximized=0\r\n"
         "ColorBar=160\r\n";
}

// The four default user buttons, written with keys counted from 1.
const QByteArray UserDefinedSection =
    "[UserDefined]\r\n"
    "Hint1=Preformatted, click right to customize\r\n"
    "OpenTag1=<PRE>\r\n"
    "CloseTag1=</PRE>\r\n"
    "Hint2=Definition list, click right to customize\r\n"
    "OpenTag2=<DL><DT>\r\n"
    "CloseTag2=<DD></DL>\r\n"
    "Hint3=Bad taste, click right to customize\r\n"
    "OpenTag3=<BLINK>\r\n"
    "CloseTag3=</BLINK>\r\n"
    "Hint4=Link attribute: mouse-over event, click right to customize\r\n"
    "OpenTag4=onMouseOver=\"window.status='Vesnor says hello!'; return true\"\r\n"
    "CloseTag4=\r\n";

// The layout of a file written from nothing: WebManager first, then UserDefined.
QByteArray ExitLines(bool retain) { return "[WebManager]\r\n" + WebManagerKeys(retain) + UserDefinedSection; }

TSettings ExitSettings() {
  TSettings s;
  s.Placement = {5, 6, 300, 700};
  s.ImageDialog = true;
  s.WordWeb = true;  // never written
  s.ColorBar = 160;
  return s;
}

// Before is the file as it stood, empty meaning no file. Judging by the cases, Project's flag sets
// RetainOpenFiles and whether the list is rewritten, its number picks the OpenProjectNFiles
// section (0 writes none), and its list gives the files in order.
struct TExitCase {
  const char* Name;
  QByteArray Before;
  TProjectExitState Project;
  QByteArray After;
};

void PrintTo(const TExitCase& c, std::ostream* os) { *os << c.Name; }

class SettingsExit : public ::testing::TestWithParam<TExitCase> {};

TEST_P(SettingsExit, WritesEveryKeyInOrder) {
  TTestHome home;
  const TExitCase& c = GetParam();
  if (!c.Before.isEmpty()) home.WriteFile("VESNOR.INI", c.Before);
  TProfileDocument file(home.Path("VESNOR.INI"));
  // WriteSettingsAtExit changes only the document; Save is what puts it on disk for the
  // comparison.
  WriteSettingsAtExit(file, ExitSettings(), c.Project);
  file.Save();
  // Compared as std::string so a failure prints both texts readably.
  EXPECT_EQ(home.ReadFile("VESNOR.INI").toStdString(), c.After.toStdString());
}

// When the list is rewritten, the old OpenProject3Files section is dropped and a new one is
// appended after UserDefined, while other projects' sections stay where they were. Keys already in
// WebManager keep their place and take new values; the missing ones follow in the usual order.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsExit,
    ::testing::Values(
        TExitCase{"fresh_file_with_open_files",
                  {},
                  {true, 3, {"/w/b.htm", "/w/a.htm"}},
                  ExitLines(true) + "[OpenProject3Files]\r\n/w/b.htm=\r\n/w/a.htm=\r\n"},
        TExitCase{"not_retained_leaves_open_files_alone",
                  "[OpenProject3Files]\r\n/w/old.htm=\r\n",
                  {false, 3, {"/w/new.htm"}},
                  "[OpenProject3Files]\r\n/w/old.htm=\r\n" + ExitLines(false)},
        TExitCase{
            "retained_replaces_the_old_list",
            "[OpenProject3Files]\r\n/w/old.htm=\r\n[OpenProject2Files]\r\n/w/two.htm=\r\n",
            {true, 3, {"/w/new.htm"}},
            "[OpenProject2Files]\r\n/w/two.htm=\r\n" + ExitLines(true) + "[OpenProject3Files]\r\n/w/new.htm=\r\n"},
        TExitCase{"retained_empty_list_drops_the_section",
                  "[OpenProject3Files]\r\n/w/old.htm=\r\n",
                  {true, 3, {}},
                  ExitLines(true)},
        TExitCase{"no_project_writes_no_open_files", {}, {true, 0, {"/w/x.htm"}}, ExitLines(true)},
        TExitCase{"word_web_editor_and_browsers_untouched",
                  "[WebManager]\r\nWordWeb=1\r\n[Editor]\r\nUndoLevel=5\r\n[Browsers]\r\nRunNetscape=1\r\n",
                  {true, 0, {}},
                  "[WebManager]\r\nWordWeb=1\r\n" + WebManagerKeys(true) +
                      "[Editor]\r\nUndoLevel=5\r\n[Browsers]\r\nRunNetscape=1\r\n" + UserDefinedSection},
        TExitCase{"existing_keys_keep_their_place",
                  "[WebManager]\r\nColorBar=3\r\nVersion=Beta 1\r\n",
                  {true, 0, {}},
                  "[WebManager]\r\nColorBar=160\r\nVersion=Beta 3e\r\n" +
                      WebManagerKeys(true).replace("Version=Beta 3e\r\n", "").replace("ColorBar=160\r\n", "") +
                      UserDefinedSection}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor
