// Replace-all of the edit stream checked against what it stands for: on a
// plain string, find from the position, replace the hit, go on after the
// replacement (forward) or before the hit (backward), one hit at a time.
// The stream does it in one pass over stretches of 1 MiB, so texts here
// also cross those borders.
#include "EngineTestSupport.h"
#include "ReferenceFind.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace vesnor {
namespace {

using test::AllText;
using test::TTempDir;

struct TReplaced {
  std::string Text;
  std::int32_t Count = 0, First = -1, Last = -1;
};

// StopAfter: the hit after which the run is told to stop (0: never).
TReplaced RefReplaceAll(std::string T, std::int32_t Pos, const std::string& S, TFindOptions Options,
                        const std::string& R, std::int32_t StopAfter = 0) {
  TReplaced Out;
  const auto Lr = static_cast<std::int32_t>(R.size());
  for (test::TRefMatch Match; (Match = test::RefFindMatch(T, Pos, S, Options)).Pos >= 0;) {
    const std::int32_t Hit = Match.Pos;
    T.replace(static_cast<std::size_t>(Hit), static_cast<std::size_t>(Match.Length), R);
    ++Out.Count;
    Out.First = Out.First < 0 ? Hit : std::min(Out.First, Hit);
    Out.Last = Hit + Lr;
    Pos = (Options & foDown) ? Hit + Lr : Hit - 1;
    if (Out.Count == StopAfter) break;
  }
  Out.Text = std::move(T);
  return Out;
}

// The stream's replace-all, with the number of change notifications it sent.
struct TRun {
  TReplaced Result;
  int Changes = 0;
};

TRun ReplaceAll(TEditStream& Doc, std::int32_t Pos, const std::string& S, TFindOptions Options, const std::string& R,
                std::int32_t StopAfter = 0) {
  TRun Run;
  Doc.OnChange = [&](TTextBuffer&) { ++Run.Changes; };
  TReplaceAllResult Result;
  Doc.ReplaceAll(
      Pos, S, Options, R, [&](std::int32_t, std::int32_t Count) { return Count != StopAfter; }, Result);
  Doc.OnChange = nullptr;
  Run.Result = {AllText(Doc), Result.Count, Result.First, Result.Last};
  return Run;
}

void ExpectSame(const TReplaced& Actual, const TReplaced& Expected) {
  EXPECT_EQ(Actual.Count, Expected.Count);
  EXPECT_EQ(Actual.First, Expected.First);
  EXPECT_EQ(Actual.Last, Expected.Last);
  ASSERT_EQ(Actual.Text.size(), Expected.Text.size());
  ASSERT_TRUE(Actual.Text == Expected.Text) << "the texts differ";
}

constexpr TFindOptions Down = foDown | foMatchCase;
constexpr TFindOptions Up = foMatchCase;

struct TCase {
  const char* Name;
  std::string Text;
  std::int32_t Pos;
  std::string S;
  TFindOptions Options;
  std::string R;
  std::string Expected;
  std::int32_t Count;
};

std::ostream& operator<<(std::ostream& Out, const TCase& C) { return Out << C.Name; }

class ReplaceAllCases : public ::testing::TestWithParam<TCase> {
 protected:
  TTempDir Dir;
};

TEST_P(ReplaceAllCases, MatchTheOneHitAtATimeReplacement) {
  const TCase& C = GetParam();
  auto Doc = test::OpenDocument(Dir, C.Text);
  const TRun Run = ReplaceAll(*Doc, C.Pos, C.S, C.Options, C.R);
  Doc->CheckInvariants();
  EXPECT_EQ(Run.Result.Text, C.Expected);
  EXPECT_EQ(Run.Result.Count, C.Count);
  ExpectSame(Run.Result, RefReplaceAll(C.Text, C.Pos, C.S, C.Options, C.R));
  EXPECT_EQ(Run.Changes, C.Count > 0 ? 1 : 0);
  EXPECT_EQ(Doc->Modified(), C.Count > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReplaceAllCases,
    ::testing::Values(
        TCase{"ReplacementHoldingTheStringTerminates", "banana", 0, "a", Down, "ba", "bbanbanba", 3},
        TCase{"BackwardFromTheEnd", "banana", 5, "a", Up, "ba", "bbanbanba", 3},
        TCase{"BackwardFromTheMiddleLeavesWhatFollows", "banana", 3, "a", Up, "o", "bonona", 2},
        TCase{"ForwardFromTheMiddleLeavesWhatPrecedes", "banana", 2, "a", Down, "o", "banono", 2},
        TCase{"EmptyReplacementDeletes", "a-b-c", 0, "-", Down, "", "abc", 2},
        TCase{"CaseFolded", "Aa aA AA", 0, "aa", foDown, "x", "x x x", 3},
        TCase{"LineBreaksAsOneUnit", "a\r\nb\r\n", 0, "\r\n", Down, "<br>\r\n", "a<br>\r\nb<br>\r\n", 2},
        TCase{"NoHitChangesNothing", "banana", 0, "x", Down, "y", "banana", 0},
        // After a replacement the whole-word test sees the replacement's
        // bytes next to the following hit, not the replaced ones.
        TCase{"WholeWordSeesTheReplacementBefore", "-x--x-", 0, "-x-", Down | foWholeWord, "y", "y-x-", 1},
        TCase{"WholeWordSeesTheReplacementAfter", "-x--x-", 6, "-x-", Up | foWholeWord, "y", "-x-y", 1},
        TCase{"WholeWordSeesThroughAnEmptyReplacement", "a -x--x-", 0, "-x-", Down | foWholeWord, "", "a ", 2},
        // UTF-8: a folded occurrence is replaced over its own length, every
        // other byte kept, invalid ones too.
        TCase{"Utf8FoldedHitsOfOtherLengths", "\xFF\xE2\x84\xAA k K\xC3\x89", 0, "k\xC3\xA9", foDown | foUtf8, "x",
              "\xFF\xE2\x84\xAA k x", 1},
        TCase{"Utf8KelvinSignReplacedWhole", "\xE2\x84\xAA\x80k", 0, "K", foDown | foUtf8, "<>", "<>\x80<>", 2},
        TCase{"Utf8KelvinSignReplacedWholeBackward", "k\xE2\x84\xAA\xFF", 4, "K", foUtf8, "-", "--\xFF", 2},
        // A Cyrillic letter joins the word before and after a replacement.
        TCase{"Utf8WholeWordSeesCyrillicReplacement", "-\xD0\xB6--\xD0\xB6-", 0, "-\xD0\x96-",
              foDown | foUtf8 | foWholeWord, "\xD1\x8F", "\xD1\x8F-\xD0\xB6-", 1},
        TCase{"Utf8NothingInsideACharacter", "\xC3\xA9\xC3\xA9", 0, "\xA9\xC3", foDown | foUtf8 | foMatchCase, "x",
              "\xC3\xA9\xC3\xA9", 0}),
    [](const ::testing::TestParamInfo<TCase>& Info) { return std::string(Info.param.Name); });

TEST(ReplaceAll, IsOneUndoStepAndRedoesAsOne) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "one two one two one");
  Doc->InsertString("x", 0);  // a step before, which undo must leave alone
  Doc->CloseUndoGroup();
  const std::int32_t Steps = Doc->UndoCount();
  const TRun Run = ReplaceAll(*Doc, 0, "one", Down, "1");
  ASSERT_EQ(Run.Result.Text, "x1 two 1 two 1");
  EXPECT_EQ(Doc->UndoCount(), Steps + 1);
  Doc->Undo();
  EXPECT_EQ(AllText(*Doc), "xone two one two one");
  EXPECT_EQ(Doc->UndoCount(), Steps);
  Doc->Redo();
  EXPECT_EQ(AllText(*Doc), "x1 two 1 two 1");
  Doc->CheckInvariants();
  // Typing right after the replacement is a step of its own.
  Doc->InsertString("!", Doc->Size());
  Doc->CloseUndoGroup();
  Doc->Undo();
  EXPECT_EQ(AllText(*Doc), "x1 two 1 two 1");
}

