/*
 * Provides the same dialog pieces as free functions that work on any QDialog or widget instead of
 * through a base class: the OK and Cancel row, the switching check box, and centring on a screen.
 */
#include "markup/MarkupFormParts.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <vector>

namespace vesnor {

QDialogButtonBox* OkCancelButtons(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QCheckBox* SwitchBox(const QString& caption, const QString& name, bool checked,
                     std::initializer_list<QWidget*> companions, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setChecked(checked);
  // The list is copied so the lambda keeps the companions after the initializer list is gone. The
  // state is set once now because toggled fires only on a change.
  const std::vector<QWidget*> switched(companions);
  const auto follow = [switched](bool on) {
    for (QWidget* widget : switched) widget->setEnabled(on);
  };
  follow(checked);
  QObject::connect(box, &QCheckBox::toggled, box, follow);
  return box;
}

void CentreOnScreen(QWidget* window) {
  const QWidget* parent = window->parentWidget();
  QScreen* screen = parent ? parent->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  // Without any screen the window stays where it is.
  if (!screen) return;
  QRect frame = window->frameGeometry();
  // Centres the frame, title bar included, not just the client area.
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace vesnor
