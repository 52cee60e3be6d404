#include "textengine/EditStream.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vesnor {

TEditStream::TEditStream()
    : InsertBuffer_(std::make_unique<TMemoryBuffer>()),
      VirtualStream_(std::make_unique<TVirtualStreamList>()),
      UndoList_(std::make_unique<TUndoList>()),
      RedoList_(std::make_unique<TUndoList>()) {
  for (TUndoList* L : {UndoList_.get(), RedoList_.get()}) {
    L->OnSaveUndo = [this](TUndoState& State) { SaveUndo(State); };
    L->OnUndo = [this](const TUndoInfo& Record) { RestoreUndo(Record); };
  }
}

TEditStream::~TEditStream() {
  // The chain and the records before the buffer their inserted text lives in.
  RedoList_.reset();
  UndoList_.reset();
  VirtualStream_.reset();
}

void TEditStream::SetOnUndoChange(std::function<void()> Handler) {
  UndoList_->OnUndoChange = Handler;
  RedoList_->OnUndoChange = std::move(Handler);
}

void TEditStream::SaveUndo(TUndoState& State) {
  if (OnSaveUndo) OnSaveUndo(State.CaretPos, State.SelStart, State.SelEnd, State.SelMode, State.Linked);
  State.WasModified = Modified_;
}

void TEditStream::RestoreUndo(const TUndoInfo& Record) {
  if (OnUndo) OnUndo(Record.CaretPos, Record.SelStart, Record.SelEnd, Record.SelMode);
  SetModified(Record.WasModified);
}

char* TEditStream::GetCharPtr(std::int32_t Pos) {
  if (Pos == Size_ && CacheStart_ != -1 && CacheStart_ + CacheCount_ == Size_ && CacheCount_ < CacheSize_)
    return Cache.data() + CacheCount_;  // room to append inside the window
  return TTextStream::GetCharPtr(Pos);
}

void TEditStream::CloseUndoGroup() { UndoList_->CountCurrent(); }

void TEditStream::Flush() {
  if (PendingInsert_ <= 0 && PendingDelete_ <= 0) return;
  VirtualStream_->Seek(PendingPos_);
  if (PendingDelete_ > 0) {
    UndoList_->RecordDelete(VirtualStream_->Cut(PendingDelete_), PendingPos_);
    PendingDelete_ = 0;
  }
  if (PendingInsert_ > 0) {
    VirtualStream_->InsertSegment(InsertBuffer_->Store(Cache.data() + (PendingPos_ - CacheStart_), PendingInsert_));
    UndoList_->RecordInsert(PendingPos_, PendingInsert_);
    PendingPos_ += PendingInsert_;
    PendingInsert_ = 0;
  }
}

void TEditStream::EndStep() {
  Flush();
  PendingPos_ = -1;
}

bool TEditStream::PendingHasItsRecord() const {
  const TUndoInfo* Top = UndoList_->Current();
  if (!Top) return false;
  if (Top->Size() == 0 && Top->InsertedCount == 0) return Top->Pos == PendingPos_;
  // Typing on after a commit: the record of the text typed before.
  return PendingDelete_ == 0 && Top->Pos <= PendingPos_ && PendingPos_ <= Top->Pos + Top->InsertedCount;
}

void TEditStream::SetMaxUndoLevels(std::int32_t Value) {
  // The pending edit is committed under the levels it was made with: its
  // record may go with recording switched off.
  Flush();
  UndoList_->SetMaxUndoLevels(Value);
}

void TEditStream::MarkSaved() {
  Flush();
  PendingPos_ = -1;
  UndoList_->MarkAllModified();
  RedoList_->MarkAllModified();
  SetModified(false);
}

std::vector<TByteRange> TEditStream::RangesInUse(const TStream* S) const {
  std::vector<TByteRange> Ranges;
  const auto Collect = [&](const TSegmentList& List) {
    for (const TStreamSegment* Seg = List.First(); Seg; Seg = Seg->Next)
      if (Seg->Stream == S && Seg->Length > 0) Ranges.push_back({Seg->Start, Seg->Length});
  };
  Collect(*VirtualStream_);
  for (const TUndoList* L : {UndoList_.get(), RedoList_.get()})
    for (std::int32_t I = 0; I < L->Count(); ++I) Collect(*L->Item(I));
  std::sort(Ranges.begin(), Ranges.end(), [](const TByteRange& A, const TByteRange& B) { return A.Start < B.Start; });
  std::vector<TByteRange> Joined;
  for (const TByteRange& R : Ranges) {
    if (!Joined.empty() && R.Start <= Joined.back().Start + Joined.back().Length)
      Joined.back().Length = std::max(Joined.back().Length, R.Start + R.Length - Joined.back().Start);
    else
      Joined.push_back(R);
  }
  return Joined;
}

void TEditStream::CommitCache() { Flush(); }

