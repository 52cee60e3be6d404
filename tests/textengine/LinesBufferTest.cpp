/*
 * Checks the line, width, drawing, bookmark and search behaviour of TEditStream documents against
 * hand-worked values. Every document is opened over a fresh temporary file and measured with one
 * shared fixed-width canvas. Because of that canvas, widths can be counted by hand. Layout drives
 * NextLine from position 0 to the end and collects each line's count, width, next position and
 * result, which most expected tables are written against. Each test builds its own documents, so
 * no test depends on the order the tests run in.
 */
#include "EngineTestSupport.h"

#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vesnor {
namespace {

using test::OpenDocument;
using test::TTempDir;

// Every byte is 1 pixel wide and a default tab step is 8, so widths read as columns.
class LinesBufferTest : public ::testing::Test {
 protected:
  // Each call writes a new numbered file (t1.txt, t2.txt, ...), so a document opened earlier in
  // the same test keeps reading its own file rather than one rewritten under it.
  std::unique_ptr<TEditStream> Open(const std::string& Text) {
    return OpenDocument(Dir, Text, &Canvas, "t" + std::to_string(++Files) + ".txt");
  }
  TTempDir Dir;
  // Every document from Open shares this canvas, so SetCharWidth and SetAllWidths calls in a test
  // change the widths that document measures with.
  TFixedWidthCanvas Canvas{1, 8};
  int Files = 0;
};

// NextLine's outputs for one line: Count bytes laid out, their Width, the position after the line
// and any break it consumed, and NextLine's result, which in these tables is false only for a line
// that runs to the text end.
struct TLine {
  std::int32_t Count;
  std::int64_t Width;
  std::int32_t NextPos;
  bool Ended;
  bool operator==(const TLine&) const = default;
};
// Lets gtest print a mismatching line as {count,width,next,ended} instead of raw bytes.
std::ostream& operator<<(std::ostream& Out, const TLine& L) {
  return Out << "{" << L.Count << "," << L.Width << "," << L.NextPos << "," << L.Ended << "}";
}

// Relies on NextLine moving Pos forward on every call while Pos < Size; a call that did not
// advance would loop here forever.
std::vector<TLine> Layout(TLinesBuffer& Doc) {
  std::vector<TLine> Lines;
  std::int32_t Pos = 0;
  while (Pos < Doc.Size()) {
    TLine L{};
    L.Ended = Doc.NextLine(Pos, L.Width, L.Count);
    L.NextPos = Pos;
    Lines.push_back(L);
  }
  return Lines;
}

TEST_F(LinesBufferTest, NextLineCutsLinesAtBreaksFormFeedsAndTheWrapWidth) {
  // Worked cases: "aaaa bbbb cccc" at width 10 breaks after the second space, so the first line
  // holds 10 bytes, trailing space included. "\tx\n" makes the tab reach stop 8 and x end at 9,
  // with 2 bytes counted and the LF skipped to position 3.
  struct TCase {
    const char* Name;
    std::string Text;
    std::int32_t MaxWidth;
    std::vector<TLine> Lines;
  } const Cases[] = {
      {"CR LF ends a line, not counted", "a\r\nb", 0, {{1, 1, 3, true}, {1, 1, 4, false}}},
      {"a lone CR is a character", "a\rb\n", 0, {{3, 3, 4, true}}},
      {"LF alone", "\n\nx", 0, {{0, 0, 1, true}, {0, 0, 2, true}, {1, 1, 3, false}}},
      {"form feed at a line start is a line", "\fab", 0, {{1, 1, 1, true}, {2, 2, 3, false}}},
      {"form feed after text ends the line before it",
       "ab\fcd",
       0,
       {{2, 2, 2, true}, {1, 1, 3, true}, {2, 2, 5, false}}},
      {"wraps after the last space that fits", "aaaa bbbb cccc", 10, {{10, 10, 10, true}, {4, 4, 14, false}}},
      {"hyphen is a break point", "aaa-bbbbbb", 6, {{4, 4, 4, true}, {6, 6, 10, false}}},
      {"a word longer than the width is cut", "abcdefghijk", 5, {{5, 5, 5, true}, {5, 5, 10, true}, {1, 1, 11, false}}},
      {"spaces never cause a wrap", "ab      ", 3, {{8, 8, 8, false}}},
      {"tab goes to the next default stop", "\tx\n", 0, {{2, 9, 3, true}}},
      {"tab inside a line", "abc\tx", 0, {{5, 9, 5, false}}},
      {"no line end at the text end", "abc", 0, {{3, 3, 3, false}}},
  };
  for (const auto& C : Cases) {
    auto Doc = Open(C.Text);
    Doc->SetMaxWidth(C.MaxWidth);
    EXPECT_EQ(Layout(*Doc), C.Lines) << C.Name;
  }
}

TEST_F(LinesBufferTest, ACrLfPairSplitByTheWindowBorderIsOneLineBreak) {
  // Window 0..4095 ends on the CR; the LF opens the next window.
  auto Doc = Open(std::string(4000, 'a') + "\n" + std::string(94, 'b') + "\r\nc");
  // Text: 4000 a's, LF at 4000, b's at 4001..4094, CR at 4095, LF at 4096, c at 4097. Loading the
  // window at 0 makes it end on the CR, so NextLine has to look past the window to see that the CR
  // starts a CR LF pair.
  Doc->GetCharPtr(0);
  std::int32_t Pos = 4001, Count = 0;
  std::int64_t Width = 0;
  EXPECT_TRUE(Doc->NextLine(Pos, Width, Count));
  EXPECT_EQ(Count, 94);
  EXPECT_EQ(Width, 94);
  EXPECT_EQ(Pos, 4097);
  // Reloads the window at 0 so TextWidth meets the same split. The CR is followed by an LF within
  // the range and is not measured: 94, not 95.
  Doc->GetCharPtr(0);
  EXPECT_EQ(Doc->TextWidth(4001, 4098), 94);
}

TEST_F(LinesBufferTest, NextLineAtOrPastTheEndReportsNoLine) {
  auto Doc = Open("ab");
  // Count starts at -1 so the check proves NextLine writes 0 even when it reports no line.
  std::int32_t Pos = 2, Count = -1;
  std::int64_t Width = -1;
  EXPECT_FALSE(Doc->NextLine(Pos, Width, Count));
  EXPECT_EQ(Count, 0);
  auto Empty = Open("");
  Pos = 0;
  EXPECT_FALSE(Empty->NextLine(Pos, Width, Count));
}

TEST_F(LinesBufferTest, AWidthNarrowerThanOneCharacterStillMakesProgress) {
  // Every byte 3 pixels wide against a limit of 2. Each line still takes one byte of width 3, so
  // "abc de" gives six lines.
  Canvas.SetAllWidths(3, 24);
  auto Doc = Open("abc de");
  Doc->SetMaxWidth(2);
  const auto Lines = Layout(*Doc);
  ASSERT_EQ(Lines.size(), 6u) << "one byte per line instead of endless empty lines";
  EXPECT_EQ(Lines[0], (TLine{1, 3, 1, true}));
}

TEST_F(LinesBufferTest, ExplicitTabStopsComeFirstThenDefaultSteps) {
  auto Doc = Open("a\tb\tc\td");
  // "a\tb": a is 1, the tab goes to 48, b ends at 49. The second tab is past 24, so it takes the
  // next multiple of 8 after 49, which is 56, and c ends at 57. TabCount still reports both
  // positions set.
  Doc->SetTabPositions({0.5, 0.25});  // 48 and 24 pixels at 96 dpi; 24 lies behind and is skipped
  EXPECT_EQ(Doc->TextWidth(0, 3), 49);
  EXPECT_EQ(Doc->TextWidth(0, 5), 57) << "after the explicit stops, multiples of the default tab";
  EXPECT_EQ(Doc->TabCount(), 2);
}

TEST_F(LinesBufferTest, TextWidthMeasuresOneLineUpToItsEnd) {
  // Positions: a0 b1 tab2 c3 CR4 LF5 d6 e7 f8. The range 0..5 stops before the LF, so the CR
  // counts as a character (10). The range 0..99 stops at the CR LF (9).
  auto Doc = Open("ab\tc\r\ndef");
  struct TCase {
    std::int32_t From, To, Width;
  } const Cases[] = {{0, 0, 0}, {0, 1, 1}, {0, 3, 8}, {0, 4, 9}, {0, 5, 10}, {0, 99, 9}, {6, 99, 3}, {7, 8, 1}};
  for (const auto& C : Cases) EXPECT_EQ(Doc->TextWidth(C.From, C.To), C.Width) << C.From << ".." << C.To;
}

TEST_F(LinesBufferTest, AdvanceToWidthStopsAtTheFirstByteThatDoesNotFit) {
  // From 8, "xy\tz" measures x 1, y 2, tab 8, z 9. A limit of 8 lets the tab fit exactly (position
  // 11). A limit of 7 stops before the tab at 10 with width 2. A limit of 100 from 0 stops at the
  // CR LF, position 6.
  auto Doc = Open("abcdef\r\nxy\tz");
  struct TCase {
    std::int32_t Pos, Limit, NewPos, Width;
  } const Cases[] = {
      {0, 3, 3, 3}, {0, 0, 0, 0}, {0, 100, 6, 6}, {2, 1, 3, 1}, {8, 8, 11, 8}, {8, 9, 12, 9}, {8, 7, 10, 2},
  };
  for (const auto& C : Cases) {
    std::int32_t Pos = C.Pos;
    std::int64_t Width = -1;
    EXPECT_TRUE(Doc->AdvanceToWidth(Pos, C.Limit, Width));
    EXPECT_EQ(Pos, C.NewPos) << C.Pos << " limit " << C.Limit;
    EXPECT_EQ(Width, C.Width) << C.Pos << " limit " << C.Limit;
  }
}

// A line wider than 2^31 pixels (a one-line file of some hundred million
// bytes) is measured in 64 bits: its width, a position at a width, a wrap
// point and drawing never wrap around. Drawing stops at the canvas's edge.
TEST_F(LinesBufferTest, LinesWiderThan2ToThe31PixelsAreMeasuredWhole) {
  // 'a' is Wide pixels and the single 'b' at 10000 is B. With B equal to Wide the font stays
  // fixed-pitch; with half of it the font becomes proportional, so both measuring paths are
  // exercised.
  constexpr std::int32_t Wide = 1'000'000;  // 20000 bytes are 2e10 pixels
  constexpr std::int32_t Bytes = 20000;
  std::string Line(Bytes, 'a');
  Line[10000] = 'b';
  for (const bool Proportional : {false, true}) {
    SCOPED_TRACE(Proportional ? "proportional" : "fixed pitch");
    Canvas.SetAllWidths(Wide, 8 * Wide);
    const std::int64_t B = Proportional ? Wide / 2 : Wide;
    Canvas.SetCharWidth('b', static_cast<std::int32_t>(B));
    auto Doc = Open(Line + "\r\nend");
    // 19999 a's plus one b: about 2e10, far beyond int32 range.
    const std::int64_t LineWidth = std::int64_t{Bytes - 1} * Wide + B;

    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    EXPECT_TRUE(Doc->NextLine(Pos, Width, Count));
    EXPECT_EQ(Width, LineWidth);
    EXPECT_EQ(Count, Bytes);
    EXPECT_EQ(Doc->TextWidth(0, Bytes), LineWidth);
    EXPECT_EQ(Doc->TextWidth(0, 15000), std::int64_t{14999} * Wide + B);

    Pos = 0;
    // The first 15000 bytes take 14999*Wide + B, which is at most 15000*Wide, so they fit under
    // the limit. Byte 15000 would add Wide and exceed it.
    EXPECT_TRUE(Doc->AdvanceToWidth(Pos, std::int64_t{15000} * Wide + Wide / 3, Width));
    EXPECT_EQ(Pos, 15000);
    EXPECT_EQ(Width, std::int64_t{14999} * Wide + B);

    // Wrapped near the largest wrap width.
    Doc->SetMaxWidth(std::numeric_limits<std::int32_t>::max());
    // The int32 maximum 2147483647 holds 2147 bytes of 1e6 pixels but not 2148. The b at 10000
    // lies beyond this wrapped line.
    Pos = 0;
    EXPECT_TRUE(Doc->NextLine(Pos, Width, Count));
    EXPECT_EQ(Count, 2147);
    EXPECT_EQ(Width, std::int64_t{2147} * Wide);
    Doc->SetMaxWidth(0);

    // Scrolled far to the right, only what falls on the canvas is drawn.
    Canvas.Width = 5 * Wide;
    Canvas.Drawn.clear();
    // Drawing starts 12000 bytes left of the canvas, which is 5*Wide wide. Every drawn piece must
    // overlap [0, Width), and fewer than half the bytes may be sent to the canvas.
    Doc->DrawText(-std::int64_t{12000} * Wide, 0, Bytes, 0);
    ASSERT_FALSE(Canvas.Drawn.empty());
    std::size_t Drawn = 0;
    for (const auto& P : Canvas.Drawn) {
      EXPECT_GT(std::int64_t{P.X} + std::int64_t{Wide} * static_cast<std::int64_t>(P.Text.size()), 0);
      EXPECT_LT(P.X, Canvas.Width);
      Drawn += P.Text.size();
    }
    EXPECT_LT(Drawn, static_cast<std::size_t>(Bytes) / 2);
    // Restores the canvas width so the proportional pass and later tests are not clipped.
    Canvas.Width = std::numeric_limits<std::int32_t>::max();
  }
}

// The line returned is the one holding the byte before Pos, and only an LF ends a line here.
// Position 3 in "ab\ncd" sits after the LF, so the result is 0. A form feed is passed over, and a
// Pos beyond the end is treated as the text end.
TEST_F(LinesBufferTest, LineStartFindsTheLineOfTheByteBeforePos) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::int32_t Pos, Start;
  } const Cases[] = {
      {"end of the second line", "ab\ncd", 5, 3},
      {"start of a line goes to the previous one", "ab\ncd", 3, 0},
      {"on the line break of the first line", "ab\ncd", 2, 0},
      {"start of the text", "ab\ncd", 0, 0},
      {"beyond the end", "ab\ncd", 99, 3},
      {"after a leading empty line", "\nabc", 1, 0},
      {"inside the line after it", "\nabc", 4, 1},
      {"after an empty CR LF line", "a\r\n\r\nb", 5, 3},
      {"a form feed does not stop the search", "ab\fcd", 5, 0},
  };
  for (const auto& C : Cases) {
    auto Doc = Open(C.Text);
    std::int32_t Pos = C.Pos;
    Doc->LineStart(Pos);
    EXPECT_EQ(Pos, C.Start) << C.Name;
  }
}

