/*
 * Shows the directory picker as a lazily filled tree over TDefaultDirLogic, which holds the chosen
 * path. Each item keeps its full path under PathRole and a "children read" flag under PathRole +
 * 1. Fill reads an item's subdirectories only on its first expansion, and Reveal opens the tree
 * level by level down to a given path. Selecting an item passes its path to the logic through
 * Chosen, and the label always shows the logic's path. MakeDir asks the logic for a new directory,
 * then adds it to the tree and selects it.
 */
#include "project/DefaultDir.h"

#include "platform/ByteText.h"
#include "project/ProjectDirectories.h"
#include "project/ProjectTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <dirent.h>

#include <algorithm>
#include <memory>

namespace vesnor {

namespace texts = projecttexts;

namespace {

constexpr int PathRole = Qt::UserRole;

QString Joined(const QString& dir, const QString& name) { return (dir.endsWith('/') ? dir : dir + '/') + name; }

// The directories in dir, sorted, by the bytes of their names (which need not be UTF-8).
QStringList Subdirectories(const QString& dir) {
  QStringList names;
  // A directory that cannot be opened yields an empty list, so its item simply shows no children.
  const std::unique_ptr<DIR, int (*)(DIR*)> stream(::opendir(FileSystemName(dir).constData()), ::closedir);
  if (!stream) return names;
  while (const dirent* entry = ::readdir(stream.get())) {
    const QByteArray name(entry->d_name);
    // Every name beginning with a dot is skipped, so hidden directories never appear in the tree.
    if (name == "." || name == ".." || name.startsWith('.')) continue;
    const QString text = TextFromBytes(name);
    if (IsDirectory(Joined(dir, text))) names << text;
  }
  std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  return names;
}

// The caption is only the text shown; PathOf always reads the full path stored here.
QTreeWidgetItem* NewItem(const QString& path, const QString& caption) {
  auto* item = new QTreeWidgetItem(QStringList{ShownText(caption)});
  item->setData(0, PathRole, path);
  // Whether it has subdirectories shows when it is opened.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

}  // namespace

TDefaultDir::TDefaultDir(TPrompter& prompter, const QString& startDir, QWidget* parent)
    : QDialog(parent), Logic_(prompter, startDir) {
  setObjectName(QStringLiteral("DefaultDir"));
  setWindowTitle(texts::DefaultDirectoriesCaption);
  Tree = new QTreeWidget(this);
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHeaderHidden(true);
  Tree->setMinimumSize(360, 300);
  PathLabel = new QLabel(this);
  PathLabel->setObjectName(QStringLiteral("PathLabel"));
  PathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  MakeDirButton = new QPushButton(tr("MakeDir"), this);
  MakeDirButton->setObjectName(QStringLiteral("MakeDirButton"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->addButton(MakeDirButton, QDialogButtonBox::ActionRole);
  OKButton = buttons->button(QDialogButtonBox::Ok);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = buttons->button(QDialogButtonBox::Cancel);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tree, 1);
  layout->addWidget(PathLabel);
  layout->addWidget(buttons);

  // Items for the root and the home folder are created unread, so nothing is listed until an item
  // is expanded.
  for (const QString& top : TDefaultDirLogic::StartingPoints()) Tree->addTopLevelItem(NewItem(top, top));
  connect(Tree, &QTreeWidget::itemExpanded, this, &TDefaultDir::Fill);
  connect(Tree, &QTreeWidget::currentItemChanged, this, &TDefaultDir::Chosen);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(MakeDirButton, &QPushButton::clicked, this, &TDefaultDir::MakeDirClick);

  // Selecting the revealed item already calls Chosen. The explicit Choose keeps the start path
  // when Reveal finds no item, for example a start outside both starting points.
  const QString start = Logic_.Path();
  if (QTreeWidgetItem* item = Reveal(start)) Tree->setCurrentItem(item);
  Logic_.Choose(start);
  ShowPath();
}

void TDefaultDir::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The chosen directory in view, with its neighbours around it.
  if (QTreeWidgetItem* item = Tree->currentItem()) Tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QString TDefaultDir::PathOf(const QTreeWidgetItem* item) { return item->data(0, PathRole).toString(); }

void TDefaultDir::Fill(QTreeWidgetItem* item) {
  // The flag, not the child count, is what stops a childless directory from being read again on
  // every expansion.
  if (item->childCount() > 0 || item->data(0, PathRole + 1).toBool()) return;
  item->setData(0, PathRole + 1, true);
  const QString dir = PathOf(item);
  const QStringList names = Subdirectories(dir);
  for (const QString& name : names) item->addChild(NewItem(Joined(dir, name), name));
  if (names.isEmpty()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* TDefaultDir::Reveal(const QString& dir) {
  // The deepest starting point holding dir: the home folder before the root.
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* top = Tree->topLevelItem(i);
    // With "/" and "/home/u" as tops, the dir "/home/u/site" lies below both. The longer path
    // wins, so the walk starts at the home item with "site" left to open.
    if (BelowRoot(PathOf(top), dir) && (!item || PathOf(top).size() > PathOf(item).size())) item = top;
  }
  if (!item) return nullptr;
  const QString rest = *BelowRoot(PathOf(item), dir);
  // BelowRoot's relative part is split at backslashes, and each piece must match a child's joined
  // path exactly. A missing level ends the walk with null.
  for (const QString& name : rest.split('\\', Qt::SkipEmptyParts)) {
    // Expanding also fires Fill through itemExpanded. The direct call is guarded by the read flag,
    // so the children are listed only once.
    item->setExpanded(true);
    Fill(item);
    QTreeWidgetItem* next = nullptr;
    for (int i = 0; i < item->childCount() && !next; ++i)
      if (PathOf(item->child(i)) == Joined(PathOf(item), name)) next = item->child(i);
    if (!next) return nullptr;
    item = next;
  }
  return item;
}

void TDefaultDir::Chosen() {
  if (QTreeWidgetItem* item = Tree->currentItem()) Logic_.Choose(PathOf(item));
  ShowPath();
}

void TDefaultDir::ShowPath() { PathLabel->setText(ShownText(Logic_.Path())); }

void TDefaultDir::MakeDirClick() {
  // The parent is taken before MakeDir, because MakeDir moves the logic's path to the new
  // directory.
  QTreeWidgetItem* parent = Tree->currentItem();
  if (!Logic_.MakeDir()) return;
  const QString made = Logic_.Path();
  // The new directory joins the tree where the parent's children were read already.
  if (parent && parent->data(0, PathRole + 1).toBool()) {
    bool listed = false;
    for (int i = 0; i < parent->childCount(); ++i) listed = listed || PathOf(parent->child(i)) == made;
    if (!listed) parent->addChild(NewItem(made, made.mid(made.lastIndexOf('/') + 1)));
  }
  if (QTreeWidgetItem* item = Reveal(made)) {
    // Chosen is blocked here, since the logic already holds the new path.
    const QSignalBlocker block(Tree);
    Tree->setCurrentItem(item);
  }
  ShowPath();
}

std::optional<QString> ChooseDefaultDir(TPrompter& prompter, QWidget* parent, const QString& caption,
                                        const QString& startDir) {
  TDefaultDir dialog(prompter, startDir, parent);
  // An empty caption keeps the dialog's own "Default Directories" title.
  if (!caption.isEmpty()) dialog.setWindowTitle(caption);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Logic().Path();
}

}  // namespace vesnor
