// The line index without a widget: random edits, jumps, walks and count
// steps on a real document, each followed by a comparison with the layout of
// the whole text as a string. A failure prints the seed and the operations
// as a script that the named cases below replay.
#include "editor/LineIndex.h"

#include "../textengine/EngineTestSupport.h"
#include "../textengine/ReferenceLayout.h"
#include "LongText.h"
#include "ScriptBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::RefNextLine;
using test::TMetrics;
using test::TTempDir;

struct TRefLine {
  std::int32_t Start, Next, Count;
  std::int64_t Width;
  bool HasBreak, IsFormFeed;
  // The page counting up to and including this line.
  std::int32_t Page, PageIndex, SectionStart;
  TBreakKind Kind;
};

// Every layout line of Text, laid out from its start, with its page data.
std::vector<TRefLine> RefLayout(const std::string& Text, std::int32_t Limit, const TMetrics& M, std::int32_t PerPage) {
  const auto size = static_cast<std::int32_t>(Text.size());
  const auto at = [&](std::int32_t I) { return Text[static_cast<std::size_t>(I)]; };
  std::vector<TRefLine> lines;
  std::int32_t pos = 0, page = 1, pageIndex = -1, section = -1;
  while (true) {
    const test::TRefLine line = RefNextLine(Text, pos, Limit, M);
    const bool formFeed = line.Count == 1 && at(pos) == '\f';
    const std::int32_t end = pos + line.Count;
    const bool hasBreak =
        !formFeed && end < size && (at(end) == '\n' || (at(end) == '\r' && end + 1 < size && at(end + 1) == '\n'));
    const auto number = static_cast<std::int32_t>(lines.size());
    TBreakKind kind = bkNone;
    if (formFeed) {
      kind = bkFormFeed;
      ++page;
      ++pageIndex;
      section = number;
    } else if (section >= 0 ? number != section && (number - section) % PerPage == 0
                            : number >= 1 && number % PerPage == 0) {
      kind = bkLineCount;
      ++page;
    }
    lines.push_back({pos, line.Next, line.Count, line.Width, hasBreak, formFeed, page, pageIndex, section, kind});
    if (line.Next >= size && !hasBreak && !formFeed) break;
    pos = line.Next;
  }
  return lines;
}

// A layer whose state at a position is the number of '<' before it, modulo
// 3: an edit changes the states after it whether or not lines move, and
// two edits can cancel out, so the recomputation may stop early.
class TAngleCountLayer : public TCheckpointLayer {
 public:
  static TCheckpointState Of(const std::string& Text, std::int32_t Pos) {
    return static_cast<TCheckpointState>(std::count(Text.begin(), Text.begin() + Pos, '<') % 3);
  }
  TCheckpointState InitialState() override { return 0; }
  TCheckpointState Advance(TLinesBuffer& Text, std::int32_t From, std::int32_t To, TCheckpointState State) override {
    ++Calls;
    const std::string bytes = Text.GetText(From, To - From);
    return (State + static_cast<TCheckpointState>(std::count(bytes.begin(), bytes.end(), '<'))) % 3;
  }
  int Calls = 0;
};

// The view around the index: the last line and the caret's line, moved as
// the text viewer moves them when the count corrects an estimate.
class TModelHost : public TLineIndexHost {
 public:
  std::int32_t LastLine() const override { return Last; }
  void SetLastLine(std::int32_t Line) override { Last = Line; }
  std::int32_t CaretLine() const override { return Caret; }
  std::int32_t LinesPerPage() const override { return PerPage; }
  std::int32_t VisibleRows() const override { return 10; }
  void CountRestarted() override { ++Restarts; }
  void EstimateCorrected(std::int32_t Delta) override {
    Caret += Delta;
    if (Index && !Index->FormatDone()) Last = std::max(Last + Delta, Caret);
  }

  const TLineIndex* Index = nullptr;
  std::int32_t Last = 0, Caret = 0, PerPage = 7;
  int Restarts = 0;
};

using test::Escape;
using test::Unescape;

struct TRunParams {
  std::string Text;
  std::int32_t Wrap = 0;  // pixels; 0 lays out without wrapping
  bool WithLayer = true;
};

