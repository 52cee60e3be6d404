/*
 * Paints the control through PaintRect onto a canvas that exists only while a paint runs, and
 * keeps the window's own scroll bars, creating each lazily and carving it out of the client area.
 * Showing a bar, resizing, showing the window or InvalidateRect with Erase each set one pending
 * erase, which the next paint spends on its update rectangle.
 */
#include "editor/FlickerFreeControl.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace vesnor {

TFlickerFreeControl::TFlickerFreeControl(QWidget* AOwner) : QWidget(AOwner) {
  // Every pixel of the client area is painted by PaintRect: no background erase.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAutoFillBackground(false);
}

TFlickerFreeControl::~TFlickerFreeControl() = default;

QScrollBar* TFlickerFreeControl::WindowScrollBar(TScrollBarKind Kind) {
  // A reference to the slot, so the bar made here is stored in FBars.
  QScrollBar*& bar = FBars[Kind];
  if (!bar) {
    bar = new QScrollBar(Kind == sbHorizontal ? Qt::Horizontal : Qt::Vertical, this);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setCursor(Qt::ArrowCursor);
    bar->hide();
  }
  return bar;
}

bool TFlickerFreeControl::WindowScrollBarVisible(TScrollBarKind Kind) const { return FBarShown[Kind]; }

void TFlickerFreeControl::ShowWindowScrollBar(TScrollBarKind Kind, bool Show) {
  // An unchanged state skips relayout, repaint and ClientResized.
  if (FBarShown[Kind] == Show) return;
  FBarShown[Kind] = Show;
  WindowScrollBar(Kind)->setVisible(Show);
  LayoutScrollBars();
  FErasePending = true;
  update();
  ClientResized();
}

QRect TFlickerFreeControl::ClientRect() const {
  int w = width();
  int h = height();
  // A shown bar was created by ShowWindowScrollBar, so FBars is non-null here.
  if (FBarShown[sbVertical]) w -= FBars[sbVertical]->sizeHint().width();
  if (FBarShown[sbHorizontal]) h -= FBars[sbHorizontal]->sizeHint().height();
  // A widget smaller than its bars gives an empty client area, not a negative one.
  return QRect(0, 0, std::max(0, w), std::max(0, h));
}

void TFlickerFreeControl::LayoutScrollBars() {
  const QRect client = ClientRect();
  if (FBarShown[sbVertical])
    FBars[sbVertical]->setGeometry(client.width(), 0, width() - client.width(), client.height());
  if (FBarShown[sbHorizontal])
    FBars[sbHorizontal]->setGeometry(0, client.height(), client.width(), height() - client.height());
}

void TFlickerFreeControl::InvalidateRect(const QRect& Rect, bool Erase) {
  if (Erase) FErasePending = true;
  update(Rect);
}

void TFlickerFreeControl::PaintOverlay(QPainter&, const QRect&) {}

void TFlickerFreeControl::paintEvent(QPaintEvent* Event) {
  // Switched off: the window keeps what it showed.
  if (!FRedrawOn) return;
  QPainter painter(this);
  const QRect client = ClientRect();
  // The corner where both bars meet lies outside the client area, so PaintRect never fills it.
  if (FBarShown[sbVertical] && FBarShown[sbHorizontal])
    painter.fillRect(QRect(client.width(), client.height(), width() - client.width(), height() - client.height()),
                     palette().color(QPalette::Button));
  const QRect update = Event->rect() & client;
  if (update.isEmpty()) return;
  painter.setClipRect(update);
  if (FErasePending) {
    painter.fillRect(update, palette().color(backgroundRole()));
    FErasePending = false;
  }
  // Resets FCanvas even when PaintRect throws, so Canvas() is null outside a paint.
  struct TCanvasGuard {
    QPainter*& Slot;
    ~TCanvasGuard() { Slot = nullptr; }
  } guard{FCanvas};
  FCanvas = &painter;
  PaintRect(update);
  PaintOverlay(painter, update);
}

void TFlickerFreeControl::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  LayoutScrollBars();
  FErasePending = true;
  ClientResized();
}

void TFlickerFreeControl::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  FErasePending = true;
}

}  // namespace vesnor
