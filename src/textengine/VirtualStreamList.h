#pragma once

#include "textengine/SegmentList.h"

#include <cstdint>
#include <memory>

namespace vesnor {

class TStream;

// The document's chain of pieces seen as one stream with a cursor.
// Invariants: Current is null exactly when the chain is empty; Current is
// in the chain; CurrentStart is the sum of the lengths before Current;
// 0 <= CurrentOffset <= Current.Length.
class TVirtualStreamList : public TSegmentList {
 public:
  TStreamSegment* Current() const { return Current_; }
  std::int32_t CurrentStart() const { return CurrentStart_; }
  std::int32_t CurrentOffset() const { return CurrentOffset_; }
  std::int32_t Position() const { return CurrentStart_ + CurrentOffset_; }

  void Clear() override;
  void Seek(std::int32_t Pos);
  // Reads Count bytes from the cursor on; returns the number read.
  std::int32_t Read(void* Buffer, std::int32_t Count);
  // Copies Count bytes from the cursor on into Dest (at Dest's position).
  void CopyTo(TStream& Dest, std::int32_t Count);
  // Removes Count bytes from the cursor on and returns them.
  std::unique_ptr<TSegmentList> Cut(std::int32_t Count);
  // Links S in at the cursor; the cursor ends after it.
  void InsertSegment(std::unique_ptr<TStreamSegment> S);
  // Links all of L in at the cursor; the cursor ends after it. L is consumed.
  void InsertList(std::unique_ptr<TSegmentList> L);

  void CheckInvariants() const;

 private:
  TStreamSegment* Current_ = nullptr;
  std::int32_t CurrentStart_ = 0;
  std::int32_t CurrentOffset_ = 0;
};

}  // namespace vesnor