TEST_F(LinesBufferTest, LineBreakQueries) {
  // Positions: a0 CR1 LF2 b3 LF4 c5 FF6 d7 CR8, size 9. Both bytes of the CR LF count as a line
  // break. Positions from the size on, and negative ones, report neither a break nor a form feed,
  // and LineBreakBefore returns them unchanged.
  auto Doc = Open("a\r\nb\nc\fd\r");
  struct TCase {
    std::int32_t Pos;
    bool Break, FormFeed;
    std::int32_t Before;
  } const Cases[] = {
      {0, false, false, 0}, {1, true, false, 1},    {2, true, false, 2},    {3, false, false, 0},
      {4, true, false, 4},  {5, false, false, 3},   {6, false, true, 6},    {7, false, false, 5},
      {9, false, false, 9}, {10, false, false, 10}, {-1, false, false, -1},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(Doc->IsLineBreakAt(C.Pos), C.Break) << C.Pos;
    EXPECT_EQ(Doc->IsFormFeedAt(C.Pos), C.FormFeed) << C.Pos;
    EXPECT_EQ(Doc->LineBreakBefore(C.Pos), C.Before) << C.Pos;
  }
}

TEST_F(LinesBufferTest, DrawTextExpandsTabsFromTheStartingXAcrossWindows) {
  auto Doc = Open("ab\tcd\tefg");
  // Draws 8 bytes from position 0 at x 10, y 5. Tab stops count from the starting x: "ab" ends at
  // 12, which is 2 from the start, so the tab moves to 8 from the start (18). "cd" ends at 20, and
  // the next tab moves to 26. Tabs themselves are never sent to the canvas.
  Doc->DrawText(10, 5, 8, 0);
  ASSERT_EQ(Canvas.Drawn.size(), 3u);
  EXPECT_EQ(Canvas.Drawn[0].X, 10);
  EXPECT_EQ(Canvas.Drawn[0].Text, "ab");
  EXPECT_EQ(Canvas.Drawn[1].X, 18);
  EXPECT_EQ(Canvas.Drawn[1].Text, "cd");
  EXPECT_EQ(Canvas.Drawn[2].X, 26);
  EXPECT_EQ(Canvas.Drawn[2].Text, "ef");
  EXPECT_EQ(Canvas.Drawn[2].Y, 5);

  std::string Long(20000, 'x');
  // A letter every 7 bytes makes a misplaced or repeated piece change the joined text.
  for (std::size_t I = 0; I < Long.size(); I += 7) Long[I] = static_cast<char>('a' + I % 26);
  auto Big = Open(Long);
  Canvas.Drawn.clear();
  // Draws 9000 bytes starting at position 2000. With one pixel per byte, each piece's x must equal
  // the bytes drawn before it.
  Big->DrawText(0, 0, 9000, 2000);  // the window holds at most 4096 bytes: three or more pieces
  std::string Joined;
  std::int32_t X = 0;
  for (const auto& P : Canvas.Drawn) {
    EXPECT_EQ(P.X, X) << "each piece starts where the previous one ended";
    X += static_cast<std::int32_t>(P.Text.size());
    Joined += P.Text;
  }
  EXPECT_GE(Canvas.Drawn.size(), 3u);
  EXPECT_EQ(Joined, Long.substr(2000, 9000));
}

