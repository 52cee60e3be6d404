#pragma once
// The toolbar buttons of the main window: name, hint, caption and the
// section they sit in, and the editor window command each one runs.

#include "shell/ChildWindow.h"

#include <span>

namespace vesnor {

enum class TToolSection { tsEdit, tsTag, tsLink, tsUser };

struct TToolButtonDef {
  const char* Name;
  const char* Hint;
  const char* Caption;  // shown on the button
  TToolSection Section;
  TToolCommand Command;
};

std::span<const TToolButtonDef> ToolButtonDefs();

}  // namespace vesnor
