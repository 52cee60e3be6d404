#pragma once
// A lexer of HTML for colouring: it cuts bytes into runs of one kind (text,
// tag, tag name, attribute name and value, comment, entity, doctype, CDATA,
// script or style code). The delimiters are ASCII, so any text whose bytes
// below 128 are ASCII (Windows-1252, UTF-8) lexes alike.
//
// It reads tags, comments and the bodies of script, style, title and
// textarea as a browser's parser does, so a text coloured here is split
// where the browser splits it. Its state at any byte is a small value
// (THTMLLexState, 4 bytes): kept at a line start, it lets lexing resume
// there, and an edit can be lexed forward until the state at a kept place
// equals the one kept before.

#include "syntax/HTMLElements.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vesnor {

// What a byte of the text is.
enum THTMLKind : std::uint8_t {
  hkText,  // plain text, and a "<" or "&" that starts nothing
  hkTag,   // a tag's "<", "</", ">", "/>", "=" and the blanks between its parts
  hkTagName,
  hkAttrName,
  hkAttrValue,  // with its quotes
  hkComment,    // "<!-- .. -->", and what a browser takes as one: "<? .. >", "<! .. >", "</ .. >"
  hkEntity,     // "&amp;", "&#169;", "&#xA9;", also without ";"
  hkDoctype,    // "<!DOCTYPE .. >"
  hkCData,      // "<![CDATA[ .. ]]>"
  hkCode,       // the body of a script or a style element
};
inline constexpr int HTMLKindCount = hkCode + 1;

// Where the lexer stands. Names follow the parsing states of HTML where
// they have one.
enum THTMLMode : std::uint8_t {
  hmData,        // text
  hmTagOpen,     // after "<" in text
  hmEndTagOpen,  // after "</" in text
  hmTagName,
  hmBeforeAttrName,
  hmAttrName,
  hmAfterAttrName,
  hmBeforeAttrValue,
  hmValueDouble,
  hmValueSingle,
  hmValueUnquoted,
  hmAfterValue,    // after a quoted value
  hmSelfClosing,   // after "/" in a tag
  hmDeclOpen,      // after "<!"
  hmDeclDash,      // after "<!-"
  hmDeclDoctype,   // after "<!" and Match bytes of "DOCTYPE"
  hmDeclCData,     // after "<!" and Match bytes of "[CDATA["
  hmCommentStart,  // just after "<!--"
  hmCommentStartDash,
  hmComment,
  hmCommentEndDash,
  hmCommentEnd,      // after "--"
  hmCommentEndBang,  // after "--!"
  hmBogusComment,
  hmDoctype,
  hmCData,    // Match: the "]" just seen, at most 2
  hmCharRef,  // after "&"
  hmNamedRef,
  hmNumRef,       // after "&#"
  hmHexRefStart,  // after "&#x"
  hmDecRef,
  hmHexRef,
  hmRCData,       // title, textarea: text and entities, no tags
  hmRawText,      // style, xmp: nothing but their end tag
  hmPlainText,    // nothing ends it
  hmRawLessThan,  // after "<" in hmRCData, hmRawText, hmScript or hmScriptEscaped
  hmRawEndTag,    // after "</" and Match bytes of Element's name there
  hmScript,
  hmScriptBang,      // "<!" in script
  hmScriptBangDash,  // "<!-" in script
  hmScriptEscaped,   // inside "<!--" in script
  hmScriptEscapedDash,
  hmScriptEscapedDashDash,
  hmScriptDoubleStart,  // "<" and Match bytes of "script" in hmScriptEscaped
  hmScriptDouble,       // after "<script" inside "<!--": "</script>" ends nothing
  hmScriptDoubleDash,
  hmScriptDoubleDashDash,
  hmScriptDoubleLessThan,
  hmScriptDoubleEnd,  // "</" and Match bytes of "script" in hmScriptDouble
};
inline constexpr int HTMLModeCount = hmScriptDoubleEnd + 1;

