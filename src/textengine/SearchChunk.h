#pragma once

#include "textengine/FindOptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vesnor {

class TTextBuffer;

// One chunk of text searched for a string, with a few bytes of context on
// each side for the tests at an occurrence's edges. Case-insensitive
// searches fold a copy: byte for byte A-Z to a-z, or with foUtf8 each
// character by Unicode's simple case folding, which may change its length;
// the text's own bytes stay readable through Raw. With foUtf8 occurrences
// begin and end between characters, and whole words are made of the letters,
// digits and marks of any script.
// Invariants: Raw holds the loaded text; the bytes matched against are Raw
// itself, its folded copy of the same length, or (UTF-8 folding) the
// folded characters of Raw one after the other, where Shifts maps every
// character's start in the copy back to Raw and Strays lists the copy's
// continuation bytes that start a character of their own (invalid bytes).
class TSearchChunk {
 public:
  TSearchChunk(const std::string& S, TFindOptions Options);

  // The lengths an occurrence may have in the text: the string's own,
  // unless UTF-8 folding matches a character with one of another length.
  std::int32_t MinLength() const { return MinLength_; }
  std::int32_t MaxLength() const { return MaxLength_; }
  // The bytes a Load needs on each side of the occurrences it looks at.
  std::int32_t Context() const { return Utf8 ? 4 : 1; }

  // Loads the text From .. To - 1 (clamped to the text) for the search.
  void Load(TTextBuffer& Text, std::int32_t From, std::int32_t To);
  // First occurrence starting in [Lo, Hi]; -1 when none. MatchLength: its
  // length in the text.
  std::int32_t FirstIn(std::int32_t Lo, std::int32_t Hi, std::int32_t& MatchLength) const;
  // Last occurrence starting in [Lo, Hi] and ending at or before EndLimit;
  // -1 when none.
  std::int32_t LastIn(std::int32_t Lo, std::int32_t Hi, std::int32_t EndLimit, std::int32_t& MatchLength) const;

  // For the whole-word test, whether a word character ends right before
  // text position Pos, whatever the chunk holds. A caller that has changed
  // the text before Pos says so here.
  void SetWordBefore(std::int32_t Pos, bool Word);
  // Likewise whether one starts at Pos, seen from an occurrence ending there.
  void SetWordAfter(std::int32_t Pos, bool Word);
  // Whether a word character ends right before Pos (not at the text's
  // start), the override included.
  bool WordBefore(std::int32_t Pos) const;
  // Whether one starts at Pos (not at the text's end), the override included.
  bool WordAt(std::int32_t Pos) const;
  // Whether Text starts (Last: ends) with a word character.
  bool WordAtEdge(const std::string& Text, bool Last) const;

  std::int32_t Start() const { return Start_; }
  std::int32_t End() const { return Start_ + static_cast<std::int32_t>(Raw_.size()); }
  // The text's bytes from Pos on (Pos within Start .. End).
  const char* Raw(std::int32_t Pos) const { return Raw_.data() + (Pos - Start_); }

 private:
  // Where the copy's characters start in Raw from Folded on: Folded + Delta.
  struct TShift {
    std::int32_t Folded, Delta;
  };

  const char* Bytes() const { return MatchCase ? Raw_.data() : Folded_.data(); }
  std::int32_t Length() const { return static_cast<std::int32_t>(Raw_.size()); }
  bool MatchesAt(std::int32_t I, std::int32_t L) const;
  bool IsWholeWord(std::int32_t I, std::int32_t L) const;
  bool Known(std::int32_t Pos, bool Before) const;
  std::int32_t FoldedLength() const { return static_cast<std::int32_t>(Folded_.size()); }
  void FoldUtf8();
  // Whether Raw index I is no character's inside (UTF-8).
  bool IsRawBoundary(std::int32_t I) const;
  // Whether the copy's index K starts a character or is its end.
  bool IsFoldedBoundary(std::int32_t K) const;
  // The Raw index of the character that starts at the copy's index K.
  std::int32_t RawOf(std::int32_t K) const;
  // The copy's index of the character holding Raw index I, roughly: at
  // most MaxUtf8Length away.
  std::int32_t FoldedOf(std::int32_t I) const;
  // The occurrence of the folded string at the copy's index K, as Raw
  // index and length; false when it does not begin and end between
  // characters or is no whole word.
  bool FoldedHit(std::int32_t K, std::int32_t& I, std::int32_t& L) const;
  bool IsWordUnit(const char* Text, std::size_t Avail) const;
  bool WordEndingAt(std::int32_t I) const;

  std::string Pattern;
  std::int32_t Rare = 0;  // index of the pattern's rarest byte
  bool CommonBytesOnly = false;
  bool MatchCase;
  bool WholeWord;
  bool Utf8;
  bool Folding;  // UTF-8 folding: the copy's characters may differ in length
  std::int32_t MinLength_, MaxLength_;
  std::vector<char> Raw_;
  std::vector<char> Folded_;
  std::vector<TShift> Shifts;
  std::vector<std::int32_t> Strays;
  std::int32_t Start_ = 0;
  std::int32_t TextSize = 0;
  std::int32_t BeforePos = -1, AfterPos = -1;
  bool BeforeWord = false, AfterWord = false;
};

}  // namespace vesnor
