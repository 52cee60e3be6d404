#pragma once
// The layout lines of a text as the text viewer walks them, without a
// widget: a line cursor that all walking starts from, the lines and pages
// counted in the background in steps, a checkpoint every 256 counted lines,
// and the estimate a long jump makes before the count has reached its spot,
// corrected when the count gets there. The owner tells the index of each
// edit; the text itself is the lines buffer's.
//
// Invariants (CheckInvariants):
// - the cursor's Start is the start of a layout line at or before the end
//   of the text, Next the start of the line after it;
// - checkpoint i is layout line i * CheckpointStep, at increasing positions,
//   and every checkpoint lies before the count (line < FormatLine, or at it
//   once the count is done);
// - PageStarts holds increasing form-feed lines before the count;
// - an estimate is pending (Reformatting) only while the count is running,
//   and then EstPos is a line start the count has not passed;
// - with a layer, one state per checkpoint, exact before StaleFrom.

#include "textengine/LinesBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesnor {

// What begins a layout line.
enum TBreakKind : std::uint8_t { bkNone = 0, bkLineCount = 1, bkFormFeed = 2 };

// A layout line and the page counting up to it.
struct TLineCursor {
  std::int32_t Start = 0;  // text position of the line
  std::int32_t Next = 0;   // start of the next line
  std::int32_t Prev = -1;  // start of the previous line; -1 unknown
  std::int32_t Line = 0;
  std::int32_t Count = 0;  // bytes without the line break
  std::int64_t Width = 0;  // pixels
  std::int32_t Page = 1;
  std::int32_t PageIndex = -1;     // form feeds at or before the line, less one
  std::int32_t SectionStart = -1;  // line of the last form feed at or before it
  TBreakKind BreakKind = bkNone;
  bool HasBreak = false;    // a LF or CR LF follows the line's bytes
  bool IsFormFeed = false;  // the line is a form feed alone
  // Page, PageIndex and SectionStart were counted, not estimated from the
  // line number.
  bool PagesExact = true;
};

// What a later layer (the colouring's lexer) keeps at each checkpoint: up to
// eight bytes of its own, opaque to the index.
using TCheckpointState = std::uint64_t;

// A layer that keeps its state at the checkpoints. The index asks it for the
// state at a checkpoint from the state at the one before; after an edit the
// states after it are asked again until one comes out as it was.
class TCheckpointLayer {
 public:
  virtual ~TCheckpointLayer() = default;
  // The state at the start of the text.
  virtual TCheckpointState InitialState() = 0;
  // The state at To, given State at From (From <= To, both line starts).
  virtual TCheckpointState Advance(TLinesBuffer& Text, std::int32_t From, std::int32_t To, TCheckpointState State) = 0;
  // The text changed from Pos on (everything, after a new layout): what the
  // layer keeps of its own past Pos no longer holds.
  virtual void TextChanged(std::int32_t Pos) { (void)Pos; }
};

// What the index needs from the view that shows the lines: the last line
// (exact once the count is done, estimated before), the caret's line, the
// page length and the rows on screen, and two notices.
class TLineIndexHost {
 public:
  virtual ~TLineIndexHost() = default;
  virtual std::int32_t LastLine() const = 0;
  virtual void SetLastLine(std::int32_t Line) = 0;
  virtual std::int32_t CaretLine() const = 0;
  virtual std::int32_t LinesPerPage() const = 0;
  virtual std::int32_t VisibleRows() const = 0;
  // The count has lines to go: the owner keeps calling FormatStep.
  virtual void CountRestarted() = 0;
  // The count reached the spot a jump estimated, whose lines were numbered
  // Delta too low: what the view numbered from it moves (the cursor has).
  virtual void EstimateCorrected(std::int32_t Delta) = 0;
};

class TLineIndex {
 public:
  static constexpr std::int32_t CheckpointStep = 256;
  // Lines counted per FormatStep.
  static constexpr std::int32_t FormatBatch = 100;
  // Positions farther than this from the cursor are reached by a jump.
  static constexpr std::int32_t WalkBytes = 256 * 1024;
  // Checkpoint states recomputed per FormatStep after an edit.
  static constexpr std::int32_t StateBatch = 16;

