/*
 * Runs the upload dialog as a view over TUploadSequence, which owns the upload list, filter, log
 * and state. The form forwards clicks to the sequence and re-reads it in ShowState on each
 * OnChange, rewriting only the widgets whose content differs. The local directory tree is filled
 * lazily as items expand, and DirectoryItem opens the way down to the project root. UploadProject
 * builds the sequence and the form, runs the dialog modally, and calls Ok only when it is
 * accepted.
 */
#include "net/UploadForm.h"

#include "net/UploadSequence.h"
#include "platform/HiddenWindow.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// Where a tree item keeps its directory, and whether its subdirectories are listed yet.
constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

// autoDefault is off, so Enter in the dialog does not press whichever button has focus.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

QLabel* Panel(const char* name, QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameShape(QFrame::StyledPanel);
  panel->setFrameShadow(QFrame::Sunken);
  return panel;
}

// Compared against the sequence's lists, so unchanged lists are not rebuilt.
QStringList Texts(const QListWidget& list) {
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}

QStringList Texts(const QComboBox& box) {
  QStringList texts;
  for (int i = 0; i < box.count(); ++i) texts << box.itemText(i);
  return texts;
}

// Shows the expander before any subdirectory is listed; expanding the item triggers FillDirectory.
QTreeWidgetItem* NewDirectoryItem(const QString& name, const QString& path) {
  auto* item = new QTreeWidgetItem(QStringList{name});
  item->setData(0, PathRole, path);
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

}  // namespace

TUploadForm::TUploadForm(TUploadSequence& sequence, QWidget* parent) : QDialog(parent), Sequence_(sequence) {
  setObjectName(QStringLiteral("UploadForm"));
  setWindowTitle(QStringLiteral("Vesnor's Upload Manager"));

  Pages = new QTabWidget(this);
  Pages->setObjectName(QStringLiteral("Pages"));
  Pages->addTab(MakeUploadPage(), QStringLiteral("Upload to server"));

  LogMemo = new QPlainTextEdit(this);
  LogMemo->setObjectName(QStringLiteral("LogMemo"));
  LogMemo->setReadOnly(true);
  LogMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  // 0 means no limit on lines, so the log is never trimmed.
  LogMemo->setMaximumBlockCount(0);

  UploadButton = Button(QStringLiteral("&Upload"), "UploadButton", this);
  OKButton = Button(QStringLiteral("OK"), "OKButton", this);
  CancelButton = Button(QStringLiteral("Cancel"), "CancelButton", this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(UploadButton);
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);

  auto* status = new QStatusBar(this);
  status->setSizeGripEnabled(false);
  ServerPanel = Panel("ServerPanel", status);
  ProjectPanel = Panel("ProjectPanel", status);
  ByteCounterPanel = Panel("ByteCounterPanel", status);
  status->addWidget(ServerPanel, 2);
  status->addWidget(ProjectPanel, 1);
  status->addWidget(ByteCounterPanel, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 3);
  layout->addWidget(LogMemo, 2);
  layout->addLayout(buttons);
  layout->addWidget(status);
  resize(760, 640);

  // The upload runs in the sequence, and the results come back through OnChange.
  connect(UploadButton, &QPushButton::clicked, this, [this] { Sequence_.Upload(); });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  // Goes to the reject override, so Cancel stops a running session instead of closing the dialog.
  connect(CancelButton, &QPushButton::clicked, this, &TUploadForm::reject);

  // Set before the first ShowState. The destructor clears it, because the sequence outlives the
  // form in UploadProject.
  Sequence_.OnChange = [this] { ShowState(); };
  SelectLocalDirectory(Sequence_.LocalRoot());
  ShowState();
}

TUploadForm::~TUploadForm() { Sequence_.OnChange = nullptr; }

