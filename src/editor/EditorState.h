#pragma once
// The editor control's state bits, as the control reports them and as the
// editor window, the command table and the dialogs read them (no widgets).

#include <cstdint>

namespace vesnor {

// EditorState bits.
enum TEditorStateFlag : std::uint16_t {
  esEmpty = 1u << 0,
  esSelection = 1u << 1,
  esSearchText = 1u << 2,
  esInsert = 1u << 3,
  esMouseSelecting = 1u << 4,
  esDragging = 1u << 5,  // a margin drag, or a text drag
  esBusy = 1u << 6,
  esDropping = 1u << 7,
  esModified = 1u << 8,
  esCanUndo = 1u << 9,
  esCanRedo = 1u << 10,
  esClipboardText = 1u << 11,
  esReadOnly = 1u << 12,  // the text is write protected
  esNoPaint = 1u << 13,
  esLongLineOp = 1u << 14,
  esSearching = 1u << 15,
};
using TEditorState = std::uint16_t;

}  // namespace vesnor