// One document, its index and the text as a string; Apply runs one script
// operation and Check compares everything the index claims.
class TIndexRun {
 public:
  explicit TIndexRun(const TRunParams& P) : Model(P.Text), Wrap(P.Wrap) {
    Doc = test::OpenDocument(Dir, P.Text, &Canvas);
    Doc->SetMaxWidth(Wrap);
    Canvas.GetCharWidths(Metrics.Widths);
    Metrics.DefaultTab = 8;
    Index = std::make_unique<TLineIndex>(*Doc, Host);
    Host.Index = Index.get();
    if (P.WithLayer) Index->SetLayer(&Layer);
    Index->Reset();
    FirstSteps();
  }

  TLineIndex& Idx() { return *Index; }
  TModelHost& View() { return Host; }
  const std::string& Text() const { return Model; }

  // The viewer's first steps after a new layout: a short rest of the text
  // is counted at once.
  void FirstSteps() {
    std::int32_t before = -1;
    while (!Index->FormatDone() && Index->FormatPos() != before) {
      before = Index->FormatPos();
      Index->FormatStep();
      if (Index->TextSize() - Index->FormatPos() > TLineIndex::WalkBytes) break;
    }
  }

  void CountToEnd() {
    for (int guard = 0; guard < 1000000 && Index->FormatStep(); ++guard) {}
  }

  void Apply(const std::string& Op) {
    Log += Op + " ";
    const char kind = Op[0];
    const std::string arg = Op.substr(1);
    const auto colon = arg.find(':');
    const auto first = [&] { return std::stoi(arg.substr(0, colon)); };
    const auto clampPos = [&](std::int32_t P) { return std::clamp(P, 0, Index->TextSize()); };
    switch (kind) {
      case 'i': {
        test::InsertThrough(*Index, *Doc, Model, clampPos(first()), Unescape(arg.substr(colon + 1)));
        break;
      }
      case 'd': {
        const std::int32_t pos = clampPos(first());
        test::DeleteThrough(*Index, *Doc, Model, pos,
                            std::min(std::stoi(arg.substr(colon + 1)), Index->TextSize() - pos));
        break;
      }
      case 'r': {
        const std::int32_t pos = first();
        if (pos < 0 || pos >= Index->TextSize()) break;
        const char byte = Unescape(arg.substr(colon + 1))[0];
        auto span = Index->BeforeEdit(pos, 1);
        Doc->ReplaceChar(pos, byte);
        Model[static_cast<std::size_t>(pos)] = byte;
        Index->AfterEdit(span, 1);
        break;
      }
      case 'u': {
        Doc->CloseUndoGroup();
        const std::int32_t lowest = Doc->Undo();
        Model = test::AllText(*Doc);
        Index->RebuildFrom(lowest);
        if (!Index->FormatDone()) {
          FirstSteps();
          if (!Index->FormatDone()) Index->UpdateLastLineEstimate();
        }
        break;
      }
      case 's':
        Index->SeekLine(std::stoi(arg));
        Host.Caret = Index->Cur().Line;
        break;
      case 'e':
        Index->SeekLine(Host.Last);
        Host.Caret = Index->Cur().Line;
        break;
      case 'l':
        Index->LocatePosition(std::stoi(arg));
        Host.Caret = Index->Cur().Line;
        break;
      case 'n':
        for (int i = std::stoi(arg); i > 0 && Index->NextDisplayLine(); --i) {}
        break;
      case 'p':
        for (int i = std::stoi(arg); i > 0 && Index->PrevDisplayLine(); --i) {}
        break;
      case 'f':
        for (int i = std::stoi(arg); i > 0; --i) Index->FormatStep();
        break;
      case 'c':
        CountToEnd();
        break;
      default:
        FAIL() << "unknown operation " << Op;
    }
  }

  void Run(const std::string& Script) {
    std::istringstream in(Script);
    for (std::string op; in >> op;) {
      Apply(op);
      Check();
      if (::testing::Test::HasFatalFailure()) return;
    }
    CountToEnd();
    Check();
  }

