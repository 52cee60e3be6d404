/*
 * Checks the project summary text: a fixed heading, a blank line, then each of the four values on
 * its own CRLF-ended line, with empty values giving empty lines.
 */
#include "outline/DocStatistics.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(DocStatistics, OneLinePerValue) {
  EXPECT_EQ(DocStatisticsText("Home", "/w/site", "pages", "img").toStdString(),
            "This project's main data...\r\n\r\nHome\r\n/w/site\r\npages\r\nimg\r\n");
}

TEST(DocStatistics, PagesAndImagesInTheRootGiveEmptyLines) {
  EXPECT_EQ(DocStatisticsText("Home", "/w/site", "", "").toStdString(),
            "This project's main data...\r\n\r\nHome\r\n/w/site\r\n\r\n\r\n");
}

}  // namespace
}  // namespace vesnor
