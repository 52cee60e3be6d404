#pragma once

#include "textengine/ByteStream.h"
#include "textengine/FreeList.h"
#include "textengine/TextStream.h"
#include "textengine/UndoList.h"
#include "textengine/VirtualStreamList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vesnor {

using TSaveUndoEvent = std::function<void(std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd,
                                          std::uint8_t& SelMode, bool& Linked)>;
using TUndoEvent =
    std::function<void(std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd, std::uint8_t SelMode)>;
using TBeforeUndoEvent = std::function<void(std::int32_t Pos)>;
// Asked during a replace-all after each hit and each stretch searched:
// Done bytes of the range searched, Count hits replaced; false stops.
using TReplaceProgress = std::function<bool(std::int32_t Done, std::int32_t Count)>;

// What a replace-all did, kept up to date while it runs (so that it also
// holds when it stops on an error): the number of hits replaced, the lowest
// position changed and the position after the last replacement made.
struct TReplaceAllResult {
  std::int32_t Count = 0;
  std::int32_t First = -1;
  std::int32_t Last = -1;
};

// The editable document: a chain of segments over the loaded file and a
// memory buffer of inserted text, with a pending edit kept in the cache
// window, undo and redo.
// Invariants: the text is VirtualStream with PendingDelete bytes removed at
// PendingPos and the PendingInsert bytes the cache holds from PendingPos on
// put in their place; the cache holds the whole pending insertion;
// Size == VirtualStream.Size - PendingDelete + PendingInsert; while recording,
// a pending edit has its undo record (an empty one at PendingPos, or, with
// nothing pending to delete, the current one whose insertion PendingPos
// continues), so a commit fills a record but never starts a step.
class TEditStream : public TTextStream {
 public:
  TEditStream();
  ~TEditStream() override;

  bool ReadOnly() const { return ReadOnly_; }
  void SetReadOnly(bool Value) { ReadOnly_ = Value; }

  TSaveUndoEvent OnSaveUndo;
  TUndoEvent OnUndo;
  TTextNotifyEvent OnAfterUndo;
  TBeforeUndoEvent OnBeforeUndo;
  TTextNotifyEvent OnWriteProtect;
  // Kept in both undo lists: fires when UndoCount goes 0 <-> 1 in either.
  std::function<void()> OnUndoChange() const { return UndoList_->OnUndoChange; }
  void SetOnUndoChange(std::function<void()> Handler);

  std::int32_t MaxUndoLevels() const { return UndoList_->MaxUndoLevels(); }
  void SetMaxUndoLevels(std::int32_t Value);
  std::int32_t UndoCount() const { return UndoList_->UndoCount(); }
  std::int32_t RedoCount() const { return RedoList_->UndoCount(); }

  char* GetCharPtr(std::int32_t Pos) override;
  void CloseUndoGroup() override;
  void CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) override;
  void Delete(std::int32_t Pos, std::int32_t Count) override;
  void Insert(const char* Buffer, std::int32_t Pos, std::int32_t Count) override;
  std::int32_t InsertFromHandle(const char* Text, std::int32_t Pos) override;
  bool CanEdit() const override { return true; }
  void ReplaceChar(std::int32_t Pos, char Ch) override;
  std::int32_t Undo() override;
  std::int32_t Redo() override;
  void SetStream(std::unique_ptr<TStream> S) override;
  std::int32_t ReadBuffer(char* Dest, std::int32_t Pos, std::int32_t Count) override;
  // Commits the pending edit to the segment chain.
  void Flush();
  // The next edit is an undo step of its own, also where it goes on from
  // the typing just done.
  void EndStep();
  // The text as it is now has been saved: it is the unmodified one, every
  // undo or redo step leads away from it, and the next edit is a step of
  // its own.
  void MarkSaved();
  // The stretches of S that the text and its undo and redo steps still
  // use, in order, joined where they meet.
  std::vector<TByteRange> RangesInUse(const TStream* S) const;
  // Replaces every occurrence of S from Pos in the direction of Options
  // by R, as Find followed by Delete and Insert would one hit after the
  // other (forward the search goes on after each replacement, backward
  // before the occurrence), but in one pass: each stretch of nearby hits
  // becomes one piece of new text, all of it one undo step and one change
  // notification. Progress may stop it after any hit.
  void ReplaceAll(std::int32_t Pos, const std::string& S, TFindOptions Options, const std::string& R,
                  const TReplaceProgress& Progress, TReplaceAllResult& Result);

  // Read access for the editor's tests and diagnostics.
  const TVirtualStreamList& VirtualStream() const { return *VirtualStream_; }
  const TMemoryBuffer& InsertBuffer() const { return *InsertBuffer_; }
  const TUndoList& UndoList() const { return *UndoList_; }
  const TUndoList& RedoList() const { return *RedoList_; }
  std::int32_t PendingPos() const { return PendingPos_; }
  std::int32_t PendingInsert() const { return PendingInsert_; }
  std::int32_t PendingDelete() const { return PendingDelete_; }

  void CheckInvariants() const;

 protected:
  void FillCache(std::int32_t Pos, std::int32_t Count) override;
  void CommitCache() override;

 private:
  friend class TReplaceRun;

  bool WriteProtected();
  bool PendingHasItsRecord() const;
  // Replaces Count bytes at Pos by the N bytes at Text with one undo
  // record linked to the step being built and one piece; no notification.
  void ReplaceSpan(std::int32_t Pos, std::int32_t Count, const char* Text, std::int32_t N);
  // Forgets the window (the chain under it has changed).
  void DropCache();
  std::int32_t Transfer(TUndoList& Src, TUndoList& Dst);
  void SaveUndo(TUndoState& State);
  void RestoreUndo(const TUndoInfo& Record);

  // Declared first so it is destroyed last: undo records and the chain
  // give their inserted text back to it when they go.
  std::unique_ptr<TMemoryBuffer> InsertBuffer_;
  std::unique_ptr<TVirtualStreamList> VirtualStream_;
  std::unique_ptr<TUndoList> UndoList_;
  std::unique_ptr<TUndoList> RedoList_;
  std::int32_t PendingPos_ = -1;
  std::int32_t PendingInsert_ = 0;
  std::int32_t PendingDelete_ = 0;
  bool ReadOnly_ = false;
};

}  // namespace vesnor
