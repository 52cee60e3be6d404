#pragma once
// "Horizontal Rule": the rule dialog. It shows a THRFormLogic and, on OK,
// hands the user's choices back to it; the logic composes the rule tag.

#include "markup/MarkupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vesnor {

class THRFormLogic;

class THRForm : public TMarkupForm {
  Q_OBJECT
 public:
  THRForm(THRFormLogic& logic, QWidget* parent = nullptr);

  QCheckBox* SizeCheckBox = nullptr;
  QLineEdit* SizeEdit = nullptr;  // digits only
  QCheckBox* WidthCheckBox = nullptr;
  QComboBox* WidthComboBox1 = nullptr;  // tens
  QComboBox* WidthComboBox2 = nullptr;  // units
  QCheckBox* AlignCheckBox = nullptr;
  QComboBox* AlignComboBox = nullptr;
  QCheckBox* NoShadeCheckBox = nullptr;

  void accept() override;

 private:
  THRFormLogic& Logic_;
};

}  // namespace vesnor
