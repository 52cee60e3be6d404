// The larger actions of TBigEditor: column paste, drag and drop of the
// selection, case changes, and find and replace.

#include "editor/BigEditor.h"

#include "editor/QtKeys.h"
#include "textengine/TextErrors.h"

#include <QCursor>
#include <QMouseEvent>

#include <algorithm>
#include <chrono>
#include <exception>

namespace vesnor {
namespace {

// A byte counts as lower case for a–z and for 224–246 and 248–254. IsUpper takes the same ranges
// 32 lower, so the conversions shift by exactly 32 ('a' 97 becomes 'A' 65) and leave every other
// byte unchanged.
bool IsLower(unsigned char B) { return (B >= 'a' && B <= 'z') || (B >= 224 && B <= 246) || (B >= 248 && B <= 254); }
bool IsUpper(unsigned char B) { return (B >= 'A' && B <= 'Z') || (B >= 192 && B <= 214) || (B >= 216 && B <= 222); }
unsigned char ToUpper(unsigned char B) { return IsLower(B) ? static_cast<unsigned char>(B - 32) : B; }
unsigned char ToLower(unsigned char B) { return IsUpper(B) ? static_cast<unsigned char>(B + 32) : B; }

// Splits at LF and drops one CR before each LF or at the end. For example, "ab\r\ncd\n" gives
// {"ab","cd"}: a trailing LF adds no empty line, an empty block gives none, and "\n\n" gives two
// empty lines.
std::vector<std::string> BlockLines(const std::string& Block) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < Block.size()) {
    std::size_t end = Block.find('\n', from);
    if (end == std::string::npos) end = Block.size();
    std::size_t stop = end;
    if (stop > from && Block[stop - 1] == '\r') --stop;
    lines.push_back(Block.substr(from, stop - from));
    from = end + 1;
  }
  return lines;
}

}  // namespace

// --------------------------------------------------------------- column paste

// Each line of the block goes under the one before, at the caret's pixel x;
// short lines are padded with spaces, and new lines are added at the end.
std::int32_t TBigEditor::PasteColumn(const std::string& Block, std::int32_t Pos) {
  const std::vector<std::string> lines = BlockLines(Block);
  LocatePosition(Pos);
  std::int32_t line = Cur().Line;
  // x is the pixel offset of Pos within its line. Every block line is placed at this same x.
  const std::int64_t x = Buffer()->TextWidth(Cur().Start, Pos);
  std::int32_t end = Pos;
  // The width is at least 1, so the padding division below can never divide by zero.
  const std::int32_t space = std::max(1, Buffer()->CharWidth(' '));
  const std::string newLine(LineEndText(LineEnd()));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Form-feed display lines are stepped over, so a block line never goes onto one.
    SeekLine(line);
    while (Cur().IsFormFeed && NextDisplayLine()) line = Cur().Line;
    std::int32_t at = 0;
    if (Cur().Line != line) {
      // Past the last line: a new line at the end of the text.
      if (!RoomFor(static_cast<std::int32_t>(newLine.size()))) {
        Beep();  // the text is full
        return end;
      }
      // Appending a line end creates the missing line. SeekLine runs again so that Cur() describes
      // that new empty line.
      EditInsert(TextSize(), newLine);
      SeekLine(line);
    }
    // A line at least x wide takes the text at the character under x. A shorter line is padded
    // instead: width 40, x 100 and space 8 give (100-40)/8 = 7 blanks, which end at 96 because the
    // division rounds down.
    if (Cur().Width >= x) {
      at = PositionAtX(x);
    } else {
      const std::int32_t lineEnd = Cur().Start + Cur().Count;
      const auto blanks = static_cast<std::int32_t>(std::min<std::int64_t>((x - Cur().Width) / space, INT32_MAX));
      at = lineEnd + EditInsert(lineEnd, std::string(static_cast<std::size_t>(blanks), ' '));
      // EditInsert returns the bytes actually inserted, so fewer than asked means the text is
      // full.
      if (at < lineEnd + blanks) return at;  // the text is full
    }
    const std::int32_t inserted = EditInsert(at, lines[i]);
    end = at + inserted;
    if (inserted < static_cast<std::int32_t>(lines[i].size())) return end;
    // Every block line except the last needs a following line. If the pasted line is the last one,
    // a line end is appended and the position is located again before stepping to the next line.
    if (i + 1 < lines.size()) {
      LocatePosition(end);
      if (IsLastLine()) {
        if (!RoomFor(static_cast<std::int32_t>(newLine.size()))) {
          Beep();
          return end;
        }
        EditInsert(TextSize(), newLine);
      }
      LocatePosition(end);
      line = Cur().Line + 1;
    }
  }
  return end;
}

