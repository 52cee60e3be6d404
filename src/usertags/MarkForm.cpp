/*
 * Builds the tag manager: a tree view kept as a mirror of the user tag library, and a tool window
 * that owns the library, the tree and the tag editor. Each row stores a pointer to its node. Rows
 * are filled from the library's root, then patched one at a time by the library's events, and a
 * node's row is found by following its path of child indices. A drop only asks the library to move
 * the node; the row moves when OnMoved fires. The window reads its places and loads the library on
 * first show, and writes the places when destroyed.
 */
#include "usertags/MarkForm.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "usertags/MarkEditForm.h"
#include "usertags/TagWindowPlaces.h"
#include "usertags/UserTagFiles.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>

namespace vesnor {

namespace {

// The private type of a row dragged inside the outline.
const QString RowMime = QStringLiteral("application/x-vesnor-tag-row");
// Column 0 holds the node's address as a void pointer under this role.
constexpr int NodeRole = Qt::UserRole;

}  // namespace

// ---- the outline

TTagOutline::TTagOutline(TUserTagLibrary& library, QWidget* parent) : QTreeWidget(parent), Library_(library) {
  setObjectName("Outline");
  setHeaderHidden(true);
  setColumnCount(1);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDropIndicatorShown(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setExpandsOnDoubleClick(true);
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { ShowFolder(item); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { ShowFolder(item); });

  TUserTagEvents& events = Library_.Events;
  events.OnReset = [this] { Rebuild(); };
  // A new node's row goes in at the node's index under its parent's row, or at top level when the
  // parent is the root, which has no row.
  events.OnAdded = [this](TUserTagNode& node) {
    QTreeWidgetItem* parentItem = ItemOf(*node.Parent());
    QTreeWidgetItem* item = NewItem(node);
    if (parentItem)
      parentItem->insertChild(node.Index(), item);
    else
      insertTopLevelItem(node.Index(), item);
  };
  // The moved node may now stand before its old menus, so its row is
  // found by the node it shows, not by the path the tree has now.
  events.OnMoved = [this](TUserTagNode& node, TUserTagNode&, int) {
    QTreeWidgetItem* item = FindItem(invisibleRootItem(), node);
    const bool open = item->isExpanded();
    if (QTreeWidgetItem* oldParentItem = item->parent())
      oldParentItem->removeChild(item);
    else
      takeTopLevelItem(indexOfTopLevelItem(item));
    if (QTreeWidgetItem* parentItem = ItemOf(*node.Parent()))
      parentItem->insertChild(node.Index(), item);
    else
      insertTopLevelItem(node.Index(), item);
    item->setExpanded(open);
    setCurrentItem(item);
  };
  // The node is gone, so the row is found by parent and index; deleting a tree item also removes
  // it from the view.
  events.OnDeleted = [this](TUserTagNode& parent, int index) { delete ItemAt(parent, index); };
  events.OnChanged = [this](TUserTagNode& node) { ItemOf(node)->setText(0, node.Caption()); };
}

TUserTagNode* TTagOutline::NodeOf(const QTreeWidgetItem* item) {
  return item ? static_cast<TUserTagNode*>(item->data(0, NodeRole).value<void*>()) : nullptr;
}

// Rows mirror nodes: the item of a node is found by its path of indices.
QTreeWidgetItem* TTagOutline::ItemOf(const TUserTagNode& node) const {
  // The root has no row, so its children are top-level rows. Example: child 2 of the root's child
  // 0 is topLevelItem(0)->child(2).
  return node.Parent() ? ItemAt(*node.Parent(), node.Index()) : nullptr;
}

QTreeWidgetItem* TTagOutline::ItemAt(const TUserTagNode& parent, int index) const {
  if (QTreeWidgetItem* parentItem = ItemOf(parent)) return parentItem->child(index);
  return topLevelItem(index);
}

// Depth-first search by the stored pointer, for when the index path no longer matches the rows.
QTreeWidgetItem* TTagOutline::FindItem(QTreeWidgetItem* parent, const TUserTagNode& node) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* item = parent->child(i);
    if (NodeOf(item) == &node) return item;
    if (QTreeWidgetItem* found = FindItem(item, node)) return found;
  }
  return nullptr;
}

