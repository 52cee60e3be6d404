#include "editor/SaveStream.h"

#include "textengine/TextErrors.h"

namespace vesnor {

void TSaveStream::Seek(std::int64_t Pos) {
  if (Pos != Pos_) throw EWriteError("Stream write error");
}

std::int32_t TSaveStream::Read(void*, std::int32_t) { throw EReadError("Stream read error"); }

std::int32_t TSaveStream::Write(const void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  Writer_.Write(Buffer, static_cast<std::size_t>(Count));
  Pos_ += Count;
  return Count;
}

void TSaveStream::CopyFrom(TStream& Source, std::int64_t Count) {
  auto* File = dynamic_cast<TFileStream*>(&Source);
  if (!File) return TStream::CopyFrom(Source, Count);
  const std::int64_t From = File->Position();
  const std::int64_t Copied = Writer_.CopyFrom(File->Handle(), From, Count);
  File->Seek(From + Copied);
  Pos_ += Copied;
  // A file cut short under the text: the stream itself says what its
  // missing bytes read as, and whether that is an error.
  if (Copied != Count) TStream::CopyFrom(Source, Count - Copied);
}

}  // namespace vesnor
