/*
 * Presents a chain of stream segments as one byte stream whose cursor is three fields: the current
 * segment, the summed length of the segments before it, and the offset inside it. Seek walks from
 * the current segment. Read and CopyTo pull bytes from each segment's backing stream and step the
 * cursor over segment ends. Cut, InsertSegment and InsertList splice segments at the cursor, then
 * rebuild the three fields so the position lands where each promises.
 */
#include "textengine/VirtualStreamList.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <stdexcept>

namespace vesnor {

void TVirtualStreamList::Clear() {
  TSegmentList::Clear();
  Current_ = nullptr;
  CurrentStart_ = 0;
  CurrentOffset_ = 0;
}

// A position on a boundary moves into the next segment at offset 0; only the last segment keeps
// the cursor at its very end. Example: with lengths 4 and 6, Seek(4) gives the second segment at
// offset 0, and Seek(10) gives the same segment at offset 6.
void TVirtualStreamList::Seek(std::int32_t Pos) {
  if (!Current_) {
    if (Pos == 0) return;
    throw EInternalError::Resync(TextMessages::NonZeroSeekOnEmpty);
  }
  TStreamSegment* const SavedCurrent = Current_;
  const std::int32_t SavedStart = CurrentStart_;
  if (Pos >= CurrentStart_) {
    while (Current_->Next && Pos >= CurrentStart_ + Current_->Length) {
      CurrentStart_ += Current_->Length;
      Current_ = Current_->Next;
    }
  } else {
    while (Current_->Prev && Pos < CurrentStart_) {
      Current_ = Current_->Prev;
      CurrentStart_ -= Current_->Length;
    }
  }
  if (Pos < CurrentStart_ || Pos > CurrentStart_ + Current_->Length) {
    Current_ = SavedCurrent;  // the cursor stays where it was
    CurrentStart_ = SavedStart;
    throw EInternalError::Resync(TextMessages::InternalSeekError);
  }
  CurrentOffset_ = Pos - CurrentStart_;
}

std::int32_t TVirtualStreamList::Read(void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  // Checked before anything moves, so a read past the end throws with the cursor untouched; a
  // Count of zero or less returns 0 even on an empty chain.
  if (Count > Size_ - Position()) throw EReadError(TextMessages::ReadBeyondEnd);
  if (!Current_) throw EReadError(TextMessages::ReadOfEmpty);
  auto* Out = static_cast<char*>(Buffer);
  std::int32_t Total = 0;
  while (Count > 0) {
    const std::int32_t N = std::min(Count, Current_->Length - CurrentOffset_);
    // N is 0 when the cursor sits at a segment's end. ReadAt may return fewer than N bytes, and
    // the loop reads the rest.
    if (N > 0) {
      const std::int32_t M = ReadAt(*Current_, Out, CurrentOffset_, N);
      // A stream shorter than its segment says (a file cut by another
      // program) would otherwise never let this loop end.
      if (M <= 0) throw EReadError("Stream read error");
      Total += M;
      Out += M;
      CurrentOffset_ += M;
      Count -= M;
    }
    if (CurrentOffset_ >= Current_->Length) {
      if (Current_->Next) {
        CurrentStart_ += CurrentOffset_;
        Current_ = Current_->Next;
        CurrentOffset_ = 0;
      } else if (Count > 0) {
        throw EReadError(TextMessages::ReadBeyondEnd);
      }
    }
  }
  return Total;
}

// There is no size check here: an empty chain or the chain's end stops the copy silently.
void TVirtualStreamList::CopyTo(TStream& Dest, std::int32_t Count) {
  while (Count > 0 && Current_) {
    const std::int32_t N = std::min(Count, Current_->Length - CurrentOffset_);
    if (N > 0) {
      Current_->Stream->Seek(static_cast<std::int64_t>(Current_->Start) + CurrentOffset_);
      Dest.CopyFrom(*Current_->Stream, N);
      CurrentOffset_ += N;
      Count -= N;
    }
    if (CurrentOffset_ >= Current_->Length) {
      if (!Current_->Next) break;
      CurrentStart_ += CurrentOffset_;
      Current_ = Current_->Next;
      CurrentOffset_ = 0;
    }
  }
}

// P is taken first because splitting and unlinking reshape the chain; the cursor ends back at P.
// Example: lengths 5 and 4, cursor at 3, Cut(4): the 5 splits into 3 and 2 and the 2 goes, then
// the 4 splits into 2 and 2 and its front goes, leaving 3 and 2 to be joined if they can.
std::unique_ptr<TSegmentList> TVirtualStreamList::Cut(std::int32_t Count) {
  const std::int32_t P = Position();
  auto L = std::make_unique<TSegmentList>();
  if (Count <= 0 || !Current_) return L;
  TStreamSegment* S = SplitAt(Current_, CurrentOffset_);
  while (S && Count > 0) {
    TStreamSegment* Seg = S;
    S = S->Next;
    if (Count >= Seg->Length) {
      Count -= Seg->Length;
      L->Append(Unlink(Seg));
    } else {
      S = SplitAt(Seg, Count);
      L->Append(Unlink(Seg));
      Count = 0;
    }
  }
  if (S) {
    Current_ = S;
    CurrentStart_ = P;
    if (TStreamSegment* Prev = S->Prev) {
      // Join the two pieces that now meet.
      const std::int32_t PrevLength = Prev->Length;
      std::unique_ptr<TStreamSegment> Taken = Unlink(S);
      // After a merge Prev holds Taken's bytes. The cursor moves onto Prev, CurrentStart_ steps
      // back by Prev's old length, and Size_ counts Taken's bytes again.
      if (TryMerge(*Prev, *Taken)) {
        Current_ = Prev;
        CurrentStart_ -= PrevLength;
        Size_ += Taken->Length;
      } else {
        InsertAfter(Prev, std::move(Taken));
      }
    }
  } else {
    Current_ = Last_;
    CurrentStart_ = Last_ ? Size_ - Last_->Length : 0;
  }
  CurrentOffset_ = P - CurrentStart_;
  return L;
}

void TVirtualStreamList::InsertSegment(std::unique_ptr<TStreamSegment> S) {
  if (!S) return;
  const std::int32_t P = Position();
  const std::int32_t N = S->Length;
  if (N <= 0) {
    Release(std::move(S), this);
    return;
  }
  TStreamSegment* const Inserted = S.get();
  if (P == Size_) {
    Append(std::move(S));
    Current_ = Last_;
    CurrentStart_ = Size_ - Last_->Length;
  } else if (CurrentOffset_ == 0) {
    if (TStreamSegment* Prev = Current_->Prev) {
      const std::int32_t PrevLength = Prev->Length;
      InsertAfter(Prev, std::move(S));
      if (Prev->Length == PrevLength) {  // linked in (Prev did not absorb it)
        Current_ = Inserted;
        CurrentStart_ = P;
      } else {
        Current_ = Prev;
        CurrentStart_ -= PrevLength;
      }
    } else {
      InsertFirst(std::move(S));
      Current_ = First_;
      CurrentStart_ = 0;
    }
  } else {
    // The split leaves Current_ holding the bytes before the cursor, so an unchanged length after
    // InsertAfter means S stands alone after it.
    const std::int32_t CurrentLength = CurrentOffset_;
    SplitAt(Current_, CurrentOffset_);
    InsertAfter(Current_, std::move(S));
    if (Current_->Length == CurrentLength) {  // linked in after Current
      Current_ = Current_->Next;
      CurrentStart_ = P;
    }
  }
  CurrentOffset_ = P + N - CurrentStart_;
}

void TVirtualStreamList::InsertList(std::unique_ptr<TSegmentList> L) {
  if (!L) return;
  const std::int32_t N = L->Size();
  if (N <= 0) return;  // nothing to insert; L goes
  const std::int32_t P = Position();
  if (!Current_ || P == Size_) {
    InsertListAfter(Current_ ? Last_ : nullptr, std::move(L));
    Current_ = Last_;
    CurrentStart_ = Size_ - Last_->Length;
  } else {
    TStreamSegment* S = SplitAt(Current_, CurrentOffset_);
    if (S == Current_ && Current_ != First_) {
      // Step back so that a merge cannot destroy the segment the cursor is on.
      Current_ = Current_->Prev;
      CurrentStart_ -= Current_->Length;
    }
    InsertListAfter(S->Prev, std::move(L));
    // First_ may now be a segment of the inserted list, and Seek then walks from a start that is
    // still correct.
    if (CurrentStart_ == 0) Current_ = First_;
    Seek(P + N);
  }
  CurrentOffset_ = P + N - CurrentStart_;
}

// Recomputes CurrentStart_ by a pass from First_ and throws std::logic_error naming the broken
// rule.
void TVirtualStreamList::CheckInvariants() const {
  TSegmentList::CheckInvariants();
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("virtual stream invariant broken: ") + What);
  };
  Require((Current_ == nullptr) == (First_ == nullptr), "Current null exactly when empty");
  if (!Current_) {
    Require(CurrentStart_ == 0 && CurrentOffset_ == 0, "empty chain has cursor 0");
    return;
  }
  std::int32_t Start = 0;
  const TStreamSegment* S = First_;
  while (S && S != Current_) {
    Start += S->Length;
    S = S->Next;
  }
  Require(S == Current_, "Current is in the chain");
  Require(Start == CurrentStart_, "CurrentStart is the length before Current");
  Require(CurrentOffset_ >= 0 && CurrentOffset_ <= Current_->Length, "CurrentOffset within Current");
}

}  // namespace vesnor
