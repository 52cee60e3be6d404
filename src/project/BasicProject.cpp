#include "project/BasicProject.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/PasswordScrambler.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <algorithm>

namespace vesnor {

namespace keys = projectkeys;

namespace {

// "Project_Root:\" + dir as stored -> dir; "None" is no directory.
QString WithoutRootPrefix(const QString& value) { return value == keys::None ? QString() : FromProjectRootText(value); }

QString ShortString(const QString& value) {
  const QString cut = value.left(TBasicProject::ShortStringLength);
  return cut == keys::None ? QString() : cut;
}

// Style texts shorter than an attribute ("None" among them) mean no style.
QString StyleText(const QString& value) { return value.size() < 5 ? QString() : value; }

}  // namespace

TBasicProject::TBasicProject(TPrompter& prompter) : Prompter_(prompter) {}

TBasicProject::TBasicProject(TPrompter& prompter, const QString& settingsFile) : Prompter_(prompter) {
  SetSettingsFile(settingsFile);
}

void TBasicProject::SetSettingsFile(const QString& fileName) { SetSettingsFile(TProfileDocument(fileName)); }

void TBasicProject::SetSettingsFile(const TProfileDocument& settings) {
  SettingsFile = settings.FileName();
  LoadSettings(settings);
}

void TBasicProject::LoadSettings() { LoadSettings(TProfileDocument(SettingsFile)); }

void TBasicProject::LoadSettings(const TProfileDocument& file) {
  Number = std::max(0, file.ReadInteger(keys::WebManager, keys::CurrentProject, 0));
  // Read even without a current project: a later save must not shrink the
  // count below projects that exist, and the option must survive the run.
  ProjectCount = UsedProjectCount(file);
  RetainOpenFiles = file.ReadBool(keys::WebManager, keys::RetainOpenFiles, true);
  if (Number == 0) {
    NoProject = true;
    Prompter_.MessageDlg(QStringLiteral("No default project available."), TMsgDlgType::mtInformation, mbOK);
    return;
  }
  NoProject = false;
  OpenFiles = file.ReadNames(keys::OpenFilesSection(Number));
  ReadProject(file);
  // PrevNumber names the project the user works with: the one loaded here, and
  // after each change of project the one SwitchOpenFiles has switched to.
  // Projects the manager dialog only shows are loaded without remembering, so
  // LoadPrevious returns to the working project and SwitchOpenFiles files the
  // open files under it.
  PrevNumber = Number;
  PrevName = Name;
}

int TBasicProject::UsedProjectCount(const TProfileDocument& file) {
  const int stored = file.ReadInteger(keys::WebManager, keys::ProjectCount, 0);
  // A count beyond the sections present (a file edited by hand, or damaged)
  // would offer thousands of empty projects.
  int highest = 0;
  for (const QString& section : file.ReadSections()) highest = std::max(highest, keys::ProjectNumberOf(section));
  return std::min(stored, highest);
}

void TBasicProject::LoadProject(int n, bool remember) {
  TProfileDocument settings(SettingsFile);
  LoadProject(settings, n, remember);
  settings.Save();
}

void TBasicProject::LoadProject(TProfileDocument& settings, int n, bool remember) {
  // A remembering load commits a change of project. While the project manager
  // only shows another project, PrevNumber still names the one the user works
  // with, and that is the one to remember.
  if (remember && (PrevNumber < 1 || PrevNumber == Number)) {
    PrevName = Name;
    PrevNumber = Number;
  }
  Number = n;
  ReadProject(settings);
  if (!remember) return;
  // From now on the settings name this project as the current one, also when
  // there was none before.
  NoProject = Number < 1;
  settings.WriteInteger(keys::WebManager, keys::CurrentProject, Number);
}

void TBasicProject::ReadProject(const TProfileDocument& file) {
  const QString section = keys::ProjectSection(Number);
  const auto read = [&](const QString& key) { return file.ReadString(section, key, keys::None); };

  Name = read(keys::Name);
  const QString root = read(keys::Root);
  Root = root == keys::None ? QString() : root;
  // A project without a root has no files under it, not the last project's.
  RootDir = RootDirOf(Root);
  HTML = WithoutRootPrefix(read(keys::HTML));
  Images = WithoutRootPrefix(read(keys::Images));
  Email = read(keys::Email);
  LoginName = ShortString(read(keys::LoginName));
  FTPAddress = ShortString(read(keys::FTPAddress));
  FTPDirectory = ShortString(read(keys::FTPDirectory));
  WWW = ShortString(read(keys::WWW));
  Passive = file.ReadBool(section, keys::Passive, true);
  Protocol = ProtocolFromName(file.ReadString(section, keys::Protocol, QString()));
  Port = PortOrDefault(file.ReadInteger(section, keys::Port, 0), Protocol);
  TrustedCertificate = file.ReadString(section, keys::TrustedCertificate, QString());

  const QByteArray hex = file.ReadBytes(section, keys::PasswordHex, {});
  const QByteArray stored = file.ReadBytes(section, keys::Password, keys::NoPasswordSet.toLatin1());
  if (hex.isEmpty() && stored == keys::NoPasswordSet.toLatin1())
    Password.clear();
  else
    Password = RestorePassword(stored.left(ShortStringLength), hex).left(ShortStringLength);

  ColorStyle = StyleText(read(keys::ColorStyle));
  ImageStyle = StyleText(read(keys::ImageStyle));
  SetPalette(read(keys::Palette));
}

void TBasicProject::LoadPrevious() { LoadProject(PrevNumber, false); }

void TBasicProject::SaveProject() {
  TProfileDocument file(SettingsFile);
  // Raised in memory only once the file holds it: a refused write changes nothing.
  const int count = std::max(ProjectCount, Number);
  file.WriteInteger(keys::WebManager, keys::ProjectCount, count);

  const QString section = keys::ProjectSection(Number);
  const auto write = [&](const QString& key, const QString& value) { file.WriteString(section, key, value); };
  write(keys::Name, Name);
  // The root keeps its letter case: another case names another directory here.
  RootDir = RootDirOf(Root);
  write(keys::Root, Root);
  write(keys::HTML, ProjectRootText(HTML));
  write(keys::Images, ProjectRootText(Images));
  write(keys::Email, Email);
  write(keys::LoginName, LoginName);
  const TStoredPassword stored = StorePassword(Password);
  file.WriteBytes(section, keys::Password, stored.Password);
  if (stored.PasswordHex.isEmpty())
    file.DeleteKey(section, keys::PasswordHex);
  else
    file.WriteBytes(section, keys::PasswordHex, stored.PasswordHex);
  write(keys::FTPAddress, FTPAddress);
  write(keys::FTPDirectory, FTPDirectory);
  write(keys::WWW, WWW);
  file.WriteBool(section, keys::Passive, Passive);
  write(keys::Protocol, ProtocolName(Protocol));
  file.WriteInteger(section, keys::Port, Port);
  // Only a certificate trusted by hand is remembered; most projects have none.
  if (TrustedCertificate.isEmpty())
    file.DeleteKey(section, keys::TrustedCertificate);
  else
    write(keys::TrustedCertificate, TrustedCertificate);
  write(keys::ColorStyle, ColorStyle);
  write(keys::ImageStyle, ImageStyle);
  write(keys::Palette, GetPalette());
  file.Save();
  ProjectCount = count;
  NoProject = false;
}

void TBasicProject::ClearProject(int n) {
  Number = n;
  Protocol = upFtp;
  Port = DefaultPort(Protocol);
  TrustedCertificate.clear();
  for (QString* field : {&Name, &Root, &HTML, &Images, &Email, &LoginName, &Password, &FTPAddress, &FTPDirectory,
                         &ColorStyle, &ImageStyle})
    field->clear();
  Passive = true;
}

void TBasicProject::SavePalette() {
  if (Number < 1) return;
  TProfileFile(SettingsFile).WriteString(keys::ProjectSection(Number), keys::Palette, GetPalette());
}

void TBasicProject::SaveTrustedCertificate() {
  if (Number < 1) return;
  TProfileFile(SettingsFile).WriteString(keys::ProjectSection(Number), keys::TrustedCertificate, TrustedCertificate);
}

void TBasicProject::SetPalette(const QString& text) {
  Palette.clear();
  if (text.size() < 6) return;
  // Empty pieces (a final comma, a doubled one) are no colours.
  for (const QString& piece : text.split(',')) {
    const QString entry = piece.trimmed();
    if (!entry.isEmpty()) Palette.append(entry);
  }
}

QString TBasicProject::GetPalette() const { return Palette.join(','); }

bool TBasicProject::PaletteCellWidth(int available, int& cellWidth) const {
  const auto n = static_cast<int>(Palette.size());
  if (n == 0 || available < 11) return false;
  cellWidth = available - 1 > 9 * n ? (available - 1) / n : 10;
  return true;
}

QString TBasicProject::ProjectFileName() const { return ProjectFileNameOf(SettingsFile, Number); }

QString ProjectFileNameOf(const QString& settingsFile, int number) {
  const QString dir = settingsFile.left(settingsFile.lastIndexOf('/') + 1);
  return dir + QStringLiteral("P") + QString::number(number) + QStringLiteral(".INI");
}

QString TBasicProject::HTMLDirectory() const { return HTML.isEmpty() ? RootDir : FullPath(HTML); }

QString TBasicProject::ImagesDirectory() const { return Images.isEmpty() ? RootDir : FullPath(Images); }

QString TBasicProject::FullPath(const QString& rel) const { return JoinRoot(RootDir, rel); }

QStringList ProjectNames(const TProfileDocument& settings, int count) {
  QStringList names;
  for (int i = 1; i <= count; ++i) names << settings.ReadString(keys::ProjectSection(i), keys::Name, keys::None);
  return names;
}

QStringList CustomColorsOf(const QStringList& palette) {
  QStringList lines;
  for (qsizetype i = 0; i < palette.size(); ++i)
    lines << QStringLiteral("Color") + QChar(char16_t(u'A' + i)) + QLatin1Char('=') + palette[i];
  return lines;
}

}  // namespace vesnor