// Dense hits become one piece per stretch; sparse hits two pieces each at
// most; undo keeps one record per piece, not per hit.
TEST(ReplaceAll, AddsABoundedNumberOfPieces) {
  TTempDir Dir;
  std::string Dense;
  for (int I = 0; I < 20000; ++I) Dense += "<p>zqxj text</p>\r\n";
  std::string Sparse;
  for (int I = 0; I < 20; ++I) Sparse += std::string(10000, '.') + "zqxj";
  for (const std::string* Text : {&Dense, &Sparse}) {
    auto Doc = test::OpenDocument(Dir, *Text);
    const TRun Run = ReplaceAll(*Doc, 0, "zqxj", Down, "abc");
    ASSERT_EQ(Run.Result.Count, Text == &Dense ? 20000 : 20);
    const std::int32_t Bound = Text == &Dense ? 3 : 2 * 20 + 1;
    EXPECT_LE(Doc->VirtualStream().Count(), Bound);
    EXPECT_LE(Doc->UndoList().Count(), Bound);
    Doc->Undo();
    EXPECT_TRUE(AllText(*Doc) == *Text);
    Doc->CheckInvariants();
  }
}

TEST(ReplaceAll, StopsAfterTheHitWhereItIsToldTo) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "a a a a a");
  const TRun Run = ReplaceAll(*Doc, 0, "a", Down, "bb", 2);
  EXPECT_EQ(Run.Result.Text, "bb bb a a a");
  EXPECT_EQ(Run.Result.Last, 5);
  Doc->Undo();
  EXPECT_EQ(AllText(*Doc), "a a a a a");
}

