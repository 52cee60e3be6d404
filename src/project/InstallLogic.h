#pragma once
// The getting-started assistant's logic ("Getting started"), all but its
// browser page (preview/InstallBrowsers.h): the page flow and the state of
// its buttons, the first project's name and directory, the provider's data
// with the guess from the e-mail address, the files to import, and Finish,
// which writes the first project. The window shows Page() and Buttons() after
// every call, edits Answers(), and hands each click or drop to its call.

#include "project/ProjectTexts.h"

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

namespace vesnor {

class TProfileDocument;
class TPrompter;

enum class TInstallPage { ipBrowser, ipProject, ipInternet, ipFinal, ipImport };

struct TInstallButtons {
  bool Previous = false;
  bool Next = false;
  bool Finish = false;
  bool operator==(const TInstallButtons&) const = default;
};

// The edits of the project and internet pages.
struct TInstallAnswers {
  QString Name = projecttexts::DefaultProjectName;
  QString Domain;           // the provider's domain: the FTP address
  QString UploadDirectory;  // the FTP directory
  QString Email;
  QString Login;  // the FTP login name
};

// The guess from an e-mail address: an empty domain gets the part after its
// last "@", an empty login the part before it. Whether anything was filled.
bool GuessFtpData(const QString& email, QString& domain, QString& login);

struct TImportResult {
  QStringList Added;    // below the homepage directory, in the backslash form
  QStringList Refused;  // elsewhere, or directories
};

class TInstallLogic {
 public:
  // settingsFile: VESNOR.INI, with P1.INI beside it. The homepage directory
  // starts as home, with a new directory named after the project below it.
  TInstallLogic(TPrompter& prompter, QString settingsFile, QString home = QDir::homePath());

  // The first page: the project page when a browser was found, else the
  // browser page, where one can be installed.
  void Start(bool browserFound);
  TInstallPage Page() const { return Page_; }
  TInstallButtons Buttons() const;
  void Next();
  void Previous();
  // "Yes, I already have existing files in:" (true) or "No, I can finish now.".
  bool ExistingFiles() const { return ExistingFiles_; }
  void SetExistingFiles(bool yes) { ExistingFiles_ = yes; }

  TInstallAnswers& Answers() { return Answers_; }
  const TInstallAnswers& Answers() const { return Answers_; }

  // The directory chosen with "Change Directory" (home at first).
  const QString& BaseDirectory() const { return Base_; }
  // Whether the homepage goes into a new directory below it, named after the project.
  bool NewSubdirectory() const { return NewSubdirectory_; }
  void SetNewSubdirectory(bool on) { NewSubdirectory_ = on; }
  // The project's name as a directory name: "/" would name a deeper one, and
  // a name of dots alone the directory itself or the one above.
  QString SubdirectoryName() const;
  // Where the homepage goes, as the project and final pages show it.
  QString HomepageDirectory() const;
  // "Change Directory": the directory picker; the directory chosen becomes
  // the homepage directory itself.
  void ChangeDirectory();

  // Leaving the e-mail edit: the guess, and "Tried to guess your FTP data."
  // when it filled an edit.
  void EmailLeft();

  // Files dropped on the import page, as full paths. Those below the
  // homepage directory are listed; a file dropped twice is listed once.
  TImportResult Import(const QStringList& fullNames);
  // The listed files below the homepage directory as it is now.
  QStringList Imported() const;

  // Checks the answers, makes the homepage directory when it does not exist,
  // registers the imported files in P1.INI (when existing files were
  // chosen), and writes the first project into VESNOR.INI; writeBrowsers
  // adds the browser page's section there. False, with a message and nothing
  // written, for a name that is empty or blanks, a directory that cannot be
  // made, or a settings file that cannot be written.
  bool Finish(const std::function<void(TProfileDocument&)>& writeBrowsers = {});

  void CheckInvariants() const;

 private:
  void WriteSettings(TProfileDocument& settings, const QString& name, const QString& root,
                     const std::function<void(TProfileDocument&)>& writeBrowsers) const;
  void Error(const QString& text);

  TPrompter& Prompter_;
  QString SettingsFile_;
  QString Base_;
  bool NewSubdirectory_ = true;
  TInstallPage Page_ = TInstallPage::ipBrowser;
  bool ReachedFinal_ = false;
  bool ExistingFiles_ = false;
  TInstallAnswers Answers_;
  QStringList ImportedFiles_;  // full paths, in the order dropped
};

}  // namespace vesnor
