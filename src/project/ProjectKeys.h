#pragma once
// Section and key names the project model reads and writes, in VESNOR.INI
// and in the per-project file P<n>.INI.

#include <QString>

namespace vesnor::projectkeys {

// VESNOR.INI, section "WebManager"
inline const QString WebManager = QStringLiteral("WebManager");
inline const QString CurrentProject = QStringLiteral("CurrentProject");
inline const QString ProjectCount = QStringLiteral("ProjectCount");
inline const QString RetainOpenFiles = QStringLiteral("RetainOpenFiles");
// Written by the getting-started assistant as the program does at its end.
inline const QString Version = QStringLiteral("Version");
inline const QString VersionLabel = QStringLiteral("Beta 3e");

// VESNOR.INI, project section "Project<n>"
inline const QString Name = QStringLiteral("Name");
inline const QString Root = QStringLiteral("Root");
inline const QString HTML = QStringLiteral("HTML");
inline const QString Images = QStringLiteral("Images");
inline const QString Email = QStringLiteral("Email");
inline const QString LoginName = QStringLiteral("LoginName");
inline const QString Password = QStringLiteral("Password");
// Holds the scrambled password as hexadecimal digits when its bytes cannot
// stand in a profile value as they are (line breaks, zero bytes, edge blanks).
inline const QString PasswordHex = QStringLiteral("PasswordHex");
inline const QString FTPAddress = QStringLiteral("FTPAddress");
inline const QString FTPDirectory = QStringLiteral("FTPDirectory");
// Passive FTP mode ("1", the default) or active mode ("0").
inline const QString Passive = QStringLiteral("Passive");
// "FTP" (the default), "FTPS" or "SFTP", and the port, by default the protocol's.
inline const QString Protocol = QStringLiteral("Protocol");
inline const QString Port = QStringLiteral("Port");
// The FTPS certificate the user chose to trust although it could not be
// verified: "host:port" and its SHA-256 fingerprint, separated by a blank.
inline const QString TrustedCertificate = QStringLiteral("TrustedCertificate");
inline const QString WWW = QStringLiteral("WWW");
inline const QString ColorStyle = QStringLiteral("ColorStyle");
inline const QString ImageStyle = QStringLiteral("ImageStyle");
inline const QString Palette = QStringLiteral("Palette");

// P<n>.INI
inline const QString AllHTML = QStringLiteral("AllHTML");
inline const QString NewHTML = QStringLiteral("NewHTML");

// Values
inline const QString None = QStringLiteral("None");
inline const QString NoPasswordSet = QStringLiteral("NoPasswordSet");
inline const QString ProjectRootPrefix = QStringLiteral("Project_Root:\\");

// "Project" + n
inline QString ProjectSection(int number) { return QStringLiteral("Project") + QString::number(number); }
// n of a section named "Project" + n (letter case aside), else 0.
inline int ProjectNumberOf(const QString& section) {
  const QString prefix = QStringLiteral("Project");
  if (!section.startsWith(prefix, Qt::CaseInsensitive)) return 0;
  bool ok = false;
  const int n = QStringView(section).mid(prefix.size()).toInt(&ok);
  return ok && n > 0 && section.size() > prefix.size() && section[prefix.size()].isDigit() ? n : 0;
}
// "OpenProject" + n + "Files"
inline QString OpenFilesSection(int number) {
  return QStringLiteral("OpenProject") + QString::number(number) + QStringLiteral("Files");
}

}  // namespace vesnor::projectkeys
