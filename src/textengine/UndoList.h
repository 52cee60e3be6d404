#pragma once

#include "textengine/SegmentList.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace vesnor {

// One undo record: its chain is the text the step deleted (Size is the
// deleted count); InsertedCount bytes were inserted at Pos.
class TUndoInfo : public TSegmentList {
 public:
  TUndoInfo(std::int32_t Pos, std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd, std::uint8_t SelMode,
            bool WasModified);
  void Clear() override;

  std::int32_t Pos;
  std::int32_t CaretPos;
  std::int32_t InsertedCount = 0;
  std::int32_t SelStart;
  std::int32_t SelEnd;
  std::uint8_t SelMode;
  bool WasModified;
  bool Linked = true;  // not (yet) counted as an undo step of its own
};

// The editor state saved with a record; the editor may set Linked to make
// the record part of the next counted step.
struct TUndoState {
  std::int32_t CaretPos = 0;
  std::int32_t SelStart = 0;
  std::int32_t SelEnd = 0;
  std::uint8_t SelMode = 0;
  bool Linked = false;
  bool WasModified = true;
};

// A stack of undo records, newest first.
// Invariants: UndoCount == number of records with Linked false;
// MaxUndoLevels == 0 implies no records.
class TUndoList {
 public:
  explicit TUndoList(std::int32_t MaxUndoLevels = 10) : MaxUndoLevels_(MaxUndoLevels) {}
  ~TUndoList();
  TUndoList(const TUndoList&) = delete;
  TUndoList& operator=(const TUndoList&) = delete;

  TUndoInfo* Current() const { return Records.empty() ? nullptr : Records.front().get(); }
  std::int32_t Count() const { return static_cast<std::int32_t>(Records.size()); }
  TUndoInfo* Item(std::int32_t Index) const { return Records[static_cast<std::size_t>(Index)].get(); }
  std::int32_t MaxUndoLevels() const { return MaxUndoLevels_; }
  // 0 switches recording off and drops the records: they could not be
  // replayed over edits that were not recorded.
  void SetMaxUndoLevels(std::int32_t Value);
  std::int32_t UndoCount() const { return UndoCount_; }

  std::function<void(TUndoState& State)> OnSaveUndo;    // fills a new record's state
  std::function<void(const TUndoInfo& Record)> OnUndo;  // a popped record's state
  std::function<void()> OnUndoChange;                   // UndoCount 0 <-> 1, and ClearAll

  // Linked: the record belongs to a step still being built, whatever
  // OnSaveUndo says; CountCurrent closes the step.
  void NewRecord(std::int32_t Pos, bool Linked = false);
  void RecordInsert(std::int32_t Pos, std::int32_t Count);
  void RecordDelete(std::unique_ptr<TSegmentList> Segments, std::int32_t Pos);
  bool PeekRecord(std::int32_t& Pos, std::int32_t& DeletedSize, std::int32_t& InsertedCount);
  std::unique_ptr<TUndoInfo> PopRecord();
  std::unique_ptr<TUndoInfo> TakeCurrent();
  void DeleteAt(std::int32_t Index);
  void CountCurrent();
  void UncountCurrent();
  bool IsCurrentLinked() const;
  void ClearAll();
  // Every record leads to a modified text (the text now has been saved).
  void MarkAllModified();

  void CheckInvariants() const;

 private:
  std::deque<std::unique_ptr<TUndoInfo>> Records;  // front: newest
  std::int32_t MaxUndoLevels_;
  std::int32_t UndoCount_ = 0;
};

}  // namespace vesnor
