/*
 * Implements byte streams over memory and over POSIX file descriptors. A read-only file stream
 * serves small reads from a read-ahead buffer filled by ReadDirect and judges every read against
 * the size cached at open; bytes that went missing are zero-filled and reported once. A writable
 * stream reads and writes straight through pread and pwrite at its own position. File-to-file
 * copies try copy_file_range first and fall back to a buffer. MoveToPrivateCopy writes chosen
 * ranges of the open file into an unnamed file and puts it under the same descriptor number, after
 * releasing the lease.
 */
#include "textengine/ByteStream.h"

#include "textengine/FileLease.h"
#include "textengine/TextErrors.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vesnor {

namespace {
// Bounds each buffered copy step at 1 MiB, so a copy's memory stays fixed whatever its byte count.
constexpr std::int32_t CopyChunk = 1 << 20;
// Reads of this size or more skip the read-ahead buffer and go straight to ReadDirect.
constexpr std::int32_t ReadAheadSize = 1 << 16;

std::string SystemReason(int Error) {
  // A non-blocking flock on a file another process has locked fails with EWOULDBLOCK, so that case
  // gets a message the user can act on.
  if (Error == EWOULDBLOCK) return "The file is in use by another program.";
  return std::strerror(Error);
}

// An unnamed file in Dir, or, where the file system has none, a named one
// removed at once; -1 with errno set when neither can be made.
int OpenUnnamedFile(const std::string& Dir) {
  std::error_code Ignored;
  std::filesystem::create_directories(Dir, Ignored);
  const int Fd = ::open(Dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // Only the errors that mean O_TMPFILE is not supported fall back to a named file; any other
  // error, such as a denied directory, is returned as is with errno set.
  if (Fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return Fd;
  std::string Pattern = Dir + "/.vesnor-XXXXXX";
  const int Named = ::mkostemp(Pattern.data(), O_CLOEXEC);
  // Unlinking at once leaves the descriptor as the file's only reference, so it disappears when
  // closed.
  if (Named >= 0) ::unlink(Pattern.c_str());
  return Named;
}

// Copies Length bytes at Start from In to the same offset of Out; past the
// end of In nothing is copied (Out keeps its hole of zero bytes). Returns 0
// or the error number.
int CopyRange(int In, int Out, std::int64_t Start, std::int64_t Length) {
  // The offsets go by pointer, so copy_file_range advances them itself and neither descriptor's
  // file position moves; the buffered loop resumes from where the kernel copy stopped.
  loff_t InPos = Start, OutPos = Start;
  while (Length > 0) {
    const ssize_t N = ::copy_file_range(In, &InPos, Out, &OutPos, static_cast<std::size_t>(Length), 0);
    if (N > 0) {
      Length -= N;
      continue;
    }
    if (N < 0 && errno == EINTR) continue;
    if (N < 0 && errno != EXDEV && errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    break;  // the end of In, or a kernel that cannot: copy through a buffer
  }
  // The buffer is sized to what is left, capped at CopyChunk: 3 MiB left gives a 1 MiB buffer and
  // three rounds, and nothing left gives an empty one.
  const std::int64_t Left = std::max<std::int64_t>(Length, 0);
  std::vector<char> Buffer(static_cast<std::size_t>(std::min<std::int64_t>(Left, CopyChunk)));
  while (Length > 0) {
    const ssize_t N = ::pread(In, Buffer.data(), std::min(Buffer.size(), static_cast<std::size_t>(Length)), InPos);
    if (N < 0 && errno == EINTR) continue;
    if (N < 0) return errno;
    // In has ended; the rest of Out stays the zero bytes that ftruncate made.
    if (N == 0) break;
    // pwrite may write less than asked, so this loops until all N bytes are out.
    for (ssize_t Done = 0; Done < N;) {
      const ssize_t W = ::pwrite(Out, Buffer.data() + Done, static_cast<std::size_t>(N - Done), OutPos + Done);
      if (W < 0 && errno == EINTR) continue;
      if (W < 0) return errno;
      Done += W;
    }
    InPos += N;
    OutPos += N;
    Length -= N;
  }
  return 0;
}

// A file of Size bytes in Dir holding Ranges of Source at their offsets;
// -1 with Error set when Dir cannot hold it.
int WritePrivateCopy(int Source, std::int64_t Size, const std::string& Dir, const std::vector<TByteRange>& Ranges,
                     int& Error) {
  const int Fd = OpenUnnamedFile(Dir);
  if (Fd < 0) {
    Error = errno;
    return -1;
  }
  // Setting the size first gives the copy Source's length, with zeros wherever no range is copied.
  Error = ::ftruncate(Fd, Size) == 0 ? 0 : errno;
  for (const TByteRange& R : Ranges) {
    if (Error != 0) break;
    Error = CopyRange(Source, Fd, R.Start, R.Length);
  }
  if (Error == 0) return Fd;
  ::close(Fd);
  return -1;
}
}  // namespace

void TStream::CopyFrom(TStream& Source, std::int64_t Count) {
  // A short read or write throws; a Count of zero or less copies nothing.
  std::vector<char> Buffer(static_cast<std::size_t>(std::min<std::int64_t>(Count, CopyChunk)));
  while (Count > 0) {
    const auto N = static_cast<std::int32_t>(std::min<std::int64_t>(Count, CopyChunk));
    if (Source.Read(Buffer.data(), N) != N) throw EReadError("Stream read error");
    if (Write(Buffer.data(), N) != N) throw EWriteError("Stream write error");
    Count -= N;
  }
}

TMemoryStream::TMemoryStream(std::string Bytes) : Data(std::move(Bytes)) {}

// A position past the end is allowed: Read then returns 0 and Write zero-fills the gap as it grows
// Data.
void TMemoryStream::Seek(std::int64_t Pos) { Pos_ = std::max<std::int64_t>(0, Pos); }

std::int32_t TMemoryStream::Read(void* Buffer, std::int32_t Count) {
  const std::int64_t Available = Size() - Pos_;
  // Example: Size 10, Pos_ 8, Count 5 reads 2 bytes.
  const auto N = static_cast<std::int32_t>(std::clamp<std::int64_t>(Count, 0, std::max<std::int64_t>(Available, 0)));
  if (N > 0) std::memcpy(Buffer, Data.data() + Pos_, static_cast<std::size_t>(N));
  Pos_ += N;
  return N;
}

std::int32_t TMemoryStream::Write(const void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  const std::int64_t EndPos = Pos_ + Count;
  if (EndPos > Size()) Data.resize(static_cast<std::size_t>(EndPos));
  std::memcpy(Data.data() + Pos_, Buffer, static_cast<std::size_t>(Count));
  Pos_ = EndPos;
  return Count;
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode, bool Exclusive) : Name(FileName) {
  int Flags = O_CLOEXEC;
  switch (Mode) {
    case TFileMode::fmOpenRead:
      Flags |= O_RDONLY;
      break;
    case TFileMode::fmOpenReadWrite:
      Flags |= O_RDWR;
      break;
    case TFileMode::fmCreate:
      Flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  Writable = Mode != TFileMode::fmOpenRead;
  Fd = ::open(FileName.c_str(), Flags, 0666);
  // Saved now, because flock and close below can overwrite errno.
  int Error = errno;
  if (Fd >= 0 && Exclusive && ::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
    Error = errno;
    ::close(Fd);
    Fd = -1;
  }
  struct stat St {};
  const bool Known = Fd >= 0 && ::fstat(Fd, &St) == 0;
  // A directory can be opened for reading, so it is turned away here with EISDIR.
  if (Known && S_ISDIR(St.st_mode)) {
    Error = EISDIR;
    ::close(Fd);
    Fd = -1;
  }
  if (Fd < 0) {
    if (Mode == TFileMode::fmCreate)
      throw EFCreateError("Cannot create file \"" + FileName + "\". " + SystemReason(Error));
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + SystemReason(Error));
  }
  // Writable streams get no read-ahead and no cached size, so Size asks fstat every time.
  if (Writable) return;
  ReadAhead.resize(ReadAheadSize);
  if (Known) CachedSize = St.st_size;  // the size it is opened with, whatever becomes of the file
}

TFileStream::~TFileStream() {
  if (Fd < 0) return;
  ReleaseLease();
  ::close(Fd);  // closing also drops the lock
}

std::int64_t TFileStream::Size() const {
  // A read-only stream keeps the size it was opened with, so a file that later shrinks shows up in
  // ReadDirect as missing bytes.
  if (!Writable && CachedSize >= 0) return CachedSize;
  struct stat St {};
  if (::fstat(Fd, &St) != 0) throw EReadError("Cannot read file \"" + Name + "\". " + std::strerror(errno));
  if (!Writable) CachedSize = St.st_size;
  return St.st_size;
}

void TFileStream::Seek(std::int64_t Pos) { Pos_ = std::max<std::int64_t>(0, Pos); }

std::int32_t TFileStream::ReadDirect(void* Buffer, std::int32_t Count) {
  // A break handled now, before the read, may move this very stream to
  // its private copy.
  if (TLeaseWatch::Pending()) TLeaseWatch::Dispatch();
  std::int32_t Total = 0;
  auto* Out = static_cast<char*>(Buffer);
  int Error = 0;
  while (Total < Count) {
    const ssize_t N = ::pread(Fd, Out + Total, static_cast<std::size_t>(Count - Total), Pos_ + Total);
    if (N < 0) {
      if (errno == EINTR) continue;
      // A read-only stream keeps the error and lets the comparison with the cached size decide.
      if (Writable) throw EReadError("Cannot read file \"" + Name + "\". " + std::strerror(errno));
      Error = errno;
      break;
    }
    if (N == 0) break;
    Total += static_cast<std::int32_t>(N);
  }
  if (Writable) return Total;
  // The bytes the cached size promises here: size 100, Pos_ 90, Count 20 gives 10; a shortfall is
  // zero-filled and the promised count returned.
  const auto Expected = static_cast<std::int32_t>(std::clamp<std::int64_t>(Size() - Pos_, 0, Count));
  if (Total < Expected) ReadFailed(Out, Total, Expected, Error);
  return std::max(Total, Expected);
}

void TFileStream::ReadFailed(char* Out, std::int32_t Total, std::int32_t Count, int Error) {
  std::memset(Out + Total, 0, static_cast<std::size_t>(Count - Total));
  // Only the first failure throws; later short reads of the same file return zeros quietly.
  if (Damaged) return;
  Damaged = true;
  const std::string Reason =
      Error == 0 ? std::string(TextMessages::FileShortened) : std::string(std::strerror(Error)) + ".";
  throw EReadError("Cannot read file \"" + Name + "\". " + Reason + "\n" + TextMessages::ReadLostBytes);
}

std::int32_t TFileStream::Read(void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  auto* Out = static_cast<char*>(Buffer);
  std::int32_t Total = 0;
  if (ReadAhead.empty() || Count >= ReadAheadSize) {
    Total = ReadDirect(Out, Count);
    Pos_ += Total;
    return Total;
  }
  while (Total < Count) {
    if (Pos_ < ReadAheadStart || Pos_ >= ReadAheadStart + ReadAheadCount) {
      ReadAheadStart = Pos_;
      // Emptied before the refill, so if ReadDirect throws, no stale window remains.
      ReadAheadCount = 0;
      ReadAheadCount = ReadDirect(ReadAhead.data(), ReadAheadSize);
      // End of file: return what was copied so far.
      if (ReadAheadCount == 0) break;
    }
    const auto Offset = static_cast<std::int32_t>(Pos_ - ReadAheadStart);
    // Bounded both by what is still wanted and by the buffered bytes after Offset.
    const std::int32_t N = std::min(Count - Total, ReadAheadCount - Offset);
    std::memcpy(Out + Total, ReadAhead.data() + Offset, static_cast<std::size_t>(N));
    Total += N;
    Pos_ += N;
  }
  return Total;
}

std::int32_t TFileStream::Write(const void* Buffer, std::int32_t Count) {
  if (Count <= 0) return 0;
  if (!Writable) throw EWriteError("Cannot write to file \"" + Name + "\". The file is open for reading only.");
  const auto* In = static_cast<const char*>(Buffer);
  std::int32_t Total = 0;
  while (Total < Count) {
    const ssize_t N = ::pwrite(Fd, In + Total, static_cast<std::size_t>(Count - Total), Pos_ + Total);
    if (N < 0) {
      if (errno == EINTR) continue;
      throw EWriteError("Cannot write to file \"" + Name + "\". " + std::strerror(errno));
    }
    Total += static_cast<std::int32_t>(N);
  }
  Pos_ += Total;
  return Total;
}

void TFileStream::CopyFrom(TStream& Source, std::int64_t Count) {
  // File to file: let the kernel copy, as cp does; other sources, or a
  // file system that cannot, go through a buffer.
  if (auto* File = dynamic_cast<TFileStream*>(&Source); File && Writable) {
    while (Count > 0) {
      loff_t In = File->Pos_, Out = Pos_;
      const ssize_t N = ::copy_file_range(File->Fd, &In, Fd, &Out, static_cast<std::size_t>(Count), 0);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) break;  // not supported here, or a short source: the buffered copy decides
      File->Pos_ += N;
      Pos_ += N;
      Count -= N;
    }
  }
  // Whatever the kernel did not copy goes through the buffer, reading Source from its advanced
  // position.
  if (Count > 0) TStream::CopyFrom(Source, Count);
}

bool TFileStream::TakeLease(std::function<void()> OnBreak) {
  // Only a read-only stream still on its original file can be leased.
  return !Writable && !Private_ && TLeaseWatch::Take(Fd, std::move(OnBreak));
}

void TFileStream::ReleaseLease() { TLeaseWatch::Release(Fd); }

bool TFileStream::Leased() const { return TLeaseWatch::Holds(Fd); }

void TFileStream::Unlock() { ::flock(Fd, LOCK_UN); }

void TFileStream::MoveToPrivateCopy(const std::vector<TByteRange>& Ranges, const std::vector<std::string>& Dirs) {
  // ENOENT is reported when Dirs is empty; otherwise the first directory's error is the one
  // thrown.
  int FirstError = ENOENT;
  for (std::size_t I = 0; I < Dirs.size(); ++I) {
    int Error = 0;
    const int Copy = WritePrivateCopy(Fd, Size(), Dirs[I], Ranges, Error);
    if (Copy < 0) {
      if (I == 0) FirstError = Error;
      continue;
    }
    // The lease belongs to the original file, so it is released before the descriptor number moves
    // to the copy.
    ReleaseLease();
    // The copy takes the descriptor's number; the file's own
    // description closes, and its lock goes with it.
    const int Moved = ::dup3(Copy, Fd, O_CLOEXEC);
    const int MoveError = errno;
    ::close(Copy);
    if (Moved < 0) throw EWriteError(std::strerror(MoveError));
    // Marks the stream so TakeLease refuses to lease the copy.
    Private_ = true;
    return;
  }
  throw EWriteError(std::strerror(FirstError));
}

void TFileStream::Sync() {
  if (::fsync(Fd) != 0) throw EWriteError("Cannot write to file \"" + Name + "\". " + std::strerror(errno));
}

}  // namespace vesnor