TEST_F(LinesBufferTest, FontInformationErrors) {
  TTempDir D;
  // Opened without a canvas: layout and width queries must throw with the messages below.
  auto NoCanvas = OpenDocument(D, "abc");
  std::int32_t Pos = 0, Count = 0;
  std::int64_t Width = 0;
  struct TCase {
    const char* Name;
    std::function<void()> Call;
    std::string Message;
  } const Cases[] = {
      {"layout", [&] { NoCanvas->NextLine(Pos, Width, Count); }, "Unable to access Font Information when required"},
      {"width", [&] { NoCanvas->TextWidth(0, 1); }, "Unable to access Font Information when required"},
      {"actual", [&] { NoCanvas->ActualCharWidth(); }, "Actual Char Width not available"},
      {"average", [&] { NoCanvas->AverageCharWidth(); }, "Average Char Width not available"},
      {"printer", [&] { NoCanvas->PrinterAverageCharWidth(); }, "The Printer's Average Char Width is not available"},
  };
  for (const auto& C : Cases) {
    try {
      C.Call();
      ADD_FAILURE() << C.Name;
    } catch (const std::exception& E) {
      EXPECT_EQ(E.what(), C.Message) << C.Name;
    }
  }
  // CharWidth still answers without a canvas, giving 1 for 'a'.
  EXPECT_EQ(NoCanvas->CharWidth('a'), 1);

  TFixedWidthCanvas Broken;
  // A canvas whose width-table query fails makes NextLine raise ECharWidthError.
  Broken.SetWidthsFail(true);
  auto Doc = OpenDocument(D, "abc", &Broken, "b.txt");
  try {
    Doc->NextLine(Pos, Width, Count);
    FAIL();
  } catch (const ECharWidthError& E) {
    EXPECT_STREQ(E.what(), "Unable to get Font Width Table for specified Font");
  }
}

