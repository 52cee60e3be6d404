#include "editor/LineIndex.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace vesnor {
namespace {

std::int32_t MulDiv(std::int64_t A, std::int64_t B, std::int64_t C) {
  return C == 0 ? 0 : static_cast<std::int32_t>(A * B / C);
}

}  // namespace

// ------------------------------------------------------------ the cursor

void TLineIndex::ReadCurLine() {
  FCur.Next = FCur.Start;
  FText->NextLine(FCur.Next, FCur.Width, FCur.Count);
  const std::int32_t end = FCur.Start + FCur.Count;
  FCur.IsFormFeed = FCur.Count == 1 && FText->IsFormFeedAt(FCur.Start);
  FCur.HasBreak = !FCur.IsFormFeed && end < FText->Size() && FText->IsLineBreakAt(end);
}

void TLineIndex::RereadCurLine() {
  FCur.Start = std::min(FCur.Start, FText->Size());
  ReadCurLine();
}

// The cursor goes to line Line at Pos; Before holds the page counting
// of the lines before it.
void TLineIndex::PlaceCursor(std::int32_t Pos, std::int32_t Line, const TLineCursor& Before) {
  FCur = Before;
  FCur.Start = Pos;
  FCur.Prev = -1;
  FCur.Line = Line;
  ReadCurLine();
  ComputeBreakKind(FCur);
}

bool TLineIndex::IsLastLine() const { return FText->Size() <= FCur.Next && !FCur.HasBreak && !FCur.IsFormFeed; }

// The page counting of a line entered going forward: a form feed starts
// a section and a page; so does every LinesPerPage-th line of a section.
void TLineIndex::ComputeBreakKind(TLineCursor& C) const {
  const std::int32_t perPage = std::max(1, FHost.LinesPerPage());
  if (C.IsFormFeed) {
    C.BreakKind = bkFormFeed;
    ++C.Page;
    ++C.PageIndex;
    C.SectionStart = C.Line;
  } else if (C.SectionStart >= 0 ? C.Line != C.SectionStart && (C.Line - C.SectionStart) % perPage == 0
                                 : C.Line >= 1 && C.Line % perPage == 0) {
    C.BreakKind = bkLineCount;
    ++C.Page;
  } else {
    C.BreakKind = bkNone;
  }
}

bool TLineIndex::NextDisplayLine() {
  if (IsLastLine()) return false;
  FCur.Prev = FCur.Start;
  FCur.Start = FCur.Next;
  ++FCur.Line;
  ReadCurLine();
  ComputeBreakKind(FCur);
  return true;
}

bool TLineIndex::PrevDisplayLine() {
  if (FCur.Line <= 0 || FCur.Start <= 0) return false;
  std::int32_t prev = FCur.Prev;
  if (prev < 0) {
    // Wrapped paragraphs are laid out from their start.
    std::int32_t pos = FCur.Start;
    FText->LineStart(pos);
    std::int64_t width = 0;
    std::int32_t count = 0;
    while (true) {
      std::int32_t next = pos;
      FText->NextLine(next, width, count);
      if (next >= FCur.Start || next <= pos) break;
      pos = next;
    }
    prev = pos;
  }
  const TBreakKind kind = FCur.BreakKind;
  if (kind != bkNone) --FCur.Page;
  if (kind == bkFormFeed) {
    --FCur.PageIndex;
    const auto it = std::lower_bound(FPageStarts.begin(), FPageStarts.end(), FCur.Line);
    FCur.SectionStart = it == FPageStarts.begin() ? -1 : *(it - 1);
    // The form feeds known are those the count has passed.
    if (FCur.Line > FFormatLine) FCur.PagesExact = false;
  }
  FCur.Start = prev;
  FCur.Prev = -1;
  --FCur.Line;
  ReadCurLine();
  // The break kind of this line as the forward walk gave it.
  TLineCursor probe = FCur;
  if (probe.IsFormFeed) {
    probe.BreakKind = bkFormFeed;
  } else {
    probe.Page = 0;
    probe.PageIndex = 0;
    ComputeBreakKind(probe);
  }
  FCur.BreakKind = probe.BreakKind;
  return true;
}

bool TLineIndex::WalkTo(std::int32_t L) {
  while (FCur.Line < L)
    if (!NextDisplayLine()) return false;
  while (FCur.Line > L)
    if (!PrevDisplayLine()) return false;
  return true;
}