// Only once the dialog is shown can the tree bring the project root into view.
void TUploadForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a laid-out tree can bring the project root into view.
  if (QTreeWidgetItem* item = DirectoryTree->currentItem())
    DirectoryTree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QWidget* TUploadForm::MakeUploadPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("UploadPage"));

  DirectoryTree = new QTreeWidget(page);
  DirectoryTree->setObjectName(QStringLiteral("DirectoryTree"));
  DirectoryTree->setHeaderHidden(true);
  FileList = new QListWidget(page);
  FileList->setObjectName(QStringLiteral("FileList"));
  AddButton = Button(QStringLiteral("&Add"), "AddButton", page);
  RemoveButton = Button(QStringLiteral("&Remove"), "RemoveButton", page);
  DirectoryFilter = new QComboBox(page);
  DirectoryFilter->setObjectName(QStringLiteral("DirectoryFilter"));
  UploadList = new QListWidget(page);
  UploadList->setObjectName(QStringLiteral("UploadList"));

  auto* local = new QVBoxLayout;
  local->addWidget(DirectoryTree, 1);
  local->addWidget(FileList, 1);
  auto* middle = new QVBoxLayout;
  middle->addStretch();
  middle->addWidget(AddButton);
  middle->addWidget(RemoveButton);
  middle->addStretch();
  auto* upload = new QVBoxLayout;
  upload->addWidget(DirectoryFilter);
  upload->addWidget(UploadList, 1);
  auto* columns = new QHBoxLayout(page);
  columns->addLayout(local, 1);
  columns->addLayout(middle);
  columns->addLayout(upload, 1);

  // Lists subdirectories only when an item is first expanded.
  connect(DirectoryTree, &QTreeWidget::itemExpanded, this, &TUploadForm::FillDirectory);
  connect(DirectoryTree, &QTreeWidget::currentItemChanged, this, [this] { ShowFiles(); });
  connect(FileList, &QListWidget::itemDoubleClicked, this, [this] { AddClick(); });
  connect(AddButton, &QPushButton::clicked, this, &TUploadForm::AddClick);
  connect(UploadList, &QListWidget::itemDoubleClicked, this, [this] { RemoveClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, &TUploadForm::RemoveClick);
  // activated comes only from the user, so ShowState's own index changes are not sent back to the
  // sequence.
  connect(DirectoryFilter, &QComboBox::activated, this, [this](int index) { Sequence_.SelectFilter(index); });
  return page;
}

// ---------------------------------------------------------------- the sequence's state

void TUploadForm::ShowState() {
  // Rebuilding only on a difference keeps the user's selection while the list is unchanged.
  const QStringList& upload = Sequence_.UploadList();
  if (Texts(*UploadList) != upload) {
    UploadList->clear();
    UploadList->addItems(upload);
  }
  const QStringList& filter = Sequence_.Filter();
  if (Texts(*DirectoryFilter) != filter) {
    // Keeps the rebuild from emitting the combo's signals.
    const QSignalBlocker quiet(DirectoryFilter);
    DirectoryFilter->clear();
    DirectoryFilter->addItems(filter);
  }
  if (DirectoryFilter->currentIndex() != Sequence_.FilterIndex()) {
    const QSignalBlocker quiet(DirectoryFilter);
    DirectoryFilter->setCurrentIndex(Sequence_.FilterIndex());
  }
  ShowLog();
  ServerPanel->setText(Sequence_.ServerPanel());
  ProjectPanel->setText(Sequence_.ProjectPanel());
  ByteCounterPanel->setText(Sequence_.ByteCounter());

  // While a session runs the lists belong to it.
  const bool idle = !Sequence_.Running();
  AddButton->setEnabled(idle);
  RemoveButton->setEnabled(idle);
  DirectoryFilter->setEnabled(idle);
  FileList->setEnabled(idle);
  UploadList->setEnabled(idle);
  // The sequence decides these two separately from Running.
  UploadButton->setEnabled(Sequence_.UploadEnabled());
  OKButton->setEnabled(Sequence_.OkEnabled());
  // The wait cursor follows Busy, set or unset on each state change.
  if (Sequence_.Busy())
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void TUploadForm::ShowLog() {
  const QStringList& log = Sequence_.Log();
  if (log == LogShown_) return;
  // Lines are only added, until a full log starts again from empty.
  const bool grown = log.size() > LogShown_.size() && log.mid(0, LogShown_.size()) == LogShown_;
  if (grown) {
    for (qsizetype i = LogShown_.size(); i < log.size(); ++i) LogMemo->appendPlainText(log.at(i));
  } else {
    LogMemo->setPlainText(log.join(QLatin1Char('\n')));
  }
  LogShown_ = log;
  LogMemo->verticalScrollBar()->setValue(LogMemo->verticalScrollBar()->maximum());
}

// QDialog calls reject for Escape and for closing the window too, so while a session runs each of
// these cancels it.
void TUploadForm::reject() {
  if (Sequence_.Running()) {
    Sequence_.Cancel();
    return;
  }
  QDialog::reject();
}

// ---------------------------------------------------------------- the local disk

QString TUploadForm::LocalDirectory() const {
  const QTreeWidgetItem* item = DirectoryTree->currentItem();
  // Empty when no directory is current.
  return item ? item->data(0, PathRole).toString() : QString();
}

void TUploadForm::SelectLocalDirectory(const QString& path) {
  // Relative paths and ".." parts are resolved first, so the path splits into plain names from the
  // root.
  QTreeWidgetItem* item = DirectoryItem(QDir::cleanPath(QDir(path).absolutePath()));
  DirectoryTree->setCurrentItem(item);
  DirectoryTree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
  ShowFiles();
}

// The tree from the file system's root down to path, each directory on the
// way opened; the item of path.
QTreeWidgetItem* TUploadForm::DirectoryItem(const QString& path) {
  QTreeWidgetItem* item = DirectoryTree->topLevelItem(0);
  if (!item) {
    item = NewDirectoryItem(QStringLiteral("/"), QStringLiteral("/"));
    DirectoryTree->addTopLevelItem(item);
  }
  QString walked;
  for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    // Filled before the search, so the children to match against exist.
    FillDirectory(item);
    item->setExpanded(true);
    walked += QLatin1Char('/') + name;
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && !next; ++i)
      if (item->child(i)->data(0, PathRole).toString() == walked) next = item->child(i);
    // A hidden directory on the way is not listed, but the way goes through it.
    if (!next) {
      next = NewDirectoryItem(name, walked);
      item->addChild(next);
    }
    item = next;
  }
  return item;
}

