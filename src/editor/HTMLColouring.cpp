#include "editor/HTMLColouring.h"

#include "editor/TextBufferReader.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace vesnor {

TCheckpointState THTMLColouring::Pack(const THTMLLexState& State) { return std::bit_cast<std::uint32_t>(State); }

THTMLLexState THTMLColouring::Unpack(TCheckpointState State) {
  return std::bit_cast<THTMLLexState>(static_cast<std::uint32_t>(State));
}

// Lexed in place, window by window: no byte is copied.
THTMLLexState THTMLColouring::AdvanceText(std::int32_t From, std::int32_t To, THTMLLexState State) {
  TLinesBuffer& text = Text();
  To = std::min(To, text.Size());
  while (From < To) {
    const char* bytes = text.GetCharPtr(From);
    const auto count = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(To - From, text.WindowEnd() - bytes + 1));
    if (count <= 0) break;
    HTMLLexer::Advance(bytes, static_cast<std::size_t>(count), State);
    From += count;
  }
  return State;
}

TCheckpointState THTMLColouring::Advance(TLinesBuffer&, std::int32_t From, std::int32_t To, TCheckpointState State) {
  return Pack(AdvanceText(From, To, Unpack(State)));
}

// States at or before Pos depend on nothing after it.
void THTMLColouring::TextChanged(std::int32_t Pos) {
  const auto after = [Pos](const TKnown& K) { return K.Pos > Pos; };
  std::erase_if(FKnown, after);
  const std::size_t guesses = FGuesses.size();
  std::erase_if(FGuesses, after);
  if (FGuesses.size() != guesses) FRecheckAll = true;
  FRowPos = -1;
}

// The nearest start at or before Pos whose state is exact and from which
// lexing to Pos is cheap: a checkpoint whose interval the count has passed,
// or a state within the exact reach.
std::optional<THTMLLexStart> THTMLColouring::ExactStart(std::int32_t Pos) {
  // Without the layer attached (colouring off) only the text's start is known.
  const bool layered = FIndex.Layer() == this;
  const TLineIndex::TKnownState point = layered ? FIndex.StateBefore(Pos) : TLineIndex::TKnownState{0, Pack({})};
  THTMLLexStart best{point.Pos, Unpack(point.State)};
  const auto known =
      std::upper_bound(FKnown.begin(), FKnown.end(), Pos, [](std::int32_t P, const TKnown& K) { return P < K.Pos; });
  for (auto it = known; it != FKnown.begin();) {
    --it;
    if (it->Pos <= best.Pos) break;
    if (it->Exact) {
      best = {it->Pos, it->State};
      break;
    }
  }
  if (Pos - best.Pos <= FExactReach) return best;
  // The checkpoint just before Pos, counted past Pos: one interval to lex.
  const auto& points = FIndex.Checkpoints();
  const auto next = std::upper_bound(points.begin(), points.end(), Pos,
                                     [](std::int32_t P, const TLineIndex::TCheckpoint& C) { return P < C.Pos; });
  const bool counted = Pos < FIndex.FormatPos() || FIndex.FormatDone();
  if (layered && counted && next != points.begin() && (next - 1)->Pos == point.Pos) return best;
  return std::nullopt;
}

std::pair<THTMLLexState, bool> THTMLColouring::StateAt(std::int32_t Pos) {
  if (const auto start = ExactStart(Pos)) return {AdvanceText(start->Pos, Pos, start->State), true};
  TTextBufferReader reader(Text());
  TSafePointSource guesses(reader, FGuessReach);
  const THTMLLexStart start = guesses.StartBefore(Pos);
  return {AdvanceText(start.Pos, Pos, start.State), false};
}

THTMLLexStart THTMLColouring::StartBefore(std::int32_t Pos) {
  if (const auto start = ExactStart(Pos)) return *start;
  TTextBufferReader reader(Text());
  return TSafePointSource(reader, FGuessReach).StartBefore(Pos);
}

void THTMLColouring::Remember(std::int32_t Pos, const THTMLLexState& State) {
  const TKnown known{Pos, State, !FRowGuessed, FRowGuessed ? FRowRoot : 0};
  auto it =
      std::lower_bound(FKnown.begin(), FKnown.end(), Pos, [](const TKnown& K, std::int32_t P) { return K.Pos < P; });
  if (it != FKnown.end() && it->Pos == Pos) {
    *it = known;
    return;
  }
  if (FKnown.size() >= MaxKnown) {
    // A new stretch of the text is painted: the states far from it go,
    // those of the screen around it stay.
    const auto at = static_cast<std::size_t>(it - FKnown.begin());
    const std::size_t keep = MaxKnown / 2;
    const std::size_t first = std::min(at - std::min(at, keep / 2), FKnown.size() - keep);
    FKnown.erase(FKnown.begin() + static_cast<std::ptrdiff_t>(first + keep), FKnown.end());
    FKnown.erase(FKnown.begin(), FKnown.begin() + static_cast<std::ptrdiff_t>(first));
    it = FKnown.begin() + static_cast<std::ptrdiff_t>(at - first);
  }
  FKnown.insert(it, known);
}

