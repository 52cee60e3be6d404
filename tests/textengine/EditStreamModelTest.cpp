// Long random edit sequences on a file-backed document, checked after every
// step against a plain string model of the text and of what undo and redo
// must restore. A failure prints the seed and the operations, so the case
// can be replayed and kept as a fixed case below.
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace vesnor {
namespace {

using test::TTempDir;

struct TModelParams {
  const char* Name;
  std::int32_t MaxUndoLevels;
  bool SizeLimit;  // MaxTextSize a little above the loaded size
  std::uint32_t Seed;
  int Steps;
};

std::ostream& operator<<(std::ostream& Out, const TModelParams& P) { return Out << P.Name << " seed " << P.Seed; }

class TModelRun {
 public:
  TModelRun(const TTempDir& Dir, const TModelParams& P) : Params(P), Random(P.Seed) {
    std::string Initial;
    while (Initial.size() < 9000) Initial += RandomText(1 + Random() % 80) + "\r\n";
    Model = Initial;
    Doc = test::OpenDocument(Dir, Initial, nullptr, "model" + std::to_string(P.Seed) + ".htm");
    Doc->SetMaxUndoLevels(P.MaxUndoLevels);
    if (P.SizeLimit) Doc->SetMaxTextSize(static_cast<std::int32_t>(Initial.size()) + 3000);
    // The editor is asked for its state when a record is made, which
    // must be while the edit is made, never when a read commits it.
    Doc->OnSaveUndo = [this](std::int32_t&, std::int32_t&, std::int32_t&, std::uint8_t&, bool&) {
      if (!Editing) RecordMadeByCommit = true;
    };
  }

  // Runs the steps; returns an empty string or the failure with its replay log.
  std::string Run() {
    for (int Step = 0; Step < Params.Steps; ++Step) {
      const std::string Failure = OneStep();
      if (!Failure.empty()) return Describe(Step, Failure);
    }
    return Verify(true, "final");
  }

 private:
  std::string RandomText(std::size_t N) {
    static const char Alphabet[] = "abcdefghij klmnop-\t<>/=\"";
    std::string S;
    for (std::size_t I = 0; I < N; ++I) S += Alphabet[Random() % (sizeof Alphabet - 1)];
    return S;
  }
  std::int32_t Size() const { return static_cast<std::int32_t>(Model.size()); }
  std::int32_t Below(std::int32_t N) {
    return N <= 0 ? 0 : static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(N));
  }

  void Log(const std::string& Op) { Ops.push_back(Op); }

  // Runs one edit, undo or redo of the document.
  template <typename TEdit>
  void Edit(TEdit&& Run) {
    Editing = true;
    Run();
    Editing = false;
  }

  std::string Describe(int Step, const std::string& Failure) const {
    std::ostringstream Out;
    Out << Failure << "\nseed " << Params.Seed << " (" << Params.Name << "), step " << Step << ", operations:\n";
    for (const auto& Op : Ops) Out << "  " << Op << "\n";
    return Out.str();
  }

  // Compares the document with the model; Full reads the whole text (which
  // commits pending edits, so it is done only now and then).
  std::string Verify(bool Full, const std::string& After) {
    try {
      Doc->CheckInvariants();
    } catch (const std::exception& E) {
      return After + ": " + E.what();
    }
    if (RecordMadeByCommit) return After + ": a commit made an undo record that its edit had not made";
    if (Doc->Size() != Size()) return After + ": size " + std::to_string(Doc->Size()) + " != " + std::to_string(Size());
    if (const std::string Shadow = ShadowText(); Shadow != Model) {
      std::size_t D = 0;
      while (D < Shadow.size() && D < Model.size() && Shadow[D] == Model[D]) ++D;
      return After + ": the chain with the pending edit differs from the model at " + std::to_string(D);
    }
    if (Doc->CacheStart() >= 0 &&
        std::string(Doc->WindowStart(), static_cast<std::size_t>(Doc->CacheCount())) !=
            Model.substr(static_cast<std::size_t>(Doc->CacheStart()), static_cast<std::size_t>(Doc->CacheCount())))
      return After + ": the window differs from the model";
    if (Full && test::AllText(*Doc) != Model) return After + ": text differs from the model";
    return {};
  }

  // Insertions and deletions empty the redo list; overwriting leaves it.
  // The text as the invariant defines it, built from the chain, the
  // pending edit and the window without moving anything.
  std::string ShadowText() const {
    std::string Text;
    for (const TStreamSegment* S = Doc->VirtualStream().First(); S; S = S->Next) {
      std::string Bytes(static_cast<std::size_t>(S->Length), '\0');
      S->Stream->Seek(S->Start);
      S->Stream->Read(Bytes.data(), S->Length);
      Text += Bytes;
    }
    const auto Pos = static_cast<std::size_t>(std::max(Doc->PendingPos(), 0));
    if (Doc->PendingDelete() > 0) Text.erase(Pos, static_cast<std::size_t>(Doc->PendingDelete()));
    if (Doc->PendingInsert() > 0)
      Text.insert(Pos, Doc->WindowStart() + (Doc->PendingPos() - Doc->CacheStart()),
                  static_cast<std::size_t>(Doc->PendingInsert()));
    return Text;
  }

  void SnapshotBeforeEdit(bool Overwrite = false) {
    Past.push_back(Model);
    if (Overwrite) {
      RedoTainted = RedoTainted || Doc->RedoCount() > 0;
    } else {
      Future.clear();
      RedoTainted = false;
    }
  }

  std::string OneStep() {
    const std::uint32_t Kind = Random() % 100;
    std::ostringstream Op;
    if (Kind < 30) {  // typing: a run of single bytes at the cursor
      if (Random() % 4 == 0) Cursor = Below(Size() + 1);
      Cursor = std::min(Cursor, Size());
      const int Run = 1 + Below(12);
      for (int I = 0; I < Run; ++I) {
        const std::string C = RandomText(1);
        const bool Changes = Room() > 0;
        if (Changes) SnapshotBeforeEdit();
        Edit([&] { Doc->InsertString(C, Cursor); });
        if (Changes) Model.insert(static_cast<std::size_t>(Cursor++), C);
        Op << "type '" << C << "' ";
        if (auto F = Verify(false, "type"); !F.empty()) return Log(Op.str()), F;
      }
      Log(Op.str() + "ending at " + std::to_string(Cursor));
    } else if (Kind < 38) {  // paste: small or large block
      const std::int32_t Pos = Below(Size() + 1);
      const std::size_t N = Random() % 3 == 0 ? 3000 + Random() % 9000 : 1 + Random() % 300;
      const std::string Block = RandomText(N);
      const std::int32_t Kept = std::min(static_cast<std::int32_t>(N), Room());
      if (Kept > 0) SnapshotBeforeEdit();
      Edit([&] { Doc->InsertString(Block, Pos); });
      Model.insert(static_cast<std::size_t>(Pos), Block.substr(0, static_cast<std::size_t>(Kept)));
      Cursor = Pos + Kept;
      Log("insert " + std::to_string(N) + " at " + std::to_string(Pos) + " (kept " + std::to_string(Kept) + ")");
    } else if (Kind < 52) {  // backspaces or Delete key presses at the cursor
      const bool Back = Random() % 2;
      const int Run = 1 + Below(8);
      Cursor = std::min(Cursor, Size());
      for (int I = 0; I < Run; ++I) {
        const std::int32_t Pos = Back ? Cursor - 1 : Cursor;
        if (Pos < 0 || Pos >= Size()) break;
        SnapshotBeforeEdit();
        Edit([&] { Doc->Delete(Pos, 1); });
        Model.erase(static_cast<std::size_t>(Pos), 1);
        Cursor = Pos;
        if (auto F = Verify(false, "delete"); !F.empty()) return Log(Op.str() + "delete at " + std::to_string(Pos)), F;
        Op << (Back ? "backspace@" : "del@") << Pos << " ";
      }
      Log(Op.str());
    } else if (Kind < 58) {  // cut a block, often across the window
      if (Size() == 0) return {};
      const std::int32_t Pos = Below(Size());
      const std::int32_t N = 1 + Below(std::min(Size() - Pos, Random() % 2 ? 6000 : 50));
      // Copying it first may commit the pending edit (the window
      // moves, or a long read goes to the chain).
      if (Doc->GetText(Pos, N) != Model.substr(static_cast<std::size_t>(Pos), static_cast<std::size_t>(N)))
        return Log("cut " + std::to_string(N) + " at " + std::to_string(Pos)), "the cut's copy differs from the model";
      SnapshotBeforeEdit();
      Edit([&] { Doc->Delete(Pos, N); });
      Model.erase(static_cast<std::size_t>(Pos), static_cast<std::size_t>(N));
      Cursor = Pos;
      Log("cut " + std::to_string(N) + " at " + std::to_string(Pos));
    } else if (Kind < 68) {  // overwrite a run of characters
      if (Random() % 3 == 0) Cursor = Below(Size());
      const int Run = 1 + Below(10);
      for (int I = 0; I < Run && Cursor < Size(); ++I) {
        const char C = RandomText(1)[0];
        SnapshotBeforeEdit(true);
        Edit([&] { Doc->ReplaceChar(Cursor, C); });
        Model[static_cast<std::size_t>(Cursor++)] = C;
        Op << "overwrite@" << Cursor - 1 << " ";
        if (auto F = Verify(false, "overwrite"); !F.empty()) return Log(Op.str()), F;
      }
      Log(Op.str());
    } else if (Kind < 80) {  // undo
      Log("undo");
      return CheckUndo();
    } else if (Kind < 88) {  // redo
      Log("redo");
      return CheckRedo();
    } else {  // reads at random positions
      const std::int32_t Pos = Below(Size() + 1);
      const std::int32_t N = Below(Random() % 4 == 0 ? 9000 : 200);
      Log("read " + std::to_string(N) + " at " + std::to_string(Pos));
      if (Doc->GetText(Pos, N) != Model.substr(static_cast<std::size_t>(Pos), static_cast<std::size_t>(N)))
        return "read differs from the model";
      if (Pos < Size() && *Doc->GetCharPtr(Pos) != Model[static_cast<std::size_t>(Pos)])
        return "GetCharPtr differs from the model";
    }
    return Verify(Random() % 8 == 0, Ops.back());
  }

  std::int32_t Room() const { return Params.SizeLimit ? std::max(Doc->MaxTextSize() - Size(), 0) : 1 << 30; }

  std::string CheckUndo() {
    const bool Possible = Doc->UndoCount() > 0;
    const std::string Before = Model;
    Doc->Flush();  // what Undo does first, checked on its own
    if (auto F = Verify(false, "flush before undo"); !F.empty()) return F;
    std::ostringstream Records;
    for (std::int32_t I = 0; I < Doc->UndoList().Count(); ++I) {
      const TUndoInfo* R = Doc->UndoList().Item(I);
      Records << "\n  record " << I << ": pos " << R->Pos << " inserted " << R->InsertedCount << " linked " << R->Linked
              << " deleted '";
      for (const TStreamSegment* S = R->First(); S; S = S->Next) {
        std::string Bytes(static_cast<std::size_t>(S->Length), '\0');
        S->Stream->Seek(S->Start);
        S->Stream->Read(Bytes.data(), S->Length);
        Records << Bytes << "|";
      }
      Records << "'";
    }
    LastRecords = Records.str();
    Edit([&] { Doc->Undo(); });
    const std::string After = test::AllText(*Doc);
    if (!Possible) return After == Before ? Verify(false, "undo") : "undo changed the text with nothing to undo";
    // An undone step may leave the text as it was (a byte overwritten by itself).
    std::size_t J = Past.size();
    while (J > 0 && Past[J - 1] != After) --J;
    if (J == 0) {
      std::ostringstream Out;
      Out << "undo restored a text that never was: size " << After.size() << ", before " << Before.size();
      if (!Past.empty()) {
        const std::string& Last = Past.back();
        std::size_t D = 0;
        while (D < Last.size() && D < After.size() && Last[D] == After[D]) ++D;
        Out << ", last snapshot size " << Last.size() << " first differing at " << D;
      }
      for (std::size_t K = Past.size(); K-- > 0;) {
        if (Past[K].size() != After.size()) continue;
        std::size_t D = 0;
        while (Past[K][D] == After[D]) ++D;
        Out << "\n  snapshot " << K << " of " << Past.size() << " differs at " << D << ": '"
            << Past[K].substr(D > 10 ? D - 10 : 0, 30) << "' vs '" << After.substr(D > 10 ? D - 10 : 0, 30) << "'";
        break;
      }
      return Out.str() + LastRecords + "\n  text now: '" + After.substr(4800, 40) + "'";
    }
    Past.resize(J - 1);
    Future.push_back(Before);
    Model = After;
    Cursor = std::min(Cursor, Size());
    return Verify(false, "undo");
  }

  std::string CheckRedo() {
    // A step redone over overwritten text is not the model's to predict.
    if (RedoTainted) return {};
    const bool Possible = Doc->RedoCount() > 0;
    const std::string Before = Model;
    Doc->Flush();  // what Redo does first, checked on its own
    if (auto F = Verify(false, "flush before redo"); !F.empty()) return F;
    Edit([&] { Doc->Redo(); });
    const std::string After = test::AllText(*Doc);
    if (!Possible) return After == Before ? Verify(false, "redo") : "redo changed the text with nothing to redo";
    if (Future.empty()) return "redo possible but the model has nothing to redo";
    if (After != Future.back()) return "redo did not restore the text before the undo";
    Future.pop_back();
    Past.push_back(Before);
    Model = After;
    Cursor = std::min(Cursor, Size());
    return Verify(false, "redo");
  }

  TModelParams Params;
  std::mt19937 Random;
  std::unique_ptr<TEditStream> Doc;
  std::string Model;
  std::vector<std::string> Past, Future;  // texts undo and redo may restore
  std::vector<std::string> Ops;
  std::int32_t Cursor = 0;
  std::string LastRecords;
  bool RedoTainted = false;  // overwritten since the redo list was filled
  bool Editing = false;
  bool RecordMadeByCommit = false;
};

class EditStreamModelTest : public ::testing::TestWithParam<TModelParams> {};

TEST_P(EditStreamModelTest, RandomEditsMatchTheModel) {
  TTempDir Dir;
  TModelRun Run(Dir, GetParam());
  const std::string Failure = Run.Run();
  EXPECT_TRUE(Failure.empty()) << Failure;
}

INSTANTIATE_TEST_SUITE_P(Sequences, EditStreamModelTest,
                         ::testing::Values(TModelParams{"NoUndo", 0, false, 11, 1500},
                                           TModelParams{"OneLevel", 1, false, 12, 1500},
                                           TModelParams{"TenLevels", 10, false, 13, 1500},
                                           TModelParams{"TenLevelsB", 10, false, 14, 1500},
                                           TModelParams{"TenLevelsSizeLimit", 10, true, 15, 1500},
                                           TModelParams{"OneLevelSizeLimit", 1, true, 16, 1500},
                                           // Found by the sweep: an undo record whose last piece continued the
                                           // text before the deletion came back in the wrong order.
                                           TModelParams{"ReorderedUndoPieces", 1, true, 109, 500}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace vesnor

namespace vesnor {
namespace {

// VESNOR_MODEL_SEEDS="first count" runs more seeds for every undo level,
// for hunting; a seed it reports replays with the same pair.
TEST(EditStreamModelSweep, MoreSeedsWhenAsked) {
  const char* Env = std::getenv("VESNOR_MODEL_SEEDS");
  if (!Env) GTEST_SKIP() << "set VESNOR_MODEL_SEEDS=\"first count\" to run";
  std::uint32_t First = 0, Count = 0;
  std::istringstream(Env) >> First >> Count;
  for (std::uint32_t Seed = First; Seed < First + Count; ++Seed)
    for (const auto& [Name, Levels, Limit] :
         {std::tuple{"NoUndo", 0, false}, std::tuple{"OneLevel", 1, true}, std::tuple{"TenLevels", 10, false}}) {
      TTempDir Dir;
      TModelRun Run(Dir, TModelParams{Name, Levels, Limit, Seed, 1500});
      const std::string Failure = Run.Run();
      ASSERT_TRUE(Failure.empty()) << Failure;
    }
}

}  // namespace
}  // namespace vesnor
