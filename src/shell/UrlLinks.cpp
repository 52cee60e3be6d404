/*
 * Turns addresses from outside into link text. Shortcut files are known by their extension and
 * scanned for the URL key of their [InternetShortcut] section; a browser's reply is split into
 * address and title, which BrowserPageLink wraps in the tags LinkTags gives.
 */
#include "shell/UrlLinks.h"

#include "preview/BrowserPage.h"

#include <QFile>
#include <QFileInfo>

namespace vesnor {

namespace {

// More than any shortcut file holds; a larger file is no shortcut.
constexpr qint64 MaxShortcutSize = 64 * 1024;

}  // namespace

bool IsInternetShortcut(const QString& fileName) {
  return QFileInfo(fileName).fileName().toUpper().endsWith(QStringLiteral(".URL"));
}

std::optional<QString> ReadInternetShortcut(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Only the first MaxShortcutSize bytes are scanned; a URL key beyond them is not found.
  const QByteArray bytes = file.read(MaxShortcutSize);
  bool inSection = false;
  for (QByteArray line : bytes.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[')) {
      // Every header switches the state, so a later section ends the one that counts.
      inSection = trimmed.compare("[InternetShortcut]", Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    if (!inSection || eq < 0 || line.left(eq).trimmed().compare("URL", Qt::CaseInsensitive) != 0) continue;
    const QString address = QString::fromLatin1(line.mid(eq + 1).trimmed());
    // The first URL key decides: an empty value gives nullopt rather than a search for another.
    if (address.isEmpty()) return std::nullopt;
    return address;
  }
  return std::nullopt;
}

TBrowserPageInfo ParseBrowserPage(const QString& reply) {
  TBrowserPageInfo info;
  qsizetype end = reply.indexOf('"', 1);
  if (end < 0) end = reply.size();
  info.Address = reply.mid(1, end - 1);
  const qsizetype open = reply.indexOf('[', end);
  if (open < 0) return info;
  qsizetype close = reply.indexOf(']', open + 1);
  if (close < 0) close = reply.size();
  info.Title = reply.mid(open + 1, close - open - 1);
  return info;
}

std::optional<QString> BrowserPageLink(TDdeClient& dde, int caseStyle) {
  const std::optional<QString> reply = RequestBrowserPage(dde);
  if (!reply) return std::nullopt;
  const TBrowserPageInfo page = ParseBrowserPage(*reply);
  // A request that timed out brings no address to link to.
  if (page.Address.isEmpty()) return std::nullopt;
  const TTagPair tags = LinkTags(page.Address, caseStyle);
  return tags.Open + page.Title + tags.Close;
}

}  // namespace vesnor