TEST_F(LinesBufferTest, FontChangesRebuildTheTablesOnNextUse) {
  auto Doc = Open("abc");
  EXPECT_EQ(Doc->TextWidth(0, 3), 3);
  // WidthQueries counts the canvas's width requests. A second measurement must not add to it.
  const int Queries = Canvas.WidthQueries;
  EXPECT_EQ(Doc->TextWidth(0, 3), 3);
  EXPECT_EQ(Canvas.WidthQueries, Queries) << "tables are cached";
  // Changing a width on the attached canvas is seen on the next use: a, b and c measure 1 + 5 + 1
  // = 7.
  Canvas.SetCharWidth('b', 5);
  EXPECT_EQ(Doc->TextWidth(0, 3), 7);
  EXPECT_EQ(Doc->CharWidth('b'), 5);
  Canvas.SetCharWidth('b', 0);
  EXPECT_EQ(Doc->CharWidth('b'), 1) << "a character is at least one pixel wide";
  Doc->SetCanvas(nullptr);
  Canvas.SetCharWidth('b', 9);  // detached: no call back into the buffer
  EXPECT_EQ(Doc->FontInfo(), 0);
}

TEST_F(LinesBufferTest, BookmarksFollowEditsAndDeletedEntriesAreTrimmed) {
  auto Doc = Open("0123456789");
  // Inserting at a bookmark's position moves it: B goes from 5 to 7 and C from 8 to 10, while A
  // before the insertion stays at 2.
  const auto A = Doc->AddBookmark(2), B = Doc->AddBookmark(5), C = Doc->AddBookmark(8);
  Doc->InsertString("xx", 5);
  EXPECT_EQ(Doc->GetBookmark(A), 2);
  EXPECT_EQ(Doc->GetBookmark(B), 7);
  EXPECT_EQ(Doc->GetBookmark(C), 10);
  Doc->Delete(0, 1);
  EXPECT_EQ(Doc->GetBookmark(A), 1);
  EXPECT_EQ(Doc->GetBookmark(99), -1);
  // Deleting a handle that is not last leaves its entry in the table, so the count stays 3.
  Doc->DeleteBookmark(B);
  EXPECT_EQ(Doc->BookmarkCount(), 3);
  Doc->DeleteBookmark(C);
  EXPECT_EQ(Doc->BookmarkCount(), 1) << "the last handle and the -1 entries before it go";
  try {
    Doc->DeleteBookmark(1);
    FAIL();
  } catch (const EBookmarkError& E) {
    EXPECT_STREQ(E.what(), "Invalid Bookmark Handle");
  }
  // With KeepBookmarks set, Clear leaves the bookmark table as is. Without it, Clear empties both
  // the table and the text.
  Doc->SetKeepBookmarks(true);
  Doc->Clear();
  EXPECT_EQ(Doc->BookmarkCount(), 1);
  Doc->SetKeepBookmarks(false);
  Doc->Clear();
  EXPECT_EQ(Doc->BookmarkCount(), 0);
  EXPECT_EQ(Doc->Size(), 0);
}

