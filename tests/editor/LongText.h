#pragma once
// A text long enough that its lines are counted in idle time: 3000 long
// lines, then 3000 short ones, so that line numbers estimated from the
// counted part are far off.

#include <string>

namespace vesnor {

inline std::string LongText() {
  std::string text;
  for (int i = 0; i < 6000; ++i) {
    const int length = i < 3000 ? 90 + (i * 7) % 40 : 2 + (i * 3) % 10;
    text += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + i % 26)) + "\r\n";
  }
  return text + "end";
}

}  // namespace vesnor
