#pragma once
// An editor window's share in the main window's count of maximised editor
// windows: counted once while it is maximised, uncounted when it is restored.

namespace vesnor {

struct TMaximizedMark {
  bool CountedMaximized = false;
  bool Closing = false;

  // A resize (or state change) of the window; returns the new count.
  int Resized(bool maximized, int count) {
    // A window on its way out keeps its share: the next window opens as it was.
    if (Closing) return count;
    if (maximized && !CountedMaximized) {
      CountedMaximized = true;
      return count + 1;
    }
    if (!maximized && CountedMaximized) {
      CountedMaximized = false;
      return count - 1;
    }
    return count;
  }
};

}  // namespace vesnor
