/*
 * Fills a TBrowserDetection in three steps: a Netscape home taken from the WIN.INI [Netscape] ini
 * value, a Mosaic home from the MOSAIC.INI global history file, then the desktop's default HTML
 * browser. The default browser is found by chaining DefaultBrowserDesktopFile, LocateDesktopFile,
 * DesktopExecLine and ExecProgram, each giving empty on failure, which the next one passes on. The
 * order counts: Mosaic's Run flag depends on Netscape's, and a Netscape default browser overwrites
 * the Netscape path found first.
 */
#include "preview/BrowserDetection.h"

#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "preview/BrowserPreferences.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace vesnor {

namespace {

// When xdg-mime takes longer than this, the query counts as failed and no default browser is
// reported.
constexpr int QueryTimeoutMs = 10000;

// Empty is rejected before QFileInfo is built; directories and missing paths also give false.
bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The general escapes of desktop file values.
QString Unescape(const QString& value) {
  // A trailing lone backslash is kept as it is; for example "My\sApp" becomes "My App", while a
  // backslash before a quote stays for ExecProgram.
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    // The escaped character is consumed here, so "\\\\" yields both backslashes without the second
    // one starting a new escape.
    const QChar c = value[++i];
    if (c == 's')
      out += ' ';
    else if (c == 'n')
      out += '\n';
    else if (c == 't')
      out += '\t';
    else if (c == 'r')
      out += '\r';
    else
      out += '\\', out += c;  // left for the quoting rules of Exec
  }
  return out;
}

// Step 3: the desktop's default browser.
void DetectDefaultBrowser(TPrompter& prompter, TBrowserDetection& found) {
  // Each failing step ends detection with a message, except a program that is not a file, which is
  // skipped silently.
  const QString desktopFile = DefaultBrowserDesktopFile();
  if (desktopFile.isEmpty()) {
    prompter.ShowMessage(QStringLiteral("BrowserName could not be found."));
    return;
  }
  const QString program = ExecProgram(DesktopExecLine(LocateDesktopFile(desktopFile)));
  // Also reached when the desktop file cannot be located or has no Exec, because those steps
  // return empty.
  if (program.isEmpty()) {
    prompter.ShowMessage(QStringLiteral("BrowserOpen could not be found in ") + desktopFile + '.');
    return;
  }
  if (!IsFile(program)) return;
  // The match is case-insensitive on the whole path, directories included.
  if (program.toLower().contains(QLatin1String("netscape"))) {
    found.NetscapeFound = found.Browsers.RunNetscape = true;
    found.Browsers.NetscapePath = program;
  } else {
    // Any other default browser is served as the second kind: started with
    // the address, as the system's own browser was.
    found.ExplorerFound = found.Browsers.RunExplorer = true;
    found.Browsers.ExplorerPath = program;
  }
}

}  // namespace

QString DefaultBrowserDesktopFile() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
  // Not starting, timing out, crashing or a nonzero exit all give empty.
  if (!query.waitForFinished(QueryTimeoutMs) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
    return {};
  // The answer may list several files separated by ";": the first one counts.
  return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().section(';', 0, 0).trimmed();
}

QString LocateDesktopFile(const QString& desktopFile) {
  // A name with "/" is refused so the lookup stays inside the applications directories.
  if (desktopFile.isEmpty() || desktopFile.contains('/')) return {};
  QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFile);
  // "vendor-app.desktop" may live as "vendor/app.desktop".
  const qsizetype dash = desktopFile.indexOf('-');
  // Only the first dash splits, and a leading dash does not: "kde4-konqueror.desktop" is retried
  // as "kde4/konqueror.desktop".
  if (path.isEmpty() && dash > 0) {
    const QString nested = desktopFile.left(dash) + '/' + desktopFile.mid(dash + 1);
    path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
  }
  return path;
}

QString DesktopExecLine(const QString& desktopFilePath) {
  QFile file(desktopFilePath);
  if (desktopFilePath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  bool inEntry = false;
  while (!in.atEnd()) {
    // Group headers switch inEntry, so only keys inside [Desktop Entry] are considered, and the
    // first Exec there wins.
    const QString line = in.readLine().trimmed();
    // The key must be exactly "Exec": "ExecFoo=" fails the section check, and "Exec[de]=" fails it
    // too.
    if (line.startsWith('['))
      inEntry = line == QLatin1String("[Desktop Entry]");
    else if (inEntry && line.startsWith(QLatin1String("Exec")) && line.section('=', 0, 0).trimmed() == "Exec")
      return Unescape(line.section('=', 1).trimmed());
  }
  return {};
}

// For example "\"/opt/My App/run\" %u" gives "/opt/My App/run", and "firefox %u" gives the PATH
// lookup of "firefox"; an unterminated quote takes the rest of the line.
QString ExecProgram(const QString& execLine) {
  QString word;
  qsizetype i = 0;
  while (i < execLine.size() && execLine[i].isSpace()) ++i;
  if (i < execLine.size() && execLine[i] == '"') {
    // A quoted program: backslash escapes the next character.
    for (++i; i < execLine.size() && execLine[i] != '"'; ++i) {
      if (execLine[i] == '\\' && i + 1 < execLine.size()) ++i;
      word += execLine[i];
    }
  } else {
    for (; i < execLine.size() && !execLine[i].isSpace(); ++i) word += execLine[i];
  }
  if (word.isEmpty()) return {};
  // A word with a slash is returned unchecked, even when relative; IsFile tests it afterwards.
  if (word.contains('/')) return word;
  return QStandardPaths::findExecutable(word);
}

TBrowserDetection DetectBrowsers(TPrompter& prompter) {
  TBrowserDetection found;
  const QString none = keys::kNone;
  const QString netscapeIni = NetscapeIniValue();
  if (netscapeIni != none) {
    // DirectoryPart keeps the trailing separator; a value without one leaves just "netscape.exe",
    // taken relative to the current directory.
    const QString candidate = DirectoryPart(netscapeIni) + QStringLiteral("netscape.exe");
    if (IsFile(candidate)) {
      found.NetscapeFound = found.Browsers.RunNetscape = true;
      found.Browsers.NetscapePath = candidate;
    }
  }
  const QString history = MosaicHistoryValue();
  if (history != none) {
    const QString candidate = DirectoryPart(history) + QStringLiteral("MOSAIC.EXE");
    if (IsFile(candidate)) {
      found.MosaicFound = true;
      found.Browsers.MosaicPath = candidate;
      // Mosaic is found either way, but it is switched on only when Netscape was not.
      found.Browsers.RunMosaic = !found.Browsers.RunNetscape;
    }
  }
  // Runs last so that a default Netscape can override the WIN.INI path.
  DetectDefaultBrowser(prompter, found);
  return found;
}

}  // namespace vesnor