// The layout line that holds Pos, found from its paragraph's start.
void TLineIndex::SyncCursorAt(std::int32_t Pos, std::int32_t Line) {
  Pos = std::clamp(Pos, 0, FText->Size());
  std::int32_t start = std::min(Pos + 1, FText->Size());
  FText->LineStart(start);
  std::int32_t prev = -1, count = 0;
  std::int64_t width = 0;
  while (true) {
    std::int32_t next = start;
    const bool ended = FText->NextLine(next, width, count);
    if (!ended || next > Pos || next <= start) break;
    prev = start;
    start = next;
  }
  FCur.Start = start;
  FCur.Prev = prev;
  FCur.Line = std::max(0, Line);
  ReadCurLine();
  // Page data from the count where it has passed, else estimated.
  const auto it = std::upper_bound(FPageStarts.begin(), FPageStarts.end(), FCur.Line);
  FCur.PageIndex = static_cast<std::int32_t>(it - FPageStarts.begin()) - 1;
  FCur.SectionStart = FCur.PageIndex >= 0 ? FPageStarts[FCur.PageIndex] : -1;
  FCur.Page = FCur.Line / std::max(1, FLinesPerPageSeen) + 1;
  FCur.BreakKind = FCur.IsFormFeed ? bkFormFeed : bkNone;
  FCur.PagesExact = false;
}

void TLineIndex::SyncCursorAtEnd(std::int32_t Line) { SyncCursorAt(FText->Size(), Line); }

void TLineIndex::JumpToCheckpoint(std::int32_t L) {
  const std::size_t index = std::min<std::size_t>(L / CheckpointStep, FCheckpoints.size() - 1);
  const TCheckpoint& point = FCheckpoints[index];
  TLineCursor before;
  before.Page = point.Page;
  before.PageIndex = point.PageIndex;
  before.SectionStart = point.SectionStart;
  PlaceCursor(point.Pos, static_cast<std::int32_t>(index) * CheckpointStep, before);
  // Every number on screen is counted from here on.
  DropEstimate();
}

// The cursor goes where the count has reached. As after a jump to a
// checkpoint, every number on screen is counted from here on: a correction
// of an earlier estimate would move these exact numbers.
void TLineIndex::PlaceAtCount() {
  if (FFormatDone) {
    // The count ended on the last line and has paged it already.
    PlaceCursor(FFormatPos, FFormatLine, TLineCursor{});
    TakeCountedPages();
  } else {
    PlaceCursor(FFormatPos, FFormatLine, FFormat);
  }
  DropEstimate();
}

void TLineIndex::SetEstimateAnchor() {
  FEstPos = FCur.Start;
  FEstLine = FCur.Line;
  FReformatting = true;
}

void TLineIndex::SeekLine(std::int32_t L) {
  L = std::max(0, L);
  if (L == FCur.Line) return;
  const std::int32_t reach = std::max<std::int32_t>(2 * FHost.VisibleRows(), 64);
  if (std::abs(L - FCur.Line) > reach) {
    if (L < FFormatLine && !FCheckpoints.empty()) {
      JumpToCheckpoint(L);
    } else if ((!FReformatting || L < FEstLine) && L >= FFormatLine && L - FFormatLine <= reach) {
      // Just past where the count has reached, lines are numbered from it:
      // numbered back from an estimated last line they would disagree. So
      // are lines before a spot a jump estimated (a selection's start, set
      // before the jump).
      PlaceAtCount();
    } else if (L >= FHost.LastLine() - reach) {
      SyncCursorAtEnd(FHost.LastLine());
      if (!FFormatDone) SetEstimateAnchor();
    } else if (const std::int32_t pos = MulDiv(FText->Size(), L, std::max(1, FHost.LastLine())); pos < FFormatPos) {
      // Estimated before the count, the spot would never be corrected: the
      // lines are walked from the count instead.
      PlaceAtCount();
    } else {
      SyncCursorAt(pos, L);
      SetEstimateAnchor();
    }
  } else if (!FCur.PagesExact && !FReformatting && L < FFormatLine && !FCheckpoints.empty()) {
    // Walked from a cursor whose pages were estimated, the lines would
    // carry the estimate on: counted lines are paged from a checkpoint.
    JumpToCheckpoint(L);
  }
  WalkTo(L);
}

