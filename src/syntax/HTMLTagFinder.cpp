#include "syntax/HTMLTagFinder.h"

#include "syntax/HTMLElements.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace vesnor {

bool THTMLTag::Opens() const { return !Closing && !SelfClosing && !IsVoidElement(Name); }

namespace {

// Collects the tags a lexed stretch holds, at text positions. Tags come in
// order; only the last can be incomplete (a tag lasts until its ">").
class TTagCollector : public THTMLTagListener {
 public:
  TTagCollector(const std::vector<char>& Bytes, std::int32_t Base) : Bytes(Bytes), Base(Base) {}

  void TagStart(std::ptrdiff_t NamePos, bool Closing) override {
    THTMLTag Tag;
    Tag.NameStart = At(NamePos);
    Tag.Start = Tag.NameStart - (Closing ? 2 : 1);
    Tag.Closing = Closing;
    Tags.push_back(std::move(Tag));
    Open = true;
  }
  void TagNameEnd(std::ptrdiff_t Pos) override {
    if (!Open) return;
    THTMLTag& Tag = Tags.back();
    Tag.NameEnd = At(Pos);
    const auto First = static_cast<std::size_t>(std::max(Tag.NameStart - Base, 0));
    Tag.Name.assign(Bytes.data() + First, Bytes.data() + Pos);
  }
  void TagEnd(std::ptrdiff_t Pos, bool SelfClosing) override {
    if (!Open) return;  // a tag begun before the stretch
    Tags.back().End = At(Pos);
    Tags.back().SelfClosing = SelfClosing;
    Open = false;
  }

  std::vector<THTMLTag> Tags;

 private:
  std::int32_t At(std::ptrdiff_t Offset) const { return Base + static_cast<std::int32_t>(Offset); }

  const std::vector<char>& Bytes;
  std::int32_t Base;
  bool Open = false;
};

// The tags from Start up to To, and the state at To.
std::vector<THTMLTag> TagsIn(TByteReader& Text, THTMLLexStart Start, std::int32_t To, THTMLLexState& AtEnd) {
  std::vector<char> Bytes(static_cast<std::size_t>(std::max(To - Start.Pos, 0)));
  Bytes.resize(static_cast<std::size_t>(Text.Read(Bytes.data(), Start.Pos, static_cast<std::int32_t>(Bytes.size()))));
  TTagCollector Collector(Bytes, Start.Pos);
  AtEnd = Start.State;
  HTMLLexer::LexTags(Bytes.data(), Bytes.size(), AtEnd, Collector);
  return std::move(Collector.Tags);
}

// Same-named tags nest: walking away from the tag, each tag of its own
// kind (start or end) goes one level deeper, each of the other one level
// up; the first of the other kind at level 0 is the match.
template <class TIter>
std::optional<THTMLTag> WalkToMatch(const THTMLTag& Tag, TIter From, TIter To, std::int64_t Low, std::int64_t High) {
  int Depth = 0;
  for (TIter I = From; I != To; ++I) {
    if (!I->Complete() || I->Start < Low || I->End > High) break;
    if (!SameTagName(I->Name, Tag.Name) || !(I->Closing || I->Opens())) continue;
    if (I->Closing == Tag.Closing)
      ++Depth;
    else if (Depth-- == 0)
      return *I;
  }
  return std::nullopt;
}

}  // namespace

namespace HTMLTagFinder {

std::optional<THTMLTagPair> MatchingTag(TByteReader& Text, std::int32_t Pos, THTMLStateSource& States) {
  const std::int32_t Size = Text.Size();
  const std::int64_t Low = std::int64_t{Pos} - MatchReach, High = std::int64_t{Pos} + MatchReach;
  // Most matches are near: a small stretch first, the whole reach last.
  for (const std::int32_t Reach : {16 << 10, 128 << 10, MatchReach}) {
    const auto From = static_cast<std::int32_t>(std::max<std::int64_t>(0, std::int64_t{Pos} - Reach));
    const auto To = static_cast<std::int32_t>(std::min<std::int64_t>(Size, std::int64_t{Pos} + Reach));
    THTMLLexState AtEnd;
    const std::vector<THTMLTag> Tags = TagsIn(Text, States.StartBefore(From), To, AtEnd);
    const auto Here = std::find_if(Tags.rbegin(), Tags.rend(), [Pos](const THTMLTag& T) { return T.NameStart <= Pos; });
    if (Here == Tags.rend() || (Here->NameEnd >= 0 && Here->NameEnd < Pos)) return std::nullopt;
    const bool Last = Reach == MatchReach;
    if (!Here->Complete()) {
      if (Last || To == Size) return std::nullopt;
      continue;
    }
    if (!Here->Closing && !Here->Opens()) return std::nullopt;
    if (Here->Closing && IsVoidElement(Here->Name)) return std::nullopt;
    const std::optional<THTMLTag> Match = Here->Closing ? WalkToMatch(*Here, Here + 1, Tags.rend(), Low, High)
                                                        : WalkToMatch(*Here, Here.base(), Tags.end(), Low, High);
    if (Match) return THTMLTagPair{*Here, *Match};
    if (Last || (Here->Closing ? From == 0 : To == Size)) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> OpenElementBefore(TByteReader& Text, std::int32_t Pos, THTMLStateSource& States) {
  const std::int32_t From = std::max(0, Pos - OpenElementReach);
  THTMLLexState AtPos;
  const std::vector<THTMLTag> Tags = TagsIn(Text, States.StartBefore(From), Pos, AtPos);
  // "</" typed here must begin an end tag: in text, or the end tag of a
  // title or textarea.
  THTMLLexState Typed = AtPos;
  HTMLLexer::Advance("</", Typed);
  if (Typed.Mode != hmEndTagOpen && !(Typed.Mode == hmRawEndTag && Typed.Return == hmRCData)) return std::nullopt;

  std::vector<std::pair<std::string, int>> Closed;  // end tags met, by lower-case name
  for (auto I = Tags.rbegin(); I != Tags.rend() && I->Start >= From; ++I) {
    if (!I->Closing && !I->Opens()) continue;
    std::string Key(I->Name);
    std::transform(Key.begin(), Key.end(), Key.begin(),
                   [](char C) { return static_cast<char>(LowerAscii(static_cast<unsigned char>(C))); });
    auto Entry = std::find_if(Closed.begin(), Closed.end(), [&Key](const auto& E) { return E.first == Key; });
    if (I->Closing) {
      if (Entry == Closed.end())
        Closed.emplace_back(std::move(Key), 1);
      else
        ++Entry->second;
    } else if (Entry != Closed.end() && Entry->second > 0) {
      --Entry->second;
    } else {
      return I->Name;
    }
  }
  return std::nullopt;
}

}  // namespace HTMLTagFinder

}  // namespace vesnor