// ----------------------------------------------------------- drag and drop

void TBigEditor::UpdateMouseCursor(std::int32_t X, std::int32_t Row) {
  TTextViewer::UpdateMouseCursor(X, Row);
  bool over = false;
  const std::int32_t line = TopLine() + Row;
  // The pointer can be over the selection only on a selected line that exists and only outside the
  // margin.
  if ((EditorState() & esSelection) && line >= SelStartPoint().Line && line <= SelEndPoint().Line &&
      line <= LastLine() && !(CursorStates() & (csInMargin | csOnMarginLine))) {
    // Widget x becomes text x: X 120, margin 30 and scroll 50 give 140.
    const std::int64_t textX = X - LeftMargin() + HScrollOffset();
    const TCursorKeep keep(*this);
    SeekLine(line);
    if (SelMode() == smColumn) {
      // In column mode the test is by pixels, with the left edge inclusive and the right edge
      // exclusive. In stream mode a point past the line's end is never over the selection.
      over = textX >= ColumnLeftX() && textX < ColumnRightX();
    } else if (textX < Cur().Width) {
      const std::int32_t pos = PositionAtX(textX);
      over = pos >= SelStartPos() && pos < SelEndPos();
    }
  }
  SetCursorState(csOverSelection, over);
}

void TBigEditor::mousePressEvent(QMouseEvent* Event) {
  const QPoint pos = Event->position().toPoint();
  // Only a left press outside a running drag or mouse selection can start a drag. The row is the
  // pointer's y divided by the line height.
  if (Event->button() == Qt::LeftButton && !(EditorState() & (esDragging | esMouseSelecting))) {
    Guarded([&] { UpdateMouseCursor(pos.x(), pos.y() / LineHeight()); });
    if (CursorStates() & csOverSelection) {
      if (focusPolicy() & Qt::ClickFocus) setFocus(Qt::MouseFocusReason);
      SetCursorState(csDraggingText, true);
      // DropText returns the caret to this position if the edit is refused.
      FEditCaretPos = CaretPosition();
      SetState(esDragging, true);
      // The base viewer never sees this press, so it starts no new selection.
      return;
    }
  }
  TTextViewer::mousePressEvent(Event);
}

void TBigEditor::mouseMoveEvent(QMouseEvent* Event) {
  if (!TextDragging()) {
    TTextViewer::mouseMoveEvent(Event);
    return;
  }
  const QPoint pos = Event->position().toPoint();
  // The caret shows where the text would go.
  Guarded([&] { MoveCaretToPoint(pos.x(), std::clamp(pos.y() / LineHeight(), 0, std::max(0, VisibleRows() - 1))); });
}

void TBigEditor::mouseReleaseEvent(QMouseEvent* Event) {
  if (!TextDragging() || Event->button() != Qt::LeftButton) {
    TTextViewer::mouseReleaseEvent(Event);
    return;
  }
  SetCursorState(csDraggingText, false);
  SetState(esDragging, false);
  // With Ctrl held the text is copied; otherwise it is moved.
  const bool copy = ShiftStateFromQt(Event->modifiers()) & ssCtrl;
  Guarded([&] { DropText(copy); });
  // DropText sets esDropping only once it starts editing. Clearing it here covers every path
  // through DropText.
  SetState(esDropping, false);
}