  struct TCheckpoint {
    std::int32_t Pos, Page, PageIndex, SectionStart;
  };

  // The layout lines an edit at Pos of Count bytes can change: from the
  // line before the one where the word holding Pos begins (it may take text
  // back) to the end of the paragraph holding Pos + Count.
  struct TEditSpan {
    TLineCursor First;         // the span's first line
    std::int32_t EndPos = -1;  // start of the paragraph after it; -1: the text's end
    std::int32_t Lines = 0;    // its layout lines before the edit
    std::int32_t EditPos = 0, EditCount = 0;
    std::vector<std::int32_t> Starts;  // its line starts and end before the edit
    std::vector<std::int32_t> Feeds;   // its form-feed lines before the edit
    // After the relayout: the lines that changed (to be repainted).
    std::int32_t FirstChanged = 0, LastChanged = 0;
  };

  TLineIndex(TLinesBuffer& Text, TLineIndexHost& Host) : FText(&Text), FHost(Host) {}
  TLineIndex(const TLineIndex&) = delete;
  TLineIndex& operator=(const TLineIndex&) = delete;

  TLinesBuffer& Text() const { return *FText; }
  // A new text: the layout is forgotten until Reset.
  void SetText(TLinesBuffer& Text) { FText = &Text; }
  std::int32_t TextSize() const { return FText->Size(); }

  // --- the line cursor
  const TLineCursor& Cur() const { return FCur; }
  // Puts a cursor saved before back (painting walks and restores it).
  void RestoreCursor(const TLineCursor& C) { FCur = C; }
  bool IsLastLine() const;
  bool NextDisplayLine();
  bool PrevDisplayLine();
  // Moves the cursor to layout line L, estimating long jumps.
  void SeekLine(std::int32_t L);
  // Moves the cursor to the layout line that holds Pos.
  void LocatePosition(std::int32_t Pos);
  // Reads the cursor's line again (after an edit at or after its start).
  void RereadCurLine();
  // Places the cursor at the layout line holding Pos and calls it Line.
  void SyncCursorAt(std::int32_t Pos, std::int32_t Line);
  // Before a walk to Target line by line: the cursor starts from the
  // nearest counted line, so the number reached is exact.
  void StartWalkTowards(std::int32_t Target);

  // --- the background count
  bool FormatDone() const { return FFormatDone; }
  // Nothing is left to count or to recompute.
  bool Finished() const { return FFormatDone && !StatesPending(); }
  bool Reformatting() const { return FReformatting; }
  std::int32_t FormatPos() const { return FFormatPos; }
  std::int32_t FormatLine() const { return FFormatLine; }
  std::int64_t WidestLine() const { return FWidestLine; }
  std::int32_t PagesFound() const { return FPagesFound; }
  std::int32_t LinesPerPageSeen() const { return FLinesPerPageSeen; }
  const std::vector<std::int32_t>& PageStarts() const { return FPageStarts; }
  const std::vector<TCheckpoint>& Checkpoints() const { return FCheckpoints; }
  // The layout starts anew from the top (a new width, font or text).
  void Reset();
  // Counts up to FormatBatch more lines (or recomputes some layer states);
  // true when there is more to do. Nothing while held.
  bool FormatStep();
  bool Held() const { return FHold > 0; }
  // Keeps the count still while the text and its layout disagree (a long
  // edit that pumps the message queue) or the cursor is walked.
  class THold {
   public:
    explicit THold(TLineIndex& I) : Index(I) { ++Index.FHold; }
    ~THold() { --Index.FHold; }
    THold(const THold&) = delete;
    THold& operator=(const THold&) = delete;

   private:
    TLineIndex& Index;
  };

