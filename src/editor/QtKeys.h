#pragma once
// Qt key events to the virtual-key numbers of TKeyDefinition.

#include "editor/KeyDefinition.h"

#include <Qt>

class QKeyEvent;

namespace vesnor {

// The virtual-key number of a Qt key, 0 for a key without one. Shifted
// symbols of the US layout give the key they are typed on ('!' is the 1 key),
// since a virtual key names the key, not the character. With the keypad
// modifier, digits and operators give the numeric-pad keys.
TKeyDefinition VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers);

// The binding code of a key press (0 when the key has no virtual-key number).
TKeyDefinition KeyDefinitionFromEvent(const QKeyEvent& event);

// True for Shift, Ctrl, Alt, Meta and the other keys that only modify.
bool IsModifierKey(int qtKey);

// True when a key pressed with these modifiers may type its character. Alt
// alone makes a command key (menu access, never text); Ctrl with Alt is how
// AltGr arrives on some layouts, so its characters still type.
bool KeyTypesText(Qt::KeyboardModifiers modifiers);

}  // namespace vesnor
