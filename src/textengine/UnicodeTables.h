#pragma once
// What searching UTF-8 text needs of Unicode, as plain tables (the engine
// uses no library beyond the standard one).

namespace vesnor {

// The simple case folding of Cp (one code point to one: "É" to "é", "Σ"
// and "ς" to "σ", KELVIN SIGN to "k"); Cp itself where it has none.
char32_t FoldedCodePoint(char32_t Cp);
// Letters, digits and marks of any script, and the underscore: the
// characters words are made of in a UTF-8 document.
bool IsWordCodePoint(char32_t Cp);

}  // namespace vesnor
