#pragma once
// The editor window's document name and its place in the project: Save,
// Save as, Save first, the question before closing, and the name asked for
// when the control saves a document that has none. The control itself is
// reached through WriteTo, so all of this runs and is tested without widgets.

#include "platform/Prompter.h"

#include <QString>

#include <functional>
#include <optional>

namespace vesnor {

class TRootDir;

class TEditFile {
 public:
  TEditFile(TRootDir& project, TPrompter& prompter);

  QString FileName;            // full path; empty for a new document
  int Tag = 0;                 // 1: the document belongs to the current project
  bool SaveRequested = false;  // Save first asked for the name
  QString SaveDialogDir;       // where the save dialog starts

  // Saves the whole document under a name; raises on failure.
  std::function<void(const QString& fileName)> WriteTo;
  // FileName changed: caption, tab and path panel follow it.
  std::function<void()> NameChanged;

  // Save1Click: Save as when there is no name; a project window's page joins
  // the project's new-file lists and its file the open files. True when the
  // document was written; a failure has been reported.
  bool Save();
  // SaveAs1Click: asks for a name (inside the root for a project window), then Save.
  bool SaveAs();
  // Commands that need the document's name: the reason first, then Save;
  // true when the document has a name afterwards.
  bool SaveFirst();
  // Before closing: true when the window may close. A modified document is
  // offered for saving; Cancel, and a save that did not happen, keep it open.
  bool CloseQuery(bool modified, const QString& caption);
  // Memo1SaveModified: the control's question before it drops changes.
  TModalResult SaveModified(const QString& caption);
  // Memo1SaveNewFile: asks for the name of a document that has none and
  // settles its project membership; false when nothing is to be saved.
  // FileName and Tag then hold the name to save under and the membership.
  bool SaveNewFile();

 private:
  bool Write(const QString& fileName);
  void RegisterInProject();
  std::optional<QString> AskName(const QString& title);

  TRootDir& Project_;
  TPrompter& Prompter_;
};

// Whether the save dialog's directory lies in the project (letter case aside).
bool DirInProject(const QString& dir, const QString& rootDir);

}  // namespace vesnor
