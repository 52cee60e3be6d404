/*
 * Builds the horizontal rule dialog: a size edit, two digit lists making a percentage width, an
 * align list and a no-shade box, the first three options each with a check box from SwitchBox. The
 * widgets start from the THRFormLogic's fields, and accept copies every widget back into the logic
 * before closing, so its Tag sees the user's choices.
 */
#include "markup/HRForm.h"

#include "markup/HRFormLogic.h"
#include "markup/MarkupForm.h"
#include "markup/MarkupTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace vesnor {

namespace {

// The size edit takes digits only: anything else typed or pasted is refused.
class TDigitsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The whole text is judged: any non-digit makes it Invalid, so the keystroke or paste is
  // refused; an empty text passes because all_of over no characters is true, so the size may be
  // left blank.
  State validate(QString& input, int&) const override {
    return std::all_of(input.cbegin(), input.cend(), THRFormLogic::IsSizeCharacter) ? Acceptable : Invalid;
  }
};

QComboBox* List(const QString& name, const QStringList& choices, const QString& chosen, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(choices);
  // If the value is not among the choices, the current item stays the first one that addItems
  // selected.
  list->setCurrentText(chosen);
  return list;
}

}  // namespace

THRForm::THRForm(THRFormLogic& logic, QWidget* parent)
    : TMarkupForm(QStringLiteral("HRForm"), markuptexts::HRCaption, TPlacement::plScreenCentre, parent), Logic_(logic) {
  SizeEdit = NamedEdit(QStringLiteral("SizeEdit"), logic.Size, this);
  // The validator is parented to the edit, so it is deleted with it.
  SizeEdit->setValidator(new TDigitsValidator(SizeEdit));
  // Eight digits wide, so the edit does not stretch across the grid.
  SizeEdit->setMaximumWidth(SizeEdit->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
  // Tens run 1 to 9 and units 0 to 9, so widths run 10% to 99%; the defaults 9 and 0 give 90%.
  WidthComboBox1 = List(QStringLiteral("WidthComboBox1"), THRFormLogic::WidthTensChoices(), logic.WidthTens, this);
  WidthComboBox2 = List(QStringLiteral("WidthComboBox2"), THRFormLogic::WidthUnitsChoices(), logic.WidthUnits, this);
  auto* percent = new QLabel(QStringLiteral("%"), this);
  AlignComboBox = List(QStringLiteral("AlignComboBox"), THRFormLogic::AlignChoices(), logic.Align, this);
  // Each SwitchBox is handed the widgets of its option: the size edit, the width pair with its
  // percent sign, the align list.
  SizeCheckBox = SwitchBox(QStringLiteral("Size:"), QStringLiteral("SizeCheckBox"), logic.SizeOn, {SizeEdit}, this);
  WidthCheckBox = SwitchBox(QStringLiteral("Width:"), QStringLiteral("WidthCheckBox"), logic.WidthOn,
                            {WidthComboBox1, WidthComboBox2, percent}, this);
  AlignCheckBox =
      SwitchBox(QStringLiteral("Align:"), QStringLiteral("AlignCheckBox"), logic.AlignOn, {AlignComboBox}, this);
  NoShadeCheckBox = new QCheckBox(QStringLiteral("No shade"), this);
  NoShadeCheckBox->setObjectName(QStringLiteral("NoShadeCheckBox"));
  NoShadeCheckBox->setChecked(logic.NoShade);

  auto* width = new QHBoxLayout;
  width->addWidget(WidthComboBox1);
  width->addWidget(WidthComboBox2);
  width->addWidget(percent);
  width->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(SizeCheckBox, 0, 0);
  grid->addWidget(SizeEdit, 0, 1);
  grid->addWidget(WidthCheckBox, 1, 0);
  grid->addLayout(width, 1, 1);
  grid->addWidget(AlignCheckBox, 2, 0);
  grid->addWidget(AlignComboBox, 2, 1, Qt::AlignLeft);
  grid->addWidget(NoShadeCheckBox, 3, 0, 1, 2, Qt::AlignLeft);
  // Column 1 stretches, so extra width goes to the controls, not the check boxes.
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  // The stretch keeps the buttons at the bottom when the dialog grows.
  layout->addStretch();
  layout->addWidget(OkCancelButtons());
}

void THRForm::accept() {
  // Values are copied even under unticked boxes; Tag writes only ticked options, so a size typed
  // with its box unticked stays in the logic but not in the tag.
  Logic_.SizeOn = SizeCheckBox->isChecked();
  Logic_.Size = SizeEdit->text();
  Logic_.WidthOn = WidthCheckBox->isChecked();
  Logic_.WidthTens = WidthComboBox1->currentText();
  Logic_.WidthUnits = WidthComboBox2->currentText();
  Logic_.AlignOn = AlignCheckBox->isChecked();
  Logic_.Align = AlignComboBox->currentText();
  Logic_.NoShade = NoShadeCheckBox->isChecked();
  QDialog::accept();
}

}  // namespace vesnor
