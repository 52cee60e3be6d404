#pragma once
// Where the markup commands stand in the editor window's menus: one entry per
// command, in menu order, with the item's name, caption, shortcut and hint.
// The menus group the commands as the toolbar sections do.

#include "markup/MarkupCommand.h"

#include <span>

namespace vesnor {

struct TMarkupMenuItem {
  TMarkupCommand Command;
  const char* Name;  // the item's name
  const char* Caption;
  const char* Shortcut;  // key sequence text ("Ctrl+B"); empty for none
  const char* Menu;      // the menu bar's menu
  const char* Submenu;   // empty: directly in Menu
  const char* Hint;      // empty for none
  bool InPopup;          // the editor's popup menu carries a copy
};

std::span<const TMarkupMenuItem> MarkupMenuItems();

// The entry of a command.
const TMarkupMenuItem& MarkupMenuItem(TMarkupCommand command);

}  // namespace vesnor
