/*
 * Builds the tag editor window: a three-page notebook for a new menu, a new tag and renaming, a
 * column of buttons, and an index label. The widgets only gather text and show state. Each click
 * hands the current page's fields to the editor's logic functions or to the library, and asks the
 * Selected_ callback for the manager's selected row at that moment. Changing page refreshes the
 * Rename fields and the buttons, and hiding or closing the window saves the library.
 */
#include "usertags/MarkEditForm.h"

#include "usertags/UserTagFiles.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vesnor {

namespace {

QLineEdit* NewEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// A page of a name and, for tags, the opening and closing strings below it.
QWidget* NewPage(const char* labelName, QLineEdit* name, const char* tagLabelName = nullptr,
                 QLineEdit* openTag = nullptr, QLineEdit* closeTag = nullptr) {
  // The page has no parent until addTab takes it into the notebook.
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  auto* nameLabel = new QLabel(QStringLiteral("Menu name:"), page);
  nameLabel->setObjectName(labelName);
  form->addRow(nameLabel, name);
  // The menu page passes no tag edits and so gets only the name row; the closing edit has an empty
  // label so it sits under the opening one.
  if (openTag) {
    auto* tagsLabel = new QLabel(QStringLiteral("Tags:"), page);
    tagsLabel->setObjectName(tagLabelName);
    form->addRow(tagsLabel, openTag);
    form->addRow(QString(), closeTag);
  }
  return page;
}

}  // namespace

TMarkEditForm::TMarkEditForm(TUserTagLibrary& library, std::function<TUserTagNode*()> selected, QWidget* parent)
    : QWidget(parent, Qt::Tool), Library_(library), Selected_(std::move(selected)) {
  setObjectName("MarkEditForm");
  setWindowTitle(QStringLiteral("Tag Editor"));

  TabbedNotebook = new QTabWidget(this);
  TabbedNotebook->setObjectName("TabbedNotebook");
  TabbedNotebook->addTab(NewMenuPage(), QStringLiteral("New menu"));
  TabbedNotebook->addTab(NewTagPage(), QStringLiteral("New tag"));
  TabbedNotebook->addTab(RenamePage(), QStringLiteral("Rename"));
  // Connected only after all three tabs exist: adding the first tab changes the current index, and
  // the slot would then touch buttons not yet made.
  connect(TabbedNotebook, &QTabWidget::currentChanged, this, &TMarkEditForm::TabbedNotebookClick);

  InsertButton = NewButton(this, "InsertButton", QStringLiteral("&Insert"));
  AppendButton = NewButton(this, "AppendButton", QStringLiteral("Append"));
  SaveButton = NewButton(this, "SaveButton", QStringLiteral("&Save"));
  OpenButton = NewButton(this, "OpenButton", QStringLiteral("&Open"));
  HideButton = NewButton(this, "HideButton", QStringLiteral("Close"));
  connect(InsertButton, &QPushButton::clicked, this, [this] { InsertButtonClick(TUserTagPlace::tpInsert); });
  connect(AppendButton, &QPushButton::clicked, this, [this] { InsertButtonClick(TUserTagPlace::tpAppend); });
  connect(SaveButton, &QPushButton::clicked, this, &TMarkEditForm::SaveButtonClick);
  connect(OpenButton, &QPushButton::clicked, this, &TMarkEditForm::OpenButtonClick);
  connect(HideButton, &QPushButton::clicked, this, &TMarkEditForm::HideButtonClick);

  auto* label2 = new QLabel(QStringLiteral("Index"), this);
  label2->setObjectName("Label2");
  Label3 = new QLabel(QStringLiteral("0"), this);
  Label3->setObjectName("Label3");
  BugMemo = new QPlainTextEdit(this);
  BugMemo->setObjectName("BugMemo");
  BugMemo->setReadOnly(true);
  // Filled with the library's trace by OpenButtonClick but kept hidden.
  BugMemo->hide();

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {InsertButton, AppendButton, SaveButton, OpenButton, HideButton}) buttons->addWidget(b);
  auto* index = new QHBoxLayout;
  index->addWidget(label2);
  index->addWidget(Label3, 1);
  buttons->addLayout(index);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(TabbedNotebook, 1);
  layout->addLayout(buttons);
  // At least 460 pixels wide, and only as tall as the layout needs.
  resize(sizeHint().expandedTo({460, 0}));
}

