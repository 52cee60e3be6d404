#pragma once
// Builds one window's menus from the menu table, every item bound to its
// command in the command table: choosing it runs the command on the window
// target() gives, and the table sets its enabled and checked state.

#include "shell/MenuItems.h"

#include <QList>

#include <functional>
#include <map>

class QAction;
class QMenu;
class QWidget;

namespace vesnor {

class TChildWindow;
class TCommandTable;

struct TWindowMenus {
  std::map<TMenuId, QMenu*> Menus;
  QList<QAction*> ProjectItems;  // hidden until a project is loaded

  QMenu* operator[](TMenuId id) const { return Menus.at(id); }
};

// owner: the menus' parent; boundTo: the editor window whose items these
// are, null for the main window's.
TWindowMenus BuildMenus(TMenuWindow window, QWidget* owner, TCommandTable& table, const TChildWindow* boundTo,
                        const std::function<TChildWindow*()>& target);

// The editor window's markup menus (Tags, Links, Forms, Assistants ...) in
// menu bar order, each item bound to its markup command's row: a command
// whose part has not come yet stays disabled.
QList<QMenu*> BuildMarkupMenus(QWidget* owner, TCommandTable& table, const TChildWindow* boundTo,
                               const std::function<TChildWindow*()>& target);

// The editor popup's copies of the markup items it carries (headers, font
// style, absolute font sizes, paragraph, line break, rule and image), after
// a separator, bound to the same rows.
void AddMarkupPopupItems(QMenu* popup, TCommandTable& table, const TChildWindow* boundTo,
                         const std::function<TChildWindow*()>& target);

}  // namespace vesnor
