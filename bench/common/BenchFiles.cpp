/*
 * Builds the generated HTML test file, parses size arguments, times steps and reads this process's
 * memory figures from /proc/self/status. GenerateHtml draws its words from a fixed-seed linear
 * congruential generator, so equal arguments always write equal bytes. TBestTimes::Keep builds on
 * ClockSeconds, and ResetPeak starts the period whose high-water mark PeakKiB then reads.
 */
#include "BenchFiles.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include <time.h>

namespace vesnor::bench {

const char* const LastLineMark = "zqxj";

std::int64_t ParseSize(const std::string& S) {
  const char Unit = S.back();
  const std::int64_t N = std::stoll(S);
  // stoll reads the leading digits and stops at the unit letter: "100M" gives 100 << 20 =
  // 104857600; a bare number ends in a digit and is returned as it is.
  return Unit == 'G' ? N << 30 : Unit == 'M' ? N << 20 : Unit == 'K' ? N << 10 : N;
}

double ClockSeconds(int Clock) {
  timespec T{};
  clock_gettime(Clock, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

void TBestTimes::Keep(const std::function<void()>& Step) {
  const double StartWall = ClockSeconds(CLOCK_MONOTONIC), StartCpu = ClockSeconds(CLOCK_PROCESS_CPUTIME_ID);
  Step();
  // Each figure is a minimum over calls, so the first call replaces the 1e9 start; the best
  // elapsed and best processor times may come from different calls.
  Wall = std::min(Wall, ClockSeconds(CLOCK_MONOTONIC) - StartWall);
  Cpu = std::min(Cpu, ClockSeconds(CLOCK_PROCESS_CPUTIME_ID) - StartCpu);
}

void GenerateHtml(const std::string& Path, std::int64_t Size, std::int64_t Hits, const std::string& HitWord) {
  static const char* Words[] = {"alpha",  "table",  "cell",  "river",  "stone",  "link",   "image",  "north",
                                "garden", "window", "paper", "silver", "market", "orange", "bridge", "castle"};
  std::ofstream Out(Path, std::ios::binary);
  std::string Block;
  std::int64_t Written = 0;
  std::uint32_t Seed = 12345;
  std::int64_t Line = 0;
  const std::string Last =
      std::string("<p class=\"end\">closing line ") + LastLineMark + "-finale of the generated page</p>\r\n";
  for (;;) {
    std::string L = "<p class=\"row\" id=\"r" + std::to_string(Line) + "\">";
    if (Line < Hits) L += HitWord + " ";
    ++Line;
    while (L.size() < 88) {
      Seed = Seed * 1103515245u + 12345u;
      L += Words[(Seed >> 16) % 16];
      L += (Seed >> 8) % 7 == 0 ? " <b>bold</b> " : " ";
    }
    L += "</p>\r\n";
    // Room for Last is kept before each line is added, so the loop stops one line early rather
    // than overrunning Size.
    if (Written + static_cast<std::int64_t>(Block.size() + L.size() + Last.size()) > Size) break;
    Block += L;
    if (Block.size() > (1 << 20)) {
      Out << Block;
      Written += static_cast<std::int64_t>(Block.size());
      Block.clear();
    }
  }
  Out << Block;
  Written += static_cast<std::int64_t>(Block.size());
  // Spaces pad the gap left by the whole line that did not fit, so the file ends with Last at
  // exactly Size bytes when Size allows.
  const std::int64_t Fill = Size - Written - static_cast<std::int64_t>(Last.size());
  Out << std::string(static_cast<std::size_t>(std::max<std::int64_t>(Fill, 0)), ' ') << Last;
  if (Line <= Hits) std::cerr << "the file is too small for " << Hits << " hits\n";
}

namespace {
long StatusKiB(const char* Key) {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  const std::string Prefix = std::string(Key) + ":";
  while (std::getline(Status, Line))
    if (Line.rfind(Prefix, 0) == 0) return std::stol(Line.substr(Prefix.size()));
  return -1;
}
}  // namespace

long PeakKiB() { return StatusKiB("VmHWM"); }
long CurrentKiB() { return StatusKiB("VmRSS"); }
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace vesnor::bench
