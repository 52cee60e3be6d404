// Find in UTF-8 texts (foUtf8): letters of every script fold by Unicode's
// simple case mapping, words are made of the letters, digits and marks of
// any script, and occurrences begin and end between characters, also where
// a folded character has another length than the one searched for. Without
// foUtf8 (Windows-1252) only A to Z fold, byte for byte, as before.
#include "EngineTestSupport.h"
#include "QtCharacters.h"
#include "ReferenceFind.h"

#include "textengine/LinesBuffer.h"
#include "textengine/UnicodeTables.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace vesnor {
namespace {

using test::TTempDir;

constexpr TFindOptions Utf8Down = foDown | foUtf8;
constexpr TFindOptions Utf8Up = foUtf8;

TEST(UnicodeTables, FoldAndWordsAsQtForEveryCodePoint) {
  for (char32_t Cp = 0; Cp <= 0x10FFFF; ++Cp) {
    const auto Code = static_cast<std::uint32_t>(Cp);
    ASSERT_EQ(static_cast<std::uint32_t>(FoldedCodePoint(Cp)), static_cast<std::uint32_t>(test::QtFolded(Cp)))
        << std::hex << Code;
    ASSERT_EQ(IsWordCodePoint(Cp), test::QtIsWordCharacter(Cp)) << std::hex << Code;
    // The search folds the text and the string once each.
    ASSERT_EQ(FoldedCodePoint(FoldedCodePoint(Cp)), FoldedCodePoint(Cp)) << std::hex << Code;
  }
}

struct TFindCase {
  const char* Name;
  std::string Text;
  std::string S;
  TFindOptions Options;
  std::int32_t From;
  std::int32_t Pos;  // -1: not found
  std::int32_t Length;
};

std::ostream& operator<<(std::ostream& Out, const TFindCase& C) { return Out << C.Name; }

class Utf8FindCases : public ::testing::TestWithParam<TFindCase> {
 protected:
  TTempDir Dir;
};

TEST_P(Utf8FindCases, FindTheOccurrenceWithItsLength) {
  const TFindCase& C = GetParam();
  auto Doc = test::OpenDocument(Dir, C.Text);
  std::int32_t Pos = C.From, Length = -1;
  const bool Found = Doc->Find(Pos, Length, C.S, C.Options);
  EXPECT_EQ(Found ? Pos : -1, C.Pos);
  if (Found) EXPECT_EQ(Length, C.Length);
  // The character-by-character reference agrees.
  const test::TRefMatch Ref = test::RefFindMatch(C.Text, C.From, C.S, C.Options);
  EXPECT_EQ(Ref.Pos, C.Pos);
  if (Found) EXPECT_EQ(Ref.Length, C.Length);
}

// "é" is C3 A9, "É" C3 89; Windows-1252 has them as E9 and C9.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8FindCases,
    ::testing::Values(
        TFindCase{"LatinAccentsFold", "Caf\xC3\x89 caf\xC3\xA9", "CAF\xC3\x89", Utf8Down, 1, 6, 5},
        TFindCase{"LatinAccentsFoldBackward", "caf\xC3\xA9 CAF\xC3\x89", "caf\xC3\xA9", Utf8Up, 4, 0, 5},
        TFindCase{"AccentsAreNoCase", "cafe caf\xC3\xA9", "CAF\xC3\x89", Utf8Down, 0, 5, 5},
        // ΟΔΟΣ and οδος (final sigma) fold alike.
        TFindCase{"GreekSigmasFold", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", Utf8Down,
                  0, 0, 8},
        // ЖИЗНЬ for жизнь.
        TFindCase{"CyrillicFolds", "- \xD0\x96\xD0\x98\xD0\x97\xD0\x9D\xD0\xAC",
                  "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C", Utf8Down, 0, 2, 10},
        TFindCase{"MatchCaseFoldsNothing", "\xD0\x96 \xD0\xB6", "\xD0\xB6", Utf8Down | foMatchCase, 0, 3, 2},
        // KELVIN SIGN (three bytes) is a "k": the occurrence is three bytes long.
        TFindCase{"KelvinSignIsLongerThanK", "ok \xE2\x84\xAA!", "K", Utf8Down, 2, 3, 3},
        TFindCase{"KIsShorterThanKelvinSign", "ok", "\xE2\x84\xAA", Utf8Down, 0, 1, 1},
        TFindCase{"KelvinSignBackwardEndsAtPos", "k\xE2\x84\xAA", "k", Utf8Up, 2, 0, 1},
        TFindCase{"KelvinSignBackwardWhole", "k\xE2\x84\xAA", "k", Utf8Up, 3, 1, 3},
        // LATIN CAPITAL A WITH STROKE (two bytes) folds to a three-byte letter.
        TFindCase{"ATwoByteCapitalForAThreeByteSmall", "\xC8\xBA", "\xE2\xB1\xA5", Utf8Down, 0, 0, 2},
        // Bytes of a character are no character.
        TFindCase{"NoOccurrenceInsideACharacter", "\xC3\xA9", "\xA9", Utf8Down | foMatchCase, 0, -1, 0},
        TFindCase{"NoOccurrenceEndingInsideACharacter", "\xC3\xA9", "\xC3", Utf8Down | foMatchCase, 0, -1, 0},
        TFindCase{"AStrayByteIsACharacter", "x\xA9y", "\xA9", Utf8Down, 0, 1, 1},
        TFindCase{"InvalidBytesMatchThemselves", "a\xFF\xC3(B", "\xFF\xC3(b", Utf8Down, 0, 1, 4},
        // Whole words: Cyrillic and Greek letters and other scripts' digits
        // join a word, punctuation does not.
        TFindCase{"WholeWordNotInACyrillicWord", "\xD0\xBA\xD1\x81\xD0\xBE\xD0\xBA \xD1\x81\xD0\xBE\xD0\xBA",
                  "\xD0\xA1\xD0\x9E\xD0\x9A", Utf8Down | foWholeWord, 0, 9, 6},
        TFindCase{"WholeWordNotBeforeAGreekLetter", "ab\xCE\xB2 (ab)", "ab", Utf8Down | foWholeWord, 0, 6, 2},
        TFindCase{"WholeWordNotAfterAnArabicDigit",
                  "ab \xD9\xA3"
                  "ab",
                  "ab", Utf8Up | foWholeWord, 6, 0, 2},
        TFindCase{"WholeWordBetweenInvalidBytes",
                  "\xFF"
                  "ab\xC3",
                  "ab", Utf8Down | foWholeWord, 0, 1, 2},
        // Windows-1252: A to Z fold, nothing else; bytes are characters.
        TFindCase{"Windows1252FoldsAsciiOnly", "\xC9 \xE9", "\xE9", foDown, 0, 2, 1},
        TFindCase{"Windows1252KeepsAccentCase", "\xC9", "\xE9", foDown, 0, -1, 0},
        TFindCase{"Windows1252UnfoldedUtf8Bytes", "caf\xC3\x89", "caf\xC3\xA9", foDown, 0, -1, 0},
        TFindCase{"Windows1252FindsInsideUtf8Bytes", "\xC3\xA9", "\xA9", foDown, 0, 1, 1}),
    [](const ::testing::TestParamInfo<TFindCase>& Info) { return std::string(Info.param.Name); });

