/*
 * Hands out byte ranges of one memory stream: Allocate splits the first free piece big enough,
 * else extends End up to Limit; Reclaim returns a segment to the Start-ordered chain or, when it
 * ends at End, lowers End. Store is Allocate followed by a write.
 */
#include "textengine/FreeList.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <stdexcept>
#include <string>

namespace vesnor {

TFreeList::TFreeList(std::int32_t Limit) : Storage_(std::make_unique<TMemoryStream>()), Limit_(Limit) {}

TFreeList::~TFreeList() {
  // Free pieces belong to this list, so clearing destroys them.
  Storage_.reset();
  Clear();
}

bool TFreeList::CanAllocate(std::int32_t Count) const {
  for (auto* S = First_; S; S = S->Next)
    if (S->Length >= Count) return true;
  // No piece fits, so the range must go at End; the sum is taken in 64 bits so it cannot overflow
  // near Limit.
  return static_cast<std::int64_t>(End_) + Count <= Limit_;
}

std::unique_ptr<TStreamSegment> TFreeList::Allocate(std::int32_t Count) {
  if (!Storage_) return nullptr;
  for (auto* S = First_; S; S = S->Next) {
    if (S->Length >= Count) {
      SplitAt(S, Count);
      return Unlink(S);
    }
  }
  if (static_cast<std::int64_t>(End_) + Count > Limit_) throw EMaxText(TextMessages::InsertBufferOver2GiB);
  auto S = std::make_unique<TAllocatedSegment>(Storage_.get(), End_, Count, this);
  End_ += Count;
  return S;
}

void TFreeList::Reclaim(std::unique_ptr<TStreamSegment> S) {
  if (!S) return;
  // Stops at the first free piece starting after S; inserting before it keeps the chain sorted by
  // Start.
  TStreamSegment* Above = First_;
  while (Above && Above->Start < S->Start) Above = Above->Next;
  if (Above) {
    InsertAfter(Above->Prev, std::move(S));
  } else if (S->Start + S->Length == End_) {
    // No free piece lies above S; e.g. Start 90, Length 10, End 100 makes End 90.
    End_ -= S->Length;
  } else {
    Append(std::move(S));
  }
}

std::unique_ptr<TStreamSegment> TFreeList::Store(const void* Buffer, std::int32_t Count) {
  std::unique_ptr<TStreamSegment> S = Allocate(Count);
  if (S) {
    Storage_->Seek(S->Start);
    Storage_->Write(Buffer, Count);
  }
  return S;
}

void TFreeList::CheckInvariants() const {
  TSegmentList::CheckInvariants();
  const TStreamSegment* Prev = nullptr;
  for (const auto* S = First_; S; S = S->Next) {
    if (Prev && Prev->Start + Prev->Length >= S->Start)
      throw std::logic_error("free list invariant broken: pieces sorted and never contiguous");
    if (S->Start + S->Length > End_) throw std::logic_error("free list invariant broken: pieces below End");
    Prev = S;
  }
  if (End_ > Limit_) throw std::logic_error("free list invariant broken: End within Limit");
}

}  // namespace vesnor
