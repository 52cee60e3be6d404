#pragma once

#include "textengine/FindOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesnor {

class TTextBuffer;

// One chunk of text searched for a string, with a byte of context on each
// side for the whole-word test. Case-insensitive searches fold A-Z to a-z in
// a copy; the text's own bytes stay readable through Raw.
// Invariants: Raw holds the loaded text; the bytes matched against are Raw
// itself or its folded copy of the same length.
class TSearchChunk {
 public:
  // The text's edge, as a context byte.
  static constexpr int NoByte = -1;

  TSearchChunk(const std::string& S, TFindOptions Options);

  // Loads the text From .. To - 1 (clamped to the text) for the search.
  void Load(TTextBuffer& Text, std::int32_t From, std::int32_t To);
  // First occurrence starting in [Lo, Hi]; -1 when none.
  std::int32_t FirstIn(std::int32_t Lo, std::int32_t Hi) const;
  // Last occurrence starting in [Lo, Hi]; -1 when none.
  std::int32_t LastIn(std::int32_t Lo, std::int32_t Hi) const;

  // For the whole-word test, the byte before text position Pos is Byte
  // (NoByte: the text starts there), whatever the chunk holds. A caller
  // that has changed the text before Pos says so here.
  void SetByteBefore(std::int32_t Pos, int Byte);
  // Likewise the byte at Pos, seen from an occurrence that ends at Pos.
  void SetByteAfter(std::int32_t Pos, int Byte);
  // The byte before Pos (NoByte at the text's start), the override included.
  int ByteBefore(std::int32_t Pos) const;
  // The byte at Pos (NoByte at the text's end), the override included.
  int ByteAt(std::int32_t Pos) const;

  std::int32_t Start() const { return Start_; }
  std::int32_t End() const { return Start_ + static_cast<std::int32_t>(Raw_.size()); }
  // The text's bytes from Pos on (Pos within Start .. End).
  const char* Raw(std::int32_t Pos) const { return Raw_.data() + (Pos - Start_); }

 private:
  const char* Bytes() const { return MatchCase ? Raw_.data() : Folded_.data(); }
  std::int32_t Length() const { return static_cast<std::int32_t>(Raw_.size()); }
  bool MatchesAt(std::int32_t I, std::int32_t L) const;
  bool IsWholeWord(std::int32_t I, std::int32_t L) const;

  std::string Pattern;
  std::int32_t Rare = 0;  // index of the pattern's rarest byte
  bool CommonBytesOnly = false;
  bool MatchCase;
  bool WholeWord;
  std::vector<char> Raw_;
  std::vector<char> Folded_;
  std::int32_t Start_ = 0;
  std::int32_t TextSize = 0;
  std::int32_t BeforePos = -1, AfterPos = -1;
  int BeforeByte = NoByte, AfterByte = NoByte;
};

}  // namespace vesnor
