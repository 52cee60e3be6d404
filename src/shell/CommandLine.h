#pragma once
// The program's command line: vesnor [FILE...], --help and --version.

#include <QString>
#include <QStringList>

namespace vesnor {

enum class TStartAction { saOpen, saHelp, saVersion, saError };

struct TCommandLine {
  TStartAction Action = TStartAction::saOpen;
  QStringList Files;  // as given, for saOpen
  QString Text;       // what to print: help, version or the error with a hint
};

// Reads the arguments; the first one is the program. Help and version win
// over everything else on the line, so they also work beside options meant
// for the window system. After "--" every argument is a file.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The files as absolute paths, relative ones taken from workingDir.
QStringList AbsoluteFiles(const QStringList& files, const QString& workingDir);

}  // namespace vesnor
