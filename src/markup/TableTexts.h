#pragma once
// The table assistant's fixed texts.

#include <QString>

namespace vesnor::tabletexts {

inline const QString Caption = QStringLiteral("Table Assistant");
inline const QString NoDifferences = QStringLiteral("No Differences were found.");
inline const QString PreviewTitle = QStringLiteral("<TITLE>Preview of your new table</TITLE>");
inline const QString CaptionLineText = QStringLiteral("This is your caption");

// The temporary directory could not be found or made.
inline QString FailedToFind(const QString& directory) {
  return QStringLiteral("Failed to find %1. Preview will not function.").arg(directory);
}
// The preview file could not be written: its full name and the system's reason.
inline QString CannotCreate(const QString& fileName, const QString& reason) {
  return QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, reason);
}

}  // namespace vesnor::tabletexts
