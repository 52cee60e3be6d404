#include "editor/FileSaver.h"

#include "textengine/ByteStream.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {

namespace {

std::optional<struct stat> StatOf(const std::string& Name) {
  struct stat St {};
  if (::stat(Name.c_str(), &St) != 0) return std::nullopt;
  return St;
}

bool SameFile(const std::string& A, const std::string& B) {
  if (A == B) return true;
  const auto SA = StatOf(A), SB = StatOf(B);
  return SA && SB && SA->st_dev == SB->st_dev && SA->st_ino == SB->st_ino;
}

std::string DirectoryOf(const std::string& Name) {
  const auto Slash = Name.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Name.substr(0, Slash);
}

// Makes the renames in Dir durable; a directory that cannot be flushed
// (some file systems refuse) leaves them to the system's own write-back.
void SyncDirectory(const std::string& Dir) {
  const int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Fd < 0) return;
  ::fsync(Fd);
  ::close(Fd);
}

std::string ResolveLink(const std::string& Name) {
  std::error_code Error;
  if (!std::filesystem::is_symlink(Name, Error)) return Name;
  const auto Target = std::filesystem::weakly_canonical(Name, Error);
  return Error ? Name : Target.string();
}

// The new file takes the old one's permissions and, where allowed, its
// owner (only the owner or root may give a file away).
void TakeOver(const TFileStream& Temp, const std::optional<struct stat>& Old) {
  if (!Old) return;
  ::fchmod(Temp.Handle(), Old->st_mode & 07777);
  [[maybe_unused]] const int Given = ::fchown(Temp.Handle(), Old->st_uid, Old->st_gid);
}

}  // namespace

std::string ChangeFileExt(const std::string& Name, const std::string& Ext) {
  const auto Slash = Name.rfind('/');
  const std::size_t BaseStart = Slash == std::string::npos ? 0 : Slash + 1;
  const auto Dot = Name.rfind('.');
  if (Dot == std::string::npos || Dot <= BaseStart) return Name + Ext;
  return Name.substr(0, Dot) + Ext;
}

TFileSaver::TFileSaver(const std::string& FileName)
    : FileName_(ResolveLink(FileName)),
      BackupName_(ChangeFileExt(FileName_, ".BAK")),
      TempName_(ChangeFileExt(FileName_, ".$$$")) {
  // A document already called "x.$$$" must not be written over while its
  // text is still read from it.
  if (SameFile(TempName_, FileName_)) TempName_ = FileName_ + ".$$$";
  BackupIsFile_ = SameFile(BackupName_, FileName_);
}

void TFileSaver::WriteTemp(const TSaveWriter& Writer) {
  const auto Old = StatOf(FileName_);
  try {
    TFileStream Temp(TempName_, TFileMode::fmCreate);
    Writer(Temp);
    TakeOver(Temp, Old);
    Temp.Sync();
  } catch (...) {
    ::unlink(TempName_.c_str());
    throw;
  }
}

void TFileSaver::WriteTemp(const TSaveFileWriter& Writer) {
  const auto Old = StatOf(FileName_);
  try {
    Writer(TempName_);
    TFileStream Temp(TempName_, TFileMode::fmOpenRead);
    TakeOver(Temp, Old);
    Temp.Sync();
  } catch (...) {
    ::unlink(TempName_.c_str());
    throw;
  }
}

void TFileSaver::ReplaceFile(bool KeepBackup) {
  bool Moved = false;
  if (!BackupIsFile_) {
    ::unlink(BackupName_.c_str());
    if (::rename(FileName_.c_str(), BackupName_.c_str()) == 0)
      Moved = true;
    else if (errno != ENOENT)
      throw ESaveError(SaveMessages::RenameToBackup);
  }
  if (::rename(TempName_.c_str(), FileName_.c_str()) != 0) {
    // The old text goes back under its own name where it can.
    if (Moved) ::rename(BackupName_.c_str(), FileName_.c_str());
    throw ESaveError(SaveMessages::ReplaceCurrent);
  }
  SyncDirectory(DirectoryOf(FileName_));
  if (Moved && !KeepBackup) ::unlink(BackupName_.c_str());
}

void TFileSaver::Save(const TSaveWriter& Writer, bool KeepBackup) {
  WriteTemp(Writer);
  ReplaceFile(KeepBackup);
}

}  // namespace vesnor
