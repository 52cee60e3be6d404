// Find of TLinesBuffer: the text is searched in large chunks that overlap
// by the string's length, so occurrences across chunk (and window) borders
// are found in both directions.
#include "textengine/LinesBuffer.h"

#include "textengine/SearchChunk.h"
#include "textengine/TextErrors.h"

#include <algorithm>

namespace vesnor {

namespace {
constexpr std::int32_t ChunkSize = 1 << 16;
}  // namespace

bool TLinesBuffer::Find(std::int32_t& Pos, const std::string& S, TFindOptions Options) {
  if (static_cast<std::int32_t>(S.size()) > MaxFindLength) throw EFindStringError(TextMessages::FindStringTooLong);
  if (S.empty() || static_cast<std::int32_t>(S.size()) > Size_) return false;
  return (Options & foDown) ? FindForward(Pos, S, Options) : FindBackward(Pos, S, Options);
}

bool TLinesBuffer::FindForward(std::int32_t& Pos, const std::string& S, TFindOptions Options) {
  TSearchChunk Chunk(S, Options);
  const auto L = static_cast<std::int32_t>(S.size());
  const std::int32_t LastStart = Size_ - L;
  for (std::int64_t Lo = std::max(Pos, 0); Lo <= LastStart; Lo += ChunkSize) {
    const auto From = static_cast<std::int32_t>(Lo);
    const auto Hi = static_cast<std::int32_t>(std::min<std::int64_t>(Lo + ChunkSize - 1, LastStart));
    // One byte of context before and after for the whole-word test.
    Chunk.Load(*this, From - 1, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Hi} + L + 1, Size_)));
    if (const std::int32_t Found = Chunk.FirstIn(From, Hi); Found >= 0) {
      Pos = Found;
      return true;
    }
    if (DoSearchStatus(Hi)) return false;
  }
  return false;
}

bool TLinesBuffer::FindBackward(std::int32_t& Pos, const std::string& S, TFindOptions Options) {
  TSearchChunk Chunk(S, Options);
  const auto L = static_cast<std::int32_t>(S.size());
  // An occurrence ends at or before Pos.
  for (std::int64_t Hi = std::min<std::int64_t>(std::int64_t{Pos} - L + 1, Size_ - L); Hi >= 0; Hi -= ChunkSize) {
    const auto To = static_cast<std::int32_t>(Hi);
    const auto Lo = static_cast<std::int32_t>(std::max<std::int64_t>(Hi - ChunkSize + 1, 0));
    Chunk.Load(*this, Lo - 1, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{To} + L + 1, Size_)));
    if (const std::int32_t Found = Chunk.LastIn(Lo, To); Found >= 0) {
      Pos = Found;
      return true;
    }
    if (DoSearchStatus(Lo)) return false;
  }
  return false;
}

}  // namespace vesnor
