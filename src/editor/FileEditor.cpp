#include "editor/FileEditor.h"

#include "editor/FlagScope.h"

#include "editor/WinScrollBar.h"
#include "platform/SafeFileWriter.h"
#include "textengine/FileLease.h"
#include "textengine/TextErrors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>

namespace vesnor {

namespace {

// Lease breaks reach the event loop through the watch's wake handle.
void WatchLeaseBreaks() {
  static QSocketNotifier* Notifier = [] {
    auto* N = new QSocketNotifier(TLeaseWatch::WakeHandle(), QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(N, &QSocketNotifier::activated, [] { TLeaseWatch::Dispatch(); });
    return N;
  }();
  Q_UNUSED(Notifier);
}

// Where a private copy of a file's bytes may go: beside the file (the same
// file system, so the copy is quick and may share its blocks), else the
// user's cache directory.
std::vector<std::string> PrivateCopyDirs(const std::string& FileName) {
  const QString Cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return {QFileInfo(QString::fromLocal8Bit(FileName.c_str())).absolutePath().toLocal8Bit().toStdString(),
          (Cache + QStringLiteral("/vesnor")).toLocal8Bit().toStdString()};
}

// Mode bits of a file; 0 when it cannot be asked.
std::uint32_t ModeOf(const std::string& Name) {
  struct stat St {};
  return ::stat(Name.c_str(), &St) == 0 ? St.st_mode : 0;
}

// The read-only attribute: the owner may not write.
bool IsReadOnly(std::uint32_t Mode) { return Mode != 0 && !(Mode & S_IWUSR); }

}  // namespace

TFileEditor::TFileEditor(TPrompter& Prompter, QWidget* AOwner) : TStreamEditor(Prompter, AOwner) {
  // A file is saved as it is stored: line breaks at the wrap points of the
  // screen, or LF line ends turned into CR LF, would change the page.
  // Saving one line per layout line stays available on request.
  SetSaveMode(smParagraph);
}

void TFileEditor::SetReadOnly(bool On) {
  FDesignReadOnly = On;
  SetWriteProtection(On);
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
  FKnownDisk.reset();
  FNameLock.reset();
  FFileAttributes = 0;
  SetWriteProtection(FDesignReadOnly);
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
  // text as it is; leased at once, before anything is read from it.
  auto Stream = std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead, FFileLocking);
  if (Stream->Size() > MaxTextLength) throw EMaxText(FileEditorMessages::FileTooLarge(Name));
  ProtectSource(*Stream);
  const std::optional<TFileIdentity> Loaded = IdentityOfHandle(Stream->Handle());
  LoadFromStream(std::move(Stream));
  if (Document().Modified()) return;  // the reset was refused
  FFileName = Name;
  FKnownDisk = Loaded;
  // A save reloads the file it wrote: the encoding the user chose stays.
  if (!FSaving) SetEncoding(DetectedEncoding());
  FFileAttributes = ModeOf(Name);
  if (IsReadOnly(FFileAttributes) && !FSaving) {
    const QString Question =
        QString::fromLatin1(FileEditorMessages::ReadOnlyQuestion).arg(QString::fromStdString(Name));
    switch (Prompter().MessageDlg(Question, TMsgDlgType::mtInformation, mbYesNoCancel)) {
      case TModalResult::mrYes:
        SetWriteProtection(true);
        break;
      case TModalResult::mrNo:
        SetWriteProtection(false);
        break;
      default:
        return;
    }
  } else {
    SetWriteProtection(FDesignReadOnly);
  }
  if (OnNewFileName) OnNewFileName(this);
}

TTextEncoding TFileEditor::DetectedEncoding() {
  const std::int32_t size = Document().Size();
  const auto read = static_cast<std::int32_t>(DetectReadSize);
  return DetectEncoding(Document().GetText(0, std::min(size, read)), size <= read);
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
  if (!CheckFileOnDisk()) return;  // reloaded: nothing of this text to save
  const TViewPlace Place = SaveViewPlace();
  TSafeWriteOptions Options;
  Options.BackupExt = ".BAK";
  Options.Backup = FBackupFiles ? TBackupPolicy::bpKeep : TBackupPolicy::bpDiscard;
  TSafeFileWriter Writer(FFileName, Options);
  // The control's own save writes the ".$$$" file (in its save mode). The
  // document stays as it is until the new file has its name: a failure
  // leaves it whole, modified, and ready to be saved again.
  WriteText(Writer);
  KeepSourceFromWriter(Writer);
  if (!LastSaveWithBreaks()) {
    // The old file keeps its bytes under the backup name or none, or they
    // are in the private copy: the text goes on reading them.
    Writer.Commit();
    Saved(FFileName);
    return;
  }
  // Saved with line breaks, the file holds another text than this one:
  // it is loaded again.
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
  KeepSourceFromWriter(Writer);
  Writer.Commit();
  if (LastSaveWithBreaks()) {
    Document().SetModified(false);
    Reload(Name, Writer.WritesInPlace());
    return;
  }
  // The text now belongs to the new file; the old one is let go, although
  // the text still reads its bytes.
  if (TFileStream* S = Source()) S->Unlock();
  FFileName = Name;
  FFileAttributes = ModeOf(Name);
  SetWriteProtection(FDesignReadOnly);
  Saved(Name);
  if (OnNewFileName) OnNewFileName(this);
}

void TFileEditor::Saved(const std::string& Name) {
  Document().MarkSaved();
  FKnownDisk = IdentityOfName(Name);
  FNameLock.reset();
  if (!FFileLocking) return;
  if (TFileStream* S = Source()) S->Unlock();
  try {
    FNameLock = std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead, true);
  } catch (const EStreamError&) {
    // Another holder came first: the lock is advisory, the text is saved.
  }
}

