// TAGSMAN.INI: where the tag manager and the tag editor stand.

#include "usertags/TagWindowPlaces.h"

#include "TestHome.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

// With no file every value takes its default. A written file is then read case-blind in section
// and key names ("tageditor", "offsetx"). Width=0x20 is taken as the number 32 and lands in the
// viewer's fourth field. Height=tall cannot be read as a number, so it keeps its default of 260.
TEST(TagWindowPlaces, MissingValuesGiveTheDefaults) {
  test::TTestHome home;
  const TTagWindowPlaces none = ReadTagWindowPlaces(home.Path("TAGSMAN.INI"));
  EXPECT_EQ(none.Viewer, (TTagViewerPlace{100, 1, 260, 180}));
  EXPECT_EQ(none.Editor, (TTagEditorPlace{1, 300}));
  home.WriteFile("TAGSMAN.INI", "[TagViewer]\r\nWidth=0x20\r\nHeight=tall\r\n[tageditor]\r\noffsetx=5\r\n");
  const TTagWindowPlaces some = ReadTagWindowPlaces(home.Path("TAGSMAN.INI"));
  EXPECT_EQ(some.Viewer, (TTagViewerPlace{100, 1, 260, 32}));
  EXPECT_EQ(some.Editor, (TTagEditorPlace{1, 5}));
}

// The hand-written comment and the existing OFFSETY line keep their place, and the editor's
// missing OFFSETX is added after them. The absent TagViewer section is added at the end. Each
// field goes to its own key in order: viewer {OffsetY, OffsetX, Height, Width}, editor {OffsetY,
// OffsetX}.
TEST(TagWindowPlaces, AllSixAreWrittenAndReadBack) {
  test::TTestHome home;
  home.WriteFile("TAGSMAN.INI", "; placed by hand\r\n[TagEditor]\r\nOFFSETY=7\r\n");
  const TTagWindowPlaces places{{10, 20, 300, 200}, {30, 40}};
  WriteTagWindowPlaces(home.Path("TAGSMAN.INI"), places);
  EXPECT_EQ(ReadTagWindowPlaces(home.Path("TAGSMAN.INI")), places);
  EXPECT_EQ(home.ReadFile("TAGSMAN.INI"),
            "; placed by hand\r\n[TagEditor]\r\nOFFSETY=30\r\nOFFSETX=40\r\n"
            "[TagViewer]\r\nOFFSETY=10\r\nOFFSETX=20\r\nHeight=300\r\nWidth=200\r\n");
}

}  // namespace
}  // namespace vesnor
