#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vesnor {

// A seekable byte stream: the storage under a document's segments.
// Positions are 64-bit so that a stream too large to edit can still be
// opened, measured and refused with a clear message.
class TStream {
 public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  virtual std::int64_t Size() const = 0;
  // Moves the position, counted from the beginning.
  virtual void Seek(std::int64_t Pos) = 0;
  virtual std::int64_t Position() const = 0;
  // Reads up to Count bytes at the position; returns the number read.
  virtual std::int32_t Read(void* Buffer, std::int32_t Count) = 0;
  // Writes Count bytes at the position; returns the number written.
  virtual std::int32_t Write(const void* Buffer, std::int32_t Count) = 0;
  // Copies Count bytes from Source's position to this stream's position.
  // A short read raises EReadError, a short write EWriteError.
  virtual void CopyFrom(TStream& Source, std::int64_t Count);
};

// A stream held in memory; grows on writes past its end.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string Bytes);

  std::int64_t Size() const override { return static_cast<std::int64_t>(Data.size()); }
  void Seek(std::int64_t Pos) override;
  std::int64_t Position() const override { return Pos_; }
  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;

  const std::string& Bytes() const { return Data; }

 private:
  std::string Data;
  std::int64_t Pos_ = 0;
};

enum class TFileMode {
  fmOpenRead,       // an existing file, read only
  fmOpenReadWrite,  // an existing file, read and write
  fmCreate          // a new or emptied file, read and write
};

// A stretch of a stream: Length bytes from Start on.
struct TByteRange {
  std::int64_t Start = 0;
  std::int64_t Length = 0;
};

// A stream over an open file descriptor. The file stays open for the
// stream's whole life and is read on demand through a small read-ahead
// buffer; nothing is copied into memory beyond that buffer.
//
// A file opened for reading is the source of a document's text, which must
// not change under it. Its size is the one it was opened with. A read lease
// lets it notice another process about to write the file; it then moves
// the bytes still in use into a private copy that nobody else can open
// (MoveToPrivateCopy). Bytes it can no longer read (the file was cut short
// by a process no lease stopped, or the disk failed) read as zero bytes;
// the first such read raises EReadError saying so, later ones do not, so
// that the text stays usable and can be saved under another name.
class TFileStream : public TStream {
 public:
  // Exclusive takes flock(LOCK_EX) without waiting; a file locked by
  // another holder is refused. Raises EFOpenError (EFCreateError for
  // fmCreate) with the file name and the system's reason.
  TFileStream(const std::string& FileName, TFileMode Mode, bool Exclusive = false);
  ~TFileStream() override;

  std::int64_t Size() const override;
  void Seek(std::int64_t Pos) override;
  std::int64_t Position() const override { return Pos_; }
  std::int32_t Read(void* Buffer, std::int32_t Count) override;
  std::int32_t Write(const void* Buffer, std::int32_t Count) override;
  void CopyFrom(TStream& Source, std::int64_t Count) override;

  // Forces written data to the disk (fsync); raises EWriteError.
  void Sync();
  const std::string& FileName() const { return Name; }
  int Handle() const { return Fd; }

  // Takes a read lease on the file (see TLeaseWatch); OnBreak runs when
  // another process is about to write it, and the lease is given up
  // after it. False when no lease can be had.
  bool TakeLease(std::function<void()> OnBreak);
  void ReleaseLease();
  bool Leased() const;
  // Gives up the exclusive lock, if one was taken.
  void Unlock();

  // Copies Ranges (the bytes still in use) into a file of its own at the
  // same offsets, in the first of Dirs that can hold them (an unnamed
  // file, or one removed at once), and reads only from that from then
  // on; the file itself is let go, its lease and lock with it. Raises
  // EWriteError with the reason of the first directory's failure when
  // none can; the stream then reads the file as before.
  void MoveToPrivateCopy(const std::vector<TByteRange>& Ranges, const std::vector<std::string>& Dirs);
  // Reads from its private copy, no longer from the file.
  bool Private() const { return Private_; }

 private:
  std::int32_t ReadDirect(void* Buffer, std::int32_t Count);
  // Count - Total bytes at Out + Total could not be read: zero bytes, and
  // the first time an EReadError.
  void ReadFailed(char* Out, std::int32_t Total, std::int32_t Count, int Error);

  std::string Name;
  int Fd = -1;
  bool Writable = false;
  bool Private_ = false;
  bool Damaged = false;
  std::int64_t Pos_ = 0;
  mutable std::int64_t CachedSize = -1;  // a read-only stream's size as opened; -1: ask the file system
  // Read-ahead: ReadAhead holds the file's bytes from ReadAheadStart on.
  std::vector<char> ReadAhead;
  std::int64_t ReadAheadStart = 0;
  std::int32_t ReadAheadCount = 0;
};

}  // namespace vesnor
