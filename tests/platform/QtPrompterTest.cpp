#include "platform/QtPrompter.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(QtPrompter, FiltersBecomeQtFilters) {
  struct Case {
    const char* Filter;
    const char* Expected;
  };
  const Case cases[] = {
      {"HTML Files (*.html)|*.html|All Files (*.*)|*.*", "HTML Files (*.html) (*.html);;All Files (*.*) (*.*)"},
      {"Images|*.gif; *.jpg", "Images (*.gif *.jpg)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TQtPrompter::QtFilter(c.Filter).toStdString(), c.Expected) << c.Filter;
}

}  // namespace
}  // namespace vesnor
