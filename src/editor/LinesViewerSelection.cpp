// The selection model, the caret movement commands, the mouse and the
// mouse pointer of TLinesViewer.

#include "editor/LinesViewer.h"

#include "editor/QtKeys.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

namespace vesnor {
namespace {

// Interval in milliseconds at which auto-scroll starts, and the longest one; AutoScrollInterval
// divides it as the pointer goes further outside the window.
constexpr int AutoScrollMs = 100;
// Each further 20 pixels outside the window adds one to the divisor of AutoScrollMs.
constexpr int AutoScrollStepPixels = 20;

}  // namespace

// ----------------------------------------------------------- selection

void TLinesViewer::SetSelection(TTextPos Start, TTextPos End, TSelMode Mode) {
  FSelStartPoint = Start;
  FSelEndPoint = End;
  FSelMode = Mode;
  // esSelection is set only for a real span: mode smNone, or equal ends, counts as no selection.
  SetState(esSelection, Mode != smNone && Start != End);
}

void TLinesViewer::InvalidateSelectionChange(TTextPos OldStart, TTextPos OldEnd, TTextPos NewStart, TTextPos NewEnd) {
  if (OldStart != NewStart)
    InvalidateLines(std::min(OldStart.Line, NewStart.Line), std::max(OldStart.Line, NewStart.Line));
  if (OldEnd != NewEnd) InvalidateLines(std::min(OldEnd.Line, NewEnd.Line), std::max(OldEnd.Line, NewEnd.Line));
}

// The pair from a fixed end to the moving one, in order: a column pair has
// its left column first.
void TLinesViewer::ApplySelectionPair(TTextPos Fixed, TTextPos Moving, TSelMode Mode) {
  TTextPos start = Fixed;
  TTextPos end = Moving;
  if (end < start) std::swap(start, end);
  if (Mode == smColumn && start.Column > end.Column) std::swap(start.Column, end.Column);
  // A column selection's rectangle can change on every line it spans, so it repaints the whole
  // view instead of just the moved ends.
  if (Mode == smColumn)
    InvalidateAll();
  else
    InvalidateSelectionChange(FSelStartPoint, FSelEndPoint, start, end);
  SetSelection(start, end, Mode);
}

// The fixed end of a selection that the caret extends: the anchor while it
// is one of the selection's ends (so the caret may cross back over it),
// else the selection's start (a word or whole-text selection).
TTextPos TLinesViewer::FixedSelectionEnd() const {
  if (FAnchor == FSelStartPoint || FAnchor == FSelEndPoint) return FAnchor;
  return FSelStartPoint;
}

// Chooses the mode from the flags forced by a mouse drag or from the held keys; stream wins when
// both stream and column ask.
void TLinesViewer::UpdateSelection() {
  TSelMode mode = smNone;
  if ((FSelectionForce & sfStream) || (FShiftState & ssShift))
    mode = smStream;
  else if ((FSelectionForce & sfColumn) || (FShiftState & ssAlt))
    mode = smColumn;
  const TTextPos caret = Caret();
  // With no mode the selection collapses at the caret and the anchor follows it, so the next
  // extending move starts from here.
  if (mode == smNone) {
    if (FSelMode != smNone) InvalidateAll();
    FAnchor = caret;
    SetSelection(caret, caret, smNone);
    return;
  }
  TTextPos fixed = caret;
  // An existing selection keeps its fixed end; a new one is anchored at the caret as it stands
  // now, which in RunMove is before the move.
  if (FSelMode != smNone)
    fixed = FixedSelectionEnd();
  else
    FAnchor = caret;
  ApplySelectionPair(fixed, caret, mode);
}

void TLinesViewer::ExtendSelectionTo(std::int32_t X, std::int32_t Y) {
  const std::int32_t row = Y / FLineHeight;
  // The row's line, not the screen row: while auto-scroll moves the text,
  // the same pointer position reaches a new line each time.
  if (FTopLine + row == FLastExtendPoint.y() && std::abs(X - FLastExtendPoint.x()) < FAveCharWidth) return;
  // Stores the text line, not the screen row, so the check above sees a scrolled text as a new
  // point.
  FLastExtendPoint = QPoint(X, FTopLine + row);
  MoveCaretToPoint(X, row);
  TTextPos caret = Caret();
  switch (FSelMode) {
    case smColumn: {
      // Past the end of a short line the column counts on in virtual space.
      const std::int64_t textX = X - FLeftMargin + FHScrollOffset;
      // Example: LineLength 10, LineEndX 80, textX 120, FAveCharWidth 8 gives column 10 + 40 / 8 =
      // 15; the min keeps the sum within int32.
      if (FLineInfo.LineEndX < textX && caret.Column <= FLineInfo.LineLength)
        caret.Column =
            FLineInfo.LineLength + static_cast<std::int32_t>(std::min<std::int64_t>(
                                       (textX - FLineInfo.LineEndX) / FAveCharWidth, INT32_MAX - FLineInfo.LineLength));
      ApplySelectionPair(FAnchor, caret, smColumn);
      break;
    }
    case smWords: {
      // Grows by whole words on the pointer's side, keeping the clicked word.
      TTextPos start = FWordSelStart;
      TTextPos end = FWordSelEnd;
      // A caret inside the clicked word changes neither end, so the selection stays that word.
      if (caret < FWordSelStart) {
        start = caret;
        WordStart(start);
      } else if (FWordSelEnd < caret) {
        end = caret;
        WordEnd(end);
      }
      InvalidateSelectionChange(FSelStartPoint, FSelEndPoint, start, end);
      SetSelection(start, end, smWords);
      break;
    }
    default:
      // Without a selection the anchor is the fixed end and the mode becomes stream.
      ApplySelectionPair(FSelMode == smNone ? FAnchor : FixedSelectionEnd(), caret,
                         FSelMode == smNone ? smStream : FSelMode);
      break;
  }
}

// ------------------------------------------------------------ commands

void TLinesViewer::RunMove(void (TLinesViewer::*Move)()) {
  // The first call anchors at the caret's place before the move, so an extending move selects from
  // where the caret was; the second call applies the caret's new place.
  if (FSelMode == smNone) UpdateSelection();
  (this->*Move)();
  UpdateSelection();
}

void TLinesViewer::CmdCopy() {
  // Copies only when a selection with two different ends exists.
  if (FEditorState & esSelection) CopyToClipboard();
}

void TLinesViewer::CmdCancel() {
  // Collapses onto the selection's start and drops the mode; the caret itself is not moved.
  SetSelection(FSelStartPoint, FSelStartPoint, smNone);
  InvalidateAll();
}

void TLinesViewer::MoveToPosition(TTextPos Position) {
  // The line changes only when it differs; SetCaretColumn then sets the column on that line.
  if (Position.Line != FCaretLine) MoveCaretToLine(Position.Line);
  SetCaretColumn(Position.Column);
}

// In the empty space right of a line's end (also of an empty line) the
// caret steps back one character width. The column there is the line's
// length, so the caret's pixel x tells that it stands in that space.
void TLinesViewer::CmdLeft() {
  if (FCaretColumn >= FLineInfo.LineLength && FCaretX + FHScrollOffset > ColumnToX(FLineInfo.LineLength)) {
    MoveCaretToPoint(FCaretX + FLeftMargin - FAveCharWidth, FCaretRow);
  } else if (FCaretColumn > 0) {
    SetCaretColumn(PrevColumn(FCaretColumn));
  } else if (FCaretLine > 0) {
    // At column 0 the caret wraps to the end of the previous line.
    MoveCaretToLine(FCaretLine - 1);
    SetCaretColumn(FLineInfo.LineLength);
  } else {
    QApplication::beep();
  }
}

void TLinesViewer::CmdRight() {
  if (FCaretColumn < FLineInfo.LineLength) {
    SetCaretColumn(NextColumn(FCaretColumn));
  } else if (FCaretLine < FLastLine) {
    // At a line's end, with FWPMode off and room left under the horizontal scroll limit, the caret
    // moves one character width into the space past the end; otherwise it wraps to the next line's
    // start.
    if (!FWPMode && FHScrollOffset + FCaretX + FAveCharWidth < FHorzScrollBar->Limit()) {
      MoveCaretToPoint(FCaretX + FLeftMargin + FAveCharWidth, FCaretRow);
    } else {
      MoveCaretToLine(FCaretLine + 1);
      SetCaretColumn(0);
    }
  } else {
    QApplication::beep();
  }
}

void TLinesViewer::CmdWordLeft() {
  CmdLeft();
  // The word search looks from the column before the stepped-to one, with 0 as the least column.
  TTextPos p{std::max(0, FCaretColumn - 1), FCaretLine};
  WordStart(p);
  MoveToPosition(p);
}

void TLinesViewer::CmdWordRight() {
  // Stepping right first lets a caret at a line's end wrap onto the next line before the search.
  CmdRight();
  TTextPos p = Caret();
  NextWordStart(p);
  MoveToPosition(p);
}

void TLinesViewer::CmdLineStart() { SetCaretColumn(0); }

void TLinesViewer::CmdLineEnd() { SetCaretColumn(FLineInfo.LineLength); }

void TLinesViewer::CmdLineUp() {
  if (FCaretLine == 0)
    QApplication::beep();
  else
    MoveCaretToLine(FCaretLine - 1);
}

void TLinesViewer::CmdLineDown() {
  if (FCaretLine >= FLastLine)
    QApplication::beep();
  else
    MoveCaretToLine(FCaretLine + 1);
}

// A page is one row less than the visible rows: with 30 rows the caret moves 29 lines.
void TLinesViewer::CmdPageUp() { MoveCaretToLine(FCaretLine - (FVisibleRows - 1)); }

void TLinesViewer::CmdPageDown() { MoveCaretToLine(FCaretLine + (FVisibleRows - 1)); }

void TLinesViewer::CmdTextStart() {
  MoveCaretToLine(0);
  SetCaretColumn(0);
}

void TLinesViewer::CmdTextEnd() {
  MoveCaretToLine(FLastLine);
  SetCaretColumn(FLineInfo.LineLength);
}

void TLinesViewer::CmdScrollUp() {
  std::int32_t line = FTopLine + FCaretRow - 1;
  // The last row is only partly shown when the client height is below rows times line height, for
  // example 470 pixels for 30 rows of 16.
  const bool partial = ClientHeight() < FVisibleRows * FLineHeight;
  if (partial && FCaretRow == FVisibleRows - 2) --line;
  ScrollToLine(line, true);
  AfterLineScroll();
}

void TLinesViewer::CmdScrollDown() {
  ScrollToLine(FTopLine + FCaretRow + 1, true);
  AfterLineScroll();
}

// The caret stays on its row; its line and column follow the text there.
void TLinesViewer::AfterLineScroll() {
  FCaretLine = FTopLine + FCaretRow;
  FLineInfo = GetLineInfo(FCaretLine);
  std::int64_t x = FHScrollOffset + FCaretX;
  // Keeps the caret's pixel x, so a scroll by lines keeps its horizontal place as nearly as the
  // new line allows.
  XToColumn(x, FCaretColumn);
  ScrollToX(x, false);
  UpdateCaretPos();
}

// --------------------------------------------------------------- mouse

std::int32_t TLinesViewer::LineLengthOf(std::int32_t Line) { return GetLineInfo(Line).LineLength; }

void TLinesViewer::mousePressEvent(QMouseEvent* Event) {
  Guarded([&] { MouseDown(Event, false); });
}

void TLinesViewer::mouseDoubleClickEvent(QMouseEvent* Event) {
  Guarded([&] { MouseDown(Event, true); });
}

void TLinesViewer::MouseDown(QMouseEvent* Event, bool DoubleClick) {
  if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
  // Focus is still taken first; presses other than the left button, and presses during a margin
  // drag, do nothing more.
  if ((FEditorState & esDragging) || Event->button() != Qt::LeftButton) return;
  FShiftState = ShiftStateFromQt(Event->modifiers());
  const QPoint pos = Event->position().toPoint();
  FLastMousePos = pos;
  // No text line is -1, so the first ExtendSelectionTo after a press is never skipped as the same
  // point.
  FLastExtendPoint = QPoint(-1, -1);
  if (FAutoScroll) FAutoScrollTimer.start(AutoScrollMs);
  // A press on a margin line starts a margin drag instead of a selection; esMouseSelecting stays
  // unset.
  if (FCursorStates & csOnMarginLine) {
    ShowMarginLine(pos.x());
    SetState(esDragging, true);
    return;
  }
  if (FShiftState & ssShift) {
    // A shift-click without a selection starts a stream selection at the anchor.
    if (FSelMode == smNone) SetSelection(FAnchor, FAnchor, smStream);
    ExtendSelectionTo(pos.x(), pos.y());
  } else {
    MoveCaretToPoint(pos.x(), pos.y() / FLineHeight);
    FAnchor = Caret();
    if (FEditorState & esSelection) InvalidateAll();
    // True left of the part of the left margin that is still on screen.
    const bool inMargin = pos.x() < std::max<std::int64_t>(0, FLeftMargin - FHScrollOffset);
    if (!DoubleClick) {
      const bool column = FShiftState & ssAlt;
      SetSelection(FAnchor, FAnchor, column ? smColumn : smStream);
      // The forced flag keeps the mode during the drag even when Shift or Alt is let go; release
      // clears it.
      FSelectionForce = column ? sfColumn : sfStream;
    } else if (!inMargin) {
      FWordSelStart = FWordSelEnd = FAnchor;
      WordStart(FWordSelStart);
      WordEnd(FWordSelEnd);
      SetSelection(FWordSelStart, FWordSelEnd, smWords);
      InvalidateLines(FAnchor.Line, FAnchor.Line);
    } else {
      // A double-click in the margin selects the whole text, up to the end of the last line.
      SetSelection({0, 0}, {LineLengthOf(FLastLine), FLastLine}, smStream);
      InvalidateAll();
    }
  }
  SetState(esMouseSelecting, true);
}

void TLinesViewer::mouseMoveEvent(QMouseEvent* Event) {
  const QPoint pos = Event->position().toPoint();
  FLastMousePos = pos;
  Guarded([&] {
    if (FEditorState & esMouseSelecting) ExtendSelectionTo(pos.x(), pos.y());
    if ((FEditorState & esDragging) && FMarginLineX >= 0) {
      const std::int64_t leftLine = FLeftMargin - FHScrollOffset;
      const int rightLine = ClientWidth() - FRightMargin;
      const std::int32_t position = CaretPosition();
      // The margin line nearer the pointer moves: with ClientWidth 800 and FRightMargin 20 the
      // right line is at 780; a pointer at 700 with the left line at 40 sets the right margin to
      // 100.
      if (std::abs(pos.x() - rightLine) < std::abs(pos.x() - leftLine))
        SetRightMargin(ClientWidth() - pos.x());
      else
        SetLeftMargin(static_cast<std::int32_t>(std::min<std::int64_t>(FHScrollOffset + pos.x(), ClientWidth())));
      // The caret goes back to the same text position, which the margin change moved on screen.
      RestorePosition(position);
      InvalidateAll();
      ShowMarginLine(pos.x());
    }
    UpdateMouseCursor(pos.x(), pos.y() / FLineHeight);
  });
}

void TLinesViewer::mouseReleaseEvent(QMouseEvent* Event) {
  if (Event->button() != Qt::LeftButton) return;
  Guarded([&] {
    if (FEditorState & esMouseSelecting) {
      SetState(esMouseSelecting, false);
      FSelectionForce = 0;
      // A click without a drag leaves equal ends, and the selection drops to smNone.
      if (FSelStartPoint == FSelEndPoint) {
        SetSelection(FSelStartPoint, FSelEndPoint, smNone);
        InvalidateAll();
      }
      FAutoScrollTimer.stop();
    }
    if (FEditorState & esDragging) {
      SetState(esDragging, false);
      ShowMarginLine(-1);
      FAutoScrollTimer.stop();
      InvalidateAll();
    }
  });
}

void TLinesViewer::ShowMarginLine(int X) {
  // Repaints the old one-pixel column, then the new one; a negative X hides the line.
  if (FMarginLineX >= 0) update(QRect(FMarginLineX, 0, 1, ClientHeight()));
  FMarginLineX = X;
  if (X >= 0) update(QRect(X, 0, 1, ClientHeight()));
}

int TLinesViewer::AutoScrollInterval(int X, int Y) const {
  int distance = 0;
  if (X < 0 || Y < 0)
    distance = std::abs(std::min(X, Y));
  else if (X >= ClientWidth() || Y >= ClientHeight())
    distance = std::max(X - ClientWidth(), Y - ClientHeight());
  // Example: X = -45 and Y = 10 give distance 45 and d = 45 / 20 + 1 = 3, so the next tick comes
  // after 100 / 3 = 33 ms.
  const int d = distance > 0 ? distance / AutoScrollStepPixels + 1 : 1;
  return AutoScrollMs / d;
}

void TLinesViewer::AutoScrollTick() {
  // Ticks do nothing unless a selection or a margin drag is in progress.
  if (!(FEditorState & (esMouseSelecting | esDragging))) return;
  // While the button is held every move comes here, also outside the
  // window, so the last one is where the pointer is.
  QMouseEvent move(QEvent::MouseMove, FLastMousePos, mapToGlobal(FLastMousePos), Qt::NoButton, Qt::LeftButton,
                   QApplication::keyboardModifiers());
  // Replays the last pointer position, so selecting or dragging goes on while the pointer stands
  // still.
  mouseMoveEvent(&move);
  // Rearmed each tick, so the speed follows the pointer's distance from the window.
  FAutoScrollTimer.start(AutoScrollInterval(FLastMousePos.x(), FLastMousePos.y()));
}

// --------------------------------------------------------- the pointer

void TLinesViewer::SetCursorState(TCursorStates Flags, bool On) {
  const auto states = static_cast<TCursorStates>(On ? FCursorStates | Flags : FCursorStates & ~Flags);
  // Unchanged flags skip setCursor.
  if (states == FCursorStates) return;
  FCursorStates = states;
  UpdatePointer();
}

void TLinesViewer::UpdatePointer() {
  // Shapes in order of priority: busy, dragging text, on a margin line, in the margin or over the
  // selection, else the saved shape.
  Qt::CursorShape shape = FCursorSave;
  if (FCursorStates & csBusy)
    shape = Qt::WaitCursor;
  else if (FCursorStates & csDraggingText)
    shape = Qt::DragMoveCursor;
  else if (FCursorStates & csOnMarginLine)
    shape = Qt::SplitHCursor;
  else if (FCursorStates & (csInMargin | csOverSelection))
    shape = Qt::ArrowCursor;
  setCursor(shape);
}

TCursorStates TLinesViewer::MarginCursorFlags(std::int32_t X, bool ScreenWidthWrap) const {
  TCursorStates flags = 0;
  const int rightLine = ClientWidth() - FRightMargin;
  // A margin line is hit only at its exact pixel; the right one counts only with ScreenWidthWrap.
  if (FDragMargin && (X == FLeftMargin - FHScrollOffset || (ScreenWidthWrap && X == rightLine)))
    flags |= csOnMarginLine;
  if (X < std::max<std::int64_t>(0, FLeftMargin - FHScrollOffset) || (ScreenWidthWrap && X > rightLine))
    flags |= csInMargin;
  return flags;
}

void TLinesViewer::UpdateMouseCursor(std::int32_t X, std::int32_t) {
  // ScreenWidthWrap is false here, so only the left margin can set either flag.
  const TCursorStates flags = MarginCursorFlags(X, false);
  SetCursorState(csOnMarginLine, flags & csOnMarginLine);
  SetCursorState(csInMargin, flags & csInMargin);
}

}  // namespace vesnor
