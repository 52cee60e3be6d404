/*
 * Checks the logic behind the editor settings dialog without its widgets.
 * TEditorSettingsDialogLogic is built from the current fields and offers them back through
 * Initial. Confirm normalises what was entered, copies it into the fields, writes the Editor
 * section of the profile file and returns which changes the open windows must hear.
 * ReadEditorSettings reads that section back, using defaults for missing or unknown values. A
 * failed write raises EProfileWriteError after the fields are already stored.
 */
#include "shell/EditorSettings.h"

#include "platform/ProfileFile.h"

#include "TestHome.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TTestHome;

struct TUndoCase {
  const char* Name;
  int Entered;
  int Stored;
};

void PrintTo(const TUndoCase& c, std::ostream* os) { *os << c.Name; }

class EditorSettingsUndo : public ::testing::TestWithParam<TUndoCase> {};

// The fields start at 20, so a stored 10 can only come from the replacement and not from the old
// value. The profile read defaults to -1, so a missing key would show.
TEST_P(EditorSettingsUndo, OutOfRangeBecomesTen) {
  TTestHome home;
  TProfileFile file(home.Path("VESNOR.INI"));
  TEditorSettings fields;
  fields.UndoLevel = 20;
  TEditorSettings entered = fields;
  entered.UndoLevel = GetParam().Entered;
  TEditorSettingsDialogLogic(fields).Confirm(entered, fields, file);
  EXPECT_EQ(fields.UndoLevel, GetParam().Stored);
  EXPECT_EQ(file.ReadInteger("Editor", "UndoLevel", -1), GetParam().Stored);
}

