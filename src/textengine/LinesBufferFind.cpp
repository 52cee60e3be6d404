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
  std::int32_t Length = 0;
  return Find(Pos, Length, S, Options);
}

bool TLinesBuffer::Find(std::int32_t& Pos, std::int32_t& Length, const std::string& S, TFindOptions Options) {
  if (static_cast<std::int32_t>(S.size()) > MaxFindLength) throw EFindStringError(TextMessages::FindStringTooLong);
  if (S.empty()) return false;
  TSearchChunk Chunk(S, Options);
  if (Chunk.MinLength() > Size_) return false;
  return (Options & foDown) ? FindForward(Pos, Length, Chunk) : FindBackward(Pos, Length, Chunk);
}

bool TLinesBuffer::IsOccurrence(std::int32_t Pos, std::int32_t Length, const std::string& S, TFindOptions Options) {
  if (S.empty() || static_cast<std::int32_t>(S.size()) > MaxFindLength || Pos < 0 || Length <= 0) return false;
  TSearchChunk Chunk(S, Options);
  // Context bytes are loaded on both sides so the whole-word tests at both edges see their
  // neighbours. FirstIn over [Pos, Pos] accepts only an occurrence starting exactly at Pos.
  Chunk.Load(*this, Pos - Chunk.Context(),
             static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Pos} + Length + Chunk.Context(), Size_)));
  std::int32_t Found = 0;
  return Chunk.FirstIn(Pos, Pos, Found) == Pos && Found == Length;
}

bool TLinesBuffer::FindForward(std::int32_t& Pos, std::int32_t& Length, TSearchChunk& Chunk) {
  const std::int32_t LastStart = Size_ - Chunk.MinLength();
  const std::int32_t Reach = Chunk.MaxLength() + Chunk.Context();
  // Pos below 0 starts at 0, and Lo is 64-bit so adding ChunkSize near the top of the int32 range
  // cannot overflow. For example, with Size 200000 and MinLength 3, LastStart is 199997 and chunks
  // start at 0, 65536, 131072 and 196608, the last with Hi 199997.
  for (std::int64_t Lo = std::max(Pos, 0); Lo <= LastStart; Lo += ChunkSize) {
    const auto From = static_cast<std::int32_t>(Lo);
    const auto Hi = static_cast<std::int32_t>(std::min<std::int64_t>(Lo + ChunkSize - 1, LastStart));
    // Context before and after for the tests at an occurrence's edges.
    Chunk.Load(*this, From - Chunk.Context(),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Hi} + Reach, Size_)));
    if (const std::int32_t Found = Chunk.FirstIn(From, Hi, Length); Found >= 0) {
      Pos = Found;
      return true;
    }
    // Progress is reported as the last start tested; a true answer cancels the search with no
    // match.
    if (DoSearchStatus(Hi)) return false;
  }
  return false;
}

bool TLinesBuffer::FindBackward(std::int32_t& Pos, std::int32_t& Length, TSearchChunk& Chunk) {
  const std::int32_t Reach = Chunk.MaxLength() + Chunk.Context();
  // An occurrence ends at or before Pos.
  const auto EndLimit = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Pos} + 1, Size_));
  // The first Hi is the latest start whose shortest occurrence still ends by EndLimit: with Pos 10
  // and MinLength 3, Hi is 8 and the bytes 8..10 end at 11.
  for (std::int64_t Hi = std::min<std::int64_t>(std::int64_t{Pos} - Chunk.MinLength() + 1, Size_ - Chunk.MinLength());
       Hi >= 0; Hi -= ChunkSize) {
    const auto To = static_cast<std::int32_t>(Hi);
    const auto Lo = static_cast<std::int32_t>(std::max<std::int64_t>(Hi - ChunkSize + 1, 0));
    Chunk.Load(*this, Lo - Chunk.Context(),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{To} + Reach, Size_)));
    // LastIn returns the latest start in [Lo, To] whose occurrence, of whatever length, ends at or
    // before EndLimit.
    if (const std::int32_t Found = Chunk.LastIn(Lo, To, EndLimit, Length); Found >= 0) {
      Pos = Found;
      return true;
    }
    if (DoSearchStatus(Lo)) return false;
  }
  return false;
}

}  // namespace vesnor
