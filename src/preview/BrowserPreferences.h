#pragma once
// What the browser preferences dialog does with its choices: the "Browsers"
// section of the settings file and the main window's fields are kept equal,
// and each "Install" button's file dialog starts in a sensible place.

#include "platform/BrowserSettings.h"
#include "preview/BrowserVocabulary.h"

#include <QString>

#include <optional>

namespace vesnor {

class TProfileFile;

// The three check boxes of the dialog.
struct TBrowserChoice {
  bool Netscape = false;
  bool Explorer = false;
  bool Mosaic = false;
};

// A program chosen with one of the "Install" buttons.
struct TInstalledBrowser {
  TBrowserKind Kind;
  QString Path;
};

// Where a kind's Run flag and program path live in the settings.
struct TBrowserFields {
  bool TBrowserSettings::*Run;
  QString TBrowserSettings::*Path;
};
TBrowserFields BrowserFieldsOf(TBrowserKind kind);

// The directory part of a path, up to and including its last "/" or "\"
// (empty when it has none).
QString DirectoryPart(const QString& path);

// WIN.INI and MOSAIC.INI: looked for in the settings directory.
QString WinIniFileName();
QString MosaicIniFileName();
// WIN.INI [Netscape] ini, and MOSAIC.INI [Main] Global History File; "None" when absent.
QString NetscapeIniValue();
QString MosaicHistoryValue();

class TBrowserPreferences {
 public:
  TBrowserPreferences(TBrowserSettings& fields, TProfileFile& file);

  // The box of a kind may be ticked only when its program is known.
  bool Enabled(TBrowserKind kind) const;
  TBrowserChoice Choice() const;
  const QString& PathOf(TBrowserKind kind) const;

  // Writes RunNetscape, RunExplorer and RunMosaic from choice into the file
  // and the fields, then, after an "Install" button, that kind's program.
  // Raises EProfileWriteError when the file cannot be written.
  void Save(const TBrowserChoice& choice, const std::optional<TInstalledBrowser>& installed = std::nullopt);

  // Where an "Install" button's file dialog starts.
  QString InstallStartDir(TBrowserKind kind) const;
  // The file dialog's filter: programs here carry no extension.
  static QString InstallFilter();
  static QString InstallTitle(TBrowserKind kind);

 private:
  TBrowserSettings& Fields_;
  TProfileFile& File_;
};

// The settings key of a kind's program path: "Netscape", "Explorer" or "Mosaic".
QString PathKeyOf(TBrowserKind kind);

}  // namespace vesnor