  // --- edits: BeforeEdit on the text as it stands, AfterEdit once Inserted
  // bytes stand at Span.EditPos in place of Span.EditCount.
  TEditSpan BeforeEdit(std::int32_t Pos, std::int32_t Deleted);
  // Lays the span out again; returns the number of layout lines it gained
  // (negative: lost). The count, the last line and the widest line follow.
  std::int32_t AfterEdit(TEditSpan& Span, std::int32_t Inserted);
  // After a change whose extent is unknown (undo, redo, replace all): the
  // layout is rebuilt from the paragraph holding Pos. The count is left to
  // the owner's first steps.
  void RebuildFrom(std::int32_t Pos);
  // Until the count is done the last line is estimated from the bytes per
  // line counted so far.
  void UpdateLastLineEstimate();
  // Forgets everything (an emptied text).
  void Clear();

  // --- the layer kept at the checkpoints
  void SetLayer(TCheckpointLayer* Layer);
  TCheckpointLayer* Layer() const { return FLayer; }
  // The state is exact at the checkpoints before this index.
  std::size_t StaleFrom() const { return FStaleFrom; }
  // The layer's state at checkpoint I (I < Checkpoints().size()).
  TCheckpointState CheckpointState(std::size_t I) const { return FStates[I]; }
  bool StatesPending() const { return FLayer && FStaleFrom < FCheckpoints.size(); }
  // The last checkpoint at or before Pos whose state is exact, or the
  // text's start: where a layer resumes to reach Pos. Without a layer, the
  // text's start with state 0.
  struct TKnownState {
    std::int32_t Pos = 0;
    TCheckpointState State = 0;
  };
  TKnownState StateBefore(std::int32_t Pos);

  // Throws std::logic_error naming the broken invariant.
  void CheckInvariants() const;

 private:
  void ReadCurLine();
  void PlaceCursor(std::int32_t Pos, std::int32_t Line, const TLineCursor& Before);
  void ComputeBreakKind(TLineCursor& C) const;
  bool WalkTo(std::int32_t L);
  void SyncCursorAtEnd(std::int32_t Line);
  void JumpToCheckpoint(std::int32_t L);
  bool JumpNear(std::int32_t Pos, bool Forced);
  void PlaceAtCount();
  void SetEstimateAnchor();
  void DropEstimate();
  void CorrectEstimate(std::int32_t Delta);
  void RestartFormatFrom(std::int32_t Line);
  void CountLines();
  void TakeCountedPages();
  void PushCheckpoint();
  bool IsHardStart(std::int32_t Pos) const;
  bool HasBreakBetween(std::int32_t From, std::int32_t To) const;
  void MoveEstimateAnchor(const TEditSpan& Span, std::int32_t Delta, std::int32_t Gained);
  void MarkStatesAfter(std::int32_t Pos, std::int32_t EditEnd);
  void RefreshStates();
  void TrimStale();

  TLinesBuffer* FText;
  TLineIndexHost& FHost;
  std::int32_t FHold = 0;
  TLineCursor FCur;
  // Count state: the line FormatLine starts at FormatPos; FFormat carries
  // the page counting up to it.
  TLineCursor FFormat;
  std::int32_t FFormatPos = 0;
  std::int32_t FFormatLine = 0;
  bool FFormatDone = true;
  bool FLastLineExact = true;
  std::vector<TCheckpoint> FCheckpoints;
  std::int64_t FWidestLine = 0;
  std::int32_t FPagesFound = 1;
  std::int32_t FLinesPerPageSeen = 1;
  std::vector<std::int32_t> FPageStarts;
  // The spot a jump estimated: the layout line at EstPos was called EstLine.
  bool FReformatting = false;
  std::int32_t FEstPos = -1;
  std::int32_t FEstLine = 0;
  TCheckpointLayer* FLayer = nullptr;
  // The layer's state at each checkpoint; empty without a layer.
  std::vector<TCheckpointState> FStates;
  // Checkpoint states from FStaleFrom on are to be recomputed; the
  // recomputation may stop where a state comes out as before only at or
  // after FStaleLast, the last checkpoint an edit reached.
  std::size_t FStaleFrom = SIZE_MAX;
  std::size_t FStaleLast = 0;
};

}  // namespace vesnor
