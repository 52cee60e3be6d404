#pragma once
// Drives one of a control's own scroll bars. The logical range is 64-bit
// (a range in pixels passes 2^31 on a line of some hundred million bytes);
// the bar works in a 16-bit range, so a large range is scaled down by a
// power of two and the thumb is scaled back up (its end lands exactly on
// the logical limit).

#include "editor/FlickerFreeControl.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace vesnor {

class TWinScrollBar;
using TScrollBarEvent = std::function<void(TWinScrollBar* Sender)>;

// The scroll codes of a bar's notification.
enum TScrollCode : int {
  scLineUp = 0,
  scLineDown = 1,
  scPageUp = 2,
  scPageDown = 3,
  scThumbPosition = 4,  // thumb released
  scThumbTrack = 5,     // thumb dragged
  scTop = 6,
  scBottom = 7,
  scEndScroll = 8,
};

class TWinScrollBar : public QObject {
  Q_OBJECT

 public:
  static constexpr std::int32_t MaxBarRange = 32767;

  TWinScrollBar(TFlickerFreeControl* Owner, TScrollBarKind Kind);

  TFlickerFreeControl* Owner() const { return FOwner; }
  TScrollBarKind Kind() const { return FKind; }
  std::int64_t Position() const { return FPosition; }
  std::int64_t Limit() const { return FLimit; }
  std::int64_t ScaledLimit() const { return FScaledLimit; }
  std::int64_t PageSize() const { return FPageSize; }
  std::int64_t ClickSize() const { return FClickSize; }
  std::int64_t Scale() const { return FScale; }
  bool Tracking() const { return FTracking; }
  bool Visible() const { return FVisible; }
  bool Active() const { return FActive; }

  void SetLimit(std::int64_t Value);
  void SetPageSize(std::int64_t Value);
  void SetPosition(std::int64_t Value);
  void SetVisible(bool Value);
  void SetActive(bool Value);
  void SetClickSize(std::int64_t Value) { FClickSize = Value; }
  void SetTracking(bool Value) { FTracking = Value; }

  // Visible := the page does not show the whole range.
  void UpdateVisibility();
  // A scroll notification of the bar (ThumbPos in bar units).
  void ScrollMessage(int Code, int ThumbPos);
  // Copies Visible, Limit, PageSize, ClickSize and Tracking of another bar.
  virtual void Assign(const TWinScrollBar& Source);

  TScrollBarEvent OnChange;
  TScrollBarEvent OnScroll;
  // The user works the window's bar: fired before the bar's message is handled.
  TScrollBarEvent OnBarMessage;

 protected:
  virtual void Change();
  virtual void DoScroll();

 private:
  void UpdateRange();
  void UpdatePosition();
  void ApplyThumb(int ThumbPos);
  void BarAction(int Action);
  void SyncBar();
  void BarMessage();

  TFlickerFreeControl* FOwner;
  TScrollBarKind FKind;
  std::int64_t FPosition = 0;
  std::int64_t FLimit = 0;
  std::int64_t FScaledLimit = 0;
  std::int64_t FPageSize = 1;
  std::int64_t FClickSize = 1;
  std::int64_t FScale = 1;
  bool FTracking = true;
  bool FVisible = false;
  bool FActive = true;
  std::int32_t FLockCount = 0;
};

}  // namespace vesnor
