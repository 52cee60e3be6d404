#pragma once
// The text's way into a safe file writer: a stream that only grows, filled
// by a control's SaveToStream. Stretches of an open file are copied by the
// kernel, so saving a large document that is mostly unchanged reads little
// through this process.

#include "platform/SafeFileWriter.h"
#include "textengine/ByteStream.h"

namespace vesnor {

class TSaveStream : public TStream {
 public:
  explicit TSaveStream(TSafeFileWriter& Writer) : Writer_(Writer) {}

  std::int64_t Size() const override { return Pos_; }
  // Only where it stands: the text is written from start to end.
  void Seek(std::int64_t Pos) override;
  std::int64_t Position() const override { return Pos_; }
  // Raises EReadError: nothing is read back.
  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;
  // A short source raises EReadError, as for every stream.
  void CopyFrom(TStream& Source, std::int64_t Count) override;

 private:
  TSafeFileWriter& Writer_;
  std::int64_t Pos_ = 0;
};

}  // namespace vesnor
