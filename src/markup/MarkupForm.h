#pragma once
// What the markup dialogs share: the OK and Cancel row, the place on the
// screen, named edits, and check boxes that switch their companion controls
// on and off.

#include <QDialog>
#include <QString>

#include <initializer_list>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace vesnor {

class TMarkupForm : public QDialog {
  Q_OBJECT
 public:
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  enum class TPlacement { plOverParent, plScreenCentre };

  TMarkupForm(const QString& name, const QString& caption, TPlacement placement, QWidget* parent);

  // OK (the default button) and Cancel, accepting and rejecting the dialog.
  QDialogButtonBox* OkCancelButtons();

  void showEvent(QShowEvent* event) override;

 private:
  TPlacement Placement_;
};

QLineEdit* NamedEdit(const QString& name, const QString& text, QWidget* parent);

// A check box named name; its companions are enabled only while it is ticked.
QCheckBox* SwitchBox(const QString& caption, const QString& name, bool checked,
                     std::initializer_list<QWidget*> companions, QWidget* parent);

}  // namespace vesnor
