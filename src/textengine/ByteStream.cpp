#include "textengine/ByteStream.h"

#include "textengine/TextErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {

namespace {
constexpr std::int32_t CopyChunk = 1 << 20;
constexpr std::int32_t ReadAheadSize = 1 << 16;

std::string SystemReason(int Error)
{
    if (Error == EWOULDBLOCK) return "The file is in use by another program.";
    return std::strerror(Error);
}
} // namespace

void TStream::CopyFrom(TStream& Source, std::int64_t Count)
{
    std::vector<char> Buffer(static_cast<std::size_t>(std::min<std::int64_t>(Count, CopyChunk)));
    while (Count > 0) {
        const auto N = static_cast<std::int32_t>(std::min<std::int64_t>(Count, CopyChunk));
        if (Source.Read(Buffer.data(), N) != N) throw EReadError("Stream read error");
        if (Write(Buffer.data(), N) != N) throw EWriteError("Stream write error");
        Count -= N;
    }
}

TMemoryStream::TMemoryStream(std::string Bytes) : Data(std::move(Bytes)) {}

void TMemoryStream::Seek(std::int64_t Pos)
{
    Pos_ = std::max<std::int64_t>(0, Pos);
}

std::int32_t TMemoryStream::Read(void* Buffer, std::int32_t Count)
{
    const std::int64_t Available = Size() - Pos_;
    const auto N = static_cast<std::int32_t>(std::clamp<std::int64_t>(Count, 0, std::max<std::int64_t>(Available, 0)));
    if (N > 0) std::memcpy(Buffer, Data.data() + Pos_, static_cast<std::size_t>(N));
    Pos_ += N;
    return N;
}

std::int32_t TMemoryStream::Write(const void* Buffer, std::int32_t Count)
{
    if (Count <= 0) return 0;
    const std::int64_t EndPos = Pos_ + Count;
    if (EndPos > Size()) Data.resize(static_cast<std::size_t>(EndPos));
    std::memcpy(Data.data() + Pos_, Buffer, static_cast<std::size_t>(Count));
    Pos_ = EndPos;
    return Count;
}

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode, bool Exclusive) : Name(FileName)
{
    int Flags = O_CLOEXEC;
    switch (Mode) {
    case TFileMode::fmOpenRead: Flags |= O_RDONLY; break;
    case TFileMode::fmOpenReadWrite: Flags |= O_RDWR; break;
    case TFileMode::fmCreate: Flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    }
    Writable = Mode != TFileMode::fmOpenRead;
    Fd = ::open(FileName.c_str(), Flags, 0666);
    int Error = errno;
    if (Fd >= 0 && Exclusive && ::flock(Fd, LOCK_EX | LOCK_NB) != 0) {
        Error = errno;
        ::close(Fd);
        Fd = -1;
    }
    if (Fd >= 0) {
        struct stat St {};
        if (::fstat(Fd, &St) == 0 && S_ISDIR(St.st_mode)) {
            Error = EISDIR;
            ::close(Fd);
            Fd = -1;
        }
    }
    if (Fd < 0) {
        if (Mode == TFileMode::fmCreate)
            throw EFCreateError("Cannot create file \"" + FileName + "\". " + SystemReason(Error));
        throw EFOpenError("Cannot open file \"" + FileName + "\". " + SystemReason(Error));
    }
    if (!Writable) ReadAhead.resize(ReadAheadSize);
}

TFileStream::~TFileStream()
{
    if (Fd >= 0) ::close(Fd); // closing also drops the lock
}

std::int64_t TFileStream::Size() const
{
    if (!Writable && CachedSize >= 0) return CachedSize;
    struct stat St {};
    if (::fstat(Fd, &St) != 0) throw EReadError("Cannot read file \"" + Name + "\". " + std::strerror(errno));
    // A read-only stream's file is not expected to change under it.
    if (!Writable) CachedSize = St.st_size;
    return St.st_size;
}

void TFileStream::Seek(std::int64_t Pos)
{
    Pos_ = std::max<std::int64_t>(0, Pos);
}

std::int32_t TFileStream::ReadDirect(void* Buffer, std::int32_t Count)
{
    std::int32_t Total = 0;
    auto* Out = static_cast<char*>(Buffer);
    while (Total < Count) {
        const ssize_t N = ::pread(Fd, Out + Total, static_cast<std::size_t>(Count - Total), Pos_ + Total);
        if (N < 0) {
            if (errno == EINTR) continue;
            throw EReadError("Cannot read file \"" + Name + "\". " + std::strerror(errno));
        }
        if (N == 0) break;
        Total += static_cast<std::int32_t>(N);
    }
    return Total;
}

std::int32_t TFileStream::Read(void* Buffer, std::int32_t Count)
{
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
            ReadAheadCount = 0;
            ReadAheadCount = ReadDirect(ReadAhead.data(), ReadAheadSize);
            if (ReadAheadCount == 0) break;
        }
        const auto Offset = static_cast<std::int32_t>(Pos_ - ReadAheadStart);
        const std::int32_t N = std::min(Count - Total, ReadAheadCount - Offset);
        std::memcpy(Out + Total, ReadAhead.data() + Offset, static_cast<std::size_t>(N));
        Total += N;
        Pos_ += N;
    }
    return Total;
}

std::int32_t TFileStream::Write(const void* Buffer, std::int32_t Count)
{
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

void TFileStream::CopyFrom(TStream& Source, std::int64_t Count)
{
    // File to file: let the kernel copy, as cp does; other sources, or a
    // file system that cannot, go through a buffer.
    if (auto* File = dynamic_cast<TFileStream*>(&Source); File && Writable) {
        while (Count > 0) {
            loff_t In = File->Pos_, Out = Pos_;
            const ssize_t N = ::copy_file_range(File->Fd, &In, Fd, &Out, static_cast<std::size_t>(Count), 0);
            if (N < 0 && errno == EINTR) continue;
            if (N <= 0) break; // not supported here, or a short source: the buffered copy decides
            File->Pos_ += N;
            Pos_ += N;
            Count -= N;
        }
    }
    if (Count > 0) TStream::CopyFrom(Source, Count);
}

void TFileStream::Sync()
{
    if (::fsync(Fd) != 0) throw EWriteError("Cannot write to file \"" + Name + "\". " + std::strerror(errno));
}

} // namespace vesnor