QTreeWidgetItem* TTagOutline::NewItem(TUserTagNode& node) const {
  auto* item = new QTreeWidgetItem(QStringList{node.Caption()});
  item->setData(0, NodeRole, QVariant::fromValue(static_cast<void*>(&node)));
  if (node.IsMenu()) item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
  ShowFolder(item);
  return item;
}

void TTagOutline::ShowFolder(QTreeWidgetItem* item) const {
  const TUserTagNode* node = NodeOf(item);
  // Tags show a file icon, and menus an open or closed folder depending on expansion; the expand
  // and collapse signals call this again.
  const QStyle::StandardPixmap picture = !node->IsMenu()      ? QStyle::SP_FileIcon
                                         : item->isExpanded() ? QStyle::SP_DirOpenIcon
                                                              : QStyle::SP_DirClosedIcon;
  item->setIcon(0, style()->standardIcon(picture));
}

void TTagOutline::AddItems(QTreeWidgetItem* parentItem, TUserTagNode& menu) {
  for (int i = 0; i < menu.Count(); ++i) {
    TUserTagNode& node = menu.Child(i);
    QTreeWidgetItem* item = NewItem(node);
    if (parentItem)
      parentItem->addChild(item);
    else
      addTopLevelItem(item);
    // Children are appended in the library's order, so row indices match node indices.
    AddItems(item, node);
  }
}

void TTagOutline::Rebuild() {
  clear();
  AddItems(nullptr, Library_.Root());
  // Making the first row current fires currentItemChanged, so the editor shows it.
  if (topLevelItemCount() > 0) setCurrentItem(topLevelItem(0));
}

bool TTagOutline::DropRow(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
  TUserTagNode* node = NodeOf(dragged);
  TUserTagNode* onto = NodeOf(target);
  // Shift is the state at the press, not at the drop. A missing node on either side gives false
  // without calling the library.
  return node && onto && Library_.Drop(*node, *onto, ShiftAtDragStart_);
}

void TTagOutline::mousePressEvent(QMouseEvent* event) {
  // The press that may start a drag: its row and whether Shift was down.
  TagInserted = false;
  Dragged_ = itemAt(event->position().toPoint());
  ShiftAtDragStart_ = event->modifiers().testFlag(Qt::ShiftModifier);
  QTreeWidget::mousePressEvent(event);
}

// The library moves the row; the view must not remove it after the drag.
void TTagOutline::startDrag(Qt::DropActions) {
  // No drag starts after a double click has inserted a tag, or from a press on empty space.
  if (TagInserted || !Dragged_) return;
  auto* drag = new QDrag(this);
  auto* data = new QMimeData;
  // The payload only marks the drag as the outline's own; the drop acts on Dragged_.
  data->setData(RowMime, QByteArray::number(Library_.Row(*NodeOf(Dragged_))));
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
}

bool TTagOutline::OwnDrag(const QDropEvent* event) const {
  return event->source() == this && event->mimeData()->hasFormat(RowMime) && Dragged_;
}

