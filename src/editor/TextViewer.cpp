#include "editor/TextViewer.h"

#include "textengine/TextStream.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>

namespace vesnor {
namespace {

// One idle turn of the background count takes about this long. A key
// pressed meanwhile waits for the turn to end, so it stays short: at 1 ms
// the count of a large file takes no longer than with longer turns.
constexpr qint64 FormatSliceMs = 1;
constexpr std::int32_t FormatBatch = 100;
// Positions farther than this from the cursor are reached by a jump.
constexpr std::int32_t WalkBytes = 256 * 1024;

std::int32_t MulDiv(std::int64_t A, std::int64_t B, std::int64_t C) {
  return C == 0 ? 0 : static_cast<std::int32_t>(A * B / C);
}

}  // namespace

bool TTextViewer::IsWordChar(unsigned char Ch) {
  return (Ch >= '0' && Ch <= '9') || (Ch >= 'A' && Ch <= 'Z') || Ch == '_' || (Ch >= 'a' && Ch <= 'z') ||
         (Ch >= 192 && Ch <= 214) || (Ch >= 216 && Ch <= 246) || Ch >= 248;
}

TTextViewer::TTextViewer(TPrompter& Prompter, QWidget* AOwner)
    : TLinesViewer(Prompter, AOwner), FPageBreakFont(QStringLiteral("MS Sans Serif")) {
  FPageBreakFont.setPointSize(8);
  FPageBreakFont.setStyleHint(QFont::SansSerif);
  FFormatTimer.setInterval(0);
  connect(&FFormatTimer, &QTimer::timeout, this, [this] { Guarded([this] { IdleFormat(); }); });
  SetBuffer(std::make_unique<TTextStream>());
}

TTextViewer::~TTextViewer() {
  FFormatTimer.stop();
  if (FBuffer) FBuffer->SetCanvas(nullptr);
}

// ---------------------------------------------------------------- buffer

void TTextViewer::SetBuffer(std::unique_ptr<TLinesBuffer> B) {
  if (FBuffer) FBuffer->SetCanvas(nullptr);
  FBuffer = std::move(B);
  FBuffer->SetCanvas(&TextCanvas());
  FBuffer->OnSearchStatus = [this](std::int32_t Done, bool& Cancelled) { Cancelled = !CheckAbort(Done); };
  FBuffer->OnChange = [this](TTextBuffer&) { BufferChanged(); };
  FSelStartPos = FSelEndPos = 0;
  SetState(esEmpty, TextSize() == 0);
  FLayoutWidth = -1;
  SetWrapMode(FWrapMode);
  if (!WindowCreated()) SetMaxLineLength(FMaxLineLength);
}

void TTextViewer::BufferChanged() {
  SetState(esEmpty, TextSize() == 0);
  if (OnChange) OnChange(this);
}

// ------------------------------------------------------------ properties

void TTextViewer::SetShowLineBreaks(bool On) {
  FShowLineBreaks = On;
  InvalidateAll();
}

void TTextViewer::SetShowPageBreaks(TPageBreakDisplayModes M) {
  FShowPageBreaks = M;
  InvalidateAll();
}

void TTextViewer::SetWrapMode(TWrapModes M) {
  FWrapMode = M;
  FBuffer->SetMode(M == opPrinter ? lbPrinter : lbDisplay);
  if (WindowCreated()) {
    const std::int32_t position = CaretPosition();
    FLayoutWidth = -1;
    SetMaxLineLength(FMaxLineLength);
    RestorePosition(position);
    if (!(EditorState() & esNoPaint)) InvalidateAll();
  }
  if (OnWrapModeChange) OnWrapModeChange(this);
}

// The wrap width of the mode; 0: no wrapping.
void TTextViewer::SetMaxLineLength(std::int32_t N) {
  FMaxLineLength = N;
  std::int32_t width = 0;
  switch (FWrapMode) {
    case opNone:
      break;
    case opWrapScreenWidth:
      // The font is measured at its zoomed size already, so the window's
      // width is the layout width as it stands.
      width = std::max(1, ClientWidth() - 1 - LeftMargin() - RightMargin());
      break;
    case opAbsoluteWrap:
      width = N > 0 ? LeftMargin() + AveCharWidth() * N : 0;
      if (OnWrapModeChange) OnWrapModeChange(this);
      break;
    case opPrinter:
      // No printer here: a letter page of 8.5 inches less the default margins.
      width = static_cast<std::int32_t>(7.5 * TextCanvas().PixelsPerInchX());
      break;
  }
  if (width == FLayoutWidth && FBuffer->MaxWidth() == width) return;
  FLayoutWidth = width;
  FBuffer->SetMaxWidth(width);
  HorzScrollBar()->SetLimit(std::max(width, ClientWidth() - 1));
  Relayout();
}

void TTextViewer::Relayout() {
  FWidestLine = 0;
  FPageStarts.clear();
  FCheckpoints.clear();
  FPagesFound = 1;
  FLinesPerPageSeen = 1;
  FReformatting = false;
  FEstPos = -1;
  PlaceCursor(0, 0, TLineCursor{});
  RestartFormatFrom(0);
  FLastLineExact = FFormatDone;
  if (FFormatDone) {
    SetLastLine(0);
    return;
  }
  RunFirstFormat();
}

// ------------------------------------------------------------ the cursor

void TTextViewer::ReadCurLine() {
  FCur.Next = FCur.Start;
  FBuffer->NextLine(FCur.Next, FCur.Width, FCur.Count);
  const std::int32_t end = FCur.Start + FCur.Count;
  FCur.IsFormFeed = FCur.Count == 1 && FBuffer->IsFormFeedAt(FCur.Start);
  FCur.HasBreak = !FCur.IsFormFeed && end < TextSize() && FBuffer->IsLineBreakAt(end);
}

void TTextViewer::RereadCurLine() {
  FCur.Start = std::min(FCur.Start, TextSize());
  ReadCurLine();
}

// The cursor goes to line Line at Pos; Before holds the page counting
// of the lines before it.
void TTextViewer::PlaceCursor(std::int32_t Pos, std::int32_t Line, const TLineCursor& Before) {
  FCur = Before;
  FCur.Start = Pos;
  FCur.Prev = -1;
  FCur.Line = Line;
  ReadCurLine();
  ComputeBreakKind(FCur);
}

bool TTextViewer::IsLastLine() const { return FBuffer->Size() <= FCur.Next && !FCur.HasBreak && !FCur.IsFormFeed; }

// The page counting of a line entered going forward: a form feed starts
// a section and a page; so does every LinesPerPage-th line of a section.
void TTextViewer::ComputeBreakKind(TLineCursor& C) const {
  const std::int32_t perPage = std::max(1, LinesPerPage());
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

bool TTextViewer::NextDisplayLine() {
  if (IsLastLine()) return false;
  FCur.Prev = FCur.Start;
  FCur.Start = FCur.Next;
  ++FCur.Line;
  ReadCurLine();
  ComputeBreakKind(FCur);
  return true;
}

bool TTextViewer::PrevDisplayLine() {
  if (FCur.Line <= 0 || FCur.Start <= 0) return false;
  std::int32_t prev = FCur.Prev;
  if (prev < 0) {
    // Wrapped paragraphs are laid out from their start.
    std::int32_t pos = FCur.Start;
    FBuffer->LineStart(pos);
    std::int64_t width = 0;
    std::int32_t count = 0;
    while (true) {
      std::int32_t next = pos;
      FBuffer->NextLine(next, width, count);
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

bool TTextViewer::WalkTo(std::int32_t L) {
  while (FCur.Line < L)
    if (!NextDisplayLine()) return false;
  while (FCur.Line > L)
    if (!PrevDisplayLine()) return false;
  return true;
}

// The layout line that holds Pos, found from its paragraph's start.
void TTextViewer::SyncCursorAt(std::int32_t Pos, std::int32_t Line) {
  Pos = std::clamp(Pos, 0, TextSize());
  std::int32_t start = std::min(Pos + 1, TextSize());
  FBuffer->LineStart(start);
  std::int32_t prev = -1, count = 0;
  std::int64_t width = 0;
  while (true) {
    std::int32_t next = start;
    const bool ended = FBuffer->NextLine(next, width, count);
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
}

void TTextViewer::SyncCursorAtEnd(std::int32_t Line) { SyncCursorAt(TextSize(), Line); }

void TTextViewer::JumpToCheckpoint(std::int32_t L) {
  const std::size_t index = std::min<std::size_t>(L / CheckpointStep, FCheckpoints.size() - 1);
  const TCheckpoint& point = FCheckpoints[index];
  TLineCursor before;
  before.Page = point.Page;
  before.PageIndex = point.PageIndex;
  before.SectionStart = point.SectionStart;
  PlaceCursor(point.Pos, static_cast<std::int32_t>(index) * CheckpointStep, before);
  // Every number on screen is counted from here on.
  FReformatting = false;
  FEstPos = -1;
}

// The cursor goes where the count has reached. As after a jump to a
// checkpoint, every number on screen is counted from here on: a correction
// of an earlier estimate would move these exact numbers.
void TTextViewer::PlaceAtCount() {
  PlaceCursor(FFormatPos, FFormatLine, FFormat);
  FReformatting = false;
  FEstPos = -1;
}

void TTextViewer::SetEstimateAnchor() {
  FEstPos = FCur.Start;
  FEstLine = FCur.Line;
  FReformatting = true;
}

void TTextViewer::SeekLine(std::int32_t L) {
  L = std::max(0, L);
  if (L == FCur.Line) return;
  const std::int32_t reach = std::max<std::int32_t>(2 * VisibleRows(), 64);
  if (std::abs(L - FCur.Line) > reach) {
    if (L < FFormatLine && !FCheckpoints.empty()) {
      JumpToCheckpoint(L);
    } else if ((!FReformatting || L < FEstLine) && L >= FFormatLine && L - FFormatLine <= reach) {
      // Just past where the count has reached, lines are numbered from it:
      // numbered back from an estimated last line they would disagree. So
      // are lines before a spot a jump estimated (a selection's start, set
      // before the jump).
      PlaceAtCount();
    } else if (L >= LastLine() - reach) {
      SyncCursorAtEnd(LastLine());
      if (!FFormatDone) SetEstimateAnchor();
    } else {
      const std::int32_t pos = MulDiv(TextSize(), L, std::max(1, LastLine()));
      SyncCursorAt(pos, L);
      SetEstimateAnchor();
    }
  }
  WalkTo(L);
}

void TTextViewer::LocatePosition(std::int32_t Pos) {
  Pos = std::clamp(Pos, 0, TextSize());
  if (Pos >= FCur.Start && (Pos < FCur.Next || IsLastLine())) return;
  if (std::abs(Pos - FCur.Start) > WalkBytes) {
    if (Pos < FFormatPos && !FCheckpoints.empty()) {
      const auto it = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), Pos,
                                       [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; });
      const auto index = static_cast<std::int32_t>(std::max<std::ptrdiff_t>(0, it - FCheckpoints.begin() - 1));
      JumpToCheckpoint(index * CheckpointStep);
    } else if ((!FReformatting || Pos < FEstPos) && Pos >= FFormatPos && Pos - FFormatPos <= WalkBytes) {
      PlaceAtCount();
    } else if (TextSize() - Pos <= WalkBytes) {
      // Near the end lines are numbered back from the last one, as SeekLine
      // numbers them: an estimate from the front could give a line of the
      // text the last line's number.
      SyncCursorAtEnd(LastLine());
      if (!FFormatDone) SetEstimateAnchor();
    } else {
      std::int32_t line = FFormatLine + MulDiv(Pos - FFormatPos, std::max(1, FFormatLine), std::max(1, FFormatPos));
      if (FFormatPos == 0) line = MulDiv(Pos, std::max(1, LastLine()), std::max(1, TextSize()));
      SyncCursorAt(Pos, line);
      SetEstimateAnchor();
      return;
    }
  }
  while (Pos < FCur.Start && PrevDisplayLine()) {
  }
  while (Pos >= FCur.Next && !IsLastLine() && NextDisplayLine()) {
  }
}

TTextPos TTextViewer::PointOf(std::int32_t Pos) {
  LocatePosition(Pos);
  return {std::clamp(Pos - FCur.Start, 0, FCur.Count), FCur.Line};
}

// ------------------------------------------------------- background count

void TTextViewer::RestartFormatFrom(std::int32_t Line) {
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
  FFormatDone = TextSize() == 0;
  StartFormatter();
}

// -------------------------------------------------------------- editing

bool TTextViewer::IsHardStart(std::int32_t Pos) {
  if (Pos <= 0 || Pos >= TextSize()) return true;
  const char before = *FBuffer->GetCharPtr(Pos - 1);
  return before == '\n' || before == '\f' || *FBuffer->GetCharPtr(Pos) == '\f';
}

// Whether a wrapped line may break between From and To.
bool TTextViewer::HasBreakBetween(std::int32_t From, std::int32_t To) {
  for (std::int32_t pos = From; pos < To; ++pos)
    if (TLinesBuffer::IsBreakByte(*FBuffer->GetCharPtr(pos))) return true;
  return false;
}

TTextViewer::TEditSpan TTextViewer::SpanBeforeEdit(std::int32_t Pos, std::int32_t Count) {
  TEditSpan span;
  LocatePosition(Pos);
  // A wrapped line is ended by looking ahead into the word after it, which
  // may run on over several lines: the span starts on the line before the
  // one where the word holding Pos begins.
  while (!IsHardStart(FCur.Start) && !HasBreakBetween(FCur.Start, Pos) && PrevDisplayLine()) {
  }
  PrevDisplayLine();
  span.First = FCur;
  const std::int32_t end = Pos + Count;
  span.EditPos = Pos;
  span.EditCount = Count;
  span.Lines = 1;
  span.Starts.push_back(FCur.Start);
  while (!(FCur.Next > end && IsHardStart(FCur.Next)) && !IsLastLine()) {
    NextDisplayLine();
    span.Starts.push_back(FCur.Start);
    ++span.Lines;
  }
  span.Starts.push_back(IsLastLine() ? TextSize() : FCur.Next);
  span.EndPos = IsLastLine() ? -1 : FCur.Next;
  return span;
}

std::int32_t TTextViewer::RelayoutAfterEdit(TEditSpan& Span, std::int32_t Delta) {
  FCur = Span.First;
  FCur.Prev = -1;
  ReadCurLine();
  std::int32_t lines = 1;
  std::vector<std::int32_t> starts{FCur.Start};
  FWidestLine = std::max(FWidestLine, FCur.Width);
  const std::int32_t endPos = Span.EndPos < 0 ? -1 : Span.EndPos + Delta;
  while (endPos < 0 ? !IsLastLine() : FCur.Next < endPos) {
    if (!NextDisplayLine()) break;
    starts.push_back(FCur.Start);
    FWidestLine = std::max(FWidestLine, FCur.Width);
    ++lines;
  }
  starts.push_back(IsLastLine() ? TextSize() : FCur.Next);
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
  if (gained == 0 && endPos >= 0) {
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
    SetLastLine(endPos < 0 ? firstLine + lines - 1 : std::max(firstLine + lines, LastLine() + gained));
  }
  if (FWrapMode != opWrapScreenWidth) HorzScrollBar()->SetLimit(std::max(HorzScrollBar()->Limit(), FWidestLine + LeftMargin() + AveCharWidth()));
  return gained;
}

// The spot a jump estimated moves with the text an edit shifted; inside the
// edited span it becomes the span's first line, which the span numbered.
// Left where it was, the count would correct the numbers by a stale error,
// or never reach it and leave them estimates.
void TTextViewer::MoveEstimateAnchor(const TEditSpan& Span, std::int32_t Delta, std::int32_t Gained) {
  if (!FReformatting || FEstPos < Span.First.Start) return;
  if (Span.EndPos >= 0 && FEstPos >= Span.EndPos) {
    FEstPos += Delta;
    FEstLine += Gained;
  } else {
    FEstPos = Span.First.Start;
    FEstLine = Span.First.Line;
  }
}

void TTextViewer::RebuildLayoutFrom(std::int32_t Pos) {
  std::int32_t paragraph = std::clamp(Pos, 0, TextSize());
  FBuffer->LineStart(paragraph);
  const auto keep = std::upper_bound(FCheckpoints.begin(), FCheckpoints.end(), paragraph,
                                     [](std::int32_t P, const TCheckpoint& C) { return P < C.Pos; }) -
                    FCheckpoints.begin();
  FCheckpoints.resize(static_cast<std::size_t>(keep));
  FReformatting = false;
  FEstPos = -1;
  FLastLineExact = false;
  const std::int32_t line = keep > 0 ? static_cast<std::int32_t>(keep - 1) * CheckpointStep : 0;
  if (keep > 0)
    JumpToCheckpoint(line);
  else
    PlaceCursor(0, 0, TLineCursor{});
  RestartFormatFrom(line);
  if (FFormatDone) {
    FLastLineExact = true;
    SetLastLine(0);
    return;
  }
  RunFirstFormat();
  if (!FFormatDone) UpdateLastLineEstimate();
}

void TTextViewer::StartFormatter() {
  if (!FFormatDone && !FFormatTimer.isActive()) FFormatTimer.start();
}

// The first step of the count runs at once after a new layout (not from
// inside the count itself); the rest follows in idle time, unless it is
// short: then it is counted to its end at once, and its line numbers are
// exact, with no estimate to disagree with them.
void TTextViewer::RunFirstFormat() {
  if (FormatLock > 0) return;
  std::int32_t before = -1;
  while (!FFormatDone && FFormatPos != before) {
    before = FFormatPos;
    FormatStep();
    if (TextSize() - FFormatPos > WalkBytes) break;
  }
}

bool TTextViewer::FormatStep() {
  if (FFormatDone) return false;
  if (FormatLock > 0 || (EditorState() & (esMouseSelecting | esDragging))) return true;
  const TFormatHold hold(*this);

  const std::int32_t size = TextSize();
  const std::int64_t widestBefore = FWidestLine;
  std::int32_t correction = 0;
  bool corrected = false;
  for (int i = 0; i < FormatBatch; ++i) {
    if (FFormatLine % CheckpointStep == 0 &&
        FCheckpoints.size() == static_cast<std::size_t>(FFormatLine / CheckpointStep))
      FCheckpoints.push_back({FFormatPos, FFormat.Page, FFormat.PageIndex, FFormat.SectionStart});
    if (FReformatting && FEstPos >= 0 && FFormatPos >= FEstPos) {
      correction = FFormatLine - FEstLine;
      corrected = true;
      FReformatting = false;
      FEstPos = -1;
    }
    std::int32_t next = FFormatPos, count = 0;
    std::int64_t width = 0;
    FBuffer->NextLine(next, width, count);
    FWidestLine = std::max(FWidestLine, width);
    const std::int32_t end = FFormatPos + count;
    const bool formFeed = count == 1 && FBuffer->IsFormFeedAt(FFormatPos);
    const bool hasBreak = !formFeed && end < size && FBuffer->IsLineBreakAt(end);
    FFormat.Line = FFormatLine;
    FFormat.IsFormFeed = formFeed;
    ComputeBreakKind(FFormat);
    if (FFormat.BreakKind == bkFormFeed) FPageStarts.push_back(FFormatLine);
    if (FFormat.BreakKind != bkNone) ++FPagesFound;
    if (next >= size && !hasBreak && !formFeed) {
      FFormatDone = true;
      FLastLineExact = true;
      SetLastLine(FFormatLine);
      break;
    }
    FFormatPos = next;
    ++FFormatLine;
  }
  FLinesPerPageSeen = std::max(1, FFormatLine / std::max(1, FPagesFound));
  if (FWidestLine != widestBefore && FWrapMode != opWrapScreenWidth)
    HorzScrollBar()->SetLimit(FWidestLine + LeftMargin() + AveCharWidth());
  if (corrected) CorrectEstimate(correction);
  if (FFormatDone) {
    SetTotalPages(LastLine() / std::max(1, LinesPerPage()) + 1);
    VertScrollBar()->SetPosition(TopLine());
  } else if (!FLastLineExact) {
    UpdateLastLineEstimate();
  }
  return !FFormatDone;
}

// Until the count is done the last line is estimated from the bytes per
// line counted so far.
void TTextViewer::UpdateLastLineEstimate() {
  if (FFormatPos <= 0) return;
  const std::int32_t estimate = std::max(FFormatLine, MulDiv(TextSize(), FFormatLine, FFormatPos));
  if (estimate != LastLine() && !FReformatting) SetLastLine(std::max(estimate, CaretLine()));
}

// The count reached the spot a jump had estimated: everything numbered
// from that estimate moves by the error.
void TTextViewer::CorrectEstimate(std::int32_t Delta) {
  if (Delta != 0) {
    FCur.Line += Delta;
    SetCaretLineRaw(CaretLine() + Delta);
    SetTopLineRaw(std::max(0, TopLine() + Delta));
    SetAnchor({Anchor().Column, Anchor().Line + Delta});
    if (SelMode() != smNone) {
      const TTextPos start{SelStartPoint().Column, SelStartPoint().Line + Delta};
      const TTextPos end{SelEndPoint().Column, SelEndPoint().Line + Delta};
      TLinesViewer::SetSelection(start, end, SelMode());
    }
    if (!FFormatDone) SetLastLine(std::max(LastLine() + Delta, CaretLine()));
    VertScrollBar()->SetPosition(TopLine());
  }
  SetReportedCaret({-1, -1});
  DoCaretMoved();
  InvalidateAll();
}

void TTextViewer::IdleFormat() {
  if (FFormatDone || !WindowCreated()) {
    FFormatTimer.stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  while (FormatStep() && clock.elapsed() < FormatSliceMs) {
    if (FormatLock > 0 || (EditorState() & (esMouseSelecting | esDragging))) break;
  }
  if (FFormatDone) FFormatTimer.stop();
  IdleReport();
}

void TTextViewer::IdleReport() {
  if (!FIdleHooked) return;
  if (Caret() != ReportedCaret()) {
    SetReportedCaret(Caret());
    DoCaretMoved();
  }
}

// ---------------------------------------------------------- positions

std::int32_t TTextViewer::CaretPosition() {
  SeekLine(CaretLine());
  return FCur.Start + std::clamp(CaretColumn(), 0, FCur.Count);
}

std::int32_t TTextViewer::ComputePosition(TTextPos Position) {
  SeekLine(Position.Line);
  return FCur.Start + std::clamp(Position.Column, 0, FCur.Count);
}

std::int32_t TTextViewer::PositionOf(TTextPos Position) { return ComputePosition(Position); }

std::int64_t TTextViewer::ColumnXOnLine(std::int32_t Line, std::int32_t Column) {
  SeekLine(Line);
  if (Column <= 0) return 0;
  if (Column >= FCur.Count) return FCur.Width + std::int64_t{Column - FCur.Count} * AveCharWidth();
  return FBuffer->TextWidth(FCur.Start, FCur.Start + Column);
}

std::int64_t TTextViewer::ColumnToX(std::int32_t Column) { return ColumnXOnLine(CaretLine(), Column); }

std::int32_t TTextViewer::PositionAtX(std::int64_t X) {
  std::int32_t pos = FCur.Start;
  std::int64_t width = 0;
  if (X > 0) FBuffer->AdvanceToWidth(pos, X, width);
  return std::min(pos, FCur.Start + FCur.Count);
}

void TTextViewer::XToColumn(std::int64_t& X, std::int32_t& Column) {
  SeekLine(CaretLine());
  if (X >= FCur.Width) {
    Column = FCur.Count;
    if (WPMode() && SelMode() != smColumn) X = FCur.Width;
    return;
  }
  if (X <= 0) {
    X = 0;
    Column = 0;
    return;
  }
  std::int32_t pos = FCur.Start;
  std::int64_t width = 0;
  FBuffer->AdvanceToWidth(pos, X, width);
  Column = std::min(pos - FCur.Start, FCur.Count);
  // A click snaps to the nearer character boundary.
  if (X - width > AveCharWidth() / 2 && Column < FCur.Count) {
    ++Column;
    X = FBuffer->TextWidth(FCur.Start, FCur.Start + Column);
  } else {
    X = width;
  }
}

TLineInfo TTextViewer::GetLineInfo(std::int32_t Line) {
  SeekLine(Line);
  if (FCur.Line < Line && IsLastLine()) {
    // The walk met the end of the text before the estimated last line.
    SetLastLine(FCur.Line);
    if (CaretLine() == Line) SetCaretLineRaw(FCur.Line);
  } else if (Line == LastLine() && !IsLastLine()) {
    // The estimate of the last line was short: more lines follow.
    const std::int32_t bytesPerLine = std::max(1, FFormatLine > 0 ? FFormatPos / FFormatLine : 80);
    SetLastLine(Line + std::max(1, (TextSize() - FCur.Next) / bytesPerLine + 1));
  }
  TLineInfo info;
  info.LineEndX = FCur.Width;
  info.LineLength = FCur.Count;
  info.PageNumber = FCur.Page;
  info.SectionNumber = FCur.PageIndex + 2;
  info.SectionStartLine = FCur.SectionStart >= 0 ? FCur.SectionStart + 2 : 0;
  return info;
}

void TTextViewer::GotoPosition(std::int32_t Pos, bool Repaint) {
  const TTextPos point = PointOf(Pos);
  MoveCaretToLine(point.Line);
  SetCaretColumn(point.Column);
  if (Repaint) UpdateNow();
}

void TTextViewer::UpdateNow() {
  if (QWidget* top = window()) QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}

void TTextViewer::RestorePosition(std::int32_t Position) {
  if (FHoldRestore) return;
  SetKeepCaretRow(true);
  struct TRelease {
    TTextViewer* Self;
    ~TRelease() { Self->SetKeepCaretRow(false); }
  } release{this};
  if (SelMode() != smNone && FSelStartPos != FSelEndPos) {
    const std::int32_t start = FSelStartPos, end = FSelEndPos;
    const TTextPos from = PointOf(start);
    const TTextPos to = PointOf(end);
    SetSelection(from, to, SelMode());
  }
  GotoPosition(Position, false);
}

// ------------------------------------------------------------- selection

void TTextViewer::SetSelection(TTextPos Start, TTextPos End, TSelMode Mode) {
  FColumnLeftX = FColumnRightX = 0;
  FSelStartPos = ComputePosition(Start);
  FSelEndPos = ComputePosition(End);
  if (Mode == smColumn) {
    FColumnLeftX = ColumnXOnLine(Start.Line, Start.Column);
    FColumnRightX = ColumnXOnLine(End.Line, End.Column);
    if (FColumnRightX < FColumnLeftX) std::swap(FColumnLeftX, FColumnRightX);
  }
  if (FSelEndPos < FSelStartPos) std::swap(FSelStartPos, FSelEndPos);
  TLinesViewer::SetSelection(Start, End, Mode);
}

void TTextViewer::ZoomChanged(std::int32_t) {
  if (SelMode() == smColumn) SetSelection(SelStartPoint(), SelEndPoint(), smColumn);
}

// ------------------------------------------------------------------ words

void TTextViewer::WordStart(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  while (pos > 0 && IsWordChar(static_cast<unsigned char>(*FBuffer->GetCharPtr(pos - 1)))) --pos;
  Position = PointOf(pos);
}

void TTextViewer::WordEnd(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  const std::int32_t size = TextSize();
  while (pos < size && IsWordChar(static_cast<unsigned char>(*FBuffer->GetCharPtr(pos)))) ++pos;
  Position = PointOf(pos);
}

void TTextViewer::NextWordStart(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  const std::int32_t size = TextSize();
  while (pos < size && IsWordChar(static_cast<unsigned char>(*FBuffer->GetCharPtr(pos)))) ++pos;
  while (pos < size && !IsWordChar(static_cast<unsigned char>(*FBuffer->GetCharPtr(pos)))) ++pos;
  Position = PointOf(pos);
}

// -------------------------------------------------------------- bookmarks

int TTextViewer::SetBookmark() { return FBuffer->AddBookmark(CaretPosition()); }

void TTextViewer::DeleteBookmark(int Handle) { FBuffer->DeleteBookmark(Handle); }

void TTextViewer::GotoBookmark(int Handle) {
  const std::int32_t pos = FBuffer->GetBookmark(Handle);
  if (pos < 0) {
    QApplication::beep();
    return;
  }
  GotoPosition(pos, false);
  InvalidateAll();
}

// ------------------------------------------------------------ pages, lines

std::int32_t TTextViewer::PageToLine(std::int32_t Page) {
  {
    const TBusyMode busy(*this, TextSize());
    while (!FFormatDone && FPagesFound < Page && FormatStep())
      if (!CheckAbort(FFormatPos)) break;
  }
  // Walk to the first line of that page.
  std::int32_t line = 0;
  SeekLine(0);
  while (FCur.Page < Page && NextDisplayLine()) line = FCur.Line;
  return line;
}

std::int32_t TTextViewer::LineToPage(std::int32_t Line) {
  SeekLine(Line);
  return FCur.Page;
}

// Walks line by line to line N (counted from 1) in busy mode; the cancel
// key stops the walk where it is.
void TTextViewer::GotoLine(std::int32_t N) {
  if (N <= 0) {
    MoveCaretToLine(0);
    SetCaretColumn(0);
    return;
  }
  const std::int32_t target = N - 1;
  WalkToLine(target);
  const std::int32_t reached = FCur.Line;
  if (reached > LastLine() || (IsLastLine() && reached != LastLine())) SetLastLine(reached);
  MoveCaretToLine(reached);
  SetCaretColumn(0);
}

// The cursor walks to Target in busy mode, the count held still.
void TTextViewer::WalkToLine(std::int32_t target) {
  const TFormatHold hold(*this);
  SetState(esLongLineOp, true);
  // Start from the nearest counted line so the number reached is exact.
  if (target < FFormatLine && !FCheckpoints.empty())
    JumpToCheckpoint(target);
  else if (FReformatting || std::abs(target - FCur.Line) > std::abs(target - FFormatLine))
    PlaceAtCount();
  const std::int32_t total = target >= FCur.Line ? TextSize() - FCur.Start : FCur.Start;
  const std::int32_t from = FCur.Start;
  try {
    const TBusyMode busy(*this, total);
    int steps = 0;
    while (FCur.Line != target) {
      if (!(FCur.Line < target ? NextDisplayLine() : PrevDisplayLine())) break;
      if (++steps % 100 == 0 && !CheckAbort(std::abs(FCur.Start - from))) break;
    }
  } catch (...) {
    SetState(esLongLineOp, false);
    throw;
  }
  SetState(esLongLineOp, false);
}

// ---------------------------------------------------------------- search

bool TTextViewer::FindText(const std::string& Text, std::uint32_t Options) {
  if (Text.empty()) return false;
  const bool down = Options & foDown;
  const bool selected = SelMode() != smNone && FSelStartPos != FSelEndPos;
  std::int32_t pos = 0;
  if (down)
    pos = selected ? FSelStartPos + 1 : CaretPosition();
  else
    pos = (selected ? FSelEndPos - 1 : CaretPosition()) - 1;
  if (pos < 0 || pos > TextSize()) return false;
  if (!FBuffer->Find(pos, Text, Options)) return false;
  const std::int32_t end = pos + static_cast<std::int32_t>(Text.size());
  const TTextPos from = PointOf(pos);
  const TTextPos to = PointOf(end);
  MoveCaretToLine(to.Line);
  SetCaretColumn(to.Column);
  SetAnchor(from);
  SetSelection(from, to, smStream);
  return true;
}

// ------------------------------------------------------ window, focus, font

void TTextViewer::CreateWnd() {
  TLinesViewer::CreateWnd();
  FLayoutWidth = -1;
  SetMaxLineLength(FMaxLineLength);
  StartFormatter();
}

// With AutoIdle the caret is reported whenever the program falls idle,
// that is, each time the event loop is about to wait.
void TTextViewer::FocusGained() {
  TLinesViewer::FocusGained();
  if (FAutoIdle && !FIdleHooked) {
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
      FIdleConnection = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                                [this] { Guarded([this] { IdleReport(); }); });
      FIdleHooked = true;
    }
  }
  DoCaretMoved();
}

void TTextViewer::FocusLost() {
  TLinesViewer::FocusLost();
  if (FIdleHooked) disconnect(FIdleConnection);
  FIdleHooked = false;
}

void TTextViewer::FontChanged() {
  const bool relayout = WindowCreated();
  const std::int32_t position = relayout ? CaretPosition() : 0;
  FHoldRestore = true;
  try {
    TLinesViewer::FontChanged();
  } catch (...) {
    FHoldRestore = false;
    throw;
  }
  FHoldRestore = false;
  if (!relayout) return;
  FLayoutWidth = -1;
  SetMaxLineLength(FMaxLineLength);
  RestorePosition(position);
  InvalidateAll();
}

// A new window width re-wraps the text at once in screen-width mode.
void TTextViewer::UpdateHorzPage() {
  TLinesViewer::UpdateHorzPage();
  if (!WindowCreated() || FHoldRestore) return;
  if (FWrapMode != opWrapScreenWidth && FWrapMode != opAbsoluteWrap) {
    HorzScrollBar()->SetLimit(std::max<std::int64_t>(
        {FLayoutWidth, ClientWidth() - 1, FWidestLine + LeftMargin() + AveCharWidth()}));
    return;
  }
  const std::int32_t wanted = FWrapMode == opWrapScreenWidth
                                  ? std::max(1, ClientWidth() - 1 - LeftMargin() - RightMargin())
                                  : FLayoutWidth;
  if (wanted == FLayoutWidth) {
    HorzScrollBar()->SetLimit(std::max(FLayoutWidth, ClientWidth() - 1));
    return;
  }
  const std::int32_t position = CaretPosition();
  FHoldRestore = true;
  SetMaxLineLength(FMaxLineLength);
  FHoldRestore = false;
  RestorePosition(position);
  InvalidateAll();
}

void TTextViewer::UpdateMouseCursor(std::int32_t X, std::int32_t) {
  const TCursorStates flags = MarginCursorFlags(X, FWrapMode == opWrapScreenWidth);
  SetCursorState(csOnMarginLine, flags & csOnMarginLine);
  SetCursorState(csInMargin, flags & csInMargin);
}

void TTextViewer::DoClear() {
  FCur = TLineCursor{};
  FSelStartPos = FSelEndPos = 0;
  FWidestLine = 0;
  FPagesFound = 1;
  FLinesPerPageSeen = 1;
  FPageStarts.clear();
  FCheckpoints.clear();
  FFormatPos = FFormatLine = 0;
  FFormat = TLineCursor{};
  FFormatDone = true;
  FReformatting = false;
  FEstPos = -1;
  FBuffer->Clear();
  PlaceCursor(0, 0, TLineCursor{});
  TLinesViewer::DoClear();
}

}  // namespace vesnor
