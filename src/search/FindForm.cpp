/*
 * Builds the two search dialogs and reads back what the user chose. TSearchForm gives both the
 * window flags, the "Target files" group, the place to open at and the Enter handling. Each
 * constructor then makes its fields and buttons, presets them from the search state, narrows the
 * scope when projectOnly is set, and only then lays them out and connects OK and Cancel. When the
 * dialog closes, done stores the chosen scope as Tag and the dialog's position in LastPlace, where
 * every later dialog of either kind opens. Request reads the widgets afterwards.
 */
#include "search/FindForm.h"

#include "search/SearchState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

namespace vesnor {

namespace {

// Where the last search dialog was when it closed: the next opens there.
std::optional<QPoint> LastPlace;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, bool checked) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(checked);
  return box;
}

// The fields and groups on the left, the two buttons in a column on the right.
void LayOut(QDialog& dialog, QLayout* fields, QWidget* targets, QGroupBox* options, QPushButton* ok,
            QPushButton* cancel) {
  auto* left = new QVBoxLayout;
  left->addLayout(fields);
  auto* groups = new QHBoxLayout;
  groups->addWidget(targets);
  groups->addWidget(options);
  left->addLayout(groups);
  auto* right = new QVBoxLayout;
  right->addWidget(ok);
  right->addWidget(cancel);
  right->addStretch();
  // Passing the dialog installs this layout as the dialog's own, which is why dialog.layout()
  // below is not null. SetFixedSize then holds the dialog at its size hint, so it grows with its
  // fields and the user cannot resize it.
  auto* all = new QHBoxLayout(&dialog);
  all->addLayout(left, 1);
  all->addLayout(right);
  dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QGroupBox* OptionsGroup(QWidget* parent, std::initializer_list<QCheckBox*> boxes) {
  auto* group = new QGroupBox(QStringLiteral("Options"), parent);
  group->setObjectName("Options");
  auto* layout = new QVBoxLayout(group);
  for (QCheckBox* box : boxes) layout->addWidget(box);
  layout->addStretch();
  return group;
}

}  // namespace

// ------------------------------------------------------------ target files

TTargetFiles::TTargetFiles(QWidget* parent) : QWidget(parent) {
  Group = new QGroupBox(QStringLiteral("Target files"), this);
  Group->setObjectName("TargetFiles");
  RadioThis = new QRadioButton(QStringLiteral("This file only"), Group);
  RadioThis->setObjectName("RadioThis");
  RadioOpen = new QRadioButton(QStringLiteral("All open files"), Group);
  RadioOpen->setObjectName("RadioOpen");
  RadioProject = new QRadioButton(QStringLiteral("All project files"), Group);
  RadioProject->setObjectName("RadioProject");
  auto* inner = new QVBoxLayout(Group);
  for (QRadioButton* radio : {RadioThis, RadioOpen, RadioProject}) inner->addWidget(radio);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(Group);
  // The three buttons share a parent and are auto-exclusive, so checking another one in SetMode or
  // ProjectOnly unchecks this one.
  RadioThis->setChecked(true);
}

void TTargetFiles::SetMode(TSearchMode mode) {
  switch (mode) {
    case TSearchMode::smThisFile:
      RadioThis->setChecked(true);
      break;
    case TSearchMode::smOpenFiles:
      RadioOpen->setChecked(true);
      break;
    case TSearchMode::smProjectFiles:
      RadioProject->setChecked(true);
      break;
  }
}

TSearchMode TTargetFiles::Mode() const {
  // RadioThis is the fallback: any state where neither of the other two buttons is checked reads
  // as this file only.
  if (RadioProject->isChecked()) return TSearchMode::smProjectFiles;
  if (RadioOpen->isChecked()) return TSearchMode::smOpenFiles;
  return TSearchMode::smThisFile;
}

void TTargetFiles::ProjectOnly() {
  // The project button stays enabled and checked, so Mode() returns project files whatever SetMode
  // chose before; the constructors call this after SetMode for that reason.
  RadioThis->setEnabled(false);
  RadioOpen->setEnabled(false);
  RadioProject->setChecked(true);
}

// ------------------------------------------------------------ both dialogs

TSearchForm::TSearchForm(QWidget* parent) : QDialog(parent) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  Targets = new TTargetFiles(this);
  // LastPlace is shared by both dialog kinds, so a Replace opens where the last Find was closed;
  // until one has closed, the dialog opens at its default place.
  if (LastPlace) move(*LastPlace);
}

