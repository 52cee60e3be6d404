#include "platform/SafeFileWriter.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {

namespace {

constexpr std::int64_t CopyChunk = 1 << 20;
// Symbolic links followed before the name is taken as it stands (the system's own limit).
constexpr int MaxLinkDepth = 40;

TSafeWriteHook& Hook() {
  static TSafeWriteHook Instance;
  return Instance;
}

std::string DirectoryOf(const std::string& Name) {
  const auto Slash = Name.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// The file a chain of symbolic links ends at, also when it does not exist
// yet; a loop is left to the open, which names it.
std::string FollowLinks(std::string Name) {
  for (int Depth = 0; Depth < MaxLinkDepth; ++Depth) {
    struct stat St {};
    if (::lstat(Name.c_str(), &St) != 0 || !S_ISLNK(St.st_mode)) return Name;
    std::string Target(static_cast<std::size_t>(St.st_size > 0 ? St.st_size : 4096) + 1, '\0');
    const ssize_t N = ::readlink(Name.c_str(), Target.data(), Target.size());
    if (N < 0 || static_cast<std::size_t>(N) >= Target.size()) return Name;
    Target.resize(static_cast<std::size_t>(N));
    Name = Target.front() == '/' ? Target : DirectoryOf(Name) + "/" + Target;
  }
  return Name;
}

bool SyncDirectoryOf(const std::string& Dir) {
  const int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return false;
  const bool Ok = ::fsync(Fd) == 0;
  ::close(Fd);
  return Ok;
}

mode_t CurrentUmask() {
  const mode_t Mask = ::umask(0);
  ::umask(Mask);
  return Mask;
}

bool NotOlder(const timespec& A, const timespec& B) {
  return A.tv_sec != B.tv_sec ? A.tv_sec > B.tv_sec : A.tv_nsec >= B.tv_nsec;
}

// Writes all of Count bytes at Pos; false with errno set on failure.
bool WriteAll(int Fd, const char* Data, std::size_t Count, std::int64_t Pos) {
  while (Count > 0) {
    const ssize_t N = ::pwrite(Fd, Data, Count, Pos);
    if (N < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    Data += N;
    Count -= static_cast<std::size_t>(N);
    Pos += N;
  }
  return true;
}

struct TCopyResult {
  std::int64_t Copied = 0;
  int Error = 0;  // 0: no failure (Copied may be short at In's end)
  bool ReadFailed = false;
};

// Copies Count bytes of In from InPos to Out at OutPos: by the kernel where
// it can (no copy through this process, shared blocks where the file
// system offers them), through a buffer where it cannot.
TCopyResult CopyRange(int In, std::int64_t InPos, int Out, std::int64_t OutPos, std::int64_t Count,
                      const std::function<void()>& AfterChunk) {
  TCopyResult R;
  while (R.Copied < Count) {
    loff_t I = InPos + R.Copied, O = OutPos + R.Copied;
    const auto Want = static_cast<std::size_t>(std::min(Count - R.Copied, CopyChunk));
    const ssize_t N = ::copy_file_range(In, &I, Out, &O, Want, 0);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) break;  // not possible here, or In's end: the buffer decides
    R.Copied += N;
    AfterChunk();
  }
  std::vector<char> Buffer;
  while (R.Copied < Count) {
    if (Buffer.empty()) Buffer.resize(static_cast<std::size_t>(CopyChunk));
    const auto Want = static_cast<std::size_t>(std::min(Count - R.Copied, CopyChunk));
    const ssize_t Got = ::pread(In, Buffer.data(), Want, InPos + R.Copied);
    if (Got < 0 && errno == EINTR) continue;
    if (Got < 0) return {R.Copied, errno, true};
    if (Got == 0) break;
    if (!WriteAll(Out, Buffer.data(), static_cast<std::size_t>(Got), OutPos + R.Copied))
      return {R.Copied, errno, false};
    R.Copied += Got;
    AfterChunk();
  }
  return R;
}

std::int64_t SizeOf(int Fd) {
  struct stat St {};
  return ::fstat(Fd, &St) == 0 ? St.st_size : -1;
}

// A descriptor closed when the scope ends.
class TFd {
 public:
  explicit TFd(int Fd) : Fd_(Fd) {}
  ~TFd() {
    if (Fd_ >= 0) ::close(Fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  int Get() const { return Fd_; }

 private:
  int Fd_;
};

// Whether both texts hold the same bytes.
bool SameBytes(const std::string& A, const std::string& B) {
  const TFd Fa(::open(A.c_str(), O_RDONLY | O_CLOEXEC)), Fb(::open(B.c_str(), O_RDONLY | O_CLOEXEC));
  if (Fa.Get() < 0 || Fb.Get() < 0 || SizeOf(Fa.Get()) != SizeOf(Fb.Get())) return false;
  std::vector<char> Ba(1 << 16), Bb(1 << 16);
  for (std::int64_t Pos = 0;;) {
    const ssize_t Na = ::pread(Fa.Get(), Ba.data(), Ba.size(), Pos);
    const ssize_t Nb = ::pread(Fb.Get(), Bb.data(), Bb.size(), Pos);
    if (Na != Nb || Na < 0) return false;
    if (Na == 0) return true;
    if (std::memcmp(Ba.data(), Bb.data(), static_cast<std::size_t>(Na)) != 0) return false;
    Pos += Na;
  }
}

}  // namespace

// ---------------------------------------------------------------- names and messages

std::string SaveMessages::CannotCreate(const std::string& FileName, const std::string& Directory, int Error) {
  return "Cannot save \"" + FileName + "\": no file can be created in the directory \"" + Directory + "\" (" +
         std::strerror(Error) + ")";
}

std::string SaveMessages::NotAFile(const std::string& FileName) {
  return "Cannot save \"" + FileName + "\": it is not a regular file";
}

std::string SaveMessages::CannotWrite(const std::string& FileName, int Error) {
  return "Cannot save \"" + FileName + "\": writing failed (" + std::strerror(Error) + ")";
}

std::string SaveMessages::CannotRead(const std::string& FileName, int Error) {
  return "Cannot save \"" + FileName + "\": the text could not be read from its file (" + std::strerror(Error) + ")";
}

std::string ChangeFileExt(const std::string& Name, const std::string& Ext) {
  const auto Slash = Name.rfind('/');
  const std::size_t BaseStart = Slash == std::string::npos ? 0 : Slash + 1;
  const auto Dot = Name.rfind('.');
  if (Dot == std::string::npos || Dot <= BaseStart) return Name + Ext;
  return Name.substr(0, Dot) + Ext;
}

std::string SaveTargetOf(const std::string& FileName) { return FollowLinks(FileName); }

std::string TempNameOf(const std::string& FileName) {
  const std::string Temp = ChangeFileExt(FileName, ".$$$");
  // A document already called "x.$$$" is not written over while its text is read from it.
  return Temp == FileName ? FileName + ".$$$" : Temp;
}

TSafeWriteOptions OwnerOnlyOptions() {
  TSafeWriteOptions Options;
  Options.NewFileMode = 0600;
  Options.ModeMask = 07700;
  return Options;
}

void SetSafeWriteHook(TSafeWriteHook H) { Hook() = std::move(H); }

// ---------------------------------------------------------------- the writer

TSafeFileWriter::TSafeFileWriter(const std::string& FileName, TSafeWriteOptions Options)
    : FileName_(FollowLinks(FileName)), TempName_(TempNameOf(FileName_)), Options_(std::move(Options)) {
  if (Options_.Backup != TBackupPolicy::bpNone && !Options_.BackupExt.empty())
    BackupName_ = ChangeFileExt(FileName_, Options_.BackupExt);
  // A document called like its own backup ("x.BAK") has none.
  if (BackupName_ == FileName_) BackupName_.clear();
  struct stat Old {};
  if (::stat(FileName_.c_str(), &Old) == 0) {
    if (!S_ISREG(Old.st_mode)) throw ESaveError(SaveMessages::NotAFile(FileName_));
    Owner_ = Old.st_uid;
    Group_ = Old.st_gid;
    FinalMode_ = Old.st_mode & 07777 & Options_.ModeMask;
    // A backup that is still a second name of the file (a save stopped
    // after making it) is no name of the user's.
    nlink_t Names = Old.st_nlink;
    struct stat Backup {};
    if (!BackupName_.empty() && ::stat(BackupName_.c_str(), &Backup) == 0 && Backup.st_dev == Old.st_dev &&
        Backup.st_ino == Old.st_ino)
      --Names;
    Mode_ = Names > 1 ? TReplaceMode::rmInPlace : TReplaceMode::rmRename;
  } else {
    Mode_ = TReplaceMode::rmCreate;
    FinalMode_ = Options_.NewFileMode & ~CurrentUmask() & 07777;
  }
  Buffer_.reserve(BufferSize);
  CreateTemp();
}

TSafeFileWriter::~TSafeFileWriter() {
  if (TempFd_ >= 0) ::close(TempFd_);
  if (!Committed_ && !KeepTemp_) ::unlink(TempName_.c_str());
}

void TSafeFileWriter::Step(TSafeWriteStep S) {
  if (Hook()) Hook()(S);
}

void TSafeFileWriter::CreateTemp() {
  // A leftover of a stopped save goes; a name that is not a plain file
  // (a directory, a link someone placed) is never written through.
  int UnlinkError = 0;
  if (::unlink(TempName_.c_str()) != 0 && errno != ENOENT) UnlinkError = errno;
  // No permissions until the text is whole: a leftover without them is a
  // half-written one.
  TempFd_ = ::open(TempName_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0);
  if (TempFd_ < 0) {
    const int Error = errno == EEXIST && UnlinkError ? UnlinkError : errno;
    throw ESaveError(SaveMessages::CannotCreate(FileName_, DirectoryOf(TempName_), Error));
  }
  Step(TSafeWriteStep::swTempCreated);
}

void TSafeFileWriter::AppendToTemp(const char* Data, std::size_t Count) {
  if (!WriteAll(TempFd_, Data, Count, Written_)) throw ESaveError(SaveMessages::CannotWrite(FileName_, errno));
  Written_ += static_cast<std::int64_t>(Count);
  if (!WritingReported_ && Count > 0) {
    WritingReported_ = true;
    Step(TSafeWriteStep::swTempWriting);
  }
}

void TSafeFileWriter::Flush() {
  if (Buffer_.empty()) return;
  AppendToTemp(Buffer_.data(), Buffer_.size());
  Buffer_.clear();
}

void TSafeFileWriter::Write(const void* Data, std::size_t Count) {
  const auto* Bytes = static_cast<const char*>(Data);
  if (Buffer_.size() + Count >= BufferSize) {
    Flush();
    if (Count >= BufferSize) return AppendToTemp(Bytes, Count);
  }
  Buffer_.insert(Buffer_.end(), Bytes, Bytes + Count);
}

std::int64_t TSafeFileWriter::CopyFrom(int Fd, std::int64_t Offset, std::int64_t Count) {
  Flush();
  const TCopyResult R = CopyRange(Fd, Offset, TempFd_, Written_, Count, [this] {
    if (!WritingReported_) {
      WritingReported_ = true;
      Step(TSafeWriteStep::swTempWriting);
    }
  });
  Written_ += R.Copied;
  if (R.Error) {
    throw ESaveError(R.ReadFailed ? SaveMessages::CannotRead(FileName_, R.Error)
                                  : SaveMessages::CannotWrite(FileName_, R.Error));
  }
  return R.Copied;
}

void TSafeFileWriter::Seal() {
  Flush();
  // A save waiting in a batch holds no buffer.
  std::vector<char>().swap(Buffer_);
  // Only the owner or root may give a file away; the rest keep their own.
  if (Mode_ != TReplaceMode::rmCreate) {
    [[maybe_unused]] const int Given = ::fchown(TempFd_, Owner_, Group_);
  }
  if (::fchmod(TempFd_, FinalMode_) != 0) throw ESaveError(SaveMessages::CannotWrite(FileName_, errno));
}

void TSafeFileWriter::FinishTemp() {
  Seal();
  if (::fsync(TempFd_) != 0) throw ESaveError(SaveMessages::CannotWrite(FileName_, errno));
  Step(TSafeWriteStep::swTempWritten);
}

void TSafeFileWriter::PutUnderName() {
  if (Mode_ == TReplaceMode::rmInPlace)
    ReplaceInPlace();
  else
    ReplaceByRename();
  ::close(TempFd_);
  TempFd_ = -1;
  Committed_ = true;
}

void TSafeFileWriter::Commit() {
  FinishTemp();
  PutUnderName();
  // Some file systems cannot flush a directory; the system writes it back later.
  SyncDirectoryOf(DirectoryOf(FileName_));
  Step(TSafeWriteStep::swFinished);
}

void TSafeFileWriter::RemoveOldBackup() {
  if (BackupName_.empty()) return;
  if (::unlink(BackupName_.c_str()) != 0 && errno != ENOENT) {
    KeepTemp_ = true;
    throw ESaveError(SaveMessages::RenameToBackup);
  }
  Step(TSafeWriteStep::swOldBackupRemoved);
}

// False where the file system (or its protection of other users' files)
// refuses a second name.
bool TSafeFileWriter::LinkBackup() {
  if (::link(FileName_.c_str(), BackupName_.c_str()) == 0 || errno == ENOENT) return true;
  switch (errno) {
    case EPERM:
    case EOPNOTSUPP:
    case ENOSYS:
    case EMLINK:
    case EXDEV:
      return false;
    default:
      KeepTemp_ = true;
      throw ESaveError(SaveMessages::RenameToBackup);
  }
}

void TSafeFileWriter::ReplaceByRename() {
  // Without a file there is no previous version: an older backup is the
  // last one there is and stays.
  struct stat Old {};
  const bool Exists = ::lstat(FileName_.c_str(), &Old) == 0 || errno != ENOENT;
  if (Exists || Options_.Backup == TBackupPolicy::bpDiscard) RemoveOldBackup();
  bool MovedAway = false;
  if (Exists && !BackupName_.empty() && Options_.Backup == TBackupPolicy::bpKeep) {
    if (!LinkBackup()) {
      if (::rename(FileName_.c_str(), BackupName_.c_str()) == 0) {
        MovedAway = true;
      } else if (errno != ENOENT) {
        KeepTemp_ = true;
        throw ESaveError(SaveMessages::RenameToBackup);
      }
    }
    Step(TSafeWriteStep::swBackupMade);
  }
  if (::rename(TempName_.c_str(), FileName_.c_str()) != 0) {
    // The old text goes back under its own name where it can.
    if (MovedAway) ::rename(BackupName_.c_str(), FileName_.c_str());
    KeepTemp_ = true;
    throw ESaveError(SaveMessages::ReplaceCurrent);
  }
  Step(TSafeWriteStep::swReplaced);
}

void TSafeFileWriter::CopyBackup() {
  const TFd From(::open(FileName_.c_str(), O_RDONLY | O_CLOEXEC));
  const TFd To(::open(BackupName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0));
  const std::int64_t Size = From.Get() < 0 ? -1 : SizeOf(From.Get());
  bool Ok = From.Get() >= 0 && To.Get() >= 0 && Size >= 0;
  if (Ok) {
    const TCopyResult R = CopyRange(From.Get(), 0, To.Get(), 0, Size, [] {});
    [[maybe_unused]] const int Given = ::fchown(To.Get(), Owner_, Group_);
    Ok = !R.Error && R.Copied == Size && ::fchmod(To.Get(), FinalMode_) == 0 && ::fsync(To.Get()) == 0;
  }
  if (!Ok) {
    const int Error = errno;
    if (To.Get() >= 0) ::unlink(BackupName_.c_str());
    throw ESaveError(SaveMessages::CannotWrite(FileName_, Error ? Error : EIO));
  }
  Step(TSafeWriteStep::swBackupMade);
}

void TSafeFileWriter::ReplaceInPlace() {
  const TFd File(::open(FileName_.c_str(), O_WRONLY | O_CLOEXEC));
  // Gone meanwhile, or not the user's to write (though the directory is):
  // the new text takes the name as a file of its own, as it always could.
  if (File.Get() < 0) {
    if (errno == ENOENT || errno == EACCES || errno == EPERM) return ReplaceByRename();
    throw ESaveError(SaveMessages::CannotWrite(FileName_, errno));
  }
  // The room first: a full disk refuses before a byte of the old text is gone.
  if (Written_ > 0 && ::fallocate(File.Get(), FALLOC_FL_KEEP_SIZE, 0, Written_) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    throw ESaveError(SaveMessages::CannotWrite(FileName_, errno));
  RemoveOldBackup();
  if (!BackupName_.empty()) CopyBackup();
  bool Reported = false;
  const TCopyResult R = CopyRange(TempFd_, 0, File.Get(), 0, Written_, [&] {
    if (!Reported) Step(TSafeWriteStep::swFileWriting);
    Reported = true;
  });
  // The other names keep their rights; only a tightening mask changes them.
  [[maybe_unused]] const int Tightened = ::fchmod(File.Get(), FinalMode_);
  if (R.Error || R.Copied != Written_ || ::ftruncate(File.Get(), Written_) != 0 || ::fsync(File.Get()) != 0) {
    const int Error = R.Error ? R.Error : errno ? errno : EIO;
    // The old text goes back from its copy; the new one stays in the ".$$$" file.
    if (!BackupName_.empty()) {
      const TFd Backup(::open(BackupName_.c_str(), O_RDONLY | O_CLOEXEC));
      const std::int64_t Size = SizeOf(Backup.Get());
      if (Size >= 0 && CopyRange(Backup.Get(), 0, File.Get(), 0, Size, [] {}).Copied == Size)
        if (::ftruncate(File.Get(), Size) == 0) ::fsync(File.Get());
    }
    KeepTemp_ = true;
    throw ESaveError(SaveMessages::CannotWrite(FileName_, Error));
  }
  Step(TSafeWriteStep::swReplaced);
  ::unlink(TempName_.c_str());
  if (Options_.Backup == TBackupPolicy::bpDiscard && !BackupName_.empty()) ::unlink(BackupName_.c_str());
}

void TSafeFileWriter::Save(const std::string& FileName, const TSafeWriteOptions& Options,
                           const std::function<void(TSafeFileWriter&)>& Content) {
  TSafeFileWriter Writer(FileName, Options);
  Content(Writer);
  Writer.Commit();
}

void TSafeFileWriter::CheckInvariants() const {
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("safe file writer invariant broken: ") + What);
  };
  Require((TempFd_ >= 0) != Committed_, "the .$$$ file is open exactly until the save is committed");
  Require(Buffer_.size() < BufferSize, "the buffer holds less than its size");
  Require(Written_ >= 0, "the count of bytes written is not negative");
  Require(TempName_ != FileName_ && BackupName_ != FileName_, "neither the .$$$ file nor the backup is the file");
}

// ---------------------------------------------------------------- leftovers

std::string UnfinishedSave(const std::string& FileName) {
  const std::string Target = FollowLinks(FileName);
  const std::string Temp = TempNameOf(Target);
  struct stat T {
  }, F{};
  if (::lstat(Temp.c_str(), &T) != 0 || !S_ISREG(T.st_mode) || (T.st_mode & 07777) == 0) return {};
  if (::stat(Target.c_str(), &F) == 0) {
    // Written in place, the file is newer than the ".$$$" file it was copied from.
    if (!NotOlder(T.st_mtim, F.st_mtim) && F.st_nlink < 2) return {};
    if (SameBytes(Temp, Target)) return {};
  }
  return Temp;
}

// ---------------------------------------------------------------- profile files

bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, const TSafeWriteOptions& options) {
  try {
    TSafeFileWriter::Save(QFile::encodeName(fileName).toStdString(), options,
                          [&bytes](TSafeFileWriter& Writer) { Writer.Write(bytes.constData(), bytes.size()); });
    return true;
  } catch (const ESaveError&) {
    return false;
  }
}

}  // namespace vesnor
