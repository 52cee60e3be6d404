#pragma once
// The editing control bound to one file on disk: it opens the file (locked
// against other programs when asked), warns about read-only files, asks
// before changes are discarded, and saves through a temporary file with an
// optional backup, keeping the caret and the view across the save.

#include "editor/StreamEditor.h"
#include "platform/Prompter.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vesnor {

using TSaveModifiedEvent = std::function<void(QObject* Sender, TModalResult& SaveRequest)>;

namespace FileEditorMessages {
// %1: the file name.
inline constexpr const char* ReadOnlyQuestion = "%1 is read only. Prevent changes to edited text?";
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
  // Opens Name as the text (empty: a new text); see the class comment.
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

  TNotifyEvent OnSaveNewFile;
  TNotifyEvent OnNewFileName;
  TSaveModifiedEvent OnSaveModified;

 protected:
  void DoClear() override;

 private:
  void SaveInPlace();
  void SaveAs(const std::string& Name);
  // The view after a save: caret, top line and horizontal position.
  struct TViewPlace {
    std::int32_t CaretLine, CaretColumn, TopLine, HScroll;
  };
  TViewPlace SaveViewPlace() const;
  void RestoreViewPlace(const TViewPlace& Place);
  // Reopens Name after a save without the read-only question.
  void Reload(std::string Name, bool WrittenInPlace);

  std::uint32_t FFileAttributes = 0;
  bool FSaving = false;
  bool FBackupFiles = true;
  bool FFileLocking = true;
  std::string FFileName;
  bool FDesignReadOnly = false;
};

}  // namespace vesnor
