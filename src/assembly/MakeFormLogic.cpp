/*
 * Keeps the dialog's state apart from its widgets: the definition names, Shown_ (the 1-based index
 * of the shown one, 0 for none) and Fields, the shown definition as edited. Definitions are read
 * and written through a TDefinitionStore on the project file. Every store write goes through
 * Change, which needs a project and turns a profile write error into a message and a false result,
 * so callers leave their state as it was. A run checks the pieces in FileChecks; FileAssemble then
 * asks about an empty range, refuses a read-only target, joins the pieces, adds the target to the
 * project and may preview it.
 */
#include "assembly/MakeFormLogic.h"

#include "assembly/AssemblyTexts.h"
#include "assembly/BodyFiles.h"
#include "assembly/FileAssembler.h"
#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "project/ProjectFileList.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"
#include "project/ProjectTexts.h"
#include "project/RootDir.h"

#include <stdexcept>
#include <utility>

namespace vesnor {

namespace texts = assemblytexts;

namespace {

const QString& RootPrefix() { return projectkeys::ProjectRootPrefix; }

// Tells the busy state for the length of a scope.
class TBusy {
 public:
  explicit TBusy(const std::function<void(bool)>& busy) : Busy_(busy) {
    if (Busy_) Busy_(true);
  }
  ~TBusy() {
    if (Busy_) Busy_(false);
  }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  // Holds a reference, so the function must outlive the scope; RunButtonClick passes the member
  // Busy. An empty function is never called.
  const std::function<void(bool)>& Busy_;
};

// A directory named like the header or tail does not count as existing.
bool FileExists(const QString& name) { return PathExists(name) && !IsDirectory(name); }

// Whether a root-relative name climbs out of the root.
bool LeavesRoot(const QString& rel) {
  QString path = rel;
  path.replace('\\', '/');
  // "pages\..\x.htm" becomes "pages/../x.htm", whose parts include "..", so it leaves the root.
  // "a..b.htm" is one part, not "..", and stays.
  return path.split('/').contains(QStringLiteral(".."));
}

}  // namespace

TMakeFormLogic::TMakeFormLogic(TRootDir& project, TPrompter& prompter)
    : Fields(TAssemblyDefinition::Empty()), Project_(project), Prompter_(prompter), Store_(project.ProjectFileName()) {
  // Without a project the list stays empty and Shown_ 0, which the invariant allows.
  if (Project_.Number < 1) return;
  Names_ = Store_.Names();
  if (Names_.isEmpty()) return;
  Shown_ = 1;
  Fields = Store_.Read(ShownName());
}

bool TMakeFormLogic::ProjectSelected(const TBasicProject& project, TPrompter& prompter) {
  if (project.Number > 0) return true;
  prompter.MessageDlg(projecttexts::SelectProjectFirst, TMsgDlgType::mtInformation, mbOK);
  return false;
}

void TMakeFormLogic::Error(const QString& text) { Prompter_.MessageDlg(text, TMsgDlgType::mtError, mbOK); }

bool TMakeFormLogic::Change(const std::function<void(TDefinitionStore&)>& change) {
  if (!ProjectSelected(Project_, Prompter_)) return false;
  try {
    change(Store_);
    return true;
  } catch (const EProfileWriteError& e) {
    Error(QString::fromStdString(e.what()));
    return false;
  }
}

std::optional<QString> TMakeFormLogic::AskName(const QString& caption) {
  TTextRequest request;
  request.Caption = caption;
  return Prompter_.GetString(request);
}

// ---------------------------------------------------------------- definitions

bool TMakeFormLogic::ComboBox1Change(int index) {
  // Choosing the shown definition again, or an index outside the list, neither writes nor rereads.
  if (index < 0 || index >= Names_.size() || index == Shown_ - 1) return false;
  // The fields stay shown when they could not be stored.
  if (Shown_ > 0 && !Change([&](TDefinitionStore& s) { s.Write(ShownName(), Fields); })) return false;
  Shown_ = index + 1;
  Fields = Store_.Read(ShownName());
  return true;
}

bool TMakeFormLogic::NewButtonClick() {
  if (!ProjectSelected(Project_, Prompter_)) return false;
  const std::optional<QString> name = AskName(texts::NewDefinitionName);
  if (!name) return false;
  if (const auto problem = TDefinitionStore::NameProblem(Names_, *name)) {
    Error(*problem);
    return false;
  }
  // What the edits showed is kept, as a change of definition keeps it.
  if (Shown_ > 0 && !Change([&](TDefinitionStore& s) { s.Write(ShownName(), Fields); })) return false;
  // The list is changed in a copy and kept only after Add succeeds, so a failed write leaves
  // Names_ and Shown_ as they were.
  QStringList names = Names_;
  names << *name;
  const TAssemblyDefinition empty = TAssemblyDefinition::Empty();
  if (!Change([&](TDefinitionStore& s) { s.Add(names, *name, empty); })) return false;
  Names_ = std::move(names);
  Shown_ = int(Names_.size());
  Fields = empty;
  return true;
}

bool TMakeFormLogic::RenameButtonClick() {
  if (Shown_ == 0) return false;
  const std::optional<QString> name = AskName(texts::RenameDefinitionName);
  // A case-only change such as "Page" to "page" is not equal here and goes on to NameProblem,
  // which is passed the shown index.
  if (!name || *name == ShownName()) return false;
  if (const auto problem = TDefinitionStore::NameProblem(Names_, *name, Shown_ - 1)) {
    Error(*problem);
    return false;
  }
  QStringList names = Names_;
  names[Shown_ - 1] = *name;
  // ShownName still gives the old name because Names_ is replaced only afterwards, so Rename gets
  // both names.
  if (!Change([&](TDefinitionStore& s) { s.Rename(names, ShownName(), *name); })) return false;
  Names_ = std::move(names);
  return true;
}

bool TMakeFormLogic::BitBtn1Click() {
  // Without a definition there is no section to write the fields into.
  if (Shown_ == 0 || !TargetEditCheck()) return false;
  return Change([&](TDefinitionStore& s) { s.Write(ShownName(), Fields); });
}

// ---------------------------------------------------------------- edits

TFileDialogRequest TMakeFormLogic::FileDialogRequest() const {
  TFileDialogRequest request;
  request.Filter = texts::FileFilter;
  request.InitialDir = Project_.HTMLDirectory();
  return request;
}

bool TMakeFormLogic::ChooseFile(TAssemblyPiece piece) {
  const QStringList chosen = Prompter_.OpenDialog(FileDialogRequest());
  if (chosen.isEmpty()) return false;
  (piece == TAssemblyPiece::apHeader ? Fields.Header : Fields.Tail) = chosen.first();
  return true;
}

QString TMakeFormLogic::StartDirectory() const { return Project_.HTMLDirectory(); }

QStringList TMakeFormLogic::ProjectPages() const { return vesnor::ProjectPages(Project_); }

void TMakeFormLogic::PickProjectPage(const QString& entry) { Fields.Target = ProjectRootText(entry); }

bool TMakeFormLogic::TargetEditCheck() {
  // The prefix is matched in any letter case, and no part of the rest may be "..".
  if (Fields.Target.left(RootPrefix().size()).toLower() == RootPrefix().toLower() && !LeavesRoot(TargetRel()))
    return true;
  Error(texts::UseProjectRoot);
  // Resets the target to the root text for an empty name, so the edit shows where to start.
  Fields.Target = ProjectRootText({});
  return false;
}

QString TMakeFormLogic::TargetRel() const {
  // The prefix followed by "/pages/a.htm" gives "\pages\a.htm" and then, with the leading
  // backslashes removed, "pages\a.htm".
  QString rel = Fields.Target.mid(RootPrefix().size());
  rel.replace('/', '\\');
  while (rel.startsWith('\\')) rel.remove(0, 1);
  return rel;
}

QString TMakeFormLogic::TargetPath() const { return Project_.FullPath(TargetRel()); }

// ---------------------------------------------------------------- running

bool TMakeFormLogic::RunButtonClick(TAssemblySender sender) {
  // Set before the project check, so the cursor is restored on every return.
  const TBusy busy(Busy);
  if (!ProjectSelected(Project_, Prompter_)) return false;
  const std::optional<TBodyFiles> bodies = FileChecks();
  return bodies && FileAssemble(*bodies, sender);
}

std::optional<TBodyFiles> TMakeFormLogic::FileChecks() {
  if (!Fields.Header.isEmpty() && !FileExists(Fields.Header)) {
    Error(texts::DoesNotExist(Fields.Header));
    return std::nullopt;
  }
  std::optional<TBodyFiles> bodies = TBodyFiles::List(Fields.Directory, Fields.Extension);
  if (!bodies) {
    Error(texts::DoesNotExist(Fields.Directory));
    return std::nullopt;
  }
  const QByteArray from = TBodyFiles::CompareName(Fields.From, Fields.Extension);
  const QByteArray to = TBodyFiles::CompareName(Fields.To, Fields.Extension);
  // A single file must exist. A range may match nothing; that is confirmed in FileAssemble.
  if (from == to && !bodies->Contains(from)) {
    Error(texts::DoesNotExist(JoinDirectory(Fields.Directory, Fields.From)));
    return std::nullopt;
  }
  // The bytes decide: from "p05" and to "p02" give "p05.cmp" > "p02.cmp". A yes swaps the fields,
  // and the dialog shows the swap.
  if (from > to) {
    if (Prompter_.MessageDlg(texts::SwapQuestion, TMsgDlgType::mtError, mbYesNo) != TModalResult::mrYes)
      return std::nullopt;
    std::swap(Fields.From, Fields.To);
  }
  if (!Fields.Tail.isEmpty() && !FileExists(Fields.Tail)) {
    Error(texts::TailDoesNotExist(Fields.Tail));
    return std::nullopt;
  }
  if (!TargetEditCheck()) return std::nullopt;
  // Without a root the target would land wherever the program happens to run.
  if (Project_.RootDir.isEmpty()) {
    Error(projecttexts::NoRoot);
    return std::nullopt;
  }
  return bodies;
}

bool TMakeFormLogic::FileAssemble(const TBodyFiles& bodies, TAssemblySender sender) {
  // Computed again because FileChecks may have swapped From and To.
  const QByteArray from = TBodyFiles::CompareName(Fields.From, Fields.Extension);
  const QByteArray to = TBodyFiles::CompareName(Fields.To, Fields.Extension);
  // AnyFrom can be true while the range is still empty, with every entry either before from or
  // after to; that case gets the NoBodyFiles message instead.
  if (!bodies.AnyFrom(from) &&
      Prompter_.MessageDlg(texts::ProceedAnyway, TMsgDlgType::mtConfirmation, mbYesNo) != TModalResult::mrYes)
    return false;
  const QString target = TargetPath();
  // A read-only target stops the run before anything is written.
  if (!TryBackup(target)) return false;
  const TAssemblyPieces pieces{Fields.Header, bodies.Range(from, to), Fields.Tail};
  try {
    AssembleFile(target, pieces);
  } catch (const EAssemblyError& e) {
    Error(e.Message());
    return false;
  }
  // The page was written with only the header and tail.
  if (pieces.Bodies.isEmpty()) Prompter_.MessageDlg(texts::NoBodyFiles, TMsgDlgType::mtInformation, mbOK);
  try {
    // A failure to add the page to the project is reported, but the run still counts as done and
    // Test still runs.
    Project_.AddNewFile(TargetRel());
  } catch (const EProfileWriteError& e) {
    Error(QString::fromStdString(e.what()));
  }
  if (sender == TAssemblySender::asRunAndTest && Test) Test(target);
  return true;
}

bool TMakeFormLogic::TryBackup(const QString& target) {
  if (!IsReadOnly(target)) return true;
  // The first message names the file alone (the text after the last '/'), the second the full
  // path.
  Prompter_.MessageDlg(texts::ReadOnlyName(target.mid(target.lastIndexOf('/') + 1)), TMsgDlgType::mtWarning, mbOK);
  Prompter_.MessageDlg(texts::NoBackup(target), TMsgDlgType::mtWarning, mbOK);
  return false;
}

void TMakeFormLogic::CheckInvariants() const {
  // Shown_ lies in 0..size and is 0 exactly when the list is empty.
  if (Shown_ < 0 || Shown_ > Names_.size() || (Shown_ == 0) != Names_.isEmpty())
    throw std::logic_error("TMakeFormLogic: the shown definition is not one of the list");
}

}  // namespace vesnor
