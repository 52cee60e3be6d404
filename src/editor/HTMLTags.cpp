/*
 * Carries out the HTML editor's tag commands as edits on a TLinesBuffer. Each command takes a
 * TTagTarget, inserts or deletes bytes, and returns a TTagResult: the caret's new place and the
 * lowest position it changed, or -1 when nothing changed. Wherever a command edits several places,
 * it works from the last position to the first, so earlier positions still hold. Whole-text scans
 * read the buffer in 64 KiB blocks through ReadBuffer and search each block with memchr.
 * InsertFile streams a file in fixed-size pieces.
 */
#include "editor/HTMLTags.h"

#include "platform/Prompter.h"
#include "textengine/ByteStream.h"
#include "textengine/LinesBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vesnor::HTMLTags {

namespace {

std::int32_t Length(const std::string& S) { return static_cast<std::int32_t>(S.size()); }

// On success Pos is moved to the match's start, which is how the callers below read it.
bool FindDown(TLinesBuffer& Text, std::int32_t& Pos, const std::string& S) { return Text.Find(Pos, S, foDown); }

// The text is scanned in blocks of this size; one pass finds every place.
constexpr std::int32_t ScanBlock = 1 << 16;

// The positions of the line feeds in From .. End - 1, at most MaxCount.
std::vector<std::int32_t> LineFeeds(TLinesBuffer& Text, std::int32_t From, std::int32_t End,
                                    std::size_t MaxCount = SIZE_MAX) {
  std::vector<std::int32_t> Feeds;
  std::vector<char> Block(ScanBlock);
  // The scan ends at End, at MaxCount feeds, or when a read returns nothing. For example, From 10
  // with the bytes "a\nb\n" gives feeds 11 and 13.
  for (std::int32_t Pos = From; Pos < End && Feeds.size() < MaxCount;) {
    const std::int32_t N = Text.ReadBuffer(Block.data(), Pos, std::min(ScanBlock, End - Pos));
    if (N <= 0) break;
    // P moves one byte past each hit, and memchr searches only the N bytes read into this block.
    for (const char* P = Block.data(); (P = static_cast<const char*>(std::memchr(P, '\n', Block.data() + N - P)));
         ++P) {
      if (Feeds.size() == MaxCount) break;
      Feeds.push_back(Pos + static_cast<std::int32_t>(P - Block.data()));
    }
    Pos += N;
  }
  return Feeds;
}

struct TTagSpan {
  std::int32_t Start, Count;
};

// The tags that removing one after another from From would meet: each
// '<' through the next '>', the search going on after it. With End >= 0
// the first tag not ending at or before End stops the walk.
std::vector<TTagSpan> TagsFrom(TLinesBuffer& Text, std::int32_t From, std::int32_t End) {
  std::vector<TTagSpan> Tags;
  std::vector<char> Block(ScanBlock);
  const std::int32_t Limit = Text.Size();
  // Open survives from one block to the next, so a tag that a block boundary splits is still found
  // whole.
  std::int32_t Open = -1;
  for (std::int32_t Pos = From; Pos < Limit;) {
    const std::int32_t N = Text.ReadBuffer(Block.data(), Pos, std::min(ScanBlock, Limit - Pos));
    if (N <= 0) break;
    for (std::int32_t I = 0; I < N;) {
      // Inside an open tag only '>' is looked for, so "<a<b>" counts as one tag from 0 with Count
      // 5. A '<' with no '>' after it adds nothing.
      const char Wanted = Open < 0 ? '<' : '>';
      const auto* Hit =
          static_cast<const char*>(std::memchr(Block.data() + I, Wanted, static_cast<std::size_t>(N - I)));
      if (!Hit) break;
      const std::int32_t At = Pos + static_cast<std::int32_t>(Hit - Block.data());
      I = static_cast<std::int32_t>(Hit - Block.data()) + 1;
      if (Open < 0) {
        if (End >= 0 && At >= End) return Tags;
        Open = At;
        continue;
      }
      // A tag running past End stops the whole walk, so tags after it in the selection are kept
      // too.
      if (End >= 0 && At + 1 > End) return Tags;
      Tags.push_back({Open, At - Open + 1});
      Open = -1;
    }
    Pos += N;
  }
  return Tags;
}

// Deletes the tags, the last first so that the earlier positions hold.
void DeleteTags(TLinesBuffer& Text, const std::vector<TTagSpan>& Tags) {
  // Deleting from the back leaves every earlier Start valid.
  for (auto Tag = Tags.rbegin(); Tag != Tags.rend(); ++Tag) Text.Delete(Tag->Start, Tag->Count);
}

std::int32_t TotalCount(const std::vector<TTagSpan>& Tags) {
  std::int32_t Total = 0;
  for (const auto& Tag : Tags) Total += Tag.Count;
  return Total;
}

bool EndsWithLineBreak(TLinesBuffer& Text, std::int32_t Start, std::int32_t End) {
  return End > Start && Text.GetText(End - 1, 1) == "\n";
}

}  // namespace

