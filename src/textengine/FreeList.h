#pragma once

#include "textengine/SegmentList.h"

#include <cstdint>
#include <memory>

namespace vesnor {

class TMemoryStream;

// Allocator over one memory stream. Its chain holds the free pieces.
// Invariants: free pieces are sorted by Start, never contiguous, all lie
// below End; End <= Limit.
class TFreeList : public TSegmentList {
 public:
  // Limit: the largest End the storage may reach (2 GiB - 1 by default).
  explicit TFreeList(std::int32_t Limit = 0x7FFFFFFF);
  ~TFreeList() override;

  TMemoryStream* Storage() const { return Storage_.get(); }
  std::int32_t End() const { return End_; }
  std::int32_t Limit() const { return Limit_; }

  // True when Allocate(Count) would succeed.
  bool CanAllocate(std::int32_t Count) const;
  // Count bytes nobody else uses, first fit. Raises EMaxText when the
  // storage would pass its limit; null without storage.
  std::unique_ptr<TStreamSegment> Allocate(std::int32_t Count);
  // Takes back a segment of its own, merging with free neighbours.
  void Reclaim(std::unique_ptr<TStreamSegment> S);
  // Allocates Count bytes and writes Buffer there.
  std::unique_ptr<TStreamSegment> Store(const void* Buffer, std::int32_t Count);

  void CheckInvariants() const;

 private:
  std::unique_ptr<TMemoryStream> Storage_;
  std::int32_t End_ = 0;
  std::int32_t Limit_;
};

// The buffer that receives a document's inserted text.
class TMemoryBuffer : public TFreeList {
 public:
  using TFreeList::TFreeList;
};

}  // namespace vesnor
