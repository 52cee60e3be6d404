/*
 * Keeps an editor window's file name and project membership and runs the save dialogs and
 * questions through the prompter, writing only through WriteTo. Save writes under FileName, or
 * goes to SaveAs when there is no name. SaveAs asks for a name and then calls Save again, and
 * SaveFirst and SaveNewFile are the entry points for commands and the control that need a name.
 * Tag 1 marks a project document: its saves register the file with the project, SaveAs refuses
 * names outside the root, and SaveNewFile may reset Tag to 0.
 */
#include "shell/EditFile.h"

#include "project/RootDir.h"
#include "shell/EditTexts.h"
#include "shell/FrameTexts.h"

#include <QFileInfo>

#include <exception>

namespace vesnor {

TEditFile::TEditFile(TRootDir& project, TPrompter& prompter) : Project_(project), Prompter_(prompter) {}

bool DirInProject(const QString& dir, const QString& rootDir) {
  // With no project root, nothing counts as inside.
  if (rootDir.isEmpty()) return false;
  QString d = dir;
  // The check is a case-insensitive substring search in dir with a trailing slash added.
  if (!d.endsWith('/')) d += '/';
  return d.contains(rootDir, Qt::CaseInsensitive);
}

bool TEditFile::Write(const QString& fileName) {
  try {
    // With no WriteTo set, the write counts as successful.
    if (WriteTo) WriteTo(fileName);
    return true;
  } catch (const std::exception& e) {
    // Any std::exception from the write is shown as an error dialog and becomes false.
    Prompter_.MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
}

void TEditFile::RegisterInProject() {
  QString rel = FileName;
  // StripRoot turns the full path into a root-relative one in place, and a file outside the root
  // is not registered.
  if (!Project_.StripRoot(rel)) return;
  Project_.AddNewFile(rel);
  // Listed once: closing the window takes one entry away again.
  if (!Project_.OpenFiles.contains(FileName)) Project_.OpenFiles.append(FileName);
}

bool TEditFile::Save() {
  if (FileName.isEmpty()) return SaveAs();
  if (!Write(FileName)) return false;
  // A failed write skips registration.
  if (Tag == 1) RegisterInProject();
  return true;
}

std::optional<QString> TEditFile::AskName(const QString& title) {
  const std::optional<QString> name =
      Prompter_.SaveDialog({title, edittexts::SaveFilter, SaveDialogDir, QFileInfo(FileName).fileName()});
  // A cancelled or empty answer leaves SaveDialogDir as it was; an accepted one moves it to the
  // chosen file's folder for the next dialog.
  if (name && !name->isEmpty()) {
    SaveDialogDir = QFileInfo(*name).absolutePath();
    return name;
  }
  return std::nullopt;
}

bool TEditFile::SaveAs() {
  // A project window's dialog starts in the project's HTML directory unless the last directory
  // already lies in the root.
  if (Tag == 1 && !DirInProject(SaveDialogDir, Project_.RootDir)) SaveDialogDir = Project_.HTMLDirectory();
  const QString title = SaveRequested ? edittexts::NewProjectFileTitle : QString();
  // The special title is used once: the flag is reset before the dialog, so a later Save as shows
  // the default title.
  SaveRequested = false;
  const std::optional<QString> name = AskName(title);
  if (!name) return false;
  if (Tag == 1) {
    QString rel = *name;
    // A project window refuses names outside the root; nothing is saved and FileName stays as it
    // was.
    if (!Project_.StripRoot(rel)) return false;
  }
  // The name keeps its case: on this system another case names another file.
  FileName = *name;
  if (NameChanged) NameChanged();
  // Save cannot come back here, since FileName is no longer empty.
  return Save();
}

bool TEditFile::SaveFirst() {
  Prompter_.MessageDlg(texts::SaveFirstMessage, TMsgDlgType::mtInformation, mbOK);
  SaveRequested = true;
  // The result of Save is not used; success is judged by whether a name exists afterwards, so a
  // cancelled dialog leaves FileName empty and gives false.
  Save();
  SaveRequested = false;
  return !FileName.isEmpty();
}

bool TEditFile::CloseQuery(bool modified, const QString& caption) {
  if (!modified) return true;
  switch (Prompter_.MessageDlg(edittexts::SaveChanges(caption), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case TModalResult::mrYes:
      // Yes lets the window close only if the save succeeded, and a Save as that the user cancels
      // counts as failed.
      return Save();
    case TModalResult::mrNo:
      return true;
    default:
      return false;
  }
}

TModalResult TEditFile::SaveModified(const QString& caption) {
  return Prompter_.MessageDlg(edittexts::HasBeenModified(caption), TMsgDlgType::mtConfirmation, mbYesNoCancel);
}

bool TEditFile::SaveNewFile() {
  const QString oldName = FileName;
  std::optional<QString> name = AskName(QString());
  if (!name) return false;
  FileName = *name;
  // A window outside the project needs no decision about membership.
  if (Tag != 1) return true;
  // A positive InRoot means the file lies inside the root, and the page joins the project's
  // new-file list under its relative name.
  if (Project_.InRoot(FileName) > 0) {
    Project_.AddNewFile(Project_.RootRelative(FileName));
    return true;
  }
  if (Prompter_.MessageDlg(edittexts::MemberQuestion, TMsgDlgType::mtConfirmation, mbYesNo) != TModalResult::mrYes) {
    // Declined: a page outside the root cannot be kept in the project's lists.
    Tag = 0;
    return true;
  }
  // The name is asked for again, and once more if that dialog is cancelled.
  name = AskName(QString());
  if (!name) name = AskName(QString());
  if (!name) {
    // Cancelled twice: nothing is saved, and the window keeps its name.
    FileName = oldName;
    return false;
  }
  FileName = *name;
  if (Project_.InRoot(FileName) > 0) {
    Project_.AddNewFile(Project_.RootRelative(FileName));
  } else {
    Prompter_.MessageDlg(edittexts::SavedAnyway, TMsgDlgType::mtInformation, mbOK);
    Tag = 0;
  }
  return true;
}

}  // namespace vesnor
