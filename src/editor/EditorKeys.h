/*
 * Defines the editor's keyboard commands once. Each TEditorKeyIndex value is a position in
 * EditorKeys, whose entry at that position gives the property name and the default key. The enum
 * and the table must therefore list the commands in the same order. The two counts mark where the
 * viewer's share ends and where the table ends.
 */
#pragma once
// The editor's keyboard commands by index, with the property name that
// publishes each and its default key. The viewer binds 0-16, the editing
// layer 17-30.

#include "editor/KeyDefinition.h"

#include <array>

namespace vesnor {

// A plain enum, so an index converts to int and indexes EditorKeys directly. kiRedo is last, at
// 30, which is EditorKeyCount minus one.
enum TEditorKeyIndex : int {
  kiAltCopy = 0,
  kiCancel,
  kiCopy,
  kiLeftArrow,
  kiRightArrow,
  kiWordLeft,
  kiWordRight,
  kiLineStart,
  kiLineEnd,
  kiLineUp,
  kiLineDown,
  kiPageUp,
  kiPageDown,
  kiTextStart,
  kiTextEnd,
  kiScrollUp,
  kiScrollDown,
  kiBackSpace,
  kiInsert,
  kiNewLine,
  kiDeleteLine,
  kiDelete,
  kiDeleteWord,
  kiCut,
  kiAltCut,
  kiPaste,
  kiAltPaste,
  kiDelLineEnd,
  kiDelLineStart,
  kiUndo,
  kiRedo,
};

// Every index below 17 belongs to the viewer. kiBackSpace, at 17, is the first editing index.
inline constexpr int ViewerKeyCount = 17;  // indexes 0-16
// This count sets the array's size. A command added to the enum needs both a table entry and a
// larger count. With fewer initialisers than the count, the remaining entries would be
// value-initialised, with a null Property.
inline constexpr int EditorKeyCount = 31;  // indexes 0-30

struct TEditorKeyInfo {
  const char* Property;
  TKeyDefinition Default;
};

// Bare key codes convert straight to TKeyDefinition. KeyWith adds a modifier flag, and the kfQuick
// entries are the second stroke after the quick key.
inline constexpr std::array<TEditorKeyInfo, EditorKeyCount> EditorKeys{{
    {"AltCopyKey", KeyWith(vkInsert, kfCtrl)},              // 301
    {"CancelKey", vkEscape},                                // 27
    {"CopyKey", KeyWith(LetterKey('C'), kfCtrl)},           // 323 Ctrl+C
    {"LeftArrowKey", vkLeft},                               // 37
    {"RightArrowKey", vkRight},                             // 39
    {"WordLeftKey", KeyWith(vkLeft, kfCtrl)},               // 293
    {"WordRightkey", KeyWith(vkRight, kfCtrl)},             // 295
    {"LineStartKey", vkHome},                               // 36
    {"LineEndKey", vkEnd},                                  // 35
    {"LineUpKey", vkUp},                                    // 38
    {"LineDownKey", vkDown},                                // 40
    {"PageUpKey", vkPrior},                                 // 33
    {"PageDownKey", vkNext},                                // 34
    {"TextStartKey", KeyWith(vkHome, kfCtrl)},              // 292
    {"TextEndKey", KeyWith(vkEnd, kfCtrl)},                 // 291
    {"ScrollUpKey", KeyWith(vkUp, kfCtrl)},                 // 294
    {"ScrollDownKey", KeyWith(vkDown, kfCtrl)},             // 296
    {"BackSpaceKey", vkBack},                               // 8
    {"InsertKey", vkInsert},                                // 45
    {"NewLineKey", vkReturn},                               // 13
    {"DeleteLineKey", KeyWith(LetterKey('Y'), kfCtrl)},     // 345 Ctrl+Y
    {"DeleteKey", vkDelete},                                // 46
    {"DeleteWordKey", KeyWith(LetterKey('T'), kfCtrl)},     // 340 Ctrl+T
    {"CutKey", KeyWith(LetterKey('X'), kfCtrl)},            // 344 Ctrl+X
    {"AltCutKey", KeyWith(vkDelete, kfShift)},              // 558
    {"PasteKey", KeyWith(LetterKey('V'), kfCtrl)},          // 342 Ctrl+V
    {"AltPasteKey", KeyWith(vkInsert, kfShift)},            // 557
    {"DelLineEndKey", KeyWith(LetterKey('D'), kfQuick)},    // 1092 Ctrl+Q, D
    {"DelLineStartKey", KeyWith(LetterKey('S'), kfQuick)},  // 1107 Ctrl+Q, S
    {"UndoKey", KeyWith(vkBack, kfAlt)},                    // 2056
    {"RedoKey", KeyWith(LetterKey('R'), kfCtrl)},           // 338 Ctrl+R
}};

// The quick key is the first stroke of the kfQuick entries. It lives outside the table and has no
// index.
inline constexpr TKeyDefinition DefaultQuickKey = KeyWith(LetterKey('Q'), kfCtrl);  // 337 Ctrl+Q

}  // namespace vesnor
