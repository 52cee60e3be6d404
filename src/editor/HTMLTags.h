#pragma once
// The HTML editor's tag operations as text operations: positions in,
// positions out, so they work on any lines buffer without a window. The
// tag searches use the buffer's Find forward, which ignores letter case.

#include "textengine/FindOptions.h"
#include "textengine/LineEnd.h"

#include <cstdint>
#include <string>

namespace vesnor {

class TLinesBuffer;
class TPrompter;

// TagCase: the letter case of the tags the editor writes itself.
enum TTagCase : std::uint8_t { tcUpperCase = 0, tcLowerCase = 1 };

// Where an operation acts: the caret, and the selection as a byte range.
struct TTagTarget {
  std::int32_t Caret = 0;
  bool Selected = false;
  std::int32_t SelStart = 0;
  std::int32_t SelEnd = 0;

  static TTagTarget At(std::int32_t Pos) { return {Pos, false, Pos, Pos}; }
  static TTagTarget Range(std::int32_t Start, std::int32_t End) { return {End, true, Start, End}; }
};

// What an operation did: where the caret goes, and the lowest position it
// changed (the layout is rebuilt from there; -1 when nothing changed). The
// selection is dropped after every operation that changed the text.
struct TTagResult {
  std::int32_t Caret = 0;
  std::int32_t FirstChanged = -1;

  bool Changed() const { return FirstChanged >= 0; }
};

namespace HTMLTagMessages {
inline constexpr const char* RemoveAllTags = "No text has been selected. Remove all tags?";
}

namespace HTMLTags {

// Tag written in upper case, in the case TagCase asks for (1: lower case).
std::string Cased(const std::string& Tag, std::uint8_t TagCase);

// Without a selection OpenTag + CloseTag go in at the caret, which ends
// CaretOffset bytes after OpenTag; with one the selection is enclosed and
// the caret ends after CloseTag.
TTagResult WrapSelection(TLinesBuffer& Text, const TTagTarget& Target, const std::string& OpenTag,
                         const std::string& CloseTag, std::int32_t CaretOffset);

// The first "<BODY" .. ">" tag: true when found; Pos is its start; with
// Delete it is removed, else S receives it.
bool FindBodyTag(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos);
std::string GetBodyTag(TLinesBuffer& Text);
// Replaces the body tag by S, or wraps the target in S and "</BODY>".
TTagResult SetBodyTag(TLinesBuffer& Text, const TTagTarget& Target, const std::string& S, std::uint8_t TagCase);

// The text between "<TITLE>" and "</TITLE>": true when both were found;
// Pos is the position after "<TITLE>"; with Delete the title text is
// removed, else S receives it.
bool FindTitle(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos);
std::string GetTitle(TLinesBuffer& Text);

// Removes every complete tag ("<" through the next ">"): in the whole text
// after the user's confirmation when nothing is selected, else those lying
// wholly inside the selection. Options' down flag puts the caret at the
// selection's start (set) or end.
TTagResult RemoveTags(TLinesBuffer& Text, const TTagTarget& Target, TFindOptions Options, TPrompter& Prompter);

// An ordered or unordered list: an empty one at the caret, or one item per
// line of the selection; its line breaks are LineEnd.
TTagResult InsertList(TLinesBuffer& Text, const TTagTarget& Target, bool Ordered, std::uint8_t TagCase,
                      TLineEnd LineEnd = TLineEnd::leCRLF);
// A definition list: an empty one at the caret, or the selection's first
// line as the term and the rest as its definition.
TTagResult InsertDefinitionList(TLinesBuffer& Text, const TTagTarget& Target, std::uint8_t TagCase,
                                TLineEnd LineEnd = TLineEnd::leCRLF);

// Inserts the file's bytes at Pos in pieces of PieceSize bytes; returns the
// position after them. An unreadable file raises the stream's error and
// inserts nothing.
inline constexpr std::int32_t InsertFilePieceSize = 8192;
std::int32_t InsertFile(TLinesBuffer& Text, std::int32_t Pos, const std::string& FileName);

}  // namespace HTMLTags
}  // namespace vesnor
