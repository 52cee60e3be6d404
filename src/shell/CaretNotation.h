#pragma once

#include <QString>

namespace vesnor {

// Caret notation of user-entered tag texts: "^p" (or "^P") is a line end
// (CR LF), "^t" (or "^T") a tab; "^" before any other character is dropped and
// that character kept as it is; a final "^" stays.
QString Decode(const QString& text);

}  // namespace vesnor
