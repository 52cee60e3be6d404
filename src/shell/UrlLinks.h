#pragma once
// Links made from addresses that come from outside: internet shortcut files
// (".URL") dropped on an editor window, and the page a running browser shows
// ("Get URL").

#include "markup/LinkTags.h"

#include <QString>

#include <optional>

namespace vesnor {

class TDdeClient;

// Whether a dropped file is an internet shortcut: its extension is ".URL" in any case.
bool IsInternetShortcut(const QString& fileName);
// The address of an internet shortcut: the URL key of its [InternetShortcut]
// section, up to the line end (CR LF or LF). nullopt when the file cannot be
// read or holds no address.
std::optional<QString> ReadInternetShortcut(const QString& fileName);

// A browser's reply about its page: the address between the first two double
// quotes, the title between the next "[" and "]" (empty without a "[").
struct TBrowserPageInfo {
  QString Address;
  QString Title;
};
TBrowserPageInfo ParseBrowserPage(const QString& reply);

// Get URL: the link to the page the running browser shows, title as its
// text; nullopt when no browser answers or its reply names no address.
std::optional<QString> BrowserPageLink(TDdeClient& dde, int caseStyle);

}  // namespace vesnor
