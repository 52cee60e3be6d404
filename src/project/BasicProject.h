#pragma once
// The record of the current project and its storage in the settings file
// (project sections of VESNOR.INI). TProjectManager adds the file lists and
// the open files, TRootDir the conversions between file names and links.

#include "project/UploadProtocol.h"

#include <QString>
#include <QStringList>

namespace vesnor {

class TProfileDocument;
class TPrompter;

class TBasicProject {
 public:
  // Creates the empty object; SetSettingsFile loads the settings.
  explicit TBasicProject(TPrompter& prompter);
  // Creates the object and runs SetSettingsFile(settingsFile).
  TBasicProject(TPrompter& prompter, const QString& settingsFile);
  TBasicProject(const TBasicProject&) = delete;
  TBasicProject& operator=(const TBasicProject&) = delete;

  // Stores the full path of VESNOR.INI and runs LoadSettings.
  void SetSettingsFile(const QString& fileName);
  // The same from the settings file already read.
  void SetSettingsFile(const TProfileDocument& settings);
  // Reads the current project (or reports that there is none).
  void LoadSettings();
  void LoadSettings(const TProfileDocument& settings);
  // Loads project n. With remember the change is committed: PrevNumber and
  // PrevName keep the project worked with so far (for SwitchOpenFiles), n is
  // written as "CurrentProject" and NoProject no longer holds.
  void LoadProject(int n, bool remember);
  // The same on the settings file in memory; the caller saves it.
  void LoadProject(TProfileDocument& settings, int n, bool remember);
  // LoadProject(PrevNumber, false).
  void LoadPrevious();
  void SaveProject();
  // An empty record numbered n; WWW, Palette and RootDir keep their values,
  // Passive is the default again.
  void ClearProject(int n);
  // Writes the palette into the current project's section.
  void SavePalette();
  // Writes TrustedCertificate alone into the current project's section.
  void SaveTrustedCertificate();

  // Palette from and to its stored text (entries joined by commas).
  void SetPalette(const QString& text);
  QString GetPalette() const;
  // Width of one colour-bar cell for the available width; false when the
  // palette is empty or the width is below 11 pixels.
  bool PaletteCellWidth(int available, int& cellWidth) const;

  // Full path of P<n>.INI of the current project, beside the settings file.
  QString ProjectFileName() const;
  // RootDir + HTML (just RootDir when HTML is empty), as a full path.
  QString HTMLDirectory() const;
  // RootDir + Images (just RootDir when Images is empty), as a full path.
  QString ImagesDirectory() const;
  // The full path of a root-relative name.
  QString FullPath(const QString& rel) const;

  bool NoProject = false;
  QString SettingsFile;
  QString RootDir;  // the root with a trailing "/", empty without a root
  bool RetainOpenFiles = true;
  QStringList OpenFiles;  // full paths of the documents open for this project
  int Number = 0;         // current project, 0 for none
  int ProjectCount = 0;   // highest project number in use (see UsedProjectCount)
  int PrevNumber = 0;     // the project the user works with (see SwitchOpenFiles)
  QString PrevName;
  QStringList Palette;  // "BBGGRR" hexadecimal text per entry
  QString ColorStyle;
  QString ImageStyle;  // root-relative, backslash form
  QString Name;
  QString Root;    // as stored, without a trailing "/"
  QString HTML;    // root-relative page directory, or empty
  QString Images;  // root-relative image directory, or empty
  QString Email;
  QString FTPAddress;  // the five short strings: at most 80 characters
  QString FTPDirectory;
  QString LoginName;
  QString Password;  // always plain in memory
  QString WWW;
  bool Passive = true;  // FTP in passive mode (works behind address translation)
  TUploadProtocol Protocol = upFtp;
  quint16 Port = DefaultPort(upFtp);
  QString TrustedCertificate;  // "host:port fingerprint" of an FTPS certificate trusted by hand

  static constexpr int ShortStringLength = 80;

  // "ProjectCount" of the settings, but no higher than the highest number
  // that has a project section.
  static int UsedProjectCount(const TProfileDocument& settings);

 protected:
  // The record of project Number from the settings.
  void ReadProject(const TProfileDocument& settings);

  TPrompter& Prompter_;
};

// P<n>.INI of project n, beside the settings file.
QString ProjectFileNameOf(const QString& settingsFile, int number);

// The "Name" of projects 1..count ("None" where a project has none), as the
// projects menu lists them.
QStringList ProjectNames(const TProfileDocument& settings, int count);

// "ColorA=" + entry, ... for the colour dialog's custom colours, letters in
// palette order.
QStringList CustomColorsOf(const QStringList& palette);

}  // namespace vesnor
