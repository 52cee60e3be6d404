/*
 * Builds the link dialog from a TURLFormLogic. The constructor fills the two group boxes' edits,
 * check box and combo box from the logic's fields. Here the fields are written back only in
 * accept, which copies every entry into the logic before the dialog closes.
 */
#include "markup/URLForm.h"

#include "markup/MarkupForm.h"
#include "markup/MarkupTexts.h"
#include "markup/URLFormLogic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vesnor {

TURLForm::TURLForm(TURLFormLogic& logic, QWidget* parent)
    : TMarkupForm(QStringLiteral("URLForm"), markuptexts::URLCaption, TPlacement::plScreenCentre, parent),
      Logic_(logic) {
  auto* essential = new QGroupBox(QStringLiteral("Essential"), this);
  NameEdit = NamedEdit(QStringLiteral("NameEdit"), logic.Name, essential);
  URLEdit = NamedEdit(QStringLiteral("URLEdit"), logic.URL, essential);
  // Room for an address of today's length without scrolling.
  URLEdit->setMinimumWidth(URLEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
  auto* essentials = new QFormLayout(essential);
  essentials->addRow(QStringLiteral("Name:"), NameEdit);
  essentials->addRow(QStringLiteral("URL:"), URLEdit);

  auto* advanced = new QGroupBox(QStringLiteral("Advanced"), this);
  DescriptionEdit = NamedEdit(QStringLiteral("DescriptionEdit"), logic.Description, advanced);
  DescriptionEdit->setToolTip(QStringLiteral("Statusbar message by means of JavaScript"));
  TargetComboBox = new QComboBox(advanced);
  TargetComboBox->setObjectName(QStringLiteral("TargetComboBox"));
  TargetComboBox->setEditable(true);
  TargetComboBox->addItems(TURLFormLogic::TargetChoices());
  // The box is editable, so any frame name can be typed. Index -1 selects no list entry, so the
  // logic's target shows as the edit text even when it matches none of the choices.
  TargetComboBox->setCurrentIndex(-1);
  TargetComboBox->setEditText(logic.Target);
  TargetCheckBox = new QCheckBox(QStringLiteral("Target frame/ window:"), advanced);
  TargetCheckBox->setObjectName(QStringLiteral("TargetCheckBox"));
  TargetCheckBox->setToolTip(QStringLiteral("Specifies in which frame the linked page will appear"));
  TargetCheckBox->setChecked(logic.TargetOn);
  auto* hint = new QLabel(QStringLiteral("Hint: use _top for jumping out of a frameset."), advanced);
  auto* advancedRows = new QFormLayout(advanced);
  advancedRows->addRow(QStringLiteral("Description:"), DescriptionEdit);
  // The check box serves as this row's label; ticking it makes Opening add the TARGET attribute.
  advancedRows->addRow(TargetCheckBox, TargetComboBox);
  advancedRows->addRow(hint);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(essential);
  layout->addWidget(advanced);
  layout->addWidget(OkCancelButtons());
  NameEdit->setFocus();
}

void TURLForm::accept() {
  Logic_.Name = NameEdit->text();
  Logic_.URL = URLEdit->text();
  Logic_.Description = DescriptionEdit->text();
  Logic_.TargetOn = TargetCheckBox->isChecked();
  // This is the typed or chosen text of the editable box, saved even when the target is unticked,
  // so LinkTarget still returns it.
  Logic_.Target = TargetComboBox->currentText();
  QDialog::accept();
}

}  // namespace vesnor
