#pragma once
// What the lexer and the tag logic know of HTML's elements: those whose
// content is not markup, and the void elements, which never hold anything.
// Names compare in ASCII without regard to case, as HTML's do.

#include <cstdint>
#include <string_view>

namespace vesnor {

// The elements whose content the lexer reads as other than markup, in the
// alphabetical order of their names: a start tag's name is narrowed down to
// one of them letter by letter, and the first name with a given prefix
// stands for all names that share it.
//   plaintext: the rest of the text is text
//   script: code, with its comment escapes; style: code; xmp: text
//   textarea, title: text with entities
enum THTMLRawElement : std::uint8_t {
  reNone,
  rePlaintext,
  reScript,
  reStyle,
  reTextarea,
  reTitle,
  reXmp,
};
inline constexpr int RawElementCount = reXmp + 1;

// The lower-case name ("" for reNone).
std::string_view RawElementName(THTMLRawElement Element);

// The first element after From in order whose name has the first Matched
// bytes of From's name followed by the letter C; reNone when there is none.
// From reNone with Matched 0 starts the search.
THTMLRawElement NextRawCandidate(THTMLRawElement From, std::uint8_t Matched, unsigned char C);

inline unsigned char LowerAscii(unsigned char C) {
  return (C >= 'A' && C <= 'Z') ? static_cast<unsigned char>(C + ('a' - 'A')) : C;
}

bool SameTagName(std::string_view A, std::string_view B);

// An element that never has content, so its start tag never opens one
// (BR, IMG, HR, INPUT, META, LINK and the rest, older ones included).
bool IsVoidElement(std::string_view Name);

}  // namespace vesnor