void TUploadForm::FillDirectory(QTreeWidgetItem* item) {
  // Filled once; later expansions reuse the listing without reading the disk again.
  if (item->data(0, FilledRole).toBool()) return;
  item->setData(0, FilledRole, true);
  const QString path = item->data(0, PathRole).toString();
  // The root already ends in "/", so its children become "/x", not "//x".
  const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  // Hidden directories are left out, since QDir::Hidden is not requested.
  const QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : names) item->addChild(NewDirectoryItem(name, prefix + name));
  // Drops the expander of a directory with no listed subdirectories.
  if (names.isEmpty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TUploadForm::ShowFiles() {
  FileList->clear();
  const QString path = LocalDirectory();
  // Plain visible files only, by name; nothing is listed without a current directory.
  if (!path.isEmpty()) FileList->addItems(QDir(path).entryList(QDir::Files, QDir::Name));
}

// ---------------------------------------------------------------- the buttons

void TUploadForm::AddClick() {
  const QListWidgetItem* file = FileList->currentItem();
  // Requires a selected current item; a double-click selects the item it hits.
  if (!file || !file->isSelected()) return;
  Sequence_.Add(QDir(LocalDirectory()).filePath(file->text()));
}

void TUploadForm::RemoveClick() {
  const QListWidgetItem* chosen = UploadList->currentItem();
  // Passes -1 when nothing is selected.
  Sequence_.Remove(chosen && chosen->isSelected() ? UploadList->row(chosen) : -1);
}

// ---------------------------------------------------------------- the command

void UploadProject(TBasicProject& project, TPrompter& prompter, QWidget* mainWindow) {
  // Nothing is built when the sequence says the project cannot be uploaded.
  if (!TUploadSequence::CanUpload(project, prompter)) return;
  TUploadSequence sequence(project, prompter);
  TUploadForm form(sequence, mainWindow);
  const THiddenWindow hidden(mainWindow);
  // Ok runs only on acceptance; a dialog rejected while idle leaves the sequence as it is.
  if (form.exec() == QDialog::Accepted) sequence.Ok();
}

}  // namespace vesnor