QComboBox* TSearchForm::MakeSearchCombo(const TSearchState& state) {
  auto* combo = new QComboBox(this);
  combo->setObjectName("ComboBox1");
  combo->setEditable(true);
  // Text typed and confirmed is not added to the list, which holds at most the one last search
  // text.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumContentsLength(28);
  // The last text as it was typed, caret notation and all.
  if (!state.TypedSearch.isEmpty()) combo->addItem(state.TypedSearch);
  // With an empty TypedSearch no item is added and the field starts empty.
  combo->setCurrentText(state.TypedSearch);
  combo->lineEdit()->selectAll();
  CloseOnEnter(combo->lineEdit());
  return combo;
}

void TSearchForm::CloseOnEnter(QLineEdit* edit) { edit->installEventFilter(this); }

bool TSearchForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QLineEdit*>(watched)) {
      accept();
      // Returning true consumes the key, so neither the line edit nor the default button acts on
      // it as well.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TSearchForm::done(int result) {
  // done runs for OK and Cancel alike, so Tag and LastPlace are set on either close; Tag_ is the
  // mode's integer value.
  Tag_ = int(Targets->Mode());
  LastPlace = pos();
  QDialog::done(result);
}

// -------------------------------------------------------------------- Find

TFindForm::TFindForm(const TSearchState& state, bool projectOnly, QWidget* parent) : TSearchForm(parent) {
  setObjectName("FindForm");
  setWindowTitle(QStringLiteral("Find"));
  ComboBox1 = MakeSearchCombo(state);
  SearchButton = MakeButton(this, "SearchButton", QStringLiteral("&Find"));
  BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("Cancel"));
  CheckBox1 = MakeCheck(this, "CheckBox1", QStringLiteral("Case sensitive"), state.CaseSensitive);
  CheckBox2 = MakeCheck(this, "CheckBox2", QStringLiteral("From top"), false);
  Targets->SetMode(state.SearchMode);
  if (projectOnly) Targets->ProjectOnly();

  auto* fields = new QVBoxLayout;
  fields->addWidget(ComboBox1);
  LayOut(*this, fields, Targets, OptionsGroup(this, {CheckBox1, CheckBox2}), SearchButton, BitBtn1);
  // Enter with the focus on a box or radio button presses this button as the dialog's default.
  SearchButton->setDefault(true);
  connect(SearchButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  ComboBox1->setFocus();
}

TFindRequest TFindForm::Request() const {
  return {ComboBox1->currentText(), CheckBox1->isChecked(), Targets->Mode(), CheckBox2->isChecked()};
}

// --------------------------------------------------------- Find and Replace

TReplaceForm::TReplaceForm(const TSearchState& state, bool projectOnly, QWidget* parent) : TSearchForm(parent) {
  setObjectName("ReplaceForm");
  setWindowTitle(QStringLiteral("Find and Replace"));
  ComboBox1 = MakeSearchCombo(state);
  Edit2 = new QLineEdit(state.TypedReplace, this);
  Edit2->setObjectName("Edit2");
  CloseOnEnter(Edit2);
  SearchButton = MakeButton(this, "SearchButton", QStringLiteral("&Replace"));
  BitBtn1 = MakeButton(this, "BitBtn1", QStringLiteral("Cancel"));
  // Checked and disabled: Request does not read it, and StartReplace always adds foMatchCase.
  CheckBox1 = MakeCheck(this, "CheckBox1", QStringLiteral("Case sensitive"), true);
  CheckBox1->setEnabled(false);
  CheckBox2 = MakeCheck(this, "CheckBox2", QStringLiteral("From top"), false);
  CheckBox3 = MakeCheck(this, "CheckBox3", QStringLiteral("Prompt on replace"), true);
  Targets->SetMode(state.SearchMode);
  if (projectOnly) Targets->ProjectOnly();

  auto* fields = new QVBoxLayout;
  fields->addWidget(ComboBox1);
  auto* label = new QLabel(QStringLiteral("Replace by:"), this);
  label->setBuddy(Edit2);
  fields->addWidget(label);
  fields->addWidget(Edit2);
  LayOut(*this, fields, Targets, OptionsGroup(this, {CheckBox1, CheckBox2, CheckBox3}), SearchButton, BitBtn1);
  SearchButton->setDefault(true);
  connect(SearchButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  ComboBox1->setFocus();
}

TReplaceRequest TReplaceForm::Request() const {
  // No case field: text, replacement, scope, from top and the prompt choice, in TReplaceRequest's
  // order.
  return {ComboBox1->currentText(), Edit2->text(), Targets->Mode(), CheckBox2->isChecked(), CheckBox3->isChecked()};
}

}  // namespace vesnor
