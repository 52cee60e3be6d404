/*
 * Tests a wrapper that drives a control's window scroll bar. The wrapper keeps Position, Limit,
 * PageSize and ClickSize in the full range and maps them onto the Qt bar, scaling a range too
 * large for 16 bits. Each test uses a shown blank control with a vertical wrapper whose OnScroll
 * records every position it reports. The tests then move it through its setters, through
 * ScrollMessage, or through the Qt bar's actions and mouse events, and check both the wrapper's
 * position and the Qt bar's value and range.
 */
#include "editor/WinScrollBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vesnor {
namespace {

// The smallest control with window scroll bars: it paints nothing.
class TBlankControl : public TFlickerFreeControl {
 public:
  using TFlickerFreeControl::TFlickerFreeControl;
  // Counts ClientResized calls, so a test can see the client area change when the bar appears or
  // goes.
  int Resizes = 0;

 protected:
  void PaintRect(const QRect&) override {}
  void ClientResized() override { ++Resizes; }
};

class WinScrollBarTest : public ::testing::Test {
 protected:
  WinScrollBarTest() {
    Control.resize(300, 200);
    Control.show();
    Bar = std::make_unique<TWinScrollBar>(&Control, sbVertical);
    Bar->OnScroll = [this](TWinScrollBar* sender) { Scrolls.push_back(sender->Position()); };
  }
  // The Qt scroll bar that the control holds for its vertical side.
  QScrollBar* Qt() { return Control.WindowScrollBar(sbVertical); }
  // The bar's maximum in the 16-bit sense: last thumb position plus the page.
  int BarMaximum() { return Qt()->maximum() + Qt()->pageStep() - 1; }

  TBlankControl Control;
  std::unique_ptr<TWinScrollBar> Bar;
  std::vector<int> Scrolls;
};

TEST_F(WinScrollBarTest, CreatedWithItsDefaults) {
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Bar->Limit(), 0);
  EXPECT_EQ(Bar->PageSize(), 1);
  EXPECT_EQ(Bar->ClickSize(), 1);
  EXPECT_EQ(Bar->Scale(), 1);
  EXPECT_TRUE(Bar->Tracking());
  EXPECT_TRUE(Bar->Active());
  EXPECT_FALSE(Bar->Visible());
  EXPECT_FALSE(Control.WindowScrollBarVisible(sbVertical));
}

// A page of 40 and a limit of 100000 give scale 4 and a scaled limit of 25000. Position 50000
// shows as 12500. The last two limits put the switch to scaling between 32805 and 32807 for this
// page.
TEST_F(WinScrollBarTest, LargeRangeIsScaledIntoSixteenBits) {
  Bar->SetPageSize(40);
  Bar->SetLimit(100000);
  EXPECT_EQ(Bar->Scale(), 4);
  EXPECT_EQ(Bar->ScaledLimit(), 25000);
  EXPECT_EQ(BarMaximum(), 25000);
  EXPECT_EQ(Qt()->pageStep(), 40);
  EXPECT_TRUE(Bar->Visible());
  EXPECT_TRUE(Control.WindowScrollBarVisible(sbVertical));
  EXPECT_LT(Control.ClientWidth(), 300);  // the bar takes its room

  Bar->SetPosition(50000);
  EXPECT_EQ(Qt()->value(), 12500);

  // A range that fits needs no scaling.
  Bar->SetLimit(32766 + 39);
  EXPECT_EQ(Bar->Scale(), 1);
  Bar->SetLimit(32767 + 40);
  EXPECT_EQ(Bar->Scale(), 2);
}

TEST_F(WinScrollBarTest, ThumbAtTheEndLandsOnTheLimit) {
  Bar->SetPageSize(40);
  Bar->SetLimit(100001);
  ASSERT_EQ(Bar->Scale(), 4);
  // Tracking to the Qt maximum must give the last page's start, 100001 - 39 = 99962, not the
  // maximum times 4.
  Bar->ScrollMessage(scThumbTrack, Qt()->maximum());
  // Position stops where the last page starts: Limit - (PageSize - 1), not a multiple of 4.
  EXPECT_EQ(Bar->Position(), 100001 - 39);
  EXPECT_EQ(Scrolls.back(), 100001 - 39);

  // Short of the end, the thumb scales up.
  Bar->ScrollMessage(scThumbTrack, 1000);
  EXPECT_EQ(Bar->Position(), 4000);
}

