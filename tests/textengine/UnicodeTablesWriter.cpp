// Writes src/textengine/UnicodeTables.cpp from Qt's character data: the
// engine stays plain C++, so it carries the two tables it searches with as
// data. Run it after a Qt update that brings a new Unicode version;
// UnicodeTablesTest compares the tables with Qt for every code point.
//
//   unicode_tables_writer > src/textengine/UnicodeTables.cpp && scripts/format
#include "QtCharacters.h"

#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;

int Delta(char32_t cp) { return int(vesnor::test::QtFolded(cp)) - int(cp); }

struct TFoldRun {
  char32_t First, Last;
  int Delta, Step;
};

// Runs of code points that fold by the same delta, every one (step 1) or
// every other one (step 2, the upper and lower case pairs of Latin
// Extended and Cyrillic), the ones between folding to themselves.
std::vector<TFoldRun> FoldRuns() {
  std::vector<TFoldRun> runs;
  for (char32_t cp = 0; cp <= LastCodePoint;) {
    const int delta = Delta(cp);
    if (delta == 0) {
      ++cp;
      continue;
    }
    const bool alternate = cp + 2 <= LastCodePoint && Delta(cp + 1) == 0 && Delta(cp + 2) == delta;
    const int step = alternate ? 2 : 1;
    char32_t last = cp;
    while (last + step <= LastCodePoint && Delta(last + step) == delta && (step == 1 || Delta(last + 1) == 0))
      last += step;
    runs.push_back({cp, last, delta, step});
    cp = last + 1;
  }
  return runs;
}

}  // namespace

int main() {
  std::printf(
      "// Written by tests/textengine/UnicodeTablesWriter.cpp from Qt's character\n"
      "// data; UnicodeTablesTest checks it against Qt. Do not edit.\n"
      "#include \"textengine/UnicodeTables.h\"\n\n"
      "#include <algorithm>\n#include <array>\n#include <cstdint>\n#include <utility>\n\nnamespace vesnor {\nnamespace "
      "{\n\n");
  std::printf(
      "// Code points First, First + Step, ... up to Last fold to themselves plus Delta\n"
      "// (simple case folding: one code point to one).\n"
      "struct TFoldRun {\n  char32_t First, Last;\n  int Delta, Step;\n};\n\n");
  const std::vector<TFoldRun> runs = FoldRuns();
  std::printf("constexpr std::array<TFoldRun, %zu> FoldRuns{{", runs.size());
  // Without a trailing comma the formatter packs the entries into lines.
  for (std::size_t i = 0; i < runs.size(); ++i)
    std::printf("%s{0x%04X, 0x%04X, %d, %d}", i ? ", " : "", unsigned(runs[i].First), unsigned(runs[i].Last),
                runs[i].Delta, runs[i].Step);
  std::printf("}};\n\n");
  // One bit per block of 256 code points: whether any of them folds, so
  // that most characters of scripts without case are passed at once.
  std::vector<unsigned long long> blocks((LastCodePoint + 1) / 256 / 64);
  for (const TFoldRun& r : runs)
    for (char32_t block = r.First / 256; block <= r.Last / 256; ++block) blocks[block / 64] |= 1ull << (block % 64);
  std::printf("// Bit B %% 64 of word B / 64: whether a code point of block B (of 256) folds.\n");
  std::printf("constexpr std::array<std::uint64_t, %zu> FoldBlocks{{", blocks.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) std::printf("%s0x%llXull", i ? ", " : "", blocks[i]);
  std::printf("}};\n\n");
  std::vector<std::pair<char32_t, char32_t>> words;
  for (char32_t cp = 0; cp <= LastCodePoint; ++cp) {
    if (!vesnor::test::QtIsWordCharacter(cp)) continue;
    if (!words.empty() && words.back().second == cp - 1)
      words.back().second = cp;
    else
      words.push_back({cp, cp});
  }
  std::printf("// First and last code point of each run of word characters.\n");
  std::printf("constexpr std::array<std::pair<char32_t, char32_t>, %zu> WordRuns{{", words.size());
  for (std::size_t i = 0; i < words.size(); ++i)
    std::printf("%s{0x%04X, 0x%04X}", i ? ", " : "", unsigned(words[i].first), unsigned(words[i].second));
  std::printf("}};\n\n}  // namespace\n\n");
  std::printf(
      "char32_t FoldedCodePoint(char32_t Cp) {\n"
      "  if (Cp > 0x10FFFF || !(FoldBlocks[Cp / 256 / 64] >> (Cp / 256 %% 64) & 1)) return Cp;\n"
      "  const auto* run = std::upper_bound(FoldRuns.begin(), FoldRuns.end(), Cp,\n"
      "                                     [](char32_t cp, const TFoldRun& r) { return cp < r.First; });\n"
      "  if (run == FoldRuns.begin()) return Cp;\n"
      "  --run;\n"
      "  if (Cp > run->Last || (Cp - run->First) %% char32_t(run->Step) != 0) return Cp;\n"
      "  return char32_t(int(Cp) + run->Delta);\n"
      "}\n\n"
      "bool IsWordCodePoint(char32_t Cp) {\n"
      "  const auto* run = std::upper_bound(WordRuns.begin(), WordRuns.end(), Cp,\n"
      "                                     [](char32_t cp, const auto& r) { return cp < r.first; });\n"
      "  return run != WordRuns.begin() && Cp <= (run - 1)->second;\n"
      "}\n\n}  // namespace vesnor\n");
  return 0;
}
