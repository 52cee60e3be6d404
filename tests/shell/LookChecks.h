#pragma once
// What a user sees of the main window's look, checked on real widgets: the
// toolbar's buttons whole and apart, dialogs whose controls have the room
// their text needs, and colours read back from painted pixels.

#include "shell/FrameForm.h"

#include "EditFormFixture.h"

#include <QAbstractButton>
#include <QColor>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vesnor::test {

class LookFixture : public EditFormTest {
 protected:
  // An editor window on a page of count times line, in a main window as wide
  // as a small screen, its toolbar sections showing.
  TEditForm* OpenPage(const QByteArray& line, int count) {
    Make();
    Frame->resize(1024, 700);
    QFile page(Page("look.htm"));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    for (int i = 0; i < count; ++i) page.write(line + "\r\n");
    page.close();
    TEditForm* form = OpenFile(Page("look.htm"));
    Idle();
    return form;
  }
};

inline int Lightness(QRgb pixel) { return QColor(pixel).lightness(); }

// Every button of every shown toolbar section shows its whole caption or
// picture: its size hint holds the caption's bounding box (or the picture),
// it lies wholly inside its section, no section overlaps another or the
// editor windows' area, and none has pushed buttons into an overflow menu.
inline void ExpectToolbarWhole(const TFrameForm& frame) {
  std::vector<const QToolBar*> shown;
  for (const QToolBar* bar : frame.findChildren<QToolBar*>())
    if (bar->isVisible()) shown.push_back(bar);
  ASSERT_FALSE(shown.empty());
  for (const QToolBar* bar : shown) {
    const std::string section = bar->objectName().toStdString();
    for (const QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      const std::string name = button->objectName().toStdString();
      // The section's own button shows only when its buttons overflow.
      if (button->objectName() == "qt_toolbar_ext_button") {
        EXPECT_FALSE(button->isVisible()) << section << " does not hold all its buttons";
        continue;
      }
      EXPECT_TRUE(button->isVisible()) << name << " is in the overflow menu of " << section;
      const QSize hint = button->sizeHint();
      if (button->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        EXPECT_FALSE(button->icon().isNull()) << name;
        EXPECT_FALSE(button->icon().pixmap(button->iconSize(), button->devicePixelRatioF()).isNull()) << name;
        EXPECT_GE(hint.width(), button->iconSize().width()) << name;
        EXPECT_GE(hint.height(), button->iconSize().height()) << name;
      } else {
        const QFontMetrics metrics(button->font());
        const QRect box = metrics.boundingRect(QString(button->text()).remove('&'));
        EXPECT_GE(hint.width(), box.width()) << name;
        EXPECT_GE(hint.height(), std::max(box.height(), metrics.height())) << name;
        EXPECT_GE(button->height(), metrics.height()) << name;
      }
      EXPECT_TRUE(bar->rect().contains(button->geometry()))
          << name << " at " << button->y() << "+" << button->height() << " in a section " << bar->height() << " high";
    }
    for (const QToolBar* other : shown) {
      if (other != bar) {
        EXPECT_FALSE(bar->geometry().intersects(other->geometry())) << section;
      }
    }
    const QWidget* area = frame.findChild<QMdiArea*>("ClientArea");
    EXPECT_FALSE(QRect(area->mapTo(&frame, QPoint()), area->size()).intersects(bar->geometry())) << section;
  }
}

// No button or label of the dialog is given less room than its text needs.
inline void ExpectNothingClipped(const QWidget& dialog) {
  for (const QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisible() || !(qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w))) continue;
    const QSize needed = w->minimumSizeHint();
    EXPECT_GE(w->width(), needed.width()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    EXPECT_GE(w->height(), needed.height()) << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
}

}  // namespace vesnor::test
