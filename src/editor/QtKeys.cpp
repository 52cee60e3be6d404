/*
 * Translates Qt key codes and modifiers into the virtual-key numbers and shift state that make up
 * a TKeyDefinition. Digits, letters and F1 to F24 map by offset within their range. Other keys are
 * found by a linear search of two tables, and the keypad table is tried first when the keypad
 * modifier is set. KeyDefinitionFromEvent joins both results through MakeKeyDefinition. The two
 * predicates let callers skip modifier-only presses and decide whether a press types text.
 */
#include "editor/QtKeys.h"

#include <QKeyEvent>

#include <cstddef>
#include <utility>

namespace vesnor {
namespace {

using TKeyPair = std::pair<int, TKeyDefinition>;

// Keys outside the contiguous ranges handled in VirtualKeyFromQt.
constexpr TKeyPair KeyTable[] = {
    {Qt::Key_Backspace, vkBack},
    {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},
    {Qt::Key_Clear, vkClear},
    {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl},
    {Qt::Key_Alt, vkMenu},
    {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapital},
    {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, vkPrior},
    {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},
    {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},
    {Qt::Key_Print, vkSnapshot},
    {Qt::Key_Insert, vkInsert},
    {Qt::Key_Delete, vkDelete},
    {Qt::Key_Meta, vkLWin},
    {Qt::Key_Super_L, vkLWin},
    {Qt::Key_Menu, vkApps},
    {Qt::Key_NumLock, vkNumLock},
    {Qt::Key_ScrollLock, vkScroll},
    // Punctuation keys, unshifted and shifted (US layout).
    {Qt::Key_Semicolon, vkOemSemicolon},
    {Qt::Key_Colon, vkOemSemicolon},
    {Qt::Key_Equal, vkOemPlus},
    {Qt::Key_Plus, vkOemPlus},
    {Qt::Key_Comma, vkOemComma},
    {Qt::Key_Less, vkOemComma},
    {Qt::Key_Minus, vkOemMinus},
    {Qt::Key_Underscore, vkOemMinus},
    {Qt::Key_Period, vkOemPeriod},
    {Qt::Key_Greater, vkOemPeriod},
    {Qt::Key_Slash, vkOemSlash},
    {Qt::Key_Question, vkOemSlash},
    {Qt::Key_QuoteLeft, vkOemTilde},
    {Qt::Key_AsciiTilde, vkOemTilde},
    {Qt::Key_BracketLeft, vkOemOpenBracket},
    {Qt::Key_BraceLeft, vkOemOpenBracket},
    {Qt::Key_Backslash, vkOemBackslash},
    {Qt::Key_Bar, vkOemBackslash},
    {Qt::Key_BracketRight, vkOemCloseBracket},
    {Qt::Key_BraceRight, vkOemCloseBracket},
    {Qt::Key_Apostrophe, vkOemQuote},
    {Qt::Key_QuoteDbl, vkOemQuote},
    // Shifted digits.
    {Qt::Key_ParenRight, vk0 + 0},
    {Qt::Key_Exclam, vk0 + 1},
    {Qt::Key_At, vk0 + 2},
    {Qt::Key_NumberSign, vk0 + 3},
    {Qt::Key_Dollar, vk0 + 4},
    {Qt::Key_Percent, vk0 + 5},
    {Qt::Key_AsciiCircum, vk0 + 6},
    {Qt::Key_Ampersand, vk0 + 7},
    {Qt::Key_Asterisk, vk0 + 8},
    {Qt::Key_ParenLeft, vk0 + 9},
};

// Keypad keys that carry the keypad modifier.
constexpr TKeyPair KeypadTable[] = {
    {Qt::Key_Asterisk, vkMultiply}, {Qt::Key_Plus, vkAdd},      {Qt::Key_Minus, vkSubtract},
    {Qt::Key_Period, vkDecimal},    {Qt::Key_Comma, vkDecimal}, {Qt::Key_Slash, vkDivide},
};

// This is a linear search where the first match wins. It returns 0 when the key is absent, which
// the callers read as "no virtual key".
template <std::size_t N>
TKeyDefinition Lookup(const TKeyPair (&table)[N], int qtKey) {
  for (const auto& [key, vk] : table)
    if (key == qtKey) return vk;
  return 0;
}

}  // namespace

TKeyDefinition VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    // For example, Qt::Key_7 with the keypad modifier gives vkNumpad0 + 7.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vkNumpad0 + (qtKey - Qt::Key_0);
    // A keypad key missing from KeypadTable, such as Enter, falls through to the ordinary mapping
    // below, so keypad Enter gives vkReturn.
    if (TKeyDefinition vk = Lookup(KeypadTable, qtKey)) return vk;
  }
  // For example, Qt::Key_3 gives vk0 + 3, while the shifted symbol '#' reaches the same key
  // through KeyTable.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk0 + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return vkA + (qtKey - Qt::Key_A);
  // Offsets like this rely on Qt's codes for F1 to F24 being consecutive, as they are for digits
  // and letters.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vkF1 + (qtKey - Qt::Key_F1);
  // A key found in neither range nor table gives 0.
  return Lookup(KeyTable, qtKey);
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers) {
  // Only Shift, Ctrl and Alt are carried over; Meta and the keypad modifier leave no trace in the
  // shift state.
  TShiftState shift = 0;
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  return shift;
}

TKeyDefinition KeyDefinitionFromEvent(const QKeyEvent& event) {
  const TKeyDefinition vk = VirtualKeyFromQt(event.key(), event.modifiers());
  // A key with no virtual key gives 0 whatever the modifiers, so Ctrl plus an unmapped key makes
  // no binding.
  return vk == 0 ? 0 : MakeKeyDefinition(vk, ShiftStateFromQt(event.modifiers()));
}

// AltGr and the right-hand Super and Hyper keys count as modifiers here, although VirtualKeyFromQt
// gives them 0.
bool IsModifierKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

bool KeyTypesText(Qt::KeyboardModifiers modifiers) {
  // With no Alt the result is true, Alt alone gives false, and Ctrl with Alt gives true again.
  return !(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier);
}

}  // namespace vesnor
