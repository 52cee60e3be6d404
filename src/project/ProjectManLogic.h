#pragma once
// The project manager's logic ("Project Manager"): the list of projects, the
// record of the shown project as the four pages edit it, and what OK, Cancel
// and closing make of it. The window fills its controls from Names(),
// ShownIndex() and Edits() after every call, hands each user action to the
// call of the same name, and closes when OK() says so or after Close().
//
// While the dialog is open the project object holds the shown project,
// loaded without remembering, so PrevNumber keeps naming the project the
// user works with; Close() returns to it unless OK applied another. With no
// project shown (none current, none chosen) the pages take no input.

#include "project/PageStyle.h"
#include "project/UploadProtocol.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vesnor {

class TProfileDocument;
class TPrompter;
class TRootDir;

// The edits whose text the user types.
enum class TProjectEdit { peEmail, peLoginName, pePassword, peFTPAddress, peFTPDirectory, peWWW };

// What the four pages show of the shown project.
struct TProjectEdits {
  QString Root;  // "Project Root Directory:", without a "/" at its end
  QString Email;
  QString LoginName;
  QString Password;  // the window masks it
  QString FTPAddress;
  QString FTPDirectory;
  bool Passive = true;  // "Passive mode"
  TUploadProtocol Protocol = upFtp;
  quint16 Port = DefaultPort(upFtp);
  TPageStyle Style;
  QString HTMLText;    // "Project_Root:\" + the page directory below the root
  QString ImagesText;  // the same for the image directory
  QString WWW;
  TProjectEdits();

  QString& Text(TProjectEdit edit);
  const QString& Text(TProjectEdit edit) const;
};

// What OK asks of the main window.
struct TProjectManResult {
  bool Close = false;         // false: a save was refused and the dialog stays open
  bool Applied = false;       // another project is current now (open files, caption,
                              // file dialogs at its page directory)
  bool FirstProject = false;  // ... and none was before: the project commands appear
  bool Saved = false;         // the current project was saved (its name may be new)
};

class TProjectManLogic {
 public:
  TProjectManLogic(TRootDir& project, TPrompter& prompter);

  // Lists the projects and shows the current one; none is shown when no
  // project is current. The palette the colour bar changed is written first,
  // since loading the project again here would lose it.
  void Open();

  const QStringList& Names() const { return Names_; }
  // The shown project's place in the list, -1 for none; its number is one more.
  int ShownIndex() const { return ShownIndex_; }
  int ShownNumber() const { return ShownIndex_ + 1; }
  // The project current when the dialog opened, 0 for none.
  int StartNumber() const { return StartNumber_; }
  const TProjectEdits& Edits() const { return Edits_; }
  bool Modified() const { return Modified_; }

  // Another project chosen in the list. A modified shown project is offered
  // for saving first; when that save is refused the shown project stays and
  // the result is false. A new project the user does not save leaves the list.
  bool Choose(int index);
  // "&New" and "&Rename" (also a double click or a key in the list).
  void New();
  void Rename();

  void SetText(TProjectEdit edit, const QString& text);
  void SetPassive(bool passive);
  // Another protocol takes its own port along unless the user chose one.
  void SetProtocol(TUploadProtocol protocol);
  void SetPort(quint16 port);

  // A click on the root edit: the warning when the project has file lists,
  // then the directory picker. The lists are deleted only when the project is
  // saved with another root.
  void RootClick();
  // A root typed or chosen: the page and image directories start again at it.
  void SetRoot(const QString& root);
  // Clicks on the page directory, image directory and background image edits.
  void HTMLDirectoryClick();
  void ImagesDirectoryClick();
  bool BackgroundImageClick();

  // An "Override" check box clicked into the state checked: set chooses the
  // colour (the box stays clear when that is cancelled), clear drops it.
  void OverrideClick(TStyleColor which, bool checked);
  // A click on a sample text, or a double click on the preview (background).
  void ColorClick(TStyleColor which);
  // "Use image:": set without an image chooses one first.
  void UseImageClick(bool checked);

  // Saves the shown project as its pages show it. False, with a message and
  // nothing written, for an empty root, a new root that is not a full path or
  // cannot be made, or a settings file that cannot be written.
  bool Save();

  TProjectManResult OK();
  // Cancel, or the window closing: back to the start project unless OK has
  // applied the shown one.
  void Close();

  void CheckInvariants() const;

 private:
  void Fill();
  void Load(int number);
  void ReturnToStart();
  void KeepPalette(const TProfileDocument& settings);
  // Offers to save a modified shown project; false when that save was refused.
  bool LeaveShown();
  std::optional<QString> AskName(const QString& caption, const QString& text);
  bool ConfirmRootChange();
  bool AcceptNewRoot(const QString& root, QStringList& created);
  void DirectoryClick(QString& text);
  std::optional<QString> RootForChoosing();
  void Apply(TProjectManResult& result);
  void Error(const QString& text);

  TRootDir& Project_;
  TPrompter& Prompter_;
  QStringList Names_;
  int ShownIndex_ = -1;
  int StartNumber_ = 0;
  TProjectEdits Edits_;
  QString StoredRoot_;  // the shown project's root as the settings hold it
  bool Modified_ = false;
  bool ListsToDelete_ = false;  // the root warning was answered Yes
  bool UnsavedNew_ = false;     // the shown project was made by New and not saved yet
  bool Applied_ = false;
};

}  // namespace vesnor
