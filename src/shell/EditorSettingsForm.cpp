/*
 * Builds the editor settings dialog as five tabbed pages, fills its widgets from a TEditorSettings
 * and reads them back into one. Each page builder creates the member widgets for its page, and the
 * constructor calls Load only after every page exists, since Load uses those members. Entered
 * turns the widget state back into values: a radio group gives the index of its checked button,
 * and a combo box compares its index with enum values. Logic_ is built from the same settings the
 * widgets start with.
 */
#include "shell/EditorSettingsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace vesnor {

namespace {

// Returns the position of the first checked button, which is taken as the style number, so the
// order of the buttons must follow the style numbering. When no button is checked, the fallback is
// returned.
template <std::size_t N>
int CheckedIndex(const std::array<QRadioButton*, N>& buttons, int fallback) {
  for (std::size_t i = 0; i < N; ++i)
    if (buttons[i]->isChecked()) return int(i);
  return fallback;
}

}  // namespace

TEditorSettingsForm::TEditorSettingsForm(const TEditorSettings& current, QWidget* parent)
    : QDialog(parent), Logic_(current) {
  setWindowTitle(tr("Editor Settings"));
  setObjectName("EditorSettingsForm");
  Pages = new QTabWidget(this);
  // All page names stay readable: the dialog grows to fit them.
  Pages->setUsesScrollButtons(false);
  // The tabs appear in this order, with the typing aids shown under the "HTML" tab.
  Pages->addTab(ParagraphPage(), QStringLiteral("Paragraph"));
  Pages->addTab(BoldItalicPage(), QStringLiteral("Bold / Italic"));
  Pages->addTab(CasePage(), QStringLiteral("Tags Case"));
  Pages->addTab(MiscellaneousPage(), QStringLiteral("Miscellaneous"));
  Pages->addTab(TypingPage(), QStringLiteral("HTML"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages);
  layout->addWidget(buttons);
  // Load runs last because it writes into widgets that the page builders above have only just
  // created.
  Load(current);
}

QWidget* TEditorSettingsForm::ParagraphPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  // The button group, owned by the page, makes the three buttons exclusive, so at most one is
  // checked.
  auto* group = new QButtonGroup(page);
  const char* captions[] = {"Single style", "Container style", "Custumized style"};
  // The loop runs over the member array, so the captions array must hold at least as many entries
  // as it has.
  for (std::size_t i = 0; i < ParagraphButtons.size(); ++i) {
    ParagraphButtons[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
    group->addButton(ParagraphButtons[i]);
    layout->addWidget(ParagraphButtons[i]);
  }
  auto* form = new QFormLayout;
  OpenEdit = new QLineEdit(page);
  CloseEdit = new QLineEdit(page);
  // The texts are edited as they are stored, with the escape codes that the legend below lists.
  form->addRow(QStringLiteral("Open:"), OpenEdit);
  form->addRow(QStringLiteral("Close:"), CloseEdit);
  layout->addLayout(form);
  auto* legend = new QGroupBox(QStringLiteral("Legenda:"), page);
  auto* legendLayout = new QVBoxLayout(legend);
  legendLayout->addWidget(new QLabel(QStringLiteral("^p - New line"), legend));
  legendLayout->addWidget(new QLabel(QStringLiteral("^t - Tab"), legend));
  layout->addWidget(legend);
  layout->addStretch();
  return page;
}

QWidget* TEditorSettingsForm::BoldItalicPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  StrongBox = new QCheckBox(QStringLiteral("Use strong for bold"), page);
  EmphasisBox = new QCheckBox(QStringLiteral("Use emphasis for italic"), page);
  layout->addWidget(StrongBox);
  layout->addWidget(EmphasisBox);
  layout->addStretch();
  return page;
}

QWidget* TEditorSettingsForm::CasePage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* group = new QButtonGroup(page);
  // The caption order must follow the case-style numbers, because Load and Entered both use the
  // button index as the style.
  const char* captions[] = {"All uppercase", "All lowercase", "Tags uppercase, attributes lowercase"};
  for (std::size_t i = 0; i < CaseButtons.size(); ++i) {
    CaseButtons[i] = new QRadioButton(QString::fromLatin1(captions[i]), page);
    group->addButton(CaseButtons[i]);
    layout->addWidget(CaseButtons[i]);
  }
  layout->addStretch();
  return page;
}