TEST_F(LinesBufferTest, FindOptionsAndLimits) {
  // Forward matches start at or after From. Backward matches must end at or before From: from 9,
  // the "one" at 8 would end at 10, so the search falls back to 0. Only ASCII letters fold.
  // Underscore and a high byte count as word characters for foWholeWord, and parentheses do not.
  struct TCase {
    const char* Name;
    std::string Text, S;
    TFindOptions Options;
    std::int32_t From;
    std::int32_t Found;  // -1: none
  } const Cases[] = {
      {"forward from the start", "one two one", "one", foDown, 0, 0},
      {"forward skips a match before Pos", "one two one", "one", foDown, 1, 8},
      {"backward ends at or before Pos", "one two one", "one", 0, 10, 8},
      {"backward match may not end after Pos", "one two one", "one", 0, 9, 0},
      {"case folded", "Hello HELLO", "hello", foDown, 1, 6},
      {"match case", "Hello HELLO", "HELLO", foDown | foMatchCase, 0, 6},
      {"match case misses", "Hello", "hello", foDown | foMatchCase, 0, -1},
      {"only ASCII letters fold", "\xC9t\xE9", "\xE9T\xE9", foDown, 0, -1},
      {"bytes next to the letters do not fold", "12345678@[`{12345678", "`{", foDown, 0, 10},
      {"letters with the high bit do not fold",
       "12345678\xC1\xDA"
       "az12345678",
       "az", foDown, 0, 10},
      {"folding in long runs", "12345678ABCDEFGHIJKLMNOPQRSTUVWXYZ", "xyz", foDown, 0, 31},
      {"whole word inside a word", "xaby ab", "ab", foDown | foWholeWord, 0, 5},
      {"whole word after underscore", "_ab", "ab", foDown | foWholeWord, 0, -1},
      {"whole word after a letter byte",
       "\xE0"
       "ab",
       "ab", foDown | foWholeWord, 0, -1},
      {"whole word between parentheses", "(ab)", "ab", foDown | foWholeWord, 0, 1},
      {"whole word at start", "ab cd", "ab", foDown | foWholeWord, 0, 0},
      {"whole word at end, backward", "cd ab", "ab", foWholeWord, 4, 3},
      {"longer than the text", "ab", "abc", foDown, 0, -1},
      {"empty string", "ab", "", foDown, 0, -1},
  };
  for (const auto& C : Cases) {
    auto Doc = Open(C.Text);
    std::int32_t Pos = C.From;
    const bool Found = Doc->Find(Pos, C.S, C.Options);
    EXPECT_EQ(Found, C.Found >= 0) << C.Name;
    if (Found) {
      EXPECT_EQ(Pos, C.Found) << C.Name;
    }
  }
  // 256 bytes is the largest pattern searched. One more byte raises EFindStringError.
  auto Doc = Open(std::string(300, 'a'));
  std::int32_t Pos = 0;
  EXPECT_TRUE(Doc->Find(Pos, std::string(256, 'a'), foDown)) << "256 characters are searched in full";
  try {
    Doc->Find(Pos, std::string(257, 'a'), foDown);
    FAIL();
  } catch (const EFindStringError& E) {
    EXPECT_STREQ(E.what(), "Search String exceeds 256 characters");
  }
}

