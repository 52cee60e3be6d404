#include "syntax/HTMLElements.h"

#include <algorithm>
#include <array>

namespace vesnor {

namespace {

constexpr std::array<std::string_view, RawElementCount> RawNames = {
    "", "plaintext", "script", "style", "textarea", "title", "xmp",
};

// HTML's void elements, and the older ones its parser still treats so.
constexpr std::array<std::string_view, 20> VoidNames = {
    "area", "base",  "basefont", "bgsound", "br",   "col",  "embed", "frame",  "hr",    "image",
    "img",  "input", "isindex",  "keygen",  "link", "meta", "param", "source", "track", "wbr",
};

// The first element whose name begins with a letter: most tag names are
// ruled out by their first letter without looking at any name.
constexpr std::array<THTMLRawElement, 256> MakeFirstCandidates() {
  std::array<THTMLRawElement, 256> T{};
  for (int I = RawElementCount - 1; I > reNone; --I) {
    const auto First = static_cast<unsigned char>(RawNames[I][0]);
    T[First] = static_cast<THTMLRawElement>(I);
  }
  return T;
}
constexpr std::array<THTMLRawElement, 256> FirstCandidates = MakeFirstCandidates();

}  // namespace

std::string_view RawElementName(THTMLRawElement Element) { return RawNames[Element]; }

THTMLRawElement NextRawCandidate(THTMLRawElement From, std::uint8_t Matched, unsigned char C) {
  const unsigned char Lower = LowerAscii(C);
  if (Matched == 0) return FirstCandidates[Lower];
  const std::string_view Prefix = RawNames[From].substr(0, Matched);
  for (int I = From; I < RawElementCount; ++I) {
    const std::string_view Name = RawNames[I];
    if (Name.size() <= Matched) continue;
    if (I != From && Name.substr(0, Matched) != Prefix) break;  // sorted: no later name has the prefix
    if (static_cast<unsigned char>(Name[Matched]) == Lower) return static_cast<THTMLRawElement>(I);
  }
  return reNone;
}

bool SameTagName(std::string_view A, std::string_view B) {
  return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return LowerAscii(static_cast<unsigned char>(X)) == LowerAscii(static_cast<unsigned char>(Y));
  });
}

bool IsVoidElement(std::string_view Name) {
  return std::any_of(VoidNames.begin(), VoidNames.end(), [Name](std::string_view V) { return SameTagName(Name, V); });
}

}  // namespace vesnor
