// The open editor windows as the search commands number them, over a frame
// context without widgets.
#include "search/OpenWindows.h"

#include "textengine/TextErrors.h"

#include "TestFrame.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TTestFrame;

// Windows are numbered in the order they were opened, and the last one opened is active. A file
// the frame refuses gives -1 and adds nothing. Indexes out of range throw EInternalError.
TEST(OpenWindows, NumberTheFramesWindowsInItsOrder) {
  TTestFrame frame;
  TOpenWindows windows(frame);
  EXPECT_EQ(windows.Count(), 0);
  EXPECT_EQ(windows.Active(), -1);

  EXPECT_EQ(windows.Open("/site/a.htm"), 0);
  EXPECT_EQ(windows.Open("/site/b.htm"), 1);
  EXPECT_EQ(windows.Count(), 2);
  EXPECT_EQ(windows.Active(), 1);
  EXPECT_EQ(windows.FileName(0), "/site/a.htm");
  EXPECT_EQ(windows.LineEnd(0), TLineEnd::leCRLF);

  frame.Unopenable = {"/site/gone.htm"};
  EXPECT_EQ(windows.Open("/site/gone.htm"), -1);
  EXPECT_EQ(windows.Count(), 2);

  EXPECT_THROW(windows.FileName(2), EInternalError);
  EXPECT_THROW(windows.StartAtTop(-1), EInternalError);
}

// StartAtTop makes the window active and moves its caret from 7 to 0.
TEST(OpenWindows, StartAtTopBringsTheWindowToTheFront) {
  TTestFrame frame;
  TOpenWindows windows(frame);
  windows.Open("/site/a.htm");
  windows.Open("/site/b.htm");
  auto& first = static_cast<test::TTestChild&>(*frame.Windows[0]);
  first.CaretAt = 7;
  windows.StartAtTop(0);
  EXPECT_EQ(windows.Active(), 0);
  EXPECT_EQ(first.CaretAt, 0);
}

}  // namespace
}  // namespace vesnor
