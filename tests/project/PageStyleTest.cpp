/*
 * Checks how a page style converts to and from its two stored texts. A page style is five colour
 * overrides plus an optional background image. One stored text is a row of body attributes such as
 * BGCOLOR="#RRGGBB"; the other is an image path. With and WithImage build expected pages, and
 * PrintTo shows them on failure. The parse table feeds both texts to ParseStyle and compares the
 * whole page. The build table checks BuildColorStyle and BuildImageStyle output, then parses that
 * output back so each case is also a round trip.
 */
#include "project/PageStyle.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

using enum TStyleColor;

// A page with the given colours set (platform order 0x00BBGGRR).
TPageStyle With(std::initializer_list<std::pair<TStyleColor, TColor>> colors) {
  // Each listed colour is marked overridden with its value; a colour listed twice ends with the
  // last value given.
  TPageStyle style;
  // The pair is {Override, Color}, the same two fields PrintTo reads, so true makes the colour
  // count as set.
  for (const auto& [which, color] : colors) style[which] = {true, color};
  return style;
}

// Only the image fields change; the colours stay as a default page has them.
TPageStyle WithImage(const QString& imageText) {
  TPageStyle style;
  style.UseImage = true;
  style.ImageText = imageText;
  return style;
}

// gtest calls this to show a TPageStyle in failure messages. Each overridden colour prints as
// attribute=hex in platform order, then the image flag and its text.
void PrintTo(const TPageStyle& s, std::ostream* os) {
  for (const TStyleColor which : StyleColors)
    if (s[which].Override) *os << StyleAttribute(which).toStdString() << "=" << std::hex << s[which].Color << " ";
  *os << (s.UseImage ? "image " : "no image ") << s.ImageText.toStdString();
}

// ---- parsing: the Style page filled from the stored texts ----

struct TParseCase {
  // Name also becomes the test name suffix through the last argument of INSTANTIATE_TEST_SUITE_P.
  // It must therefore be unique and made only of letters, digits and underscores.
  const char* Name;
  QString ColorStyle, ImageStyle;
  TPageStyle Expected;
};
// Prints only the case name, so a failure names the row rather than dumping two pages.
void PrintTo(const TParseCase& c, std::ostream* os) { *os << c.Name; }