void TLineIndex::LocatePosition(std::int32_t Pos) {
  Pos = std::clamp(Pos, 0, FText->Size());
  // Where the count has passed, a line is numbered from a checkpoint, not
  // walked to from an estimate: an edit there moves the checkpoints by the
  // numbers it is given.
  const bool estimated = FReformatting && Pos < FFormatPos && !FCheckpoints.empty();
  if (!estimated && Pos >= FCur.Start && (Pos < FCur.Next || IsLastLine())) return;
  if ((estimated || std::abs(Pos - FCur.Start) > WalkBytes) && JumpNear(Pos, false)) return;
  while (Pos < FCur.Start && PrevDisplayLine()) {}
  // Numbers estimated too low run out before the walk back reaches Pos:
  // the lines there are placed again from the count.
  if (Pos < FCur.Start && JumpNear(Pos, true)) return;
  while (Pos >= FCur.Next && !IsLastLine() && NextDisplayLine()) {}
}

// Places the cursor near Pos by a jump; true when it is on Pos's line
// already, false when a walk is to follow. Forced, it never places the
// cursor after Pos.
bool TLineIndex::JumpNear(std::int32_t Pos, bool Forced) {
  if (Pos < FFormatPos && !FCheckpoints.empty()) {
    const auto it = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), Pos,
                                     [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; });
    const auto index = static_cast<std::int32_t>(std::max<std::ptrdiff_t>(0, it - FCheckpoints.begin() - 1));
    JumpToCheckpoint(index * CheckpointStep);
    return false;
  }
  if ((!FReformatting || Pos < FEstPos || Forced) && Pos >= FFormatPos && Pos - FFormatPos <= WalkBytes) {
    PlaceAtCount();
    return false;
  }
  if (!Forced && FText->Size() - Pos <= WalkBytes) {
    // Near the end lines are numbered back from the last one, as SeekLine
    // numbers them: an estimate from the front could give a line of the
    // text the last line's number.
    SyncCursorAtEnd(FHost.LastLine());
    if (!FFormatDone) SetEstimateAnchor();
    return false;
  }
  std::int32_t line = FFormatLine + MulDiv(Pos - FFormatPos, std::max(1, FFormatLine), std::max(1, FFormatPos));
  if (FFormatPos == 0) line = MulDiv(Pos, std::max(1, FHost.LastLine()), std::max(1, FText->Size()));
  SyncCursorAt(Pos, line);
  SetEstimateAnchor();
  return true;
}

// ------------------------------------------------------- background count

void TLineIndex::RestartFormatFrom(std::int32_t Line) {
  // Back to the last checkpoint at or before the line: its data are exact.
  const std::size_t keep = std::min<std::size_t>(FCheckpoints.size(), Line / CheckpointStep + 1);
  FCheckpoints.resize(keep);
  if (!FCheckpoints.empty() && static_cast<std::int32_t>(keep - 1) * CheckpointStep <= Line) {
    FFormatLine = static_cast<std::int32_t>(keep - 1) * CheckpointStep;
    FFormatPos = FCheckpoints.back().Pos;
    FFormat.Page = FCheckpoints.back().Page;
    FFormat.PageIndex = FCheckpoints.back().PageIndex;
    FFormat.SectionStart = FCheckpoints.back().SectionStart;
    FCheckpoints.pop_back();
  } else {
    FFormatLine = 0;
    FFormatPos = 0;
    FFormat = TLineCursor{};
  }
  while (!FPageStarts.empty() && FPageStarts.back() >= FFormatLine) FPageStarts.pop_back();
  FFormatDone = FText->Size() == 0;
  TrimStale();
  if (!FFormatDone) FHost.CountRestarted();
}

// -------------------------------------------------------------- editing

bool TLineIndex::IsHardStart(std::int32_t Pos) const {
  if (Pos <= 0 || Pos >= FText->Size()) return true;
  const char before = *FText->GetCharPtr(Pos - 1);
  return before == '\n' || before == '\f' || *FText->GetCharPtr(Pos) == '\f';
}

// Whether a wrapped line may break between From and To.
bool TLineIndex::HasBreakBetween(std::int32_t From, std::int32_t To) const {
  for (std::int32_t pos = From; pos < To; ++pos)
    if (TLinesBuffer::IsBreakByte(*FText->GetCharPtr(pos))) return true;
  return false;
}

