/*
 * Turns the static menu tables into Qt menus and actions for one window. Each action's enabled and
 * checked state is tied to a command table row, and each click is tied to that table's Run. Window
 * menus come from MenuDefs and MenuItemDefs; markup menus come from MarkupMenuItems, either as a
 * menu bar list or as copies in a popup. Every click asks the target function for the window at
 * that moment, so one set of actions follows whichever child it returns.
 */
#include "shell/MenuBuilder.h"

#include "editor/CommandTable.h"
#include "markup/MarkupMenus.h"
#include "shell/FrameCommands.h"

#include <QAction>
#include <QMenu>

namespace vesnor {

namespace {

// Title and object name come from Latin-1 table text; the object name is what BuildMenus matches
// submenu items against.
QMenu* MakeMenu(const TMenuDef& def, QWidget* owner) {
  auto* menu = new QMenu(QString::fromLatin1(def.Title), owner);
  menu->setObjectName(QString::fromLatin1(def.Name));
  return menu;
}

// An action of menu that runs command on target() and takes its state from
// the command's row.
QAction* AddCommandItem(QMenu* menu, const char* name, const char* caption, const char* shortcut, TCommand command,
                        TCommandTable& table, const TChildWindow* boundTo,
                        const std::function<TChildWindow*()>& target) {
  QAction* action = menu->addAction(QString::fromLatin1(caption));
  action->setObjectName(QString::fromLatin1(name));
  // An empty shortcut string leaves the action without a key.
  if (*shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
  table.Bind({command, boundTo, [action](bool on) { action->setEnabled(on); }, {}});
  // The table is captured by reference and target by copy, so the table must outlive the menu; the
  // menu, as connection context, ends the link when it is destroyed.
  QObject::connect(action, &QAction::triggered, menu, [&table, command, target] { table.Run(command, target()); });
  return action;
}

QAction* AddItem(QMenu* menu, const TMenuItemDef& def, TCommandTable& table, const TChildWindow* boundTo,
                 const std::function<TChildWindow*()>& target) {
  QAction* action = menu->addAction(QString::fromLatin1(def.Caption));
  action->setObjectName(QString::fromLatin1(def.Name));
  if (*def.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
  if (def.Flags & mfHidden) action->setVisible(false);
  const TCommand command = *def.Command;
  TCommandTable::TItem item{command, boundTo, [action](bool on) { action->setEnabled(on); }, {}};
  // Only checkable items bind SetChecked; the others leave it empty in the table row.
  if (def.Flags & mfCheckable) {
    action->setCheckable(true);
    item.SetChecked = [action](bool on) { action->setChecked(on); };
  }
  table.Bind(std::move(item));
  QObject::connect(action, &QAction::triggered, menu, [&table, command, target] { table.Run(command, target()); });
  return action;
}

// A popup copy is named as its menu item with the number after it one
// higher ("Image1" -> "Image2").
QByteArray PopupCopyName(const char* name) {
  // Only a final digit from 0 to 8 is raised; any other ending, 9 included, gets "Popup" appended,
  // so "Image9" becomes "Image9Popup".
  QByteArray copy(name);
  if (!copy.isEmpty() && copy.back() >= '0' && copy.back() < '9')
    ++copy.back();
  else
    copy += "Popup";
  return copy;
}

}  // namespace

TWindowMenus BuildMenus(TMenuWindow window, QWidget* owner, TCommandTable& table, const TChildWindow* boundTo,
                        const std::function<TChildWindow*()>& target) {
  TWindowMenus built;
  // Every menu of the window is made before any item is added, so a submenu item finds its menu
  // whatever the table order.
  for (const TMenuDef& def : MenuDefs())
    if (def.Windows & window) built.Menus[def.Id] = MakeMenu(def, owner);
  for (const TMenuItemDef& def : MenuItemDefs()) {
    if (!(def.Windows & window)) continue;
    QMenu* menu = built[def.Menu];
    if (def.Flags & mfSeparator) {
      menu->addSeparator();
    } else if (def.Flags & mfSubmenu) {
      // A submenu item attaches each built menu whose object name equals the item's name.
      for (const auto& [id, submenu] : built.Menus)
        if (submenu->objectName() == QLatin1String(def.Name)) menu->addMenu(submenu);
    } else {
      QAction* action = AddItem(menu, def, table, boundTo, target);
      if (def.Flags & mfProjectItem) built.ProjectItems << action;
    }
  }
  return built;
}

QList<QMenu*> BuildMarkupMenus(QWidget* owner, TCommandTable& table, const TChildWindow* boundTo,
                               const std::function<TChildWindow*()>& target) {
  QList<QMenu*> bar;
  // A menu by its title under parent (the menu bar when parent is null),
  // made when its first item comes.
  const auto menuOf = [&](QMenu* parent, const char* title) {
    const QString text = QString::fromLatin1(title);
    // Top-level menus are looked up in bar and submenus among parent's direct child menus, so one
    // title under two parents gives two menus.
    const QList<QMenu*> siblings = parent ? parent->findChildren<QMenu*>(Qt::FindDirectChildrenOnly) : bar;
    for (QMenu* menu : siblings)
      if (menu->title() == text) return menu;
    // Top-level menus belong to owner; submenus belong to their parent menu.
    auto* menu = new QMenu(text, parent ? static_cast<QWidget*>(parent) : owner);
    if (parent)
      parent->addMenu(menu);
    else
      bar << menu;
    return menu;
  };
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    QMenu* menu = menuOf(nullptr, item.Menu);
    if (*item.Submenu) menu = menuOf(menu, item.Submenu);
    QAction* action = AddCommandItem(menu, item.Name, item.Caption, item.Shortcut, MarkupCommandId(item.Command), table,
                                     boundTo, target);
    if (*item.Hint) action->setStatusTip(QString::fromLatin1(item.Hint));
  }
  return bar;
}

void AddMarkupPopupItems(QMenu* popup, TCommandTable& table, const TChildWindow* boundTo,
                         const std::function<TChildWindow*()>& target) {
  popup->addSeparator();
  QMenu* submenu = nullptr;
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    if (!item.InPopup) continue;
    QMenu* menu = popup;
    if (*item.Submenu) {
      // A submenu is reused only while consecutive popup items name the same one; a title that
      // comes back after another gets a new submenu.
      if (!submenu || submenu->title() != QLatin1String(item.Submenu))
        submenu = popup->addMenu(QString::fromLatin1(item.Submenu));
      menu = submenu;
    }
    // No key: the menu bar's item has it, and a key claimed twice runs neither.
    AddCommandItem(menu, PopupCopyName(item.Name).constData(), item.Caption, "", MarkupCommandId(item.Command), table,
                   boundTo, target);
  }
}

}  // namespace vesnor