std::string Cased(const std::string& Tag, std::uint8_t TagCase) {
  // Only a lower-case request changes anything, and only ASCII letters change.
  if (TagCase != tcLowerCase) return Tag;
  std::string S = Tag;
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
  return S;
}

TTagResult WrapSelection(TLinesBuffer& Text, const TTagTarget& Target, const std::string& OpenTag,
                         const std::string& CloseTag, std::int32_t CaretOffset) {
  if (!Target.Selected) {
    Text.InsertString(OpenTag + CloseTag, Target.Caret);
    // The caret goes between the two tags, moved by CaretOffset. For example, Caret 5, "<B>" and
    // offset 0 give 8.
    return {Target.Caret + Length(OpenTag) + CaretOffset, Target.Caret};
  }
  // The closing tag goes in first so that SelStart still points at the selection's start.
  Text.InsertString(CloseTag, Target.SelEnd);
  Text.InsertString(OpenTag, Target.SelStart);
  // For example, selection 10..14 wrapped in "<I>" and "</I>" puts the caret at 14 + 3 + 4 = 21.
  return {Target.SelEnd + Length(OpenTag) + Length(CloseTag), Target.SelStart};
}

bool FindBodyTag(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos) {
  std::int32_t Start = 0;
  if (!FindDown(Text, Start, "<BODY")) return false;
  Pos = Start;
  std::int32_t Close = Start;
  // The '>' search starts at the tag's own start, so the first '>' after "<BODY" ends the tag.
  if (!FindDown(Text, Close, ">")) return false;
  if (Delete)
    Text.Delete(Start, Close - Start + 1);
  else
    S = Text.GetText(Start, Close - Start + 1);
  return true;
}

std::string GetBodyTag(TLinesBuffer& Text) {
  std::string S;
  std::int32_t Pos = 0;
  return FindBodyTag(Text, S, false, Pos) ? S : std::string();
}

TTagResult SetBodyTag(TLinesBuffer& Text, const TTagTarget& Target, const std::string& S, std::uint8_t TagCase) {
  std::string Old;
  std::int32_t Pos = 0;
  if (!FindBodyTag(Text, Old, false, Pos)) return WrapSelection(Text, Target, S, Cased("</BODY>", TagCase), 0);
  Text.Delete(Pos, Length(Old));
  Text.InsertString(S, Pos);
  // The caret keeps its place in the text around the tag.
  std::int32_t Caret = Target.Caret;
  // Take an old tag of 6 bytes at 10 replaced by one of 20. A caret at 30 moves to 44, a caret at
  // 12 inside the tag goes to its end at 30, and a caret at 10 or before stays.
  if (Caret >= Pos + Length(Old))
    Caret += Length(S) - Length(Old);
  else if (Caret > Pos)
    Caret = Pos + Length(S);
  return {Caret, Pos};
}

bool FindTitle(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos) {
  // Empty text never holds a title.
  if (Text.Size() == 0) return false;
  std::int32_t Start = 0;
  if (!FindDown(Text, Start, "<TITLE>")) return false;
  Pos = Start + Length("<TITLE>");
  std::int32_t End = Pos;
  if (!FindDown(Text, End, "</TITLE>")) return false;
  if (Delete)
    Text.Delete(Pos, End - Pos);
  else
    S = Text.GetText(Pos, End - Pos);
  return true;
}

std::string GetTitle(TLinesBuffer& Text) {
  std::string S;
  std::int32_t Pos = 0;
  return FindTitle(Text, S, false, Pos) ? S : std::string();
}

TTagResult RemoveTags(TLinesBuffer& Text, const TTagTarget& Target, TFindOptions Options, TPrompter& Prompter) {
  if (!Target.Selected) {
    if (Prompter.MessageDlg(QString::fromLatin1(HTMLTagMessages::RemoveAllTags), TMsgDlgType::mtConfirmation,
                            mbYesNo) != TModalResult::mrYes)
      return {Target.Caret, -1};
    const auto Tags = TagsFrom(Text, 0, -1);
    DeleteTags(Text, Tags);
    return {0, Tags.empty() ? -1 : Tags.front().Start};
  }
  // Only tags lying wholly inside the selection go; a tag reaching past
  // its end stops the removal.
  const auto Tags = TagsFrom(Text, Target.SelStart, Target.SelEnd);
  DeleteTags(Text, Tags);
  // Every removed tag lay inside the selection, so its end shrinks by all their bytes. For
  // example, 0..20 holding "<b>" and "</b>" ends at 13.
  const std::int32_t End = Target.SelEnd - TotalCount(Tags);
  return {(Options & foDown) ? Target.SelStart : End, Tags.empty() ? -1 : Tags.front().Start};
}

