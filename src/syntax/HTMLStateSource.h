#pragma once
// Where lexing may start before a position, and in which state: the tag
// finder asks for it before it lexes a stretch of the text.

#include "syntax/ByteReader.h"
#include "syntax/HTMLLexer.h"

#include <cstdint>

namespace vesnor {

struct THTMLLexStart {
  std::int32_t Pos = 0;
  THTMLLexState State;

  bool operator==(const THTMLLexStart&) const = default;
};

class THTMLStateSource {
 public:
  virtual ~THTMLStateSource() = default;
  // A position at or before Pos, not far before it, and the lexer's state
  // there: exact where it is known (the line index's kept states, the
  // text's start), else a guess.
  virtual THTMLLexStart StartBefore(std::int32_t Pos) = 0;
};

// Knows no state but the text's start: within Reach of it, lexing starts
// there; else at the nearest safe line start (HTMLLexer::IsSafeLineStart)
// within Reach before Pos, else at the nearest line start, else at Pos, in
// text.
class TSafePointSource : public THTMLStateSource {
 public:
  static constexpr std::int32_t DefaultReach = 64 << 10;
  explicit TSafePointSource(TByteReader& Text, std::int32_t Reach = DefaultReach) : Text(Text), Reach(Reach) {}
  THTMLLexStart StartBefore(std::int32_t Pos) override;

 private:
  TByteReader& Text;
  std::int32_t Reach;
};

}  // namespace vesnor
