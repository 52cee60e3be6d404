#pragma once
// Replacing a document's file on save: the whole text goes to a ".$$$" file
// beside it, which is flushed to the disk before the old file becomes the
// ".BAK" file and the ".$$$" file takes the document's name. At every moment
// the old or the new text lies whole on disk.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace vesnor {

class TStream;

class ESaveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace SaveMessages {
inline constexpr const char* RenameToBackup = "Unable to rename current file to \".bak\" file";
inline constexpr const char* ReplaceCurrent = "Unable to replace current file";
}  // namespace SaveMessages

// Name with its extension (from the last '.' of the last path element, a
// leading dot excepted) replaced by Ext, or Ext appended when it has none.
std::string ChangeFileExt(const std::string& Name, const std::string& Ext);

// Writes the whole text to Dest; raises on any failure.
using TSaveWriter = std::function<void(TStream& Dest)>;
// Writes the whole text to the named file; raises on any failure.
using TSaveFileWriter = std::function<void(const std::string& Name)>;

class TFileSaver {
 public:
  // FileName: the document's file. A symbolic link is saved through: the
  // file it points to is replaced and the link stays.
  explicit TFileSaver(const std::string& FileName);

  const std::string& FileName() const { return FileName_; }
  const std::string& BackupName() const { return BackupName_; }
  const std::string& TempName() const { return TempName_; }

  // Writes the text to TempName and flushes it; the new file gets the old
  // one's permissions (and owner, where allowed). On failure the temporary
  // file is removed, FileName is untouched and the error passes on.
  void WriteTemp(const TSaveWriter& Writer);
  // The same through a writer that creates the named file itself.
  void WriteTemp(const TSaveFileWriter& Writer);
  // Moves FileName to BackupName and TempName to FileName, flushes the
  // directory, and removes the backup unless Keep. A file that has gone
  // meanwhile needs no backup. Raises ESaveError: the new text then stays
  // in TempName and the old one in FileName or BackupName.
  void ReplaceFile(bool KeepBackup);
  // Both steps.
  void Save(const TSaveWriter& Writer, bool KeepBackup);

 private:
  std::string FileName_;
  std::string BackupName_;
  std::string TempName_;
  // The backup name is the document's own name (a file called "x.BAK"):
  // no backup can be made without destroying the file.
  bool BackupIsFile_ = false;
};

}  // namespace vesnor