void TBigEditor::DropText(bool Copy) {
  if (EditRefused()) {
    // Nothing moves: the caret goes back to where the drag began.
    GotoPosition(FEditCaretPos, false);
    FEditCaretPos = 0;
    InvalidateAll();
    return;
  }
  // blanks is the padding needed when the caret stands right of a line's end.
  const std::int32_t blanks = PaddingAtCaret();
  const std::int32_t drop = CaretPosition();
  const TSelMode mode = SelMode();
  std::int32_t start = SelStartPos(), end = SelEndPos();
  // Right of a line's end the text goes after the padding: that is onto the
  // selection only where the selection runs on past that line's end.
  bool inside = blanks == 0 ? drop >= start && drop <= end : drop > start && drop < end;
  if (mode == smColumn) {
    const std::int64_t x = CaretX() + HScrollOffset();
    // For a column, the caret's line must be within the selected lines and x within both pixel
    // edges, inclusive.
    inside = CaretLine() >= SelStartPoint().Line && CaretLine() <= SelEndPoint().Line && x >= ColumnLeftX() &&
             x <= ColumnRightX();
  }
  if (inside) {
    // Dropped onto itself: nothing moves.
    const TTextPos caret = Caret();
    const TTextPos at = SelEndPoint();
    SetAnchor(at);
    SetSelection(at, at, smNone);
    MoveCaretToLine(caret.Line);
    SetCaretColumn(caret.Column);
    InvalidateAll();
    return;
  }
  SetState(esDropping, true);
  std::int32_t target = drop;
  if (blanks > 0) {
    // Padding at drop 50 with selection 60..70 and 3 blanks gives target 53 and selection 63..73.
    const std::int32_t padded = EditInsert(drop, std::string(static_cast<std::size_t>(blanks), ' '));
    target = drop + padded;
    // Padding before the selection moves it.
    if (drop <= start) {
      start += padded;
      end += padded;
    }
  }
  if (mode == smColumn) {
    // The block is copied before the column can be deleted.
    const std::string block = CopyColumnText();
    const std::int32_t dropLine = CaretLine();
    std::int64_t x = CaretX() + HScrollOffset();
    if (!Copy) {
      // Deleting the column shifts a right-of-column x on the selected lines left by the column's
      // width. Column 100..160 with x 200 gives 140. The target is then found again on the drop
      // line, falling back to the line's end.
      if (dropLine >= SelStartPoint().Line && dropLine <= SelEndPoint().Line && x > ColumnRightX())
        x -= ColumnRightX() - ColumnLeftX();
      DeleteColumnSelection(false);
      SeekLine(dropLine);
      target = Cur().Width >= x ? PositionAtX(x) : Cur().Start + Cur().Count;
    }
    Collapse();
    PasteColumn(block, target);
    GotoPosition(target, false);
  } else if (mode == smStream || mode == smWords) {
    const std::string text = Buffer()->GetText(start, end - start);
    const auto size = static_cast<std::int32_t>(text.size());
    // Deleting the selection first moves a later target left by its size. Selection 10..15 and
    // target 30 give 25.
    if (target > start && !Copy) target -= size;
    if (!Copy) EditDelete(start, size);
    const std::int32_t inserted = EditInsert(target, text);
    const TTextPos from = PointOf(target);
    const TTextPos to = PointOf(target + inserted);
    GotoPosition(target + inserted, false);
    // The inserted text becomes the new stream selection, with the caret at its end.
    SetAnchor(from);
    SetSelection(from, to, smStream);
  } else {
    throw EInternalError(EditorMessages::WrongSelectionMode);
  }
  // The buffer's undo group is closed once every edit of the drop is done.
  Buffer()->CloseUndoGroup();
  InvalidateAll();
}

void TBigEditor::SetSelection(TTextPos Start, TTextPos End, TSelMode Mode) {
  TTextViewer::SetSelection(Start, End, Mode);
  // The pointer state is refreshed because the selection changed under a still pointer. A zero
  // line height would make the row division invalid, so that case is skipped.
  if ((EditorState() & esMouseSelecting) || !isVisible() || LineHeight() <= 0) return;
  const QPoint pointer = mapFromGlobal(QCursor::pos());
  if (rect().contains(pointer)) UpdateMouseCursor(pointer.x(), pointer.y() / LineHeight());
}