// The kept range is 1 to 1000 inclusive: 0, -3 and 1001 become 10, while 1, 50 and 1000 stay as
// entered.
INSTANTIATE_TEST_SUITE_P(Cases, EditorSettingsUndo,
                         ::testing::Values(TUndoCase{"zero", 0, 10}, TUndoCase{"negative", -3, 10},
                                           TUndoCase{"one", 1, 1}, TUndoCase{"thousand", 1000, 1000},
                                           TUndoCase{"thousand_and_one", 1001, 10}, TUndoCase{"fifty", 50, 50}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(EditorSettingsDialog, WritesTheKeysInOrder) {
  TTestHome home;
  TProfileFile file(home.Path("VESNOR.INI"));
  TEditorSettings fields;
  // The initializer follows the field order: paragraph style, open and close texts, Strong,
  // Emphasis, case style, FakeWWW, undo level, new line end and new encoding. The Colouring,
  // CloseTags and KeepIndent aids come last.
  const TEditorSettings entered{psContainer,         "^p<P>", "", true,           false,
                                csUpperCase,         false,   99, TLineEnd::leLF, TTextEncoding::teWindows1252,
                                {false, true, false}};
  TEditorSettingsDialogLogic(fields).Confirm(entered, fields, file);
  EXPECT_EQ(fields, entered);
  // Enums and booleans are written as numbers, so psContainer is 1, csUpperCase 0, leLF 1 and
  // teWindows1252 0. Every line ends in CR LF.
  EXPECT_EQ(home.ReadFile("VESNOR.INI").toStdString(),
            "[Editor]\r\n"
            "Paragraph Style=1\r\n"
            "Paragraph Open=^p<P>\r\n"
            "Paragraph Close=\r\n"
            "Strong=1\r\n"
            "Emphasis=0\r\n"
            "Case Style=0\r\n"
            "FakeWWW=0\r\n"
            "UndoLevel=99\r\n"
            "NewLineEnd=1\r\n"
            "NewEncoding=0\r\n"
            "Colouring=0\r\n"
            "CloseTags=1\r\n"
            "KeepIndent=0\r\n");
  // An empty closing text reads back as empty, not as a default.
  EXPECT_EQ(ReadEditorSettings(file.Load()), entered);
}

TEST(EditorSettingsDialog, NewDocumentsAreUtf8WithCrLfUnlessAKnownValueSaysOtherwise) {
  struct {
    const char* Section;
    TLineEnd LineEnd;
    TTextEncoding Encoding;
  } cases[] = {
      {"", TLineEnd::leCRLF, TTextEncoding::teUTF8},
      {"NewLineEnd=1\r\nNewEncoding=0\r\n", TLineEnd::leLF, TTextEncoding::teWindows1252},
      {"NewLineEnd=0\r\nNewEncoding=1\r\n", TLineEnd::leCRLF, TTextEncoding::teUTF8},
      {"NewLineEnd=7\r\nNewEncoding=-1\r\n", TLineEnd::leCRLF, TTextEncoding::teUTF8},
  };
  for (const auto& c : cases) {
    TTestHome home;
    home.WriteFile("VESNOR.INI", QByteArray("[Editor]\r\n") + c.Section);
    const TEditorSettings read = ReadEditorSettings(TProfileFile(home.Path("VESNOR.INI")).Load());
    EXPECT_EQ(read.NewLineEnd, c.LineEnd) << c.Section;
    EXPECT_EQ(read.NewEncoding, c.Encoding) << c.Section;
  }
}

TEST(EditorSettingsDialog, LoadsFromTheFieldsItStartedWith) {
  const TEditorSettings current{
      psCustomized,       "<DIV>", "</DIV>", true, true, csLowerCase, false, 7, TLineEnd::leCRLF, TTextEncoding::teUTF8,
      {true, false, true}};
  // Initial hands back the settings the logic was constructed with, unchanged.
  EXPECT_EQ(TEditorSettingsDialogLogic(current).Initial(), current);
}

struct TChangeCase {
  const char* Name;
  void (*Change)(TEditorSettings&);
  TEditorSettingsChanges Expected;
};

void PrintTo(const TChangeCase& c, std::ostream* os) { *os << c.Name; }

class EditorSettingsChanges : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(EditorSettingsChanges, ReportsWhatTheWindowsMustHear) {
  TTestHome home;
  TProfileFile file(home.Path("VESNOR.INI"));
  TEditorSettings fields;
  TEditorSettings entered = fields;
  GetParam().Change(entered);
  // The four flags are, in order, FakeWWW, case style, undo level and the editing aids; paragraph
  // and bold changes need no flag. The default fields have FakeWWW and every aid on, so turning
  // one off counts as a change.
  EXPECT_EQ(TEditorSettingsDialogLogic(fields).Confirm(entered, fields, file), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditorSettingsChanges,
    ::testing::Values(
        TChangeCase{"nothing", [](TEditorSettings&) {}, {false, false, false, false}},
        TChangeCase{"paragraph_and_bold_only",
                    [](TEditorSettings& s) {
                      s.ParagraphStyle = psContainer;
                      s.Strong = true;
                    },
                    {false, false, false, false}},
        TChangeCase{"fake_www", [](TEditorSettings& s) { s.FakeWWW = false; }, {true, false, false, false}},
        TChangeCase{"case_style", [](TEditorSettings& s) { s.CaseStyle = csUpperCase; }, {false, true, false, false}},
        TChangeCase{"undo_level", [](TEditorSettings& s) { s.UndoLevel = 11; }, {false, false, true, false}},
        // 0 becomes 10, the level it already had: nothing to pass on.
        TChangeCase{
            "undo_level_normalised_back", [](TEditorSettings& s) { s.UndoLevel = 0; }, {false, false, false, false}},
        TChangeCase{"colouring", [](TEditorSettings& s) { s.Aids.Colouring = false; }, {false, false, false, true}},
        TChangeCase{"close_tags", [](TEditorSettings& s) { s.Aids.CloseTags = false; }, {false, false, false, true}},
        TChangeCase{"keep_indent", [](TEditorSettings& s) { s.Aids.KeepIndent = false; }, {false, false, false, true}},
        TChangeCase{"all_three",
                    [](TEditorSettings& s) {
                      s.FakeWWW = false;
                      s.CaseStyle = csLowerCase;
                      s.UndoLevel = 500;
                    },
                    {true, true, true, false}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EditorSettingsDialog, FailedWriteStillStoresTheFields) {
  TTestHome home;
  // A plain file stands where the profile's directory should be, so the write cannot succeed.
  home.WriteFile("blocker", "not a directory");
  TProfileFile file(home.Path("blocker/VESNOR.INI"));
  TEditorSettings fields;
  TEditorSettings entered = fields;
  entered.Strong = true;
  try {
    TEditorSettingsDialogLogic(fields).Confirm(entered, fields, file);
    // Reached only if Confirm returns without throwing.
    FAIL() << "no error raised";
  } catch (const EProfileWriteError& e) {
    EXPECT_EQ(QString::fromStdString(e.what()), "Unable to write to " + home.Path("blocker/VESNOR.INI"));
  }
  // The fields were updated before the write failed, so the entered value is kept even though the
  // file is not written.
  EXPECT_TRUE(fields.Strong);
}

}  // namespace
}  // namespace vesnor
