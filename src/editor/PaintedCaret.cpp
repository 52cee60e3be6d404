/*
 * Keeps a caret rectangle that its owner widget draws. Create, Destroy, SetPos, Show, Hide and
 * each blink ask the owner to repaint the caret's rectangle, and the owner's paint calls Paint,
 * which draws only while Lit. A QTimer flips the blink phase every half flash time. Show and Hide
 * do nothing until Create has run.
 */
#include "editor/PaintedCaret.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace vesnor {

TPaintedCaret::TPaintedCaret(QWidget* Owner) : QObject(Owner), FOwner(Owner) {
  connect(&FBlink, &QTimer::timeout, this, &TPaintedCaret::Toggle);
}

void TPaintedCaret::Create(int Width, int Height) {
  Destroy();
  // Width 0 or less takes the style's text cursor width, but never less than 1 pixel.
  if (Width <= 0) Width = std::max(1, FOwner->style()->pixelMetric(QStyle::PM_TextCursorWidth));
  FSize = QSize(Width, Height);
  FExists = true;
  FHideCount = 1;  // a new caret starts hidden
  Restart();
}

void TPaintedCaret::Destroy() {
  if (!FExists) return;
  // This comes before FExists is cleared because Repaint does nothing once the caret no longer
  // exists.
  Repaint();
  FExists = false;
  FBlink.stop();
}

void TPaintedCaret::SetPos(const QPoint& TopLeft) {
  if (TopLeft == FPos) return;
  // The old rectangle is repainted before the move, so both the old and the new place get
  // refreshed.
  Repaint();
  FPos = TopLeft;
  Restart();
}

void TPaintedCaret::Show() {
  // A Show at count 0 is ignored, so extra Shows cannot bank against later Hides.
  if (!FExists || FHideCount == 0) return;
  if (--FHideCount == 0) Repaint();
}

void TPaintedCaret::Hide() {
  if (!FExists) return;
  if (FHideCount++ == 0) Repaint();
}

// A moved or newly shown caret is lit at once, then blinks.
void TPaintedCaret::Restart() {
  FBlinkOn = true;
  Repaint();
  const int flash = QApplication::cursorFlashTime();
  // A flash time of 0 or less stops the timer and leaves the caret lit.
  if (FExists && flash > 0)
    FBlink.start(flash / 2);
  else
    FBlink.stop();
}

void TPaintedCaret::Toggle() {
  FBlinkOn = !FBlinkOn;
  Repaint();
}

void TPaintedCaret::Repaint() {
  if (FExists) FOwner->update(Rect());
}

void TPaintedCaret::Paint(QPainter& Painter) const {
  if (!Lit()) return;
  Painter.save();
  // Difference with white inverts whatever the rows painted under the caret.
  Painter.setCompositionMode(QPainter::CompositionMode_Difference);
  Painter.fillRect(Rect(), Qt::white);
  Painter.restore();
}

}  // namespace vesnor
