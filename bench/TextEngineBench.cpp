// Whole-file figures of the text engine on generated HTML-like files, each
// beside a baseline measured in the same run on the same (cached) file:
//   open and lay out the first 50 lines   vs  head -c 4096
//   walk to the last line                 vs  wc -l
//   Find a literal on the last line       vs  grep -F -c (-i, -w)
//   CopyToStream of the whole text        vs  cp
//   100,000 single-byte inserts at one place, then undo of all of them
// and the peak memory growth of each step. Times are the best of three runs,
// as elapsed time and as processor time (user + system; a baseline's is that
// of its child processes), which a busy machine disturbs far less.
//
//   textengine_bench [--dir DIR] [--sizes 1M,100M,1G] [--keep]
#include "BenchFiles.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/TextCanvas.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

using namespace vesnor;
using bench::CurrentKiB;
using bench::PeakKiB;
using bench::ResetPeak;
namespace fs = std::filesystem;

namespace {

const std::string Literal = bench::LastLineMark;

// Elapsed and processor seconds.
struct TTimes {
  double Wall = 1e9, Cpu = 1e9;
  void KeepBest(const TTimes& T) {
    Wall = std::min(Wall, T.Wall);
    Cpu = std::min(Cpu, T.Cpu);
  }
};

double ProcessCpu() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

double ChildrenCpu() {
  rusage U{};
  getrusage(RUSAGE_CHILDREN, &U);
  auto Sec = [](const timeval& V) { return static_cast<double>(V.tv_sec) + static_cast<double>(V.tv_usec) * 1e-6; };
  return Sec(U.ru_utime) + Sec(U.ru_stime);
}

TTimes Seconds(const std::function<void()>& Work, const std::function<double()>& Cpu = ProcessCpu) {
  const auto T0 = std::chrono::steady_clock::now();
  const double C0 = Cpu();
  Work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count(), Cpu() - C0};
}

// Every figure is the best of this many runs: the machine may be shared.
constexpr int Repeats = 3;

TTimes Command(const std::string& Line) {
  TTimes Best;
  for (int I = 0; I < Repeats; ++I)
    Best.KeepBest(Seconds(
        [&] {
          if (std::system((Line + " > /dev/null").c_str()) != 0) std::cerr << "command failed: " << Line << "\n";
        },
        ChildrenCpu));
  return Best;
}

struct TRow {
  std::string What;
  TTimes Engine;
  std::string Baseline;
  TTimes Base;
  long PeakGrowthKiB;
};

void Print(const std::string& SizeName, const std::vector<TRow>& Rows) {
  std::printf("\n%s\n", SizeName.c_str());
  std::printf("  %-36s %12s   %-16s %12s %7s %12s %12s %7s %12s\n", "step", "engine", "baseline", "baseline", "ratio",
              "engine cpu", "base cpu", "ratio", "peak growth");
  for (const auto& R : Rows) {
    if (R.Baseline.empty())
      std::printf("  %-36s %9.3f ms   %-16s %12s %7s %9.3f ms %12s %7s %8ld KiB\n", R.What.c_str(), R.Engine.Wall * 1e3,
                  "-", "-", "-", R.Engine.Cpu * 1e3, "-", "-", R.PeakGrowthKiB);
    else
      std::printf("  %-36s %9.3f ms   %-16s %9.3f ms %6.2fx %9.3f ms %9.3f ms %6.2fx %8ld KiB\n", R.What.c_str(),
                  R.Engine.Wall * 1e3, R.Baseline.c_str(), R.Base.Wall * 1e3, R.Engine.Wall / R.Base.Wall,
                  R.Engine.Cpu * 1e3, R.Base.Cpu * 1e3, R.Engine.Cpu / std::max(R.Base.Cpu, 1e-6), R.PeakGrowthKiB);
  }
}

// Runs Work with a fresh peak; returns its time and the peak's growth over
// the resident size before it.
std::pair<TTimes, long> Measured(const std::function<void()>& Work, int Times = Repeats) {
  TTimes Best;
  long Growth = 0;
  for (int I = 0; I < Times; ++I) {
    ResetPeak();
    const long Before = CurrentKiB();
    Best.KeepBest(Seconds(Work));
    Growth = std::max(Growth, PeakKiB() - Before);
  }
  return {Best, Growth};
}

