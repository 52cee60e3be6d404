/*
 * Shows a byte buffer as layout lines and maps between byte positions and layout places (column,
 * line), using Cur(), the current layout line record that SeekLine and LocatePosition move. FIndex
 * numbers the lines. It counts one step right after each new layout, then continues in idle slices
 * driven by a zero-interval timer. Line numbers found ahead of the count are estimates, corrected
 * later by CorrectEstimate and GetLineInfo. Changes of wrap mode, font, window width or encoding
 * set FLayoutWidth to -1, re-lay out, and put the caret back at its saved byte position. A
 * selection is kept both as places and as byte positions, because only the byte positions survive
 * a relayout.
 */
#include "editor/TextViewer.h"

#include "editor/DocumentLineEnd.h"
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

// A character that follows it joins its cluster in NextCharPos and PrevCharPos even when
// ExtendsCluster says no, so sequences joined by it move as one character.
constexpr char32_t ZeroWidthJoiner = 0x200D;
// Marks never join a line break or a tab.
bool CanCarryMarks(char32_t Cp) { return Cp >= 0x20; }

}  // namespace

// Windows-1252 word bytes: ASCII digits, letters, the underscore, and bytes 192–255 except 215 and
// 247. In UTF-8 documents it is also used for bytes below 0x80.
bool TTextViewer::IsWordChar(unsigned char Ch) {
  return (Ch >= '0' && Ch <= '9') || (Ch >= 'A' && Ch <= 'Z') || Ch == '_' || (Ch >= 'a' && Ch <= 'z') ||
         (Ch >= 192 && Ch <= 214) || (Ch >= 216 && Ch <= 246) || Ch >= 248;
}

TTextViewer::TTextViewer(TPrompter& Prompter, QWidget* AOwner)
    : TLinesViewer(Prompter, AOwner),
      FBuffer(std::make_unique<TTextStream>()),
      FPageBreakFont(QStringLiteral("MS Sans Serif")) {
  FPageBreakFont.setPointSize(8);
  FPageBreakFont.setStyleHint(QFont::SansSerif);
  // A zero-interval QTimer fires whenever the event loop has no pending events, which is how
  // IdleFormat runs in idle time.
  FFormatTimer.setInterval(0);
  connect(&FFormatTimer, &QTimer::timeout, this, [this] { Guarded([this] { IdleFormat(); }); });
  // SetBuffer wires the canvas, the encoding, the callbacks and the wrap mode. The stream made in
  // the initializer only gives it a buffer to detach.
  SetBuffer(std::make_unique<TTextStream>());
}

TTextViewer::~TTextViewer() {
  // Stopped first so that no IdleFormat runs on a viewer being torn down.
  FFormatTimer.stop();
  if (FBuffer) FBuffer->SetCanvas(nullptr);
}

// ---------------------------------------------------------------- buffer

void TTextViewer::SetBuffer(std::unique_ptr<TLinesBuffer> B) {
  // The old buffer is released by the move below, so it must stop drawing on this canvas first.
  if (FBuffer) FBuffer->SetCanvas(nullptr);
  FBuffer = std::move(B);
  FIndex.SetText(*FBuffer);
  FBuffer->SetCanvas(&TextCanvas());
  FBuffer->SetUtf8(FEncoding == TTextEncoding::teUTF8);
  FBuffer->OnSearchStatus = [this](std::int32_t Done, bool& Cancelled) { Cancelled = !CheckAbort(Done); };
  FBuffer->OnChange = [this](TTextBuffer&) { BufferChanged(); };
  // Byte positions of the old text mean nothing in the new one.
  FSelStartPos = FSelEndPos = 0;
  SetState(esEmpty, TextSize() == 0);
  // -1 matches no real width, so SetMaxLineLength gets past its early return and lays the new text
  // out.
  FLayoutWidth = -1;
  SetWrapMode(FWrapMode);
  // Without a window SetWrapMode skips SetMaxLineLength, so the width is set here.
  if (!WindowCreated()) SetMaxLineLength(FMaxLineLength);
}

