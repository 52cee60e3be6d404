#pragma once
// The menus of both windows in one table: the editor window's File, Search
// and Options menus mirror the main window's and add their own items, so
// each item is listed once with the windows it stands in. The command table
// says what an item does and when it can be chosen.

#include "editor/Commands.h"

#include <optional>
#include <span>

namespace vesnor {

enum TMenuWindow : unsigned {
  mwFrame = 1u << 0,
  mwEditor = 1u << 1,
  mwBoth = mwFrame | mwEditor,
};

enum class TMenuId { mnFile, mnEdit, mnSearch, mnOptions, mnWindow, mnHelp, mnHint, mnPopup };

enum TMenuItemFlag : unsigned {
  mfNone = 0,
  mfSeparator = 1u << 0,    // a separator line, nothing else
  mfSubmenu = 1u << 1,      // places the menu whose name is Name here
  mfProjectItem = 1u << 2,  // hidden until a project is loaded
  mfHidden = 1u << 3,
  mfCheckable = 1u << 4,
};

struct TMenuDef {
  TMenuId Id;
  const char* Name;
  const char* Title;
  unsigned Windows;
};

struct TMenuItemDef {
  TMenuId Menu;
  unsigned Windows;
  const char* Name;
  const char* Caption;
  const char* Shortcut;             // key sequence text ("Ctrl+N"); empty for none
  std::optional<TCommand> Command;  // none for a separator or a submenu
  unsigned Flags = mfNone;
};

// In menu bar order; the Hint menu sits inside Help, the popup is the
// editor's right-click menu.
std::span<const TMenuDef> MenuDefs();
// In menu order.
std::span<const TMenuItemDef> MenuItemDefs();

}  // namespace vesnor
