#include "editor/HTMLEditor.h"

#include "editor/EditorKeys.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"

#include <algorithm>

namespace vesnor {

namespace {

// Links the undo records of one command into one step whose caret is the
// one before the command.
class TUndoGroup {
 public:
  TUndoGroup(TEditStream& Stream, std::int32_t Caret) : Stream_(Stream), Saved_(Stream.OnSaveUndo) {
    Stream_.OnSaveUndo = [this, Caret](std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd,
                                       std::uint8_t& SelMode, bool& Linked) {
      if (Saved_) Saved_(CaretPos, SelStart, SelEnd, SelMode, Linked);
      CaretPos = Caret;
      Linked = true;
    };
  }
  ~TUndoGroup() {
    Stream_.OnSaveUndo = Saved_;
    Stream_.CloseUndoGroup();
  }
  TUndoGroup(const TUndoGroup&) = delete;
  TUndoGroup& operator=(const TUndoGroup&) = delete;

 private:
  TEditStream& Stream_;
  TSaveUndoEvent Saved_;
};

}  // namespace

THTMLEditor::THTMLEditor(TPrompter& Prompter, QWidget* AOwner) : TMimicMemo(Prompter, AOwner) {
  // Bound again now that the handler of this class answers for Enter.
  SetKey(kiNewLine, Key(kiNewLine));
}

TTagTarget THTMLEditor::Target() {
  if (HasSelection()) {
    TTagTarget T = TTagTarget::Range(SelStartPos(), SelEndPos());
    T.Caret = CaretPosition();
    return T;
  }
  return TTagTarget::At(CaretPosition());
}

template <class TOperation>
void THTMLEditor::RunTagEdit(TOperation&& Operation) {
  if (EditRefused()) return;
  TTagResult Result;
  {
    TUndoGroup Group(Document(), CaretPosition());
    Result = Operation(Target());
  }
  if (Result.Changed()) RebuildLayoutFrom(Result.FirstChanged);
  GotoPosition(std::clamp(Result.Caret, 0, TextSize()), false);
  SetAnchor(Caret());
  SetSelection(Caret(), Caret(), smNone);
  InvalidateAll();
}

void THTMLEditor::WrapSelection(const std::string& OpenTag, const std::string& CloseTag, std::int32_t CaretOffset) {
  RunTagEdit(
      [&](const TTagTarget& T) { return HTMLTags::WrapSelection(Document(), T, OpenTag, CloseTag, CaretOffset); });
}

std::string THTMLEditor::GetBodyTag() { return HTMLTags::GetBodyTag(Document()); }

void THTMLEditor::SetBodyTag(const std::string& S) {
  RunTagEdit([&](const TTagTarget& T) { return HTMLTags::SetBodyTag(Document(), T, S, FTagCase); });
}

void THTMLEditor::SaveSelection() {
  FSavedSelStart = SelStartPos();
  FSavedSelEnd = SelEndPos();
  FSavedSelMode = SelMode();
  FSelectionSaved = true;
}

// The saved selection comes back; one that is gone (its text deleted, or
// none was saved) leaves none behind.
void THTMLEditor::RestoreSelection() {
  if (!FSelectionSaved) return;
  FSelectionSaved = false;
  if (FSavedSelMode == smNone || FSavedSelEnd > TextSize())
    SetSelection(Caret(), Caret(), smNone);
  else
    SetSelection(PointOf(FSavedSelStart), PointOf(FSavedSelEnd), FSavedSelMode);
  InvalidateAll();
}

// The saved selection follows the text around it when Removed bytes at Pos
// went: positions after them move back, positions inside them go to Pos.
void THTMLEditor::MoveSavedSelection(std::int32_t Pos, std::int32_t Removed) {
  for (std::int32_t* P : {&FSavedSelStart, &FSavedSelEnd})
    if (*P > Pos) *P = std::max(Pos, *P - Removed);
  if (FSavedSelStart == FSavedSelEnd) FSavedSelMode = smNone;
}

// A tag search that may delete what it finds, as one undo step; the layout
// is rebuilt after a deletion and the saved selection put back where its
// text now is.
template <class TSearch>
bool THTMLEditor::RunTagSearch(bool Delete, std::int32_t& Pos, TSearch&& Search) {
  if (Delete && EditRefused()) {
    RestoreSelection();
    return false;
  }
  const std::int32_t SizeBefore = TextSize();
  bool Found = false;
  {
    TUndoGroup Group(Document(), CaretPosition());
    Found = Search();
  }
  if (Found && Delete) {
    MoveSavedSelection(Pos, SizeBefore - TextSize());
    RebuildLayoutFrom(Pos);
    GotoPosition(Pos, false);
    InvalidateAll();
  }
  RestoreSelection();
  return Found;
}

bool THTMLEditor::FindBodyTag(std::string& S, bool Delete, std::int32_t& Pos) {
  SaveSelection();
  if (Delete) SetSelection(SelStartPoint(), SelStartPoint(), smNone);
  return RunTagSearch(Delete, Pos, [&] { return HTMLTags::FindBodyTag(Document(), S, Delete, Pos); });
}

bool THTMLEditor::FindTitle(std::string& S, bool Delete, std::int32_t& Pos) {
  if (TextSize() == 0) return false;
  SaveSelection();
  return RunTagSearch(Delete, Pos, [&] { return HTMLTags::FindTitle(Document(), S, Delete, Pos); });
}

std::string THTMLEditor::GetTitle() { return HTMLTags::GetTitle(Document()); }

void THTMLEditor::RemoveTags(std::uint32_t Options) {
  RunTagEdit([&](const TTagTarget& T) { return HTMLTags::RemoveTags(Document(), T, Options, Prompter()); });
}

void THTMLEditor::InsertList(bool Ordered) {
  RunTagEdit([&](const TTagTarget& T) { return HTMLTags::InsertList(Document(), T, Ordered, FTagCase, LineEnd()); });
}

void THTMLEditor::InsertDefinitionList() {
  RunTagEdit([&](const TTagTarget& T) { return HTMLTags::InsertDefinitionList(Document(), T, FTagCase, LineEnd()); });
}

void THTMLEditor::InsertFile(const std::string& Name) {
  // Opened first: a file that cannot be read changes nothing.
  { TFileStream Probe(Name, TFileMode::fmOpenRead); }
  if (EditRefused()) return;
  const std::int32_t Pos = PrepareInsert();
  std::int32_t End = Pos;
  {
    TUndoGroup Group(Document(), CaretPosition());
    End = HTMLTags::InsertFile(Document(), Pos, Name);
  }
  RebuildLayoutFrom(Pos);
  GotoPosition(End, false);
  SetAnchor(Caret());
  SetSelection(Caret(), Caret(), smNone);
  InvalidateAll();
}

}  // namespace vesnor
