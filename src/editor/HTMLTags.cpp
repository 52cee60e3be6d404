#include "editor/HTMLTags.h"

#include "platform/Prompter.h"
#include "textengine/ByteStream.h"
#include "textengine/LinesBuffer.h"

#include <algorithm>
#include <vector>

namespace vesnor::HTMLTags {

namespace {

std::int32_t Length(const std::string& S) { return static_cast<std::int32_t>(S.size()); }

// Lowest of two changed positions, where -1 means none.
std::int32_t Lowest(std::int32_t A, std::int32_t B) { return A < 0 ? B : (B < 0 ? A : std::min(A, B)); }

bool FindDown(TLinesBuffer& Text, std::int32_t& Pos, const std::string& S) { return Text.Find(Pos, S, foDown); }

// The next line feed at or after From and before End; -1 when none.
std::int32_t NextLineFeed(TLinesBuffer& Text, std::int32_t From, std::int32_t End) {
  std::int32_t Pos = From;
  return FindDown(Text, Pos, "\n") && Pos < End ? Pos : -1;
}

bool EndsWithLineBreak(TLinesBuffer& Text, std::int32_t Start, std::int32_t End) {
  return End > Start && Text.GetText(End - 1, 1) == "\n";
}

// The tag starting at or after From: '<' through the next '>'.
bool NextTag(TLinesBuffer& Text, std::int32_t From, std::int32_t& Start, std::int32_t& Count) {
  Start = From;
  if (!FindDown(Text, Start, "<")) return false;
  std::int32_t Close = Start;
  if (!FindDown(Text, Close, ">")) return false;
  Count = Close - Start + 1;
  return true;
}

}  // namespace

std::string Cased(const std::string& Tag, std::uint8_t TagCase) {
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
    return {Target.Caret + Length(OpenTag) + CaretOffset, Target.Caret};
  }
  Text.InsertString(CloseTag, Target.SelEnd);
  Text.InsertString(OpenTag, Target.SelStart);
  return {Target.SelEnd + Length(OpenTag) + Length(CloseTag), Target.SelStart};
}

