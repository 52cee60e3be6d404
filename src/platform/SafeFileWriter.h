#pragma once
// The one way Vesnor replaces a file on disk: documents, selections saved to
// a file, settings files. The new text goes to "<name>.$$$" beside the file
// and is flushed to the disk; the old file gets its backup name as a second
// hard link; the ".$$$" file is renamed over the name and the directory is
// flushed. At every moment the name holds the old or the new text whole.
// - A symbolic link is followed: its target is replaced and the link stays.
// - Where the file system refuses hard links, the old file is renamed to the
//   backup name first (the name is missing for a moment between the renames).
// - A file with other names (hard links) keeps its identity: its old text is
//   copied to the backup name and the new text is written into the file
//   itself, so the other names see it. Callers learn this beforehand
//   (WritesInPlace), because a text read lazily from that file changes.
// - The ".$$$" file gets its permissions only once it is whole: a leftover
//   one with permissions holds a complete text (see UnfinishedSave).

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vesnor {

class ESaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace SaveMessages {
inline constexpr const char* RenameToBackup = "Unable to rename current file to \".bak\" file";
inline constexpr const char* ReplaceCurrent = "Unable to replace current file";
// The ".$$$" file cannot be made: the directory and the system's reason.
std::string CannotCreate(const std::string& FileName, const std::string& Directory, int Error);
// A directory, a device or a pipe: nothing that a save may replace.
std::string NotAFile(const std::string& FileName);
// Writing or flushing the new text failed.
std::string CannotWrite(const std::string& FileName, int Error);
// The text to be saved could not be read from its own file.
std::string CannotRead(const std::string& FileName, int Error);
}  // namespace SaveMessages

// What becomes of the previous version under the backup name.
enum class TBackupPolicy {
  bpNone,     // no backup; a file under the backup name is left alone
  bpKeep,     // the previous version stays there, replacing an older backup
  bpDiscard,  // an older backup is deleted and the previous version not kept
};

// How the new text gets under the name, decided before anything is written.
enum class TReplaceMode {
  rmCreate,   // no file of that name yet
  rmRename,   // the ".$$$" file is renamed over it; the old file stays
              // readable where it is open
  rmInPlace,  // the file has other names: its own bytes are rewritten
};

struct TSafeWriteOptions {
  // The backup's extension in place of the file's (".BAK"), beside the
  // file a link leads to; empty: no backup whatever the policy.
  std::string BackupExt;
  TBackupPolicy Backup = TBackupPolicy::bpNone;
  // Permissions of a file that does not exist yet (less the umask).
  mode_t NewFileMode = 0666;
  // An existing file's permissions are and-ed with this on every write.
  mode_t ModeMask = 07777;
};

// Readable and writable by the owner only, also for a file that had more.
TSafeWriteOptions OwnerOnlyOptions();

// The steps of a save, in order, for a test that stops it there.
enum class TSafeWriteStep {
  swTempCreated,       // the ".$$$" file exists, empty
  swTempWriting,       // part of the new text is in it
  swTempWritten,       // all of it, flushed, the file has its permissions
  swOldBackupRemoved,  // an older backup is gone
  swBackupMade,        // the previous version has the backup name
  swFileWriting,       // in place: part of the new text is in the file
  swReplaced,          // the name holds the new text
  swFinished,          // leftovers removed, the directory flushed
};
using TSafeWriteHook = std::function<void(TSafeWriteStep)>;
// Called at every step of every save from now on; empty: none (the program).
void SetSafeWriteHook(TSafeWriteHook Hook);

// The file a save of FileName replaces: symbolic links followed to their
// target, which need not exist yet.
std::string SaveTargetOf(const std::string& FileName);

// The name "<name>.$$$" (the extension replaced) a save of FileName writes
// first; FileName + ".$$$" for a file that is itself called so.
std::string TempNameOf(const std::string& FileName);
// Name with its extension (from the last '.' of the last path element, a
// leading dot excepted) replaced by Ext, or Ext appended when it has none.
std::string ChangeFileExt(const std::string& Name, const std::string& Ext);

// One save of one file: plan and ".$$$" file on construction, then the new
// text through Write and CopyFrom, then Commit.
// Invariants: TempFd_ is open from construction until Commit ends or fails;
// Buffer_ holds the last bytes given, not yet in the file, fewer than
// BufferSize; Written_ counts the bytes in the file; Committed_ only after
// the name holds the new text.
class TSafeFileWriter {
 public:
  // Plans the save of FileName as the file is now and creates the ".$$$"
  // file. Raises ESaveError (CannotCreate) when it cannot be made.
  explicit TSafeFileWriter(const std::string& FileName, TSafeWriteOptions Options = {});
  // A save not committed removes its ".$$$" file; the old file stays as it was.
  ~TSafeFileWriter();
  TSafeFileWriter(const TSafeFileWriter&) = delete;
  TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

  const std::string& FileName() const { return FileName_; }  // links followed
  const std::string& TempName() const { return TempName_; }
  // Empty when this save makes no backup.
  const std::string& BackupName() const { return BackupName_; }
  TReplaceMode Mode() const { return Mode_; }
  bool WritesInPlace() const { return Mode_ == TReplaceMode::rmInPlace; }

  // Appends bytes to the new text. Raises ESaveError (CannotWrite).
  void Write(const void* Data, std::size_t Count);
  // Appends Count bytes of the open file Fd from Offset on, copied by the
  // kernel where it can; returns the number appended, fewer only at the
  // source's end. Raises ESaveError (CannotRead, CannotWrite).
  std::int64_t CopyFrom(int Fd, std::int64_t Offset, std::int64_t Count);
  // Puts the new text under the name, as the class comment says. Raises
  // ESaveError: before the name is touched the ".$$$" file is removed;
  // when the backup or the replacement fails it keeps the new text.
  void Commit();

  // The whole save: Content writes the text, then Commit.
  static void Save(const std::string& FileName, const TSafeWriteOptions& Options,
                   const std::function<void(TSafeFileWriter&)>& Content);

  void CheckInvariants() const;

 private:
  // A batch takes the steps of Commit apart, so that many saves share one
  // flush of the new texts and one of the renames.
  friend class TSaveBatch;

  static constexpr std::size_t BufferSize = 1 << 16;

  void CreateTemp();
  void Flush();
  void AppendToTemp(const char* Data, std::size_t Count);
  // The new text complete in the ".$$$" file with its owner and
  // permissions, not yet flushed.
  void Seal();
  void FinishTemp();
  // After the new text is on the disk: the backup, and the new text under the name.
  void PutUnderName();
  void RemoveOldBackup();
  bool LinkBackup();
  void ReplaceByRename();
  void ReplaceInPlace();
  void CopyBackup();
  void Step(TSafeWriteStep S);

  std::string FileName_;
  std::string TempName_;
  std::string BackupName_;
  TSafeWriteOptions Options_;
  TReplaceMode Mode_ = TReplaceMode::rmCreate;
  mode_t FinalMode_ = 0;
  uid_t Owner_ = 0;
  gid_t Group_ = 0;
  int TempFd_ = -1;
  std::vector<char> Buffer_;
  std::int64_t Written_ = 0;
  bool Committed_ = false;
  bool KeepTemp_ = false;
  bool WritingReported_ = false;
};

// The ".$$$" file a save of FileName left behind when it was stopped after
// the new text was whole in it but before the name held that text: newer
// than the file, or beside a file with other names (stopped while writing
// in place), and not the same text. Empty when there is none.
std::string UnfinishedSave(const std::string& FileName);

// Replaces fileName with bytes through TSafeFileWriter (no backup). Returns
// false, the old file untouched, when any step fails.
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, const TSafeWriteOptions& options = {});

}  // namespace vesnor
