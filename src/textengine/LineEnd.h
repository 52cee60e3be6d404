#pragma once
// The line end a document inserts in the text the program composes: CR LF,
// as new documents have it, or LF for documents whose lines end in LF only.
// Whoever composes text asks the document for it instead of writing CR LF.

#include <cstdint>
#include <string_view>

namespace vesnor {

enum class TLineEnd : std::uint8_t { leCRLF, leLF };

constexpr std::string_view LineEndText(TLineEnd lineEnd) { return lineEnd == TLineEnd::leLF ? "\n" : "\r\n"; }

}  // namespace vesnor
