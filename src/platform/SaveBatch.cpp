/*
 * Runs many saves as one: Begin commits the waiting saves first when the new save's file, ".$$$"
 * or backup name is one they use, then makes the writer. Add seals the writer and queues it with
 * its file's device and inode, or commits an in-place save at once. Commit flushes every ".$$$"
 * file, then runs each writer's PutUnderName, then flushes the renames, raising the first failure
 * last. TFileSystems keeps one descriptor per device, so a large batch flushes each file system
 * with one syncfs.
 */
#include "platform/SaveBatch.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {

namespace {

// One descriptor on each file system the saves write to, for its flushes.
class TFileSystems {
 public:
  TFileSystems() = default;
  ~TFileSystems() {
    for (const TEntry& E : Entries_) ::close(E.Fd);
  }
  TFileSystems(const TFileSystems&) = delete;
  TFileSystems& operator=(const TFileSystems&) = delete;

  // The file system Fd lies on; -1 when it cannot be told.
  int Of(int Fd) {
    struct stat St {};
    if (::fstat(Fd, &St) != 0) return -1;
    const auto It =
        std::find_if(Entries_.begin(), Entries_.end(), [&](const TEntry& E) { return E.Device == St.st_dev; });
    if (It != Entries_.end()) return static_cast<int>(It - Entries_.begin());
    const int Own = ::dup(Fd);
    if (Own < 0) return -1;
    Entries_.push_back({St.st_dev, Own, 0});
    return static_cast<int>(Entries_.size() - 1);
  }
  // Flushes each file system; remembers which failed and why.
  void SyncAll() {
    // Each entry's Error is overwritten on every call, so after the second SyncAll it holds that
    // flush's result.
    for (TEntry& E : Entries_) E.Error = ::syncfs(E.Fd) == 0 ? 0 : errno;
  }
  // Index -1 gives 0 here; Commit treats an unknown system as EIO before it asks.
  int ErrorOf(int Index) const { return Index < 0 ? 0 : Entries_[static_cast<std::size_t>(Index)].Error; }

 private:
  struct TEntry {
    dev_t Device;
    int Fd;
    int Error;
  };
  std::vector<TEntry> Entries_;
};

std::string DirectoryOf(const std::string& Name) {
  // For example, "a/b.txt" gives "a", "/b.txt" gives "/" and "b.txt" gives ".".
  const auto Slash = Name.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : Name.substr(0, Slash);
}

void SyncDirectory(const std::string& Dir) {
  const int Fd = ::open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened is skipped, and the fsync result is not checked.
  if (Fd < 0) return;
  ::fsync(Fd);
  ::close(Fd);
}

}  // namespace

TSaveBatch::TSaveBatch(std::size_t MaxPending, std::size_t WholeFileSystemFrom)
    : MaxPending_(std::max<std::size_t>(MaxPending, 1)), WholeFileSystemFrom_(WholeFileSystemFrom) {}

TSaveBatch::~TSaveBatch() = default;

std::unique_ptr<TSafeFileWriter> TSaveBatch::Begin(const std::string& FileName, const TSafeWriteOptions& Options) {
  // Uses the link target and its derived names, as the writer stores them, so the clash checks
  // compare like with like.
  const std::string Target = SaveTargetOf(FileName);
  std::string Backup;
  if (Options.Backup != TBackupPolicy::bpNone && !Options.BackupExt.empty())
    Backup = ChangeFileExt(Target, Options.BackupExt);
  // Holds also catches another hard-link name of a waiting file through its inode.
  if (Pending_.size() >= MaxPending_ || Clashes(Target) || Clashes(TempNameOf(Target)) ||
      (!Backup.empty() && Clashes(Backup)) || Holds(Target))
    Commit();
  // Made after any Commit, so the writer plans from the file as the earlier saves left it.
  return std::make_unique<TSafeFileWriter>(FileName, Options);
}

void TSaveBatch::Add(std::unique_ptr<TSafeFileWriter> Writer) {
  if (Writer->WritesInPlace()) return Writer->Commit();
  Writer->Seal();
  TWaiting W{std::move(Writer)};
  // When stat fails (no file yet), Inode stays 0, which Holds never matches.
  struct stat St {};
  if (::stat(W.Writer->FileName().c_str(), &St) == 0) {
    W.Device = St.st_dev;
    W.Inode = St.st_ino;
  }
  Pending_.push_back(std::move(W));
}

