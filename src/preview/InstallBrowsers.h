#pragma once
// The getting-started assistant's browser page: the browsers found, which of
// them preview is to use, the "Install" buttons, and the "Browsers" section
// that Finish writes (project/InstallLogic.h is the rest of the assistant).
// The page offers each kind's choice only when that kind was found and shows
// each kind's program path ("None" when not found).

#include "preview/BrowserDetection.h"
#include "preview/BrowserVocabulary.h"

#include <QString>
#include <QStringList>

namespace vesnor {

class TProcessStarter;
class TProfileDocument;
class TPrompter;

// A program that installs software, with the arguments that have it look for
// a web browser.
struct TSoftwareTool {
  QString Program;  // empty: none is installed
  QStringList Arguments;
};
// The first of the desktops' software centres found on PATH.
TSoftwareTool FindSoftwareTool();

// Said by an "Install" button where no software centre is installed.
inline const QString NoSoftwareTool = QStringLiteral(
    "No software centre was found on this computer. Install a web browser with your system's package manager "
    "(on Debian: apt install firefox-esr) or from https://www.mozilla.org/firefox/, then choose it under "
    "Options|Browsers.");

class TInstallBrowsers {
 public:
  TInstallBrowsers(TPrompter& prompter, TProcessStarter& starter);

  // Looks for browsers (see DetectBrowsers) and chooses those it marks.
  void Detect();
  void SetDetection(const TBrowserDetection& found) { Found_ = found; }

  bool AnyFound() const { return Found_.AnyFound(); }
  bool Found(TBrowserKind kind) const;
  bool Chosen(TBrowserKind kind) const;
  // Only a kind that was found can be chosen.
  void SetChosen(TBrowserKind kind, bool chosen);
  const QString& PathOf(TBrowserKind kind) const;

  // "Install Netscape", "Install Mosaic" and "Install Explorer" alike: the
  // software centre looks for a web browser, or NoSoftwareTool says where to
  // get one.
  void Install();

  // "RunNetscape", "RunMosaic", "RunExplorer" from the choice, then
  // "Netscape", "Mosaic", "Explorer" as the program paths shown.
  void Write(TProfileDocument& settings) const;

 private:
  TPrompter& Prompter_;
  TProcessStarter& Starter_;
  TBrowserDetection Found_;
};

}  // namespace vesnor
