/*
 * Defines the segment classes and the free functions on them. Clone keeps the subclass and its
 * owner, Release destroys a segment or returns it to its free list, TryMerge joins contiguous
 * pieces, and ReadAt reads a piece's bytes.
 */
#include "textengine/StreamSegment.h"

#include "textengine/ByteStream.h"
#include "textengine/FreeList.h"

namespace vesnor {

TStreamSegment::TStreamSegment(TStream* Stream, std::int32_t Start, std::int32_t Length)
    : Stream(Stream), Start(Start), Length(Length) {}

std::unique_ptr<TStreamSegment> TStreamSegment::Clone() const {
  return std::make_unique<TStreamSegment>(Stream, Start, Length);
}

TFreeList* TStreamSegment::ReclaimTarget(const TSegmentList*) const { return nullptr; }

TAllocatedSegment::TAllocatedSegment(TStream* Stream, std::int32_t Start, std::int32_t Length, TFreeList* Owner)
    : TStreamSegment(Stream, Start, Length), Owner(Owner) {}

std::unique_ptr<TStreamSegment> TAllocatedSegment::Clone() const {
  return std::make_unique<TAllocatedSegment>(Stream, Start, Length, Owner);
}

// A segment given up by its own owner list is destroyed; given up by any other list, it returns to
// Owner.
TFreeList* TAllocatedSegment::ReclaimTarget(const TSegmentList* List) const { return List == Owner ? nullptr : Owner; }

void Release(std::unique_ptr<TStreamSegment> S, const TSegmentList* List) {
  if (!S) return;
  if (TFreeList* Target = S->ReclaimTarget(List)) Target->Reclaim(std::move(S));
}

bool TryMerge(TStreamSegment& A, const TStreamSegment& B) {
  if (A.Stream != B.Stream || A.Start + A.Length != B.Start) return false;
  A.Length += B.Length;
  return true;
}

std::int32_t ReadAt(const TStreamSegment& S, void* Buffer, std::int32_t Offset, std::int32_t Count) {
  // Start is widened before Offset is added, so the seek position cannot overflow 32 bits.
  S.Stream->Seek(static_cast<std::int64_t>(S.Start) + Offset);
  return S.Stream->Read(Buffer, Count);
}

}  // namespace vesnor
