#include "editor/FileEditor.h"

#include "editor/WinScrollBar.h"
#include "platform/SafeFileWriter.h"

#include <sys/stat.h>

namespace vesnor {

namespace {

// Mode bits of a file; 0 when it cannot be asked.
std::uint32_t ModeOf(const std::string& Name) {
  struct stat St {};
  return ::stat(Name.c_str(), &St) == 0 ? St.st_mode : 0;
}

// The read-only attribute: the owner may not write.
bool IsReadOnly(std::uint32_t Mode) { return Mode != 0 && !(Mode & S_IWUSR); }

// Sets a flag for a scope, also when the scope is left by an error.
class TFlagScope {
 public:
  TFlagScope(bool& Flag, bool Value) : Flag_(Flag), Old_(Flag) { Flag_ = Value; }
  ~TFlagScope() { Flag_ = Old_; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& Flag_;
  bool Old_;
};

}  // namespace

TFileEditor::TFileEditor(TPrompter& Prompter, QWidget* AOwner) : TStreamEditor(Prompter, AOwner) {
  // A file is saved as it is stored: line breaks at the wrap points of the
  // screen, or LF line ends turned into CR LF, would change the page.
  // Saving one line per layout line stays available on request.
  SetSaveMode(smParagraph);
}

void TFileEditor::SetReadOnly(bool On) {
  FDesignReadOnly = On;
  Document().SetReadOnly(On);
}

bool TFileEditor::QueryClose() {
  if (!Document().Modified() || !OnSaveModified) return true;
  TModalResult Answer = TModalResult::mrNone;
  OnSaveModified(this, Answer);
  switch (Answer) {
    case TModalResult::mrYes:
      Save();
      return !Document().Modified();
    case TModalResult::mrNo:
      Document().SetModified(false);
      return true;
    case TModalResult::mrCancel:
      return false;
    default:
      return true;
  }
}

void TFileEditor::DoClear() {
  if (!QueryClose()) return;
  FFileName.clear();
  FFileAttributes = 0;
  Document().SetReadOnly(FDesignReadOnly);
  if (OnNewFileName) OnNewFileName(this);
  TStreamEditor::DoClear();
}

void TFileEditor::SetFileName(std::string Name) {
  if (!QueryClose()) return;
  if (Name.empty()) {
    Clear();
    return;
  }
  // Opened before the reset, so a file that cannot be opened leaves the
  // text as it is.
  auto Stream = std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead, FFileLocking);
  LoadFromStream(std::move(Stream));
  if (Document().Modified()) return;  // the reset was refused
  FFileName = Name;
  FFileAttributes = ModeOf(Name);
  if (IsReadOnly(FFileAttributes) && !FSaving) {
    const QString Question = QString::fromLatin1(FileEditorMessages::ReadOnlyQuestion).arg(QString::fromStdString(Name));
    switch (Prompter().MessageDlg(Question, TMsgDlgType::mtInformation, mbYesNoCancel)) {
      case TModalResult::mrYes:
        Document().SetReadOnly(true);
        break;
      case TModalResult::mrNo:
        Document().SetReadOnly(false);
        break;
      default:
        return;
    }
  } else {
    Document().SetReadOnly(FDesignReadOnly);
  }
  if (OnNewFileName) OnNewFileName(this);
}

void TFileEditor::SaveToFile(const std::string& Name) {
  if (Name.empty()) {
    if (OnSaveNewFile) OnSaveNewFile(this);
    return;
  }
  // Bookmarks survive the reload of the saved file.
  struct TKeep {
    TEditStream& Stream;
    explicit TKeep(TEditStream& S) : Stream(S) { Stream.SetKeepBookmarks(true); }
    ~TKeep() { Stream.SetKeepBookmarks(false); }
  } Keep(Document());
  if (Name == FFileName)
    SaveInPlace();
  else
    SaveAs(Name);
}

void TFileEditor::SaveInPlace() {
  if (Document().ReadOnly()) return;
  const TViewPlace Place = SaveViewPlace();
  TSafeWriteOptions Options;
  Options.BackupExt = ".BAK";
  Options.Backup = FBackupFiles ? TBackupPolicy::bpKeep : TBackupPolicy::bpDiscard;
  TSafeFileWriter Writer(FFileName, Options);
  // The control's own save writes the ".$$$" file (in its save mode). The
  // document stays as it is until the new file has its name: a failure
  // leaves it whole, modified, and ready to be saved again.
  WriteText(Writer);
  HorzScrollBar()->SetActive(false);
  VertScrollBar()->SetActive(false);
  struct TBars {
    TFileEditor& Editor;
    ~TBars() {
      Editor.HorzScrollBar()->SetActive(true);
      Editor.VertScrollBar()->SetActive(true);
      Editor.InvalidateAll();
    }
  } Bars{*this};
  Writer.Commit();
  Document().SetModified(false);
  Reload(FFileName, Writer.WritesInPlace());
  RestoreViewPlace(Place);
}

void TFileEditor::SaveAs(const std::string& Name) {
  // A new text's file gets the usual permissions from the save itself.
  TSafeFileWriter Writer(Name);
  WriteText(Writer);
  Writer.Commit();
  Document().SetModified(false);
  Reload(Name, Writer.WritesInPlace());
}

void TFileEditor::Reload(std::string Name, bool WrittenInPlace) {
  TFlagScope Scope(FSaving, true);
  // A file written in place (it has other names) changed under the text
  // read from it, whose stream still holds the file's lock: it goes first.
  if (WrittenInPlace) Clear();
  SetFileName(Name);
}

TFileEditor::TViewPlace TFileEditor::SaveViewPlace() const {
  return {CaretLine(), CaretColumn(), TopLine(), HScrollOffset()};
}

void TFileEditor::RestoreViewPlace(const TViewPlace& Place) {
  // Lines are counted from the top until the old top page exists.
  while (LastLine() < Place.TopLine + VisibleRows() && FormatStep()) {
  }
  // The caret stands on row 0 of the reloaded text: scrolling the top line
  // there and then moving the caret keeps the old top line when the caret
  // was in view.
  VertScrollBar()->SetPosition(Place.TopLine);
  VertScrolled();
  MoveCaretToLine(Place.CaretLine);
  SetCaretColumn(Place.CaretColumn);
  if (Place.HScroll != HScrollOffset()) {
    HorzScrollBar()->SetPosition(Place.HScroll);
    HorzScrolled();
  }
  UpdateCaretPos();
}

}  // namespace vesnor