void TTextViewer::BufferChanged() {
  SetState(esEmpty, TextSize() == 0);
  if (OnChange) OnChange(this);
}

// ------------------------------------------------------------ properties

void TTextViewer::SetRunSource(TColourRunSource* Source) {
  FRunSource = Source;
  InvalidateAll();
}

void TTextViewer::SetMarks(TMarks Marks) {
  if (Marks == FMarks) return;
  FMarks = std::move(Marks);
  InvalidateAll();
}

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
  // Printer mode has the buffer measure for print instead of display.
  FBuffer->SetMode(M == opPrinter ? lbPrinter : lbDisplay);
  if (WindowCreated()) {
    // Saved as a byte position, since the relayout renumbers lines and columns.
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
  // Width examples: screen mode with ClientWidth 800 and margins 10 and 5 gives 784. Absolute mode
  // with N 80, AveCharWidth 8 and LeftMargin 10 gives 650. Printer mode at 96 pixels per inch
  // gives 720.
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
  // Nothing to do unless the width differs from both the last layout and the buffer's own; callers
  // force a relayout by setting FLayoutWidth to -1.
  if (width == FLayoutWidth && FBuffer->MaxWidth() == width) return;
  FLayoutWidth = width;
  FBuffer->SetMaxWidth(width);
  // The scroll range never falls below the window's width.
  HorzScrollBar()->SetLimit(std::max(width, ClientWidth() - 1));
  Relayout();
}

void TTextViewer::Relayout() {
  FIndex.Reset();
  if (!FIndex.FormatDone()) RunFirstFormat();
}

TTextPos TTextViewer::PointOf(std::int32_t Pos) {
  LocatePosition(Pos);
  // The column is clamped to 0..Count, so a position beyond the line's counted bytes lands at its
  // end.
  return {std::clamp(Pos - Cur().Start, 0, Cur().Count), Cur().Line};
}

// -------------------------------------------------------------- editing

std::int32_t TTextViewer::RelayoutAfterEdit(TEditSpan& Span, std::int32_t Delta) {
  const std::int32_t gained = FIndex.AfterEdit(Span, Span.EditCount + Delta);
  // Outside screen-width mode the scroll range only grows here, so an edit that narrows the widest
  // line leaves the range as it was.
  if (FWrapMode != opWrapScreenWidth)
    HorzScrollBar()->SetLimit(std::max(HorzScrollBar()->Limit(), WidestLine() + LeftMargin() + AveCharWidth()));
  return gained;
}

void TTextViewer::RebuildLayoutFrom(std::int32_t Pos) {
  FIndex.RebuildFrom(Pos);
  if (FIndex.FormatDone()) return;
  RunFirstFormat();
  // The count stopped early, so the last line stays an estimate that must follow the edit.
  if (!FIndex.FormatDone()) FIndex.UpdateLastLineEstimate();
}

// ------------------------------------------------------- background count

void TTextViewer::StartFormatter() {
  if (!FIndex.Finished() && !FFormatTimer.isActive()) FFormatTimer.start();
}

// The first step of the count runs at once after a new layout (not from
// inside the count itself); the rest follows in idle time, unless it is
// short: then it is counted to its end at once, and its line numbers are
// exact, with no estimate to disagree with them.
void TTextViewer::RunFirstFormat() {
  // While the index is held nothing is counted; the timer picks it up later.
  if (FIndex.Held()) return;
  std::int32_t before = -1;
  // Stops when the count is done, or when a step made no progress (FormatStep returns true without
  // counting while held or while the mouse selects). Otherwise it stops after a step that leaves
  // more than WalkBytes to count, which the idle timer then finishes.
  while (!FIndex.FormatDone() && FIndex.FormatPos() != before) {
    before = FIndex.FormatPos();
    FormatStep();
    if (TextSize() - FIndex.FormatPos() > TLineIndex::WalkBytes) break;
  }
}

