/*
 * Checks asking a browser registered as the DDE service Netscape for its current page through the
 * platform DDE client. A recording service answers each request and logs every conversation.
 */
#include "preview/BrowserPage.h"

#include "preview/Dde.h"
#include "preview/RecordingDdeService.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

// Checking availability opens and closes one conversation. The request then asks with the quoted
// window item "0xFFFFFFFF" and returns the reply text unchanged.
TEST(BrowserPage, AskedOfTheRunningFirstKindWithTheQuotedWindowItem) {
  TRecordingDdeService netscape;
  netscape.Reply("WWW_GetWindowInfo", "\"0xFFFFFFFF\"", "\"http://example.org/\",\"[Example]\"");
  const auto registration = RegisterDdeService("Netscape", netscape);
  EXPECT_TRUE(BrowserPageAvailable(PlatformDdeClient()));
  EXPECT_EQ(RequestBrowserPage(PlatformDdeClient()), "\"http://example.org/\",\"[Example]\"");
  EXPECT_EQ(netscape.Lines(),
            QStringList({"connect WWW_GetWindowInfo", "disconnect WWW_GetWindowInfo", "connect WWW_GetWindowInfo",
                         "request WWW_GetWindowInfo \"0xFFFFFFFF\"", "disconnect WWW_GetWindowInfo"}));
}

// With no service the answer is nullopt; a registered service that answers nothing gives an empty
// string, so the caller can tell no browser from no reply.
TEST(BrowserPage, NoBrowserNoPageAndATimeOutAnEmptyOne) {
  EXPECT_FALSE(BrowserPageAvailable(PlatformDdeClient()));
  EXPECT_EQ(RequestBrowserPage(PlatformDdeClient()), std::nullopt);
  TRecordingDdeService silent;
  silent.DefaultReply(std::nullopt);
  const auto registration = RegisterDdeService("Netscape", silent);
  EXPECT_EQ(RequestBrowserPage(PlatformDdeClient()), QString());
}

}  // namespace
}  // namespace vesnor
