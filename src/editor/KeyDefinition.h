#pragma once
// A key binding in 16 bits: the Windows virtual-key number of the key plus
// flags for Ctrl, Shift, Alt and "after the quick prefix key". Stored key
// bindings and the editor's key properties use these numbers, so Ctrl+C is
// 323 on every platform.

#include <cstdint>

namespace vesnor {

using TKeyDefinition = std::uint16_t;

enum TKeyFlag : TKeyDefinition {
  kfCtrl = 0x100,
  kfShift = 0x200,
  kfQuick = 0x400,
  kfAlt = 0x800,
};

inline constexpr TKeyDefinition KeyCodeMask = 0xFF;
inline constexpr TKeyDefinition MaxKeyDefinition = 4096;

// The virtual-key numbers the editor uses by name.
enum TVirtualKey : TKeyDefinition {
  vkBack = 8,
  vkTab = 9,
  vkClear = 12,
  vkReturn = 13,
  vkShift = 16,
  vkControl = 17,
  vkMenu = 18,  // Alt
  vkPause = 19,
  vkCapital = 20,
  vkEscape = 27,
  vkSpace = 32,
  vkPrior = 33,  // Page Up
  vkNext = 34,   // Page Down
  vkEnd = 35,
  vkHome = 36,
  vkLeft = 37,
  vkUp = 38,
  vkRight = 39,
  vkDown = 40,
  vkSnapshot = 44,
  vkInsert = 45,
  vkDelete = 46,
  vk0 = 48,
  vkA = 65,
  vkLWin = 91,
  vkApps = 93,
  vkNumpad0 = 96,
  vkMultiply = 106,
  vkAdd = 107,
  vkSubtract = 109,
  vkDecimal = 110,
  vkDivide = 111,
  vkF1 = 112,
  vkNumLock = 144,
  vkScroll = 145,
  vkOemSemicolon = 186,
  vkOemPlus = 187,
  vkOemComma = 188,
  vkOemMinus = 189,
  vkOemPeriod = 190,
  vkOemSlash = 191,
  vkOemTilde = 192,
  vkOemOpenBracket = 219,
  vkOemBackslash = 220,
  vkOemCloseBracket = 221,
  vkOemQuote = 222,
};

// The key of a letter or digit is its upper-case character.
constexpr TKeyDefinition LetterKey(char c) {
  return static_cast<TKeyDefinition>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}
constexpr TKeyDefinition KeyWith(TKeyDefinition virtualKey, TKeyDefinition flags) {
  return static_cast<TKeyDefinition>(virtualKey | flags);
}

// The modifier keys held with a key.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
};
using TShiftState = unsigned;

constexpr TKeyDefinition MakeKeyDefinition(TKeyDefinition virtualKey, TShiftState shift, bool quick = false) {
  TKeyDefinition key = virtualKey & KeyCodeMask;
  if (shift & ssCtrl) key |= kfCtrl;
  if (shift & ssShift) key |= kfShift;
  if (shift & ssAlt) key |= kfAlt;
  if (quick) key |= kfQuick;
  return key;
}

}  // namespace vesnor
