/*
 * Builds the assembly dialog in code and sends each user action through Apply. Apply copies the
 * edits into the logic's Fields, runs the logic's operation, then refills the list and the edits
 * from the logic. The header, directory and tail edits are read-only, and an event filter turns a
 * left click or most keys on them into a picker. The target edit is filtered only for losing the
 * focus, which runs the logic's target check. The logic reports being busy through a callback that
 * sets the wait cursor, and previews through the frame's Test. ShowMakeForm needs a project, hides
 * the main window and runs the dialog modally.
 */
#include "assembly/MakeForm.h"

#include "assembly/AssemblyTexts.h"
#include "editor/FrameContext.h"
#include "platform/ByteText.h"
#include "platform/HiddenWindow.h"
#include "project/ProjectTexts.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesnor {

namespace texts = assemblytexts;

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name, const QString& hint = {}) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setToolTip(hint);
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Without autoDefault, a focused button does not become the default, so Enter in an edit presses
  // OK, the only default button.
  button->setAutoDefault(false);
  // A click leaves the focus where it is: leaving the target edit checks it,
  // and the buttons that need the target check it themselves.
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

// Keys that only modify others (Shift for Shift+Tab) open nothing.
bool ModifierOnly(int key) {
  // Caps Lock counts too, so toggling it on a picker edit opens nothing.
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
         key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The user moved on from an edit; not a pop-up or another window taking the focus for a while.
bool LeftByUser(Qt::FocusReason reason) {
  // Tab, Backtab and clicks elsewhere count as leaving and run the target check, but a menu or
  // dialog opening over the edit does not.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TMakeForm::TMakeForm(TFrameContext& frame, QWidget* parent)
    : QDialog(parent), Frame_(frame), Logic_(frame.Project(), frame.Prompter()) {
  setObjectName("MakeForm");
  setWindowTitle(texts::Caption);
  // Run and Test calls this with the full path of the assembled page.
  Logic_.Test = [this](const QString& fileName) { Frame_.Test(fileName); };
  // Override cursors stack, so each true must be followed by a false; the logic's TBusy pairs them
  // around a run.
  Logic_.Busy = [](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  };

  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setMinimumContentsLength(24);
  NewButton = vesnor::NewButton(this, "NewButton", QStringLiteral("&New"));
  RenameButton = vesnor::NewButton(this, "RenameButton", QStringLiteral("&Rename"));
  auto* top = new QHBoxLayout;
  auto* definitionLabel = new QLabel(QStringLiteral("&Definition:"), this);
  definitionLabel->setBuddy(ComboBox1);
  top->addWidget(definitionLabel);
  top->addWidget(ComboBox1, 1);
  top->addWidget(NewButton);
  top->addWidget(RenameButton);

  HeaderEdit = NewEdit(this, "HeaderEdit", QStringLiteral("Click to choose the header file; Delete for none"));
  DirectoryEdit = NewEdit(this, "DirectoryEdit", QStringLiteral("Click to choose the directory of the body files"));
  FromEdit = NewEdit(this, "FromEdit", QStringLiteral("The first body file, without its extension"));
  ExtensionEdit = NewEdit(this, "ExtensionEdit", QStringLiteral("The extension of the body files, without the dot"));
  ToEdit = NewEdit(this, "ToEdit", QStringLiteral("The last body file, without its extension"));
  // The mirror follows ExtensionEdit through the textChanged connection below. NoFocus keeps Tab
  // from stopping on it.
  ExtensionMirror = NewEdit(this, "ExtensionMirror");
  ExtensionMirror->setReadOnly(true);
  ExtensionMirror->setFocusPolicy(Qt::NoFocus);
  TailEdit = NewEdit(this, "TailEdit", QStringLiteral("Click to choose the tail file; Delete for none"));
  TargetEdit = NewEdit(this, "TargetEdit",
                       QStringLiteral("Project_Root:\\ and the page's path below the root; "
                                      "click right to pick a page of the project"));
  // Because the filter sees clicks and keys before the edit does, read-only only stops typing, not
  // the pickers.
  for (QLineEdit* picker : {HeaderEdit, DirectoryEdit, TailEdit}) {
    // Only the pickers fill these.
    picker->setReadOnly(true);
    picker->installEventFilter(this);
  }
  // Filtered only for losing the focus; the filter returns false, so typing still reaches the
  // edit.
  TargetEdit->installEventFilter(this);
  for (QLineEdit* extension : {ExtensionEdit, ExtensionMirror}) extension->setMaximumWidth(80);

  auto* pieces = new QGroupBox(QStringLiteral("Pieces"), this);
  auto* grid = new QGridLayout(pieces);
  int row = 0;
  // Takes row by reference and moves it down one per call. With an extension edit, the row is
  // edit, ".", extension in columns 1 to 3; otherwise the edit spans all three.
  const auto addRow = [&](const QString& caption, QLineEdit* edit, QLineEdit* extension = nullptr) {
    auto* label = new QLabel(caption, pieces);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    if (extension) {
      grid->addWidget(edit, row, 1);
      grid->addWidget(new QLabel(QStringLiteral("."), pieces), row, 2);
      grid->addWidget(extension, row, 3);
    } else {
      grid->addWidget(edit, row, 1, 1, 3);
    }
    ++row;
  };
  addRow(QStringLiteral("&Header:"), HeaderEdit);
  addRow(QStringLiteral("Body &directory:"), DirectoryEdit);
  addRow(QStringLiteral("Body &from:"), FromEdit, ExtensionEdit);
  addRow(QStringLiteral("Body t&o:"), ToEdit, ExtensionMirror);
  addRow(QStringLiteral("T&ail:"), TailEdit);
  addRow(QStringLiteral("Tar&get:"), TargetEdit);
  grid->setColumnStretch(1, 1);

  TargetMenu = new QMenu(this);
  TargetMenu->setObjectName("TargetMenu");
  ProjectFile1 = TargetMenu->addAction(QStringLiteral("Project File"));
  ProjectFile1->setObjectName("ProjectFile1");
  // Replaces the line edit's standard cut-and-paste menu with TargetMenu, opened by the
  // customContextMenuRequested connection below.
  TargetEdit->setContextMenuPolicy(Qt::CustomContextMenu);

  RunButton = vesnor::NewButton(this, "RunButton", QStringLiteral("&Run"));
  RunTestButton = vesnor::NewButton(this, "RunTestButton", QStringLiteral("Run and &Test"));
  BitBtn1 = vesnor::NewButton(this, "BitBtn1", QStringLiteral("OK"));
  // The default button is pressed by Enter in the target, from or to edits.
  BitBtn1->setDefault(true);
  CloseButton = vesnor::NewButton(this, "CloseButton", QStringLiteral("&Close"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(RunButton);
  bottom->addWidget(RunTestButton);
  bottom->addStretch(1);
  bottom->addWidget(BitBtn1);
  bottom->addWidget(CloseButton);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(pieces);
  layout->addLayout(bottom);
  setMinimumWidth(600);

  // activated fires only on a choice by the user, not on the clear, addItem and setCurrentIndex
  // calls in ShowLogic, so refilling the list does not switch definitions again.
  connect(ComboBox1, &QComboBox::activated, this, &TMakeForm::ComboBox1Change);
  connect(NewButton, &QPushButton::clicked, this, [this] { Apply([this] { Logic_.NewButtonClick(); }); });
  connect(RenameButton, &QPushButton::clicked, this, [this] { Apply([this] { Logic_.RenameButtonClick(); }); });
  connect(ExtensionEdit, &QLineEdit::textChanged, ExtensionMirror, &QLineEdit::setText);
  connect(TargetEdit, &QLineEdit::customContextMenuRequested, this,
          [this](const QPoint& pos) { TargetMenu->exec(TargetEdit->mapToGlobal(pos)); });
  connect(ProjectFile1, &QAction::triggered, this, &TMakeForm::PickProjectPage);
  connect(RunButton, &QPushButton::clicked, this, [this] { RunButtonClick(TAssemblySender::asRun); });
  connect(RunTestButton, &QPushButton::clicked, this, [this] { RunButtonClick(TAssemblySender::asRunAndTest); });
  connect(BitBtn1, &QPushButton::clicked, this, &TMakeForm::BitBtn1Click);
  // Close rejects and makes no store write of its own, unlike OK.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

  // Shows the first definition, which the logic read on construction, or empty edits when there is
  // none.
  ShowLogic();
}

TMakeForm::~TMakeForm() {
  // The edits may lose their focus while the dialog goes: that is no leaving of the target.
  TargetEdit->removeEventFilter(this);
}

// ---------------------------------------------------------------- showing and collecting

void TMakeForm::ShowLogic() {
  ComboBox1->clear();
  // Item i stands for Names()[i], which the 1-based Shown() relies on.
  for (const QString& name : Logic_.Names()) ComboBox1->addItem(ShownText(name));
  // Shown() is 0 when there is no definition, so the index becomes -1 and nothing is selected.
  ComboBox1->setCurrentIndex(Logic_.Shown() - 1);
  RenameButton->setEnabled(Logic_.Shown() > 0);
  ShowFields();
  // Throws std::logic_error if the shown index no longer fits the list.
  Logic_.CheckInvariants();
}

void TMakeForm::ShowFields() {
  const TAssemblyDefinition& f = Logic_.Fields;
  HeaderEdit->setText(f.Header);
  DirectoryEdit->setText(f.Directory);
  FromEdit->setText(f.From);
  ExtensionEdit->setText(f.Extension);
  ToEdit->setText(f.To);
  TailEdit->setText(f.Tail);
  TargetEdit->setText(f.Target);
}

void TMakeForm::Collect() {
  TAssemblyDefinition& f = Logic_.Fields;
  f.Header = HeaderEdit->text();
  f.Directory = DirectoryEdit->text();
  f.From = FromEdit->text();
  f.Extension = ExtensionEdit->text();
  f.To = ToEdit->text();
  f.Tail = TailEdit->text();
  f.Target = TargetEdit->text();
}

// Collecting first keeps the typed text when the operation writes Fields to the store. Showing
// afterwards brings a swap, a target reset or a refused switch back into the widgets.
void TMakeForm::Apply(const std::function<void()>& operation) {
  Collect();
  operation();
  ShowLogic();
}

// ---------------------------------------------------------------- operations

void TMakeForm::ComboBox1Change(int index) {
  // When the logic refuses, for example because the shown definition could not be written,
  // ShowLogic sets the list back to the definition still shown.
  Apply([this, index] { Logic_.ComboBox1Change(index); });
}

void TMakeForm::RunButtonClick(TAssemblySender sender) {
  // A swap of from and to, or a target reset, shows in the edits.
  Apply([this, sender] { Logic_.RunButtonClick(sender); });
}

void TMakeForm::BitBtn1Click() {
  // Nothing is shown again, because the dialog closes.
  Collect();
  Logic_.BitBtn1Click();
  accept();
}

void TMakeForm::ChooseDirectory() {
  // A cancelled choice returns nullopt and leaves the edits as they are.
  const std::optional<QString> dir =
      Frame_.Prompter().SelectDirectory(projecttexts::DefaultDirectoriesCaption, Logic_.StartDirectory());
  if (!dir) return;
  // Collecting first keeps text typed in the other edits, which ShowFields would otherwise
  // overwrite with the older Fields.
  Collect();
  Logic_.Fields.Directory = *dir;
  ShowFields();
}

void TMakeForm::PickProjectPage() {
  // One page at most, with the first preselected. A cancel or an empty selection leaves the target
  // alone.
  TSelectFileForm list(Frame_.Project(), Frame_.Prompter(), this);
  list.setWindowTitle(texts::PickAFile);
  list.SetMultiSelect(false);
  list.SetFiles(Logic_.ProjectPages());
  list.SelectFirst();
  if (list.exec() != QDialog::Accepted || list.Selection().isEmpty()) return;
  const QString entry = list.Selection().first();
  Apply([this, &entry] { Logic_.PickProjectPage(entry); });
}

void TMakeForm::OpenPicker(QLineEdit* edit) {
  if (edit == DirectoryEdit) {
    ChooseDirectory();
    return;
  }
  // Only the header and tail edits get here. Neither is collected until Apply, so text typed
  // elsewhere is kept.
  Apply([this, edit] { Logic_.ChooseFile(edit == HeaderEdit ? TAssemblyPiece::apHeader : TAssemblyPiece::apTail); });
}

// ---------------------------------------------------------------- events of the edits

bool TMakeForm::PickerEvent(QLineEdit* edit, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release outside the edit, after a press dragged away, or from another button opens nothing
    // and is passed on.
    if (mouse->button() != Qt::LeftButton || !edit->rect().contains(mouse->position().toPoint())) return false;
    OpenPicker(edit);
    return true;
  }
  // Presses, focus and paint events go on to the edit.
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Tab moves on and Escape closes the dialog, as everywhere.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || ModifierOnly(key)) return false;
  // A header and a tail are optional, and a file dialog cannot choose none.
  if (edit != DirectoryEdit && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
    // Cleared in the edit only; the next Collect carries the empty text, which means no piece.
    edit->clear();
    return true;
  }
  // Any other key, Enter and letters included, opens the picker. For the directory edit, Delete
  // and Backspace open it too, because a directory is required.
  OpenPicker(edit);
  return true;
}

bool TMakeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TargetEdit) {
    if (event->type() == QEvent::FocusOut && LeftByUser(static_cast<QFocusEvent*>(event)->reason()))
      Apply([this] { Logic_.TargetEditCheck(); });
    // False, so the edit still handles its own focus change.
    return false;
  }
  for (QLineEdit* picker : {HeaderEdit, DirectoryEdit, TailEdit})
    if (watched == picker) return PickerEvent(picker, event);
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the service

void ShowMakeForm(TFrameContext& frame) {
  // With no project, the prompter has already said so and nothing opens.
  if (!TMakeFormLogic::ProjectSelected(frame.Project(), frame.Prompter())) return;
  QWidget* mainWindow = frame.DialogParent();
  TMakeForm form(frame, mainWindow);
  // Destroyed after exec returns and before form, so the main window comes back once the dialog
  // closes.
  const THiddenWindow hidden(mainWindow);
  form.exec();
}

}  // namespace vesnor
