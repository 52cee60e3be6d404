#pragma once
// "Universal Resource Locator": the link dialog. It shows a TURLFormLogic
// and, on OK, hands the user's entries back to it; the URL command composes
// the link.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace vesnor {

class TURLFormLogic;

class TURLForm : public QDialog {
  Q_OBJECT
 public:
  TURLForm(TURLFormLogic& logic, QWidget* parent = nullptr);

  QLineEdit* NameEdit = nullptr;
  QLineEdit* URLEdit = nullptr;
  QLineEdit* DescriptionEdit = nullptr;
  QCheckBox* TargetCheckBox = nullptr;
  QComboBox* TargetComboBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TURLFormLogic& Logic_;
};

}  // namespace vesnor
