/*
 * Changes only how scroll bar thumbs are painted and leaves all other drawing to the wrapped
 * desktop style. For a scroll bar, drawComplexControl lets the base style paint the track and
 * arrows without the slider. It then paints a rounded, inset thumb inside the slider rectangle, in
 * the colour ThumbColor mixes. ApplyDesktopLook installs one wrapper over a fresh instance of the
 * current style.
 */
#include "shell/DesktopLook.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace vesnor {

namespace {

constexpr double ThumbShare = 0.45;
constexpr double EngagedThumbShare = 0.65;
// The thumb stands this share of the bar's thickness clear of the track's edges.
constexpr double ThumbInset = 0.2;

QColor Mix(const QColor& from, const QColor& to, double share) {
  // Blends each channel linearly and rounds; for example, from 240 to 30 with share 0.45 gives 240
  // - 94.5 + 0.5, which truncates to 146.
  const auto channel = [share](int a, int b) { return int(a + (b - a) * share + 0.5); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace

TDesktopStyle::TDesktopStyle(QStyle* base) : QProxyStyle(base) {}

QColor TDesktopStyle::ThumbColor(const QPalette& palette, bool engaged) {
  return Mix(palette.color(QPalette::Window), palette.color(QPalette::WindowText),
             engaged ? EngagedThumbShare : ThumbShare);
}

void TDesktopStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  // Any control other than a scroll bar whose slider is to be drawn goes to the base style
  // unchanged.
  if (control != CC_ScrollBar || !bar || !(bar->subControls & SC_ScrollBarSlider)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // The track and arrows as the desktop draws them, the thumb over it.
  QStyleOptionSlider track = *bar;
  track.subControls &= ~SC_ScrollBarSlider;
  QProxyStyle::drawComplexControl(control, &track, painter, widget);
  const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
  // No thumb is drawn for an empty rectangle, a range with nothing to scroll or a disabled bar;
  // the track is already painted.
  if (thumb.isEmpty() || bar->minimum == bar->maximum || !(bar->state & State_Enabled)) return;
  const bool engaged = (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_MouseOver | State_Sunken));
  const int thickness = bar->orientation == Qt::Horizontal ? thumb.height() : thumb.width();
  // The inset applies on all four sides, so a 15-pixel-thick bar loses 3 pixels on each side,
  // leaving a 9-pixel body whose radius gives round ends.
  const qreal inset = thickness * ThumbInset;
  const QRectF body = QRectF(thumb).adjusted(inset, inset, -inset, -inset);
  const qreal radius = std::min(body.width(), body.height()) / 2;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ThumbColor(bar->palette, engaged));
  painter->drawRoundedRect(body, radius, radius);
  painter->restore();
}

void ApplyDesktopLook() {
  // When TDesktopStyle is already installed the call returns, so wrappers are never stacked.
  if (qobject_cast<TDesktopStyle*>(QApplication::style())) return;
  // A new instance of the current style, created by name, is wrapped because the proxy takes
  // ownership of its base.
  QApplication::setStyle(new TDesktopStyle(QStyleFactory::create(QApplication::style()->name())));
}

}  // namespace vesnor
