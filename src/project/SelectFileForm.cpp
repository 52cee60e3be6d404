#include "project/SelectFileForm.h"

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
  ListBox1->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
}

QStringList TSelectFileForm::Selection() const { return Closed_ ? Chosen_ : SelectedInList(); }

QStringList TSelectFileForm::SelectedInList() const {
  QStringList selected;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->isSelected()) selected << ListBox1->item(i)->text();
  return selected;
}

void TSelectFileForm::OKClick() {
  Chosen_ = SelectedInList();
  Closed_ = true;
  if (windowTitle() == QLatin1String(RemoveFromProjectCaption)) {
    // Every selected page goes, not only the one shown in the edit.
    for (const QString& rel : Chosen_) {
      RemoveProjectPage(Project_, rel, Prompter_);
      for (QListWidgetItem* item : ListBox1->findItems(rel, Qt::MatchExactly | Qt::MatchCaseSensitive))
        delete item;
    }
  }
  accept();
}

void TSelectFileForm::ShowCurrent() {
  const QListWidgetItem* item = ListBox1->currentItem();
  Edit1->setText(item && item->isSelected() ? item->text() : QString());
}

void TSelectFileForm::AddEntry(const QString& entry) {
  if (!ListBox1->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) return;
  // Sorted as a reader looks for a name: letter case aside, then by case.
  const auto before = [&entry](const QString& other) {
    const int c = QString::compare(entry, other, Qt::CaseInsensitive);
    return c < 0 || (c == 0 && entry < other);
  };
  int row = 0;
  while (row < ListBox1->count() && !before(ListBox1->item(row)->text())) ++row;
  ListBox1->insertItem(row, entry);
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
    const QString rel = AddDroppedPage(Project_, url.toLocalFile());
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
  if (width && *width > 0) form.resize(*width, form.sizeHint().height());
  const bool ok = form.exec() == QDialog::Accepted;
  if (width) *width = form.width();
  return ok ? form.Selection() : QStringList{};
}

}  // namespace vesnor
