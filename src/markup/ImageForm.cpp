/*
 * Builds the image dialog in two groups: plain edits for file, width, height and alt text, then an
 * editable align list and three pixel spin boxes, each spin with a check box from SwitchBox. The
 * widgets start from the TImageFormLogic's fields; accept copies them all back before closing, and
 * the logic's Tag decides which to write.
 */
#include "markup/ImageForm.h"

#include "markup/ImageFormLogic.h"
#include "markup/MarkupForm.h"
#include "markup/MarkupTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// Spaces and borders in pixels; no page needs more.
constexpr int MaxPixels = 9999;

QSpinBox* Spin(const QString& name, int value, QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  // setValue clamps a logic value outside the range, e.g. -1 shows as 0.
  spin->setRange(0, MaxPixels);
  spin->setValue(value);
  return spin;
}

}  // namespace

TImageForm::TImageForm(TImageFormLogic& logic, QWidget* parent)
    : TMarkupForm(QStringLiteral("ImageForm"), markuptexts::ImageCaption, TPlacement::plOverParent, parent),
      Logic_(logic) {
  auto* basic = new QGroupBox(QStringLiteral("Basic settings"), this);
  FileEdit = NamedEdit(QStringLiteral("FileEdit"), logic.File, basic);
  // A link or file address of usual length shows whole.
  FileEdit->setMinimumWidth(FileEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
  WidthEdit = NamedEdit(QStringLiteral("WidthEdit"), logic.Width, basic);
  HeightEdit = NamedEdit(QStringLiteral("HeightEdit"), logic.Height, basic);
  // Nine digits wide caps both size edits so they do not stretch across the group.
  const int sizeWidth = WidthEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000000"));
  WidthEdit->setMaximumWidth(sizeWidth);
  HeightEdit->setMaximumWidth(sizeWidth);
  TextEdit = NamedEdit(QStringLiteral("TextEdit"), logic.Text, basic);
  auto* basics = new QFormLayout(basic);
  basics->addRow(QStringLiteral("File:"), FileEdit);
  basics->addRow(QStringLiteral("Width:"), WidthEdit);
  basics->addRow(QStringLiteral("Height:"), HeightEdit);
  basics->addRow(QStringLiteral("Text:"), TextEdit);

  auto* optional = new QGroupBox(QStringLiteral("Optional settings"), this);
  ComboBox1 = new QComboBox(optional);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  // Editable, so an align value outside the list can be typed.
  ComboBox1->setEditable(true);
  ComboBox1->addItems(TImageFormLogic::AlignChoices());
  // Index -1 clears the selection addItems made, so the edit shows the logic's Align alone; an
  // empty Align leaves it blank and Tag then writes no ALIGN.
  ComboBox1->setCurrentIndex(-1);
  ComboBox1->setEditText(logic.Align);
  HSpaceSpin = Spin(QStringLiteral("HSpaceSpin"), logic.HSpace, optional);
  VSpaceSpin = Spin(QStringLiteral("VSpaceSpin"), logic.VSpace, optional);
  BorderSpin = Spin(QStringLiteral("BorderSpin"), logic.Border, optional);
  HSpaceCheckBox = SwitchBox(QStringLiteral("Horizontal space:"), QStringLiteral("HSpaceCheckBox"), logic.HSpaceOn,
                             {HSpaceSpin}, optional);
  VSpaceCheckBox = SwitchBox(QStringLiteral("Vertical space:"), QStringLiteral("VSpaceCheckBox"), logic.VSpaceOn,
                             {VSpaceSpin}, optional);
  BorderCheckBox =
      SwitchBox(QStringLiteral("Border:"), QStringLiteral("BorderCheckBox"), logic.BorderOn, {BorderSpin}, optional);
  auto* options = new QGridLayout(optional);
  options->addWidget(new QLabel(QStringLiteral("Align:"), optional), 0, 0);
  options->addWidget(ComboBox1, 0, 1);
  options->addWidget(HSpaceCheckBox, 1, 0);
  options->addWidget(HSpaceSpin, 1, 1);
  options->addWidget(VSpaceCheckBox, 2, 0);
  options->addWidget(VSpaceSpin, 2, 1);
  options->addWidget(BorderCheckBox, 3, 0);
  options->addWidget(BorderSpin, 3, 1);
  // Column 2 is empty and takes the extra width, keeping the spins at their own size.
  options->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(basic);
  layout->addWidget(optional);
  layout->addWidget(OkCancelButtons());
  FileEdit->setFocus();
}

void TImageForm::accept() {
  Logic_.File = FileEdit->text();
  Logic_.Width = WidthEdit->text();
  Logic_.Height = HeightEdit->text();
  Logic_.Text = TextEdit->text();
  // An editable box's currentText is the typed text, so free entries reach the logic.
  Logic_.Align = ComboBox1->currentText();
  Logic_.HSpaceOn = HSpaceCheckBox->isChecked();
  // Spin values are copied even with their box unticked; Tag writes only the ticked ones.
  Logic_.HSpace = HSpaceSpin->value();
  Logic_.VSpaceOn = VSpaceCheckBox->isChecked();
  Logic_.VSpace = VSpaceSpin->value();
  Logic_.BorderOn = BorderCheckBox->isChecked();
  Logic_.Border = BorderSpin->value();
  QDialog::accept();
}

}  // namespace vesnor