void TSaveBatch::Commit() {
  // Pending_ is emptied before any step can throw, so no save is left waiting after Commit.
  std::vector<TWaiting> Waiting = std::move(Pending_);
  Pending_.clear();
  if (Waiting.empty()) return;
  std::string FirstError;
  auto Failed = [&](TWaiting& W, const std::string& Message) {
    if (FirstError.empty()) FirstError = Message;
    W.Writer.reset();  // its ".$$$" file goes unless it holds the text the name lacks
  };

  // The new texts on the disk before any name changes.
  const bool WholeSystems = Waiting.size() >= WholeFileSystemFrom_;
  TFileSystems Systems;
  std::vector<int> SystemOf;
  if (WholeSystems) {
    // The file system of each save, by index, is taken before the flush.
    for (const TWaiting& W : Waiting) SystemOf.push_back(Systems.Of(W.Writer->TempFd_));
    Systems.SyncAll();
  }
  for (std::size_t I = 0; I < Waiting.size(); ++I) {
    int Error = 0;
    if (!WholeSystems)
      Error = ::fsync(Waiting[I].Writer->TempFd_) == 0 ? 0 : errno;
    else
      Error = SystemOf[I] < 0 ? EIO : Systems.ErrorOf(SystemOf[I]);
    if (Error)
      Failed(Waiting[I], SaveMessages::CannotWrite(Waiting[I].Writer->FileName(), Error));
    else
      Waiting[I].Writer->Step(TSafeWriteStep::swTempWritten);
  }

  // Backups and renames, each save on its own.
  for (TWaiting& W : Waiting) {
    // A save that failed its flush is skipped.
    if (!W.Writer) continue;
    try {
      W.Writer->PutUnderName();
    } catch (const ESaveError& E) {
      // The error is caught so the remaining saves still get their names.
      Failed(W, E.what());
    }
  }

  // The renames on the disk. As for a single save's directory, a file
  // system that cannot flush writes them back later.
  if (WholeSystems) {
    Systems.SyncAll();
  } else {
    // A set, so a directory shared by several saves is flushed once.
    std::set<std::string> Directories;
    for (const TWaiting& W : Waiting)
      if (W.Writer) Directories.insert(DirectoryOf(W.Writer->FileName()));
    for (const std::string& Dir : Directories) SyncDirectory(Dir);
  }
  for (TWaiting& W : Waiting)
    if (W.Writer) W.Writer->Step(TSafeWriteStep::swFinished);
  // Raised only after every other save has finished.
  if (!FirstError.empty()) throw ESaveError(FirstError);
}

bool TSaveBatch::Clashes(const std::string& Name) const {
  return std::any_of(Pending_.begin(), Pending_.end(), [&](const TWaiting& W) {
    const TSafeFileWriter& S = *W.Writer;
    return Name == S.FileName() || Name == S.TempName() || (!S.BackupName().empty() && Name == S.BackupName());
  });
}

bool TSaveBatch::Holds(const std::string& FileName) const {
  if (Clashes(SaveTargetOf(FileName))) return true;
  struct stat St {};
  if (::stat(FileName.c_str(), &St) != 0) return false;
  return std::any_of(Pending_.begin(), Pending_.end(),
                     [&](const TWaiting& W) { return W.Inode != 0 && W.Device == St.st_dev && W.Inode == St.st_ino; });
}

void TSaveBatch::CheckInvariants() const {
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("save batch invariant broken: ") + What);
  };
  Require(Pending_.size() <= MaxPending_, "no more saves wait than allowed");
  for (std::size_t I = 0; I < Pending_.size(); ++I) {
    const TSafeFileWriter& S = *Pending_[I].Writer;
    // A waiting save's buffer must be empty, because Seal has pushed the whole text into its
    // ".$$$" file.
    Require(S.TempFd_ >= 0 && !S.Committed_ && S.Buffer_.empty(),
            "a waiting save holds its whole text in its .$$$ file");
    Require(!S.WritesInPlace(), "no waiting save writes in place");
    for (std::size_t J = 0; J < I; ++J) {
      const TSafeFileWriter& T = *Pending_[J].Writer;
      Require(S.FileName() != T.FileName() && S.TempName() != T.TempName() &&
                  (S.BackupName().empty() || S.BackupName() != T.BackupName()),
              "no two waiting saves share a name");
    }
  }
}

}  // namespace vesnor
