#pragma once
// Bytes of a document read by position: what the tag finder needs of a
// text, whether it is the editor's document or a string.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vesnor {

class TByteReader {
 public:
  virtual ~TByteReader() = default;
  virtual std::int32_t Size() = 0;
  // Copies up to Count bytes from Pos into Dest; returns the number copied.
  virtual std::int32_t Read(char* Dest, std::int32_t Pos, std::int32_t Count) = 0;
};

// Bytes held in memory (not copied: they must outlive the reader).
class TMemoryReader : public TByteReader {
 public:
  explicit TMemoryReader(std::string_view Bytes) : Bytes(Bytes) {}
  std::int32_t Size() override { return static_cast<std::int32_t>(Bytes.size()); }
  std::int32_t Read(char* Dest, std::int32_t Pos, std::int32_t Count) override {
    if (Pos < 0 || Pos >= Size() || Count <= 0) return 0;
    const std::int32_t N = std::min(Count, Size() - Pos);
    std::memcpy(Dest, Bytes.data() + Pos, static_cast<std::size_t>(N));
    return N;
  }

 private:
  std::string_view Bytes;
};

}  // namespace vesnor
