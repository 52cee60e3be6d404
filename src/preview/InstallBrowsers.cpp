#include "preview/InstallBrowsers.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "preview/ProcessStarter.h"
#include "shell/SettingsKeys.h"

#include <QStandardPaths>

namespace vesnor {

TSoftwareTool FindSoftwareTool() {
  const TSoftwareTool known[] = {
      {QStringLiteral("gnome-software"), {QStringLiteral("--search=web browser")}},
      {QStringLiteral("plasma-discover"), {QStringLiteral("--search"), QStringLiteral("web browser")}},
  };
  for (const TSoftwareTool& tool : known) {
    const QString path = QStandardPaths::findExecutable(tool.Program);
    if (!path.isEmpty()) return {path, tool.Arguments};
  }
  return {};
}

TInstallBrowsers::TInstallBrowsers(TPrompter& prompter, TProcessStarter& starter)
    : Prompter_(prompter), Starter_(starter) {}

void TInstallBrowsers::Detect() { Found_ = DetectBrowsers(Prompter_); }

bool TInstallBrowsers::Found(TBrowserKind kind) const {
  switch (kind) {
    case TBrowserKind::bkNetscape: return Found_.NetscapeFound;
    case TBrowserKind::bkExplorer: return Found_.ExplorerFound;
    case TBrowserKind::bkMosaic: return Found_.MosaicFound;
  }
  return false;
}

namespace {

// The Run flag and the program path of a kind, in the settings or a copy.
template <typename TBrowsers>
auto& RunFlagOf(TBrowsers& b, TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape: return b.RunNetscape;
    case TBrowserKind::bkExplorer: return b.RunExplorer;
    case TBrowserKind::bkMosaic: break;
  }
  return b.RunMosaic;
}

template <typename TBrowsers>
auto& PathOf(TBrowsers& b, TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape: return b.NetscapePath;
    case TBrowserKind::bkExplorer: return b.ExplorerPath;
    case TBrowserKind::bkMosaic: break;
  }
  return b.MosaicPath;
}

}  // namespace

bool TInstallBrowsers::Chosen(TBrowserKind kind) const { return RunFlagOf(Found_.Browsers, kind); }

void TInstallBrowsers::SetChosen(TBrowserKind kind, bool chosen) {
  if (Found(kind)) RunFlagOf(Found_.Browsers, kind) = chosen;
}

const QString& TInstallBrowsers::PathOf(TBrowserKind kind) const { return vesnor::PathOf(Found_.Browsers, kind); }

void TInstallBrowsers::Install() {
  const TSoftwareTool tool = FindSoftwareTool();
  if (tool.Program.isEmpty() || !Starter_.StartDetached(tool.Program, tool.Arguments))
    Prompter_.MessageDlg(NoSoftwareTool, TMsgDlgType::mtInformation, mbOK);
}

void TInstallBrowsers::Write(TProfileDocument& settings) const {
  using namespace keys;
  const TBrowserSettings& b = Found_.Browsers;
  settings.WriteBool(kBrowsers, kRunNetscape, b.RunNetscape);
  settings.WriteBool(kBrowsers, kRunMosaic, b.RunMosaic);
  settings.WriteBool(kBrowsers, kRunExplorer, b.RunExplorer);
  settings.WriteString(kBrowsers, kNetscape, b.NetscapePath);
  settings.WriteString(kBrowsers, kMosaic, b.MosaicPath);
  settings.WriteString(kBrowsers, kExplorer, b.ExplorerPath);
}

}  // namespace vesnor
