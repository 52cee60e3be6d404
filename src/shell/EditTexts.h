#pragma once
// The editor window's fixed texts: questions, messages, dialog titles and filters.

#include <QString>

namespace vesnor::edittexts {

inline const QString Untitled = QStringLiteral("Untitled");

// Closing a modified window.
inline QString SaveChanges(const QString& caption) { return QStringLiteral("Save Changes to '%1'?").arg(caption); }
// The control asks before it drops a modified document.
inline QString HasBeenModified(const QString& caption) {
  return caption + QStringLiteral(" has been Modified, Save File?");
}

inline const QString MemberQuestion = QStringLiteral("Do you want to save this file as member of this project?");
inline const QString SavedAnyway = QStringLiteral("File will be saved anyway.");
inline const QString NewProjectFileTitle = QStringLiteral("Please give the name for the new Project File");
inline const QString SaveFilter =
    QStringLiteral("HTML Files (*.html)|*.html|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
inline const QString InsertFileFilter = QStringLiteral(
    "HTML Files (*.htm)(*.html)|*.htm;*.html|Text Files (*.txt)|*.txt|Component Files (*.cmp)|*.cmp|All Files "
    "(*.*)|*.*");

// The Options menu's choice of how the document's bytes are read.
inline const QString EncodingMenu = QStringLiteral("E&ncoding");

inline const QString GotoLineTitle = QStringLiteral("Goto Line Number");
inline const QString GotoLinePrompt = QStringLiteral("Enter Line Number");
inline const QString NumberRequired = QStringLiteral("A number must be entered here");

inline const QString OnlyURLAccepted =
    QStringLiteral("Sorry, only an URL will be accepted.Use File| Open Project File for dropping other files.");
inline const QString WordWebMissing = QStringLiteral("WordWeb is not properly installed.");

// The status panel while the control cannot tell the caret's line yet.
inline QString LineUnknown(int column) { return QStringLiteral("Line ??? Char %1").arg(column); }

}  // namespace vesnor::edittexts
