#pragma once
// The toolbar buttons of the main window: name, hint, caption, the section
// they sit in, and the command each one runs (on the active editor window
// where it is one of the window's).

#include "editor/Commands.h"

#include <span>

namespace vesnor {

enum class TToolSection { tsEdit, tsTag, tsLink, tsUser, tsReplace };

struct TToolButtonDef {
  const char* Name;
  const char* Hint;
  const char* Caption;  // shown on the button
  TToolSection Section;
  TCommand Command;
};

std::span<const TToolButtonDef> ToolButtonDefs();

}  // namespace vesnor