bool TTextViewer::FormatStep() {
  if (FIndex.Finished()) return false;
  // Returns true without counting, so that the idle loop stays alive but leaves the layout still
  // under the mouse.
  if (FIndex.Held() || (EditorState() & (esMouseSelecting | esDragging))) return true;
  const std::int64_t widestBefore = WidestLine();
  const bool more = FIndex.FormatStep();
  if (WidestLine() != widestBefore && FWrapMode != opWrapScreenWidth)
    HorzScrollBar()->SetLimit(WidestLine() + LeftMargin() + AveCharWidth());
  if (FIndex.FormatDone()) {
    // Pages follow from the last line. For example, LastLine 119 with 60 lines per page gives 2
    // pages, and 120 gives 3. The max guards against zero lines per page.
    SetTotalPages(LastLine() / std::max(1, LinesPerPage()) + 1);
    VertScrollBar()->SetPosition(TopLine());
  }
  return more;
}

// The count reached the spot a jump had estimated: everything numbered
// from that estimate moves by the error.
void TTextViewer::CorrectEstimate(std::int32_t Delta) {
  if (Delta != 0) {
    SetCaretLineRaw(CaretLine() + Delta);
    SetTopLineRaw(std::max(0, TopLine() + Delta));
    SetAnchor({Anchor().Column, Anchor().Line + Delta});
    if (SelMode() != smNone) {
      const TTextPos start{SelStartPoint().Column, SelStartPoint().Line + Delta};
      const TTextPos end{SelEndPoint().Column, SelEndPoint().Line + Delta};
      TLinesViewer::SetSelection(start, end, SelMode());
    }
    // While counting goes on, the last line is still an estimate; it is moved the same way but
    // kept at least at the caret's line.
    if (!FIndex.FormatDone()) SetLastLine(std::max(LastLine() + Delta, CaretLine()));
    VertScrollBar()->SetPosition(TopLine());
  }
  // {-1,-1} matches no caret, so the next IdleReport reports again.
  SetReportedCaret({-1, -1});
  DoCaretMoved();
  InvalidateAll();
}

