// What the colour source keeps between paints: states at the rows it
// painted, exact ones and ones lexed on from a guess, which become exact
// when the guess is found right. An edit before such a state must drop it,
// or the rows after the edit keep the colours of the text before it.

#include "editor/HTMLColouring.h"
#include "editor/LineIndex.h"

#include "../syntax/LexerTestSupport.h"
#include "../textengine/EngineTestSupport.h"
#include "ColouredDocument.h"
#include "ScriptBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesnor {
namespace {

using test::KindLetter;

constexpr std::int32_t Rows = 8;

std::string Page() {
  std::string text;
  for (int line = 0; line < 400; ++line)
    text += "<p class=\"row\">line " + std::to_string(line) + " &amp; more</p>\r\n";
  return text;
}

class HTMLColouringTest : public ::testing::Test, protected test::TColouredDocument {
 protected:
  // Reaches so small that a screen far from the text's start is painted
  // from a guess until the count has passed it.
  HTMLColouringTest() : TColouredDocument(Page(), Rows, 512, 256) {}

  // Paints Rows rows from Line as the text viewer does: the kind letter of
  // each painted byte, and the same bytes of the whole text lexed.
  std::pair<std::string, std::string> Paint(std::int32_t Line) {
    Index->SeekLine(Line);
    Colouring->BeginPaint(Index->Cur().Start);
    const std::string reference = test::KindLetters(Model);
    std::string painted, wanted;
    for (std::int32_t row = 0; row < Rows; ++row) {
      const TLineCursor& cur = Index->Cur();
      const auto& styles = Colouring->RowStyles(cur.Start, cur.Count, cur.Next, cur.Count);
      std::int32_t pos = cur.Start;
      for (const TStyleRun& run : styles)
        for (; pos < run.End; ++pos) {
          painted += KindLetter(static_cast<THTMLKind>(run.Style));
          wanted += reference[static_cast<std::size_t>(pos)];
        }
      painted += '|';
      wanted += '|';
      if (Index->IsLastLine()) break;
      Index->NextDisplayLine();
    }
    Colouring->CheckInvariants();
    return {painted, wanted};
  }

  // The screen from Line, checked against the whole text lexed.
  std::string PaintsAsLexed(std::int32_t Line) {
    const auto [painted, wanted] = Paint(Line);
    EXPECT_EQ(painted, wanted) << "painted from line " << Line;
    return painted;
  }

  void CountToTheEnd() {
    while (Index->FormatStep()) {}
  }

  void Insert(std::int32_t Pos, const std::string& Bytes) { test::InsertThrough(*Index, *Doc, Model, Pos, Bytes); }
  std::int32_t LineStart(std::int32_t Line) {
    Index->SeekLine(Line);
    return Index->Cur().Start;
  }
};

// The screen at line 300 is painted from a guess, which the count finds
// right: the states of its rows are kept as exact ones. Then "<!--" is
// typed above them, and later an attribute value opened in the screen's
// first row: the rows after each edit are painted as the text now lexes,
// not from the kept states.
TEST_F(HTMLColouringTest, StatesKeptFromAGuessFoundRightGoWithAnEditBeforeThem) {
  PaintsAsLexed(300);
  EXPECT_TRUE(Colouring->PaintGuessed());
  CountToTheEnd();
  EXPECT_FALSE(Colouring->TakeCorrection());
  const std::string exact = PaintsAsLexed(300);
  EXPECT_FALSE(Colouring->PaintGuessed());

  Insert(LineStart(298), "<!--");
  const std::string commented = PaintsAsLexed(300);
  EXPECT_EQ(commented.find_first_not_of("c|"), std::string::npos) << commented;

  test::DeleteThrough(*Index, *Doc, Model, LineStart(298), 4);
  CountToTheEnd();
  Colouring->TakeCorrection();
  EXPECT_EQ(PaintsAsLexed(300), exact);
  // A value opened in the screen's first row runs on into the rows below,
  // painted from the row after it.
  Insert(LineStart(300) + 15, "<a title=\"");
  EXPECT_NE(PaintsAsLexed(301).substr(0, 20), exact.substr(exact.find('|') + 1, 20));
}

// A guess the count finds wrong keeps none of the states lexed from it,
// and the next paint is exact.
TEST_F(HTMLColouringTest, StatesKeptFromAGuessFoundWrongAreNotUsedAgain) {
  // An open comment far above the screen makes its guess (text) wrong.
  Insert(LineStart(5), "<!--");
  const auto [guessed, wanted] = Paint(300);
  EXPECT_TRUE(Colouring->PaintGuessed());
  EXPECT_NE(guessed, wanted);
  CountToTheEnd();
  EXPECT_TRUE(Colouring->TakeCorrection());
  PaintsAsLexed(300);
  EXPECT_FALSE(Colouring->PaintGuessed());
}

}  // namespace
}  // namespace vesnor