TEST_F(LinesBufferTest, FindReportsProgressAndCanBeCancelled) {
  auto Doc = Open(std::string(200000, 'x') + "needle");
  std::vector<std::int32_t> Reports;
  // The callback gets a rising progress value and cancels on its second call, so Find returns
  // false without reaching the needle.
  Doc->OnSearchStatus = [&](std::int32_t Done, bool& Cancelled) {
    Reports.push_back(Done);
    Cancelled = Reports.size() == 2;
  };
  std::int32_t Pos = 0;
  EXPECT_FALSE(Doc->Find(Pos, "needle", foDown));
  ASSERT_EQ(Reports.size(), 2u);
  EXPECT_LT(Reports[0], Reports[1]);
  // Without the callback, the same search runs to the end and finds the needle at 200000.
  Doc->OnSearchStatus = nullptr;
  EXPECT_TRUE(Doc->Find(Pos, "needle", foDown));
  EXPECT_EQ(Pos, 200000);
}

TEST_F(LinesBufferTest, MaxTextSizeIsCheckedWhenTheTextIsLoaded) {
  TEditStream Doc;
  // A text of exactly the limit loads. One byte more raises EMaxText and leaves the previous text
  // and a consistent document in place.
  Doc.SetMaxTextSize(10);
  Doc.SetStream(std::make_unique<TFileStream>(Dir.Write("ten", "0123456789"), TFileMode::fmOpenRead));
  EXPECT_EQ(Doc.Size(), 10);
  try {
    Doc.SetStream(std::make_unique<TFileStream>(Dir.Write("eleven", "0123456789a"), TFileMode::fmOpenRead));
    FAIL();
  } catch (const EMaxText& E) {
    EXPECT_STREQ(E.what(), "Stream bigger than maximum permitted text size");
  }
  EXPECT_EQ(test::AllText(Doc), "0123456789") << "the previous text stays";
  Doc.CheckInvariants();
}

}  // namespace
}  // namespace vesnor
