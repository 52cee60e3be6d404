/*
 * Fills a TBrowserSettings from the "Browsers" section of a settings document.
 */
#include "platform/BrowserSettings.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsKeys.h"

namespace vesnor {

TBrowserSettings ReadBrowserSettings(const TProfileDocument& file) {
  using namespace keys;
  // A default-built struct supplies each fallback, so a missing key keeps the declared default:
  // false for the flags, "None" for the paths.
  const TBrowserSettings d;
  TBrowserSettings b;
  b.RunNetscape = file.ReadBool(kBrowsers, kRunNetscape, d.RunNetscape);
  b.RunExplorer = file.ReadBool(kBrowsers, kRunExplorer, d.RunExplorer);
  b.RunMosaic = file.ReadBool(kBrowsers, kRunMosaic, d.RunMosaic);
  b.NetscapePath = file.ReadString(kBrowsers, kNetscape, d.NetscapePath);
  b.ExplorerPath = file.ReadString(kBrowsers, kExplorer, d.ExplorerPath);
  b.MosaicPath = file.ReadString(kBrowsers, kMosaic, d.MosaicPath);
  return b;
}

}  // namespace vesnor
