#pragma once
// The three browser kinds and the DDE names and items they answer to. Texts
// are exact: browsers match them character for character.

#include <QString>

namespace vesnor {

// In the order of the settings' fields; preview serves them first, third, second.
enum class TBrowserKind { bkNetscape, bkExplorer, bkMosaic };

namespace dde {

inline const QString Netscape = QStringLiteral("Netscape");
inline const QString Iexplore = QStringLiteral("Iexplore");
inline const QString Mosaic = QStringLiteral("Mosaic");

inline const QString OpenURL = QStringLiteral("WWW_OpenURL");
inline const QString Activate = QStringLiteral("WWW_Activate");
inline const QString GetWindowInfo = QStringLiteral("WWW_GetWindowInfo");

// The first kind's open request: the address, then its window and flags.
inline QString NetscapeOpenItem(const QString& address) { return address + QStringLiteral(",,0xFFFFFFFF,0x0,,,"); }
// The second and third kinds' open request: the address in double quotes.
inline QString QuotedOpenItem(const QString& address) {
  return '"' + address + QStringLiteral("\",,0xFFFFFFFF,0x4,,,");
}
inline const QString ActivateItem = QStringLiteral("0xFFFFFFFF,0x0");
// Asks the first kind for the page it shows.
inline const QString WindowInfoItem = QStringLiteral("\"0xFFFFFFFF\"");

}  // namespace dde

// The DDE service name of a kind.
inline QString DdeServiceOf(TBrowserKind kind) {
  switch (kind) {
    case TBrowserKind::bkNetscape:
      return dde::Netscape;
    case TBrowserKind::bkExplorer:
      return dde::Iexplore;
    case TBrowserKind::bkMosaic:
      return dde::Mosaic;
  }
  return {};
}

}  // namespace vesnor