TTagResult InsertList(TLinesBuffer& Text, const TTagTarget& Target, bool Ordered, std::uint8_t TagCase,
                      TLineEnd LineEnd) {
  const std::string NL(LineEndText(LineEnd));
  const std::string Name = Ordered ? "OL" : "UL";
  if (!Target.Selected) {
    Text.InsertString(Cased("<" + Name + ">" + NL + "<LI>" + NL + "</" + Name + ">", TagCase), Target.Caret);
    // The 8 is "<OL>" plus "<LI>", so the caret lands after "<LI>". With CRLF at caret 0 this is
    // 10.
    return {Target.Caret + 8 + Length(NL), Target.Caret};
  }
  const std::string Open = Cased("<" + Name + ">" + NL + "<LI>", TagCase);
  const std::string Item = Cased("<LI>", TagCase);
  std::int32_t End = Target.SelEnd;
  Text.InsertString(Open, Target.SelStart);
  End += Length(Open);
  // Every line break inside the selection starts the next item; one that
  // ends the selection ends the last item. The last goes in first so that
  // the earlier positions hold.
  const auto Feeds = LineFeeds(Text, Target.SelStart + Length(Open), End - 1);
  for (auto Feed = Feeds.rbegin(); Feed != Feeds.rend(); ++Feed) Text.InsertString(Item, *Feed + 1);
  End += Length(Item) * static_cast<std::int32_t>(Feeds.size());
  // When the selection already ends in a line break, no NL is needed before the closing tag.
  const std::string Close = EndsWithLineBreak(Text, Target.SelStart, End) ? Cased("</" + Name + ">" + NL, TagCase)
                                                                          : Cased(NL + "</" + Name + ">" + NL, TagCase);
  Text.InsertString(Close, End);
  return {End + Length(Close), Target.SelStart};
}

TTagResult InsertDefinitionList(TLinesBuffer& Text, const TTagTarget& Target, std::uint8_t TagCase, TLineEnd LineEnd) {
  const std::string NL(LineEndText(LineEnd));
  if (!Target.Selected) {
    // The empty list is inserted as written, whatever the tag case.
    Text.InsertString("<DL><DT>" + NL + "<DD>" + NL + "</DL>", Target.Caret);
    // The 8 bytes are "<DL><DT>", so the caret waits where the term goes.
    return {Target.Caret + 8, Target.Caret};
  }
  const std::string Open = Cased("<DL><DT>", TagCase);
  const std::string Definition = Cased("<DD>", TagCase);
  const std::int32_t Start = Target.SelStart;
  const std::int32_t End = Target.SelEnd;
  const bool TrailingBreak = EndsWithLineBreak(Text, Start, End);
  // Only the first feed is needed: it ends the term.
  const auto Feeds = LineFeeds(Text, Start, End - 1, 1);
  if (!Feeds.empty()) {
    const std::int32_t Feed = Feeds.front();
    // The first line is the term, the rest its definition.
    const std::string Close = TrailingBreak ? Cased("</DL>" + NL, TagCase) : Cased(NL + "</DL>", TagCase);
    // The inserts go in from the highest position down: the feed lies at most at End - 2, so each
    // insert leaves the lower positions where they were.
    Text.InsertString(Close, End);
    Text.InsertString(Definition, Feed + 1);
    Text.InsertString(Open, Start);
    return {End + Length(Open) + Length(Definition) + Length(Close), Start};
  }
  // One line: it is the term, and the caret waits where the definition goes.
  const std::string Rest =
      TrailingBreak ? Definition + Cased(NL + "</DL>" + NL, TagCase) : NL + Definition + Cased(NL + "</DL>", TagCase);
  Text.InsertString(Rest, End);
  Text.InsertString(Open, Start);
  // This finds the caret's offset inside Rest. With CRLF and no trailing break, Rest is
  // "\r\n<DD>\r\n</DL>": "<DD>" starts at 2, so DefinitionEnd is 6.
  const std::int32_t DefinitionEnd = Rest.find(Definition) + Definition.size();
  return {End + Length(Open) + DefinitionEnd, Start};
}

std::int32_t InsertFile(TLinesBuffer& Text, std::int32_t Pos, const std::string& FileName) {
  // The stream is opened outside the try, so a failure to open throws before any byte is inserted.
  TFileStream File(FileName, TFileMode::fmOpenRead);
  std::vector<char> Piece(InsertFilePieceSize);
  std::int32_t At = Pos;
  try {
    for (std::int32_t N; (N = File.Read(Piece.data(), InsertFilePieceSize)) > 0; At += N)
      Text.Insert(Piece.data(), At, N);
  } catch (...) {
    // A read that fails partway takes out the bytes already inserted, then rethrows the error.
    if (At > Pos) Text.Delete(Pos, At - Pos);
    throw;
  }
  return At;
}

}  // namespace vesnor::HTMLTags