void TTextViewer::IdleFormat() {
  if (FIndex.Finished() || !WindowCreated()) {
    FFormatTimer.stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  // Counts for about FormatSliceMs. The check runs after each step, so at least one step runs per
  // timer tick.
  while (FormatStep() && clock.elapsed() < FormatSliceMs) {
    if (FIndex.Held() || (EditorState() & (esMouseSelecting | esDragging))) break;
  }
  // Colours painted from a guess are painted again once found wrong.
  if (FRunSource && FRunSource->TakeCorrection()) InvalidateAll();
  if (FIndex.Finished()) FFormatTimer.stop();
  IdleReport();
}

void TTextViewer::IdleReport() {
  // Only while FocusGained has hooked the event loop's idle signal.
  if (!FIdleHooked) return;
  if (Caret() != ReportedCaret()) {
    SetReportedCaret(Caret());
    DoCaretMoved();
  }
}

// ---------------------------------------------------------- positions

std::int32_t TTextViewer::CaretPosition() {
  SeekLine(CaretLine());
  // A caret in the space past the line's end maps to the byte at the end of the line.
  return Cur().Start + std::clamp(CaretColumn(), 0, Cur().Count);
}

std::int32_t TTextViewer::ComputePosition(TTextPos Position) {
  SeekLine(Position.Line);
  return Cur().Start + std::clamp(Position.Column, 0, Cur().Count);
}

std::int32_t TTextViewer::PositionOf(TTextPos Position) { return ComputePosition(Position); }

std::int64_t TTextViewer::ColumnXOnLine(std::int32_t Line, std::int32_t Column) {
  SeekLine(Line);
  if (Column <= 0) return 0;
  // Columns past the line end are virtual, each AveCharWidth wide. For example, Width 400, Count
  // 50 and Column 53 at width 8 give 424.
  if (Column >= Cur().Count) return Cur().Width + std::int64_t{Column - Cur().Count} * AveCharWidth();
  return FBuffer->TextWidth(Cur().Start, Cur().Start + Column);
}

std::int64_t TTextViewer::ColumnToX(std::int32_t Column) { return ColumnXOnLine(CaretLine(), Column); }

std::int32_t TTextViewer::PositionAtX(std::int64_t X) {
  // Works on the line Cur() already holds; callers must seek it first. X at or below 0 gives the
  // line's start.
  std::int32_t pos = Cur().Start;
  std::int64_t width = 0;
  if (X > 0) FBuffer->AdvanceToWidth(pos, X, width);
  return std::min(pos, Cur().Start + Cur().Count);
}

void TTextViewer::XToColumn(std::int64_t& X, std::int32_t& Column) {
  SeekLine(CaretLine());
  if (X >= Cur().Width) {
    Column = Cur().Count;
    // In WPMode, outside column selection, X is pulled back to the line end; otherwise it stays in
    // the virtual space.
    if (WPMode() && SelMode() != smColumn) X = Cur().Width;
    return;
  }
  if (X <= 0) {
    X = 0;
    Column = 0;
    return;
  }
  std::int32_t pos = Cur().Start;
  std::int64_t width = 0;
  FBuffer->AdvanceToWidth(pos, X, width);
  Column = std::min(pos - Cur().Start, Cur().Count);
  if (FEncoding == TTextEncoding::teUTF8) {
    SnapToCharacter(X, Column);
    return;
  }
  // A click snaps to the nearer character boundary.
  if (X - width > AveCharWidth() / 2 && Column < Cur().Count) {
    ++Column;
    X = FBuffer->TextWidth(Cur().Start, Cur().Start + Column);
  } else {
    X = width;
  }
}

void TTextViewer::SnapToCharacter(std::int64_t& X, std::int32_t& Column) {
  const std::int32_t lineStart = Cur().Start, lineEnd = Cur().Start + Cur().Count;
  const std::int32_t pos = lineStart + Column;
  // The character holding pos starts at most three bytes before it.
  std::int32_t charStart = pos;
  // A sequence starting k bytes back that is longer than k covers pos, so pos lies inside it. The
  // furthest such start wins.
  for (std::int32_t k = 1; k <= 3 && pos - k >= lineStart; ++k)
    if (CharLengthAt(pos - k) > k) charStart = pos - k;
  // Going forward one cluster and back one finds the start of the cluster that holds charStart, so
  // the caret never lands between a base and its marks.
  const std::int32_t from = std::max(lineStart, charStart < lineEnd ? PrevCharPos(NextCharPos(charStart)) : charStart);
  const std::int32_t to = from < lineEnd ? std::min(lineEnd, NextCharPos(from)) : from;
  const std::int64_t fromX = FBuffer->TextWidth(lineStart, from);
  const std::int64_t toX = to > from ? FBuffer->TextWidth(lineStart, to) : fromX;
  // Chooses the nearer edge, with ties going to the start. For example, with edges at 100 and 116,
  // X 109 goes to 116 and X 108 goes to 100.
  const bool after = to > from && X - fromX > toX - X;
  Column = (after ? to : from) - lineStart;
  X = after ? toX : fromX;
}

std::int32_t TTextViewer::NextColumn(std::int32_t Column) {
  SeekLine(CaretLine());
  // When the seek fell short of the caret line, or the caret is past the line end, the caret moves
  // one column, which is also the Windows-1252 step.
  if (FEncoding != TTextEncoding::teUTF8 || Cur().Line != CaretLine() || Column >= Cur().Count) return Column + 1;
  return std::min(NextCharPos(Cur().Start + Column) - Cur().Start, Cur().Count);
}

std::int32_t TTextViewer::PrevColumn(std::int32_t Column) {
  SeekLine(CaretLine());
  // Past the line end the virtual space shrinks one column at a time.
  if (FEncoding != TTextEncoding::teUTF8 || Cur().Line != CaretLine() || Column > Cur().Count) return Column - 1;
  return std::max(0, PrevCharPos(Cur().Start + Column) - Cur().Start);
}

// Counts clusters: a character and the multi-byte marks joining it count as one. For example, "e"
// followed by U+0301 (three bytes) counts as 1. Columns past the line end count one each.
std::int32_t TTextViewer::CharsBeforeColumn(std::int32_t Column) {
  if (FEncoding != TTextEncoding::teUTF8) return Column;
  const TCursorKeep keep(*this);
  SeekLine(CaretLine());
  if (Cur().Line != CaretLine()) return Column;
  const std::int32_t inLine = std::min(Column, Cur().Count);
  const std::string bytes = FBuffer->GetText(Cur().Start, inLine);
  std::int32_t chars = 0;
  for (std::size_t i = 0; i < bytes.size(); ++chars) {
    const auto length = std::size_t(Utf8SequenceLength(bytes.data() + i, bytes.size() - i));
    std::size_t next = i + length;
    // Marks that join the character before count with it.
    while (next < bytes.size()) {
      const int markLength = Utf8SequenceLength(bytes.data() + next, bytes.size() - next);
      if (markLength < 2 || !ExtendsCluster(Utf8CodePoint(bytes.data() + next, markLength))) break;
      next += std::size_t(markLength);
    }
    i = next;
  }
  return chars + (Column - inLine);
}

TLineInfo TTextViewer::GetLineInfo(std::int32_t Line) {
  SeekLine(Line);
  if (Cur().Line < Line && IsLastLine()) {
    // The walk met the end of the text before the estimated last line.
    SetLastLine(Cur().Line);
    if (CaretLine() == Line) SetCaretLineRaw(Cur().Line);
  } else if (Line == LastLine() && !IsLastLine()) {
    // The estimate of the last line was short: more lines follow.
    const std::int32_t bytesPerLine =
        std::max(1, FIndex.FormatLine() > 0 ? FIndex.FormatPos() / FIndex.FormatLine() : 80);
    // Example: 40000 bytes counted over 500 lines gives 80 bytes per line. With 8000 bytes after
    // this line, that adds 8000/80+1 = 101 lines.
    SetLastLine(Line + std::max(1, (TextSize() - Cur().Next) / bytesPerLine + 1));
  }
  TLineInfo info;
  info.LineEndX = Cur().Width;
  info.LineLength = Cur().Count;
  info.PageNumber = Cur().Page;
  info.SectionNumber = Cur().PageIndex + 2;
  // A negative SectionStart gives 0.
  info.SectionStartLine = Cur().SectionStart >= 0 ? Cur().SectionStart + 2 : 0;
  return info;
}

void TTextViewer::GotoPosition(std::int32_t Pos, bool Repaint) {
  const TTextPos point = PointOf(Pos);
  MoveCaretToLine(point.Line);
  SetCaretColumn(point.Column);
  if (Repaint) UpdateNow();
}

void TTextViewer::UpdateNow() {
  // Sends the window's pending update requests now, so it repaints before the next turn of the
  // event loop.
  if (QWidget* top = window()) QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}

void TTextViewer::RestorePosition(std::int32_t Position) {
  // Set by FontChanged and UpdateHorzPage while they re-lay out; they restore the position
  // themselves afterwards.
  if (FHoldRestore) return;
  SetKeepCaretRow(true);
  struct TRelease {
    TTextViewer* Self;
    // Releases the caret row even when a call below throws.
    ~TRelease() { Self->SetKeepCaretRow(false); }
  } release{this};
  // The selection is rebuilt from its byte positions, because its places changed with the layout.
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
  // Column mode keeps the selection's left and right x, in pixels and in order, since column
  // numbers alone do not line up across lines of different glyph widths.
  if (Mode == smColumn) {
    FColumnLeftX = ColumnXOnLine(Start.Line, Start.Column);
    FColumnRightX = ColumnXOnLine(End.Line, End.Column);
    if (FColumnRightX < FColumnLeftX) std::swap(FColumnLeftX, FColumnRightX);
  }
  // The byte positions are kept ordered whichever way the selection was made.
  if (FSelEndPos < FSelStartPos) std::swap(FSelStartPos, FSelEndPos);
  TLinesViewer::SetSelection(Start, End, Mode);
}

void TTextViewer::ZoomChanged(std::int32_t) {
  // The column edges are pixel values, so a new zoom must measure them again.
  if (SelMode() == smColumn) SetSelection(SelStartPoint(), SelEndPoint(), smColumn);
}

// ------------------------------------------------------------------ words

bool TTextViewer::WordCharAt(std::int32_t Pos) {
  const auto byte = static_cast<unsigned char>(*FBuffer->GetCharPtr(Pos));
  if (FEncoding != TTextEncoding::teUTF8 || byte < 0x80) return IsWordChar(byte);
  // A letter, digit or mark of any script; an invalid byte is none.
  char bytes[4];
  const std::int32_t n = FBuffer->ReadBuffer(bytes, Pos, 4);
  // Reads at most 4 bytes; the max keeps the length nonzero at the very end of the text.
  const int length = Utf8SequenceLength(bytes, std::size_t(std::max(n, 1)));
  return length >= 2 && IsWordCodePoint(Utf8CodePoint(bytes, length));
}

// Words are walked character by character, so that no boundary falls inside one.
void TTextViewer::WordStart(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  while (pos > 0) {
    // Stepping back by CharStartBefore, one code point at a time, keeps pos on the start of a
    // sequence.
    const std::int32_t before = CharStartBefore(pos);
    if (!WordCharAt(before)) break;
    pos = before;
  }
  Position = PointOf(pos);
}

void TTextViewer::WordEnd(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  const std::int32_t size = TextSize();
  while (pos < size && WordCharAt(pos)) pos += CharLengthAt(pos);
  Position = PointOf(pos);
}

void TTextViewer::NextWordStart(TTextPos& Position) {
  std::int32_t pos = ComputePosition(Position);
  const std::int32_t size = TextSize();
  while (pos < size && WordCharAt(pos)) pos += CharLengthAt(pos);
  while (pos < size && !WordCharAt(pos)) pos += CharLengthAt(pos);
  Position = PointOf(pos);
}

// -------------------------------------------------------------- bookmarks

int TTextViewer::SetBookmark() { return FBuffer->AddBookmark(CaretPosition()); }

void TTextViewer::DeleteBookmark(int Handle) { FBuffer->DeleteBookmark(Handle); }

void TTextViewer::GotoBookmark(int Handle) {
  const std::int32_t pos = FBuffer->GetBookmark(Handle);
  // A negative position means the handle gives no bookmark.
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
    // Counts only until enough pages are known, and the cancel key can stop the count early.
    while (!FIndex.FormatDone() && PagesFound() < Page && FormatStep())
      if (!CheckAbort(FIndex.FormatPos())) break;
  }
  // Walk to the first line of that page.
  std::int32_t line = 0;
  SeekLine(0);
  while (Cur().Page < Page && NextDisplayLine()) line = Cur().Line;
  return line;
}