bool FindBodyTag(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos) {
  std::int32_t Start = 0;
  if (!FindDown(Text, Start, "<BODY")) return false;
  Pos = Start;
  std::int32_t Close = Start;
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

TTagResult SetBodyTag(TLinesBuffer& Text, const TTagTarget& Target, const std::string& S,
                      std::uint8_t TagCase) {
  std::string Old;
  std::int32_t Pos = 0;
  if (!FindBodyTag(Text, Old, false, Pos))
    return WrapSelection(Text, Target, S, Cased("</BODY>", TagCase), 0);
  Text.Delete(Pos, Length(Old));
  Text.InsertString(S, Pos);
  // The caret keeps its place in the text around the tag.
  std::int32_t Caret = Target.Caret;
  if (Caret >= Pos + Length(Old))
    Caret += Length(S) - Length(Old);
  else if (Caret > Pos)
    Caret = Pos + Length(S);
  return {Caret, Pos};
}

bool FindTitle(TLinesBuffer& Text, std::string& S, bool Delete, std::int32_t& Pos) {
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

TTagResult RemoveTags(TLinesBuffer& Text, const TTagTarget& Target, TFindOptions Options,
                      TPrompter& Prompter) {
  TTagResult Result;
  std::int32_t Start = 0, Count = 0;
  if (!Target.Selected) {
    if (Prompter.MessageDlg(QString::fromLatin1(HTMLTagMessages::RemoveAllTags), TMsgDlgType::mtConfirmation,
                            mbYesNo) != TModalResult::mrYes)
      return {Target.Caret, -1};
    std::int32_t From = 0;
    while (NextTag(Text, From, Start, Count)) {
      Text.Delete(Start, Count);
      Result.FirstChanged = Lowest(Result.FirstChanged, Start);
      From = Start;
    }
    Result.Caret = 0;
    return Result;
  }
  // Only tags lying wholly inside the selection go; its end moves back by
  // each removed tag, so a tag just past the selection stays.
  std::int32_t End = Target.SelEnd;
  std::int32_t From = Target.SelStart;
  while (From < End && NextTag(Text, From, Start, Count) && Start + Count <= End) {
    Text.Delete(Start, Count);
    Result.FirstChanged = Lowest(Result.FirstChanged, Start);
    End -= Count;
    From = Start;
  }
  Result.Caret = (Options & foDown) ? Target.SelStart : End;
  return Result;
}

TTagResult InsertList(TLinesBuffer& Text, const TTagTarget& Target, bool Ordered, std::uint8_t TagCase) {
  const std::string Name = Ordered ? "OL" : "UL";
  if (!Target.Selected) {
    Text.InsertString(Cased("<" + Name + ">\r\n<LI>\r\n</" + Name + ">", TagCase), Target.Caret);
    return {Target.Caret + 10, Target.Caret};
  }
  const std::string Open = Cased("<" + Name + ">\r\n<LI>", TagCase);
  const std::string Item = Cased("<LI>", TagCase);
  std::int32_t End = Target.SelEnd;
  Text.InsertString(Open, Target.SelStart);
  End += Length(Open);
  // Every line break inside the selection starts the next item; one that
  // ends the selection ends the last item.
  for (std::int32_t Feed = NextLineFeed(Text, Target.SelStart + Length(Open), End);
       Feed >= 0 && Feed + 1 < End; Feed = NextLineFeed(Text, Feed + 1 + Length(Item), End)) {
    Text.InsertString(Item, Feed + 1);
    End += Length(Item);
  }
  const std::string Close = EndsWithLineBreak(Text, Target.SelStart, End)
                                ? Cased("</" + Name + ">\r\n", TagCase)
                                : Cased("\r\n</" + Name + ">\r\n", TagCase);
  Text.InsertString(Close, End);
  return {End + Length(Close), Target.SelStart};
}

TTagResult InsertDefinitionList(TLinesBuffer& Text, const TTagTarget& Target, std::uint8_t TagCase) {
  if (!Target.Selected) {
    Text.InsertString(Cased("<DL><DT>\r\n<DD>\r\n</DL>", TagCase), Target.Caret);
    return {Target.Caret + 8, Target.Caret};
  }
  const std::string Open = Cased("<DL><DT>", TagCase);
  const std::string Definition = Cased("<DD>", TagCase);
  const std::int32_t Start = Target.SelStart;
  const std::int32_t End = Target.SelEnd;
  const bool TrailingBreak = EndsWithLineBreak(Text, Start, End);
  const std::int32_t Feed = NextLineFeed(Text, Start, End);
  if (Feed >= 0 && Feed + 1 < End) {
    // The first line is the term, the rest its definition.
    const std::string Close = TrailingBreak ? Cased("</DL>\r\n", TagCase) : Cased("\r\n</DL>", TagCase);
    Text.InsertString(Close, End);
    Text.InsertString(Definition, Feed + 1);
    Text.InsertString(Open, Start);
    return {End + Length(Open) + Length(Definition) + Length(Close), Start};
  }
  // One line: it is the term, and the caret waits where the definition goes.
  const std::string Rest = TrailingBreak ? Definition + Cased("\r\n</DL>\r\n", TagCase)
                                         : "\r\n" + Definition + Cased("\r\n</DL>", TagCase);
  Text.InsertString(Rest, End);
  Text.InsertString(Open, Start);
  const std::int32_t DefinitionEnd = Rest.find(Definition) + Definition.size();
  return {End + Length(Open) + DefinitionEnd, Start};
}

std::int32_t InsertFile(TLinesBuffer& Text, std::int32_t Pos, const std::string& FileName) {
  TFileStream File(FileName, TFileMode::fmOpenRead);
  std::vector<char> Piece(InsertFilePieceSize);
  std::int32_t At = Pos;
  try {
    for (std::int32_t N; (N = File.Read(Piece.data(), InsertFilePieceSize)) > 0; At += N)
      Text.Insert(Piece.data(), At, N);
  } catch (...) {
    if (At > Pos) Text.Delete(Pos, At - Pos);
    throw;
  }
  return At;
}

}  // namespace vesnor::HTMLTags
