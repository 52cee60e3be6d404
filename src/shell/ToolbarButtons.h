#pragma once
// The toolbar buttons of the main window: name, hint, caption, the section
// they sit in, the command each one runs (on the active editor window where
// it is one of the window's), and how the button shows itself.

#include "editor/Commands.h"

#include <span>

namespace vesnor {

enum class TToolSection { tsEdit, tsTag, tsLink, tsUser, tsReplace };

// The font of a text button's caption, so that B, I and U look as they act.
enum class TCaptionStyle { csPlain, csBold, csItalic, csUnderline };

struct TToolButtonDef {
  const char* Name;
  const char* Hint;
  const char* Caption;  // shown on the button
  TToolSection Section;
  TCommand Command;
  // A standard action's picture by its name in the desktop's icon theme;
  // null for a text button, which shows its caption.
  const char* Icon = nullptr;
  TCaptionStyle Style = TCaptionStyle::csPlain;
  bool StartsGroup = false;  // a separator stands before it in its section
};

std::span<const TToolButtonDef> ToolButtonDefs();

}  // namespace vesnor
