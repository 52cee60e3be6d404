#pragma once
// The text viewer made editable: typing in insert and overwrite mode, the
// editing keys, clipboard transfers in plain text and as column blocks,
// drag and drop of the selection, case changes, find and replace, undo
// and redo, all as insertions and deletions on an edit stream, with only
// the changed lines laid out and repainted again.

#include "editor/OncePerAction.h"
#include "editor/TextViewer.h"
#include "textengine/EditStream.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace vesnor {

using TReplaceAllEvent = std::function<void(QObject* Sender, std::int32_t Count)>;

namespace EditorMessages {
inline constexpr const char* SyncError = "Synchronisation error in editing text";
inline constexpr const char* WrongSelectionMode = "Not in correct Selection Mode";
}  // namespace EditorMessages

class TBigEditor : public TTextViewer {
  Q_OBJECT

 public:
  explicit TBigEditor(TPrompter& Prompter, QWidget* AOwner = nullptr);
  ~TBigEditor() override;

  // The text as an edit stream (null while the buffer is another kind).
  TEditStream* EditStream() const { return dynamic_cast<TEditStream*>(Buffer()); }
  void SetBuffer(std::unique_ptr<TLinesBuffer> B) override;

  bool InsertOn() const { return EditorState() & esInsert; }
  void SetInsertOn(bool On) { SetState(esInsert, On); }
  std::int32_t MaxUndoLevels() const;
  void SetMaxUndoLevels(std::int32_t Levels);
  bool ReadOnly() const;
  virtual void SetReadOnly(bool On);
  std::int32_t MaxTextSize() const { return Buffer()->MaxTextSize(); }
  void SetMaxTextSize(std::int32_t Size) { Buffer()->SetMaxTextSize(Size); }
  const std::string& ReplaceText() const { return FReplaceText; }
  bool CompoundEdit() const { return FCompoundEdit; }
  std::int32_t EditCaretPos() const { return FEditCaretPos; }
  // How often the control has beeped at an edit it refused.
  int BeepCount() const { return FBeepCount; }

  TReplaceAllEvent OnReplaceAll;
  TTextNotifyEvent OnWriteProtect;

  // Inserts S at Pos, the caret after it.
  void InsertText(const std::string& S, std::int32_t Pos);
  // Deletes Count bytes at Pos, the caret there. Other layers change the
  // text through these two (or the selection), so the layout follows.
  void DeleteText(std::int32_t Pos, std::int32_t Count);
  void DeleteSelection();
  void CycleCase();
  // Selects from the caret to the start of the next word when the caret
  // stands in a word; false otherwise.
  bool SelectWordRight();
  TSearchHit StartSearch(const std::string& Text, std::uint32_t Options);
  TSearchHit StartReplace(const std::string& Text, std::uint32_t Options, const std::string& Replacement);
  TSearchHit SearchAgain() override;
  void SetSelection(TTextPos Start, TTextPos End, TSelMode Mode) override;

  // The editing commands of the keys 17 to 30.
  void CmdBackSpace();
  void CmdInsert();
  void CmdNewLine();
  void CmdDeleteLine();
  void CmdDelete();
  void CmdDeleteWord();
  void CmdCut();
  void CmdPaste();
  void CmdDelLineEnd();
  void CmdDelLineStart();
  void CmdUndo();
  void CmdRedo();

 signals:
  void Beeped();

 protected:
  void GetKeyHandler(int Index, TKeyHandler& Handler) override;
  void KeyPressed(const QString& Text) override;
  void UpdateMouseCursor(std::int32_t X, std::int32_t Row) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void BufferChanged() override;

  void Beep();
  // The text's write protection, shown in EditorState.
  void SetWriteProtection(bool On);
  // True when the text is write protected: the command then changes and
  // moves nothing, and the user is told (once per action).
  bool EditRefused();
  // Where typed or pasted text goes (the selection deleted, the line
  // padded with spaces up to a caret right of its end).
  std::int32_t PrepareInsert();
  // The edits, each laying out again what it changed and repainting it.
  // An insertion may be cut short by MaxTextSize: it answers the bytes
  // that went in, and the caret and layout follow those.
  std::int32_t EditInsert(std::int32_t Pos, const std::string& Bytes);
  void EditDelete(std::int32_t Pos, std::int32_t Count);
  // Pastes a column block at Pos, line under line; returns its end.
  std::int32_t PasteColumn(const std::string& Block, std::int32_t Pos);

 private:
  void SaveUndoState(std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd, std::uint8_t& SelMode,
                     bool& Linked);
  void RestoreUndoState(std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd, std::uint8_t SelMode);
  void UndoRedo(bool Redo);
  void AfterEdit(const TEditSpan& Span, std::int32_t Gained);
  void Collapse();
  void TellWriteProtected();
  // Whether Count more bytes fit under MaxTextSize.
  bool RoomFor(std::int32_t Count);
  // CloseGroup false: the deletion is part of a larger step (a move).
  void DeleteColumnSelection(bool CloseGroup = true);
  void ClipboardChanged();
  bool CaretRightOfLineEnd() const;
  std::int32_t PaddingAtCaret();
  void ReplaceAll();
  bool SelectionIsOccurrence();
  TReplaceProgress ReplaceProgress();
  bool TextDragging() const { return CursorStates() & csDraggingText; }
  void DropText(bool Copy);
  void DeleteRange(std::int32_t From, std::int32_t To);

  static constexpr std::chrono::milliseconds AbortCheckInterval{50};

  std::string FReplaceText;
  std::int32_t FEditCaretPos = 0;
  std::int32_t FCaretBeforeEdit = 0;
  bool FCompoundEdit = false;
  TSelMode FUndoSelMode = smNone;
  int FBeepCount = 0;
  TOncePerAction FWriteProtectNotice;
};

}  // namespace vesnor
