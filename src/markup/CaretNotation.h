#pragma once

#include "textengine/LineEnd.h"

#include <QString>

namespace vesnor {

// The document's line end as text.
QString LineBreak(TLineEnd lineEnd);

// Caret notation of user-entered tag texts: "^p" (or "^P") is a line end (the
// document's), "^t" (or "^T") a tab; "^" before any other character is
// dropped and that character kept as it is; a final "^" stays.
QString Decode(const QString& text, TLineEnd lineEnd);

}  // namespace vesnor
