// What Find costs on a generated page of one size, by option: the text
// engine's Find from the start of a string only the last line holds. Two
// files: the HTML-like text of the other benchmarks (ASCII, searched as
// Windows-1252), and the same lines with six of their sixteen words in
// Cyrillic and Greek, searched as UTF-8 (foUtf8). Each figure is the best of the
// runs, in processor time (and elapsed).
//
// find_before_after.sh builds this program twice, against the engine of an
// earlier commit and against this tree's, and runs the two in turns on the
// same files, so the figures of both come from the same moments of a shared
// machine.
//
//   find_fold_bench --dir DIR [--size 100M] [--runs 5] [--generate]
#include "BenchFiles.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

using namespace vesnor;
namespace fs = std::filesystem;

namespace {

// The option bit of UTF-8 documents; an engine without it ignores the bit.
constexpr TFindOptions Utf8Bit = 1u << 16;

// "закрытая строка" and "Ωmega": the last line's words, in capitals for the folded search.
const std::string LastWords = "\xD0\xB7\xD0\xB0\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD0\xB0\xD1\x8F";
const std::string LastWordsUpper = "\xD0\x97\xD0\x90\xD0\x9A\xD0\xA0\xD0\xAB\xD0\xA2\xD0\x90\xD0\xAF";

// The HTML-like page of the other benchmarks with six of its sixteen words
// in Cyrillic and Greek, which makes 28 % of its bytes non-ASCII,
// and a last line of Cyrillic words.
void GenerateUtf8(const std::string& AsciiPath, const std::string& Path) {
  static const std::pair<std::string, std::string> Words[] = {
      {"river", "\xD1\x80\xD0\xB5\xD0\xBA\xD0\xB0"},                           // река
      {"stone", "\xCE\xBB\xCE\xAF\xCE\xB8\xCE\xBF\xCF\x82"},                   // λίθος
      {"bridge", "\xCE\xB3\xCE\xAD\xCF\x86\xCF\x85\xCF\x81\xCE\xB1"},          // γέφυρα
      {"castle", "\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xBE\xD0\xBA"},                  // замок
      {"silver", "\xD1\x81\xD0\xB5\xD1\x80\xD0\xB5\xD0\xB1\xD1\x80\xD0\xBE"},  // серебро
      {"window", "\xD0\xBE\xD0\xBA\xD0\xBD\xD0\xBE"}};                         // окно
  std::ifstream In(AsciiPath, std::ios::binary);
  std::ofstream Out(Path, std::ios::binary);
  std::string Line, Block;
  while (std::getline(In, Line)) {
    if (Line.find(bench::LastLineMark) != std::string::npos) break;
    for (const auto& [English, Other] : Words)
      for (std::size_t At; (At = Line.find(English)) != std::string::npos;) Line.replace(At, English.size(), Other);
    Block += Line + "\n";
    if (Block.size() > (1 << 20)) {
      Out << Block;
      Block.clear();
    }
  }
  Out << Block << "<p class=\"end\">" << LastWords << " zqxj-finale</p>\r\n";
}

std::unique_ptr<TEditStream> Open(const std::string& Path) {
  auto Doc = std::make_unique<TEditStream>();
  Doc->SetStream(std::make_unique<TFileStream>(Path, TFileMode::fmOpenRead));
  return Doc;
}

struct TRow {
  const char* Name;
  std::string S;
  TFindOptions Options;
};

void Measure(const std::string& Path, const TRow (&Rows)[3], int Runs) {
  auto Doc = Open(Path);
  for (const TRow& R : Rows) {
    bench::TBestTimes Best;
    std::int32_t Found = -1;
    for (int I = 0; I < Runs; ++I)
      Best.Keep([&] {
        std::int32_t Pos = 0;
        Found = Doc->Find(Pos, R.S, R.Options) ? Pos : -1;
      });
    // row | processor ms | elapsed ms | where the string was found
    std::printf("%s | %.3f | %.3f | %d\n", R.Name, Best.Cpu * 1e3, Best.Wall * 1e3, Found);
  }
}

}  // namespace

int main(int Argc, char** Argv) {
  fs::path Dir = fs::temp_directory_path();
  std::string Size = "100M";
  int Runs = 5;
  bool Generate = false;
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    if (A == "--dir" && I + 1 < Argc)
      Dir = Argv[++I];
    else if (A == "--size" && I + 1 < Argc)
      Size = Argv[++I];
    else if (A == "--runs" && I + 1 < Argc)
      Runs = std::stoi(Argv[++I]);
    else if (A == "--generate")
      Generate = true;
    else {
      std::cerr << "usage: find_fold_bench --dir DIR [--size 100M] [--runs 5] [--generate]\n";
      return 2;
    }
  }
  const std::string Ascii = (Dir / ("find-ascii-" + Size + ".htm")).string();
  const std::string Utf8 = (Dir / ("find-utf8-" + Size + ".htm")).string();
  if (Generate) {
    bench::GenerateHtml(Ascii, bench::ParseSize(Size));
    GenerateUtf8(Ascii, Utf8);
    return 0;
  }
  const std::string Mark = bench::LastLineMark;
  const TRow AsciiRows[] = {{"ascii: match case", Mark, foDown | foMatchCase},
                            {"ascii: case folded", "ZQXJ", foDown},
                            {"ascii: whole word", Mark, foDown | foMatchCase | foWholeWord}};
  const TRow Utf8Rows[] = {{"utf-8: match case", LastWords, foDown | foMatchCase | Utf8Bit},
                           {"utf-8: folded, ascii string", "ZQXJ", foDown | Utf8Bit},
                           {"utf-8: folded, cyrillic", LastWordsUpper, foDown | Utf8Bit}};
  try {
    Measure(Ascii, AsciiRows, Runs);
    Measure(Utf8, Utf8Rows, Runs);
  } catch (const std::exception& E) {
    std::cerr << "failed: " << E.what() << "\n";
    return 1;
  }
  return 0;
}