TLineIndex::TEditSpan TLineIndex::BeforeEdit(std::int32_t Pos, std::int32_t Count) {
  TEditSpan span;
  LocatePosition(Pos);
  // A wrapped line is ended by looking ahead into the word after it, which
  // may run on over several lines: the span starts on the line before the
  // one where the word holding Pos begins.
  while (!IsHardStart(FCur.Start) && !HasBreakBetween(FCur.Start, Pos) && PrevDisplayLine()) {}
  PrevDisplayLine();
  if (FReformatting && FCur.Start < FFormatPos && !FCheckpoints.empty()) {
    // Walked back from an estimate past the count: the span is numbered
    // from a checkpoint, or the estimate would be moved before the count.
    const std::int32_t start = FCur.Start;
    JumpNear(start, false);
    while (FCur.Start < start && NextDisplayLine()) {}
  }
  span.First = FCur;
  const std::int32_t end = Pos + Count;
  span.EditPos = Pos;
  span.EditCount = Count;
  span.Lines = 1;
  span.Starts.push_back(FCur.Start);
  if (FCur.IsFormFeed) span.Feeds.push_back(FCur.Line);
  while (!(FCur.Next > end && IsHardStart(FCur.Next)) && !IsLastLine()) {
    NextDisplayLine();
    span.Starts.push_back(FCur.Start);
    if (FCur.IsFormFeed) span.Feeds.push_back(FCur.Line);
    ++span.Lines;
  }
  span.Starts.push_back(IsLastLine() ? FText->Size() : FCur.Next);
  span.EndPos = IsLastLine() ? -1 : FCur.Next;
  return span;
}

std::int32_t TLineIndex::AfterEdit(TEditSpan& Span, std::int32_t Inserted) {
  const std::int32_t Delta = Inserted - Span.EditCount;
  FCur = Span.First;
  FCur.Prev = -1;
  ReadCurLine();
  std::int32_t lines = 1;
  std::vector<std::int32_t> starts{FCur.Start};
  std::vector<std::int32_t> feeds;  // the span's form-feed lines now
  if (FCur.IsFormFeed) feeds.push_back(FCur.Line);
  FWidestLine = std::max(FWidestLine, FCur.Width);
  const std::int32_t endPos = Span.EndPos < 0 ? -1 : Span.EndPos + Delta;
  while (endPos < 0 ? !IsLastLine() : FCur.Next < endPos) {
    if (!NextDisplayLine()) break;
    starts.push_back(FCur.Start);
    if (FCur.IsFormFeed) feeds.push_back(FCur.Line);
    FWidestLine = std::max(FWidestLine, FCur.Width);
    ++lines;
  }
  starts.push_back(IsLastLine() ? FText->Size() : FCur.Next);
  const std::int32_t gained = lines - Span.Lines;
  const std::int32_t firstLine = Span.First.Line;
  MoveEstimateAnchor(Span, Delta, gained);
  // A line changed when the edit touched it or its start or end moved.
  const auto old = [&](std::int32_t P) { return P <= Span.EditPos ? P : P - Delta; };
  const auto changed = [&](std::size_t i) {
    if (i + 1 >= Span.Starts.size() || i + 1 >= starts.size()) return true;
    if (Span.EditPos <= Span.Starts[i + 1] && Span.EditPos + Span.EditCount >= Span.Starts[i]) return true;
    return old(starts[i]) != Span.Starts[i] || old(starts[i + 1]) != Span.Starts[i + 1];
  };
  std::size_t first = 0;
  while (first + 1 < starts.size() && !changed(first)) ++first;
  std::size_t last = starts.size() - 2;
  while (last > first && !changed(last)) --last;
  Span.FirstChanged = firstLine + static_cast<std::int32_t>(first);
  Span.LastChanged = firstLine + static_cast<std::int32_t>(last);
  // A form feed gone or come pages everything after it anew, also where
  // no line moves.
  const bool feedsChanged = feeds != Span.Feeds;
  if (feedsChanged) FCur.PagesExact = false;
  if (gained == 0 && endPos >= 0 && !(feedsChanged && FFormatLine > firstLine)) {
    // The lines after the span kept their layout: what was counted there
    // only moves by the bytes.
    for (auto& point : FCheckpoints) {
      if (point.Pos >= Span.EndPos) point.Pos += Delta;
    }
    for (std::size_t i = 0; i < FCheckpoints.size(); ++i) {
      const std::int32_t line = static_cast<std::int32_t>(i) * CheckpointStep;
      if (line > firstLine && line < firstLine + lines) FCheckpoints[i].Pos = starts[line - firstLine];
    }
    if (FFormatPos >= Span.EndPos)
      FFormatPos += Delta;
    else if (FFormatLine > firstLine)
      RestartFormatFrom(firstLine);
  } else {
    // Exact or estimated, the last line moves with the lines gained. The
    // count restarts first: moving the last line may move the caret, and
    // the count's position must not be past the changed text by then.
    const bool exact = FFormatDone;
    if (FFormatLine > firstLine || FFormatDone) RestartFormatFrom(firstLine);
    if (exact) FLastLineExact = true;
    // A span that runs to the end of the text has just laid out the last
    // line: its number holds, also where the last line was an estimate.
    // Otherwise at least the paragraph after the span follows it, whatever
    // an estimate of the last line said.
    FHost.SetLastLine(endPos < 0 ? firstLine + lines - 1 : std::max(firstLine + lines, FHost.LastLine() + gained));
  }
  // The layer's states after the edit may change even where the lines
  // keep their places ("<!--" typed turns the rest of a page into a comment).
  if (FLayer) FLayer->TextChanged(Span.EditPos);
  MarkStatesAfter(Span.First.Start, Span.EditPos + Inserted);
  return gained;
}

