#pragma once
// Where a search dialog stands after its search: out of the way of the
// occurrence found, with the focus back.

#include "editor/LinesViewer.h"

class QWidget;

namespace vesnor {

// When the search found its text and the visible dialog covers the caret,
// the dialog moves, keeping its size, to just above the caret's row (its
// bottom one pixel above) when it is shorter than the row's distance from
// the top of the screen, else to just below the row. Then it takes the focus.
void KeepClearOfCaret(QWidget& dialog, const TSearchHit& hit);

}  // namespace vesnor
