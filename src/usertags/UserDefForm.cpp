/*
 * Builds the modal dialog that edits one user button: three line edits filled from buttons[index],
 * OK and Cancel, with the dialog centred on the primary screen. OK hands the typed texts to
 * ApplyUserButton and closes only when they are taken; Cancel rejects without touching the
 * settings. EditUserButton runs the dialog on the stack and reports whether it was accepted.
 */
#include "usertags/UserDefForm.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace vesnor {

TUserDefForm::TUserDefForm(TUserButtonSettings& buttons, int index, TPrompter& prompter, QWidget* parent)
    : QDialog(parent), ButtonName(UserButtonName(index)), Buttons_(buttons), Prompter_(prompter) {
  setObjectName("UserDefForm");
  setWindowTitle(QStringLiteral("User Defined Tags"));
  // index is used without a check and must lie in 0..3.
  const TUserButtonSetting& button = buttons[std::size_t(index)];
  // Each edit is parented to the dialog, which deletes it, and is at least 280 pixels wide.
  auto edit = [this](const char* name, const QString& text) {
    auto* e = new QLineEdit(text, this);
    e->setObjectName(name);
    e->setMinimumWidth(280);
    return e;
  };
  HintEdit = edit("HintEdit", button.Hint);
  OpenTagEdit = edit("OpenTagEdit", button.OpenTag);
  CloseTagEdit = edit("CloseTagEdit", button.CloseTag);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Hint:"), HintEdit);
  fields->addRow(QStringLiteral("Tag before block:"), OpenTagEdit);
  fields->addRow(QStringLiteral("Tag after block:"), CloseTagEdit);

  auto* box = new QDialogButtonBox(this);
  BitBtn1 = box->addButton(QDialogButtonBox::Ok);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = box->addButton(QDialogButtonBox::Cancel);
  BitBtn2->setObjectName("BitBtn2");
  connect(BitBtn1, &QPushButton::clicked, this, &TUserDefForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(box);
  // The dialog is sized to its layout first, so the centring below uses its final size.
  adjustSize();
  // Without a primary screen the dialog keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place = rect();
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
}

void TUserDefForm::BitBtn1Click() {
  // A refused field keeps the dialog open with what the user typed.
  if (ApplyUserButton(Buttons_, ButtonName, {HintEdit->text(), OpenTagEdit->text(), CloseTagEdit->text()}, Prompter_))
    accept();
}

bool EditUserButton(QWidget* parent, TUserButtonSettings& buttons, int index, TPrompter& prompter) {
  TUserDefForm form(buttons, index, prompter, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace vesnor
