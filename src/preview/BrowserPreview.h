#pragma once
// Showing a document in outside browsers: each browser kind switched on in
// the preferences gets the document's address, through DDE when it is
// running, else by starting its program with the address.

#include "platform/BrowserSettings.h"
#include "preview/BrowserVocabulary.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace vesnor {

class TBasicProject;
class TDdeClient;
class TProcessStarter;
class TPrompter;

// The address of a name: backslashes become slashes; a web address stays as
// it is; any other name becomes a "file:///" address of the absolute path,
// with the characters a URL cannot carry (blanks, "#", "%", "?" ...) escaped.
QString PreviewAddress(const QString& name);

// What starts a browser with an address: its program, then the arguments
// its path brings (see SplitProgramPath), then the address as one argument,
// never cut.
struct TBrowserCommand {
  QString Program;
  QStringList Arguments;
  bool operator==(const TBrowserCommand&) const = default;
};
TBrowserCommand BrowserCommand(const QString& programPath, const QString& address);

class TBrowserPreview {
 public:
  TBrowserPreview(const TBrowserSettings& settings, TDdeClient& dde, TProcessStarter& starter, TPrompter& prompter);

  // Told the window that answered the first kind's open request (the low
  // 16 bits of its reply). This platform has no use for it by default.
  std::function<void(std::uint16_t window)> SetFocus;
  // Told true before a program is started and false after (the hourglass).
  std::function<void(bool busy)> Busy;

  // Shows name in every kind switched on, in the order first, third, second;
  // with none switched on, in the desktop's default browser.
  void Test(const QString& name);

 private:
  void ServeNetscape(const QString& address);
  void ServeQuoted(TBrowserKind kind, const QString& programPath, const QString& address);
  void Start(const QString& programPath, const QString& address);
  void OpenWithDesktop(const QString& address);

  const TBrowserSettings& Settings_;
  TDdeClient& Dde_;
  TProcessStarter& Starter_;
  TPrompter& Prompter_;
};

// The message shown when a browser program cannot be started.
QString StartFailedMessage(const QString& programPath);

// With no browser chosen, pages are handed to the desktop's default browser
// by this program; the message when that cannot show the address either.
inline const QString DesktopOpener = QStringLiteral("xdg-open");
QString NoBrowserMessage(const QString& address);

// Preview of a file as the windows ask for it: a name beginning with
// "Project_Root:\" is taken below the project's root; the platform's DDE and
// real programs serve it.
void PreviewFile(const QString& fileName, const TBasicProject* project, const TBrowserSettings& settings,
                 TPrompter& prompter, std::function<void(bool busy)> busy = {});

// The manual shown by Help Index (beside the program, or where it is installed).
QString HelpManualFileName();
void ShowHelpIndex(const TBrowserSettings& settings, TPrompter& prompter, std::function<void(bool busy)> busy = {});

}  // namespace vesnor
