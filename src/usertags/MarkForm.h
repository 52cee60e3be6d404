#pragma once
// "User Defined", the tag manager: the tree of the user's menus and tags,
// kept in step with the library through its events. A double click wraps the
// active editor window's selection in a tag's pair, dragging moves a row,
// Delete removes one, and the pop-up menu shows the tag editor. The window
// and the tag editor keep their places in TAGSMAN.INI; closing the window
// frees it (the main window's toggle button comes up) and saves USER.INI.

#include "usertags/UserTagTree.h"

#include <QTreeWidget>
#include <QWidget>

#include <memory>

class QMenu;

namespace vesnor {

class TFrameContext;
class TMarkEditForm;

// The outline: only its own rows can be dropped on it, and what a drop does
// is the library's (the rows follow its events).
class TTagOutline : public QTreeWidget {
  Q_OBJECT
 public:
  TTagOutline(TUserTagLibrary& library, QWidget* parent);

  static TUserTagNode* NodeOf(const QTreeWidgetItem* item);
  QTreeWidgetItem* ItemOf(const TUserTagNode& node) const;
  TUserTagNode* SelectedNode() const { return NodeOf(currentItem()); }

  // Dropping the dragged row on target, with Shift as it was when the drag
  // started: what a drop of a drag begun on dragged does.
  bool DropRow(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
  bool ShiftAtDragStart() const { return ShiftAtDragStart_; }
  // Set by the double click that inserted a tag: its press starts no drag.
  bool TagInserted = false;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool OwnDrag(const QDropEvent* event) const;
  QTreeWidgetItem* ItemAt(const TUserTagNode& parent, int index) const;
  static QTreeWidgetItem* FindItem(QTreeWidgetItem* parent, const TUserTagNode& node);
  QTreeWidgetItem* NewItem(TUserTagNode& node) const;
  void AddItems(QTreeWidgetItem* parentItem, TUserTagNode& menu);
  void ShowFolder(QTreeWidgetItem* item) const;
  void Rebuild();

  TUserTagLibrary& Library_;
  QTreeWidgetItem* Dragged_ = nullptr;
  bool ShiftAtDragStart_ = false;
};

class TMarkForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMarkForm(TFrameContext& frame, QWidget* parent = nullptr);
  ~TMarkForm() override;

  TUserTagLibrary& Library() { return *Library_; }
  TTagOutline* Outline = nullptr;
  QMenu* PopupMenu = nullptr;
  TMarkEditForm* MarkEditForm = nullptr;

  // The double click: a tag's pair around the active window's selection.
  void InsertTag(QTreeWidgetItem* item);
  // The pop-up menu's command: the tag editor shown in front.
  void ShowEditor();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FirstShow();
  void WritePlaces();
  void RowSelected();

  TFrameContext& Frame_;
  std::unique_ptr<TUserTagLibrary> Library_;
  bool FirstShow_ = true;
};

}  // namespace vesnor
