// The main window on a screen at scale factor 2: the editor paints at the screen's own pixels, not a
// half-size picture blown up, and the toolbar and dialogs clip nothing.
#include "search/FindForm.h"
#include "search/SearchState.h"
#include "shell/EditorSettings.h"
#include "shell/EditorSettingsForm.h"

#include "LookChecks.h"

#include <QImage>

namespace vesnor {
namespace {

using namespace test;

// The whole program runs at scale factor 2: set before its application starts.
const bool ScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

const QByteArray Line = "<P>Sharp letters at twice the pixels, line after line.</P>";

class HighDpiTest : public LookFixture {
 protected:
  void SetUp() override {
    LookFixture::SetUp();
    ASSERT_TRUE(ScaledScreen);
    ASSERT_EQ(qApp->devicePixelRatio(), 2);
  }
};

// Blocks of 2 by 2 pixels that are not of one colour: none in a picture
// painted at half the size and doubled.
int MixedBlocks(const QImage& image, const QRect& area) {
  int mixed = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2)
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const QRgb p = image.pixel(x, y);
      if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p) ++mixed;
    }
  return mixed;
}

TEST_F(HighDpiTest, TheEditorPaintsItsTextCaretAndSelectionAtTheScreensPixels) {
  TEditForm* form = OpenPage(Line, 40);
  THTMLEditor* memo = Memo(*form);
  TextStart(form);
  SelectRight(form, 8);
  Idle();
  ASSERT_EQ(memo->devicePixelRatio(), 2);

  const QImage image = memo->grab(memo->ClientRect()).toImage();
  ASSERT_EQ(image.devicePixelRatio(), 2);
  ASSERT_EQ(image.width(), 2 * memo->ClientWidth());
  // The text of the first rows has edges finer than a logical pixel.
  const QRect rows(0, 0, image.width() / 2, 2 * 3 * memo->LineHeight());
  EXPECT_GT(MixedBlocks(image, rows), 50);

  // The selection inverts the first row's whole height in the screen's
  // pixels (black on the light default palette), and not a pixel more.
  const int x = 2 * 10;  // within "<P>"
  const int rowEnd = 2 * memo->LineHeight();
  EXPECT_LT(QColor(image.pixel(x, 0)).lightness(), 64);
  EXPECT_LT(QColor(image.pixel(x, rowEnd - 1)).lightness(), 64);
  EXPECT_GT(QColor(image.pixel(x, rowEnd)).lightness(), 192);
}

TEST_F(HighDpiTest, ToolbarCaptionsAndPicturesAreWhole) {
  OpenPage(Line, 40);
  ExpectToolbarWhole(*Frame);
  // The pictures come at the screen's pixels.
  const QToolButton* cut = Button(*Frame, "CutButton");
  const QPixmap picture = cut->icon().pixmap(cut->iconSize(), 2);
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), cut->iconSize());
  EXPECT_EQ(picture.width(), 2 * cut->iconSize().width());
}

TEST_F(HighDpiTest, FindAndEditorSettingsDialogsClipNothing) {
  Make();
  TSearchState state;
  state.TypedSearch = "Vesnor";
  TFindForm find(state, false, Frame.get());
  find.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&find));
  ExpectNothingClipped(find);

  TEditorSettingsForm settings(TEditorSettings{}, Frame.get());
  settings.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
  ExpectNothingClipped(settings);
}

}  // namespace
}  // namespace vesnor
