/*
 * Keeps undo records newest first and grows the top record while edits continue it, instead of
 * stacking one record per edit. RecordInsert and RecordDelete extend the top record when the edit
 * touches its range and call NewRecord otherwise; PopRecord hands the top record back for replay.
 * A record counts as a step only while it is unlinked; CountCurrent and UncountCurrent keep
 * UndoCount in step and fire OnUndoChange when it moves between 0 and 1.
 */
#include "textengine/UndoList.h"

#include "textengine/TextErrors.h"

#include <stdexcept>
#include <string>

namespace vesnor {

TUndoInfo::TUndoInfo(std::int32_t Pos, std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd,
                     std::uint8_t SelMode, bool WasModified)
    : Pos(Pos), CaretPos(CaretPos), SelStart(SelStart), SelEnd(SelEnd), SelMode(SelMode), WasModified(WasModified) {}

void TUndoInfo::Clear() {
  TSegmentList::Clear();
  Pos = 0;
  InsertedCount = 0;
}

TUndoList::~TUndoList() {
  Records.clear();
  UndoCount_ = 0;
}

namespace {
bool IsEmptyRecord(const TUndoInfo& R) { return R.Size() == 0 && R.InsertedCount == 0; }
}  // namespace

void TUndoList::NewRecord(std::int32_t Pos, bool Linked) {
  // With recording off nothing is stored, so the list stays empty as CheckInvariants requires.
  if (MaxUndoLevels_ == 0) return;
  std::int32_t C = 0;
  // An empty top record is replaced rather than stacked, and its caret C carries over to the new
  // one.
  if (TUndoInfo* Top = Current(); Top && IsEmptyRecord(*Top)) {
    C = Top->CaretPos;
    DeleteAt(0);
  }
  if (UndoCount_ > 0 && UndoCount_ >= MaxUndoLevels_) {
    // The oldest step goes: its linked records, then its counted one.
    while (!Records.empty() && Records.back()->Linked) DeleteAt(Count() - 1);
    if (!Records.empty()) DeleteAt(Count() - 1);
  }
  TUndoState State;
  State.CaretPos = Pos;
  if (OnSaveUndo) OnSaveUndo(State);
  // The caller's Linked wins even if OnSaveUndo cleared it.
  State.Linked = State.Linked || Linked;
  if (C > State.CaretPos) State.CaretPos = C;  // a run of backspaces keeps its first caret
  Records.push_front(
      std::make_unique<TUndoInfo>(Pos, State.CaretPos, State.SelStart, State.SelEnd, State.SelMode, State.WasModified));
  if (!State.Linked) CountCurrent();
}

void TUndoList::MarkAllModified() {
  for (const auto& Record : Records) Record->WasModified = true;
}

void TUndoList::SetMaxUndoLevels(std::int32_t Value) {
  MaxUndoLevels_ = Value;
  // A lower limit that is not 0 drops nothing here; NewRecord removes at most one oldest step per
  // call.
  if (Value == 0 && !Records.empty()) ClearAll();
}

void TUndoList::RecordInsert(std::int32_t Pos, std::int32_t Count) {
  if (MaxUndoLevels_ == 0) return;
  const TUndoInfo* Top = Current();
  // The insert joins the top record when it lands inside or right after its inserted bytes: with
  // Pos 100 and 3 inserted, positions 100 to 103 join, and 104 opens a new record.
  if (!Top || Pos < Top->Pos || Pos > Top->Pos + Top->InsertedCount) NewRecord(Pos);
  Current()->InsertedCount += Count;
}

void TUndoList::RecordDelete(std::unique_ptr<TSegmentList> Segments, std::int32_t Pos) {
  if (MaxUndoLevels_ == 0) return;  // Segments goes, releasing its pieces
  // Deleted bytes never share a record that holds inserted ones.
  if (Records.empty() || Current()->InsertedCount > 0) NewRecord(Pos);
  TUndoInfo* Top = Current();
  const std::int32_t N = Segments->Size();
  // A deletion that ends where the record starts is prepended: a record at 50 holding 2 bytes
  // takes 1 byte deleted at 49 and moves to 49.
  if (Pos + N == Top->Pos) {
    Top->Pos -= N;
    Top->InsertListAfter(nullptr, std::move(Segments));
    return;
  }
  // Only a deletion at Top->Pos + Size is appended; a fresh record always meets this, since its
  // Size is 0.
  if (Pos != Top->Pos + Top->Size()) {
    NewRecord(Pos);
    Top = Current();
  }
  Top->InsertListAfter(Top->Last(), std::move(Segments));
}

bool TUndoList::PeekRecord(std::int32_t& Pos, std::int32_t& DeletedSize, std::int32_t& InsertedCount) {
  while (!Records.empty() && IsEmptyRecord(*Records.front())) DeleteAt(0);
  if (Records.empty()) return false;
  const TUndoInfo& Top = *Records.front();
  Pos = Top.Pos;
  DeletedSize = Top.Size();
  InsertedCount = Top.InsertedCount;
  return true;
}

std::unique_ptr<TUndoInfo> TUndoList::PopRecord() {
  if (Records.empty()) throw EUndoError(TextMessages::NothingToUndo);
  std::unique_ptr<TUndoInfo> Record = TakeCurrent();
  if (OnUndo) OnUndo(*Record);
  return Record;
}

std::unique_ptr<TUndoInfo> TUndoList::TakeCurrent() {
  if (Records.empty()) return nullptr;
  // Uncounting first lets UndoCount fall with the record and fire OnUndoChange at 0, which
  // DeleteAt would not do.
  UncountCurrent();
  std::unique_ptr<TUndoInfo> Record = std::move(Records.front());
  Records.pop_front();
  return Record;
}

void TUndoList::DeleteAt(std::int32_t Index) {
  if (Index < 0 || Index >= Count()) return;
  const auto At = Records.begin() + Index;
  if (!(*At)->Linked) --UndoCount_;
  Records.erase(At);  // its segments go back to their owners
}

void TUndoList::CountCurrent() {
  if (Records.empty() || !Records.front()->Linked) return;
  Records.front()->Linked = false;
  if (++UndoCount_ == 1 && OnUndoChange) OnUndoChange();
}

void TUndoList::UncountCurrent() {
  if (Records.empty() || Records.front()->Linked) return;
  Records.front()->Linked = true;
  if (--UndoCount_ == 0 && OnUndoChange) OnUndoChange();
}

bool TUndoList::IsCurrentLinked() const { return !Records.empty() && Records.front()->Linked; }

void TUndoList::ClearAll() {
  Records.clear();
  UndoCount_ = 0;
  if (OnUndoChange) OnUndoChange();
}

void TUndoList::CheckInvariants() const {
  std::int32_t Counted = 0;
  for (const auto& R : Records) {
    R->CheckInvariants();
    if (!R->Linked) ++Counted;
  }
  if (Counted != UndoCount_) throw std::logic_error("undo list invariant broken: UndoCount counts unlinked records");
  if (MaxUndoLevels_ == 0 && !Records.empty())
    throw std::logic_error("undo list invariant broken: no records while recording is off");
}

}  // namespace vesnor