void TTagOutline::dragEnterEvent(QDragEnterEvent* event) {
  if (OwnDrag(event))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TTagOutline::dragMoveEvent(QDragMoveEvent* event) {
  // Hovering over empty space is refused, so a drop normally lands on a row.
  if (OwnDrag(event) && itemAt(event->position().toPoint()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TTagOutline::dropEvent(QDropEvent* event) {
  if (!OwnDrag(event)) return event->ignore();
  DropRow(Dragged_, itemAt(event->position().toPoint()));
  event->acceptProposedAction();
}

void TTagOutline::keyPressEvent(QKeyEvent* event) {
  // Only a bare Delete removes the selected node; every other key goes to the tree's own handling.
  if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    if (TUserTagNode* node = SelectedNode()) Library_.Delete(*node);
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

// ---- the window

TMarkForm::TMarkForm(TFrameContext& frame, QWidget* parent)
    : QWidget(parent, Qt::Tool), Frame_(frame), Library_(std::make_unique<TUserTagLibrary>(frame.Prompter())) {
  setObjectName("MarkForm");
  setWindowTitle(QStringLiteral("User Defined"));
  // Closing the window destroys it, which runs the destructor that writes the places.
  setAttribute(Qt::WA_DeleteOnClose);

  Outline = new TTagOutline(*Library_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Outline);

  MarkEditForm = new TMarkEditForm(
      *Library_, [this] { return Outline->SelectedNode(); }, this);
  PopupMenu = new QMenu(this);
  PopupMenu->setObjectName("PopupMenu");
  PopupMenu->addAction(QStringLiteral("Tag Editor"), this, &TMarkForm::ShowEditor)->setObjectName("EditorItem");
  Outline->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Outline, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(Outline->viewport()->mapToGlobal(at)); });

  connect(Outline, &QTreeWidget::currentItemChanged, this, &TMarkForm::RowSelected);
  // itemClicked also refreshes the editor when the row clicked is already current.
  connect(Outline, &QTreeWidget::itemClicked, this, &TMarkForm::RowSelected);
  connect(Outline, &QTreeWidget::itemDoubleClicked, this, &TMarkForm::InsertTag);
  // Any change to the tree may make the insert button of use or not.
  connect(Outline->model(), &QAbstractItemModel::rowsInserted, this, [this] { MarkEditForm->UpdateButtons(); });
  connect(Outline->model(), &QAbstractItemModel::rowsRemoved, this, [this] { MarkEditForm->UpdateButtons(); });
  connect(Outline->model(), &QAbstractItemModel::modelReset, this, [this] { MarkEditForm->UpdateButtons(); });
}

// Closing or freeing the manager: both places written, the editor closed
// (which saves USER.INI) and freed with it.
TMarkForm::~TMarkForm() {
  if (!FirstShow_) {  // never shown: nothing loaded that could be saved
    WritePlaces();
    MarkEditForm->close();
  }
  // The windows over the library go while it and this window's slots are whole.
  delete Outline;
  delete MarkEditForm;
}

void TMarkForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (FirstShow_) FirstShow();
}

void TMarkForm::FirstShow() {
  FirstShow_ = false;
  // Only the editor's position is restored; its size is left to its layout.
  const TTagWindowPlaces places = ReadTagWindowPlaces(TagWindowsFileName());
  move(places.Viewer.Left, places.Viewer.Top);
  resize(places.Viewer.Width, places.Viewer.Height);
  MarkEditForm->move(places.Editor.Left, places.Editor.Top);
  // The library is loaded only now, and the buttons are updated afterwards because Insert depends
  // on the library having entries.
  MarkEditForm->OpenButtonClick();
  MarkEditForm->UpdateButtons();
}

void TMarkForm::WritePlaces() {
  try {
    WriteTagWindowPlaces(TagWindowsFileName(), {{y(), x(), height(), width()}, {MarkEditForm->y(), MarkEditForm->x()}});
  } catch (const EProfileWriteError& e) {
    // A write failure is shown in a dialog instead of leaving the destructor as an exception.
    Frame_.Prompter().MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
  }
}

void TMarkForm::RowSelected() { MarkEditForm->ShowRow(Outline->SelectedNode()); }

void TMarkForm::InsertTag(QTreeWidgetItem* item) {
  const TUserTagNode* node = TTagOutline::NodeOf(item);
  if (!node || node->IsMenu()) return;
  // Set before inserting so that startDrag ignores a drag that further mouse movement could start;
  // the next press clears it.
  Outline->TagInserted = true;
  if (TChildWindow* child = Frame_.ActiveChild())
    child->InsertTags(Library_->OpenTag(*node), Library_->CloseTag(*node), 0);
}

void TMarkForm::ShowEditor() {
  MarkEditForm->show();
  // Raise and activate bring the editor to the front even when it is already shown.
  MarkEditForm->raise();
  MarkEditForm->activateWindow();
}

}  // namespace vesnor
