#pragma once
// The fixed texts of file assembly: the dialog's captions and filters, the
// checks' messages and questions, and why a definition name or a run is
// refused. File names in them show their bytes that are not UTF-8 marked.

#include "platform/ByteText.h"

#include <QString>

namespace vesnor::assemblytexts {

inline const QString Caption = QStringLiteral("Assembly Assistent");
inline const QString NewDefinitionName = QStringLiteral("New Definition Name");
inline const QString RenameDefinitionName = QStringLiteral("Rename Definition Name");
inline const QString PickAFile = QStringLiteral("Pick A File");
inline const QString FileFilter = QStringLiteral(
    "Component Files (*.cmp)|*.cmp|Text Files (*.txt)|*.txt|HTML Files (*.htm)(*.html)|*.htm;*.html|"
    "All Files (*.*)|*.*");

inline QString DoesNotExist(const QString& name) { return ShownText(name) + " does not exist."; }
// The tail's message has always read so.
inline QString TailDoesNotExist(const QString& name) { return ShownText(name) + " does nog exist."; }
inline const QString SwapQuestion = QStringLiteral(
    "The filename specified under body to is smaller than the one specified under body from. Do you want to swap "
    "these values?");
inline const QString UseProjectRoot =
    QStringLiteral("You need to use the Project_Root as root for your target HTML file.");
inline const QString ProceedAnyway =
    QStringLiteral("There are no body files available in the requested range. Proceed anyway?");
inline const QString NoBodyFiles = QStringLiteral("There were no body files in the specified range");
inline QString ReadOnlyName(const QString& fileName) { return ShownText(fileName) + " is read only."; }
inline QString NoBackup(const QString& target) { return ShownText(target) + " is read-only. No backup can be made"; }

// A piece or the target failed: the page under the target's name is the old one.
inline QString PieceUnreadable(const QString& piece, const QString& reason, const QString& target) {
  return ShownText(piece) + " could not be read: " + reason + ". Nothing was written to " + ShownText(target) + ".";
}
inline QString TargetUnwritable(const QString& reason, const QString& target) {
  return reason + ". Nothing was written to " + ShownText(target) + ".";
}

// Definition names the project file could not keep apart from its own sections or from each other.
inline QString ReservedName(const QString& name) {
  return "A definition cannot be called \"" + ShownText(name) +
         "\": the project file keeps its own entries under that name.";
}
inline QString SameName(const QString& other) {
  return "There is a definition called \"" + ShownText(other) +
         "\" already: names that differ only in letter case would share their entries in the project file.";
}

}  // namespace vesnor::assemblytexts
