#pragma once
// What Qt's character data says of a code point, as the engine's Unicode
// tables are written from it and checked against it.

#include <QChar>

namespace vesnor::test {

// Letters, digits and marks of any script, and the underscore.
inline bool QtIsWordCharacter(char32_t Cp) {
  if (Cp == '_') return true;
  const QChar::Category Category = QChar::category(Cp);
  return QChar::isLetterOrNumber(Cp) || Category == QChar::Mark_NonSpacing ||
         Category == QChar::Mark_SpacingCombining || Category == QChar::Mark_Enclosing;
}

inline char32_t QtFolded(char32_t Cp) { return QChar::toCaseFolded(Cp); }

}  // namespace vesnor::test
