/*
 * Lays out one line the way NextLine is specified, for other tests to compare against. RefNextLine
 * reads bytes from Pos and adds each byte's width from TMetrics. A line ends at LF, at CR LF, or
 * at a form feed. With a nonzero Limit, a byte that pushes the width past Limit makes the line
 * wrap after the last space or hyphen, or else just before that byte.
 */
#pragma once
// One layout line of a whole string, as the lines buffer's NextLine lays it
// out: the reference the engine's and the line index's tests compare with.

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace vesnor::test {

// Ended is false only when the text ran out without a break or wrap; Next is where the following
// line starts.
struct TRefLine {
  bool Ended;
  std::int32_t Next;
  std::int64_t Width;
  std::int32_t Count;
  bool operator==(const TRefLine&) const = default;
};
inline std::ostream& operator<<(std::ostream& Out, const TRefLine& L) {
  return Out << "{ended " << L.Ended << ", next " << L.Next << ", width " << L.Width << ", count " << L.Count << "}";
}

struct TMetrics {
  std::array<std::int32_t, 256> Widths{};
  std::int32_t DefaultTab = 16;
  std::vector<std::int32_t> Stops;  // pixels

  // Explicit stops are used up in order through Index for the whole line; after the last one, the
  // width moves to the next multiple of DefaultTab past it, e.g. 20 becomes 32 with a tab of 16.
  std::int64_t Tab(std::int64_t Width, std::size_t& Index) const {
    while (Index < Stops.size())
      if (const std::int32_t S = Stops[Index++]; S > Width) return S;
    return (Width / DefaultTab + 1) * DefaultTab;
  }
};

inline TRefLine RefNextLine(const std::string& T, std::int32_t Pos, std::int32_t Limit, const TMetrics& M) {
  const auto N = static_cast<std::int32_t>(T.size());
  std::int32_t Count = 0, Break = -1, BreakCount = 0;
  std::int64_t Width = 0, BreakWidth = 0;
  std::size_t TabIndex = 0;
  for (std::int32_t I = Pos; I < N; ++I) {
    const auto B = static_cast<unsigned char>(T[static_cast<std::size_t>(I)]);
    if (B == '\n') return {true, I + 1, Width, Count};
    // A form feed that starts a line makes a line of its own; otherwise the line ends before it,
    // so it starts the next line.
    if (B == '\f') return Count == 0 ? TRefLine{true, I + 1, M.Widths[B], 1} : TRefLine{true, I, Width, Count};
    if (B == '\r' && I + 1 < N && T[static_cast<std::size_t>(I) + 1] == '\n') return {true, I + 2, Width, Count};
    const std::int64_t Before = Width;
    ++Count;
    if (B == ' ' || B == '-') {
      Width += M.Widths[B];
      Break = I + 1;
      BreakWidth = Width;
      BreakCount = Count;
      continue;  // with word wrap, spaces and hyphens never wrap
    }
    Width = B == '\t' ? M.Tab(Width, TabIndex) : Width + M.Widths[B];
    if (Limit != 0 && Width > Limit) {
      // A single byte wider than Limit still takes the line on its own, so the scan always moves
      // forward.
      if (Count == 1) return {true, I + 1, Width, 1};
      if (Break >= 0) return {true, Break, BreakWidth, BreakCount};
      return {true, I, Before, Count - 1};
    }
  }
  return {false, N, Width, Count};
}

}  // namespace vesnor::test
