#pragma once
// Bytes in an operation script of the editor's model tests: letters and
// digits as they are, every other byte as %XX, so a script is one word per
// operation and can be pasted into a test case. And the edits such a
// script makes, through the line index, the document and its model alike.

#include "editor/LineIndex.h"

#include <cstdint>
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

inline void InsertThrough(TLineIndex& Index, TTextBuffer& Doc, std::string& Model, std::int32_t Pos,
                          const std::string& Bytes) {
  auto span = Index.BeforeEdit(Pos, 0);
  Doc.Insert(Bytes.data(), Pos, static_cast<std::int32_t>(Bytes.size()));
  Model.insert(static_cast<std::size_t>(Pos), Bytes);
  Index.AfterEdit(span, static_cast<std::int32_t>(Bytes.size()));
}

inline void DeleteThrough(TLineIndex& Index, TTextBuffer& Doc, std::string& Model, std::int32_t Pos,
                          std::int32_t Count) {
  if (Count <= 0) return;
  auto span = Index.BeforeEdit(Pos, Count);
  Doc.Delete(Pos, Count);
  Model.erase(static_cast<std::size_t>(Pos), static_cast<std::size_t>(Count));
  Index.AfterEdit(span, 0);
}

}  // namespace vesnor::test
