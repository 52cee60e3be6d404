/*
 * Checks that a Qt key event becomes the editor's integer binding code, and which Qt keys and
 * modifier flags count as modifiers. One parameterised test is fed by a table of rows: each row
 * builds a key-press event from a Qt key and modifier set, then compares KeyDefinitionFromEvent
 * with the expected code. A second test checks IsModifierKey and ShiftStateFromQt.
 */
#include "editor/QtKeys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>

namespace vesnor {
namespace {

struct TKeyCase {
  const char* Name;
  int QtKey;
  Qt::KeyboardModifiers Modifiers;
  int Expected;  // the binding code
};

// gtest calls this to print a failing parameter; printing only the name keeps failure messages
// short and matches the test names made below.
void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

class QtKeyMapping : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(QtKeyMapping, KeyEventGivesTheBindingCode) {
  const TKeyCase& c = GetParam();
  const QKeyEvent event(QEvent::KeyPress, c.QtKey, c.Modifiers);
  EXPECT_EQ(KeyDefinitionFromEvent(event), c.Expected);
}

// Short aliases let each table row fit on one line.
constexpr auto None = Qt::NoModifier;
constexpr auto Ctrl = Qt::ControlModifier;
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Alt = Qt::AltModifier;
constexpr auto Keypad = Qt::KeypadModifier;

// An expected code is a key number plus modifier bits, as the written sums show: CtrlShiftAltZ is
// 90 + 256 + 512 + 2048. Keypad adds no bit to arrows (KeypadLeft gives 37, like Left), but it
// moves digits and plus to other codes (Keypad7 gives 103, while Digit7 gives 55). Shifted symbols
// give their unshifted key (Exclam with Shift gives 49 + 512). A key with no code gives 0, even
// with Ctrl.
INSTANTIATE_TEST_SUITE_P(
    Rows, QtKeyMapping,
    ::testing::Values(
        TKeyCase{"CtrlC", Qt::Key_C, Ctrl, 323}, TKeyCase{"CtrlInsert", Qt::Key_Insert, Ctrl, 301},
        TKeyCase{"ShiftDelete", Qt::Key_Delete, Shift, 558}, TKeyCase{"ShiftInsert", Qt::Key_Insert, Shift, 557},
        TKeyCase{"AltBackspace", Qt::Key_Backspace, Alt, 2056}, TKeyCase{"CtrlQ", Qt::Key_Q, Ctrl, 337},
        TKeyCase{"Escape", Qt::Key_Escape, None, 27}, TKeyCase{"Return", Qt::Key_Return, None, 13},
        TKeyCase{"KeypadEnter", Qt::Key_Enter, Keypad, 13}, TKeyCase{"Tab", Qt::Key_Tab, None, 9},
        TKeyCase{"ShiftTab", Qt::Key_Backtab, Shift, 9 + 512}, TKeyCase{"PageUp", Qt::Key_PageUp, None, 33},
        TKeyCase{"PageDown", Qt::Key_PageDown, None, 34}, TKeyCase{"CtrlEnd", Qt::Key_End, Ctrl, 291},
        TKeyCase{"CtrlHome", Qt::Key_Home, Ctrl, 292}, TKeyCase{"ShiftLeft", Qt::Key_Left, Shift, 37 + 512},
        TKeyCase{"CtrlUp", Qt::Key_Up, Ctrl, 294}, TKeyCase{"AltDown", Qt::Key_Down, Alt, 40 + 2048},
        TKeyCase{"KeypadLeft", Qt::Key_Left, Keypad, 37}, TKeyCase{"Digit7", Qt::Key_7, None, 55},
        TKeyCase{"Keypad7", Qt::Key_7, Keypad, 103}, TKeyCase{"KeypadPlus", Qt::Key_Plus, Keypad, 107},
        TKeyCase{"ShiftedDigit", Qt::Key_Exclam, Shift, 49 + 512},
        TKeyCase{"ShiftedNine", Qt::Key_ParenLeft, Shift, 57 + 512},
        TKeyCase{"LowerCaseIsTheLetterKey", Qt::Key_A, None, 65}, TKeyCase{"F1", Qt::Key_F1, None, 112},
        TKeyCase{"F12", Qt::Key_F12, Ctrl, 123 + 256}, TKeyCase{"Semicolon", Qt::Key_Semicolon, None, 186},
        TKeyCase{"Colon", Qt::Key_Colon, Shift, 186 + 512}, TKeyCase{"Minus", Qt::Key_Minus, None, 189},
        TKeyCase{"CtrlShiftAltZ", Qt::Key_Z, Ctrl | Shift | Alt, 90 + 256 + 512 + 2048},
        TKeyCase{"Space", Qt::Key_Space, None, 32}, TKeyCase{"NoVirtualKey", Qt::Key_LaunchMail, Ctrl, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(QtKeyModifiers, OnlyTheModifierKeysModify) {
  for (int key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_AltGr})
    EXPECT_TRUE(IsModifierKey(key)) << key;
  for (int key : {Qt::Key_A, Qt::Key_Left, Qt::Key_Escape, Qt::Key_F1}) EXPECT_FALSE(IsModifierKey(key)) << key;
  // The keypad flag is dropped, so only Shift is left in the shift state.
  EXPECT_EQ(ShiftStateFromQt(Qt::ShiftModifier | Qt::KeypadModifier), ssShift);
  EXPECT_EQ(ShiftStateFromQt(Qt::ControlModifier | Qt::AltModifier), ssCtrl | ssAlt);
}

}  // namespace
}  // namespace vesnor