  // Everything the index claims, against the layout of the whole string.
  void Check() {
    SCOPED_TRACE("operations: " + Log);
    ASSERT_NO_THROW(Index->CheckInvariants());
    ASSERT_EQ(Index->TextSize(), static_cast<std::int32_t>(Model.size()));
    const std::vector<TRefLine> ref = RefLayout(Model, Wrap, Metrics, Host.PerPage);
    const auto lineAt = [&](std::int32_t Start) -> std::int32_t {
      const auto it = std::lower_bound(ref.begin(), ref.end(), Start,
                                       [](const TRefLine& L, std::int32_t S) { return L.Start < S; });
      return it != ref.end() && it->Start == Start ? static_cast<std::int32_t>(it - ref.begin()) : -1;
    };
    // The cursor stands on a layout line and reads it right; its number is
    // exact unless an estimate waits for the count.
    const TLineCursor& cur = Index->Cur();
    const std::int32_t k = lineAt(cur.Start);
    ASSERT_GE(k, 0) << "the cursor at " << cur.Start << " is not at a line start";
    const TRefLine& line = ref[static_cast<std::size_t>(k)];
    ASSERT_EQ(cur.Next, line.Next) << "line " << k;
    ASSERT_EQ(cur.Count, line.Count) << "line " << k;
    ASSERT_EQ(cur.Width, line.Width) << "line " << k;
    ASSERT_EQ(cur.HasBreak, line.HasBreak) << "line " << k;
    ASSERT_EQ(cur.IsFormFeed, line.IsFormFeed) << "line " << k;
    ASSERT_EQ(Index->IsLastLine(), static_cast<std::size_t>(k) + 1 == ref.size());
    if (!Index->Reformatting()) {
      ASSERT_EQ(cur.Line, k) << "the cursor's line number";
    }
    // Pages the cursor calls counted are the reference's.
    if (cur.PagesExact && !Index->Reformatting()) {
      ASSERT_EQ(cur.Page, line.Page) << "the cursor's page, line " << k;
      ASSERT_EQ(cur.PageIndex, line.PageIndex) << "the cursor's page index, line " << k;
      ASSERT_EQ(cur.SectionStart, line.SectionStart) << "the cursor's section, line " << k;
    }
    // The count stands at an exact line, with exact page starts before it.
    const std::int32_t counted = Index->FormatLine();
    ASSERT_LT(static_cast<std::size_t>(counted), ref.size());
    ASSERT_EQ(Index->FormatPos(), ref[static_cast<std::size_t>(counted)].Start) << "the count's line " << counted;
    std::vector<std::int32_t> formFeeds;
    for (std::int32_t i = 0; i < counted + (Index->FormatDone() ? 1 : 0); ++i)
      if (ref[static_cast<std::size_t>(i)].IsFormFeed) formFeeds.push_back(i);
    ASSERT_EQ(Index->PageStarts(), formFeeds);
    // Checkpoints are exact, and so are the states before StaleFrom.
    const auto& points = Index->Checkpoints();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const auto n = static_cast<std::int32_t>(i) * TLineIndex::CheckpointStep;
      ASSERT_EQ(points[i].Pos, ref[static_cast<std::size_t>(n)].Start) << "checkpoint " << i;
      const TRefLine before =
          n == 0 ? TRefLine{0, 0, 0, 0, false, false, 1, -1, -1, bkNone} : ref[static_cast<std::size_t>(n) - 1];
      ASSERT_EQ(points[i].Page, before.Page) << "checkpoint " << i;
      ASSERT_EQ(points[i].PageIndex, before.PageIndex) << "checkpoint " << i;
      ASSERT_EQ(points[i].SectionStart, before.SectionStart) << "checkpoint " << i;
      if (i < Index->StaleFrom()) {
        ASSERT_EQ(Index->CheckpointState(i), TAngleCountLayer::Of(Model, points[i].Pos)) << "state of checkpoint " << i;
      }
    }
    const auto known = Index->StateBefore(static_cast<std::int32_t>(Model.size() / 2));
    ASSERT_EQ(known.State, TAngleCountLayer::Of(Model, known.Pos));
    if (Index->FormatDone()) {
      ASSERT_EQ(Host.Last, static_cast<std::int32_t>(ref.size()) - 1) << "the last line once counted";
      ASSERT_EQ(points.size(), (ref.size() - 1) / TLineIndex::CheckpointStep + 1);
    }
    if (Index->Finished()) {
      ASSERT_EQ(Index->StaleFrom(), SIZE_MAX);
    }
  }

  // With the count done, every line reached by a seek from the top is
  // numbered and paged as the reference pages it.
  void CheckPagesFromTheTop(std::mt19937& Random) {
    CountToEnd();
    const std::vector<TRefLine> ref = RefLayout(Model, Wrap, Metrics, Host.PerPage);
    Index->SeekLine(0);
    std::vector<std::int32_t> targets;
    for (int i = 0; i < 20; ++i) targets.push_back(static_cast<std::int32_t>(Random() % ref.size()));
    std::sort(targets.begin(), targets.end());
    for (const std::int32_t target : targets) {
      if (target >= Host.Last) break;  // the last line is placed from the end
      Index->SeekLine(target);
      const TRefLine& line = ref[static_cast<std::size_t>(target)];
      ASSERT_EQ(Index->Cur().Start, line.Start) << "line " << target;
      ASSERT_EQ(Index->Cur().Page, line.Page) << "line " << target;
      ASSERT_EQ(Index->Cur().PageIndex, line.PageIndex) << "line " << target;
      ASSERT_EQ(Index->Cur().SectionStart, line.SectionStart) << "line " << target;
      ASSERT_EQ(Index->Cur().BreakKind, line.Kind) << "line " << target;
    }
  }

  std::string Log;

 private:
  TTempDir Dir;
  TFixedWidthCanvas Canvas{1, 8};
  TMetrics Metrics;
  std::string Model;
  std::int32_t Wrap;
  std::unique_ptr<TEditStream> Doc;
  TModelHost Host;
  TAngleCountLayer Layer;
  std::unique_ptr<TLineIndex> Index;
};