// Random mixed-script texts with characters that change length when they
// fold, invalid bytes, spaces and digits; strings taken from the text with
// their case changed, searched in both directions from around them, with
// and without whole words, against the character-by-character reference.
// The texts cross the search's 64 KiB chunks.
TEST(Utf8Find, MatchesTheReferenceOnRandomTexts) {
  TTempDir Dir;
  const std::vector<std::string> Pieces = {"a",
                                           "k",
                                           "K",
                                           "\xE2\x84\xAA",
                                           "s",
                                           "\xC5\xBF",
                                           "\xC3\xA9",
                                           "\xC3\x89",
                                           "\xCF\x83",
                                           "\xCF\x82",
                                           "\xCE\xA3",
                                           "\xC8\xBA",
                                           "\xE2\xB1\xA5",
                                           "\xD0\xB6",
                                           "\xD0\x96",
                                           "\xFF",
                                           "\xA9",
                                           "\xE2\x84",
                                           " ",
                                           "_",
                                           "1",
                                           "\xD9\xA3",
                                           "\xF0\x9F\x98\x80"};
  // Changes a character's case (or not), as a user's search text may.
  const std::vector<std::pair<std::string, std::string>> Cases = {
      {"a", "A"}, {"k", "\xE2\x84\xAA"}, {"\xC3\xA9", "\xC3\x89"}, {"\xCF\x82", "\xCE\xA3"}, {"\xD0\xB6", "\xD0\x96"}};
  for (std::uint32_t Seed = 1; Seed <= 4; ++Seed) {
    std::mt19937 Random(Seed);
    std::string Text;
    std::vector<std::int32_t> Starts;  // of the pieces
    while (Text.size() < 140000) {
      Starts.push_back(static_cast<std::int32_t>(Text.size()));
      Text += Pieces[Random() % Pieces.size()];
    }
    auto Doc = test::OpenDocument(Dir, Text, nullptr, "u" + std::to_string(Seed) + ".htm");
    const auto N = static_cast<std::int32_t>(Text.size());
    for (int I = 0; I < 100; ++I) {
      // Pieces around a chunk border or anywhere.
      const std::int32_t Near = Random() % 2 ? static_cast<std::int32_t>(1 + Random() % 2) * 65536
                                             : static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(N));
      auto First = std::lower_bound(Starts.begin(), Starts.end(), Near - static_cast<std::int32_t>(Random() % 8));
      if (First == Starts.end()) --First;
      const auto Count = static_cast<std::ptrdiff_t>(1 + Random() % 4);
      const std::int32_t At = *First;
      const std::int32_t End = First + Count < Starts.end() ? *(First + Count) : N;
      std::string S = Text.substr(static_cast<std::size_t>(At), static_cast<std::size_t>(End - At));
      const TFindOptions Options = foUtf8 | (Random() % 2 ? foDown : 0u) | (Random() % 4 == 0 ? foMatchCase : 0u) |
                                   (Random() % 3 == 0 ? foWholeWord : 0u);
      if (!(Options & foMatchCase))
        for (const auto& [Lower, Upper] : Cases)
          if (Random() % 2 && S.find(Lower) != std::string::npos) S.replace(S.find(Lower), Lower.size(), Upper);
      std::int32_t From = Random() % 4 == 0    ? static_cast<std::int32_t>(Random() % static_cast<std::uint32_t>(N))
                          : (Options & foDown) ? At - static_cast<std::int32_t>(Random() % 4)
                                               : End - 1 + static_cast<std::int32_t>(Random() % 4);
      From = std::clamp(From, 0, N);
      const test::TRefMatch Expected = test::RefFindMatch(Text, From, S, Options);
      const std::int32_t Start = From;
      std::int32_t Length = 0;
      const bool Found = Doc->Find(From, Length, S, Options);
      std::ostringstream What;
      What << "seed " << Seed << " options " << Options << " from " << Start << " string of " << S.size();
      ASSERT_EQ(Found ? From : -1, Expected.Pos) << What.str();
      if (Found) ASSERT_EQ(Length, Expected.Length) << What.str();
    }
  }
}

// The tests of the selection's replacement ask whether the selection is
// what the search finds.
TEST(Utf8Find, AnOccurrenceIsKnownWhereItStands) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "x \xE2\x84\xAA\xC3\x89 y");
  EXPECT_TRUE(Doc->IsOccurrence(2, 5, "k\xC3\xA9", Utf8Down));
  EXPECT_FALSE(Doc->IsOccurrence(2, 4, "k\xC3\xA9", Utf8Down));
  EXPECT_FALSE(Doc->IsOccurrence(2, 5, "k\xC3\xA9", Utf8Down | foMatchCase));
  EXPECT_FALSE(Doc->IsOccurrence(1, 6, "k\xC3\xA9", Utf8Down));
}

}  // namespace
}  // namespace vesnor