// The spot a jump estimated moves with the text an edit shifted; inside the
// edited span it becomes the span's first line, which the span numbered.
// Left where it was, the count would correct the numbers by a stale error,
// or never reach it and leave them estimates.
void TLineIndex::MoveEstimateAnchor(const TEditSpan& Span, std::int32_t Delta, std::int32_t Gained) {
  if (!FReformatting || FEstPos < Span.First.Start) return;
  if (Span.EndPos >= 0 && FEstPos >= Span.EndPos) {
    FEstPos += Delta;
    FEstLine += Gained;
  } else {
    FEstPos = Span.First.Start;
    FEstLine = Span.First.Line;
  }
}

void TLineIndex::RebuildFrom(std::int32_t Pos) {
  std::int32_t paragraph = std::clamp(Pos, 0, FText->Size());
  FText->LineStart(paragraph);
  if (FLayer) FLayer->TextChanged(std::clamp(Pos, 0, FText->Size()));
  const auto keep = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), paragraph,
                                     [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; }) -
                    FCheckpoints.begin();
  FCheckpoints.resize(static_cast<std::size_t>(keep));
  TrimStale();
  DropEstimate();
  FLastLineExact = false;
  const std::int32_t line = keep > 0 ? static_cast<std::int32_t>(keep - 1) * CheckpointStep : 0;
  if (keep > 0)
    JumpToCheckpoint(line);
  else
    PlaceCursor(0, 0, TLineCursor{});
  RestartFormatFrom(line);
  if (FFormatDone) {
    FLastLineExact = true;
    FHost.SetLastLine(0);
  }
}

bool TLineIndex::FormatStep() {
  if (Finished()) return false;
  if (FHold > 0) return true;
  const THold hold(*this);
  if (StatesPending())
    RefreshStates();
  else
    CountLines();
  return !Finished();
}

void TLineIndex::PushCheckpoint() {
  if (FLayer) {
    FStates.push_back(FCheckpoints.empty()
                          ? FLayer->InitialState()
                          : FLayer->Advance(*FText, FCheckpoints.back().Pos, FFormatPos, FStates.back()));
  }
  FCheckpoints.push_back({FFormatPos, FFormat.Page, FFormat.PageIndex, FFormat.SectionStart});
}