// ------------------------------------------------------------ random runs

std::string RandomBytes(std::mt19937& Random, std::size_t Count, bool LongWords) {
  static const char* const Pieces[] = {"a", "b", "e", "x", "M", " ", " ", "-", "\n", "\r\n", "\f", "\t", "<", "\r"};
  static const int Weights[] = {30, 10, 30, 10, 5, 25, 10, 4, 10, 8, 1, 2, 3, 1};
  std::discrete_distribution<int> pick(std::begin(Weights), std::end(Weights));
  std::string out;
  while (out.size() < Count) {
    if (LongWords && Random() % 200 == 0) out += std::string(20 + Random() % 60, 'w');
    out += Pieces[pick(Random)];
  }
  return out;
}

struct TRandomCase {
  const char* Name;
  std::size_t TextSize;
  std::int32_t Wrap;
  int Steps;
  int CheckEvery;
};

std::ostream& operator<<(std::ostream& Out, const TRandomCase& C) { return Out << C.Name; }

std::string RandomOp(std::mt19937& Random, TIndexRun& Run) {
  const auto size = static_cast<std::int32_t>(Run.Text().size());
  const auto anyPos = [&] { return static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(size + 1)); };
  // Edits fall near the cursor half of the time, where the span matters.
  const auto editPos = [&] {
    if (Random() % 2) return anyPos();
    const std::int32_t near = Run.Idx().Cur().Start + static_cast<std::int32_t>(Random() % 200) - 100;
    return std::clamp(near, 0, size);
  };
  const auto roll = Random() % 100;
  std::ostringstream op;
  if (roll < 25) {
    const std::size_t count = Random() % 20 == 0 ? 100 + Random() % 3000 : 1 + Random() % 6;
    op << 'i' << editPos() << ':' << Escape(RandomBytes(Random, count, true));
  } else if (roll < 40) {
    const std::int32_t count = Random() % 30 == 0 ? static_cast<std::int32_t>(Random() % (size / 2 + 1))
                                                  : static_cast<std::int32_t>(1 + Random() % 8);
    op << 'd' << editPos() << ':' << count;
  } else if (roll < 48) {
    static const char Typed[] = {'a', 'x', ' ', '-', '<', 'M'};
    op << 'r' << editPos() << ':' << Escape(std::string(1, Typed[Random() % sizeof Typed]));
  } else if (roll < 60) {
    const std::int32_t last = Run.View().Last;
    const std::int32_t line = Random() % 3 ? static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(last + 4))
                                           : Run.Idx().Cur().Line + static_cast<std::int32_t>(Random() % 9) - 4;
    op << 's' << line;
  } else if (roll < 64) {
    op << 'e';
  } else if (roll < 74) {
    op << 'l' << anyPos();
  } else if (roll < 84) {
    op << 'f' << 1 + Random() % 12;
  } else if (roll < 87) {
    op << 'u';
  } else if (roll < 89) {
    op << 'c';
  } else if (roll < 95) {
    op << 'n' << 1 + Random() % 20;
  } else {
    op << 'p' << 1 + Random() % 20;
  }
  return op.str();
}

