#include "preview/BrowserPreview.h"

#include "platform/ByteText.h"
#include "platform/ProgramFiles.h"
#include "platform/Prompter.h"
#include "preview/Dde.h"
#include "preview/ProcessStarter.h"
#include "project/BasicProject.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <QDir>

namespace vesnor {

namespace {

// Addresses handed on as they are. Only "http://" was known once; the others
// are just as plainly addresses and would break behind "file:///".
bool IsWebAddress(const QString& s) {
  for (const char* scheme : {"http://", "https://", "ftp://", "file:"})
    if (s.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

QString PreviewAddress(const QString& name) {
  const QString s = ToSlashes(name);
  if (IsWebAddress(s)) return s;
  // A relative name means nothing to a browser; it is taken from the current directory.
  const QString path = s.startsWith('/') ? s : QDir::current().absoluteFilePath(s);
  // Blanks would split the address on a command line, and "#", "?" and "%"
  // would change its meaning: they are escaped, the path's slashes stay. The
  // path's own bytes are escaped, also those of a name that is not UTF-8.
  const QByteArray escaped = FileSystemName(path).toPercentEncoding("/:!$&'()*+,;=@~");
  return QStringLiteral("file://") + QString::fromLatin1(escaped);
}

TBrowserCommand BrowserCommand(const QString& programPath, const QString& address) {
  QStringList arguments = SplitProgramPath(programPath);
  const QString program = arguments.isEmpty() ? programPath : arguments.takeFirst();
  return {program, arguments << address};
}

QString StartFailedMessage(const QString& programPath) {
  return QStringLiteral("Unable to start the browser ") + programPath +
         QStringLiteral(". Please choose its program under Options|Browsers.");
}

TBrowserPreview::TBrowserPreview(const TBrowserSettings& settings, TDdeClient& dde, TProcessStarter& starter,
                                 TPrompter& prompter)
    : Settings_(settings), Dde_(dde), Starter_(starter), Prompter_(prompter) {}

QString NoBrowserMessage(const QString& address) {
  return QStringLiteral("No browser is chosen under Options|Browsers, and the desktop could not open ") + address +
         QStringLiteral(
             " in its default browser. Please install a web browser, or choose its program under "
             "Options|Browsers.");
}

void TBrowserPreview::Test(const QString& name) {
  const QString address = PreviewAddress(name);
  if (!Settings_.RunNetscape && !Settings_.RunMosaic && !Settings_.RunExplorer) {
    OpenWithDesktop(address);
    return;
  }
  if (Settings_.RunNetscape) ServeNetscape(address);
  if (Settings_.RunMosaic) ServeQuoted(TBrowserKind::bkMosaic, Settings_.MosaicPath, address);
  if (Settings_.RunExplorer) ServeQuoted(TBrowserKind::bkExplorer, Settings_.ExplorerPath, address);
}

void TBrowserPreview::ServeNetscape(const QString& address) {
  auto open = Dde_.Connect(dde::Netscape, dde::OpenURL);
  if (!open) {
    Start(Settings_.NetscapePath, address);
    return;
  }
  // The browser wants the request twice; the second reply names its window.
  const QString item = dde::NetscapeOpenItem(address);
  open->Request(item);
  const QString reply = open->Request(item).value_or(QString());
  bool isNumber = false;
  const qlonglong window = reply.trimmed().toLongLong(&isNumber, 10);
  if (isNumber && SetFocus) SetFocus(std::uint16_t(window & 0xFFFF));
  open->Disconnect();
  if (auto activate = Dde_.Connect(dde::Netscape, dde::Activate)) {
    activate->Request(dde::ActivateItem);
    activate->Disconnect();
  }
}

void TBrowserPreview::ServeQuoted(TBrowserKind kind, const QString& programPath, const QString& address) {
  auto open = Dde_.Connect(DdeServiceOf(kind), dde::OpenURL);
  if (!open) {
    Start(programPath, address);
    return;
  }
  open->Request(dde::QuotedOpenItem(address));
  open->Disconnect();
}

void TBrowserPreview::Start(const QString& programPath, const QString& address) {
  if (Busy) Busy(true);
  const TBrowserCommand command = BrowserCommand(programPath, address);
  const bool started = Starter_.StartDetached(command.Program, command.Arguments);
  if (Busy) Busy(false);
  // Nothing would show otherwise: the user pressed Test and saw nothing happen.
  if (!started) Prompter_.MessageDlg(StartFailedMessage(programPath), TMsgDlgType::mtError, mbOK);
}

void TBrowserPreview::OpenWithDesktop(const QString& address) {
  // Called from the event loop when the opener gives up, long after this
  // object is gone: it keeps only the prompter, which lives as long as the program.
  TPrompter& prompter = Prompter_;
  const auto failed = [&prompter, message = NoBrowserMessage(address)] {
    prompter.MessageDlg(message, TMsgDlgType::mtError, mbOK);
  };
  if (Busy) Busy(true);
  const bool started = Starter_.StartWatched(DesktopOpener, {address}, failed);
  if (Busy) Busy(false);
  if (!started) failed();
}

void PreviewFile(const QString& fileName, const TBasicProject* project, const TBrowserSettings& settings,
                 TPrompter& prompter, std::function<void(bool busy)> busy) {
  QString name = fileName;
  const QString& prefix = projectkeys::ProjectRootPrefix;
  if (project && name.startsWith(prefix, Qt::CaseInsensitive)) name = project->FullPath(name.mid(prefix.size()));
  TBrowserPreview preview(settings, PlatformDdeClient(), DefaultProcessStarter(), prompter);
  preview.Busy = std::move(busy);
  preview.Test(name);
}

QString HelpManualFileName() { return HelpManualFile(); }

void ShowHelpIndex(const TBrowserSettings& settings, TPrompter& prompter, std::function<void(bool busy)> busy) {
  PreviewFile(HelpManualFileName(), nullptr, settings, prompter, std::move(busy));
}

}  // namespace vesnor