TEST(ReplaceAll, StopsWholeAtTheSizeLimit) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "aaaa");
  Doc->SetMaxTextSize(6);
  const TRun Run = ReplaceAll(*Doc, 0, "a", Down, "bb");
  // No hit is half replaced: two fit, the others stay as they were.
  EXPECT_EQ(Run.Result.Text, "bbbbaa");
  EXPECT_EQ(Run.Result.Count, 2);
  Doc->CheckInvariants();
}

TEST(ReplaceAll, ChangesNothingInAWriteProtectedText) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "aaaa");
  Doc->SetReadOnly(true);
  int Refused = 0;
  Doc->OnWriteProtect = [&](TTextBuffer&) { ++Refused; };
  const TRun Run = ReplaceAll(*Doc, 0, "a", Down, "b");
  EXPECT_EQ(Run.Result.Text, "aaaa");
  EXPECT_EQ(Run.Result.Count, 0);
  EXPECT_EQ(Refused, 1);
  EXPECT_FALSE(Doc->Modified());
}

// Random UTF-8 texts with characters that fold to another length and
// invalid bytes, replaced with folding in both directions, some across the
// 1 MiB stretches.
TEST(ReplaceAll, MatchesTheReferenceOnRandomUtf8Texts) {
  TTempDir Dir;
  const std::vector<std::string> Pieces = {"a",        "k",        "K",        "\xE2\x84\xAA",
                                           "\xC3\xA9", "\xC3\x89", "\xC8\xBA", "\xE2\xB1\xA5",
                                           "\xD0\x96", "\xFF",     "\xA9",     " "};
  const std::vector<std::string> Strings = {"k",         "\xE2\x84\xAA", "ka",       "\xC3\xA9", "\xE2\xB1\xA5 ",
                                            "\xD0\xB6k", "\xFF",         "K\xC3\xA9"};
  for (std::uint32_t Seed = 1; Seed <= 40; ++Seed) {
    std::mt19937 Random(Seed);
    const bool Long = Seed % 10 == 0;
    const std::size_t Size = Random() % 2000;
    std::string Text;
    while (Text.size() < Size) Text += Pieces[Random() % Pieces.size()];
    // A long text has its few hits around the stretches' borders, so the
    // character-at-a-time reference stays quick.
    if (Long) {
      Text = std::string(1'200'000, '.');
      for (std::int32_t At : {0, (1 << 20) - 5, (1 << 20) - 1, 1'200'000 - (1 << 20) - 3, 1'199'990})
        Text.replace(static_cast<std::size_t>(At), 8, "k\xE2\x84\xAA\xC3\x89\xFF ");
    }
    const std::string S = Strings[Random() % Strings.size()];
    const std::string R = Random() % 4 ? Pieces[Random() % Pieces.size()] + Pieces[Random() % Pieces.size()] : "";
    const TFindOptions Options = foUtf8 | (Random() % 2 ? foDown : 0u) | (Random() % 3 == 0 ? foWholeWord : 0u);
    const auto N = static_cast<std::int32_t>(Text.size());
    const std::int32_t Pos =
        Random() % 3 == 0 ? (Options & foDown ? 0 : N) : static_cast<std::int32_t>(Random() % (N + 1));
    std::ostringstream What;
    What << "seed " << Seed << " options " << Options << " from " << Pos << " in " << N << " bytes";
    SCOPED_TRACE(What.str());
    auto Doc = test::OpenDocument(Dir, Text, nullptr, "u" + std::to_string(Seed) + ".htm");
    const TRun Run = ReplaceAll(*Doc, Pos, S, Options, R);
    ASSERT_NO_THROW(Doc->CheckInvariants());
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Run.Result, RefReplaceAll(Text, Pos, S, Options, R)));
  }
}

