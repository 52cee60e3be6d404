#pragma once
// Find over a plain string, byte by byte, as the engine's search is
// specified: the reference its faster search is checked against.

#include "textengine/FindOptions.h"
#include "textengine/UnicodeTables.h"
#include "textengine/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vesnor::test {

inline bool IsWordByte(unsigned char B) {
  return (B >= '0' && B <= '9') || (B >= 'A' && B <= 'Z') || B == '_' || (B >= 'a' && B <= 'z') ||
         (B >= 192 && B <= 214) || (B >= 216 && B <= 246) || B >= 248;
}

// The first occurrence of S at or after Pos (foDown), else the last one
// ending at or before Pos; -1 when none.
inline std::int32_t RefFind(const std::string& T, std::int32_t Pos, const std::string& S, TFindOptions Options) {
  const auto N = static_cast<std::int32_t>(T.size()), L = static_cast<std::int32_t>(S.size());
  auto Fold = [&](char C) {
    return (Options & foMatchCase) || C < 'A' || C > 'Z' ? C : static_cast<char>(C - 'A' + 'a');
  };
  auto MatchAt = [&](std::int32_t P) {
    for (std::int32_t K = 0; K < L; ++K)
      if (Fold(T[static_cast<std::size_t>(P + K)]) != Fold(S[static_cast<std::size_t>(K)])) return false;
    if (!(Options & foWholeWord)) return true;
    const bool BeforeOk = P == 0 || !IsWordByte(static_cast<unsigned char>(T[static_cast<std::size_t>(P) - 1]));
    const bool AfterOk = P + L == N || !IsWordByte(static_cast<unsigned char>(T[static_cast<std::size_t>(P + L)]));
    return BeforeOk && AfterOk;
  };
  if (Options & foDown) {
    for (std::int32_t P = std::max(Pos, 0); P + L <= N; ++P)
      if (MatchAt(P)) return P;
  } else {
    for (std::int32_t P = std::min(Pos - L + 1, N - L); P >= 0; --P)
      if (MatchAt(P)) return P;
  }
  return -1;
}

// A character of a UTF-8 text: where it starts, its length, what it
// compares as (its code point, folded without foMatchCase; a byte that
// starts no sequence as itself, past every code point) and whether words
// are made of it.
struct TRefUnit {
  std::int32_t Start, Length;
  char32_t Key;
  bool Word;
};

inline std::vector<TRefUnit> RefUnits(const std::string& T, TFindOptions Options) {
  std::vector<TRefUnit> Units;
  for (std::size_t I = 0; I < T.size();) {
    const int L = Utf8SequenceLength(T.data() + I, T.size() - I);
    const auto Byte = static_cast<unsigned char>(T[I]);
    const bool Valid = L > 1 || Byte < 0x80;
    const char32_t Cp = L > 1 ? Utf8CodePoint(T.data() + I, L) : Byte;
    const char32_t Key = !Valid ? 0x110000 + Byte : (Options & foMatchCase) ? Cp : FoldedCodePoint(Cp);
    Units.push_back({static_cast<std::int32_t>(I), L, Key, Valid && IsWordCodePoint(Cp)});
    I += static_cast<std::size_t>(L);
  }
  return Units;
}

struct TRefMatch {
  std::int32_t Pos = -1, Length = 0;
};

// RefFind of a UTF-8 text, character by character: the first occurrence
// starting at or after Pos (foDown), else the last one ending at or before
// Pos, with its length in T.
inline TRefMatch RefFindUtf8(const std::string& T, std::int32_t Pos, const std::string& S, TFindOptions Options) {
  const std::vector<TRefUnit> Text = RefUnits(T, Options), Pattern = RefUnits(S, Options);
  const auto N = static_cast<std::int32_t>(Text.size()), M = static_cast<std::int32_t>(Pattern.size());
  auto MatchAt = [&](std::int32_t U) {
    if (M == 0 || U + M > N) return false;
    for (std::int32_t K = 0; K < M; ++K)
      if (Text[static_cast<std::size_t>(U + K)].Key != Pattern[static_cast<std::size_t>(K)].Key) return false;
    if (!(Options & foWholeWord)) return true;
    return (U == 0 || !Text[static_cast<std::size_t>(U - 1)].Word) &&
           (U + M == N || !Text[static_cast<std::size_t>(U + M)].Word);
  };
  auto Match = [&](std::int32_t U) {
    const TRefUnit& Last = Text[static_cast<std::size_t>(U + M - 1)];
    const std::int32_t Start = Text[static_cast<std::size_t>(U)].Start;
    return TRefMatch{Start, Last.Start + Last.Length - Start};
  };
  if (Options & foDown) {
    for (std::int32_t U = 0; U < N; ++U)
      if (Text[static_cast<std::size_t>(U)].Start >= Pos && MatchAt(U)) return Match(U);
  } else {
    for (std::int32_t U = N - 1; U >= 0; --U)
      if (MatchAt(U) && Match(U).Pos + Match(U).Length <= Pos + 1) return Match(U);
  }
  return {};
}

// Either reference, by the options.
inline TRefMatch RefFindMatch(const std::string& T, std::int32_t Pos, const std::string& S, TFindOptions Options) {
  if (Options & foUtf8) return RefFindUtf8(T, Pos, S, Options);
  return {RefFind(T, Pos, S, Options), static_cast<std::int32_t>(S.size())};
}

}  // namespace vesnor::test
