/*
 * A modal picker over root-relative page entries. Each list item shows its entry through ShownText
 * and keeps the entry itself in its user data, so lookups, selection and removal compare stored
 * entries rather than shown text. On OK the selection is copied into Chosen_ and Closed_ is set
 * before a "Remove From Project" caption deletes items. That is why Selection() reads the copy
 * afterwards. Drops on any part of the dialog go to the project's page list, and each entry
 * returned is added in sorted place.
 */
#include "project/SelectFileForm.h"

#include "platform/ByteText.h"
#include "project/ProjectFileList.h"
#include "project/RootDir.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// The entry an item stands for; its text shows the entry's bytes that are not UTF-8 marked.
QString EntryOf(const QListWidgetItem* item) { return item->data(Qt::UserRole).toString(); }

// The file name of a dropped address, byte for byte: QUrl::toLocalFile would
// replace the bytes of a name that is not UTF-8.
QString LocalFileOf(const QUrl& url) {
  // The fully encoded path keeps every non-ASCII byte as a percent escape, so toLatin1 loses
  // nothing and fromPercentEncoding yields the name's raw bytes.
  return TextFromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

bool HasLocalFiles(const QMimeData* data) {
  if (!data || !data->hasUrls()) return false;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return true;
  return false;
}

}  // namespace

TSelectFileForm::TSelectFileForm(TRootDir& project, TPrompter& prompter, QWidget* parent)
    : QDialog(parent), Project_(project), Prompter_(prompter) {
  setObjectName("SelectFileForm");
  setWindowTitle(QString::fromLatin1(SelectFromProjectCaption));
  setAcceptDrops(true);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->setReadOnly(true);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  // Several pages may be picked by default. SetMultiSelect can narrow this to one.
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Drops go to the dialog, whichever of its parts they land on.
  ListBox1->setAcceptDrops(false);
  ListBox1->viewport()->setAcceptDrops(false);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  OKButton = buttons->button(QDialogButtonBox::Ok);
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Edit1);
  layout->addWidget(ListBox1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TSelectFileForm::OKClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TSelectFileForm::OKClick);
  connect(ListBox1, &QListWidget::currentItemChanged, this, &TSelectFileForm::ShowCurrent);
  // Both signals are needed: deselecting the current item changes the selection but not the
  // current item, and the edit must then be cleared.
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TSelectFileForm::ShowCurrent);
}

void TSelectFileForm::SetFiles(const QStringList& files) {
  ListBox1->clear();
  for (const QString& f : files) AddEntry(f);
  ShowCurrent();
}

void TSelectFileForm::LoadProjectPages() { SetFiles(ProjectPages(Project_)); }

void TSelectFileForm::SetMultiSelect(bool multi) {
  ListBox1->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TSelectFileForm::SelectFirst() {
  if (ListBox1->count() == 0) return;
  // ClearAndSelect makes the first row both current and the only selected one, so ShowCurrent
  // fills the edit.
  ListBox1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

QStringList TSelectFileForm::Selection() const { return Closed_ ? Chosen_ : SelectedInList(); }

QStringList TSelectFileForm::SelectedInList() const {
  QStringList selected;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) selected << EntryOf(ListBox1->item(i));
  return selected;
}

void TSelectFileForm::OKClick() {
  // Taken before the removal below deletes the items it is read from.
  Chosen_ = SelectedInList();
  Closed_ = true;
  if (windowTitle() == QLatin1String(RemoveFromProjectCaption)) {
    // Every selected page goes, not only the one shown in the edit.
    RemoveProjectPages(Project_, Chosen_, Prompter_);
    // Counting down keeps the rows still to visit in place while items are deleted.
    for (int i = ListBox1->count(); i-- > 0;)
      if (Chosen_.contains(EntryOf(ListBox1->item(i)))) delete ListBox1->item(i);
  }
  accept();
}

void TSelectFileForm::ShowCurrent() {
  const QListWidgetItem* item = ListBox1->currentItem();
  Edit1->setText(item && item->isSelected() ? item->text() : QString());
}

int TSelectFileForm::RowOf(const QString& entry) const {
  for (int row = 0; row < ListBox1->count(); ++row)
    if (EntryOf(ListBox1->item(row)) == entry) return row;
  return -1;
}

void TSelectFileForm::AddEntry(const QString& entry) {
  // Duplicates are judged by the stored entry, so a page dropped twice is listed once.
  if (RowOf(entry) >= 0) return;
  // Sorted as a reader looks for a name: letter case aside, then by case.
  const QString shown = ShownText(entry);
  const auto before = [&shown](const QString& other) {
    const int c = QString::compare(shown, other, Qt::CaseInsensitive);
    // Example: with "about.htm" and "Index.htm" listed, "index.htm" equals "Index.htm" when case
    // is ignored but is not smaller when case is compared, so it is inserted after it.
    return c < 0 || (c == 0 && shown < other);
  };
  int row = 0;
  while (row < ListBox1->count() && !before(ListBox1->item(row)->text())) ++row;
  auto* item = new QListWidgetItem(shown);
  item->setData(Qt::UserRole, entry);
  ListBox1->insertItem(row, item);
}

void TSelectFileForm::dragEnterEvent(QDragEnterEvent* event) {
  if (HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void TSelectFileForm::dragMoveEvent(QDragMoveEvent* event) {
  if (HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void TSelectFileForm::dropEvent(QDropEvent* event) {
  if (!HasLocalFiles(event->mimeData())) return;
  event->acceptProposedAction();
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const QString rel = AddDroppedPage(Project_, LocalFileOf(url));
    // An empty result adds nothing to the list.
    if (!rel.isEmpty()) AddEntry(rel);
  }
}

QStringList SelectProjectFiles(QWidget* parent, TRootDir& project, TPrompter& prompter, const QString& caption,
                               bool multiSelect, int* width) {
  TSelectFileForm form(project, prompter, parent);
  form.setWindowTitle(caption);
  form.SetMultiSelect(multiSelect);
  form.LoadProjectPages();
  form.SelectFirst();
  // A width of 0 or less keeps the dialog's own size. The height always comes from the size hint.
  if (width && *width > 0) form.resize(*width, form.sizeHint().height());
  const bool ok = form.exec() == QDialog::Accepted;
  // Written back whether the dialog was accepted or cancelled, so a resize is kept either way.
  if (width) *width = form.width();
  // After OK, Selection() returns the copy taken in OKClick.
  return ok ? form.Selection() : QStringList{};
}

}  // namespace vesnor
