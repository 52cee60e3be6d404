// How long another program waits when it opens a document's file for
// writing: the read lease is broken, the bytes the text still uses move to
// a private copy beside the file, the lease is released. Beside it, in the
// same run and interleaved, the copy of the whole file that `cp` makes (the
// kernel's copy_file_range into a new file of the same directory). Best of
// five runs each, elapsed and processor time (user + system of this
// process; the writer's wait is elapsed time from its start to its end).
//
//   private_copy_bench [--dir DIR] [--sizes 100M,1G]
#include "BenchFiles.h"
#include "textengine/ByteStream.h"
#include "textengine/FileLease.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace vesnor;
namespace fs = std::filesystem;

namespace {

// The baseline: the whole file into a new unnamed file beside it, as cp.
void CopyAsCp(const std::string& Name) {
  const int In = ::open(Name.c_str(), O_RDONLY);
  const int Out = ::open(fs::path(Name).parent_path().c_str(), O_TMPFILE | O_RDWR, 0600);
  for (loff_t Left = static_cast<loff_t>(fs::file_size(Name)); Left > 0;) {
    const ssize_t N = ::copy_file_range(In, nullptr, Out, nullptr, static_cast<std::size_t>(Left), 0);
    if (N <= 0) break;
    Left -= N;
  }
  ::close(Out);
  ::close(In);
}

// A writer opens the leased file; the break is handled as the event loop
// would when the signal has come. Returns the writer's wait in seconds.
double BreakLease(const std::string& Name, const std::vector<TByteRange>& InUse, bench::TBestTimes& Copy) {
  TFileStream Source(Name, TFileMode::fmOpenRead);
  if (!Source.TakeLease([&] { Source.MoveToPrivateCopy(InUse, {fs::path(Name).parent_path().string()}); })) {
    std::fprintf(stderr, "no lease on %s\n", Name.c_str());
    return 0;
  }
  const double Start = bench::ClockSeconds(CLOCK_MONOTONIC);
  const pid_t Writer = ::fork();
  if (Writer == 0) {
    const int Fd = ::open(Name.c_str(), O_WRONLY);
    ::_exit(Fd >= 0 ? 0 : 1);
  }
  pollfd Wake{TLeaseWatch::WakeHandle(), POLLIN, 0};
  while (::poll(&Wake, 1, 60000) < 0 && errno == EINTR) {}
  Copy.Keep([] { TLeaseWatch::Dispatch(); });
  ::waitpid(Writer, nullptr, 0);
  if (!Source.Private()) std::fprintf(stderr, "no private copy made\n");
  return bench::ClockSeconds(CLOCK_MONOTONIC) - Start;
}

void Measure(const std::string& Name, const std::string& Title, const std::vector<TByteRange>& InUse) {
  bench::TBestTimes Cp, Ours;
  double Wait = 1e9;
  for (int Run = 0; Run < 5; ++Run) {
    Cp.Keep([&] { CopyAsCp(Name); });
    Wait = std::min(Wait, BreakLease(Name, InUse, Ours));
  }
  std::printf(
      "%-28s cp %8.1f / %7.1f ms   private copy %8.1f / %7.1f ms (writer waits %8.1f ms)   "
      "ratio %.2f / %.2f\n",
      Title.c_str(), Cp.Wall * 1e3, Cp.Cpu * 1e3, Ours.Wall * 1e3, Ours.Cpu * 1e3, Wait * 1e3, Ours.Wall / Cp.Wall,
      Ours.Cpu / Cp.Cpu);
}

}  // namespace

int main(int Argc, char** Argv) {
  fs::path Dir = fs::temp_directory_path();
  std::string Sizes = "100M,1G";
  for (int I = 1; I + 1 < Argc; I += 2) {
    const std::string Option = Argv[I];
    if (Option == "--dir") Dir = Argv[I + 1];
    if (Option == "--sizes") Sizes = Argv[I + 1];
  }
  std::printf("lease broken by a writer, elapsed / processor time, best of 5, interleaved with cp\n");
  std::stringstream List(Sizes);
  for (std::string SizeName; std::getline(List, SizeName, ',');) {
    const std::int64_t Size = bench::ParseSize(SizeName);
    const std::string Name = (Dir / ("private-copy-bench-" + SizeName + ".htm")).string();
    bench::GenerateHtml(Name, Size);
    CopyAsCp(Name);  // into the page cache
    Measure(Name, SizeName + ", all of it in use", {{0, Size}});
    // A text mostly deleted, its undo steps gone: one MiB in ten still used.
    std::vector<TByteRange> Tenth;
    for (std::int64_t At = 0; At < Size; At += 10 << 20)
      Tenth.push_back({At, std::min<std::int64_t>(1 << 20, Size - At)});
    Measure(Name, SizeName + ", a tenth in use", Tenth);
    fs::remove(Name);
  }
  return 0;
}
