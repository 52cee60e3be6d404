#pragma once

#include <cstdint>
#include <memory>

namespace vesnor {

class TStream;
class TSegmentList;
class TFreeList;

// One piece of text: Length bytes of Stream from Start on.
// Invariant: Start >= 0, Length >= 0; Prev/Next are set only while in a chain.
class TStreamSegment {
 public:
  TStreamSegment(TStream* Stream, std::int32_t Start, std::int32_t Length);
  virtual ~TStreamSegment() = default;
  TStreamSegment(const TStreamSegment&) = delete;
  TStreamSegment& operator=(const TStreamSegment&) = delete;

  // A new, unlinked segment of the same class over the same bytes.
  virtual std::unique_ptr<TStreamSegment> Clone() const;
  // The free list that takes this segment back when List gives it up;
  // nullptr when the segment is simply destroyed.
  virtual TFreeList* ReclaimTarget(const TSegmentList* List) const;

  TStream* Stream;  // referenced, not owned
  std::int32_t Start;
  std::int32_t Length;
  TStreamSegment* Prev = nullptr;
  TStreamSegment* Next = nullptr;
};

// A piece whose bytes were handed out by a free list (Owner).
class TAllocatedSegment : public TStreamSegment {
 public:
  TAllocatedSegment(TStream* Stream, std::int32_t Start, std::int32_t Length, TFreeList* Owner);

  std::unique_ptr<TStreamSegment> Clone() const override;
  TFreeList* ReclaimTarget(const TSegmentList* List) const override;

  TFreeList* Owner;
};

// Ends a segment given up by List: destroyed, or handed back to its owner.
void Release(std::unique_ptr<TStreamSegment> S, const TSegmentList* List);

// When B directly continues A in the same stream, A absorbs B's length and
// the result is true (the caller then destroys B); otherwise nothing changes.
bool TryMerge(TStreamSegment& A, const TStreamSegment& B);

// Seeks S's stream to S.Start + Offset and reads Count bytes into Buffer.
std::int32_t ReadAt(const TStreamSegment& S, void* Buffer, std::int32_t Offset, std::int32_t Count);

}  // namespace vesnor
