#pragma once
// The line end a document inserts: the one its first line ends with, so
// that Enter, paste and composed text keep a file of LF lines LF and a
// file of CR LF lines CR LF.

#include "textengine/LineEnd.h"

namespace vesnor {

class TLinesBuffer;

// The line end of the text's first line; IfNone while it has none.
TLineEnd FirstLineEnd(TLinesBuffer& Text, TLineEnd IfNone);

}  // namespace vesnor
