#pragma once
// Many files replaced as one run, with the promise of the safe file writer
// for each and two flushes for all of them instead of two per file. Each
// save writes its ".$$$" file; at Commit every new text is flushed to the
// disk, then each old file gets its backup name and each ".$$$" file is
// renamed over its name, then the renames are flushed. At every moment each
// name holds its old or its new text whole, and Commit returns only once
// all of it is on the disk.
// - Many saves are flushed by one syncfs per file system, twice; the
//   system's flusher threads do the writing, as for `sync`. A few are
//   flushed file by file and then directory by directory, because a flush
//   of a whole file system also waits for whatever other programs wrote.
// - A file with other names is written in place at once (TSafeFileWriter::
//   Commit): its own bytes change, which only a save of its own may do.
// - A save of a file that is still waiting, or whose ".$$$" or backup name
//   is one a waiting save uses, commits the waiting ones first, so the later
//   save comes after the earlier one as it would one by one.
// - At most MaxPending saves wait (each holds its ".$$$" file open); the
//   next one commits them.

#include "platform/SafeFileWriter.h"

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesnor {

// Invariants: every waiting save holds its new text whole (sealed) in its
// open ".$$$" file and renames by name (never in place); at most
// MaxPending_ wait; no two waiting saves share a file, a ".$$$" name or a
// backup name.
class TSaveBatch {
 public:
  static constexpr std::size_t DefaultMaxPending = 128;
  static constexpr std::size_t DefaultWholeFileSystemFrom = 16;

  // From WholeFileSystemFrom saves on, a commit flushes whole file systems.
  explicit TSaveBatch(std::size_t MaxPending = DefaultMaxPending,
                      std::size_t WholeFileSystemFrom = DefaultWholeFileSystemFrom);
  // Saves not committed are dropped: their ".$$$" files go, the files stay
  // as they were. Commit first to keep them.
  ~TSaveBatch();
  TSaveBatch(const TSaveBatch&) = delete;
  TSaveBatch& operator=(const TSaveBatch&) = delete;

  // Starts the save of FileName (its ".$$$" file made, as TSafeFileWriter
  // does), committing the waiting saves first where the class comment
  // says. Raises ESaveError.
  std::unique_ptr<TSafeFileWriter> Begin(const std::string& FileName, const TSafeWriteOptions& Options);
  // Takes a save whose new text is complete. It waits for Commit, or is
  // committed at once when it writes in place. Raises ESaveError (then
  // the save is dropped, the file untouched).
  void Add(std::unique_ptr<TSafeFileWriter> Writer);
  // Puts every waiting save's text under its name as the class comment
  // says. A save that fails keeps its file as it was (the new text left in
  // its ".$$$" file where it got that far); the others are committed all
  // the same, and the first failure is raised (ESaveError) at the end.
  void Commit();

  std::size_t Pending() const { return Pending_.size(); }
  // Whether a waiting save replaces FileName (any name of the file).
  bool Holds(const std::string& FileName) const;

  void CheckInvariants() const;

 private:
  struct TWaiting {
    std::unique_ptr<TSafeFileWriter> Writer;
    dev_t Device = 0;
    ino_t Inode = 0;  // 0: no file yet
  };

  bool Clashes(const std::string& Target) const;

  std::size_t MaxPending_;
  std::size_t WholeFileSystemFrom_;
  std::vector<TWaiting> Pending_;
};

}  // namespace vesnor
