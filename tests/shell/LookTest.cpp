// The main window as it looks: toolbar buttons whole, with the desktop's
// pictures for the standard actions and styled captions for the tags;
// scroll bar thumbs that stand out; a dark desktop palette reaching the
// editor windows.
#include "shell/DesktopLook.h"
#include "shell/ToolbarLook.h"

#include "DarkPalette.h"
#include "LookChecks.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>

namespace vesnor {
namespace {

using namespace test;

const QByteArray Line = "<P>Vesnor writes web pages by hand, line after line.</P>";

// Each test leaves the application's style, palette and icon theme as it found them.
class LookTest : public LookFixture {
 protected:
  QString StyleName = QApplication::style()->name();
  QPalette Palette = QApplication::palette();
  QString IconTheme = QIcon::themeName();
  QStringList IconThemePaths = QIcon::themeSearchPaths();
  QFont Font = QApplication::font();

  ~LookTest() override {
    Frame.reset();
    QApplication::setStyle(StyleName);
    QApplication::setPalette(Palette);
    QApplication::setFont(Font);
    QIcon::setThemeSearchPaths(IconThemePaths);
    QIcon::setThemeName(IconTheme);
  }
};

TEST_F(LookTest, EveryToolbarButtonShowsItsWholeCaptionOrPicture) {
  OpenPage(Line, 80);
  ExpectToolbarWhole(*Frame);
}

TEST_F(LookTest, ALargerDesktopFontGrowsTheButtonsAndTheirPictures) {
  OpenPage(Line, 10);
  const QSize usual = Button(*Frame, "CutButton")->iconSize();
  const int usualHeight = Button(*Frame, "H1Button")->height();
  Frame.reset();

  QFont large = Font;
  large.setPointSizeF(Font.pointSizeF() * 1.75);
  QApplication::setFont(large);
  OpenPage(Line, 10);
  Frame->resize(1800, 900);
  Idle();
  ExpectToolbarWhole(*Frame);
  EXPECT_GT(Button(*Frame, "CutButton")->iconSize().width(), usual.width());
  EXPECT_GT(Button(*Frame, "H1Button")->height(), usualHeight);
}

TEST_F(LookTest, StandardActionsShowPicturesAndTagButtonsTheirStyledCaptions) {
  Make();
  for (const char* name : {"CutButton", "CopyButton", "PasteButton", "EraseButton", "TestButton", "FTPButton",
                           "FileButton1", "FileButton2", "FileButton3", "FileButton4"}) {
    const QToolButton* button = Button(*Frame, name);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
    EXPECT_FALSE(button->icon().isNull()) << name;
    // The caption still names the button for a screen reader.
    EXPECT_EQ(button->accessibleName(), button->text()) << name;
  }
  struct TStyled {
    const char* Name;
    bool Bold, Italic, Underline;
  };
  for (const TStyled& s : {TStyled{"StyleButton1", true, false, false}, TStyled{"StyleButton2", false, true, false},
                           TStyled{"StyleButton3", false, false, true}, TStyled{"StyleButton4", false, false, false},
                           TStyled{"H1Button", false, false, false}, TStyled{"LinkButton1", false, false, false}}) {
    const QToolButton* button = Button(*Frame, s.Name);
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextOnly) << s.Name;
    EXPECT_EQ(button->font().bold(), s.Bold) << s.Name;
    EXPECT_EQ(button->font().italic(), s.Italic) << s.Name;
    EXPECT_EQ(button->font().underline(), s.Underline) << s.Name;
  }
}

// A desktop icon theme that has a picture wins over Vesnor's own; Vesnor's
// own stands in for the pictures the theme lacks.
TEST_F(LookTest, PicturesComeFromTheDesktopsIconThemeFirst) {
  QTemporaryDir themes;
  const QString dir = themes.path() + "/desk/16x16/actions";
  ASSERT_TRUE(QDir().mkpath(dir));
  QFile index(themes.path() + "/desk/index.theme");
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write("[Icon Theme]\nName=Desk\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nContext=Actions\n");
  index.close();
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(dir + "/edit-cut.png"));
  QIcon::setThemeSearchPaths({themes.path()});
  QIcon::setThemeName("desk");

