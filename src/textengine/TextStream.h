#pragma once

#include "textengine/LinesBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesnor {

class TStream;

// The text of a byte stream, read through a cache window.
// Invariants: CacheStart == -1 exactly when CacheCount == 0 and no window
// is valid; 0 <= CacheCount <= CacheSize; CacheStart + CacheCount <= Size;
// Margin == CacheSize / 4.
class TTextStream : public TLinesBuffer {
 public:
  static constexpr std::int32_t DefaultCacheSize = 4096;

  TTextStream();
  ~TTextStream() override;

  TStream* Stream() const { return Stream_.get(); }
  // Takes S over as the text (null: no text). Raises EMaxText when S is
  // larger than MaxTextSize or reaches 2 GiB; the previous text then stays.
  virtual void SetStream(std::unique_ptr<TStream> S);
  void SetCacheSize(std::int32_t N);
  std::int32_t CacheSize() const { return CacheSize_; }
  std::int32_t CacheStart() const { return CacheStart_; }
  std::int32_t CacheCount() const { return CacheCount_; }
  std::int32_t Margin() const { return Margin_; }

  char* GetCharPtr(std::int32_t Pos) override;
  void CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) override;
  void Clear() override;

  // A read-only text: the editing operations change nothing.
  void CloseUndoGroup() override {}
  void Delete(std::int32_t, std::int32_t) override {}
  void Insert(const char*, std::int32_t, std::int32_t) override {}
  std::int32_t InsertFromHandle(const char*, std::int32_t) override { return 0; }
  void ReplaceChar(std::int32_t, char) override {}
  std::int32_t Redo() override { return 0; }
  std::int32_t Undo() override { return 0; }

  void CheckInvariants() const;

 protected:
  void AllocCache(std::int32_t N);
  void FreeCache();
  // Loads Count bytes from Pos into the cache.
  virtual void FillCache(std::int32_t Pos, std::int32_t Count);
  // Commits whatever exists only in the cache before the cache is discarded.
  virtual void CommitCache() {}
  void SetWindow();
  // Where a refill for Pos starts (a quarter of the window behind the
  // reading direction).
  std::int32_t WindowStartFor(std::int32_t Pos) const;

  std::unique_ptr<TStream> Stream_;
  std::vector<char> Cache;
  std::int32_t CacheCount_ = 0;
  std::int32_t CacheStart_ = -1;
  std::int32_t CacheSize_ = 0;
  std::int32_t Margin_ = 0;
};

}  // namespace vesnor
