#pragma once
// "User Defined Tags": the hint and the tag pair of one of the main window's
// four user buttons. OK hands the fields to ApplyUserButton, which changes
// that button alone; the settings reach VESNOR.INI when the program ends.

#include "usertags/UserButtons.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vesnor {

class TUserDefForm : public QDialog {
  Q_OBJECT
 public:
  // index is the button's, 0..3; buttons are the main window's settings.
  TUserDefForm(TUserButtonSettings& buttons, int index, TPrompter& prompter, QWidget* parent = nullptr);

  QLineEdit* HintEdit = nullptr;
  QLineEdit* OpenTagEdit = nullptr;
  QLineEdit* CloseTagEdit = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  // The button being edited: "UserButton1".."UserButton4".
  QString ButtonName;

 private:
  void BitBtn1Click();

  TUserButtonSettings& Buttons_;
  TPrompter& Prompter_;
};

// Shows the dialog modally for button index; true when OK changed it.
bool EditUserButton(QWidget* parent, TUserButtonSettings& buttons, int index, TPrompter& prompter);

}  // namespace vesnor
