#include "editor/StreamEditor.h"

#include <optional>

namespace vesnor {

TStreamEditor::TStreamEditor(TPrompter& Prompter, QWidget* AOwner) : TStreamEditorBase(Prompter, AOwner) {
  // The buffer measures this control's font (attached by SetBuffer).
  SetBuffer(std::make_unique<TEditStream>());
}

void TStreamEditor::LoadFromStream(std::unique_ptr<TStream> S) {
  Clear();
  if (Document().Modified()) return;
  // Busy while the first lines are laid out (not again inside a busy save).
  std::optional<TBusyMode> busy;
  if (!(EditorState() & esBusy)) busy.emplace(*this, 0);
  Document().SetStream(std::move(S));
  SetState(esEmpty, TextSize() == 0);
  Relayout();
  // The caret's line as the new text lays it out (its length, its end).
  MoveCaretToLine(CaretLine());
  SetCaretColumn(CaretColumn());
  InvalidateAll();
}

}  // namespace vesnor