std::int32_t TTextViewer::LineToPage(std::int32_t Line) {
  SeekLine(Line);
  return Cur().Page;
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
  const std::int32_t reached = Cur().Line;
  if (reached > LastLine() || (IsLastLine() && reached != LastLine())) SetLastLine(reached);
  MoveCaretToLine(reached);
  SetCaretColumn(0);
}

// The cursor walks to Target in busy mode, the count held still.
void TTextViewer::WalkToLine(std::int32_t target) {
  const TFormatHold hold(*this);
  // Cleared again even when the walk throws.
  SetState(esLongLineOp, true);
  // Start from the nearest counted line so the number reached is exact.
  FIndex.StartWalkTowards(target);
  // Bytes ahead of or behind the cursor, as the busy mode's total.
  const std::int32_t total = target >= Cur().Line ? TextSize() - Cur().Start : Cur().Start;
  const std::int32_t from = Cur().Start;
  try {
    const TBusyMode busy(*this, total);
    int steps = 0;
    while (Cur().Line != target) {
      if (!(Cur().Line < target ? NextDisplayLine() : PrevDisplayLine())) break;
      // The cancel check runs every 100 lines, with the bytes walked so far as progress.
      if (++steps % 100 == 0 && !CheckAbort(std::abs(Cur().Start - from))) break;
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
  std::int32_t length = 0;
  if (!FBuffer->Find(pos, length, Text, DocumentFindOptions(Options))) return false;
  const std::int32_t end = pos + length;
  const TTextPos from = PointOf(pos);
  const TTextPos to = PointOf(end);
  // The caret goes to the match's end and the anchor to its start, so extending with the keyboard
  // keeps the match selected.
  MoveCaretToLine(to.Line);
  SetCaretColumn(to.Column);
  SetAnchor(from);
  SetSelection(from, to, smStream);
  return true;
}

std::string TTextViewer::CutSearchText(std::string Text) const {
  // The base class cuts the text to its limit; a character split by that cut is then dropped.
  return CutAtCharacter(TLinesViewer::CutSearchText(std::move(Text)), FEncoding);
}

TFindOptions TTextViewer::DocumentFindOptions(TFindOptions Options) const {
  return FEncoding == TTextEncoding::teUTF8 ? Options | foUtf8 : Options;
}

// ------------------------------------------------------ window, focus, font

void TTextViewer::CreateWnd() {
  TLinesViewer::CreateWnd();
  // Screen-width layout needs the window's width, so the layout is made once the window exists,
  // and then the background count starts.
  FLayoutWidth = -1;
  SetMaxLineLength(FMaxLineLength);
  StartFormatter();
}

// With AutoIdle the caret is reported whenever the program falls idle,
// that is, each time the event loop is about to wait.
void TTextViewer::FocusGained() {
  TLinesViewer::FocusGained();
  // Hooked only once per focus; FocusLost disconnects it.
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
  // Keeps RestorePosition and UpdateHorzPage from acting while the base class changes the font.
  // The caret is restored once the new layout stands.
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
  // Modes that do not wrap to the window only widen the scroll range to fit the layout, the window
  // and the widest line.
  if (FWrapMode != opWrapScreenWidth && FWrapMode != opAbsoluteWrap) {
    HorzScrollBar()->SetLimit(
        std::max<std::int64_t>({FLayoutWidth, ClientWidth() - 1, WidestLine() + LeftMargin() + AveCharWidth()}));
    return;
  }
  const std::int32_t wanted =
      FWrapMode == opWrapScreenWidth ? std::max(1, ClientWidth() - 1 - LeftMargin() - RightMargin()) : FLayoutWidth;
  // Absolute wrap always ends here, since its wanted width is FLayoutWidth itself.
  if (wanted == FLayoutWidth) {
    HorzScrollBar()->SetLimit(std::max(FLayoutWidth, ClientWidth() - 1));
    return;
  }
  // The screen width changed: re-wrap with the caret saved as a byte position.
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

// Characters are laid out anew: a UTF-8 character is as wide as its glyph.
void TTextViewer::SetEncoding(TTextEncoding E) {
  // Same encoding: no relayout and no repaint.
  if (E == FEncoding) return;
  const std::int32_t position = WindowCreated() ? CaretPosition() : 0;
  FEncoding = E;
  // The buffer measures and walks bytes by this flag, so every line must be laid out again.
  FBuffer->SetUtf8(E == TTextEncoding::teUTF8);
  FLayoutWidth = -1;
  SetMaxLineLength(FMaxLineLength);
  if (WindowCreated()) RestorePosition(position);
  InvalidateAll();
}

std::int32_t TTextViewer::CharLengthAt(std::int32_t Pos) {
  if (FEncoding != TTextEncoding::teUTF8) return 1;
  char bytes[4];
  const std::int32_t n = FBuffer->ReadBuffer(bytes, Pos, 4);
  // One byte in Windows-1252 and at the end of the text.
  return n > 0 ? Utf8SequenceLength(bytes, std::size_t(n)) : 1;
}

char32_t TTextViewer::CodePointAt(std::int32_t Pos, std::int32_t& Length) {
  char bytes[4];
  const std::int32_t n = FBuffer->ReadBuffer(bytes, Pos, 4);
  Length = 1;
  // Past the end, and for bytes that are neither ASCII nor a valid sequence, it returns U+FFFD
  // with length 1.
  if (n <= 0) return 0xFFFD;
  Length = Utf8SequenceLength(bytes, std::size_t(n));
  if (Length >= 2) return Utf8CodePoint(bytes, Length);
  const auto byte = static_cast<unsigned char>(bytes[0]);
  return byte < 0x80 ? byte : 0xFFFD;
}

std::int32_t TTextViewer::NextCharPos(std::int32_t Pos) {
  if (FEncoding != TTextEncoding::teUTF8) return Pos + 1;
  const std::int32_t size = TextSize();
  std::int32_t length = 1;
  char32_t cp = CodePointAt(Pos, length);
  // Line breaks, tabs and other control characters stand alone.
  if (!CanCarryMarks(cp)) return Pos + 1;
  Pos += length;
  while (Pos < size) {
    const char32_t next = CodePointAt(Pos, length);
    // Example: "e" followed by U+0301 advances three bytes. After a joiner, the next character
    // joins the cluster whatever it is.
    if (!CanCarryMarks(next) || !(ExtendsCluster(next) || cp == ZeroWidthJoiner)) break;
    Pos += length;
    cp = next;
  }
  return Pos;
}

std::int32_t TTextViewer::PrevCharPos(std::int32_t Pos) {
  if (FEncoding != TTextEncoding::teUTF8) return Pos - 1;
  std::int32_t start = CharStartBefore(Pos);
  std::int32_t length = 1;
  while (start > 0) {
    const char32_t cp = CodePointAt(start, length);
    const std::int32_t before = CharStartBefore(start);
    const char32_t base = CodePointAt(before, length);
    // Walks back while the character extends the one before it, or follows a joiner, and neither
    // is a control character.
    if (!CanCarryMarks(cp) || !CanCarryMarks(base) || !(ExtendsCluster(cp) || base == ZeroWidthJoiner)) break;
    start = before;
  }
  return start;
}

// A valid sequence ending at Pos starts with a lead byte, which no sequence
// before it can hold: the forward walk meets the same boundary.
std::int32_t TTextViewer::CharStartBefore(std::int32_t Pos) {
  if (FEncoding != TTextEncoding::teUTF8 || Pos <= 1) return Pos - 1;
  const std::int32_t from = std::max(0, Pos - 4);
  char bytes[4];
  const std::int32_t n = FBuffer->ReadBuffer(bytes, from, Pos - from);
  // The first k for which the sequence starting k bytes back is exactly k bytes long wins. For
  // example, "é" (two bytes) before Pos gives Pos-2. If no k fits, the step is one byte, as for an
  // invalid byte.
  for (std::int32_t k = 2; k <= n; ++k)
    if (Utf8SequenceLength(bytes + n - k, std::size_t(k)) == k) return Pos - k;
  return Pos - 1;
}

TLineEnd TTextViewer::LineEnd() const { return FirstLineEnd(*FBuffer, FDefaultLineEnd); }

void TTextViewer::DoClear() {
  FSelStartPos = FSelEndPos = 0;
  // Set before clearing, so a cleared document starts in the encoding for new texts, with its
  // layout redone.
  SetEncoding(FNewTextEncoding);
  FBuffer->Clear();
  FIndex.Clear();
  TLinesViewer::DoClear();
}

}  // namespace vesnor
