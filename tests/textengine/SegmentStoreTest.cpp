/*
 * Tests for the piece-table layer, checked through the text the pieces spell and through their
 * extents. Stream segments merge when they continue each other in one stream, and split at an
 * offset. Segment lists insert, unlink and splice whole lists, and merge with their neighbours
 * without changing the order of the text. The free list reuses memory-buffer bytes first fit and
 * refuses to pass its limit. The virtual stream keeps a cursor over the segments for seeking,
 * reading, cutting, inserting and copying.
 */
#include "EngineTestSupport.h"

#include "textengine/FreeList.h"
#include "textengine/TextErrors.h"
#include "textengine/VirtualStreamList.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesnor {
namespace {

using test::Piece;

// (stream, start, length) of each segment, front to back.
struct TExtent {
  // Compared by address, so an equal extent must come from the very same stream object.
  TStream* Stream;
  std::int32_t Start, Length;
  bool operator==(const TExtent&) const = default;
};
// Walks from First along Next; applied to TMemoryBuffer and TVirtualStreamList as well, so their
// segments are listed the same way.
std::vector<TExtent> Extents(const TSegmentList& L) {
  std::vector<TExtent> Out;
  for (auto* S = L.First(); S; S = S->Next) Out.push_back({S->Stream, S->Start, S->Length});
  return Out;
}

// Leaves the cursor at the end, so any test that checks Position must do so before calling this.
std::string ReadAll(TVirtualStreamList& V) {
  std::string Out(static_cast<std::size_t>(V.Size()), '\0');
  V.Seek(0);
  V.Read(Out.data(), V.Size());
  return Out;
}

// First covers 0..3 of A, so only a second piece starting at 4 in A continues it; a merge grows
// First to 4+3=7 and never changes Second.
TEST(SegmentTest, TryMergeJoinsOnlyContiguousPiecesOfOneStream) {
  TMemoryStream A("0123456789"), B("abcdefghij");
  struct TCase {
    const char* Name;
    TStream* SecondStream;
    std::int32_t SecondStart;
    bool Merges;
  } const Cases[] = {
      {"contiguous, same stream", &A, 4, true},
      {"gap between them", &A, 5, false},
      {"overlapping", &A, 3, false},
      {"other stream", &B, 4, false},
  };
  for (const auto& C : Cases) {
    TStreamSegment First(&A, 0, 4);
    TStreamSegment Second(C.SecondStream, C.SecondStart, 3);
    EXPECT_EQ(TryMerge(First, Second), C.Merges) << C.Name;
    EXPECT_EQ(First.Length, C.Merges ? 7 : 4) << C.Name;
    EXPECT_EQ(Second.Length, 3) << C.Name;
  }
}

TEST(SegmentTest, SplitReturnsTheSegmentThatBeginsAtTheOffset) {
  TMemoryStream A("0123456789");
  TSegmentList L;
  L.Append(Piece(A, 0, 6));
  TStreamSegment* S = L.First();
  // An offset of zero or below leaves the segment whole and returns it.
  EXPECT_EQ(L.SplitAt(S, 0), S);
  EXPECT_EQ(L.SplitAt(S, -3), S);
  // An offset at the segment's end has nothing to split off, so there is no segment beginning
  // there.
  EXPECT_EQ(L.SplitAt(S, 6), nullptr);
  // Splitting 0..6 at 2 gives 0..2 and 2..6, and the new tail becomes the list's last segment.
  TStreamSegment* Tail = L.SplitAt(S, 2);
  ASSERT_NE(Tail, S);
  EXPECT_EQ(L.Last(), Tail);
  EXPECT_EQ(Extents(L), (std::vector<TExtent>{{&A, 0, 2}, {&A, 2, 4}}));
  L.CheckInvariants();
  auto* Allocated = new TAllocatedSegment(&A, 0, 4, nullptr);
  std::unique_ptr<TStreamSegment> Owned(Allocated);
  // Cloned through the base pointer, so only the dynamic_cast shows that the derived class
  // survives.
  auto Copy = Owned->Clone();
  ASSERT_NE(dynamic_cast<TAllocatedSegment*>(Copy.get()), nullptr) << "Clone keeps the class";
}

TEST(SegmentListTest, InsertionsMergeWithContiguousNeighbours) {
  TMemoryStream A("0123456789"), B("abcdefghij");
  struct TCase {
    const char* Name;
    std::vector<std::pair<int, TExtent>> Steps;  // insert after the n-th segment (-1: front)
    std::vector<TExtent> Expected;
  } const Cases[] = {
      {"append contiguous", {{-1, {&A, 0, 2}}, {0, {&A, 2, 3}}}, {{&A, 0, 5}}},
      {"front merges with first", {{-1, {&A, 4, 2}}, {-1, {&A, 1, 3}}}, {{&A, 1, 5}}},
      {"middle fills a gap", {{-1, {&A, 0, 2}}, {0, {&A, 5, 2}}, {0, {&A, 2, 3}}}, {{&A, 0, 7}}},
      {"middle merges with successor only",
       {{-1, {&B, 0, 2}}, {0, {&A, 5, 2}}, {0, {&A, 2, 3}}},
       {{&B, 0, 2}, {&A, 2, 5}}},
      {"other stream stays apart", {{-1, {&A, 0, 2}}, {0, {&B, 2, 3}}}, {{&A, 0, 2}, {&B, 2, 3}}},
  };
  for (const auto& C : Cases) {
    TSegmentList L;
    for (const auto& [After, E] : C.Steps) {
      // A null anchor means inserting at the front.
      TStreamSegment* At = nullptr;
      if (After >= 0) {
        At = L.First();
        for (int I = 0; I < After; ++I) At = At->Next;
      }
      // In "middle fills a gap", A 2..5 goes between A 0..2 and A 5..7 and joins both, leaving one
      // segment 0..7.
      L.InsertAfter(At, Piece(*E.Stream, E.Start, E.Length));
      L.CheckInvariants();
    }
    EXPECT_EQ(Extents(L), C.Expected) << C.Name;
  }
}

TEST(SegmentListTest, UnlinkAndInsertListKeepEndsAndSize) {
  TMemoryStream A("0123456789"), B("abcdefghij");
  TSegmentList L;
  L.Append(Piece(A, 0, 2));
  L.Append(Piece(B, 0, 2));
  L.Append(Piece(A, 5, 2));
  // Size counts bytes, not segments: 6 before, 4 after taking out the 2-byte middle piece.
  auto Middle = L.Unlink(L.First()->Next);
  L.CheckInvariants();
  EXPECT_EQ(L.Size(), 4);
  auto Last = L.Unlink(L.Last());
  L.CheckInvariants();
  EXPECT_EQ(L.Last(), L.First());
  auto Other = std::make_unique<TSegmentList>();
  Other->Append(std::move(Middle));
  Other->Append(std::move(Last));
  // A null anchor splices at the front; A 5..7 and A 0..2 are not contiguous, so three segments
  // remain.
  L.InsertListAfter(nullptr, std::move(Other));
  L.CheckInvariants();
  EXPECT_EQ(Extents(L), (std::vector<TExtent>{{&B, 0, 2}, {&A, 5, 2}, {&A, 0, 2}}));
  // The size stays at 6 bytes.
  L.InsertListAfter(L.Last(), std::make_unique<TSegmentList>());  // an empty list inserts nothing
  EXPECT_EQ(L.Size(), 6);
}

TEST(SegmentListTest, AListWhoseLastPieceContinuesTheAnchorKeepsItsOrder) {
  // Inserting tail first and letting every piece merge into the anchor
  // would put "def" in front of "XY": the text would be reordered.
  TMemoryStream A("abcdefgh"), B("XY");
  auto MakeOther = [&] {
    auto Other = std::make_unique<TSegmentList>();
    Other->Append(Piece(B, 0, 2));  // "XY"
    Other->Append(Piece(A, 3, 3));  // "def": continues "abc" in the stream and runs into "gh"
    return Other;
  };
  // "def" and "gh" join as A 3..8 after "XY", while "abc" stays apart in front.
  const std::vector<TExtent> Expected = {{&A, 0, 3}, {&B, 0, 2}, {&A, 3, 5}};

  TSegmentList Plain;
  Plain.Append(Piece(A, 0, 3));  // "abc"
  Plain.Append(Piece(A, 6, 2));  // "gh"
  Plain.InsertListAfter(Plain.First(), MakeOther());
  Plain.CheckInvariants();
  EXPECT_EQ(Extents(Plain), Expected);

  TVirtualStreamList V;
  V.InsertSegment(Piece(A, 0, 3));
  V.InsertSegment(Piece(A, 6, 2));
  V.Seek(3);
  V.InsertList(MakeOther());
  V.CheckInvariants();
  // The cursor ends after the 5 inserted bytes: 3 + 5 = 8.
  EXPECT_EQ(V.Position(), 8);
  EXPECT_EQ(ReadAll(V), "abcXYdefgh");
  EXPECT_EQ(Extents(V), Expected);
}

TEST(FreeListTest, ReusesFreedBytesFirstFitAndLowersEnd) {
  TMemoryBuffer Buffer;
  // Store appends at End, so "0123456789" takes 0..9 and "abcde" takes 10..14.
  auto Ten = Buffer.Store("0123456789", 10);
  auto Five = Buffer.Store("abcde", 5);
  EXPECT_EQ(Buffer.End(), 15);
  Buffer.Reclaim(std::move(Ten));
  Buffer.CheckInvariants();
  // First fit puts 4 bytes at the front of the freed 0..9, leaving 4..9 free.
  auto Four = Buffer.Allocate(4);
  EXPECT_EQ(Four->Start, 0);
  EXPECT_EQ(Four->Length, 4);
  // The last piece is freed, so End drops from 15 back to 10 and 10..14 does not appear among the
  // free extents.
  Buffer.Reclaim(std::move(Five));
  Buffer.CheckInvariants();
  EXPECT_EQ(Buffer.End(), 10);
  Buffer.Reclaim(std::move(Four));  // merges with the free rest 4..9
  Buffer.CheckInvariants();
  EXPECT_EQ(Extents(Buffer), (std::vector<TExtent>{{Buffer.Storage(), 0, 10}}));
  EXPECT_EQ(Buffer.Storage()->Bytes().substr(10, 5), "abcde") << "storage bytes are never moved";
}

TEST(FreeListTest, ReleaseFromAnotherListGoesBackToTheOwner) {
  TMemoryBuffer Buffer;
  {
    TSegmentList Record;
    Record.Append(Buffer.Store("abc", 3));
    // The second store lands at 3, right after "abc", so the record holds one 5-byte piece.
    Record.Append(Buffer.Store("de", 2));  // contiguous: merges into one allocated piece
    EXPECT_EQ(Record.Count(), 1);
    EXPECT_EQ(Buffer.End(), 5);
  }  // the record goes and releases its piece
  // Destroying the record gives its piece back to the buffer it came from, and End falls back to
  // 0.
  EXPECT_EQ(Buffer.End(), 0);
}

TEST(FreeListTest, RefusesToGrowPastItsLimit) {
  TMemoryBuffer Buffer(8);
  auto A = Buffer.Store("12345", 5);
  EXPECT_TRUE(Buffer.CanAllocate(3));
  // With a limit of 8 and 5 bytes in use, 3 more fit and 4 do not.
  EXPECT_FALSE(Buffer.CanAllocate(4));
  try {
    Buffer.Allocate(4);
    FAIL() << "no EMaxText";
  } catch (const EMaxText& E) {
    EXPECT_STREQ(E.what(), TextMessages::InsertBufferOver2GiB);
  }
  // The failed allocation changes nothing.
  EXPECT_EQ(Buffer.End(), 5);
  Buffer.Reclaim(std::move(A));
  EXPECT_TRUE(Buffer.CanAllocate(8));
}

class VirtualStreamTest : public ::testing::Test {
 protected:
  // "0123456789" of A as three segments 0..2, 3..5, 6..9 (contiguous pieces
  // kept apart by building them with Split).
  void SetUp() override {
    V.InsertSegment(Piece(A, 0, 10));
    // Splitting 0..10 at 3 gives 0..3 and 3..10; splitting the second at 3 gives 3..6 and 6..10.
    V.SplitAt(V.First(), 3);
    V.SplitAt(V.First()->Next, 3);
    V.Seek(0);  // puts the cursor back on the shortened first piece
    Check();
  }
  void Check() { V.CheckInvariants(); }
  TMemoryStream A{"0123456789"}, B{"abcdefghij"};
  TVirtualStreamList V;
};

TEST_F(VirtualStreamTest, SeekLandsOnTheLaterSegmentAtBoundariesAndAtTheEndOfTheLast) {
  struct TCase {
    std::int32_t Pos, Offset, Start;
  } const Cases[] = {{0, 0, 0}, {3, 0, 3}, {5, 2, 3}, {6, 0, 6}, {10, 4, 6}, {2, 2, 0}};
  for (const auto& C : Cases) {
    V.Seek(C.Pos);
    Check();
    EXPECT_EQ(V.CurrentOffset(), C.Offset) << C.Pos;
    EXPECT_EQ(V.CurrentStart(), C.Start) << C.Pos;
  }
  for (std::int32_t Bad : {-1, 11}) {
    try {
      V.Seek(Bad);
      FAIL() << Bad;
    } catch (const EInternalError& E) {
      EXPECT_EQ(std::string(E.what()), "Internal Seek Error - Please save the file to resynchronise editor");
    }
    // A refused seek leaves the list consistent.
    Check();
  }
  TVirtualStreamList Empty;
  // Position 0 is the only valid seek on an empty list.
  Empty.Seek(0);
  EXPECT_THROW(Empty.Seek(1), EInternalError);
  try {
    Empty.Seek(1);
  } catch (const EInternalError& E) {
    EXPECT_EQ(std::string(E.what()), "Non-zero seek on empty list - Please save the file to resynchronise editor");
  }
}

TEST_F(VirtualStreamTest, ReadingToASegmentEndStepsOntoItsSuccessor) {
  char Buf[16] = {};
  V.Seek(1);
  // This read stops exactly at the end of 0..3, and the cursor moves to offset 0 of the next
  // segment instead of staying at offset 3.
  EXPECT_EQ(V.Read(Buf, 2), 2);
  EXPECT_EQ(std::string(Buf, 2), "12");
  EXPECT_EQ(V.CurrentStart(), 3);
  EXPECT_EQ(V.CurrentOffset(), 0);
  EXPECT_EQ(V.Read(Buf, 7), 7);
  EXPECT_EQ(std::string(Buf, 7), "3456789");
  Check();
  // A zero-byte read at the end succeeds; one more byte throws.
  EXPECT_EQ(V.Read(Buf, 0), 0);
  try {
    V.Read(Buf, 1);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Read beyond End of Virtual Stream");
  }
  TVirtualStreamList Empty;
  EXPECT_THROW(Empty.Read(Buf, 1), EReadError);
}

TEST_F(VirtualStreamTest, CutAndReinsertGivesBackTheTextAsOneSegment) {
  struct TCase {
    std::int32_t Pos, Count;
    std::string Left;
  } const Cases[] = {
      {0, 0, "0123456789"}, {1, 8, "09"},       {2, 3, "0156789"},     {3, 3, "0126789"},
      {0, 10, ""},          {7, 50, "0123456"}, {10, 2, "0123456789"},
  };
  for (const auto& C : Cases) {
    // Clear and SetUp rebuild the three segments and put the cursor back at 0 for each case.
    V.Clear();  // three fresh segments
    SetUp();
    V.Seek(C.Pos);
    auto Cut = V.Cut(C.Count);
    Check();
    Cut->CheckInvariants();
    EXPECT_EQ(ReadAll(V), C.Left) << C.Pos << "+" << C.Count;
    EXPECT_EQ(V.Size() + Cut->Size(), 10);
    // The cut holds bytes only when the count is positive and the cursor is not at the end.
    if (C.Count > 0 && C.Pos < 10) {
      EXPECT_EQ(Cut->Count(), 1) << "contiguous pieces of one stream are cut as one segment";
    }
    V.Seek(C.Pos);
    const std::int32_t Cursor = V.Position();
    V.InsertList(std::move(Cut));
    Check();
    // Inserting moves the cursor past the cut bytes, whose size is 10 minus the remaining text.
    EXPECT_EQ(V.Position(), Cursor + 10 - static_cast<std::int32_t>(C.Left.size()));
    EXPECT_EQ(ReadAll(V), "0123456789");
    EXPECT_LE(V.Count(), 3) << "re-inserted pieces merge with their neighbours";
  }
}

TEST(VirtualStreamReadTest, AStreamShorterThanItsSegmentIsAReadErrorNotAHang) {
  // A file cut short by another program while open: the segment still
  // claims the old length, the stream has no more bytes.
  TMemoryStream Short("abc");
  TVirtualStreamList V;
  V.InsertSegment(Piece(Short, 0, 10));
  V.Seek(0);
  char Buf[10];
  // The stream has 3 bytes, but the segment claims 10, so the read must fail instead of waiting
  // for bytes that never come.
  EXPECT_THROW(V.Read(Buf, 10), EReadError);
}

TEST_F(VirtualStreamTest, CuttingNothingLeavesTheCursor) {
  V.Seek(4);
  auto Cut = V.Cut(0);
  EXPECT_EQ(Cut->Size(), 0);
  EXPECT_EQ(V.Position(), 4);
  // Position 4 lies inside 3..6, and an empty cut does not split it there.
  EXPECT_EQ(V.Count(), 3);
}

TEST_F(VirtualStreamTest, InsertSegmentAtStartBoundaryMiddleAndEnd) {
  struct TCase {
    std::int32_t Pos;
    TExtent Inserted;
    std::string Text;
  } const Cases[] = {
      {0, {&B, 0, 2}, "ab0123456789"},  {3, {&B, 0, 2}, "012ab3456789"}, {4, {&B, 0, 2}, "0123ab456789"},
      {10, {&B, 0, 2}, "0123456789ab"}, {3, {&A, 3, 0}, "0123456789"},  // an empty segment inserts nothing
  };
  for (const auto& C : Cases) {
    V.Clear();
    SetUp();
    V.Seek(C.Pos);
    V.InsertSegment(Piece(*C.Inserted.Stream, C.Inserted.Start, C.Inserted.Length));
    Check();
    // The cursor ends after the inserted bytes, so a zero-length piece leaves it in place.
    EXPECT_EQ(V.Position(), C.Pos + C.Inserted.Length) << C.Pos;
    EXPECT_EQ(ReadAll(V), C.Text);
  }
}

TEST_F(VirtualStreamTest, CopyToWritesThePiecesInOrder) {
  V.Seek(2);
  auto Cut = V.Cut(3);  // "234"
  V.Seek(0);
  // "234" moves to the front, giving "2340156789".
  V.InsertList(std::move(Cut));
  TMemoryStream Dest;
  V.Seek(1);
  V.CopyTo(Dest, 8);
  // Eight bytes from position 1 of "2340156789" cross three segments.
  EXPECT_EQ(Dest.Bytes(), "34015678");
  Check();
}

}  // namespace
}  // namespace vesnor
