#pragma once
// "Image Settings": the image dialog. It shows a TImageFormLogic (the source
// and size the image command found) and, on OK, hands the user's entries
// back to it; the logic composes the tag.

#include "markup/MarkupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vesnor {

class TImageFormLogic;

class TImageForm : public TMarkupForm {
  Q_OBJECT
 public:
  TImageForm(TImageFormLogic& logic, QWidget* parent = nullptr);

  QLineEdit* FileEdit = nullptr;
  QLineEdit* WidthEdit = nullptr;
  QLineEdit* HeightEdit = nullptr;
  QLineEdit* TextEdit = nullptr;
  QComboBox* ComboBox1 = nullptr;  // Align
  QCheckBox* HSpaceCheckBox = nullptr;
  QSpinBox* HSpaceSpin = nullptr;
  QCheckBox* VSpaceCheckBox = nullptr;
  QSpinBox* VSpaceSpin = nullptr;
  QCheckBox* BorderCheckBox = nullptr;
  QSpinBox* BorderSpin = nullptr;

  void accept() override;

 private:
  TImageFormLogic& Logic_;
};

}  // namespace vesnor