// A paint starts from the guess FRowState at Pos.
void THTMLColouring::NoteGuess(std::int32_t Pos) {
  const auto same = std::find_if(FGuesses.begin(), FGuesses.end(), [Pos](const TKnown& K) { return K.Pos == Pos; });
  if (same != FGuesses.end()) {
    if (same->State != FRowState) *same = {Pos, FRowState, false, ++FLastRoot};
    FRowRoot = same->Root;
  } else if (FGuesses.size() < MaxGuesses) {
    FGuesses.push_back({Pos, FRowState, false, ++FLastRoot});
    FRowRoot = FLastRoot;
  } else {
    // Not kept, so never found right: what is lexed from it stays a guess.
    FRecheckAll = true;
    FRowRoot = ++FLastRoot;
  }
}

void THTMLColouring::BeginPaint(std::int32_t Pos) {
  const auto known =
      std::upper_bound(FKnown.begin(), FKnown.end(), Pos, [](std::int32_t P, const TKnown& K) { return P < K.Pos; });
  FTailFrom = -1;
  if (const auto exact = ExactStart(Pos)) {
    FRowState = AdvanceText(exact->Pos, Pos, exact->State);
    FRowGuessed = false;
  } else if (known != FKnown.begin() && Pos - (known - 1)->Pos <= FExactReach) {
    // Rows painted again go on from the guess the paint before made, so
    // one screen is never coloured from two guesses.
    FRowState = AdvanceText((known - 1)->Pos, Pos, (known - 1)->State);
    FRowGuessed = true;
  } else {
    FRowState = StateAt(Pos).first;
    FRowGuessed = true;
  }
  FRowPos = Pos;
  FRowRoot = 0;
  if (FRowGuessed) NoteGuess(Pos);
}

const std::vector<TStyleRun>& THTMLColouring::RowStyles(std::int32_t From, std::int32_t Count, std::int32_t Next,
                                                        std::int32_t Shown) {
  if (From != FRowPos) BeginPaint(From);
  if (FTailFrom >= 0) FRowState = AdvanceText(FTailFrom, From, FRowState);
  Remember(From, FRowState);
  TLinesBuffer& text = Text();
  Shown = std::clamp(Shown, 0, Count);
  // The bytes after the shown ones decide the kind of its last few.
  const std::int32_t available =
      std::min(text.Size() - From, Shown + static_cast<std::int32_t>(HTMLLexer::MaxLookahead));
  FBytes.resize(static_cast<std::size_t>(std::max(0, available)));
  const std::int32_t read = text.ReadBuffer(FBytes.data(), From, available);
  FRuns.clear();
  HTMLLexer::Lex(FBytes.data(), static_cast<std::size_t>(std::min(Shown, read)), static_cast<std::size_t>(read),
                 FRowState, FRuns);
  FStyles.clear();
  for (const THTMLRun& run : FRuns) FStyles.push_back({From + run.Start + run.Length, run.Kind});
  FTailFrom = From + Shown;
  FRowPos = Next;
  return FStyles;
}

// Once guesses are found right or wrong, what was lexed on from them
// either becomes exact (its guess was right, no guess was wrong) or goes,
// to be met again by the next paint.
void THTMLColouring::SettleKnown(bool Wrong, const std::vector<std::uint32_t>& Confirmed) {
  std::erase_if(FKnown, [&](TKnown& K) {
    if (K.Exact) return false;
    if (Wrong || std::find(Confirmed.begin(), Confirmed.end(), K.Root) == Confirmed.end()) return true;
    K = {K.Pos, K.State, true, 0};
    return false;
  });
}

bool THTMLColouring::TakeCorrection() {
  bool wrong = false, resolved = false;
  std::vector<std::uint32_t> confirmed;
  std::erase_if(FGuesses, [&](const TKnown& Guess) {
    const auto start = ExactStart(Guess.Pos);
    if (!start) return false;
    resolved = true;
    if (AdvanceText(start->Pos, Guess.Pos, start->State) == Guess.State)
      confirmed.push_back(Guess.Root);
    else
      wrong = true;
    return true;
  });
  if (FRecheckAll && FIndex.Finished()) {
    FRecheckAll = false;
    resolved = wrong = true;
  }
  if (resolved) SettleKnown(wrong, confirmed);
  // A paint going on from a guess (the rows after the last painted one)
  // starts anew.
  if (resolved && FRowGuessed) FRowPos = -1;
  if (wrong) FRowPos = -1;
  return wrong;
}

void THTMLColouring::CheckInvariants() const {
  const auto require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("colouring invariant broken: ") + What);
  };
  require(std::is_sorted(FKnown.begin(), FKnown.end(), [](const TKnown& A, const TKnown& B) { return A.Pos < B.Pos; }),
          "known states lie at increasing positions");
  require(FKnown.size() <= MaxKnown, "known states are few");
  require(FGuesses.size() <= MaxGuesses, "guesses are few");
  for (const TKnown& known : FKnown) {
    require(known.Pos >= 0 && known.Pos <= FIndex.TextSize(), "known states lie in the text");
    require(known.Exact == (known.Root == 0), "a state lexed on from a guess names it");
    known.State.CheckInvariants();
  }
  for (const TKnown& guess : FGuesses) require(guess.Root != 0 && guess.Root <= FLastRoot, "a guess has its root");
}

}  // namespace vesnor
