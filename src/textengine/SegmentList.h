#pragma once

#include "textengine/StreamSegment.h"

#include <cstdint>
#include <memory>

namespace vesnor {

// A doubly linked chain of segments; it owns the segments in it.
// Invariants: First/Last are the chain's ends (both null when empty);
// links are mutual; Size is the sum of the segments' Length.
class TSegmentList {
 public:
  TSegmentList() = default;
  virtual ~TSegmentList();
  TSegmentList(const TSegmentList&) = delete;
  TSegmentList& operator=(const TSegmentList&) = delete;

  TStreamSegment* First() const { return First_; }
  TStreamSegment* Last() const { return Last_; }
  std::int32_t Size() const { return Size_; }
  bool Empty() const { return First_ == nullptr; }
  std::int32_t Count() const;  // number of segments (walks the chain)

  // Releases every segment, front first.
  virtual void Clear();

  void Append(std::unique_ptr<TStreamSegment> S);
  // Links S after After (at the front when After is null), merging with
  // its neighbours when contiguous. A null S does nothing.
  void InsertAfter(TStreamSegment* After, std::unique_ptr<TStreamSegment> S);
  void InsertFirst(std::unique_ptr<TStreamSegment> S);
  // Moves every segment of Other, in order, to directly after After.
  // Only Other's first piece may merge into After: a later piece merged
  // there would land in front of the pieces that precede it.
  void InsertListAfter(TStreamSegment* After, std::unique_ptr<TSegmentList> Other);
  // Splits S At bytes in; returns the segment that begins there.
  TStreamSegment* SplitAt(TStreamSegment* S, std::int32_t At);
  // Takes S out of the chain and hands it to the caller.
  std::unique_ptr<TStreamSegment> Unlink(TStreamSegment* S);

  // Throws std::logic_error naming the broken invariant.
  void CheckInvariants() const;

 protected:
  // InsertAfter, with the merge into After only when MergeBack is set.
  void LinkAfter(TStreamSegment* After, std::unique_ptr<TStreamSegment> S, bool MergeBack);

  TStreamSegment* First_ = nullptr;
  TStreamSegment* Last_ = nullptr;
  std::int32_t Size_ = 0;
};

// Returns the segment that begins At bytes into S (S itself for At <= 0,
// S.Next for At >= S.Length); otherwise S is cut and the new tail linked after it.
TStreamSegment* Split(TStreamSegment* S, std::int32_t At);

}  // namespace vesnor
