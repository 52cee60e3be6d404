#pragma once
// The "Browsers" section of VESNOR.INI: which outside browsers preview
// starts and where their programs are. The main window reads it at start;
// preview, its preferences dialog and the getting-started assistant use and
// change it.

#include <QString>

namespace vesnor {

class TProfileDocument;

struct TBrowserSettings {
  bool RunNetscape = false;
  bool RunExplorer = false;
  bool RunMosaic = false;
  QString NetscapePath = QStringLiteral("None");
  QString ExplorerPath = QStringLiteral("None");
  QString MosaicPath = QStringLiteral("None");
  bool operator==(const TBrowserSettings&) const = default;
};

TBrowserSettings ReadBrowserSettings(const TProfileDocument& file);

}  // namespace vesnor
