#pragma once
// Asking the running first browser kind which page it shows (the editor
// window's "Get URL"). The reply is the browser's text: the address in double
// quotes, then the title in double quotes and brackets.

#include <QString>

#include <optional>

namespace vesnor {

class TDdeClient;

// Whether the browser answers the page question: the conversation is opened
// and closed again at once.
bool BrowserPageAvailable(TDdeClient& dde);

// The browser's reply about its page; nullopt when it is not running.
// A request that timed out gives an empty reply.
std::optional<QString> RequestBrowserPage(TDdeClient& dde);

}  // namespace vesnor
