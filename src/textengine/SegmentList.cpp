/*
 * Keeps an owning, doubly linked chain of stream segments, with First, Last and Size updated on
 * every insert, split and unlink. Inserts go through LinkAfter or InsertFirst. These use TryMerge
 * to fold a new piece into a neighbour when its bytes continue that neighbour in the same stream,
 * so a contiguous insert grows an existing piece instead of adding one. Clear passes each piece to
 * Release, and CheckInvariants walks the chain to check the links and the length total.
 */
#include "textengine/SegmentList.h"

#include <stdexcept>
#include <string>

namespace vesnor {

namespace {
void Require(bool Condition, const char* What) {
  if (!Condition) throw std::logic_error(std::string("segment list invariant broken: ") + What);
}
}  // namespace

// Example: S with Start 10, Length 8 and At 3 keeps Start 10, Length 3, and its clone becomes
// Start 13, Length 5, linked right after S; the total length does not change.
TStreamSegment* Split(TStreamSegment* S, std::int32_t At) {
  if (At <= 0) return S;
  if (At >= S->Length) return S->Next;
  std::unique_ptr<TStreamSegment> Tail = S->Clone();
  TStreamSegment* N = Tail.release();
  S->Length = At;
  N->Start += At;
  N->Length -= At;
  N->Prev = S;
  N->Next = S->Next;
  if (S->Next) S->Next->Prev = N;
  S->Next = N;
  return N;
}

// The qualified call runs this class's own Clear, not an override.
TSegmentList::~TSegmentList() { TSegmentList::Clear(); }

std::int32_t TSegmentList::Count() const {
  std::int32_t N = 0;
  for (auto* S = First_; S; S = S->Next) ++N;
  return N;
}

void TSegmentList::Clear() {
  while (First_) {
    TStreamSegment* S = First_;
    First_ = S->Next;
    if (First_) First_->Prev = nullptr;
    S->Prev = S->Next = nullptr;
    // Passing this list makes a segment owned by this list be destroyed rather than reclaimed;
    // other allocated segments go back to their owner.
    Release(std::unique_ptr<TStreamSegment>(S), this);
  }
  Last_ = nullptr;
  Size_ = 0;
}

void TSegmentList::Append(std::unique_ptr<TStreamSegment> S) {
  if (!S) return;
  if (!First_) {
    S->Prev = S->Next = nullptr;
    Size_ = S->Length;
    First_ = Last_ = S.release();
    return;
  }
  InsertAfter(Last_, std::move(S));
}

void TSegmentList::InsertAfter(TStreamSegment* After, std::unique_ptr<TStreamSegment> S) {
  LinkAfter(After, std::move(S), true);
}

void TSegmentList::LinkAfter(TStreamSegment* After, std::unique_ptr<TStreamSegment> S, bool MergeBack) {
  if (!S) return;
  if (!After) {
    InsertFirst(std::move(S));
    return;
  }
  // Size grows by S's full length first, because the merges below only move length between pieces
  // and leave the total unchanged.
  Size_ += S->Length;
  // Forward merge: if S's bytes run straight into After's successor X, S absorbs X and X is
  // destroyed; Last moves back to After when X ended the chain.
  if (TStreamSegment* X = After->Next; X && TryMerge(*S, *X)) {
    After->Next = X->Next;
    if (X->Next)
      X->Next->Prev = After;
    else
      Last_ = After;
    std::unique_ptr<TStreamSegment> Absorbed(X);  // S took its bytes over
  }
  // Example: After at Start 0 Length 10, S at Start 10 Length 5 and X at Start 15 Length 3 in one
  // stream end as After with Length 18.
  if (MergeBack && TryMerge(*After, *S)) return;  // S ends here, absorbed by After
  TStreamSegment* N = S.release();
  N->Prev = After;
  N->Next = After->Next;
  if (After->Next)
    After->Next->Prev = N;
  else
    Last_ = N;
  After->Next = N;
}

void TSegmentList::InsertFirst(std::unique_ptr<TStreamSegment> S) {
  if (!S) return;
  Size_ += S->Length;
  TStreamSegment* N = S.release();
  N->Prev = nullptr;
  if (First_ && TryMerge(*N, *First_)) {
    TStreamSegment* Old = First_;
    N->Next = Old->Next;
    if (Old->Next)
      Old->Next->Prev = N;
    else
      Last_ = N;
    std::unique_ptr<TStreamSegment> Absorbed(Old);  // N took its bytes over
  } else if (First_) {
    N->Next = First_;
    First_->Prev = N;
  } else {
    N->Next = nullptr;
    Last_ = N;
  }
  First_ = N;
}

void TSegmentList::InsertListAfter(TStreamSegment* After, std::unique_ptr<TSegmentList> Other) {
  if (!Other) return;
  // Pieces leave Other from its back, and each is linked directly after After, so they keep their
  // order; MergeBack holds only once Other is empty, that is, for its first piece.
  while (TStreamSegment* S = Other->Last_) {
    std::unique_ptr<TStreamSegment> Piece = Other->Unlink(S);
    LinkAfter(After, std::move(Piece), Other->Empty());
  }
}

TStreamSegment* TSegmentList::SplitAt(TStreamSegment* S, std::int32_t At) {
  TStreamSegment* Result = Split(S, At);
  // Result is null when At reaches past the end of the last segment and equals S when At <= 0, so
  // Last moves only when a new tail was cut off.
  if (S == Last_ && Result && Result != S) Last_ = Result;
  return Result;
}

std::unique_ptr<TStreamSegment> TSegmentList::Unlink(TStreamSegment* S) {
  if (S->Prev)
    S->Prev->Next = S->Next;
  else
    First_ = S->Next;
  if (S->Next)
    S->Next->Prev = S->Prev;
  else
    Last_ = S->Prev;
  S->Prev = S->Next = nullptr;
  Size_ -= S->Length;
  return std::unique_ptr<TStreamSegment>(S);
}

void TSegmentList::CheckInvariants() const {
  Require((First_ == nullptr) == (Last_ == nullptr), "First and Last both set or both null");
  // Summing in 64 bits makes lengths that overflow int32 show up as a mismatch.
  std::int64_t Sum = 0;
  const TStreamSegment* Prev = nullptr;
  for (const auto* S = First_; S; S = S->Next) {
    Require(S->Prev == Prev, "Prev links mirror Next links");
    Require(S->Length >= 0 && S->Start >= 0, "segment extents are non-negative");
    Sum += S->Length;
    Prev = S;
  }
  Require(Prev == Last_, "Last is the chain's end");
  Require(!First_ || First_->Prev == nullptr, "First has no Prev");
  Require(Sum == Size_, "Size is the sum of the lengths");
}

}  // namespace vesnor
