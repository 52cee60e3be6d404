/*
 * Turns the program's argument list into one start action, with either its files or the text to
 * print. AbsoluteFiles then resolves the saOpen files against a working directory.
 */
#include "shell/CommandLine.h"

#include "platform/BuildInfo.h"

#include <QCommandLineParser>
#include <QDir>

namespace vesnor {

namespace {

const QString HelpText = QStringLiteral(
    "Usage: vesnor [OPTION]... [FILE]...\n"
    "Vesnor, an editor for small web sites written in HTML.\n"
    "\n"
    "Opens each FILE in an editor window: a file inside the current project's\n"
    "root directory as a file of the project, any other as a plain file. A FILE\n"
    "that does not exist yet opens empty and is created when it is first saved.\n"
    "When Vesnor already runs with the same settings, the files open in it.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "\n"
    "Settings are kept in $VESNOR_HOME when set, else in $XDG_CONFIG_HOME/vesnor\n"
    "(~/.config/vesnor).\n");

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // The parse result is checked only after help and version, so an unknown option beside --help
  // still prints help.
  const bool parsed = parser.parse(arguments);
  if (parser.isSet(help)) return {TStartAction::saHelp, {}, HelpText};
  if (parser.isSet(version)) return {TStartAction::saVersion, {}, QStringLiteral("Vesnor %1\n").arg(build::Version)};
  if (!parsed)
    return {TStartAction::saError,
            {},
            QStringLiteral("vesnor: %1\nTry 'vesnor --help' for more information.\n").arg(parser.errorText())};
  // Positional arguments keep their order and may repeat; nothing here checks that they exist.
  return {TStartAction::saOpen, parser.positionalArguments(), {}};
}

QStringList AbsoluteFiles(const QStringList& files, const QString& workingDir) {
  QStringList absolute;
  // absoluteFilePath leaves absolute paths unchanged, and cleanPath then folds the . and .. parts;
  // for example, docs/../a.html from /home/u becomes /home/u/a.html.
  for (const QString& file : files) absolute << QDir::cleanPath(QDir(workingDir).absoluteFilePath(file));
  return absolute;
}

}  // namespace vesnor
