#pragma once
// The tags around a position: the tag that opens or closes the one whose
// name holds the caret, and the element still open before a position, whose
// end tag the editor types for the user. Both lex the text near the
// position (so tags in comments, values, scripts and styles do not count)
// and look no further than a fixed reach.

#include "syntax/ByteReader.h"
#include "syntax/HTMLStateSource.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vesnor {

struct THTMLTag {
  std::int32_t Start = 0;  // its "<"
  std::int32_t End = -1;   // after its ">"; -1: the text lexed ended first
  std::int32_t NameStart = 0;
  std::int32_t NameEnd = -1;  // -1: the text lexed ended in the name
  bool Closing = false;       // "</name ...>"
  bool SelfClosing = false;   // "<name ... />"
  std::string Name;           // as written

  bool Complete() const { return End >= 0; }
  // A start tag that opens an element: not "/>", not a void element's.
  bool Opens() const;
};

struct THTMLTagPair {
  THTMLTag Tag;    // the tag whose name holds the position
  THTMLTag Match;  // the tag that closes or opens it
};

namespace HTMLTagFinder {

// How far each way the matching tag is looked for, and how far back an
// open element.
inline constexpr std::int32_t MatchReach = 1 << 20;
inline constexpr std::int32_t OpenElementReach = 64 << 10;

// With Pos in a tag's name (from just after "<" or "</" to just after the
// name): the tag that closes it, for a start tag, or opens it, for an end
// tag; elements of the same name nest, letter case aside. None for a void
// element, a "/>" tag, a position outside every tag's name, or when the
// match does not lie wholly within MatchReach of Pos.
std::optional<THTMLTagPair> MatchingTag(TByteReader& Text, std::int32_t Pos, THTMLStateSource& States);

// The name, as its start tag wrote it, of the nearest element still open
// before Pos, where "</" is typed: none where an end tag cannot begin (in a
// comment, a tag, an attribute value, a script or style body), or when no
// open element starts within OpenElementReach before Pos.
std::optional<std::string> OpenElementBefore(TByteReader& Text, std::int32_t Pos, THTMLStateSource& States);

}  // namespace HTMLTagFinder

}  // namespace vesnor
