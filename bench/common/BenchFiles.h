#pragma once
// What every benchmark program needs: the generated HTML-like test file and
// the process's memory figures.

#include <cstdint>
#include <functional>
#include <string>

namespace vesnor::bench {

// Lines of about 100 bytes with CR LF ends, Size bytes in all; the last line
// is "<p class=\"end\">closing line zqxj-finale of the generated page</p>".
// With Hits > 0 the first Hits lines each hold HitWord once (no other line
// does).
void GenerateHtml(const std::string& Path, std::int64_t Size, std::int64_t Hits = 0, const std::string& HitWord = {});
extern const char* const LastLineMark;  // a word only the last line holds

// "64K", "100M", "1G", or a number of bytes.
std::int64_t ParseSize(const std::string& S);

// Elapsed and processor time (user + system of this process) of a step, in
// seconds, each the best of the runs kept.
struct TBestTimes {
  double Wall = 1e9, Cpu = 1e9;
  void Keep(const std::function<void()>& Step);
};
// Seconds on a clock (CLOCK_MONOTONIC, CLOCK_PROCESS_CPUTIME_ID, ...).
double ClockSeconds(int Clock);

// VmHWM / VmRSS of this process in KiB; ResetPeak starts a new period.
long PeakKiB();
long CurrentKiB();
void ResetPeak();

}  // namespace vesnor::bench
