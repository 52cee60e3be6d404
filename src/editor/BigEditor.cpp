/*
 * Turns the text viewer into an editor. Each command first asks EditRefused whether the text is
 * write protected. Edits then go through PrepareInsert, EditInsert and EditDelete, which change
 * the buffer, measure what really changed, lay out again only that span and repaint the rows it
 * touched. The edit stream calls SaveUndoState before it records an edit and RestoreUndoState
 * while undoing, and UndoRedo applies those stored values once the layout is rebuilt. The state
 * bits (modified, empty, undo, redo, read-only, clipboard text) follow the stream's hooks and the
 * clipboard's change signal.
 */
#include "editor/BigEditor.h"

#include "editor/FlagScope.h"
#include "textengine/TextErrors.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <algorithm>

namespace vesnor {
namespace {

// Typed text character by character, a surrogate pair kept together.
QStringList Characters(const QString& Text) {
  QStringList characters;
  for (qsizetype i = 0; i < Text.size(); ++i) {
    // Takes two code units only when a high surrogate is followed by a low one; "a", a surrogate
    // pair and "b" give three entries, and a lone high surrogate at the end is one entry of one
    // unit.
    const qsizetype n = Text[i].isHighSurrogate() && i + 1 < Text.size() && Text[i + 1].isLowSurrogate() ? 2 : 1;
    characters << Text.mid(i, n);
    // Skips the low surrogate of a pair, since the loop's own increment adds one more.
    i += n - 1;
  }
  return characters;
}

}  // namespace
TBigEditor::TBigEditor(TPrompter& Prompter, QWidget* AOwner) : TTextViewer(Prompter, AOwner) {
  // Only the editor's own key range gets its defaults here.
  for (int index = ViewerKeyCount; index < EditorKeyCount; ++index) SetKey(index, EditorKeys[index].Default);
  SetInsertOn(true);
  // In a constructor the call resolves to this class's SetBuffer, so the undo and state hooks are
  // installed on the first stream.
  SetBuffer(std::make_unique<TEditStream>());
  // Stands in for the clipboard-viewer chain: the state bit follows the clipboard.
  if (QClipboard* clipboard = QGuiApplication::clipboard())
    connect(clipboard, &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
  // Sets the clipboard bit at once, before any change signal has arrived.
  ClipboardChanged();
}

TBigEditor::~TBigEditor() = default;

void TBigEditor::ClipboardChanged() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  SetState(esClipboardText, data && data->hasText());
}

void TBigEditor::Beep() {
  // CmdPaste compares this counter before and after a paste, so a failed paste beeps only once.
  ++FBeepCount;
  emit Beeped();
  QApplication::beep();
}

// ------------------------------------------------------------------ buffer

void TBigEditor::SetBuffer(std::unique_ptr<TLinesBuffer> B) {
  TTextViewer::SetBuffer(std::move(B));
  // Hooks and state bits are set only when the new buffer is an edit stream; other buffer kinds
  // leave them as they were.
  TEditStream* stream = EditStream();
  if (!stream) return;
  // Before each recorded edit the stream asks for the caret, selection and linking to store with
  // it.
  stream->OnSaveUndo = [this](std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd, std::uint8_t& Mode,
                              bool& Linked) { SaveUndoState(CaretPos, SelStart, SelEnd, Mode, Linked); };
  stream->OnUndo = [this](std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd, std::uint8_t Mode) {
    RestoreUndoState(CaretPos, SelStart, SelEnd, Mode);
  };
  stream->OnModified = [this](TTextBuffer& Sender) {
    SetState(esModified, Sender.Modified());
    SetState(esEmpty, Sender.Size() == 0);
  };
  stream->SetOnUndoChange([this] {
    // EditStream() is checked again because the buffer may have been replaced by another kind
    // since the hook was installed.
    SetState(esCanUndo, EditStream() && EditStream()->UndoCount() >= 1);
    SetState(esCanRedo, EditStream() && EditStream()->RedoCount() >= 1);
  });
  // Commands refuse edits of a protected text before they start; an edit
  // that still reaches the text is refused there, and told all the same.
  stream->OnWriteProtect = [this](TTextBuffer&) { TellWriteProtected(); };
  // No hook has fired for the new stream yet, so the state bits are read from it directly.
  SetState(esReadOnly, stream->ReadOnly());
  SetState(esModified, stream->Modified());
  SetState(esCanUndo, stream->UndoCount() >= 1);
  SetState(esCanRedo, stream->RedoCount() >= 1);
}

void TBigEditor::BufferChanged() {
  SetState(esEmpty, TextSize() == 0);
  if (TEditStream* stream = EditStream()) {
    SetState(esCanUndo, stream->UndoCount() >= 1);
    SetState(esCanRedo, stream->RedoCount() >= 1);
  }
  // OnChange is told only after the state bits match the new text.
  if (OnChange) OnChange(this);
}

std::int32_t TBigEditor::MaxUndoLevels() const { return EditStream() ? EditStream()->MaxUndoLevels() : 0; }

void TBigEditor::SetMaxUndoLevels(std::int32_t Levels) {
  if (TEditStream* stream = EditStream()) stream->SetMaxUndoLevels(Levels);
}

bool TBigEditor::ReadOnly() const { return EditStream() && EditStream()->ReadOnly(); }

// esReadOnly is read back from the stream, so without an edit stream it stays false whatever On
// is.
void TBigEditor::SetReadOnly(bool On) { SetWriteProtection(On); }

void TBigEditor::SetWriteProtection(bool On) {
  if (TEditStream* stream = EditStream()) stream->SetReadOnly(On);
  SetState(esReadOnly, ReadOnly());
}

void TBigEditor::TellWriteProtected() {
  // The handler in OnWriteProtect replaces the default error message.
  FWriteProtectNotice.Tell([this] {
    if (OnWriteProtect)
      OnWriteProtect(*Buffer());
    else
      ShowException(EWriteProtectError(TextMessages::WriteProtected));
  });
}

bool TBigEditor::EditRefused() {
  if (!ReadOnly()) return false;
  TellWriteProtected();
  return true;
}

bool TBigEditor::RoomFor(std::int32_t Count) {
  // A MaxTextSize of zero or less means no limit. The sum is taken in 64 bits so it cannot
  // overflow; with a maximum of 100 and size 98, a Count of 2 fits and 3 does not.
  return MaxTextSize() <= 0 || static_cast<std::int64_t>(TextSize()) + Count <= MaxTextSize();
}

// The stream asks before it records an edit.
void TBigEditor::SaveUndoState(std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd, std::uint8_t& Mode,
                               bool& Linked) {
  SelStart = SelStartPos();
  SelEnd = SelEndPos();
  Mode = SelMode();
  // The edit joins the previous undo step during a compound edit, a search, a drop, or in column
  // mode, so a multi-part change undoes as one.
  Linked = FCompoundEdit || (EditorState() & (esSearching | esDropping)) || SelMode() == smColumn;
  // A command that stored its own caret (backspace stores the caret before stepping left) wins
  // over the caret before the edit; clearing it makes it apply to this one record only.
  CaretPos = FEditCaretPos >= 1 ? FEditCaretPos : FCaretBeforeEdit;
  FEditCaretPos = 0;
}

void TBigEditor::RestoreUndoState(std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd,
                                  std::uint8_t Mode) {
  // The selection is set at once, while the mode and caret wait in fields until UndoRedo has
  // rebuilt the layout.
  SetSelPositions(SelStart, SelEnd);
  FUndoSelMode = static_cast<TSelMode>(Mode);
  FEditCaretPos = CaretPos;
}

// ------------------------------------------------------------------- edits

// Only the rows that changed are painted again; lines gained or lost move
// every row below.
void TBigEditor::AfterEdit(const TEditSpan& Span, std::int32_t Gained) {
  if (Gained == 0)
    InvalidateRows(Span.FirstChanged - TopLine(), Span.LastChanged - TopLine());
  else
    InvalidateRows(Span.FirstChanged - TopLine(), VisibleRows());
}

std::int32_t TBigEditor::EditInsert(std::int32_t Pos, const std::string& Bytes) {
  if (Bytes.empty()) return 0;
  const auto count = static_cast<std::int32_t>(Bytes.size());
  FCaretBeforeEdit = CaretPosition();
  const std::int32_t sizeBefore = TextSize();
  // The span is taken before the buffer changes, because relayout needs the lines as they were.
  TEditSpan span = SpanBeforeEdit(Pos, 0);
  Buffer()->Insert(Bytes.data(), Pos, count);
  // The text takes no more than MaxTextSize allows.
  const std::int32_t inserted = TextSize() - sizeBefore;
  // A cut-short insert beeps only when the text is not protected.
  if (inserted < count && !ReadOnly()) Beep();
  if (inserted == 0) return 0;
  const std::int32_t gained = RelayoutAfterEdit(span, inserted);
  AfterEdit(span, gained);
  return inserted;
}

void TBigEditor::EditDelete(std::int32_t Pos, std::int32_t Count) {
  if (Count <= 0) return;
  FCaretBeforeEdit = CaretPosition();
  const std::int32_t sizeBefore = TextSize();
  TEditSpan span = SpanBeforeEdit(Pos, Count);
  Buffer()->Delete(Pos, Count);
  // Measured the same way; when nothing went, no relayout or repaint happens.
  const std::int32_t deleted = sizeBefore - TextSize();
  if (deleted == 0) return;
  const std::int32_t gained = RelayoutAfterEdit(span, -deleted);
  AfterEdit(span, gained);
}

void TBigEditor::DeleteText(std::int32_t Pos, std::int32_t Count) {
  if (EditRefused()) return;
  // The end is clamped to the text size, and a zero or negative Count gives To <= From, which
  // DeleteRange ignores.
  DeleteRange(Pos, std::min(Pos + Count, TextSize()));
  InvalidateAll();
}

void TBigEditor::InsertText(const std::string& S, std::int32_t Pos) {
  if (EditRefused()) return;
  const std::int32_t inserted = EditInsert(Pos, S);
  // The caret follows what went in: Pos 5 with 4 of 10 bytes taken leaves it at 9.
  GotoPosition(Pos + inserted, false);
  Collapse();
  InvalidateAll();
}

// The selection collapses at the caret, which becomes the anchor.
void TBigEditor::Collapse() {
  // A visible selection is repainted away as a whole.
  if (SelMode() != smNone) InvalidateAll();
  SetAnchor(Caret());
  SetSelection(Caret(), Caret(), smNone);
}

bool TBigEditor::CaretRightOfLineEnd() const {
  // True when the caret's X plus the scroll offset lies beyond the line's end while the caret is
  // still inside the client area.
  return CaretX() + HScrollOffset() > LineEndX() && CaretX() < ClientWidth();
}

// Spaces that fill the room between a line's end and a caret right of it.
std::int32_t TBigEditor::PaddingAtCaret() {
  if (!CaretRightOfLineEnd() || Cur().IsFormFeed) return 0;
  const std::int32_t space = std::max(1, Buffer()->CharWidth(' '));
  // Whole spaces only: a caret 50 pixels past the end with an 8-pixel space gives 6. The width is
  // at least 1, so it never divides by zero.
  return static_cast<std::int32_t>(
      std::min<std::int64_t>((CaretX() + HScrollOffset() - LineEndX()) / space, INT32_MAX));
}

std::int32_t TBigEditor::PrepareInsert() {
  if (SelMode() != smNone && SelectionSize() > 0) {
    const std::int32_t start = SelStartPos();
    DeleteSelection();
    UpdateNow();
    // After the deletion collapsed the selection, text goes at its old start, clamped to the now
    // shorter text; a selection that still stands leaves the caret position.
    return SelMode() == smNone ? std::min(start, TextSize()) : CaretPosition();
  }
  Collapse();
  const std::int32_t blanks = PaddingAtCaret();
  if (blanks > 0) {
    SeekLine(CaretLine());
    const std::int32_t end = Cur().Start + Cur().Count;
    // Spaces go at the line end so the typed text lands at the caret's column. The insert may be
    // cut short, so the new position adds only what went in.
    const std::int32_t padded = end + EditInsert(end, std::string(static_cast<std::size_t>(blanks), ' '));
    GotoPosition(padded, false);
    return padded;
  }
  return CaretPosition();
}

void TBigEditor::DeleteRange(std::int32_t From, std::int32_t To) {
  if (To <= From) return;
  EditDelete(From, To - From);
  GotoPosition(From, false);
  Collapse();
}

void TBigEditor::DeleteSelection() {
  // Returns before the protection check, so an empty selection never tells of write protection.
  if (SelMode() == smNone || (SelStartPoint() == SelEndPoint() && SelectionSize() == 0)) return;
  if (EditRefused()) return;
  if (SelMode() == smColumn) {
    DeleteColumnSelection();
    return;
  }
  const std::int32_t start = SelStartPos();
  const std::int32_t count = SelectionSize();
  EditDelete(start, count);
  GotoPosition(start, false);
  Collapse();
  InvalidateAll();
}

// Line by line from the last up, so the lines above keep their places.
void TBigEditor::DeleteColumnSelection(bool CloseGroup) {
  if (SelMode() != smColumn) throw EInternalError(EditorMessages::NotColumnMode);
  const TTextPos start = SelStartPoint();
  const TTextPos end = SelEndPoint();
  const std::int64_t left = ColumnLeftX(), right = ColumnRightX();
  // Deleting from the bottom keeps the positions of the lines above valid.
  for (std::int32_t line = end.Line; line >= start.Line; --line) {
    SeekLine(line);
    // Lines the seek does not land on, and page breaks, are skipped.
    if (Cur().Line != line || Cur().IsFormFeed) continue;
    const std::int32_t from = PositionAtX(left);
    const std::int32_t to = PositionAtX(right);
    // A line shorter than the block's left edge gives to <= from and loses nothing.
    if (to > from) EditDelete(from, to - from);
  }
  // SaveUndoState links these deletions because of column mode; closing the group ends that one
  // step.
  if (CloseGroup) Buffer()->CloseUndoGroup();
  // The selection collapses at its start; the caret stays on the block's
  // last line, at its start column.
  SetAnchor(start);
  SetSelection(start, start, smNone);
  MoveCaretToLine(end.Line);
  // The start column is clamped to the last line's length.
  SetCaretColumn(std::min(start.Column, LineLength()));
  InvalidateAll();
}

// ------------------------------------------------------------------ typing

void TBigEditor::KeyPressed(const QString& Text) {
  if (EditRefused()) return;
  for (const QString& character : Characters(Text)) {
    // A character typed over a selection takes its place, also in overwrite
    // mode: overwriting the character after it as well would lose it.
    const bool replacesSelection = SelMode() != smNone && SelectionSize() > 0;
    const std::int32_t pos = PrepareInsert();
    const std::string bytes = EncodeText(character, Encoding());
    const auto count = static_cast<std::int32_t>(bytes.size());
    // Overwrite never replaces a line break or a form feed, nor anything at the text's end; there
    // the character is inserted.
    const bool overwrite = !InsertOn() && !replacesSelection && pos < TextSize() && !Buffer()->IsLineBreakAt(pos) &&
                           !Buffer()->IsFormFeedAt(pos);
    const std::int32_t replaced = overwrite ? CharLengthAt(pos) : 0;
    // One byte over one byte is replaced in place, so the size stays the same and the relayout
    // gains nothing.
    if (overwrite && count == 1 && replaced == 1) {
      FCaretBeforeEdit = CaretPosition();
      TEditSpan span = SpanBeforeEdit(pos, 1);
      Buffer()->ReplaceChar(pos, bytes[0]);
      const std::int32_t gained = RelayoutAfterEdit(span, 0);
      AfterEdit(span, gained);
    } else {
      // A character of another length replaces the one under the caret as one step.
      const TFlagScope compound(FCompoundEdit, FCompoundEdit || replaced > 0);
      if (replaced > 0) EditDelete(pos, replaced);
      const std::int32_t inserted = EditInsert(pos, bytes);
      if (replaced > 0) Buffer()->CloseUndoGroup();
      // The return also drops any characters of Text still to come.
      if (inserted < count) {
        // The text is full: what went in goes out again, and the caret
        // stays where the character would go.
        if (inserted > 0) EditDelete(pos, inserted);
        GotoPosition(pos, false);
        SetAnchor(Caret());
        return;
      }
    }
    GotoPosition(pos + count, false);
    SetAnchor(Caret());
  }
}

// ---------------------------------------------------------------- commands

void TBigEditor::GetKeyHandler(int Index, TKeyHandler& Handler) {
  using TCommand = void (TBigEditor::*)();
  // Indexed by Index - ViewerKeyCount; Cut and Paste each appear twice, so two keys each reach the
  // same command.
  static constexpr TCommand Commands[] = {
      &TBigEditor::CmdBackSpace, &TBigEditor::CmdInsert,     &TBigEditor::CmdNewLine,    &TBigEditor::CmdDeleteLine,
      &TBigEditor::CmdDelete,    &TBigEditor::CmdDeleteWord, &TBigEditor::CmdCut,        &TBigEditor::CmdCut,
      &TBigEditor::CmdPaste,     &TBigEditor::CmdPaste,      &TBigEditor::CmdDelLineEnd, &TBigEditor::CmdDelLineStart,
      &TBigEditor::CmdUndo,      &TBigEditor::CmdRedo};
  // Indexes outside the editor's range go to the viewer's own handlers.
  if (Index < ViewerKeyCount || Index >= EditorKeyCount) {
    TTextViewer::GetKeyHandler(Index, Handler);
    return;
  }
  const TCommand command = Commands[Index - ViewerKeyCount];
  Handler = [this, command] { (this->*command)(); };
}

void TBigEditor::CmdBackSpace() {
  if (EditRefused()) return;
  if (EditorState() & esSelection) {
    DeleteSelection();
    return;
  }
  // Beeps at the very start of the text and when the caret is right of a line's end.
  if ((CaretLine() == 0 && CaretColumn() == 0) || CaretRightOfLineEnd()) {
    Beep();
    return;
  }
  if (CaretColumn() == 0) {
    // A continuation line, or the line after a page break: first onto the
    // end of the line above, which is the same place in the text.
    const std::int32_t pos = CaretPosition();
    const char before = *Buffer()->GetCharPtr(pos - 1);
    // When the byte before is not a plain newline (a wrapped continuation or a page break), the
    // first step only moves onto the end of the line above.
    if (before != '\n' || Buffer()->IsFormFeedAt(pos - 1)) CmdLeft();
  }
  FEditCaretPos = CaretPosition();
  CmdLeft();
  const std::int32_t pos = CaretPosition();
  // A CR LF goes as one; in UTF-8 the whole character the caret stepped over.
  const bool crLf = Buffer()->IsLineBreakAt(pos) && *Buffer()->GetCharPtr(pos) == '\r';
  // With the caret at 10 stepping left to 8 in UTF-8, 2 bytes go; a CR LF always goes as 2.
  const std::int32_t count = crLf ? 2 : Encoding() == TTextEncoding::teUTF8 ? std::max(1, FEditCaretPos - pos) : 1;
  FCaretBeforeEdit = FEditCaretPos;
  DeleteRange(pos, pos + count);
}

void TBigEditor::CmdInsert() { SetInsertOn(!InsertOn()); }

void TBigEditor::CmdNewLine() {
  if (EditRefused()) return;
  const std::int32_t pos = PrepareInsert();
  // A line break goes in whole or not at all: its CR alone is no break.
  const std::string_view lineEnd = LineEndText(LineEnd());
  // A CR LF needs 2 bytes of room, or nothing is inserted.
  if (!RoomFor(static_cast<std::int32_t>(lineEnd.size()))) {
    Beep();
    return;
  }
  EditInsert(pos, std::string(lineEnd));
  GotoPosition(pos + static_cast<std::int32_t>(lineEnd.size()), false);
  Collapse();
  UpdateNow();
}

void TBigEditor::CmdDeleteLine() {
  if (EditRefused()) return;
  const std::int32_t line = CaretLine();
  const TTextPos from{0, line};
  // The last line is deleted up to its end; any other line up to the start of the next, its break
  // included.
  const TTextPos to = line < LastLine() ? TTextPos{0, line + 1} : TTextPos{LineLength(), line};
  SetSelection(from, to, smStream);
  // An empty last line leaves nothing to delete.
  if (SelectionSize() == 0) {
    Collapse();
    return;
  }
  DeleteSelection();
}

void TBigEditor::CmdDelete() {
  if (EditRefused()) return;
  if (EditorState() & esSelection) {
    DeleteSelection();
    return;
  }
  const std::int32_t pos = CaretPosition();
  if (pos >= TextSize()) {
    Beep();
    return;
  }
  const std::int32_t count =
      Buffer()->IsLineBreakAt(pos) && *Buffer()->GetCharPtr(pos) == '\r' ? 2 : NextCharPos(pos) - pos;
  DeleteRange(pos, pos + count);
}

bool TBigEditor::SelectWordRight() {
  const std::int32_t pos = CaretPosition();
  // Only a caret standing on a word character selects anything; a word step that does not move
  // also fails.
  if (pos >= TextSize() || !WordCharAt(pos)) return false;
  TTextPos end = Caret();
  NextWordStart(end);
  if (end == Caret()) return false;
  SetAnchor(Caret());
  SetSelection(Caret(), end, smStream);
  InvalidateAll();
  return true;
}

void TBigEditor::CmdDeleteWord() {
  if (EditRefused()) return;
  if (SelectWordRight())
    DeleteSelection();
  else
    Beep();
}

void TBigEditor::CmdCut() {
  // Without a selection a cut does nothing, not even beep.
  if (!(EditorState() & esSelection)) return;
  // A protected text can still be copied from.
  CopyToClipboard();
  DeleteSelection();
}

void TBigEditor::CmdDelLineEnd() {
  if (EditRefused()) return;
  SeekLine(CaretLine());
  // The end is the current line's start plus its count; a caret at or past it deletes nothing.
  DeleteRange(CaretPosition(), Cur().Start + Cur().Count);
}

void TBigEditor::CmdDelLineStart() {
  if (EditRefused()) return;
  SeekLine(CaretLine());
  DeleteRange(Cur().Start, CaretPosition());
}

void TBigEditor::CmdPaste() {
  if (EditRefused()) return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Taken before the insert, which may already beep when the text is full.
  const int beeps = FBeepCount;
  std::int32_t pos = 0, end = 0;
  if (data && data->hasFormat(ColumnClipFormat)) {
    const QByteArray block = data->data(ColumnClipFormat);
    pos = PrepareInsert();
    // Each line of the block is linked into one undo step; the group is closed and the flag
    // cleared on an exception too, before it is rethrown.
    FCompoundEdit = true;
    try {
      end = PasteColumn(block.toStdString(), pos);
    } catch (...) {
      FCompoundEdit = false;
      Buffer()->CloseUndoGroup();
      throw;
    }
    FCompoundEdit = false;
    Buffer()->CloseUndoGroup();
  } else if (data && data->hasText()) {
    std::string bytes = EncodeText(data->text(), Encoding());
    // Everything from the first NUL byte on is dropped.
    bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (!bytes.empty()) {
      pos = PrepareInsert();
      // The clipboard's line ends become those of the text it goes into.
      end = pos + EditInsert(pos, WithLineEnds(bytes, LineEnd()));
    }
  }
  if (end <= pos) {
    if (FBeepCount == beeps) Beep();  // once, also when the text was full
    return;
  }
  GotoPosition(end, false);
  Collapse();
  InvalidateAll();
}

// ------------------------------------------------------------- undo, redo

void TBigEditor::CmdUndo() { UndoRedo(false); }

void TBigEditor::CmdRedo() { UndoRedo(true); }

void TBigEditor::UndoRedo(bool Redo) {
  TEditStream* stream = EditStream();
  // With nothing to undo or redo it beeps before the protection check.
  if (!stream || (Redo ? stream->RedoCount() : stream->UndoCount()) < 1) {
    Beep();
    return;
  }
  // Undoing changes the text as much as editing it.
  if (EditRefused()) return;
  // Cleared so that only what RestoreUndoState sets during this run is read back afterwards.
  FUndoSelMode = smNone;
  FEditCaretPos = 0;
  FCaretBeforeEdit = CaretPosition();
  std::int32_t lowest = 0;
  {
    const TFormatHold hold(*this);
    const TBusyMode busy(*this, 0);
    // The stream's answer is where the layout is rebuilt from.
    lowest = Redo ? stream->Redo() : stream->Undo();
  }
  // Clamped because the restored text may be shorter than the positions stored with it.
  const std::int32_t selStart = std::min(SelStartPos(), TextSize());
  const std::int32_t selEnd = std::min(SelEndPos(), TextSize());
  const TSelMode mode = FUndoSelMode;
  const std::int32_t caret = std::min(FEditCaretPos, TextSize());
  RebuildLayoutFrom(lowest);
  SetState(esEmpty, TextSize() == 0);
  const TTextPos from = PointOf(selStart);
  const TTextPos to = PointOf(selEnd);
  SetAnchor(from);
  GotoPosition(caret, false);
  // Equal ends give no selection whatever mode was stored.
  SetSelection(from, to, selStart == selEnd ? smNone : mode);
  // Cleared so the next recorded edit does not reuse this caret.
  FEditCaretPos = 0;
  InvalidateAll();
}

}  // namespace vesnor
