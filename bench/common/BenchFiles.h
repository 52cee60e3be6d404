#pragma once
// What every benchmark program needs: the generated HTML-like test file and
// the process's memory figures.

#include <cstdint>
#include <string>

namespace vesnor::bench {

// Lines of about 100 bytes with CR LF ends, Size bytes in all; the last line
// is "<p class=\"end\">closing line zqxj-finale of the generated page</p>".
// With Hits > 0 the first Hits lines each hold HitWord once (no other line
// does).
void GenerateHtml(const std::string& Path, std::int64_t Size, std::int64_t Hits = 0,
                  const std::string& HitWord = {});
extern const char* const LastLineMark;  // a word only the last line holds

// VmHWM / VmRSS of this process in KiB; ResetPeak starts a new period.
long PeakKiB();
long CurrentKiB();
void ResetPeak();

}  // namespace vesnor::bench
