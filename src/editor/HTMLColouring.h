#pragma once
// HTML in colour at any place of a text of any size: the lexer's state is
// kept at the line index's checkpoints (a layer of the background count),
// so a paint starts from the checkpoint before its first row and lexes at
// most one checkpoint interval to get there. Where the count has not come
// yet (or an edit left the states after it to be recomputed) a paint starts
// from a guess: lexing from the nearest line that starts outside a tag.
// Such a paint is remembered, and once the exact state is known the view is
// told when the guess was wrong.
//
// The same states serve the tag finder (THTMLStateSource), so the matching
// tag and the open element are found from exact states where they exist.
//
// A guess found right makes what was lexed on from it exact: a key typed
// on a screen painted from a guess does not lex from the checkpoint again.
//
// Invariants (CheckInvariants):
// - Known holds increasing positions, each a state met at a row start; an
//   exact one equals what lexing the text from its start gives there, one
//   lexed on from a guess names that guess (Root);
// - Guesses holds at most MaxGuesses painted starts, by position, each with
//   a root of its own.

#include "editor/ColourRuns.h"
#include "editor/LineIndex.h"
#include "syntax/HTMLLexer.h"
#include "syntax/HTMLStateSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesnor {

class THTMLColouring : public TCheckpointLayer, public TColourRunSource, public THTMLStateSource {
 public:
  // Farther than this from the nearest exact state, and not within the
  // checkpoint interval the count has passed, a paint starts from a guess.
  static constexpr std::int32_t DefaultExactReach = 256 << 10;
  // How many states at row starts are kept for the next paint.
  static constexpr std::size_t MaxKnown = 1024;
  static constexpr std::size_t MaxGuesses = 16;

  // GuessReach: how far back a guess looks for a safe line start.
  explicit THTMLColouring(TLineIndex& Index, std::int32_t ExactReach = DefaultExactReach,
                          std::int32_t GuessReach = TSafePointSource::DefaultReach)
      : FIndex(Index), FExactReach(ExactReach), FGuessReach(GuessReach) {}

  static TCheckpointState Pack(const THTMLLexState& State);
  static THTMLLexState Unpack(TCheckpointState State);

  // --- the layer kept at the checkpoints
  TCheckpointState InitialState() override { return Pack({}); }
  TCheckpointState Advance(TLinesBuffer& Text, std::int32_t From, std::int32_t To, TCheckpointState State) override;
  void TextChanged(std::int32_t Pos) override;

  // --- colours for the paint (styles are THTMLKind values)
  void BeginPaint(std::int32_t Pos) override;
  const std::vector<TStyleRun>& RowStyles(std::int32_t From, std::int32_t Count, std::int32_t Next,
                                          std::int32_t Shown) override;
  bool TakeCorrection() override;
  // The last paint started from a guess.
  bool PaintGuessed() const { return FRowGuessed; }

  // --- where the tag finder starts lexing
  THTMLLexStart StartBefore(std::int32_t Pos) override;

  // The state at Pos: exact, or a guess (false) where no exact state is
  // within reach.
  std::pair<THTMLLexState, bool> StateAt(std::int32_t Pos);

  void CheckInvariants() const;

 private:
  struct TKnown {
    std::int32_t Pos = 0;
    THTMLLexState State;
    bool Exact = false;
    // The guess a state was lexed on from (0: exact). A guess whose state
    // changes gets a new root: what was lexed from the old one is not
    // made exact by the new one turning out right.
    std::uint32_t Root = 0;
  };

  TLinesBuffer& Text() const { return FIndex.Text(); }
  std::optional<THTMLLexStart> ExactStart(std::int32_t Pos);
  THTMLLexState AdvanceText(std::int32_t From, std::int32_t To, THTMLLexState State);
  void Remember(std::int32_t Pos, const THTMLLexState& State);
  void NoteGuess(std::int32_t Pos);
  void SettleKnown(bool Wrong, const std::vector<std::uint32_t>& Confirmed);

  TLineIndex& FIndex;
  std::int32_t FExactReach;
  std::int32_t FGuessReach;
  std::vector<TKnown> FKnown;
  std::vector<TKnown> FGuesses;
  // A guess was forgotten (an edit moved it, or too many): the whole view
  // is painted again once every state is known.
  bool FRecheckAll = false;
  std::uint32_t FLastRoot = 0;
  // The row the paint asks for next, and the state there; lexed up to it
  // from FTailFrom only when that row is asked for (the last row of a
  // paint leaves the rest of its line unlexed).
  std::int32_t FRowPos = -1;
  std::int32_t FTailFrom = -1;
  THTMLLexState FRowState;
  bool FRowGuessed = false;
  std::uint32_t FRowRoot = 0;
  std::string FBytes;
  std::vector<THTMLRun> FRuns;
  std::vector<TStyleRun> FStyles;
};

}  // namespace vesnor