// --------------------------------------------------------------- case

void TBigEditor::CycleCase() {
  if (EditRefused()) return;
  // Without a selection, the word right of the caret is selected. If there is none, only a repaint
  // follows.
  if (!(EditorState() & esSelection) && !SelectWordRight()) {
    InvalidateAll();
    return;
  }
  const std::int32_t start = SelStartPos(), end = SelEndPos();
  // In UTF-8 the bytes past ASCII belong to longer characters: a byte-wise
  // case change would break them, so only ASCII letters change there.
  const bool utf8 = Encoding() == TTextEncoding::teUTF8;
  const auto letter = [utf8](unsigned char B) -> unsigned char { return utf8 && B >= 0x80 ? 0 : B; };
  // The first two bytes choose the change. "hello" becomes "Hello", "Hello" becomes "HELLO", and
  // "HELLO" becomes "hello". A single upper-case letter has second 0, so it is lowered.
  const auto first = letter(static_cast<unsigned char>(*Buffer()->GetCharPtr(start)));
  const auto second = end - start >= 2 ? letter(static_cast<unsigned char>(*Buffer()->GetCharPtr(start + 1))) : 0;
  enum { ccCapitalise, ccUpper, ccLower } change;
  if (IsLower(first))
    change = ccCapitalise;
  else if (IsUpper(first) && IsLower(second))
    change = ccUpper;
  else if (IsUpper(first))
    change = ccLower;
  else {
    Beep();
    return;
  }
  const TBusyMode busy(*this, 0);
  // FCompoundEdit stays true only while the bytes are replaced, and is reset before any exception
  // goes on.
  FCompoundEdit = true;
  try {
    FCaretBeforeEdit = CaretPosition();
    // The span is captured before the bytes change, so RelayoutAfterEdit can lay out the edited
    // range.
    TEditSpan span = SpanBeforeEdit(start, end - start);
    bool wordStart = true;
    for (std::int32_t pos = start; pos < end; ++pos) {
      const auto byte = static_cast<unsigned char>(*Buffer()->GetCharPtr(pos));
      if (utf8 && byte >= 0x80) {
        // A multi-byte character that is a word character ends the word's start; one that is not a
        // word character leaves wordStart as it was.
        wordStart = wordStart && !WordCharAt(pos);
        continue;
      }
      if (!IsWordChar(byte)) {
        wordStart = true;
        continue;
      }
      unsigned char wanted = byte;
      if (change == ccUpper)
        wanted = ToUpper(byte);
      else if (change == ccLower || !wordStart)
        wanted = ToLower(byte);
      else
        wanted = ToUpper(byte);
      wordStart = false;
      // Only bytes whose case actually changes are written.
      if (wanted != byte) Buffer()->ReplaceChar(pos, static_cast<char>(wanted));
    }
    RelayoutAfterEdit(span, 0);
  } catch (...) {
    FCompoundEdit = false;
    throw;
  }
  FCompoundEdit = false;
  Buffer()->CloseUndoGroup();
  // Setting the same selection again refreshes the over-selection pointer state.
  SetSelection(SelStartPoint(), SelEndPoint(), SelMode());
  InvalidateAll();
}

// ------------------------------------------------------- find and replace

TSearchHit TBigEditor::StartSearch(const std::string& Text, std::uint32_t Options) {
  SetSearchOptions(Options);
  // Options and text are set first because SearchAgain reads them.
  SetSearchText(Text);
  setFocus();
  return SearchAgain();
}

TSearchHit TBigEditor::StartReplace(const std::string& Text, std::uint32_t Options, const std::string& Replacement) {
  std::string translated;
  TranslateSearchText(Replacement, translated);
  // The replacement is stored before the search, since SearchAgain may insert it at once.
  FReplaceText = CutSearchText(std::move(translated));
  return StartSearch(Text, Options);
}

