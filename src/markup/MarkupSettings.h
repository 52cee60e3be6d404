#pragma once
// The user's settings the markup commands follow (the "Editor" section of
// VESNOR.INI and the Options menu's dialog switches).

#include <QString>

namespace vesnor {

// How the paragraph command wraps the selection.
enum TParagraphStyle : int { psSingle = 0, psContainer = 1, psCustomized = 2 };

// Letter case of inserted markup.
enum TCaseStyle : int { csUpperCase = 0, csLowerCase = 1, csTagsUpperAttributesLower = 2 };

// Filled by the caller from the main window's settings.
struct TMarkupSettings {
  int CaseStyle = csUpperCase;
  int ParagraphStyle = psSingle;
  QString ParagraphOpen;   // caret notation
  QString ParagraphClose;  // caret notation
  bool Strong = false;     // Bold writes STRONG instead of B
  bool Emphasis = false;   // Italic writes EM instead of I
  bool URLDialog = false;
  bool ImageDialog = false;
};

}  // namespace vesnor
