#include "EngineTestSupport.h"

#include "textengine/UndoList.h"

#include <gtest/gtest.h>

#include <deque>

namespace vesnor {
namespace {

using test::Piece;

// An undo list whose editor answers Linked from a queue (false when empty).
class UndoListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    List.OnSaveUndo = [this](TUndoState& State) {
      State.CaretPos += 100;  // the editor's caret, told apart from the position
      if (!LinkedAnswers.empty()) {
        State.Linked = LinkedAnswers.front();
        LinkedAnswers.pop_front();
      }
    };
    List.OnUndoChange = [this] { ++Changes; };
  }
  // A step that inserted one byte at Pos.
  void Step(std::int32_t Pos, bool Linked = false) {
    LinkedAnswers.push_back(Linked);
    List.NewRecord(Pos);
    List.RecordInsert(Pos, 1);
    List.CheckInvariants();
  }
  std::vector<std::int32_t> Positions() const {
    std::vector<std::int32_t> Out;
    for (std::int32_t I = 0; I < List.Count(); ++I) Out.push_back(List.Item(I)->Pos);
    return Out;
  }

  TMemoryStream Text{"abcdefghij"};
  TUndoList List;
  std::deque<bool> LinkedAnswers;
  int Changes = 0;
};

TEST_F(UndoListTest, TheOldestStepGoesWithItsLinkedRecords) {
  List.SetMaxUndoLevels(2);
  Step(1, true);  // linked: part of the step above it
  Step(2);
  Step(3);
  EXPECT_EQ(List.UndoCount(), 2);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{3, 2, 1}));
  Step(4);
  EXPECT_EQ(Positions(), (std::vector<std::int32_t>{4, 3})) << "records 1 and 2 went together";
  EXPECT_EQ(List.UndoCount(), 2);
  EXPECT_EQ(List.Current()->CaretPos, 104);
}

TEST_F(UndoListTest, AnEmptyRecordIsReplacedAndKeepsTheLargerCaret) {
  List.NewRecord(10);  // caret 110, nothing recorded yet
  List.NewRecord(9);   // caret 109: the empty record goes, its caret stays
  List.CheckInvariants();
  EXPECT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Current()->Pos, 9);
  EXPECT_EQ(List.Current()->CaretPos, 110);
  EXPECT_EQ(List.UndoCount(), 1);
}

TEST_F(UndoListTest, DeletionsJoinTheRecordTheyTouch) {
  struct TCase {
    const char* Name;
    std::vector<std::pair<std::int32_t, std::int32_t>> Deletions;  // (pos, stream start) of one byte each
    std::vector<std::int32_t> Positions;
    std::int32_t TopSize;
  } const Cases[] = {
      {"backspaces go in front", {{5, 5}, {4, 4}, {3, 3}}, {3}, 3},
      // Runs of the Delete key reach the list as one deletion (the edit
      // stream's pending deletion); two calls at one place stay apart.
      {"the same place again", {{5, 5}, {5, 6}}, {5, 5}, 1},
      {"elsewhere makes a new record", {{5, 5}, {8, 8}}, {8, 5}, 1},
  };
  for (const auto& C : Cases) {
    List.ClearAll();
    for (const auto& [Pos, Start] : C.Deletions) {
      auto Segments = std::make_unique<TSegmentList>();
      Segments->Append(Piece(Text, Start, 1));
      List.RecordDelete(std::move(Segments), Pos);
      List.CheckInvariants();
    }
    EXPECT_EQ(Positions(), C.Positions) << C.Name;
    EXPECT_EQ(List.Current()->Size(), C.TopSize) << C.Name;
  }
}

TEST_F(UndoListTest, PeekDropsEmptyRecordsAndCountingFiresOnTheEdges) {
  Step(1);
  EXPECT_EQ(Changes, 1) << "0 -> 1";
  List.NewRecord(5);  // empty
  std::int32_t Pos = 0, Deleted = 0, Inserted = 0;
  ASSERT_TRUE(List.PeekRecord(Pos, Deleted, Inserted));
  EXPECT_EQ(Pos, 1);
  EXPECT_EQ(Inserted, 1);
  EXPECT_EQ(List.UndoCount(), 1);
  const int Before = Changes;
  auto Record = List.PopRecord();
  EXPECT_EQ(Record->Pos, 1);
  EXPECT_EQ(List.UndoCount(), 0);
  EXPECT_EQ(Changes, Before + 1) << "1 -> 0";
  EXPECT_FALSE(List.PeekRecord(Pos, Deleted, Inserted));
  List.ClearAll();
  EXPECT_EQ(Changes, Before + 2) << "ClearAll always tells";
}

TEST_F(UndoListTest, NothingIsRecordedWithZeroLevels) {
  List.SetMaxUndoLevels(0);
  Step(1);
  auto Segments = std::make_unique<TSegmentList>();
  Segments->Append(Piece(Text, 0, 3));
  List.RecordDelete(std::move(Segments), 0);
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(List.UndoCount(), 0);
}

}  // namespace
}  // namespace vesnor
