/*
 * Maps each browser kind to its settings fields, key, dialog title and file-dialog start
 * directory, and saves the dialog's choices. Save writes the three Run flags into the "Browsers"
 * section, then copies them into the main window's fields. After an install it writes and copies
 * that kind's path too. The INI values are read from the file on every call.
 */
#include "preview/BrowserPreferences.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsDirectory.h"
#include "platform/SettingsKeys.h"

#include <algorithm>

namespace vesnor {

namespace {

// Returns a reference into c, so a caller can set one kind's box.
bool& ChoiceOf(TBrowserChoice& c, TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return c.Netscape;
    case TBrowserKind::bkExplorer:
      return c.Explorer;
    case TBrowserKind::bkMosaic:
      break;
  }
  return c.Mosaic;
}

}  // namespace

// Member pointers, applied with ".*" by PathOf and Save to reach one kind's fields.
TBrowserFields BrowserFieldsOf(TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return {&TBrowserSettings::RunNetscape, &TBrowserSettings::NetscapePath};
    case TBrowserKind::bkExplorer:
      return {&TBrowserSettings::RunExplorer, &TBrowserSettings::ExplorerPath};
    case TBrowserKind::bkMosaic:
      break;
  }
  return {&TBrowserSettings::RunMosaic, &TBrowserSettings::MosaicPath};
}

QString DirectoryPart(const QString& path) {
  // lastIndexOf gives -1 for a missing separator, so left(0) is empty; "C:\\NS\\netscape.ini"
  // gives "C:\\NS\\", and "a/b\\c" gives "a/b\\".
  const qsizetype cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return path.left(cut + 1);
}

QString WinIniFileName() { return SettingsDirectory() + QStringLiteral("WIN.INI"); }
QString MosaicIniFileName() { return SettingsDirectory() + QStringLiteral("MOSAIC.INI"); }

// Opens WIN.INI anew on each call; "None" comes back when the key is absent.
QString NetscapeIniValue() {
  return TProfileFile(WinIniFileName()).ReadString(QStringLiteral("Netscape"), QStringLiteral("ini"), keys::kNone);
}

QString MosaicHistoryValue() {
  return TProfileFile(MosaicIniFileName())
      .ReadString(QStringLiteral("Main"), QStringLiteral("Global History File"), keys::kNone);
}

QString PathKeyOf(TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return keys::kNetscape;
    case TBrowserKind::bkExplorer:
      return keys::kExplorer;
    case TBrowserKind::bkMosaic:
      break;
  }
  return keys::kMosaic;
}

TBrowserPreferences::TBrowserPreferences(TBrowserSettings& fields, TProfileFile& file) : Fields_(fields), File_(file) {}

// The kind is enabled only when its path differs from the "None" value.
bool TBrowserPreferences::Enabled(TBrowserKind kind) const { return PathOf(kind) != QLatin1String(keys::kNone); }

TBrowserChoice TBrowserPreferences::Choice() const {
  return {Fields_.RunNetscape, Fields_.RunExplorer, Fields_.RunMosaic};
}

// The reference points into the main window's fields and follows later saves.
const QString& TBrowserPreferences::PathOf(TBrowserKind kind) const { return Fields_.*BrowserFieldsOf(kind).Path; }

void TBrowserPreferences::Save(const TBrowserChoice& choice, const std::optional<TInstalledBrowser>& installed) {
  TBrowserChoice runs = choice;
  // The installed kind is ticked by its button, whatever its box said.
  if (installed) ChoiceOf(runs, installed->Kind) = true;
  // If a write throws, the fields below stay unchanged, though earlier flags may already be in the
  // file.
  File_.WriteBool(keys::kBrowsers, keys::kRunNetscape, runs.Netscape);
  File_.WriteBool(keys::kBrowsers, keys::kRunExplorer, runs.Explorer);
  File_.WriteBool(keys::kBrowsers, keys::kRunMosaic, runs.Mosaic);
  Fields_.RunNetscape = runs.Netscape;
  Fields_.RunExplorer = runs.Explorer;
  Fields_.RunMosaic = runs.Mosaic;
  if (!installed) return;
  // The path is written only after all flags, and only for the installed kind.
  File_.WriteString(keys::kBrowsers, PathKeyOf(installed->Kind), installed->Path);
  Fields_.*BrowserFieldsOf(installed->Kind).Path = installed->Path;
}

QString TBrowserPreferences::InstallStartDir(TBrowserKind kind) const {
  const QString none = keys::kNone;
  switch (kind) {
    case TBrowserKind::bkNetscape:
      // A stored path wins; with "None" the start directory falls back to the INI value's
      // directory.
      if (Fields_.NetscapePath != none) return DirectoryPart(Fields_.NetscapePath);
      // "None" becomes empty, so the dialog gets no start directory; the INI file is read twice
      // here.
      return DirectoryPart(NetscapeIniValue() == none ? QString() : NetscapeIniValue());
    case TBrowserKind::bkExplorer:
      // Explorer has no INI source, so its dialog always starts with no directory.
      return {};
    case TBrowserKind::bkMosaic:
      if (Fields_.MosaicPath != none) return DirectoryPart(Fields_.MosaicPath);
      return DirectoryPart(MosaicHistoryValue() == none ? QString() : MosaicHistoryValue());
  }
  return {};
}

QString TBrowserPreferences::InstallFilter() { return QStringLiteral("Programs (*)|*|Execute Files (*.exe)|*.exe"); }

QString TBrowserPreferences::InstallTitle(TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return QStringLiteral("Install Netscape");
    case TBrowserKind::bkExplorer:
      return QStringLiteral("Install Explorer");
    case TBrowserKind::bkMosaic:
      break;
  }
  return QStringLiteral("Install Mosaic");
}

}  // namespace vesnor
