#pragma once
// "Extended Characters": one button per special character. A left click
// chooses the character's entity and closes the dialog with OK, a right
// click (or Shift with the key that presses a button) chooses its capital;
// a click on the dialog's background cancels.
// The choice goes to TExtendedFormLogic.

#include "markup/ExtendedFormLogic.h"

#include <QDialog>
#include <QToolButton>

#include <vector>

namespace vesnor {

// A character button that also reports presses of the right mouse button,
// and their keyboard equivalents: Shift+Space, Shift+Enter and the menu key.
class TCharButton : public QToolButton {
  Q_OBJECT
 public:
  using QToolButton::QToolButton;

 signals:
  void RightPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class TExtendedForm : public QDialog {
  Q_OBJECT
 public:
  TExtendedForm(TExtendedFormLogic& logic, QWidget* parent = nullptr);

  // In the order of TExtendedFormLogic::Characters().
  std::vector<TCharButton*> Buttons;

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Press(std::size_t index, TPressButton button);

  TExtendedFormLogic& Logic_;
};

}  // namespace vesnor
