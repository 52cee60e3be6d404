/*
 * Both functions open a Netscape conversation on WWW_GetWindowInfo. The check closes it at once;
 * the request asks for WindowInfoItem, closes afterwards, and turns a missing reply into an empty
 * string.
 */
#include "preview/BrowserPage.h"

#include "preview/BrowserVocabulary.h"
#include "preview/Dde.h"

namespace vesnor {

bool BrowserPageAvailable(TDdeClient& dde) {
  auto conversation = dde.Connect(dde::Netscape, dde::GetWindowInfo);
  if (!conversation) return false;
  conversation->Disconnect();
  return true;
}

std::optional<QString> RequestBrowserPage(TDdeClient& dde) {
  auto conversation = dde.Connect(dde::Netscape, dde::GetWindowInfo);
  if (!conversation) return std::nullopt;
  const QString reply = conversation->Request(dde::WindowInfoItem).value_or(QString());
  conversation->Disconnect();
  return reply;
}

}  // namespace vesnor
