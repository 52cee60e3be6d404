/*
 * Keeps the project manager's state between its window and the project object. Open lists the
 * projects from the settings file and copies the current project into Edits_. Each setter changes
 * Edits_ and sets Modified_, and Save copies Edits_ back into the project object and writes it.
 * Choosing another project loads it with LoadProject(number, false); OK applies the shown project
 * through ChangeProject, while Close reloads the start project unless Applied_ is set. Modified_,
 * UnsavedNew_, ListsToDelete_ and StoredRoot_ describe only the shown project and are reset
 * whenever Fill, New or a successful Save replaces it.
 */
#include "project/ProjectManLogic.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/ProjectDirectories.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"
#include "project/ProjectTexts.h"
#include "project/RootDir.h"

#include <algorithm>
#include <cassert>

namespace vesnor {

namespace texts = projecttexts;

namespace {

// Save applies this cut to the login, password, FTP address, FTP directory and WWW, but not to the
// e-mail or the root; a shorter text stays as it is.
QString Short(const QString& text) { return text.left(TBasicProject::ShortStringLength); }

// Serves both Text overloads: when TEdits is deduced as const TProjectEdits, auto& becomes a const
// reference. peWWW, like any value outside the enum, falls through to edits.WWW after the switch,
// so every path returns a field.
template <typename TEdits>
auto& TextOf(TEdits& edits, TProjectEdit edit) {
  switch (edit) {
    case TProjectEdit::peEmail:
      return edits.Email;
    case TProjectEdit::peLoginName:
      return edits.LoginName;
    case TProjectEdit::pePassword:
      return edits.Password;
    case TProjectEdit::peFTPAddress:
      return edits.FTPAddress;
    case TProjectEdit::peFTPDirectory:
      return edits.FTPDirectory;
    case TProjectEdit::peWWW:
      break;
  }
  return edits.WWW;
}

}  // namespace

// Both directory texts start as ProjectRootText of an empty path, which is what New gets through
// Edits_ = {} and what SetRoot gives them again.
TProjectEdits::TProjectEdits() : HTMLText(ProjectRootText({})), ImagesText(ProjectRootText({})) {}

QString& TProjectEdits::Text(TProjectEdit edit) { return TextOf(*this, edit); }

const QString& TProjectEdits::Text(TProjectEdit edit) const { return TextOf(*this, edit); }

TProjectManLogic::TProjectManLogic(TRootDir& project, TPrompter& prompter) : Project_(project), Prompter_(prompter) {}

// ---------------------------------------------------------------- opening and the list

void TProjectManLogic::Open() {
  // With no current project the start number is 0, so ShownIndex_ becomes -1 and the setters
  // ignore input.
  StartNumber_ = Project_.NoProject ? 0 : Project_.Number;
  // Every project is listed, also without a current one: a new project then
  // takes the next free number instead of overwriting project 1.
  const int count = std::max(Project_.ProjectCount, StartNumber_);
  const TProfileDocument settings(Project_.SettingsFile);
  // Example: ProjectCount 3 with current project 5 lists five names, so ShownIndex_ 4 is inside
  // Names_.
  Names_ = ProjectNames(settings, count);
  ShownIndex_ = StartNumber_ - 1;
  Applied_ = false;
  // Clears whatever an earlier opening of the same logic object left behind.
  Edits_ = {};
  StoredRoot_.clear();
  Modified_ = ListsToDelete_ = UnsavedNew_ = false;
  // With no start project, KeepPalette and Fill are skipped and Edits_ keeps its defaults.
  if (StartNumber_ < 1) return;
  KeepPalette(settings);
  Fill();
}

void TProjectManLogic::KeepPalette(const TProfileDocument& settings) {
  // Writes only when the palette in the file differs from the one in memory; a write failure is
  // reported and Open goes on.
  if (settings.ReadString(projectkeys::ProjectSection(Project_.Number), projectkeys::Palette, {}) ==
      Project_.GetPalette())
    return;
  try {
    Project_.SavePalette();
  } catch (const EProfileWriteError& e) {
    Error(QString::fromUtf8(e.what()));
  }
}

// Marks the freshly copied record as unmodified. StoredRoot_ keeps the root as it is on file, so
// Save can tell a new root from the stored one.
void TProjectManLogic::Fill() {
  const TRootDir& p = Project_;
  Edits_.Root = p.Root;
  Edits_.Email = p.Email;
  Edits_.LoginName = p.LoginName;
  Edits_.Password = p.Password;
  Edits_.FTPAddress = p.FTPAddress;
  Edits_.FTPDirectory = p.FTPDirectory;
  Edits_.Passive = p.Passive;
  Edits_.Protocol = p.Protocol;
  Edits_.Port = p.Port;
  // The two stored style strings become one TPageStyle here; Save splits it again with
  // BuildColorStyle and BuildImageStyle.
  Edits_.Style = ParseStyle(p.ColorStyle, p.ImageStyle);
  Edits_.HTMLText = ProjectRootText(p.HTML);
  Edits_.ImagesText = ProjectRootText(p.Images);
  Edits_.WWW = p.WWW;
  StoredRoot_ = p.Root;
  Modified_ = ListsToDelete_ = UnsavedNew_ = false;
}

// The false argument keeps PrevNumber at the project the user works with. ShownIndex_ is set
// before Fill, so the index and the loaded number agree.
void TProjectManLogic::Load(int number) {
  Project_.LoadProject(number, false);
  ShownIndex_ = number - 1;
  Fill();
}

void TProjectManLogic::ReturnToStart() {
  // When the start project is still loaded, no reload happens.
  if (Project_.Number != StartNumber_) Project_.LoadPrevious();
  ShownIndex_ = StartNumber_ - 1;
}

bool TProjectManLogic::Choose(int index) {
  // An index outside the list, or the one already shown, changes nothing and counts as success.
  if (index < 0 || index >= Names_.size() || index == ShownIndex_) return true;
  // LeaveShown is false only when the user answered Yes and Save failed.
  if (Modified_ && !LeaveShown()) return false;
  Load(index + 1);
  return true;
}

bool TProjectManLogic::LeaveShown() {
  const TModalResult answer =
      Prompter_.MessageDlg(texts::SaveQuestion(Names_[ShownIndex_]), TMsgDlgType::mtConfirmation, mbYesNo);
  // A failed save keeps UnsavedNew_ and the list entry, so the new project stays shown as it was.
  if (answer == TModalResult::mrYes) return Save();
  // A new project never saved is given up: its number stays free.
  if (UnsavedNew_) Names_.removeLast();
  UnsavedNew_ = false;
  return true;
}

std::optional<QString> TProjectManLogic::AskName(const QString& caption, const QString& text) {
  TTextRequest request;
  request.Caption = caption;
  request.Text = text;
  const std::optional<QString> name = Prompter_.GetString(request);
  if (!name) return std::nullopt;
  // The settings file keeps no blanks at the ends of a value.
  const QString trimmed = name->trimmed();
  if (trimmed.isEmpty()) {
    Error(texts::EmptyName);
    return std::nullopt;
  }
  return trimmed;
}

void TProjectManLogic::New() {
  // The shown project's changes would be lost with it.
  if (Modified_ && !LeaveShown()) return;
  const std::optional<QString> name = AskName(texts::NewProjectName, {});
  if (!name) return;
  // After the append, the new project's number is the list's size. Example: with two names, the
  // new one is number 3 and ShownIndex_ becomes 2.
  Names_.append(*name);
  ShownIndex_ = int(Names_.size()) - 1;
  // ClearProject receives the new number; CheckInvariants expects Project_.Number to equal
  // ShownNumber() afterwards.
  Project_.ClearProject(ShownNumber());
  // Reuses the default constructor: FTP on its default port, passive mode, and root texts for an
  // empty directory.
  Edits_ = {};
  StoredRoot_.clear();
  ListsToDelete_ = false;
  // The new name is a change: leaving the project asks to save it, and OK
  // without a root says that one is missing.
  Modified_ = UnsavedNew_ = true;
}

void TProjectManLogic::Rename() {
  if (ShownIndex_ < 0) return;
  // The present name is offered as the starting text; the new name reaches the file only when the
  // project is saved.
  const std::optional<QString> name = AskName(texts::RenameProjectName, Names_[ShownIndex_]);
  if (!name) return;
  Names_[ShownIndex_] = *name;
  Modified_ = true;
}

// ---------------------------------------------------------------- the pages

void TProjectManLogic::SetText(TProjectEdit edit, const QString& text) {
  QString& field = Edits_.Text(edit);
  // Every setter ignores input while no project is shown and ignores an unchanged value, so
  // refilling the controls from Edits() does not mark the project modified.
  if (ShownIndex_ < 0 || field == text) return;
  field = text;
  Modified_ = true;
}

void TProjectManLogic::SetPassive(bool passive) {
  if (ShownIndex_ < 0 || Edits_.Passive == passive) return;
  Edits_.Passive = passive;
  Modified_ = true;
}

void TProjectManLogic::SetProtocol(TUploadProtocol protocol) {
  if (ShownIndex_ < 0 || Edits_.Protocol == protocol) return;
  // The port is computed before Protocol is overwritten, because PortAfterProtocolChange needs the
  // old protocol from Edits_.
  Edits_.Port = PortAfterProtocolChange(Edits_.Port, Edits_.Protocol, protocol);
  Edits_.Protocol = protocol;
  Modified_ = true;
}

void TProjectManLogic::SetPort(quint16 port) {
  if (ShownIndex_ < 0 || Edits_.Port == port) return;
  Edits_.Port = port;
  Modified_ = true;
}

bool TProjectManLogic::ConfirmRootChange() {
  // The warning is asked at most once per shown project: after a Yes, ListsToDelete_ skips it.
  // Without a project file, there are no lists to lose.
  if (ListsToDelete_ || ShownIndex_ < 0 || !PathExists(Project_.ProjectFileName())) return true;
  if (Prompter_.MessageDlg(texts::RootWarning, TMsgDlgType::mtWarning, mbYesNo) != TModalResult::mrYes) return false;
  ListsToDelete_ = true;
  return true;
}

void TProjectManLogic::RootClick() {
  // The warning comes before the picker, so a No leaves the root unchanged without opening the
  // picker.
  if (ShownIndex_ < 0 || !ConfirmRootChange()) return;
  const std::optional<QString> dir = Prompter_.SelectDirectory(texts::DefaultDirectoriesCaption, Edits_.Root);
  if (dir) SetRoot(*dir);
}

void TProjectManLogic::SetRoot(const QString& root) {
  const QString dir = WithoutTrailingSlash(root.trimmed());
  // A root equal to the present one changes nothing and raises no warning.
  if (ShownIndex_ < 0 || dir == Edits_.Root || !ConfirmRootChange()) return;
  Edits_.Root = dir;
  // The old page and image directories lay below the old root, so both go back to the root itself.
  Edits_.HTMLText = Edits_.ImagesText = ProjectRootText({});
  Modified_ = true;
}

std::optional<QString> TProjectManLogic::RootForChoosing() {
  if (ShownIndex_ < 0) return std::nullopt;
  // With an empty root there is nothing to choose below, so the user is told and nothing changes.
  if (Edits_.Root.isEmpty()) {
    Error(texts::NoRoot);
    return std::nullopt;
  }
  return Edits_.Root;
}

void TProjectManLogic::DirectoryClick(QString& text) {
  const std::optional<QString> root = RootForChoosing();
  if (!root) return;
  const std::optional<QString> dir = Prompter_.SelectDirectory(texts::DefaultDirectoriesCaption, *root);
  if (!dir) return;
  // Modified_ is set as soon as a directory is picked, even when that directory lies outside the
  // root and the text stays unchanged.
  Modified_ = true;
  // BelowRoot gives the path relative to the root, or nullopt when the choice lies outside it.
  if (const std::optional<QString> rel = BelowRoot(*root, *dir))
    text = ProjectRootText(*rel);
  else
    Error(texts::NotConsistent(WithoutTrailingSlash(*dir), *root));
}

void TProjectManLogic::HTMLDirectoryClick() { DirectoryClick(Edits_.HTMLText); }

void TProjectManLogic::ImagesDirectoryClick() { DirectoryClick(Edits_.ImagesText); }

bool TProjectManLogic::BackgroundImageClick() {
  const std::optional<QString> root = RootForChoosing();
  if (!root) return false;
  TFileDialogRequest request;
  request.Filter = texts::ImageFilter;
  request.InitialDir = *root;
  const QStringList files = Prompter_.OpenDialog(request);
  if (files.isEmpty()) return false;
  Modified_ = true;
  const std::optional<QString> rel = BelowRoot(*root, files.first());
  // The root itself gives an empty relative path; it is accepted as a directory but refused as an
  // image file.
  if (!rel || rel->isEmpty()) {
    Error(texts::NotConsistent(files.first(), *root));
    return false;
  }
  Edits_.Style.ImageText = ProjectRootText(*rel);
  Edits_.Style.UseImage = true;
  return true;
}

void TProjectManLogic::ColorClick(TStyleColor which) {
  if (ShownIndex_ < 0) return;
  TColorDialogRequest request;
  // The dialog opens at the present colour; a chosen colour also switches the override on.
  request.Color = Edits_.Style[which].Color;
  request.FullOpen = true;
  const std::optional<TColorDialogResult> chosen = Prompter_.ColorDialog(request);
  if (!chosen) return;
  Edits_.Style[which] = {true, chosen->Color};
  Modified_ = true;
}

void TProjectManLogic::OverrideClick(TStyleColor which, bool checked) {
  if (ShownIndex_ < 0) return;
  if (checked) {
    ColorClick(which);
    return;
  }
  // Unchecking resets the entry to its default, dropping both the override and its colour.
  Edits_.Style[which] = {};
  Modified_ = true;
}

void TProjectManLogic::UseImageClick(bool checked) {
  if (ShownIndex_ < 0) return;
  // Checking with no image opens the file picker instead; when that is cancelled, UseImage stays
  // as it was.
  if (checked && FromProjectRootText(Edits_.Style.ImageText).isEmpty()) {
    BackgroundImageClick();
    return;
  }
  Edits_.Style.UseImage = checked;
  Modified_ = true;
}

// ---------------------------------------------------------------- saving and closing

bool TProjectManLogic::AcceptNewRoot(const QString& root, QStringList& created) {
  // Only a path starting with '/' is taken; for example, "web/site" is refused.
  if (!root.startsWith('/')) {
    Error(texts::RootNotFullPath(root));
    return false;
  }
  // A path that exists but is not a directory skips the question and goes straight to
  // MakeDirectories.
  if (IsDirectory(root)) return true;
  if (!PathExists(root) && Prompter_.MessageDlg(texts::CreateRootQuestion(root), TMsgDlgType::mtConfirmation,
                                                mbYesNo) != TModalResult::mrYes)
    return false;
  // created collects the directories made here, so Save can remove them again if writing the
  // settings fails.
  if (const std::optional<QString> reason = MakeDirectories(root, &created)) {
    Error(texts::CannotCreate(root, *reason));
    return false;
  }
  return true;
}

bool TProjectManLogic::Save() {
  if (ShownIndex_ < 0) return false;
  // Normalised the same way as in SetRoot, so a root typed with blanks or a trailing slash
  // compares equal to the stored one.
  const QString root = WithoutTrailingSlash(Edits_.Root.trimmed());
  if (root.isEmpty()) {
    Error(texts::NoRoot);
    return false;
  }
  // A root the settings hold already is taken as it is: a disk not mounted
  // now must not keep the user from saving the project's other settings.
  const bool newRoot = root != StoredRoot_;
  QStringList created;
  if (newRoot && !AcceptNewRoot(root, created)) return false;

  TRootDir& p = Project_;
  // The project object is changed before SaveProject; if the write fails, LoadProject below
  // restores it from the file.
  p.Name = Names_[ShownIndex_];
  p.Root = root;
  p.Email = Edits_.Email;
  p.LoginName = Short(Edits_.LoginName);
  p.Password = Short(Edits_.Password);
  p.FTPAddress = Short(Edits_.FTPAddress);
  p.FTPDirectory = Short(Edits_.FTPDirectory);
  p.WWW = Short(Edits_.WWW);
  p.Passive = Edits_.Passive;
  p.Protocol = Edits_.Protocol;
  p.Port = Edits_.Port;
  p.HTML = FromProjectRootText(Edits_.HTMLText);
  p.Images = FromProjectRootText(Edits_.ImagesText);
  p.ColorStyle = BuildColorStyle(Edits_.Style);
  p.ImageStyle = BuildImageStyle(Edits_.Style);
  try {
    p.SaveProject();
  } catch (const EProfileWriteError& e) {
    Error(QString::fromUtf8(e.what()));
    // Only the directories made for this save are removed.
    RemoveDirectories(created);
    // The record in memory goes back to what the file holds; the pages keep the edits.
    p.LoadProject(ShownNumber(), false);
    return false;
  }
  // The file lists name pages below the old root: they go only now that
  // another root is saved, not when the root was merely chosen.
  if (newRoot && ListsToDelete_) {
    try {
      p.DeleteProjectFiles();
    } catch (const EProfileWriteError& e) {
      Error(QString::fromUtf8(e.what()));
    }
  }
  // The page shows the normalised root, and it becomes the new stored root for the next
  // comparison.
  Edits_.Root = StoredRoot_ = root;
  Modified_ = ListsToDelete_ = UnsavedNew_ = false;
  return true;
}

void TProjectManLogic::Apply(TProjectManResult& result) {
  try {
    // By now the shown project has been saved, or was unchanged.
    Project_.ChangeProject(ShownNumber());
  } catch (const EProfileWriteError& e) {
    // The project has changed all the same; only the file missed it.
    Error(QString::fromUtf8(e.what()));
  }
  Applied_ = result.Applied = true;
  // FirstProject marks a dialog that opened with no current project.
  result.FirstProject = StartNumber_ < 1;
}

TProjectManResult TProjectManLogic::OK() {
  TProjectManResult result;
  // Another project shown: save it if modified, then apply; if it is unmodified with an empty
  // root, return to the start project without applying. The start project shown: save it if
  // modified and set Saved. Any other case simply closes.
  if (ShownNumber() != StartNumber_) {
    if (Modified_) {
      // A refused save keeps the dialog open with the user's edits.
      if (!Save()) return result;
      Apply(result);
    } else if (Edits_.Root.isEmpty()) {
      ReturnToStart();
    } else {
      Apply(result);
    }
  } else if (Modified_) {
    if (!Save()) return result;
    result.Saved = true;
  }
  result.Close = true;
  return result;
}

void TProjectManLogic::Close() {
  // After Apply, the project object already holds the applied project, so nothing is reloaded.
  if (!Applied_) ReturnToStart();
}

// Every error is a modal message with OK only; the caller continues once it is closed.
void TProjectManLogic::Error(const QString& text) { Prompter_.MessageDlg(text, TMsgDlgType::mtError, mbOK); }

void TProjectManLogic::CheckInvariants() const {
  // The list has an entry for the shown project, and the project object holds
  // that project (number 0 when none is shown); the start project is one of
  // the list or none; a new project not yet saved is the last entry, modified.
  assert(ShownIndex_ >= -1 && ShownIndex_ < Names_.size());
  assert(Project_.Number == ShownNumber());
  assert(StartNumber_ >= 0 && StartNumber_ <= Names_.size());
  assert(!ListsToDelete_ || ShownIndex_ >= 0);
  assert(!UnsavedNew_ || (Modified_ && ShownIndex_ == Names_.size() - 1));
}

}  // namespace vesnor