void TLineIndex::CountLines() {
  const std::int32_t size = FText->Size();
  std::int32_t correction = 0;
  bool corrected = false;
  for (int i = 0; i < FormatBatch; ++i) {
    if (FFormatLine % CheckpointStep == 0 &&
        FCheckpoints.size() == static_cast<std::size_t>(FFormatLine / CheckpointStep))
      PushCheckpoint();
    if (FReformatting && FEstPos >= 0 && FFormatPos >= FEstPos) {
      correction = FFormatLine - FEstLine;
      corrected = true;
      DropEstimate();
    }
    std::int32_t next = FFormatPos, count = 0;
    std::int64_t width = 0;
    FText->NextLine(next, width, count);
    FWidestLine = std::max(FWidestLine, width);
    const std::int32_t end = FFormatPos + count;
    const bool formFeed = count == 1 && FText->IsFormFeedAt(FFormatPos);
    const bool hasBreak = !formFeed && end < size && FText->IsLineBreakAt(end);
    FFormat.Line = FFormatLine;
    FFormat.IsFormFeed = formFeed;
    ComputeBreakKind(FFormat);
    if (FFormat.BreakKind == bkFormFeed) FPageStarts.push_back(FFormatLine);
    if (!FCur.PagesExact && !FReformatting && FCur.Line == FFormatLine && FCur.Start == FFormatPos) TakeCountedPages();
    if (FFormat.BreakKind != bkNone) ++FPagesFound;
    if (next >= size && !hasBreak && !formFeed) {
      FFormatDone = true;
      FLastLineExact = true;
      FHost.SetLastLine(FFormatLine);
      break;
    }
    FFormatPos = next;
    ++FFormatLine;
  }
  FLinesPerPageSeen = std::max(1, FFormatLine / std::max(1, FPagesFound));
  if (corrected) CorrectEstimate(correction);
  if (!FFormatDone && !FLastLineExact) UpdateLastLineEstimate();
}

// Until the count is done the last line is estimated from the bytes per
// line counted so far.
// The count has reached the cursor's line: its pages are the count's.
void TLineIndex::TakeCountedPages() {
  FCur.Page = FFormat.Page;
  FCur.PageIndex = FFormat.PageIndex;
  FCur.SectionStart = FFormat.SectionStart;
  FCur.BreakKind = FFormat.BreakKind;
  FCur.PagesExact = true;
}

void TLineIndex::UpdateLastLineEstimate() {
  if (FFormatPos <= 0) return;
  const std::int32_t estimate = std::max(FFormatLine, MulDiv(FText->Size(), FFormatLine, FFormatPos));
  if (estimate != FHost.LastLine() && !FReformatting) FHost.SetLastLine(std::max(estimate, FHost.CaretLine()));
}

// The count reached the spot a jump had estimated: everything numbered
// from that estimate moves by the error.
void TLineIndex::CorrectEstimate(std::int32_t Delta) {
  FCur.Line += Delta;
  FHost.EstimateCorrected(Delta);
}

void TLineIndex::DropEstimate() {
  FReformatting = false;
  FEstPos = -1;
}

void TLineIndex::Reset() {
  if (FLayer) FLayer->TextChanged(0);
  FWidestLine = 0;
  FPageStarts.clear();
  FCheckpoints.clear();
  FPagesFound = 1;
  FLinesPerPageSeen = 1;
  DropEstimate();
  PlaceCursor(0, 0, TLineCursor{});
  RestartFormatFrom(0);
  FLastLineExact = FFormatDone;
  if (FFormatDone) FHost.SetLastLine(0);
}

void TLineIndex::Clear() {
  if (FLayer) FLayer->TextChanged(0);
  FWidestLine = 0;
  FPagesFound = 1;
  FLinesPerPageSeen = 1;
  FPageStarts.clear();
  FCheckpoints.clear();
  TrimStale();
  FFormatPos = FFormatLine = 0;
  FFormat = TLineCursor{};
  FFormatDone = true;
  DropEstimate();
  PlaceCursor(0, 0, TLineCursor{});
}

void TLineIndex::StartWalkTowards(std::int32_t Target) {
  if (Target < FFormatLine && !FCheckpoints.empty())
    JumpToCheckpoint(Target);
  else if (FReformatting || std::abs(Target - FCur.Line) > std::abs(Target - FFormatLine))
    PlaceAtCount();
}

// ------------------------------------------------------ the layer's states

void TLineIndex::SetLayer(TCheckpointLayer* Layer) {
  FLayer = Layer;
  FStaleFrom = SIZE_MAX;
  // Without a layer no state is kept: the checkpoints stay as small as
  // the count needs them.
  FStates.assign(FLayer ? FCheckpoints.size() : 0, 0);
  if (!FLayer || FCheckpoints.empty()) return;
  // Every state is computed anew, with no early stop.
  FStaleFrom = 0;
  FStaleLast = SIZE_MAX;
  FHost.CountRestarted();
}

