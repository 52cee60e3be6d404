#include "editor/DocumentLineEnd.h"

#include "textengine/LinesBuffer.h"

#include <algorithm>
#include <string>

namespace vesnor {

TLineEnd FirstLineEnd(TLinesBuffer& Text, TLineEnd IfNone) {
  // Read in pieces: the first line of a large file may be long.
  constexpr std::int32_t Piece = 64 * 1024;
  char before = '\0';  // the byte before the piece
  for (std::int32_t pos = 0; pos < Text.Size(); pos += Piece) {
    const std::string text = Text.GetText(pos, std::min(Piece, Text.Size() - pos));
    if (const std::size_t at = text.find('\n'); at != std::string::npos)
      return (at > 0 ? text[at - 1] : before) == '\r' ? TLineEnd::leCRLF : TLineEnd::leLF;
    if (!text.empty()) before = text.back();
  }
  return IfNone;
}

}  // namespace vesnor
