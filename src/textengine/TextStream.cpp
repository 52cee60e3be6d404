/*
 * Serves a read-only text from an owned byte stream through one cache of CacheSize bytes.
 * GetCharPtr answers from the cache when the position lies inside it; otherwise it refills the
 * cache from the stream, and SetWindow publishes the cache as the buffer's window. SetStream and
 * SetCacheSize both reset the cache to empty and clear the window.
 */
#include "textengine/TextStream.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <stdexcept>

namespace vesnor {

TTextStream::TTextStream() { SetCacheSize(DefaultCacheSize); }

TTextStream::~TTextStream() = default;

void TTextStream::AllocCache(std::int32_t N) { Cache.assign(static_cast<std::size_t>(N), '\0'); }

void TTextStream::FreeCache() {
  Cache.clear();
  Cache.shrink_to_fit();
}

void TTextStream::SetCacheSize(std::int32_t N) {
  // The commit comes first because the cache buffer is freed below; OldStart lets the window be
  // reloaded at the same place in the resized cache.
  CommitCache();
  const std::int32_t OldStart = CacheStart_;
  FreeCache();
  AllocCache(N);
  CacheSize_ = N;
  Margin_ = N / 4;
  CacheStart_ = -1;
  CacheCount_ = 0;
  WindowStart_ = WindowEnd_ = nullptr;
  WindowPos_ = -1;
  if (OldStart != -1 && OldStart < Size_) GetCharPtr(OldStart);
}

void TTextStream::SetWindow() {
  WindowStart_ = Cache.data();
  WindowEnd_ = Cache.data() + CacheCount_ - 1;
  WindowPos_ = CacheStart_;
}

std::int32_t TTextStream::WindowStartFor(std::int32_t Pos) const {
  // Reading forward keeps Margin bytes behind Pos, and reading backward keeps Margin bytes after
  // it; an empty cache (CacheStart -1) always takes the forward branch. E.g. CacheSize 4096,
  // Margin 1024, Size 10000: forward to 5000 starts at 3976, and forward to 9500 is clamped to
  // 5904 so the cache ends at Size.
  if (Pos > CacheStart_) return std::max(0, std::min(Pos - Margin_, Size_ - CacheSize_));
  return std::max(0, std::min(Pos + Margin_, Size_) - CacheSize_);
}

char* TTextStream::GetCharPtr(std::int32_t Pos) {
  if (CacheStart_ <= Pos && Pos < CacheStart_ + CacheCount_) return Cache.data() + (Pos - CacheStart_);
  const std::int32_t Start = WindowStartFor(Pos);
  FillCache(Start, std::min(CacheSize_, Size_ - Start));
  SetWindow();
  return Cache.data() + (Pos - CacheStart_);
}

void TTextStream::FillCache(std::int32_t Pos, std::int32_t Count) {
  if (!Stream_) {
    CacheStart_ = Pos;
    CacheCount_ = 0;
    return;
  }
  Stream_->Seek(Pos);
  CacheStart_ = Pos;
  CacheCount_ = 0;
  // CacheCount is zeroed before the read so that, if Read throws, the cache claims no bytes at its
  // new start.
  CacheCount_ = Stream_->Read(Cache.data(), Count);
}

void TTextStream::CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) {
  if (!Stream_) return;
  Stream_->Seek(Pos);
  Dest.CopyFrom(*Stream_, Count);
}

void TTextStream::Clear() {
  TLinesBuffer::Clear();
  SetStream(nullptr);
}

void TTextStream::SetStream(std::unique_ptr<TStream> S) {
  // Both limits are checked before anything changes, so a throw leaves the old stream, size and
  // cache in place.
  if (S) {
    const std::int64_t NewSize = S->Size();
    if (MaxTextSize_ > 0 && NewSize > MaxTextSize_) throw EMaxText(TextMessages::StreamTooBig);
    if (NewSize > MaxTextLength) throw EMaxText(TextMessages::StreamOver2GiB);
  }
  Stream_.reset();
  Size_ = 0;
  Stream_ = std::move(S);
  CacheStart_ = -1;
  CacheCount_ = 0;
  WindowStart_ = WindowEnd_ = nullptr;
  WindowPos_ = -1;
  if (Cache.empty()) SetCacheSize(DefaultCacheSize);
  // The cast cannot lose bits, because a larger stream was refused above.
  Size_ = Stream_ ? static_cast<std::int32_t>(Stream_->Size()) : 0;
  InvalidateFontInfo();
}

void TTextStream::CheckInvariants() const {
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("text stream invariant broken: ") + What);
  };
  Require(Size_ >= 0, "Size is not negative");
  Require(CacheStart_ != -1 || CacheCount_ == 0, "an empty cache holds no bytes");
  Require(CacheCount_ >= 0 && CacheCount_ <= CacheSize_, "CacheCount within CacheSize");
  Require(CacheStart_ == -1 || CacheStart_ + CacheCount_ <= Size_, "the cache lies inside the text");
  Require(Margin_ == CacheSize_ / 4, "Margin is a quarter of the cache");
  Require(static_cast<std::int32_t>(Cache.size()) == CacheSize_, "the cache buffer has CacheSize bytes");
  Require(!WindowStart_ || (WindowStart_ == Cache.data() && WindowPos_ == CacheStart_ &&
                            WindowEnd_ == Cache.data() + CacheCount_ - 1),
          "the window is the cache's contents");
}

}  // namespace vesnor