void TEditStream::FillCache(std::int32_t Pos, std::int32_t Count) {
  Flush();
  VirtualStream_->Seek(Pos);
  CacheStart_ = Pos;
  CacheCount_ = 0;
  CacheCount_ = VirtualStream_->Read(Cache.data(), Count);
}

std::int32_t TEditStream::ReadBuffer(char* Dest, std::int32_t Pos, std::int32_t Count) {
  if (Count <= CacheSize_ || Pos < 0) return TTextStream::ReadBuffer(Dest, Pos, Count);
  // Bulk reads go straight to the chain and leave the window alone.
  Count = std::min(Count, Size_ - Pos);
  if (Count <= 0) return 0;
  Flush();
  VirtualStream_->Seek(Pos);
  return VirtualStream_->Read(Dest, Count);
}

void TEditStream::CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) {
  Flush();
  VirtualStream_->Seek(Pos);
  VirtualStream_->CopyTo(Dest, Count);
}

bool TEditStream::WriteProtected() {
  if (!ReadOnly_) return false;
  if (OnWriteProtect)
    OnWriteProtect(*this);
  else
    throw EWriteProtectError(TextMessages::WriteProtected);
  return true;
}

void TEditStream::Delete(std::int32_t Pos, std::int32_t Count) {
  if (WriteProtected()) return;
  if (Pos < 0 || Count < 0 || static_cast<std::int64_t>(Pos) + Count > Size_)
    throw EInternalError::Resync(TextMessages::DeletionPastEnd);
  if (Count == 0) return;
  RedoList_->ClearAll();
  // The window is placed first: a refill commits the pending edit at its
  // own position (committed from a new Pos it would record the wrong bytes,
  // and undo would bring back a text that never was). Only a deletion still
  // pending is continued: after a commit PendingPos stays behind the typing
  // or overwriting just committed, whose record must not take this deletion.
  GetCharPtr(Pos);
  if (PendingInsert_ > 0 || PendingDelete_ == 0 || Pos + Count < PendingPos_ || Pos > PendingPos_) {
    Flush();
    PendingPos_ = Pos;
    UndoList_->NewRecord(Pos);
  } else if (Pos != PendingPos_) {
    // Deleting backwards into the pending deletion.
    PendingPos_ = Pos;
    UndoList_->NewRecord(Pos);
  }
  PendingDelete_ += Count;
  Size_ -= Count;
  AdjustBookmarks(Pos, -Count);
  const std::int32_t O = Pos - CacheStart_;
  if (CacheCount_ <= O + Count) {
    CacheCount_ = O;
  } else {
    std::memmove(Cache.data() + O, Cache.data() + O + Count, static_cast<std::size_t>(CacheCount_ - O - Count));
    CacheCount_ -= Count;
  }
  SetWindow();
  SetModified(true);
  DoChange();
}

void TEditStream::Insert(const char* Buffer, std::int32_t Pos, std::int32_t Count) {
  if (WriteProtected()) return;
  if (Pos < 0 || Pos > Size_) throw EInternalError::Resync(TextMessages::InsertPastEnd);
  if (MaxTextSize_ > 0) Count = std::min(Count, std::max(MaxTextSize_ - Size_, 0));
  if (Count <= 0) return;
  if (static_cast<std::int64_t>(Size_) + Count > MaxTextLength) throw EMaxText(TextMessages::TextOver2GiB);
  if (!InsertBuffer_->CanAllocate(PendingInsert_ + Count)) throw EMaxText(TextMessages::InsertBufferOver2GiB);
  RedoList_->ClearAll();
  if (Pos < PendingPos_ || Pos > PendingPos_ + PendingInsert_) {
    Flush();
    PendingPos_ = Pos;
    UndoList_->NewRecord(Pos);
  }
  char* P = GetCharPtr(Pos);
  const std::int32_t S = CacheStart_;
  const std::int32_t C = CacheSize_;
  const std::int32_t O = Pos - S;
  if (PendingPos_ + PendingInsert_ + Count - S < C) {
    // The grown pending insertion still fits in the window.
    const std::int32_t Kept = std::min(CacheCount_ - O, C - O - Count);
    if (Kept > 0) std::memmove(P + Count, P, static_cast<std::size_t>(Kept));
    CacheCount_ = std::min(CacheCount_ + Count, C);
    std::memcpy(P, Buffer, static_cast<std::size_t>(Count));
    PendingInsert_ += Count;
    Size_ += Count;
  } else if (PendingPos_ > S + Count) {
    // The window's head before the pending edit gives up Count bytes.
    std::memmove(Cache.data(), Cache.data() + Count, static_cast<std::size_t>(O - Count));
    CacheStart_ += Count;
    std::memcpy(P - Count, Buffer, static_cast<std::size_t>(Count));
    PendingInsert_ += Count;
    Size_ += Count;
  } else {
    // A large insertion goes straight to the buffer as one segment.
    Flush();
    CacheCount_ = std::min(CacheCount_, Pos - CacheStart_);
    VirtualStream_->Seek(Pos);
    VirtualStream_->InsertSegment(InsertBuffer_->Store(Buffer, Count));
    UndoList_->RecordInsert(Pos, Count);
    PendingPos_ = Pos + Count;
    Size_ += Count;
  }
  SetWindow();
  SetModified(true);
  AdjustBookmarks(Pos, Count);
  DoChange();
}

