#pragma once
// "Input Field": the input field dialog. The type buttons decide which edits
// show, as TFormsInputFormLogic says; OK hands the entries back to the logic,
// which composes the INPUT tag.

#include "markup/FormsInputFormLogic.h"
#include "markup/MarkupForm.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vesnor {

class TFormsInputForm : public TMarkupForm {
  Q_OBJECT
 public:
  TFormsInputForm(TFormsInputFormLogic& logic, QWidget* parent = nullptr);

  // In the order of TFormsInputFormLogic::Types().
  std::vector<QRadioButton*> TypeButtons;
  QLineEdit* NameEdit = nullptr;
  QLineEdit* ValueEdit = nullptr;
  QLineEdit* SizeEdit = nullptr;
  QLineEdit* SizeByEdit = nullptr;
  QLineEdit* MaxLengthEdit = nullptr;
  QCheckBox* CheckedCheckBox = nullptr;

  void accept() override;

 private:
  // Shows the fields of the chosen type, hides the others.
  void ShowFields();

  TFormsInputFormLogic& Logic_;
  QButtonGroup* Types_ = nullptr;
  // Each field's widgets (its label with it).
  std::vector<std::pair<TInputField, QWidget*>> FieldWidgets_;
};

}  // namespace vesnor
