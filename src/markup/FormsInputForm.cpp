/*
 * Builds the input field dialog: a column of radio buttons, one per entry of
 * TFormsInputFormLogic::Types(), beside a grid of edits seeded from the logic's fields. Each label
 * and widget is recorded with its TInputField bit, so switching type only toggles visibility
 * against the chosen type's Fields mask. Nothing reaches the logic until accept, which copies
 * every edit and the checked type into it before closing; the logic then composes the tag.
 */
#include "markup/FormsInputForm.h"

#include "markup/MarkupForm.h"
#include "markup/MarkupTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// Hidden fields keep their room, so the dialog does not jump between types.
void KeepRoomWhenHidden(QWidget* widget) {
  // A size policy is a value, so it is read, changed and set back for the flag to take effect.
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
}

}  // namespace

TFormsInputForm::TFormsInputForm(TFormsInputFormLogic& logic, QWidget* parent)
    : TMarkupForm(QStringLiteral("FormsInputForm"), markuptexts::InputFieldCaption, TPlacement::plOverParent, parent),
      Logic_(logic) {
  auto* type = new QGroupBox(QStringLiteral("Type"), this);
  auto* typeColumn = new QVBoxLayout(type);
  // The group's ids are the TInputType values, so checkedId() converts straight back to a type in
  // ShowFields and accept.
  Types_ = new QButtonGroup(this);
  for (const TInputTypeDef& def : TFormsInputFormLogic::Types()) {
    auto* button = new QRadioButton(QString::fromLatin1(def.Caption), type);
    button->setObjectName(QStringLiteral("TypeButton%1").arg(QLatin1String(def.Value)));
    Types_->addButton(button, def.Type);
    typeColumn->addWidget(button);
    TypeButtons.push_back(button);
  }
  typeColumn->addStretch();
  // Indexing by the logic's type relies on TypeButtons being pushed in table order, which the
  // logic's static_assert ties to the enum values. The connection is made after this, so this
  // check runs no ShowFields; the call at the end of the constructor does that.
  TypeButtons.at(std::size_t(logic.Type))->setChecked(true);
  // idToggled fires for the button turned off as well as the one turned on; acting only on checked
  // runs ShowFields once per switch.
  connect(Types_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) ShowFields();
  });

  auto* fields = new QWidget(this);
  auto* grid = new QGridLayout(fields);
  grid->setContentsMargins(0, 0, 0, 0);
  NameEdit = NamedEdit(QStringLiteral("NameEdit"), logic.Name, fields);
  ValueEdit = NamedEdit(QStringLiteral("ValueEdit"), logic.Value, fields);
  SizeEdit = NamedEdit(QStringLiteral("SizeEdit"), logic.Size, fields);
  SizeByEdit = NamedEdit(QStringLiteral("SizeByEdit"), logic.SizeBy, fields);
  MaxLengthEdit = NamedEdit(QStringLiteral("MaxLengthEdit"), logic.MaxLength, fields);
  // Seven digits wide: the three number edits are capped to this so they do not stretch across the
  // grid.
  const int numberWidth = SizeEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
  for (QLineEdit* number : {SizeEdit, SizeByEdit, MaxLengthEdit}) number->setMaximumWidth(numberWidth);
  CheckedCheckBox = new QCheckBox(QStringLiteral("Checked"), fields);
  CheckedCheckBox->setObjectName(QStringLiteral("CheckedCheckBox"));
  CheckedCheckBox->setChecked(logic.Checked);

  // Adds a labelled row and records both label and widget under the field's bit. The size row
  // spans one column so "by" and the second edit can follow in columns 2 and 3; other rows span
  // columns 1 to 3.
  const auto row = [&](int at, TInputField field, const QString& caption, QWidget* widget) {
    auto* label = new QLabel(caption, fields);
    label->setBuddy(widget);
    grid->addWidget(label, at, 0);
    grid->addWidget(widget, at, 1, 1, field == ifSize ? 1 : 3);
    FieldWidgets_.insert(FieldWidgets_.end(), {{field, label}, {field, widget}});
  };
  row(0, ifName, QStringLiteral("Name:"), NameEdit);
  row(1, ifValue, QStringLiteral("Value:"), ValueEdit);
  row(2, ifSize, QStringLiteral("Size:"), SizeEdit);
  // The "by" label and the second size edit go under ifSize too, so both size edits hide and show
  // together.
  auto* by = new QLabel(QStringLiteral("by"), fields);
  grid->addWidget(by, 2, 2);
  grid->addWidget(SizeByEdit, 2, 3, Qt::AlignLeft);
  FieldWidgets_.insert(FieldWidgets_.end(), {{ifSize, by}, {ifSize, SizeByEdit}});
  row(3, ifMaxLength, QStringLiteral("Max Length:"), MaxLengthEdit);
  grid->addWidget(CheckedCheckBox, 4, 0, 1, 4, Qt::AlignLeft);
  FieldWidgets_.emplace_back(ifChecked, CheckedCheckBox);
  grid->setColumnStretch(3, 1);
  // Row 5 is empty and takes the extra height, keeping the rows at the top.
  grid->setRowStretch(5, 1);
  // Labels keep their room as well, so hiding the fields of e.g. Submit (value only) leaves blank
  // space rather than collapsing the grid.
  for (const auto& [field, widget] : FieldWidgets_) KeepRoomWhenHidden(widget);
  // The name and value edits take a usual name or caption whole.
  fields->setMinimumWidth(NameEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);

  auto* top = new QHBoxLayout;
  top->addWidget(type);
  top->addWidget(fields, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(OkCancelButtons());
  // Applies the starting type's mask: e.g. itHidden shows only the Name and Value rows.
  ShowFields();
}

void TFormsInputForm::ShowFields() {
  // Example: with Checkbox chosen, Fields is ifName|ifValue|ifChecked, so the size, "by", second
  // size and max length widgets hide.
  const unsigned shown = TFormsInputFormLogic::TypeDef(TInputType(Types_->checkedId())).Fields;
  for (const auto& [field, widget] : FieldWidgets_) widget->setVisible((shown & field) != 0);
}

void TFormsInputForm::accept() {
  // Hidden fields are copied too; Tag() writes only those in the type's mask, so their entries
  // stay in the logic but are left out of the tag.
  Logic_.Type = TInputType(Types_->checkedId());
  Logic_.Name = NameEdit->text();
  Logic_.Value = ValueEdit->text();
  Logic_.Size = SizeEdit->text();
  Logic_.SizeBy = SizeByEdit->text();
  Logic_.MaxLength = MaxLengthEdit->text();
  Logic_.Checked = CheckedCheckBox->isChecked();
  // The base accept comes last so the dialog closes only after the logic holds the entries.
  QDialog::accept();
}

}  // namespace vesnor
