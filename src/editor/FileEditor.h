#pragma once
// The editing control bound to one file on disk: it opens the file (locked
// against other programs when asked), warns about read-only files, asks
// before changes are discarded, and saves through a temporary file with an
// optional backup, keeping the text, its undo steps, the caret and the view
// across the save.
//
// The text is read from the file on demand, so the file must not change
// under it. A read lease tells when another process is about to write the
// file; the bytes still in use then move to a private copy first. A file
// replaced by a rename breaks no lease: what lies under the document's name
// is compared with what was loaded or last saved there, before every save
// and whenever the owner asks (CheckFileOnDisk), and a change is told once.

#include "editor/StreamEditor.h"
#include "platform/Prompter.h"
#include "textengine/FileIdentity.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vesnor {

using TSaveModifiedEvent = std::function<void(QObject* Sender, TModalResult& SaveRequest)>;

namespace FileEditorMessages {
// %1: the file name.
inline constexpr const char* ReadOnlyQuestion = "%1 is read only. Prevent changes to edited text?";
inline constexpr const char* ChangedOnDisk =
    "%1 has been changed by another program.\nReload it from disk? Yes shows the file as it is now and drops the "
    "changes made here; No keeps the text shown here, and the next save writes it over the file.";
inline constexpr const char* GoneFromDisk =
    "%1 has been deleted or renamed by another program.\nThe text shown here is kept; saving writes it under "
    "this name again.";
// %1: the document's name; %2: the reason.
inline constexpr const char* NoPrivateCopy =
    "The text of %1 is read from a file that another program is changing, and no private copy of it could be made "
    "(%2).\nThis window may show the other program's bytes; please save the text under another name.";
inline constexpr const char* NoCopyBeforeSave =
    "Unable to save: the file has another name as well and is written in place, and no private copy of the text "
    "could be made first (%1).";
inline std::string FileTooLarge(const std::string& Name) {
  return Name + " is 2 GiB or larger; files of 2 GiB or more cannot be edited";
}
}  // namespace FileEditorMessages

class TFileEditor : public TStreamEditor {
  Q_OBJECT

 public:
  explicit TFileEditor(TPrompter& Prompter, QWidget* AOwner = nullptr);

  // The file's mode bits when it was opened (0 without a file).
  std::uint32_t FileAttributes() const { return FFileAttributes; }
  bool BackupFiles() const { return FBackupFiles; }
  void SetBackupFiles(bool On) { FBackupFiles = On; }
  bool FileLocking() const { return FFileLocking; }
  void SetFileLocking(bool On) { FFileLocking = On; }
  bool Saving() const { return FSaving; }

  const std::string& FileName() const { return FFileName; }
  // Opens Name as the text (empty: a new text); see the class comment. The
  // text's encoding is detected from the file's start.
  // By value: a save reloads the file under FileName(), which the reset inside clears.
  void SetFileName(std::string Name);

  // The value given here is the one the text returns to whenever no
  // read-only file forces otherwise.
  void SetReadOnly(bool On) override;

  // Whether the text may be discarded: asks OnSaveModified about changes.
  bool QueryClose();
  // Saves under Name: the own name through ".$$$" and ".BAK", another name
  // as a new file the editor is then bound to; empty: OnSaveNewFile.
  void SaveToFile(const std::string& Name) override;
  void Save() { SaveToFile(FFileName); }

  // Tells the user, once per change, when the file under FileName is no
  // longer the one the text was loaded from or last saved to: a deleted
  // file is told about; a changed one may be reloaded (changes here are
  // then dropped) or kept (the text counts as modified, and the next save
  // writes it). False when the text was reloaded.
  bool CheckFileOnDisk();

  TNotifyEvent OnSaveNewFile;
  TNotifyEvent OnNewFileName;
  TSaveModifiedEvent OnSaveModified;

 protected:
  void DoClear() override;

 private:
  // The encoding the start of the loaded file shows.
  TTextEncoding DetectedEncoding();
  void SaveInPlace();
  void SaveAs(const std::string& Name);
  // The view after a save: caret, top line and horizontal position.
  struct TViewPlace {
    std::int32_t CaretLine, CaretColumn, TopLine;
    std::int64_t HScroll;
  };
  TViewPlace SaveViewPlace() const;
  void RestoreViewPlace(const TViewPlace& Place);
  // Reopens Name after a save without the read-only question.
  void Reload(std::string Name, bool WrittenInPlace);
  // Loads the file under FileName again, the view kept where it can be.
  void ReloadFromDisk();
  // After a save that wrote the text as it is: the text stays, undo and
  // view with it, and the editor is bound to the file under Name.
  void Saved(const std::string& Name);

  // The file the text reads (null for a new text).
  TFileStream* Source() const;
  // Leases the source, so that its bytes move away before another process writes it.
  void ProtectSource(TFileStream& S);
  // Moves the source's bytes in use to a private copy; raises EWriteError.
  void MoveSourceToPrivateCopy(TFileStream& S);
  // The lease on S is being broken.
  void SourceAboutToChange(TFileStream& S);
  // A writer that writes a file with several names in place must not
  // write the file the text reads (nor wait for its lease): the text moves
  // to a private copy first.
  void KeepSourceFromWriter(const TSafeFileWriter& Writer);

  std::uint32_t FFileAttributes = 0;
  bool FSaving = false;
  bool FBackupFiles = true;
  bool FFileLocking = true;
  std::string FFileName;
  bool FDesignReadOnly = false;
  // What the text knows to lie under FFileName: the file loaded or last
  // saved, or a change already told (none: the file is gone).
  std::optional<TFileIdentity> FKnownDisk;
  bool FChecking = false;
  // The lock on the saved file while the text still reads the old one.
  std::unique_ptr<TFileStream> FNameLock;
};

}  // namespace vesnor
