// The main window's logic without widgets: colour bar texts and palette
// editing, fixed texts.
#include "shell/ColorPalette.h"
#include "shell/FrameTexts.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

// One row of the insert table: Name labels the generated test, Entry is the palette text, Style
// and CaseStyle pick the output form, and Inserted is the exact text expected.
struct TColorCase {
  const char* Name;
  const char* Entry;
  TColorInsertStyle Style;
  int CaseStyle;
  const char* Inserted;
};

// Lets gtest print a failing case by its name instead of dumping the struct's raw bytes.
void PrintTo(const TColorCase& c, std::ostream* os) { *os << c.Name; }

class ColorInsert : public ::testing::TestWithParam<TColorCase> {};

TEST_P(ColorInsert, GivesTheTextOfTheCheckedStyle) {
  const TColorCase& c = GetParam();
  EXPECT_EQ(ColorInsertText(c.Entry, c.Style, c.CaseStyle).toStdString(), c.Inserted);
}

using enum TColorInsertStyle;

// In every row the inserted colour reverses the entry's three byte pairs, so "0080FF" becomes
// "FF8000". CaseStyle 0 keeps the uppercase form, while the rows with 1 and 2 give lowercase
// keywords and hex digits.
INSTANTIATE_TEST_SUITE_P(Cases, ColorInsert,
                         ::testing::Values(TColorCase{"color_only_as_written", "0080FF", ciColorOnly, 0, "FF8000"},
                                           TColorCase{"color_only_lower", "0080FF", ciColorOnly, 2, "ff8000"},
                                           TColorCase{"bgcolor_as_written", "AABBCC", ciAsBgcolor, 0,
                                                      "BGCOLOR=\"#CCBBAA\""},
                                           TColorCase{"bgcolor_lower", "AABBCC", ciAsBgcolor, 1, "bgcolor=\"#ccbbaa\""},
                                           TColorCase{"color_as_written", "123456", ciAsColor, 0, "COLOR=\"#563412\""},
                                           TColorCase{"color_lower", "123456", ciAsColor, 2, "color=\"#563412\""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ColorBarHit, SixteenCellsOfTen) {
  // A 160-pixel bar with 16 entries has cells of 10 pixels: x = 35 lies in the fourth.
  EXPECT_EQ(PaletteIndexAt(35, 10, 16), 3);
  // The edges: pixel 0 falls in the first cell and 159 in the last, while 160 / 10 = 16 is one
  // past the last index.
  EXPECT_EQ(PaletteIndexAt(0, 10, 16), 0);
  EXPECT_EQ(PaletteIndexAt(159, 10, 16), 15);
  EXPECT_EQ(PaletteIndexAt(160, 10, 16), std::nullopt);
  // A bar with only 3 entries has no cell 3, so the same x misses. A negative x also misses,
  // although integer division of -1 by 10 would give 0.
  EXPECT_EQ(PaletteIndexAt(35, 10, 3), std::nullopt);
  EXPECT_EQ(PaletteIndexAt(-1, 10, 16), std::nullopt);
}

TEST(ColorBarPalette, ValuesForPainting) {
  // The palette text is read as one hex number in the order written, unlike the reversed pairs of
  // the insert text. Text that is not hex gives no colour.
  EXPECT_EQ(PaletteColor("0000FF"), TColor(0xFF));
  EXPECT_EQ(PaletteColor("FF0000"), TColor(0xFF0000));
  EXPECT_EQ(PaletteColor("zz"), std::nullopt);
}

TEST(ColorBarPalette, CustomColorsCarryThePalette) {
  // Each palette entry becomes a named custom colour, lettered from A in palette order.
  EXPECT_EQ(CustomColorsOf({"0000FF", "00FF00"}), QStringList({"ColorA=0000FF", "ColorB=00FF00"}));
  EXPECT_TRUE(CustomColorsOf({}).isEmpty());
}

TEST(ColorBarPalette, AddColorDropsUnassignedWhite) {
  // Both the six-digit and the eight-digit white entries count as unassigned and are dropped,
  // while the other entries keep their order.
  const TAddColorResult r = PaletteFromCustomColors(
      {"ColorA=0000FF", "ColorB=FFFFFFFF", "ColorC=FFFFFF", "ColorD=00FF00", "ColorE=FFFFFFFF"});
  EXPECT_EQ(r.Palette, QStringList({"0000FF", "00FF00"}));
  EXPECT_EQ(r.Shown, r.Palette);
  EXPECT_EQ(texts::AddedColor("0000FF"), "/0000FF/");
  // A list that holds only white yields an empty palette.
  EXPECT_TRUE(PaletteFromCustomColors({"ColorA=FFFFFF"}).Palette.isEmpty());
}

TEST(FrameTexts, Messages) {
  EXPECT_EQ(texts::FrameCaption("Home"), "Vesnor [Home]");
  // The tab count comes first, then the index of the missing tab.
  EXPECT_EQ(texts::TabBugreport(2, 5), "Bugreport: With a FileTabs count of 2, FileTab 5 does not exist.");
  EXPECT_EQ(texts::FileGone("/w/a.htm"), "/w/a.htm does not exist anymore and has been removed from the projectlist.");
  EXPECT_EQ(texts::LineChar(1, 0), "Line 1 Char 0");
  EXPECT_EQ(texts::PathText("/w/a.htm"), "  /w/a.htm");
}

}  // namespace
}  // namespace vesnor
