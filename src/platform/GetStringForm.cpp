/*
 * Builds the question dialog and, in masked mode, takes over the field's key presses. Each edit
 * goes to the TGetStringLogic hidden text, and ShowHidden then rewrites the field as asterisks
 * with the caret where the logic puts it. The event filter on Edit1 sends key presses to MaskedKey
 * only while masked, and keys that MaskedKey does not take go on to the field. A caret moved by
 * other means is reported back through cursorPositionChanged, and Updating_ keeps the form's own
 * rewrites from being echoed. OK follows the field's text through EditChange.
 */
#include "platform/GetStringForm.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>

namespace vesnor {

namespace {

// Maps the keys that move the caret or delete onto the logic's edit keys; any other key gives none
// and is then treated as typed text or passed on.
std::optional<TEditKey> EditKeyOf(int key) {
  switch (key) {
    case Qt::Key_Left:
      return TEditKey::ekLeft;
    case Qt::Key_Up:
      return TEditKey::ekUp;
    case Qt::Key_Right:
      return TEditKey::ekRight;
    case Qt::Key_Down:
      return TEditKey::ekDown;
    case Qt::Key_Home:
      return TEditKey::ekHome;
    case Qt::Key_End:
      return TEditKey::ekEnd;
    case Qt::Key_Backspace:
      return TEditKey::ekBackspace;
    case Qt::Key_Delete:
      return TEditKey::ekDelete;
    default:
      return std::nullopt;
  }
}

}  // namespace

TGetStringForm::TGetStringForm(QWidget* parent) : QDialog(parent) {
  Prompt = new QLabel(this);
  Prompt->setObjectName("Prompt");
  Prompt->hide();
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setMinimumWidth(260);
  auto* buttons = new QDialogButtonBox(this);
  OKButton = buttons->addButton(QDialogButtonBox::Ok);
  OKButton->setObjectName("OKButton");
  CancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  CancelButton->setObjectName("CancelButton");
  OKButton->setEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Prompt);
  layout->addWidget(Edit1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Edit1, &QLineEdit::textChanged, this, &TGetStringForm::EditChange);
  // A mouse click moves the field's caret without a key press, so the hidden caret follows it.
  // While ShowHidden sets the text and then the caret, setText first moves the caret to the end;
  // Updating_ keeps that move from being fed back.
  connect(Edit1, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
    if (Logic_.Masked && !Updating_) Logic_.SetCaret(now);
  });
  Edit1->installEventFilter(this);
}

void TGetStringForm::SetPrompt(const QString& text) {
  Prompt->setText(text);
  Prompt->setVisible(!text.isEmpty());
}

void TGetStringForm::SetMasked(const QString& hiddenText) {
  Logic_.Masked = true;
  Logic_.HiddenText = hiddenText;
  // The caret starts after the last character: for "abc" HiddenPos is 4 and the field cursor is 3.
  Logic_.HiddenPos = int(hiddenText.size()) + 1;
  // Nothing may reach the field except through the hidden text.
  Edit1->setContextMenuPolicy(Qt::NoContextMenu);
  Edit1->setDragEnabled(false);
  Edit1->setAcceptDrops(false);
  ShowHidden();
}

QString TGetStringForm::FieldText() const { return Edit1->text(); }

void TGetStringForm::EditChange() {
  // Without RequireText any answer, the empty one too, can be confirmed.
  OKButton->setEnabled(Logic_.OkEnabled(Edit1->text()));
}

void TGetStringForm::ShowHidden() {
  Updating_ = true;
  Edit1->setText(Logic_.Shown());
  // Set after setText, which leaves the field's caret at the end.
  Edit1->setCursorPosition(Logic_.FieldCursor());
  Updating_ = false;
}

bool TGetStringForm::MaskedKey(QKeyEvent* key) {
  if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) ||
      key->matches(QKeySequence::Redo))
    return true;  // they would change the field behind the hidden text's back
  // Read before any change, since ShowHidden's setText clears the selection.
  const bool hasSelection = Edit1->hasSelectedText();
  if (const auto editKey = EditKeyOf(key->key())) {
    // Backspace or Delete over a selection removes the selected characters. With the other edit
    // keys only the caret moves, and the selection goes when the field is rewritten.
    if (hasSelection && (*editKey == TEditKey::ekBackspace || *editKey == TEditKey::ekDelete))
      Logic_.DeleteRange(Edit1->selectionStart(), int(Edit1->selectedText().size()));
    else
      Logic_.Key(*editKey);
    ShowHidden();
    return true;
  }
  const QString typed = key->text();
  // Keys without printable text (Enter, Escape, Tab) and Control shortcuts go on unchanged to the
  // field and the dialog.
  if (typed.isEmpty() || !typed[0].isPrint() || (key->modifiers() & Qt::ControlModifier)) return false;
  // Typed text replaces a selection, as the field itself would, and each of its characters goes in
  // at the caret.
  if (hasSelection) Logic_.DeleteRange(Edit1->selectionStart(), int(Edit1->selectedText().size()));
  for (QChar c : typed) Logic_.TypeChar(c);
  ShowHidden();
  return true;
}

bool TGetStringForm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the field while masked are taken here; every other event, and every key in
  // unmasked mode, takes the normal route.
  if (watched == Edit1 && Logic_.Masked && event->type() == QEvent::KeyPress)
    return MaskedKey(static_cast<QKeyEvent*>(event));
  return QDialog::eventFilter(watched, event);
}

void TGetStringForm::showEvent(QShowEvent* event) {
  // Run once before showing, because the button starts disabled, and RequireText or the text may
  // have been set without a textChanged reaching EditChange.
  EditChange();
  // Centred on the primary screen's available area; without a primary screen the position stays as
  // it is.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

}  // namespace vesnor
