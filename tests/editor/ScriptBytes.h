#pragma once
// Bytes in an operation script of the editor's model tests: letters and
// digits as they are, every other byte as %XX, so a script is one word per
// operation and can be pasted into a test case.

#include <cstdio>
#include <string>

namespace vesnor::test {

inline std::string Escape(const std::string& Bytes) {
  std::string out;
  for (const char c : Bytes) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9')) {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", b);
      out += hex;
    }
  }
  return out;
}

inline std::string Unescape(const std::string& Text) {
  std::string out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '%' && i + 2 < Text.size()) {
      out += static_cast<char>(std::stoi(Text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += Text[i];
    }
  }
  return out;
}

}  // namespace vesnor::test