void RunOne(const fs::path& Dir, const std::string& SizeName, std::int64_t Size, bool Keep) {
  const std::string Path = (Dir / ("bench-" + SizeName + ".htm")).string();
  bench::GenerateHtml(Path, Size);
  Command("cat '" + Path + "'");  // into the page cache, for engine and baselines alike
  std::vector<TRow> Rows;

  TFixedWidthCanvas Canvas(7, 56);
  std::unique_ptr<TEditStream> Doc;
  auto [OpenTime, OpenPeak] = Measured([&] {
    Doc.reset();
    Doc = std::make_unique<TEditStream>();
    Doc->SetCanvas(&Canvas);
    Doc->SetStream(std::make_unique<TFileStream>(Path, TFileMode::fmOpenRead, true));
    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    for (int I = 0; I < 50; ++I) Doc->NextLine(Pos, Width, Count);
  });
  Rows.push_back({"open + first 50 lines", OpenTime, "head -c 4096", Command("head -c 4096 '" + Path + "'"), OpenPeak});
  // head's time is mostly starting a process: the same read done in this process.
  auto [ReadTime, ReadPeak] = Measured([&] {
    char Buffer[4096];
    const int Fd = ::open(Path.c_str(), O_RDONLY);
    if (Fd < 0 || ::read(Fd, Buffer, sizeof Buffer) != sizeof Buffer) std::cerr << "read of 4 KiB failed\n";
    ::close(Fd);
  });
  (void)ReadPeak;
  Rows.push_back({"open + first 50 lines", OpenTime, "open+read 4 KiB", ReadTime, OpenPeak});

  std::int64_t Lines = 0;
  auto [WalkTime, WalkPeak] = Measured([&] {
    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    Lines = 0;
    while (Doc->NextLine(Pos, Width, Count)) ++Lines;
  });
  const TTimes WcTime = Command("wc -l '" + Path + "'");
  Rows.push_back({"walk to the last line (fixed pitch)", WalkTime, "wc -l", WcTime, WalkPeak});
  // The same walk with a proportional font (narrow and wide letters).
  for (unsigned char C : {'i', 'l', 'j', 't'}) Canvas.SetCharWidth(C, 3);
  for (unsigned char C : {'m', 'w', 'M', 'W'}) Canvas.SetCharWidth(C, 11);
  auto [PropTime, PropPeak] = Measured([&] {
    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    while (Doc->NextLine(Pos, Width, Count)) {}
  });
  Rows.push_back({"walk, proportional font", PropTime, "wc -l", WcTime, PropPeak});
  Doc->SetMaxWidth(80 * 7);  // and wrapped at about 80 columns
  auto [WrapTime, WrapPeak] = Measured([&] {
    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    while (Doc->NextLine(Pos, Width, Count)) {}
  });
  Doc->SetMaxWidth(0);
  Rows.push_back({"walk, proportional, wrapped", WrapTime, "wc -l", WcTime, WrapPeak});

  struct TFind {
    const char* Name;
    std::string S;
    TFindOptions Options;
    const char* Grep;
  } const Finds[] = {
      {"find, match case", Literal, foDown | foMatchCase, "grep -F -c"},
      {"find, case folded", "ZQXJ", foDown, "grep -F -c -i"},
      {"find, whole word", Literal, foDown | foMatchCase | foWholeWord, "grep -F -c -w"},
  };
  for (const auto& F : Finds) {
    std::int32_t Found = -1;
    auto [T, P] = Measured([&] {
      std::int32_t Pos = 0;
      if (Doc->Find(Pos, F.S, F.Options)) Found = Pos;
    });
    if (Found < Size - 200) std::cerr << "find missed the last line: " << Found << "\n";
    Rows.push_back({F.Name, T, F.Grep, Command(std::string(F.Grep) + " '" + F.S + "' '" + Path + "'"), P});
  }

  const std::string CopyPath = Path + ".$$$", CpPath = Path + ".cp";
  const TTimes CpTime = Command("cp '" + Path + "' '" + CpPath + "'");
  auto [CopyTime, CopyPeak] = Measured([&] {
    TFileStream Out(CopyPath, TFileMode::fmCreate);
    Doc->CopyToStream(Out, 0, Doc->Size());
  });
  Rows.push_back({"CopyToStream whole text", CopyTime, "cp", CpTime, CopyPeak});
  if (fs::file_size(CopyPath) != static_cast<std::uintmax_t>(Size)) std::cerr << "copy has the wrong size\n";
  fs::remove(CopyPath);
  fs::remove(CpPath);

  const std::int32_t Where = Doc->Size() / 2;
  auto [TypeTime, TypePeak] = Measured(
      [&] {
        for (std::int32_t I = 0; I < 100000; ++I) Doc->Insert("abcdefghij" + I % 10, Where + I, 1);
      },
      1);
  Rows.push_back({"100,000 typed bytes at one place", TypeTime, "", {}, TypePeak});
  auto [UndoTime, UndoPeak] = Measured(
      [&] {
        while (Doc->UndoCount() > 0) Doc->Undo();
      },
      1);
  Rows.push_back({"undo of all of them", UndoTime, "", {}, UndoPeak});
  if (Doc->Size() != Size) std::cerr << "undo did not restore the size\n";

  Print(SizeName + " (" + std::to_string(Size) + " bytes, " + std::to_string(Lines + 1) + " lines)", Rows);
  Doc.reset();
  if (!Keep) fs::remove(Path);
}

std::int64_t ParseSize(const std::string& S) {
  const char Unit = S.back();
  const std::int64_t N = std::stoll(S);
  return Unit == 'G' ? N << 30 : Unit == 'M' ? N << 20 : Unit == 'K' ? N << 10 : N;
}

}  // namespace

int main(int Argc, char** Argv) {
  fs::path Dir = fs::temp_directory_path();
  std::string Sizes = "1M,100M,1G";
  bool Keep = false;
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    if (A == "--dir" && I + 1 < Argc)
      Dir = Argv[++I];
    else if (A == "--sizes" && I + 1 < Argc)
      Sizes = Argv[++I];
    else if (A == "--keep")
      Keep = true;
    else {
      std::cerr << "usage: textengine_bench [--dir DIR] [--sizes 1M,100M,1G] [--keep]\n";
      return 2;
    }
  }
  std::printf("text engine benchmark; resident size at start %ld KiB\n", CurrentKiB());
  std::stringstream List(Sizes);
  std::string Item;
  try {
    while (std::getline(List, Item, ',')) RunOne(Dir, Item, ParseSize(Item) - (ParseSize(Item) >> 31), Keep);
  } catch (const std::exception& E) {
    std::cerr << "failed: " << E.what() << "\n";
    return 1;
  }
  std::printf("\npeak resident size of the whole run: %ld KiB\n", PeakKiB());
  return 0;
}
