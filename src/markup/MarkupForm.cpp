/*
 * Gives the markup dialogs a common QDialog base. The constructor sets the object name, the title
 * and the placement. OkCancelButtons builds the button row and keeps its two buttons, and
 * showEvent centres screen-placed dialogs just before they appear. NamedEdit and SwitchBox make
 * named child controls.
 */
#include "markup/MarkupForm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace vesnor {

TMarkupForm::TMarkupForm(const QString& name, const QString& caption, TPlacement placement, QWidget* parent)
    : QDialog(parent), Placement_(placement) {
  setObjectName(name);
  setWindowTitle(caption);
}

QDialogButtonBox* TMarkupForm::OkCancelButtons() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // OKButton and CancelButton stay null until this runs, and the button box owns them.
  OKButton = buttons->button(QDialogButtonBox::Ok);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}

void TMarkupForm::showEvent(QShowEvent* event) {
  // plOverParent leaves the position that QDialog gives.
  if (Placement_ == TPlacement::plScreenCentre) {
    QScreen* screen = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  QDialog::showEvent(event);
}

QLineEdit* NamedEdit(const QString& name, const QString& text, QWidget* parent) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(name);
  return edit;
}

QCheckBox* SwitchBox(const QString& caption, const QString& name, bool checked,
                     std::initializer_list<QWidget*> companions, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  // The companions are copied because the initializer list's array ends with this call, while the
  // lambda lives as long as the connection.
  const std::vector<QWidget*> switched(companions);
  const auto follow = [switched](bool on) {
    for (QWidget* widget : switched) widget->setEnabled(on);
  };
  // toggled reports only later changes, so the initial state is applied here.
  follow(checked);
  QObject::connect(box, &QCheckBox::toggled, box, follow);
  return box;
}

}  // namespace vesnor
