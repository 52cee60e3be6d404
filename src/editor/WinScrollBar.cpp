#include "editor/WinScrollBar.h"

#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace vesnor {
namespace {

// Keeps UpdateRange and UpdatePosition from running inside each other.
struct TLock {
  std::int32_t& Count;
  explicit TLock(std::int32_t& c) : Count(c) { ++Count; }
  ~TLock() { --Count; }
};

}  // namespace

TWinScrollBar::TWinScrollBar(TFlickerFreeControl* Owner, TScrollBarKind Kind)
    : QObject(Owner), FOwner(Owner), FKind(Kind) {
  QScrollBar* bar = FOwner->WindowScrollBar(FKind);
  // The bar never moves itself: every action goes through ScrollMessage,
  // which decides the position.
  bar->setTracking(false);
  connect(bar, &QAbstractSlider::actionTriggered, this, &TWinScrollBar::BarAction);
  connect(bar, &QAbstractSlider::sliderMoved, this, [this](int thumb) {
    BarMessage();
    ScrollMessage(scThumbTrack, thumb);
    // Without tracking the thumb follows the mouse until it is released.
    if (FTracking) SyncBar();
  });
  connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
    BarMessage();
    ScrollMessage(scThumbPosition, FOwner->WindowScrollBar(FKind)->sliderPosition());
    SyncBar();
  });
}

void TWinScrollBar::BarMessage() {
  if (OnBarMessage) OnBarMessage(this);
}

void TWinScrollBar::BarAction(int Action) {
  QScrollBar* bar = FOwner->WindowScrollBar(FKind);
  if (Action != QAbstractSlider::SliderMove || !bar->isSliderDown()) BarMessage();
  switch (Action) {
    case QAbstractSlider::SliderSingleStepSub:
      ScrollMessage(scLineUp, 0);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      ScrollMessage(scLineDown, 0);
      break;
    case QAbstractSlider::SliderPageStepSub:
      ScrollMessage(scPageUp, 0);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      ScrollMessage(scPageDown, 0);
      break;
    case QAbstractSlider::SliderToMinimum:
      ScrollMessage(scTop, 0);
      break;
    case QAbstractSlider::SliderToMaximum:
      ScrollMessage(scBottom, 0);
      break;
    case QAbstractSlider::SliderMove:
      // Dragging the thumb arrives as sliderMoved; this is a wheel turn
      // over the bar, a thumb move that is over at once.
      if (bar->isSliderDown()) return;
      ApplyThumb(bar->sliderPosition());
      DoScroll();
      break;
    default:
      ScrollMessage(-1, 0);
      break;
  }
  SyncBar();
}

// Shows Position on the bar, overriding where the bar's own action put it.
void TWinScrollBar::SyncBar() {
  if (!FActive) return;
  QScrollBar* bar = FOwner->WindowScrollBar(FKind);
  const QSignalBlocker block(bar);
  bar->setValue(static_cast<int>(std::clamp<std::int64_t>(FPosition / FScale, 0, FScaledLimit)));
}

void TWinScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TWinScrollBar::DoScroll() {
  if (OnScroll) OnScroll(this);
}

void TWinScrollBar::UpdateRange() {
  if (FLockCount > 0) return;
  TLock lock(FLockCount);
  std::uint64_t range = static_cast<std::uint64_t>(FLimit - (FPageSize - 1));
  FScale = 1;
  while (range > static_cast<std::uint64_t>(MaxBarRange)) {
    range >>= 1;
    FScale *= 2;
  }
  FScaledLimit = FLimit / FScale;
  Change();
  // Qt's maximum is the last thumb position, which for a bar of maximum
  // ScaledLimit and the (unscaled) page is ScaledLimit - (PageSize - 1).
  QScrollBar* bar = FOwner->WindowScrollBar(FKind);
  const QSignalBlocker block(bar);
  bar->setRange(0, static_cast<int>(std::clamp<std::int64_t>(FScaledLimit - (FPageSize - 1), 0, INT_MAX)));
  bar->setPageStep(static_cast<int>(std::clamp<std::int64_t>(FPageSize, 1, INT_MAX)));
}

void TWinScrollBar::UpdatePosition() {
  if (FLockCount > 0) return;
  {
    TLock lock(FLockCount);
    const std::int64_t p = FPosition / FScale;
    Change();
    QScrollBar* bar = FOwner->WindowScrollBar(FKind);
    const QSignalBlocker block(bar);
    bar->setValue(static_cast<int>(std::clamp<std::int64_t>(p, 0, FScaledLimit)));
  }
  // Outside the lock: showing or hiding the bar resizes the client area,
  // and the owner's resize handling sets this bar's page again.
  FOwner->ShowWindowScrollBar(FKind, FVisible);
}

void TWinScrollBar::UpdateVisibility() { SetVisible(FPageSize - 1 < FLimit); }

void TWinScrollBar::SetLimit(std::int64_t Value) {
  if (Value == FLimit) return;
  FLimit = Value;
  UpdateRange();
  if (FLimit < FPosition) SetPosition(FLimit);
  UpdateVisibility();
  if (!FVisible) {
    SetPosition(0);
    DoScroll();
  }
}

void TWinScrollBar::SetPageSize(std::int64_t Value) {
  if (Value == FPageSize) return;
  FPageSize = Value;
  UpdateRange();
  UpdateVisibility();
}

void TWinScrollBar::SetPosition(std::int64_t Value) {
  if (Value == FPosition) return;
  // No lower clamp here: the owner clamps its own offsets. When the whole
  // range fits in a page the last position is 0, so a hidden bar rests at 0
  // rather than at a negative position.
  FPosition = std::min(Value, std::max<std::int64_t>(0, FLimit - (FPageSize - 1)));
  UpdatePosition();
}

void TWinScrollBar::SetVisible(bool Value) {
  FVisible = Value;
  UpdatePosition();
}

void TWinScrollBar::SetActive(bool Value) {
  if (Value == FActive) return;
  FLockCount += Value ? -1 : 1;
  FActive = Value;
  if (Value) {
    UpdateRange();
    UpdatePosition();
  }
}

void TWinScrollBar::ApplyThumb(int ThumbPos) {
  // The scaled thumb cannot express Limit exactly: its end means the end.
  if (FScale > 1 && ThumbPos + FPageSize >= FScaledLimit)
    SetPosition(FLimit);
  else
    SetPosition(std::min(FLimit, ThumbPos * FScale));
}

void TWinScrollBar::ScrollMessage(int Code, int ThumbPos) {
  switch (Code) {
    case scLineUp:
      SetPosition(FPosition - FClickSize);
      break;
    case scLineDown:
      SetPosition(FPosition + FClickSize);
      break;
    case scPageUp:
      SetPosition(FPosition - (FPageSize - 1));
      break;
    case scPageDown:
      SetPosition(FPosition + (FPageSize - 1));
      break;
    case scThumbPosition:
      if (FTracking) return;
      ApplyThumb(ThumbPos);
      break;
    case scThumbTrack:
      if (!FTracking) return;
      ApplyThumb(ThumbPos);
      break;
    case scTop:
      SetPosition(0);
      break;
    case scBottom:
      SetPosition(FLimit);
      break;
    case scEndScroll:
      return;
    default:
      break;
  }
  DoScroll();
}

void TWinScrollBar::Assign(const TWinScrollBar& Source) {
  SetVisible(Source.FVisible);
  SetLimit(Source.FLimit);
  SetPageSize(Source.FPageSize);
  FClickSize = Source.FClickSize;
  FTracking = Source.FTracking;
}

}  // namespace vesnor