QWidget* TMarkEditForm::NewMenuPage() {
  MenuItemEdit1 = NewEdit(this, "MenuItemEdit1");
  return NewPage("NewMenuLabel", MenuItemEdit1);
}

QWidget* TMarkEditForm::NewTagPage() {
  MenuItemEdit2 = NewEdit(this, "MenuItemEdit2");
  OpenTagEdit2 = NewEdit(this, "OpenTagEdit2");
  CloseTagEdit2 = NewEdit(this, "CloseTagEdit2");
  return NewPage("TagLabel1", MenuItemEdit2, "TagLabel2", OpenTagEdit2, CloseTagEdit2);
}

QWidget* TMarkEditForm::RenamePage() {
  MenuItemEdit3 = NewEdit(this, "MenuItemEdit3");
  OpenTagEdit3 = NewEdit(this, "OpenTagEdit3");
  CloseTagEdit3 = NewEdit(this, "CloseTagEdit3");
  return NewPage("RenameLabel1", MenuItemEdit3, "RenameLabel2", OpenTagEdit3, CloseTagEdit3);
}

// The tab index is cast straight to the enum, so the tabs must stay added in the enum's order.
TMarkEditPage TMarkEditForm::Page() const { return TMarkEditPage(TabbedNotebook->currentIndex()); }

void TMarkEditForm::ShowRow(const TUserTagNode* node) {
  // When no row is selected, the fields are empty and the index is 0.
  const TRowFields fields = node ? RowFields(Library_, *node) : TRowFields{};
  MenuItemEdit3->setText(fields.Name);
  OpenTagEdit3->setText(fields.OpenTag);
  CloseTagEdit3->setText(fields.CloseTag);
  Label3->setText(QString::number(fields.Index));
}

void TMarkEditForm::UpdateButtons() {
  const TMarkEditButtons buttons = MarkEditButtons(Page());
  InsertButton->setText(buttons.InsertCaption);
  // Insert is enabled on every page whenever the library has entries; only Append depends on the
  // page.
  InsertButton->setEnabled(!Library_.Empty());
  AppendButton->setEnabled(buttons.AppendEnabled);
}

void TMarkEditForm::TabbedNotebookClick() {
  // Each switch to Rename reloads its fields from the selected row, dropping any text typed there
  // before.
  if (Page() == TMarkEditPage::mpRename) ShowRow(Selected_());
  UpdateButtons();
}

TMarkEditInput TMarkEditForm::Input() const {
  switch (Page()) {
    case TMarkEditPage::mpNewMenu:
      return {MenuItemEdit1->text(), {}, {}};
    case TMarkEditPage::mpNewTag:
      return {MenuItemEdit2->text(), OpenTagEdit2->text(), CloseTagEdit2->text()};
    case TMarkEditPage::mpRename:
      break;
  }
  // Reached for Rename and for any other value of the page.
  return {MenuItemEdit3->text(), OpenTagEdit3->text(), CloseTagEdit3->text()};
}

void TMarkEditForm::ClearFields() {
  // The Rename edits are left alone, since they show the selected row.
  for (QLineEdit* edit : {MenuItemEdit1, MenuItemEdit2, OpenTagEdit2, CloseTagEdit2}) edit->clear();
}

void TMarkEditForm::InsertButtonClick(TUserTagPlace sender) {
  const TMarkEditPage page = Page();
  // Fields are cleared only when the library reports a change, and never on Rename.
  if (vesnor::InsertButtonClick(Library_, page, sender, Input(), Selected_()) && page != TMarkEditPage::mpRename)
    ClearFields();
}

void TMarkEditForm::OpenButtonClick() {
  Library_.Load(UserTagFileName());
  BugMemo->setPlainText(Library_.Trace().join('\n'));
}

bool TMarkEditForm::SaveButtonClick() { return Library_.Save(UserTagFileName()); }

void TMarkEditForm::HideButtonClick() {
  hide();
  // The window is hidden first, then saved. The save's result is not used here or in closeEvent,
  // and the close is accepted either way.
  SaveButtonClick();
}

void TMarkEditForm::closeEvent(QCloseEvent* event) {
  SaveButtonClick();
  event->accept();
}

}  // namespace vesnor
