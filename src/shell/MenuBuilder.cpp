#include "shell/MenuBuilder.h"

#include "editor/CommandTable.h"

#include <QAction>
#include <QMenu>

namespace vesnor {

namespace {

QMenu* MakeMenu(const TMenuDef& def, QWidget* owner) {
  auto* menu = new QMenu(QString::fromLatin1(def.Title), owner);
  menu->setObjectName(QString::fromLatin1(def.Name));
  return menu;
}

QAction* AddItem(QMenu* menu, const TMenuItemDef& def, TCommandTable& table, const TChildWindow* boundTo,
                 const std::function<TChildWindow*()>& target) {
  QAction* action = menu->addAction(QString::fromLatin1(def.Caption));
  action->setObjectName(QString::fromLatin1(def.Name));
  if (*def.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
  if (def.Flags & mfHidden) action->setVisible(false);
  const TCommand command = *def.Command;
  TCommandTable::TItem item{command, boundTo, [action](bool on) { action->setEnabled(on); }, {}};
  if (def.Flags & mfCheckable) {
    action->setCheckable(true);
    item.SetChecked = [action](bool on) { action->setChecked(on); };
  }
  table.Bind(std::move(item));
  QObject::connect(action, &QAction::triggered, menu, [&table, command, target] { table.Run(command, target()); });
  return action;
}

}  // namespace

TWindowMenus BuildMenus(TMenuWindow window, QWidget* owner, TCommandTable& table, const TChildWindow* boundTo,
                        const std::function<TChildWindow*()>& target) {
  TWindowMenus built;
  for (const TMenuDef& def : MenuDefs())
    if (def.Windows & window) built.Menus[def.Id] = MakeMenu(def, owner);
  for (const TMenuItemDef& def : MenuItemDefs()) {
    if (!(def.Windows & window)) continue;
    QMenu* menu = built[def.Menu];
    if (def.Flags & mfSeparator) {
      menu->addSeparator();
    } else if (def.Flags & mfSubmenu) {
      for (const auto& [id, submenu] : built.Menus)
        if (submenu->objectName() == QLatin1String(def.Name)) menu->addMenu(submenu);
    } else {
      QAction* action = AddItem(menu, def, table, boundTo, target);
      if (def.Flags & mfProjectItem) built.ProjectItems << action;
    }
  }
  return built;
}

}  // namespace vesnor
