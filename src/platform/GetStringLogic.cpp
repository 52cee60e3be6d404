/*
 * Edits the masked mode's hidden text with a caret counted from 1: position n stands before the
 * n-th character, and size + 1 stands after the last one.
 */
#include "platform/GetStringLogic.h"

#include <algorithm>

namespace vesnor {

void TGetStringLogic::TypeChar(QChar c) {
  // The caret is clamped first, so a stale position still inserts inside the text: "ab" with
  // HiddenPos 2 and 'c' gives "acb" with HiddenPos 3.
  HiddenPos = std::clamp(HiddenPos, 1, int(HiddenText.size()) + 1);
  HiddenText.insert(HiddenPos - 1, c);
  ++HiddenPos;
}

void TGetStringLogic::DeleteRange(int start, int length) {
  start = std::clamp(start, 0, int(HiddenText.size()));
  length = std::clamp(length, 0, int(HiddenText.size()) - start);
  HiddenText.remove(start, length);
  // The caret lands where the range began: deleting (1, 2) from "abcd" gives "ad" with HiddenPos
  // 2.
  HiddenPos = start + 1;
}

void TGetStringLogic::Key(TEditKey key) {
  const int last = int(HiddenText.size()) + 1;
  switch (key) {
    case TEditKey::ekLeft:
    case TEditKey::ekUp:
      HiddenPos = std::max(1, HiddenPos - 1);
      break;
    case TEditKey::ekRight:
    case TEditKey::ekDown:
      HiddenPos = std::min(last, HiddenPos + 1);
      break;
    case TEditKey::ekHome:
      HiddenPos = 1;
      break;
    case TEditKey::ekEnd:
      HiddenPos = last;
      break;
    case TEditKey::ekBackspace:
      if (HiddenPos > 1) {
        HiddenText.remove(HiddenPos - 2, 1);
        --HiddenPos;
      }
      break;
    case TEditKey::ekDelete:
      if (HiddenPos < last) HiddenText.remove(HiddenPos - 1, 1);
      break;
  }
}

// The 0-based field cursor is clamped to the text, then shifted by one.
void TGetStringLogic::SetCaret(int fieldCursor) { HiddenPos = std::clamp(fieldCursor, 0, int(HiddenText.size())) + 1; }

}  // namespace vesnor