  const QIcon cut = ToolIcon("edit-cut");
  EXPECT_EQ(cut.name(), "edit-cut");
  EXPECT_EQ(cut.pixmap(16).toImage().pixel(8, 8), QColor(Qt::red).rgb());
  const QIcon copy = ToolIcon("edit-copy");
  EXPECT_TRUE(copy.name().isEmpty());
  const QImage own = copy.pixmap(16).toImage();
  ASSERT_FALSE(own.isNull());
  EXPECT_NE(own.pixel(8, 8), QColor(Qt::red).rgb());
}

// The picture size follows the font, at a size the pictures are drawn at.
TEST(ToolIconSize, FollowsTheFont) {
  struct TCase {
    int PixelSize;
    int Edge;
  };
  for (const TCase c : {TCase{8, 16}, TCase{12, 20}, TCase{14, 24}, TCase{22, 36}}) {
    QFont font;
    font.setPixelSize(c.PixelSize);
    const QSize size = ToolIconSize(QFontMetrics(font));
    EXPECT_EQ(size.height(), size.width());
    EXPECT_GE(size.height(), QFontMetrics(font).height()) << c.PixelSize;
    EXPECT_EQ(size.width() % 4, 0) << c.PixelSize;
  }
}

// The thumb's middle against the middle of the track below it, as painted.
int ThumbContrast(QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = option.sliderValue = bar.value();
  option.pageStep = bar.pageStep();
  option.singleStep = bar.singleStep();
  option.subControls = QStyle::SC_All;
  const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
  const QRect track = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddPage, &bar);
  const QImage image = bar.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const auto at = [&](QPoint p) { return Lightness(image.pixel((QPointF(p) * ratio).toPoint())); };
  return std::abs(at(thumb.center()) - at(track.center()));
}

TEST_F(LookTest, ScrollBarThumbsStandOutOnALightAndADarkDesktop) {
  ApplyDesktopLook();
  for (const bool dark : {false, true}) {
    if (dark) {
      UseDarkDesktop();
      ApplyDesktopLook();
    }
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(20);
    bar.resize(bar.sizeHint().width(), 300);
    EXPECT_GE(ThumbContrast(bar), 60) << (dark ? "dark" : "light");

    // The editor's own bar.
    TEditForm* form = OpenPage(Line, 80);
    Frame->show();
    QScrollBar* own = Memo(*form)->WindowScrollBar(sbVertical);
    ASSERT_TRUE(own->isVisible());
    EXPECT_GE(ThumbContrast(*own), 60) << (dark ? "dark" : "light");
    Frame.reset();
  }
}

TEST_F(LookTest, ADarkDesktopPaletteReachesTheEditorWindows) {
  UseDarkDesktop();
  ApplyDesktopLook();
  TEditForm* form = OpenPage(Line, 80);
  THTMLEditor* memo = Memo(*form);
  const QPalette dark = DarkPalette();
  EXPECT_EQ(Frame->palette().color(QPalette::Window), dark.color(QPalette::Window));

  const QImage image = memo->grab(memo->ClientRect()).toImage();
  // Past the end of the lines: the editor's background is the palette's.
  const QPoint empty(image.width() - 2, memo->LineHeight() / 2);
  EXPECT_EQ(QColor(image.pixel(empty)), dark.color(QPalette::Base));
  // The text of the first row is light on it.
  int brightest = 0;
  for (int x = 0; x < image.width() / 2; ++x)
    for (int y = 0; y < memo->LineHeight(); ++y) brightest = std::max(brightest, Lightness(image.pixel(x, y)));
  EXPECT_GE(brightest, 200);
}

}  // namespace
}  // namespace vesnor