TSearchHit TBigEditor::SearchAgain() {
  // A replace in a document that refuses edits finds nothing.
  if ((SearchOptions() & (foReplace | foReplaceAll)) && EditRefused()) return {false, {}};
  if (SearchOptions() & foReplaceAll) {
    ReplaceAll();
    return {true, {}};
  }
  if ((SearchOptions() & foReplace) && (EditorState() & esSelection) && SelMode() != smColumn &&
      SelectionIsOccurrence()) {
    // The selection is replaced only when it is a match. The caret goes after the inserted text,
    // and the base search then looks for the next match.
    const std::int32_t pos = PrepareInsert();
    GotoPosition(pos + EditInsert(pos, FReplaceText), false);
    Collapse();
  }
  return TTextViewer::SearchAgain();
}

// The selection's bytes are the search text's, or (folding UTF-8) the
// search finds exactly the selection.
bool TBigEditor::SelectionIsOccurrence() {
  const std::string& text = SearchText();
  // The size is compared first, so the selected text is fetched only when the lengths agree.
  if (SelectionSize() == static_cast<std::int32_t>(text.size()) && GetSelText() == text) return true;
  const TFindOptions options = DocumentFindOptions(SearchOptions());
  // Only a UTF-8 search that folds case can match bytes that differ.
  if (!(options & foUtf8) || (options & foMatchCase)) return false;
  return Buffer()->IsOccurrence(SelStartPos(), SelectionSize(), text, options);
}

// Every hit replaced in one pass on the stream, laid out once afterwards
// and undone as one step.
void TBigEditor::ReplaceAll() {
  TEditStream* stream = EditStream();
  const std::string& text = SearchText();
  if (text.empty() || !stream) return;
  const bool down = SearchOptions() & foDown;
  const bool selected = (EditorState() & esSelection) && SelMode() != smColumn;
  // Down starts at the selection's start or the caret. Up starts one byte before the selection's
  // end or the caret, so caret 40 starts at 39.
  const std::int32_t pos =
      selected ? (down ? SelStartPos() : SelEndPos() - 1) : (down ? CaretPosition() : CaretPosition() - 1);
  FCaretBeforeEdit = CaretPosition();
  Collapse();
  TReplaceAllResult result;
  std::exception_ptr failure;
  {
    // The layout is stale until the run ends: nothing is painted from it.
    const TFormatHold hold(*this);
    const TPaintHold noPaint(*this);
    SetState(esSearching, true);
    try {
      // The busy total is the span to cover: size 1000 with pos 200 going down gives 800.
      const TBusyMode busy(*this, down ? TextSize() - pos : pos);
      stream->ReplaceAll(pos, text, DocumentFindOptions(SearchOptions()), FReplaceText, ReplaceProgress(), result);
    } catch (...) {
      // The exception is held so that esSearching is reset and the partial result is laid out
      // before it is rethrown.
      failure = std::current_exception();
    }
    SetState(esSearching, false);
  }
  // What was replaced before a failure stays, as one undo step.
  if (result.Count > 0) {
    Buffer()->CloseUndoGroup();
    // Layout is rebuilt only from the first replaced position.
    RebuildLayoutFrom(result.First);
  }
  if (failure) std::rethrow_exception(failure);
  if (result.Count > 0) GotoPosition(result.Last, false);
  // The anchor moves to the caret, which leaves no selection.
  SetAnchor(Caret());
  MoveCaretToLine(CaretLine());
  SetCaretColumn(CaretColumn());
  InvalidateAll();
  if (OnReplaceAll) OnReplaceAll(this, result.Count);
}

// Asking the user whether to stop dispatches every waiting event, which
// costs far more than replacing one hit: it is done a few times a second.
TReplaceProgress TBigEditor::ReplaceProgress() {
  // asked starts at the clock's epoch, so the first call asks at once. Each returned callback
  // keeps its own time and returns true without asking until AbortCheckInterval has passed.
  return [this, asked = std::chrono::steady_clock::time_point{}](std::int32_t Done, std::int32_t) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (now - asked < AbortCheckInterval) return true;
    asked = now;
    return CheckAbort(Done);
  };
}

}  // namespace vesnor