// Random texts, strings, replacements, options and starting points, some
// texts edited before (so they are read from several pieces and a pending
// edit), some longer than a stretch; each run undone and redone.
TEST(ReplaceAll, MatchesTheReferenceOnRandomTexts) {
  TTempDir Dir;
  const std::vector<std::string> Pieces = {"a", "b", "A", "-", " ", "\r\n", "ab", "ba", "\xE9", "x"};
  for (std::uint32_t Seed = 1; Seed <= 120; ++Seed) {
    std::mt19937 Random(Seed);
    auto Pick = [&](std::size_t Length) {
      std::string T;
      while (T.size() < Length) T += Pieces[Random() % Pieces.size()];
      return T;
    };
    // Every tenth text spans stretches, searched from one end so that
    // runs of hits and self-overlapping strings lie across the borders of
    // the stretches (1 MiB from the start forward, from the end backward).
    // Its hits are rare, so the byte-at-a-time reference stays quick.
    const bool Long = Seed % 10 == 0;
    std::string Text = Long ? std::string(2'300'000, '.') : Pick(Random() % 3000);
    if (Long) {
      for (std::int32_t At : {0, (1 << 20) - 4, (2 << 20) - 3, 2'300'000 - (1 << 20) - 5, 2'299'990})
        Text.replace(static_cast<std::size_t>(At), 6, "ab-aaa");
    }
    // Long texts take each string in each direction in turn, with a
    // replacement that holds the string.
    static const std::vector<std::string> LongStrings = {"ab-", "b-", "aa", "-aa", "a"};
    const std::uint32_t Turn = Seed / 10;
    const std::string S =
        Long ? LongStrings[Turn % LongStrings.size()] : Pick(1 + Random() % 3).substr(0, 1 + Random() % 3);
    const std::string R = Long ? (Turn % 2 ? S + S : "x" + S) : Random() % 4 ? Pick(Random() % 5) : "";
    const bool Forward = Long ? (Turn / 5) % 2 == 0 : Random() % 2;
    const TFindOptions Options =
        (Forward ? foDown : 0u) | (Random() % 2 ? foMatchCase : 0u) | (Random() % 3 == 0 ? foWholeWord : 0u);
    const auto N = static_cast<std::int32_t>(Text.size());
    const std::int32_t Pos =
        Long || Random() % 3 == 0 ? (Options & foDown ? 0 : N) : static_cast<std::int32_t>(Random() % (N + 3)) - 1;
    const std::int32_t StopAfter = Random() % 5 == 0 ? static_cast<std::int32_t>(1 + Random() % 4) : 0;
    std::ostringstream What;
    What << "seed " << Seed << ": '" << S << "' by '" << R << "' options " << Options << " from " << Pos
         << " stop after " << StopAfter << " in " << N << " bytes";
    SCOPED_TRACE(What.str());

    auto Doc = test::OpenDocument(Dir, Text, nullptr, "r" + std::to_string(Seed) + ".htm");
    if (Random() % 2 && N > 10) {
      const auto At = static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(N - 5));
      Doc->Delete(At, 3);
      Doc->InsertString("ab", At);
      Text.replace(static_cast<std::size_t>(At), 3, "ab");
    }
    const TRun Run = ReplaceAll(*Doc, Pos, S, Options, R, StopAfter);
    ASSERT_NO_THROW(Doc->CheckInvariants());
    ASSERT_NO_FATAL_FAILURE(ExpectSame(Run.Result, RefReplaceAll(Text, Pos, S, Options, R, StopAfter)));
    if (Run.Result.Count == 0) continue;
    Doc->Undo();
    ASSERT_TRUE(AllText(*Doc) == Text) << "undo";
    Doc->Redo();
    ASSERT_TRUE(AllText(*Doc) == Run.Result.Text) << "redo";
    ASSERT_NO_THROW(Doc->CheckInvariants());
  }
}

}  // namespace
}  // namespace vesnor