std::int32_t TEditStream::InsertFromHandle(const char* Text, std::int32_t Pos) {
  if (!Text) return 0;
  const auto N = static_cast<std::int32_t>(std::min<std::size_t>(std::strlen(Text), MaxTextLength));
  Insert(Text, Pos, N);
  return N;
}

void TEditStream::ReplaceChar(std::int32_t Pos, char Ch) {
  // Overwriting changes the text like any edit, so it honours write protection.
  if (WriteProtected()) return;
  if (Pos < 0 || Pos >= Size_) throw EInternalError::Resync(TextMessages::DeletionPastEnd);
  // Like any other edit it ends what could be redone: a redo would replay
  // an undone step over the overwritten text.
  RedoList_->ClearAll();
  // The window is placed before the counts grow: a refill commits the
  // pending edit, which must not yet include this byte. Only a run still
  // pending is continued; one just committed has its record filled.
  char* P = GetCharPtr(Pos);
  if (Pos != PendingPos_ + PendingInsert_ || PendingInsert_ != PendingDelete_ || PendingInsert_ == 0) {
    Flush();
    PendingPos_ = Pos;
    UndoList_->NewRecord(Pos);
  }
  ++PendingInsert_;
  ++PendingDelete_;
  *P = Ch;
  SetModified(true);
}

std::int32_t TEditStream::Undo() {
  Flush();
  return Transfer(*UndoList_, *RedoList_);
}

std::int32_t TEditStream::Redo() {
  Flush();
  return Transfer(*RedoList_, *UndoList_);
}

std::int32_t TEditStream::Transfer(TUndoList& Src, TUndoList& Dst) {
  std::int32_t Low = Size_;
  std::int32_t Pos = 0, Deleted = 0, Inserted = 0;
  while (Src.PeekRecord(Pos, Deleted, Inserted)) {
    if (OnBeforeUndo) OnBeforeUndo(Pos);
    Low = std::min(Low, Pos);
    Dst.NewRecord(Pos);
    VirtualStream_->Seek(Pos);
    Dst.RecordDelete(VirtualStream_->Cut(Inserted), Pos);
    Dst.UncountCurrent();
    VirtualStream_->InsertList(Src.PopRecord());
    Dst.RecordInsert(Pos, Deleted);
    if (Pos < CacheStart_) {
      CacheStart_ = -1;
      CacheCount_ = 0;
    } else if (Pos < CacheStart_ + CacheCount_) {
      CacheCount_ = Pos - CacheStart_;
    }
    SetWindow();
    Size_ += Deleted - Inserted;
    AdjustBookmarks(Pos, Deleted - Inserted);
    PendingPos_ = -1;
    if (OnAfterUndo) OnAfterUndo(*this);
    if (!Src.IsCurrentLinked()) break;
  }
  Dst.CountCurrent();
  DoChange();
  return Low;
}

void TEditStream::SetStream(std::unique_ptr<TStream> S) {
  TTextStream::SetStream(std::move(S));
  VirtualStream_->Clear();
  UndoList_->ClearAll();
  RedoList_->ClearAll();
  PendingDelete_ = 0;
  PendingInsert_ = 0;
  PendingPos_ = -1;
  SetModified(false);
  if (Stream_) VirtualStream_->InsertSegment(std::make_unique<TStreamSegment>(Stream_.get(), 0, Size_));
}

void TEditStream::CheckInvariants() const {
  TTextStream::CheckInvariants();
  VirtualStream_->CheckInvariants();
  InsertBuffer_->CheckInvariants();
  UndoList_->CheckInvariants();
  RedoList_->CheckInvariants();
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("edit stream invariant broken: ") + What);
  };
  Require(Size_ == VirtualStream_->Size() - PendingDelete_ + PendingInsert_,
          "Size is the chain with the pending edit applied");
  Require(PendingInsert_ >= 0 && PendingDelete_ >= 0, "pending counts are not negative");
  Require(PendingInsert_ == 0 || (CacheStart_ != -1 && CacheStart_ <= PendingPos_ &&
                                  PendingPos_ + PendingInsert_ <= CacheStart_ + CacheCount_),
          "the cache holds the whole pending insertion");
  Require(PendingDelete_ == 0 || PendingPos_ + PendingDelete_ <= VirtualStream_->Size(),
          "the pending deletion lies inside the chain");
  Require((PendingInsert_ == 0 && PendingDelete_ == 0) || UndoList_->MaxUndoLevels() == 0 || PendingHasItsRecord(),
          "the pending edit has its undo record");
}

}  // namespace vesnor