QWidget* TEditorSettingsForm::MiscellaneousPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Maximum levels of Undo/ Redo:"), page));
  UndoSpin = new QSpinBox(page);
  // Any number may be typed; OK turns one outside 1..1000 into 10.
  UndoSpin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  row->addWidget(UndoSpin);
  row->addStretch();
  layout->addLayout(row);
  FakeWWWBox = new QCheckBox(QStringLiteral("Fake WWW addresses in filename section"), page);
  layout->addWidget(FakeWWWBox);
  auto* newDocuments = new QFormLayout;
  NewLineEndBox = new QComboBox(page);
  // The item order must follow the TLineEnd values: Load uses int(NewLineEnd) as the index, and
  // Entered compares the index with int(leLF).
  NewLineEndBox->addItems({QStringLiteral("CR LF"), QStringLiteral("LF")});
  newDocuments->addRow(QStringLiteral("Line ends of new documents:"), NewLineEndBox);
  NewEncodingBox = new QComboBox(page);
  // Entered compares the index with int(teWindows1252), so this order must match that enum value.
  // Any other index gives UTF-8.
  NewEncodingBox->addItems({EncodingName(TTextEncoding::teWindows1252), EncodingName(TTextEncoding::teUTF8)});
  newDocuments->addRow(QStringLiteral("Encoding of new documents:"), NewEncodingBox);
  layout->addLayout(newDocuments);
  layout->addStretch();
  return page;
}

QWidget* TEditorSettingsForm::TypingPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  ColouringBox = new QCheckBox(QStringLiteral("Show HTML in colour"), page);
  CloseTagsBox = new QCheckBox(QStringLiteral("Complete the end tag after \"</\""), page);
  KeepIndentBox = new QCheckBox(QStringLiteral("Keep the indentation on a new line"), page);
  layout->addWidget(ColouringBox);
  layout->addWidget(CloseTagsBox);
  layout->addWidget(KeepIndentBox);
  layout->addStretch();
  return page;
}

void TEditorSettingsForm::Load(const TEditorSettings& s) {
  // The clamp keeps the index inside the three buttons: a style of 5 checks the last button and -1
  // checks the first. This holds even for values that did not come through ReadEditorSettings.
  ParagraphButtons[std::size_t(std::clamp(s.ParagraphStyle, 0, 2))]->setChecked(true);
  OpenEdit->setText(s.ParagraphOpen);
  CloseEdit->setText(s.ParagraphClose);
  StrongBox->setChecked(s.Strong);
  EmphasisBox->setChecked(s.Emphasis);
  FakeWWWBox->setChecked(s.FakeWWW);
  CaseButtons[std::size_t(std::clamp(s.CaseStyle, 0, 2))]->setChecked(true);
  // The spin box accepts the whole int range, so a level outside 1..1000 is shown unchanged rather
  // than being clipped.
  UndoSpin->setValue(s.UndoLevel);
  NewLineEndBox->setCurrentIndex(int(s.NewLineEnd));
  NewEncodingBox->setCurrentIndex(int(s.NewEncoding));
  ColouringBox->setChecked(s.Aids.Colouring);
  CloseTagsBox->setChecked(s.Aids.CloseTags);
  KeepIndentBox->setChecked(s.Aids.KeepIndent);
}

TEditorSettings TEditorSettingsForm::Entered() const {
  TEditorSettings s;
  s.ParagraphStyle = CheckedIndex(ParagraphButtons, psSingle);
  s.ParagraphOpen = OpenEdit->text();
  s.ParagraphClose = CloseEdit->text();
  s.Strong = StrongBox->isChecked();
  s.Emphasis = EmphasisBox->isChecked();
  s.CaseStyle = CheckedIndex(CaseButtons, csTagsUpperAttributesLower);
  s.FakeWWW = FakeWWWBox->isChecked();
  // The raw number is taken here; Confirm is what turns one outside 1..1000 into 10.
  s.UndoLevel = UndoSpin->value();
  // Any index other than the LF one gives CRLF, including -1 when nothing is selected.
  s.NewLineEnd = NewLineEndBox->currentIndex() == int(TLineEnd::leLF) ? TLineEnd::leLF : TLineEnd::leCRLF;
  s.NewEncoding = NewEncodingBox->currentIndex() == int(TTextEncoding::teWindows1252) ? TTextEncoding::teWindows1252
                                                                                      : TTextEncoding::teUTF8;
  // Brace initialisation fills the members in their declared order, so the three boxes must follow
  // the order in which TEditorAids declares Colouring, CloseTags and KeepIndent.
  s.Aids = {ColouringBox->isChecked(), CloseTagsBox->isChecked(), KeepIndentBox->isChecked()};
  return s;
}

}  // namespace vesnor