// The lexer's state between two bytes.
// Invariants (CheckInvariants), which make equal situations equal values:
// - Return is hmData except in the character reference modes, where it is
//   the mode the reference stands in (hmData, hmRCData or an attribute
//   value mode), and in hmRawLessThan and hmRawEndTag, where it is the mode
//   they fall back to (hmRCData, hmRawText, hmScript or hmScriptEscaped).
// - Element is reNone in text, comments, the doctype and CDATA; in a start
//   tag it is the element whose content follows (still a candidate while
//   the name is read); in hmRCData, hmRawText, the script modes and their
//   end tag it is the element whose end tag ends them; in an end tag reNone.
// - Match is 0 except in hmTagName (bytes of Element's name matched),
//   hmDeclDoctype and hmDeclCData (1 to 6), hmCData (0 to 2), hmRawEndTag
//   and the script tag modes (bytes of the name matched).
struct THTMLLexState {
  THTMLMode Mode = hmData;
  THTMLMode Return = hmData;
  THTMLRawElement Element = reNone;
  std::uint8_t Match = 0;

  bool operator==(const THTMLLexState&) const = default;
  void CheckInvariants() const;
};
static_assert(sizeof(THTMLLexState) == 4);

// Bytes Start .. Start + Length - 1 of a lexed range are of one kind.
struct THTMLRun {
  std::int32_t Start = 0;
  std::int32_t Length = 0;
  THTMLKind Kind = hkText;

  bool operator==(const THTMLRun&) const = default;
};

// What a tag walker hears: positions are offsets from the text passed
// (below 0 for the name of an end tag begun before it, in a raw text's
// state).
class THTMLTagListener {
 public:
  virtual ~THTMLTagListener() = default;
  // A tag's name begins at NamePos ("<" is just before it, "</" for an end tag).
  virtual void TagStart(std::ptrdiff_t NamePos, bool Closing) = 0;
  virtual void TagNameEnd(std::ptrdiff_t Pos) = 0;
  // The tag's ">" ends just before Pos; SelfClosing: it was "/>".
  virtual void TagEnd(std::ptrdiff_t Pos, bool SelfClosing) = 0;
};

namespace HTMLLexer {

// How far past a range's end deciding the kind of its last bytes may look
// ("<!DOCTYPE", "</textarea" and the byte after it).
inline constexpr std::size_t MaxLookahead = 12;

// Lexes Text[0 .. Count - 1] from State, the state before its first byte:
// Runs receives the runs of the range (offsets from Text, in order, each of
// another kind than the one before) and State becomes the state after it.
// A few bytes at the end may take their kind from the bytes after them
// ("<" is a tag only before a name): those are read up to Text[Available - 1]
// (Available >= Count), and where they run out, the bytes are taken as if
// the text ended there. A blank (space, tab, carriage return, line feed,
// form feed) settles every such case, so a range that ends with one (a
// line, a line wrapped after a space) or at the text's end needs nothing
// after it. State after the range is exact either way.
void Lex(const char* Text, std::size_t Count, std::size_t Available, THTMLLexState& State, std::vector<THTMLRun>& Runs);

// State after Text[0 .. Count - 1] lexed from State, without runs: the walk
// from one kept state to the next.
void Advance(const char* Text, std::size_t Count, THTMLLexState& State);
inline void Advance(std::string_view Text, THTMLLexState& State) { Advance(Text.data(), Text.size(), State); }

// Advance that tells Listener of every tag met.
void LexTags(const char* Text, std::size_t Count, THTMLLexState& State, THTMLTagListener& Listener);

// The kind the next byte has when it goes on with what State is in.
THTMLKind KindAt(const THTMLLexState& State);

// Where no state is known, lexing restarts in text at a line that starts
// outside a tag: after its blanks and tabs, a "<" followed by a letter, "/"
// or "!". A guess, right on almost every page; colours found from it are
// corrected once the state is known.
bool IsSafeLineStart(const char* Line, std::size_t Count);

}  // namespace HTMLLexer

}  // namespace vesnor