TEST_F(WinScrollBarTest, DraggingTheThumbWithTheMouseReachesTheEnd) {
  Bar->SetPageSize(40);
  Bar->SetLimit(100001);
  // Fills a style option from the bar so that the style can give the thumb's rectangle.
  QStyleOptionSlider option;
  option.initFrom(Qt());
  option.orientation = Qt::Vertical;
  option.minimum = Qt()->minimum();
  option.maximum = Qt()->maximum();
  option.sliderPosition = Qt()->sliderPosition();
  option.sliderValue = Qt()->value();
  option.pageStep = Qt()->pageStep();
  option.singleStep = Qt()->singleStep();
  const QRect thumb = Qt()->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, Qt());
  QTest::mousePress(Qt(), Qt::LeftButton, {}, thumb.center());
  // A move with the button held (QTest's own move carries no buttons).
  const QPoint below(thumb.center().x(), Qt()->height() + 50);
  // Sent directly with the left button held, so the bar treats it as a drag past its bottom end.
  QMouseEvent move(QEvent::MouseMove, below, Qt()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Qt(), &move);
  EXPECT_EQ(Bar->Position(), 100001 - 39);  // tracking: the view follows the drag
  QTest::mouseRelease(Qt(), Qt::LeftButton, {}, below);
  EXPECT_EQ(Bar->Position(), 100001 - 39);
  EXPECT_EQ(Qt()->value(), Qt()->maximum());
}

// A page of 10 moves 9, that is PageSize - 1: from 3 to 12, and from 91 to 82. The end is Limit -
// 9 = 91. Each move reports one scroll.
TEST_F(WinScrollBarTest, ArrowsPagesAndEndsMoveByTheirSizes) {
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetClickSize(3);
  Qt()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Bar->Position(), 3);
  Qt()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(Bar->Position(), 12);
  Qt()->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(Bar->Position(), 91);
  Qt()->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(Bar->Position(), 82);
  EXPECT_EQ(Qt()->value(), 82);
  Qt()->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Scrolls, (std::vector<int>{3, 12, 91, 82, 0}));
  // Line down at the end: the position stays and the bar shows it.
  Bar->SetPosition(91);
  Qt()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(Bar->Position(), 91);
  EXPECT_EQ(Qt()->value(), 91);
}

// Without tracking, a thumb track changes nothing, and only the thumb position scrolls. Once
// tracking is back on, a later thumb position of 20 leaves the position at 50, and end scroll adds
// no report.
TEST_F(WinScrollBarTest, WithoutTrackingOnlyTheReleaseScrolls) {
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetTracking(false);
  Bar->ScrollMessage(scThumbTrack, 50);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_TRUE(Scrolls.empty());
  Bar->ScrollMessage(scThumbPosition, 50);
  EXPECT_EQ(Bar->Position(), 50);
  EXPECT_EQ(Scrolls, std::vector<int>{50});
  Bar->SetTracking(true);
  Bar->ScrollMessage(scThumbPosition, 20);
  EXPECT_EQ(Bar->Position(), 50);
  Bar->ScrollMessage(scEndScroll, 0);
  EXPECT_EQ(Scrolls.size(), 1u);
}

// A limit below the page hides both bars and gives back the full client width with a resize. The
// position returns to 0 and is reported.
TEST_F(WinScrollBarTest, LimitBelowThePageHidesTheBarAndScrollsHome) {
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetPosition(60);
  ASSERT_TRUE(Control.WindowScrollBarVisible(sbVertical));
  const int resizes = Control.Resizes;
  Bar->SetLimit(5);
  EXPECT_FALSE(Bar->Visible());
  EXPECT_FALSE(Control.WindowScrollBarVisible(sbVertical));
  EXPECT_EQ(Control.ClientWidth(), 300);
  EXPECT_GT(Control.Resizes, resizes);
  EXPECT_EQ(Bar->Position(), 0);
  ASSERT_FALSE(Scrolls.empty());
  EXPECT_EQ(Scrolls.back(), 0);
}

// The largest position is Limit - (PageSize - 1): 50 - 9 = 41.
TEST_F(WinScrollBarTest, LimitBelowThePositionPullsItBack) {
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetPosition(80);
  Bar->SetLimit(50);
  EXPECT_EQ(Bar->Position(), 41);
  EXPECT_TRUE(Bar->Visible());
}

// While inactive, the wrapper takes the new limit and position, but the Qt bar keeps its old range
// and value. SetActive(true) pushes both to it.
TEST_F(WinScrollBarTest, InactiveBarKeepsTheWindowBarUntilResumed) {
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetActive(false);
  Bar->SetLimit(1000);
  Bar->SetPosition(500);
  EXPECT_EQ(Bar->Position(), 500);
  EXPECT_EQ(BarMaximum(), 100);
  EXPECT_EQ(Qt()->value(), 0);
  Bar->SetActive(true);
  EXPECT_EQ(BarMaximum(), 1000);
  EXPECT_EQ(Qt()->value(), 500);
}

TEST_F(WinScrollBarTest, AssignCopiesTheRangeSettings) {
  TWinScrollBar other(&Control, sbHorizontal);
  Bar->SetPageSize(10);
  Bar->SetLimit(100);
  Bar->SetClickSize(7);
  Bar->SetTracking(false);
  // Copies the limit, page, click size and tracking. The copy shows because its limit is above its
  // page.
  other.Assign(*Bar);
  EXPECT_EQ(other.Limit(), 100);
  EXPECT_EQ(other.PageSize(), 10);
  EXPECT_EQ(other.ClickSize(), 7);
  EXPECT_FALSE(other.Tracking());
  EXPECT_TRUE(other.Visible());
}

}  // namespace
}  // namespace vesnor
