#pragma once
// The kinds of a lexed text written as one letter per byte, so a test can
// show a text and its colours one above the other:
//   <a href="x">hi &amp;</a>
//   <n<aaaa<vvv<...eeeee<<n<
// Letters: . text, < tag, n tag name, a attribute name, v value,
// c comment, e entity, d doctype, x CDATA, s code.

#include "syntax/HTMLLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace vesnor::test {

inline char KindLetter(THTMLKind Kind) {
  static constexpr std::string_view Letters = ".<navcedxs";
  static_assert(Letters.size() == HTMLKindCount);
  return Letters[Kind];
}

inline std::string RunLetters(const std::vector<THTMLRun>& Runs) {
  std::string Out;
  for (const THTMLRun& R : Runs) Out.append(static_cast<std::size_t>(R.Length), KindLetter(R.Kind));
  return Out;
}

// Text lexed whole from State (the text's start by default); State becomes
// the state after it.
inline std::string KindLetters(std::string_view Text, THTMLLexState& State) {
  std::vector<THTMLRun> Runs;
  HTMLLexer::Lex(Text.data(), Text.size(), Text.size(), State, Runs);
  return RunLetters(Runs);
}

inline std::string KindLetters(std::string_view Text) {
  THTMLLexState State;
  return KindLetters(Text, State);
}

}  // namespace vesnor::test
