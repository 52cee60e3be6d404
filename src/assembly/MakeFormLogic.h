#pragma once
// The assembly dialog's logic ("Assembly Assistent"): the definitions of the
// current project, the one whose fields the edits show, and what the dialog's
// buttons do. The dialog shows Names() in its list with Shown() - 1 selected
// and the Fields in its edits; it writes what the user enters into Fields,
// calls the operation of the control used, and shows Names(), Shown() and
// Fields again afterwards (New, a swap and a failed target check change them).
//
// Invariants: Shown() is 0 exactly when there is no definition, else the
// position + 1 of the definition the fields belong to.

#include "assembly/AssemblyDefinition.h"
#include "platform/Prompter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vesnor {

class TBasicProject;
class TBodyFiles;
class TRootDir;

// The button that started a run.
enum class TAssemblySender { asRun, asRunAndTest };
// The edits that take a file from the file dialog.
enum class TAssemblyPiece { apHeader, apTail };

class TMakeFormLogic {
 public:
  // FormCreate: the definitions of the current project, the first one shown.
  TMakeFormLogic(TRootDir& project, TPrompter& prompter);

  // Whether a project is current; if not, says so ("Sorry, you need to select
  // a project first.") and the dialog is not shown.
  static bool ProjectSelected(const TBasicProject& project, TPrompter& prompter);

  const QStringList& Names() const { return Names_; }
  int Shown() const { return Shown_; }

  // What the edits show.
  TAssemblyDefinition Fields;

  // Another definition picked from the list (its position): the fields
  // shown are stored under their definition first.
  bool ComboBox1Change(int index);
  // New: asks a name; the fields shown are stored, the new definition is
  // appended, shown empty and stored. False when cancelled or refused.
  bool NewButtonClick();
  // Rename: asks a name for the shown definition; its stored fields move to
  // the new name. False when cancelled or refused.
  bool RenameButtonClick();
  // OK: stores the fields when the target passes its check.
  // Whether they were stored; the dialog closes either way.
  bool BitBtn1Click();

  // Header and tail edits: the file dialog; the chosen name (as it is) goes
  // into the field. False when cancelled.
  bool ChooseFile(TAssemblyPiece piece);
  TFileDialogRequest FileDialogRequest() const;
  // Where the directory picker for the body directory starts: the project's
  // page directory. Its choice goes into Fields.Directory as it is.
  QString StartDirectory() const;
  // The target's "Project File" entry: the list for "Pick A File" (the
  // project's pages), and the entry picked from it.
  QStringList ProjectPages() const;
  void PickProjectPage(const QString& entry);
  // Leaving the target edit: the target must begin with "Project_Root:\" (any
  // letter case) and stay below the root; otherwise it is reset to that and
  // false is returned.
  bool TargetEditCheck();

  // "Run" and "Run and Test": FileChecks, then FileAssemble. True when the
  // page was made.
  bool RunButtonClick(TAssemblySender sender);
  // The full path of the target as Fields name it.
  QString TargetPath() const;

  // Run and Test hands the assembled page's full path to the preview.
  std::function<void(const QString& fileName)> Test;
  // Told true when a run starts and false when it ends (the hourglass).
  std::function<void(bool busy)> Busy;

  void CheckInvariants() const;

 private:
  std::optional<TBodyFiles> FileChecks();
  bool FileAssemble(const TBodyFiles& bodies, TAssemblySender sender);
  // Whether the existing target may be replaced (TryBackup's check).
  bool TryBackup(const QString& target);
  // The target below the root, in the backslash form, as typed otherwise.
  QString TargetRel() const;
  QString ShownName() const { return Names_[Shown_ - 1]; }
  void Error(const QString& text);
  // Runs a change of the project file; a write that fails is reported, false.
  bool Change(const std::function<void(TDefinitionStore&)>& change);
  std::optional<QString> AskName(const QString& caption);

  TRootDir& Project_;
  TPrompter& Prompter_;
  TDefinitionStore Store_;
  QStringList Names_;
  int Shown_ = 0;
};

}  // namespace vesnor