// The checkpoints after text position Pos keep their places but may hold
// states the text no longer gives. A state may come out as before at the
// earliest at a checkpoint past the edited bytes, which end at EditEnd:
// one between Pos and EditEnd says nothing about the bytes after it.
void TLineIndex::MarkStatesAfter(std::int32_t Pos, std::int32_t EditEnd) {
  // By position: a line number here may still be an estimate.
  const auto byPos = [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; };
  const auto first = static_cast<std::size_t>(std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), Pos, byPos) -
                                              FCheckpoints.begin());
  if (first >= FCheckpoints.size()) return;
  const auto reached = std::max(
      first, static_cast<std::size_t>(std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), EditEnd - 1, byPos) -
                                      FCheckpoints.begin()));
  // Stored states from FStaleFrom on may predate an earlier edit too: the
  // recomputation goes past them before it may stop.
  FStaleLast = FStaleFrom == SIZE_MAX ? reached : std::max({FStaleLast, FStaleFrom, reached});
  FStaleFrom = std::min(FStaleFrom, first);
  if (FLayer) FHost.CountRestarted();
}

// From the first stale checkpoint on, each state follows from the one
// before; once past every checkpoint an edit reached, a state that comes
// out as it was means the rest are right too.
void TLineIndex::RefreshStates() {
  for (std::int32_t n = 0; n < StateBatch && FStaleFrom < FCheckpoints.size(); ++n) {
    const std::size_t i = FStaleFrom;
    const TCheckpointState state =
        i == 0 ? FLayer->InitialState()
               : FLayer->Advance(*FText, FCheckpoints[i - 1].Pos, FCheckpoints[i].Pos, FStates[i - 1]);
    const bool same = state == FStates[i];
    FStates[i] = state;
    ++FStaleFrom;
    if (same && i >= FStaleLast) FStaleFrom = SIZE_MAX;
  }
  TrimStale();
}

void TLineIndex::TrimStale() {
  if (FStates.size() > FCheckpoints.size()) FStates.resize(FCheckpoints.size());
  if (FStaleFrom >= FCheckpoints.size()) FStaleFrom = SIZE_MAX;
}

TLineIndex::TKnownState TLineIndex::StateBefore(std::int32_t Pos) {
  // Without a layer no checkpoint keeps a state.
  if (!FLayer) return {};
  const std::size_t exact = std::min(FStaleFrom, FCheckpoints.size());
  const auto end = FCheckpoints.begin() + static_cast<std::ptrdiff_t>(exact);
  const auto it =
      std::upper_bound(FCheckpoints.begin(), end, Pos, [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; });
  if (it == FCheckpoints.begin()) return {0, FLayer ? FLayer->InitialState() : 0};
  return {(it - 1)->Pos, FStates[static_cast<std::size_t>(it - 1 - FCheckpoints.begin())]};
}

// ------------------------------------------------------------ invariants

void TLineIndex::CheckInvariants() const {
  const auto require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("line index invariant broken: ") + What);
  };
  const std::int32_t size = FText->Size();
  require(FCur.Start >= 0 && FCur.Start <= size, "the cursor lies in the text");
  require(FCur.Start <= FCur.Next && FCur.Next <= size, "the cursor's next line follows it");
  require(FCur.Start + FCur.Count <= size, "the cursor's bytes lie in the text");
  for (std::size_t i = 0; i < FCheckpoints.size(); ++i) {
    require(i == 0 ? FCheckpoints[i].Pos == 0 : FCheckpoints[i].Pos > FCheckpoints[i - 1].Pos,
            "checkpoints lie at increasing positions from the text's start");
    const auto line = static_cast<std::int32_t>(i) * CheckpointStep;
    require(line < FFormatLine || (FFormatDone && line <= FFormatLine), "checkpoints lie before the count");
  }
  require(std::is_sorted(FPageStarts.begin(), FPageStarts.end()), "page starts increase");
  require(FPageStarts.empty() || FPageStarts.back() <= FFormatLine, "page starts lie before the count");
  require(FFormatPos >= 0 && FFormatPos <= size, "the count lies in the text");
  require(!FReformatting || (!FFormatDone && FEstPos >= FFormatPos), "an estimate waits for the count");
  require(FStaleFrom == SIZE_MAX || FStaleFrom < FCheckpoints.size(), "stale states are kept checkpoints");
  require(FStates.size() == (FLayer ? FCheckpoints.size() : 0), "a layer keeps one state per checkpoint");
}

}  // namespace vesnor
