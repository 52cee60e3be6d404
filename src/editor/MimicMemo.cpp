#include "editor/MimicMemo.h"

#include <QMouseEvent>

#include <algorithm>

namespace vesnor {

TMimicMemo::TMimicMemo(TPrompter& Prompter, QWidget* AOwner) : TFileEditor(Prompter, AOwner) {}

std::int32_t TMimicMemo::SelStart() { return HasSelection() ? SelStartPos() : CaretPosition(); }

std::int32_t TMimicMemo::SelEnd() { return HasSelection() ? SelEndPos() : CaretPosition(); }

void TMimicMemo::SetSelLength(std::int32_t N) {
  if (N == 0) {
    SetSelection(SelStartPoint(), SelStartPoint(), smNone);
    InvalidateAll();
    return;
  }
  const std::int32_t Start = SelStart();
  const std::int32_t End = std::clamp(Start + N, 0, TextSize());
  SetSelection(PointOf(std::min(Start, End)), PointOf(std::max(Start, End)), smStream);
  InvalidateAll();
}

std::string TMimicMemo::SelText() {
  if (!HasSelection()) return {};
  std::string text = Buffer()->GetText(SelStartPos(), std::min(SelectionSize(), MaxSelText));
  // Cut at the limit, the text keeps whole characters.
  return SelectionSize() > MaxSelText ? CutAtCharacter(std::move(text), Encoding()) : text;
}

void TMimicMemo::SetSelText(const std::string& S) {
  if (EditRefused()) return;
  if (HasSelection()) DeleteSelection();
  // The insertion shows the caret at its end, which forgets its old column.
  InsertText(S, CaretPosition());
}

void TMimicMemo::mousePressEvent(QMouseEvent* Event) {
  switch (Event->button()) {
    case Qt::RightButton:
      if (OnRightMouseDown) {
        const QPoint At = Event->position().toPoint();
        OnRightMouseDown(this, At.x(), At.y());
      }
      Event->accept();
      return;
    case Qt::MiddleButton:
      Event->accept();
      Prompter().MessageDlg(QString::fromLatin1(MimicMemoMessages::MiddleButton), TMsgDlgType::mtInformation, mbOK);
      return;
    default:
      TFileEditor::mousePressEvent(Event);
  }
}

// Line breaks come from the new-line key; other control characters than
// TAB that a key produces are not text.
void TMimicMemo::KeyPressed(const QString& Text) {
  QString Kept;
  for (const QChar Ch : Text)
    if (Ch.unicode() >= 32 || Ch == QLatin1Char('\t')) Kept += Ch;
  if (!Kept.isEmpty()) TFileEditor::KeyPressed(Kept);
}

}  // namespace vesnor
