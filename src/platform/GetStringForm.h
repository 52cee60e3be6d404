#pragma once
// The one small question dialog: the caption is the question, one edit
// field, OK and Cancel. In masked mode the field shows asterisks and the
// typed text is kept in the logic's HiddenText.

#include "platform/GetStringLogic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vesnor {

class TGetStringForm : public QDialog {
  Q_OBJECT
 public:
  explicit TGetStringForm(QWidget* parent = nullptr);

  QLabel* Prompt = nullptr;  // shown only when the question is not the title
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // RequireText, Masked, HiddenText and HiddenPos; set before showing.
  TGetStringLogic& Logic() { return Logic_; }
  const TGetStringLogic& Logic() const { return Logic_; }

  // The question above the field, for a dialog with a title of its own.
  void SetPrompt(const QString& text);

  // Switches masked mode on with an initial hidden text.
  void SetMasked(const QString& hiddenText = {});

  // The answer after OK: the field's text, or the hidden text when masked.
  QString Answer() const { return Logic_.Answer(FieldText()); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QString FieldText() const;
  void EditChange();
  bool MaskedKey(class QKeyEvent* key);
  void ShowHidden();

  TGetStringLogic Logic_;
  bool Updating_ = false;
};

}  // namespace vesnor
