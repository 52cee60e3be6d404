/*
 * Holds the browser page's state. DetectBrowsers fills one TBrowserDetection. The check boxes read
 * and narrow its Run flags through BrowserFieldsOf, and Write copies those flags and the paths
 * into the "Browsers" section. Install starts a software centre found on PATH, or tells the user
 * where to get a browser.
 */
#include "preview/InstallBrowsers.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SettingsKeys.h"
#include "preview/BrowserPreferences.h"
#include "preview/ProcessStarter.h"

#include <QStandardPaths>

namespace vesnor {

TSoftwareTool FindSoftwareTool() {
  // Tried in this order, so where both tools are on PATH, gnome-software is the one started. Each
  // Arguments list is passed whole, so "--search=web browser" reaches the program as one argument.
  const TSoftwareTool known[] = {
      {QStringLiteral("gnome-software"), {QStringLiteral("--search=web browser")}},
      {QStringLiteral("plasma-discover"), {QStringLiteral("--search"), QStringLiteral("web browser")}},
  };
  for (const TSoftwareTool& tool : known) {
    const QString path = QStandardPaths::findExecutable(tool.Program);
    // The full path found replaces the bare name, so Install starts exactly the program that was
    // found.
    if (!path.isEmpty()) return {path, tool.Arguments};
  }
  // An empty Program tells Install that neither tool is installed.
  return {};
}

TInstallBrowsers::TInstallBrowsers(TPrompter& prompter, TProcessStarter& starter)
    : Prompter_(prompter), Starter_(starter) {}

void TInstallBrowsers::Detect() { Found_ = DetectBrowsers(Prompter_); }

bool TInstallBrowsers::Found(TBrowserKind kind) const {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return Found_.NetscapeFound;
    case TBrowserKind::bkExplorer:
      return Found_.ExplorerFound;
    case TBrowserKind::bkMosaic:
      return Found_.MosaicFound;
  }
  return false;
}

bool TInstallBrowsers::Chosen(TBrowserKind kind) const { return Found_.Browsers.*BrowserFieldsOf(kind).Run; }

void TInstallBrowsers::SetChosen(TBrowserKind kind, bool chosen) {
  // A click on a kind that was not found is ignored, and its Run flag keeps what detection set.
  if (Found(kind)) Found_.Browsers.*BrowserFieldsOf(kind).Run = chosen;
}

const QString& TInstallBrowsers::PathOf(TBrowserKind kind) const { return Found_.Browsers.*BrowserFieldsOf(kind).Path; }

void TInstallBrowsers::Install() {
  const TSoftwareTool tool = FindSoftwareTool();
  // A start that fails is handled like a missing tool, so the user gets the message either way.
  if (tool.Program.isEmpty() || !Starter_.StartDetached(tool.Program, tool.Arguments))
    Prompter_.MessageDlg(NoSoftwareTool, TMsgDlgType::mtInformation, mbOK);
}

void TInstallBrowsers::Write(TProfileDocument& settings) const {
  using namespace keys;
  const TBrowserSettings& b = Found_.Browsers;
  // The flags are written first, then the paths; each path is written as detected, even for a kind
  // that is not chosen.
  settings.WriteBool(kBrowsers, kRunNetscape, b.RunNetscape);
  settings.WriteBool(kBrowsers, kRunMosaic, b.RunMosaic);
  settings.WriteBool(kBrowsers, kRunExplorer, b.RunExplorer);
  settings.WriteString(kBrowsers, kNetscape, b.NetscapePath);
  settings.WriteString(kBrowsers, kMosaic, b.MosaicPath);
  settings.WriteString(kBrowsers, kExplorer, b.ExplorerPath);
}

}  // namespace vesnor
