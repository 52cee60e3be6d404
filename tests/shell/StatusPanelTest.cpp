// The status panel on its own: the drag handle resizes the colour bar with
// the mouse and takes every other event without reading it as a mouse event.
#include "shell/StatusPanel.h"

#include "shell/ColorBar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace vesnor {
namespace {

class StatusPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Panel = std::make_unique<TStatusPanel>();
    Panel->resize(800, 22);
    Panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Panel.get()));
    Panel->SetColorBarWidth(40);
  }

  // Moves the mouse, held or not, by `dx` from the point pressed at.
  void MoveBy(int dx, Qt::MouseButtons held) {
    QWidget* drag = Panel->DragPanel;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), drag->mapToGlobal(QPointF(5, 5)) + QPointF(dx, 0), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(drag, &move);
  }

  // Where the bar ends when the mouse is `dx` right of the pressed point.
  int WidthAt(int dx) const {
    return Panel->DragPanel->mapTo(Panel.get(), QPoint(5, 5)).x() + dx - Panel->PaintBox1->x();
  }

  std::unique_ptr<TStatusPanel> Panel;
};

TEST_F(StatusPanelTest, OtherEventsDuringADragChangeNothing) {
  QWidget* drag = Panel->DragPanel;
  QTest::mousePress(drag, Qt::LeftButton, {}, QPoint(5, 5));
  MoveBy(-30, Qt::LeftButton);
  const int width = WidthAt(-30);
  ASSERT_EQ(Panel->ColorBarWidth(), width);

  // Events of other kinds reach the handle's filter too; none of them is a
  // mouse event, so none may be read as one.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(drag, &key);
  QWheelEvent wheel(QPointF(5, 5), drag->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::LeftButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(drag, &wheel);
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(drag, &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(drag, &leave);
  drag->update();
  QApplication::processEvents();
  EXPECT_EQ(Panel->ColorBarWidth(), width);

  // The drag goes on after them.
  MoveBy(50, Qt::LeftButton);
  EXPECT_EQ(Panel->ColorBarWidth(), WidthAt(50));
  QTest::mouseRelease(drag, Qt::LeftButton, {}, QPoint(5, 5));
  MoveBy(-20, Qt::NoButton);
  EXPECT_EQ(Panel->ColorBarWidth(), WidthAt(50));
}

TEST_F(StatusPanelTest, OnlyTheLeftButtonDrags) {
  QWidget* drag = Panel->DragPanel;
  QTest::mousePress(drag, Qt::RightButton, {}, QPoint(5, 5));
  MoveBy(60, Qt::RightButton);
  QTest::mouseRelease(drag, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(Panel->ColorBarWidth(), 40);
}

}  // namespace
}  // namespace vesnor