void RunSeed(const TRandomCase& C, std::uint32_t Seed) {
  std::mt19937 random(Seed);
  TIndexRun run({RandomBytes(random, C.TextSize, C.Wrap > 0), C.Wrap});
  SCOPED_TRACE(std::string(C.Name) + " seed " + std::to_string(Seed));
  for (int step = 0; step < C.Steps; ++step) {
    run.Apply(RandomOp(random, run));
    if (step % C.CheckEvery == 0 || step + 1 == C.Steps) {
      run.Check();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  run.CountToEnd();
  run.Check();
  if (::testing::Test::HasFatalFailure()) return;
  run.CheckPagesFromTheTop(random);
}

const TRandomCase RandomCases[] = {
    // Some thousand lines: long seeks are estimated, edits land before,
    // inside and after the counted part.
    {"Unwrapped", 20000, 0, 400, 1},
    {"Wrapped", 12000, 13, 400, 1},
    // Past the walking distance: positions far from the cursor are
    // reached by a jump as well.
    {"LongWrapped", 700000, 40, 150, 10},
};

class LineIndexRandomTest : public ::testing::TestWithParam<TRandomCase> {};

TEST_P(LineIndexRandomTest, MatchesTheWholeStringLayout) {
  // Seeds 2 and 5 found a CR LF measured as text where the engine's window
  // ended between its two bytes.
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    RunSeed(GetParam(), seed);
    if (HasFatalFailure()) return;
  }
}

// Seeds that found an estimate placed before the count, where the count
// never corrects it.
TEST(LineIndexRandom, NoEstimateIsPlacedBeforeTheCount) {
  struct TRow {
    const char* Name;
    std::size_t Case;
    std::uint32_t Seed;
  };
  const TRow rows[] = {
      // An edit's span walked back from an estimated line past the count
      // moved the estimate to its first line.
      {"an edit's span", 1, 59},
      // A seek just past the reach of the count estimated its line's
      // position a few bytes before the count.
      {"a seek past the count", 0, 145},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    RunSeed(RandomCases[row.Case], row.Seed);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LineIndexRandomTest, ::testing::ValuesIn(RandomCases),
                         [](const ::testing::TestParamInfo<TRandomCase>& Info) { return Info.param.Name; });

// VESNOR_MODEL_SEEDS="first-last" runs more seeds of every case, for
// hunting; the first failing seed stops the sweep.
TEST(LineIndexSweep, MoreSeedsWhenAsked) {
  const char* env = std::getenv("VESNOR_MODEL_SEEDS");
  if (!env) GTEST_SKIP() << "set VESNOR_MODEL_SEEDS=first-last to run";
  const std::string range = env;
  const auto dash = range.find('-');
  const auto first = static_cast<std::uint32_t>(std::stoul(range.substr(0, dash)));
  const auto last = dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(range.substr(dash + 1)));
  for (const TRandomCase& c : RandomCases)
    for (std::uint32_t seed = first; seed <= last; ++seed) {
      RunSeed(c, seed);
      if (HasFatalFailure()) return;
    }
}

// ------------------------------------------------------------ named cases

// Lines of the given lengths of 'a'..'z', CR LF after each.
std::string Lines(int Count, int Length) {
  std::string text;
  for (int i = 0; i < Count; ++i)
    text += std::string(static_cast<std::size_t>(Length), static_cast<char>('a' + i % 26)) + "\r\n";
  return text;
}

struct TScriptCase {
  const char* Name;
  std::string Text;
  std::int32_t Wrap;
  const char* Script;
};

std::ostream& operator<<(std::ostream& Out, const TScriptCase& C) { return Out << C.Name; }

const TScriptCase ScriptCases[] = {
    // A word that runs over several wrapped lines is laid out again from
    // its start when a space goes into its end: the lines before the
    // edited one take text back.
    {"AWordOverSeveralWrappedLinesIsLaidOutFromItsStart", "ab " + std::string(50, 'w') + " cd\nef", 10,
     "l40 i45:%20 c i20:%0A d20:1 c"},
    // Joining lines into a wrapped paragraph keeps the line count right.
    {"JoiningLinesIntoAWrappedParagraphKeepsTheLineCount", Lines(40, 7), 20, "s5 d7:2 d14:2 d21:2 c s0 n12 u"},
    // Deleting most of a counted text keeps the cursor on the text that is
    // left, also while the count stands past the deleted part.
    {"DeletingMostOfACountedTextKeepsTheCursorOnTheText", Lines(3000, 9), 0, "f5 s2500 d30:29000 f3 e"},
    // An edit beside a spot a jump estimated moves the spot with the text,
    // so the count corrects the numbers there.
    {"AnEditNearAnEstimatedLineIsNumberedOnceCounted", LongText(), 0, "e p2 i329000:%0D%0A c"},
    {"AnEditBeforeAnEstimatedLineMovesIt", LongText(), 0, "s5000 d200000:50000 c"},
    // Lines placed from the count drop an earlier estimate, whose
    // correction would move their exact numbers.
    {"TheFirstLineKeepsItsNumberWhenAnEstimateIsCorrected", LongText(), 0, "e s0 i0:%0D%0A c"},
    {"LinesJustPastTheCountAreNumberedFromIt", LongText(), 0, "e s1900 f2 s2200 c"},
    // An undo rebuilds the layout from the paragraph it changed; a short
    // text is counted again at once.
    {"AnUndoIsLaidOutFromItsParagraph", Lines(300, 5), 0, "i600:%0A%0A%0A u s299 u"},
    // The count numbers pages by form feeds and by the page length.
    {"FormFeedsStartSectionsAndPages", "a\nb\n\fc\nd\ne\nf\ng\nh\ni\nj\n\f\fk", 0, "c s3 s12 i6:%0C d6:1 c"},
    // Typing "<" changes every state after it although no line moves; two
    // more make them what they were.
    {"AnEditThatKeepsTheLinesStillChangesTheStatesAfterIt", Lines(2000, 4), 0, "c r10:%3C f1 r20:%3C r30:%3C f2 c"},
    // The edit's span starts on the line before a checkpoint and the edit
    // just after it: the checkpoint's state comes out as before, the next
    // one's does not.
    {"AStateUnchangedBeforeTheEditedBytesDoesNotEndTheRecomputation", Lines(2000, 4), 0, "c r1537:%3C c"},
    // The count ended on the last line, a page's first: it is paged once.
    {"TheLastLineReachedFromTheCountIsPagedOnce", Lines(140, 4), 0, "e"},
    // Walking back over form feeds the count has not reached yet leaves
    // the cursor's pages an estimate, not a wrong count.
    {"WalkingBackPastUncountedFormFeedsKeepsThePagesAnEstimate", "a\n\fb\nc\n\fd\ne\nf\ng\nh\ni\n\fj\nk", 0,
     "c e d22:1 p1 p1 p1 p1 p1 p1 p1 p1 p1 p1 p1 p1 c"},
    // A form feed turned into a line break keeps every line in place but
    // pages everything after it anew.
    {"AFormFeedGoneWhereNoLineMovesPagesTheRestAnew", "a\n\fb\nc\nd\ne\nf\ng\nh\n", 0, "c r2:%0A c s8"},
};

class LineIndexScriptTest : public ::testing::TestWithParam<TScriptCase> {};

TEST_P(LineIndexScriptTest, MatchesTheWholeStringLayout) {
  TIndexRun run({GetParam().Text, GetParam().Wrap});
  run.Check();
  run.Run(GetParam().Script);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineIndexScriptTest, ::testing::ValuesIn(ScriptCases),
                         [](const ::testing::TestParamInfo<TScriptCase>& Info) { return Info.param.Name; });

// An edit that keeps every line in place recomputes only the states after
// it, and stops where one comes out as before.
TEST(LineIndexStates, AnEditRecomputesOnlyTheStatesAfterIt) {
  TIndexRun run({Lines(4000, 4), 0});
  run.CountToEnd();
  ASSERT_TRUE(run.Idx().Finished());
  const std::size_t points = run.Idx().Checkpoints().size();
  ASSERT_GT(points, 10u);
  // Line 2600 is in the eleventh interval: the ten states before stay.
  run.Apply("r" + std::to_string(2600 * 6) + ":%3C");
  EXPECT_EQ(run.Idx().StaleFrom(), 11u);
  EXPECT_FALSE(run.Idx().Finished());
  run.CountToEnd();
  run.Check();
  // Two more '<' in the same interval bring the count back to what it was
  // modulo 3: the first state recomputed matches and the rest are kept.
  run.Apply("r" + std::to_string(2601 * 6) + ":%3C");
  run.Apply("r" + std::to_string(2602 * 6) + ":%3C");
  run.CountToEnd();
  run.Check();
}

// An index without a layer keeps no states: asking for one gives the
// text's start rather than reading past the (empty) state list.
TEST(LineIndexStates, WithoutALayerTheKnownStateIsTheTextsStart) {
  TIndexRun run({Lines(4000, 4), 0, false});
  run.CountToEnd();
  ASSERT_GT(run.Idx().Checkpoints().size(), 10u);
  const auto known = run.Idx().StateBefore(2600 * 6);
  EXPECT_EQ(known.Pos, 0);
  EXPECT_EQ(known.State, 0u);
}

}  // namespace
}  // namespace vesnor
