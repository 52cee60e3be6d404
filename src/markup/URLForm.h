#pragma once
// "Universal Resource Locator": the link dialog. It shows a TURLFormLogic
// and, on OK, hands the user's entries back to it; the URL command composes
// the link.

#include "markup/MarkupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vesnor {

class TURLFormLogic;

class TURLForm : public TMarkupForm {
  Q_OBJECT
 public:
  TURLForm(TURLFormLogic& logic, QWidget* parent = nullptr);

  QLineEdit* NameEdit = nullptr;
  QLineEdit* URLEdit = nullptr;
  QLineEdit* DescriptionEdit = nullptr;
  QCheckBox* TargetCheckBox = nullptr;
  QComboBox* TargetComboBox = nullptr;

  void accept() override;

 private:
  TURLFormLogic& Logic_;
};

}  // namespace vesnor
