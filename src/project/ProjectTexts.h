#pragma once
// The fixed texts of the project manager, the directory picker and the
// getting-started assistant: captions, questions and messages. Names and
// paths in them show their bytes that are not UTF-8 marked ("\xE9").

#include "platform/ByteText.h"

#include <QString>
#include <QStringList>

namespace vesnor::projecttexts {

// A command that works on the current project, run with none chosen.
inline const QString SelectProjectFirst = QStringLiteral("Sorry, you need to select a project first.");

// ---------------------------------------------------------------- project manager

inline const QString ProjectManagerCaption = QStringLiteral("Project Manager");
inline const QString NewProjectName = QStringLiteral("New Project Name");
inline const QString RenameProjectName = QStringLiteral("Rename Project Name");

inline const QString NoRoot = QStringLiteral("No Project Root Directory was given.");
inline const QString RootWarning =
    QStringLiteral("Changing the Project_Root will have serious repercussions. Continue?");
inline const QString EmptyName = QStringLiteral("Please enter a name for the project.");

// Settings for "name" have changed. Save the new settings?
inline QString SaveQuestion(const QString& name) {
  return QStringLiteral("Settings for ") + '"' + ShownText(name) + '"' + QStringLiteral(" have changed. Save ") +
         QStringLiteral("the new settings?");
}

// A directory or file chosen outside the project's root.
inline QString NotConsistent(const QString& path, const QString& root) {
  return ShownText(path) + QStringLiteral(" is not consistent with the Project Root Directory ") + ShownText(root) +
         '.';
}

inline QString RootNotFullPath(const QString& root) {
  return ShownText(root) + QStringLiteral(" is not a full path. The Project Root Directory must begin with \"/\".");
}

inline QString CreateRootQuestion(const QString& root) {
  return QStringLiteral("The directory ") + ShownText(root) + QStringLiteral(" does not exist. Create it?");
}

inline QString CannotCreate(const QString& dir, const QString& reason) {
  return QStringLiteral("The directory ") + ShownText(dir) + QStringLiteral(" could not be created: ") + reason + '.';
}

// The file dialog of the background image.
inline const QString ImageFilter = QStringLiteral("Gif (*.gif)|*.gif|JPeg (*.jpg)|*.jpg|All Files (*.*)|*.*");

// Tab pages and the sample texts of the Style page.
inline const QStringList PageTitles = {QStringLiteral("Root / E-mail"), QStringLiteral("FTP"), QStringLiteral("Style"),
                                       QStringLiteral("Advanced")};
inline const QString PassiveMode = QStringLiteral("Passive mode");

// ---------------------------------------------------------------- directory picker

inline const QString DefaultDirectoriesCaption = QStringLiteral("Default Directories");
inline const QString NewDirectoryName = QStringLiteral("New Directory Name");
inline const QString EmptyDirectoryName = QStringLiteral("Please enter a name for the new directory.");
inline const QString UnexpectedError = QStringLiteral("Unexpected error.");

// ---------------------------------------------------------------- getting started

inline const QString GettingStartedCaption = QStringLiteral("Getting started");
inline const QString DefaultProjectName = QStringLiteral("My First Homepage");
inline const QString TriedToGuess = QStringLiteral("Tried to guess your FTP data.");

// The group caption of each page, in page order.
inline const QStringList InstallPageCaptions = {
    QStringLiteral("Your internet-browser"), QStringLiteral("Your new project's name and location"),
    QStringLiteral("Your internet provider"), QStringLiteral("Importing existing files"),
    QStringLiteral("Import existing HTML files")};

// The import page's instruction, line by line.
inline const QStringList ImportInstruction = {QStringLiteral("Open the filemanager and drag and drop all "),
                                              QStringLiteral("the HTML files to this window."),
                                              QString(),
                                              QStringLiteral("The HTML files need either to be in the "),
                                              QStringLiteral("directory you have chosen for this project, or "),
                                              QStringLiteral("in a subdirectory from this directory.")};

// The project page's offer of a directory of the project's own.
inline const QString NewSubdirectoryOffer = QStringLiteral("Put it in a new directory named after the project");

}  // namespace vesnor::projecttexts
