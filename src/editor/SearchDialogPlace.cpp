/*
 * Moves a visible search dialog whose frame covers a found caret, then activates the dialog and
 * gives it focus whatever the search found.
 */
#include "editor/SearchDialogPlace.h"

#include <QWidget>

namespace vesnor {

void KeepClearOfCaret(QWidget& dialog, const TSearchHit& hit) {
  if (hit.Found && dialog.isVisible()) {
    QRect frame = dialog.frameGeometry();
    const int rowTop = hit.Caret.top();
    // Only the caret's top-left corner is tested.
    if (frame.contains(hit.Caret.topLeft())) {
      if (frame.height() < rowTop)
        frame.moveBottom(rowTop - 1);
      else
        frame.moveTop(rowTop + hit.Caret.height() + 1);
      dialog.move(frame.topLeft());
    }
  }
  dialog.activateWindow();
  dialog.setFocus();
}

}  // namespace vesnor
