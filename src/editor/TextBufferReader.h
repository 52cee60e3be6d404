#pragma once
// The document's bytes as the HTML tag finder reads them.

#include "syntax/ByteReader.h"
#include "textengine/TextBuffer.h"

namespace vesnor {

class TTextBufferReader : public TByteReader {
 public:
  explicit TTextBufferReader(TTextBuffer& Text) : Text(Text) {}
  std::int32_t Size() override { return Text.Size(); }
  std::int32_t Read(char* Dest, std::int32_t Pos, std::int32_t Count) override {
    return Text.ReadBuffer(Dest, Pos, Count);
  }

 private:
  TTextBuffer& Text;
};

}  // namespace vesnor