void TFileEditor::Reload(std::string Name, bool WrittenInPlace) {
  TFlagScope Scope(FSaving, true);
  // A file written in place (it has other names) changed under the text
  // read from it, whose stream still holds the file's lock: it goes first.
  if (WrittenInPlace) Clear();
  SetFileName(Name);
}

bool TFileEditor::CheckFileOnDisk() {
  if (FFileName.empty() || FChecking) return true;
  const std::optional<TFileIdentity> OnDisk = IdentityOfName(FFileName);
  if (OnDisk == FKnownDisk) return true;
  TFlagScope Scope(FChecking, true);
  FKnownDisk = OnDisk;  // told once, whatever the answer
  const QString Name = QString::fromLocal8Bit(FFileName.c_str());
  if (!OnDisk) {
    Prompter().MessageDlg(QString::fromLatin1(FileEditorMessages::GoneFromDisk).arg(Name), TMsgDlgType::mtWarning,
                          mbOK);
  } else if (Prompter().MessageDlg(QString::fromLatin1(FileEditorMessages::ChangedOnDisk).arg(Name),
                                   TMsgDlgType::mtConfirmation, mbYesNo) == TModalResult::mrYes) {
    ReloadFromDisk();
    return false;
  }
  // The file no longer holds this text: closing must offer to save it.
  Document().SetModified(true);
  return true;
}

void TFileEditor::ReloadFromDisk() {
  const TViewPlace Place = SaveViewPlace();
  const bool ReadOnly = Document().ReadOnly();
  const bool WasModified = Document().Modified();
  Document().SetModified(false);  // the user chose to drop the changes
  // The file may be the one this text holds locked, by the text itself or
  // since the last save: that lock must not keep the text from it.
  FNameLock.reset();
  if (TFileStream* S = Source()) S->Unlock();
  try {
    Reload(FFileName, false);
  } catch (...) {
    Document().SetModified(WasModified);
    throw;
  }
  SetWriteProtection(ReadOnly);
  RestoreViewPlace(Place);
}

TFileStream* TFileEditor::Source() const { return dynamic_cast<TFileStream*>(Document().Stream()); }

void TFileEditor::ProtectSource(TFileStream& S) {
  WatchLeaseBreaks();
  S.TakeLease([this, &S] { SourceAboutToChange(S); });
}

void TFileEditor::MoveSourceToPrivateCopy(TFileStream& S) {
  // A stream not yet handed to the text is copied whole.
  const std::vector<TByteRange> Ranges =
      Document().Stream() == &S ? Document().RangesInUse(&S) : std::vector<TByteRange>{{0, S.Size()}};
  S.MoveToPrivateCopy(Ranges, PrivateCopyDirs(S.FileName()));
}

void TFileEditor::SourceAboutToChange(TFileStream& S) {
  try {
    MoveSourceToPrivateCopy(S);
  } catch (const EStreamError& Error) {
    // The other process must not wait: the lease goes all the same, and
    // the user is told after whatever is running now.
    S.ReleaseLease();
    const QString Message = QString::fromLatin1(FileEditorMessages::NoPrivateCopy)
                                .arg(QString::fromLocal8Bit(FFileName.c_str()), QString::fromLocal8Bit(Error.what()));
    QTimer::singleShot(0, this, [this, Message] { Prompter().MessageDlg(Message, TMsgDlgType::mtWarning, mbOK); });
  }
}

void TFileEditor::KeepSourceFromWriter(const TSafeFileWriter& Writer) {
  TFileStream* S = Source();
  if (!Writer.WritesInPlace() || !S || S->Private()) return;
  const std::optional<TFileIdentity> Target = IdentityOfName(Writer.FileName()), Own = IdentityOfHandle(S->Handle());
  if (!Target || !Own || !Target->SameFile(*Own)) return;
  try {
    MoveSourceToPrivateCopy(*S);
  } catch (const EStreamError& Error) {
    throw ESaveError(QString::fromLatin1(FileEditorMessages::NoCopyBeforeSave)
                         .arg(QString::fromLocal8Bit(Error.what()))
                         .toStdString());
  }
}

TFileEditor::TViewPlace TFileEditor::SaveViewPlace() const {
  return {CaretLine(), CaretColumn(), TopLine(), HScrollOffset()};
}

void TFileEditor::RestoreViewPlace(const TViewPlace& Place) {
  // Lines are counted from the top until the old top page exists.
  while (LastLine() < Place.TopLine + VisibleRows() && FormatStep()) {}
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