class ParseStyleCases : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseStyleCases, SetsTheBoxesTheTextsName) {
  // The whole page is compared, so each case also proves that no other colour box or image field
  // was touched.
  EXPECT_EQ(ParseStyle(GetParam().ColorStyle, GetParam().ImageStyle), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseStyleCases,
    ::testing::Values(
        TParseCase{"background_alone", "BGCOLOR=\"#FF8000\" ", "", With({{scBackground, 0x0080FF}})},
        TParseCase{"text_alone", "TEXT=\"#102030\" ", "", With({{scText, 0x302010}})},
        TParseCase{"link_alone", "LINK=\"#0000FF\" ", "", With({{scLink, 0xFF0000}})},
        TParseCase{"active_link_alone", "ALINK=\"#FF0000\" ", "", With({{scActiveLink, 0x0000FF}})},
        TParseCase{"visited_link_alone", "VLINK=\"#00FF00\" ", "", With({{scVisitedLink, 0x00FF00}})},
        TParseCase{"all_five_together",
                   "BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#800080\" ", "",
                   With({{scBackground, 0xFFFFFF},
                         {scText, 0x000000},
                         {scLink, 0xFF0000},
                         {scActiveLink, 0x0000FF},
                         {scVisitedLink, 0x800080}})},
        // "LINK" inside "ALINK" and "VLINK" is not the link colour.
        TParseCase{"link_not_found_inside_alink_and_vlink", "ALINK=\"#FF0000\" VLINK=\"#00FF00\" ", "",
                   With({{scActiveLink, 0x0000FF}, {scVisitedLink, 0x00FF00}})},
        TParseCase{"lower_case_hex_digits", "BGCOLOR=\"#ffcc00\" ", "", With({{scBackground, 0x00CCFF}})},
        TParseCase{"none_resets_the_page", "None", "None", TPageStyle()},
        TParseCase{"empty_resets_the_page", "", "", TPageStyle()},
        TParseCase{"bad_hex_value_clears_its_box_only", "BGCOLOR=\"#GG0000\" TEXT=\"#123456\" ", "",
                   With({{scText, 0x563412}})},
        // Five digits and a quote would read as another colour.
        TParseCase{"value_cut_short_clears_its_box", "TEXT=\"#12345\"", "", TPageStyle()},
        TParseCase{"value_at_the_very_end_cut_short", "LINK=\"#FF", "", TPageStyle()},
        TParseCase{"image_style", "", "img\\bg.gif", WithImage("Project_Root:\\img\\bg.gif")},
        TParseCase{"image_style_of_five_characters", "", "b.gif", WithImage("Project_Root:\\b.gif")},
        TParseCase{"image_style_of_four_characters_is_none", "", "b.gi", TPageStyle()},
        TParseCase{"image_style_none", "", "None", TPageStyle()},
        TParseCase{"colours_and_image", "TEXT=\"#000000\" ", "bg.jpg",
                   [] {
                     // This case needs both parts set, so it is built by a lambda called at once:
                     // the image page first, then text overridden to 0, which is black in either
                     // byte order.
                     TPageStyle s = WithImage("Project_Root:\\bg.jpg");
                     s[scText] = {true, 0};
                     return s;
                   }()}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- building: the texts stored from the Style page ----

struct TBuildCase {
  const char* Name;
  // Style is the page as the form holds it; ColorStyle and ImageStyle are the exact texts that
  // must be stored for it.
  TPageStyle Style;
  QString ColorStyle, ImageStyle;
};
void PrintTo(const TBuildCase& c, std::ostream* os) { *os << c.Name; }

class BuildStyleCases : public ::testing::TestWithParam<TBuildCase> {};

// Attributes come out in a fixed order with a blank after each: background, text, link, active
// link, visited link. The With list in the all_in_the_order case is reversed to show this.
TEST_P(BuildStyleCases, WritesEachColourSetInItsOrder) {
  EXPECT_EQ(BuildColorStyle(GetParam().Style), GetParam().ColorStyle);
  EXPECT_EQ(BuildImageStyle(GetParam().Style), GetParam().ImageStyle);
}

TEST_P(BuildStyleCases, ParsesBackToTheSamePage) {
  const TBuildCase& c = GetParam();
  // The round trip expects the same page back, except when nothing was stored for the image.
  TPageStyle expected = c.Style;
  // No image stored is no image shown, whatever the edit held.
  if (c.ImageStyle.isEmpty()) {
    // Without a stored image the parser gives the default image fields.
    // WithImage("Project_Root:\\") stores "" and so parses back with UseImage false and the
    // default ImageText.
    expected.UseImage = false;
    expected.ImageText = TPageStyle().ImageText;
  }
  EXPECT_EQ(ParseStyle(c.ColorStyle, c.ImageStyle), expected);
}

// Building reverses the bytes back into #RRGGBB: 0x0080FF is written as "#FF8000". An image edit
// holding only the root prefix stores no image text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuildStyleCases,
    ::testing::Values(
        TBuildCase{"nothing_set", TPageStyle(), "", ""},
        TBuildCase{"background_alone", With({{scBackground, 0x0080FF}}), "BGCOLOR=\"#FF8000\" ", ""},
        TBuildCase{"text_alone", With({{scText, 0x302010}}), "TEXT=\"#102030\" ", ""},
        TBuildCase{"link_alone", With({{scLink, 0xFF0000}}), "LINK=\"#0000FF\" ", ""},
        TBuildCase{"active_link_alone", With({{scActiveLink, 0x0000FF}}), "ALINK=\"#FF0000\" ", ""},
        TBuildCase{"visited_link_alone", With({{scVisitedLink, 0x00FF00}}), "VLINK=\"#00FF00\" ", ""},
        TBuildCase{"all_in_the_order_of_the_attributes",
                   With({{scVisitedLink, 0x800080},
                         {scActiveLink, 0x0000FF},
                         {scLink, 0xFF0000},
                         {scText, 0x000000},
                         {scBackground, 0xFFFFFF}}),
                   "BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#800080\" ", ""},
        TBuildCase{"image_below_the_root", WithImage("Project_Root:\\img\\bg.gif"), "", "img\\bg.gif"},
        TBuildCase{"image_edit_without_a_path", WithImage("Project_Root:\\"), "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// ImageText still names a file here, yet only the cleared flag counts and nothing is stored.
TEST(PageStyle, ClearingUseImageStoresNoImage) {
  TPageStyle style = WithImage("Project_Root:\\bg.gif");
  style.UseImage = false;
  EXPECT_EQ(BuildImageStyle(style), "");
}

// The value 0x123456 is present but Override is false; the flag alone decides whether a colour is
// written.
TEST(PageStyle, AColourNotSetIsNotStoredWhateverItsValue) {
  TPageStyle style;
  style[scLink] = {false, 0x123456};
  EXPECT_EQ(BuildColorStyle(style), "");
}

}  // namespace
}  // namespace vesnor
