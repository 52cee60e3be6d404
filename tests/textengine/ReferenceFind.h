#pragma once
// Find over a plain string, byte by byte, as the engine's search is
// specified: the reference its faster search is checked against.

#include "textengine/FindOptions.h"

#include <algorithm>
#include <cstdint>
#include <string>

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

}  // namespace vesnor::test
