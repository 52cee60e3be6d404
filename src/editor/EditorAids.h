#pragma once
// What the editor does for the user beyond plain editing, each switched in
// the editor settings.

namespace vesnor {

struct TEditorAids {
  bool Colouring = true;   // HTML painted in colour
  bool CloseTags = true;   // "</" typed is completed with the open element's name and ">"
  bool KeepIndent = true;  // Enter starts the new line with the blanks the line began with

  bool operator==(const TEditorAids&) const = default;

  // A control as it was before these existed.
  static constexpr TEditorAids None() { return {false, false, false}; }
};

}  // namespace vesnor
