// What the colour source keeps between paints: states at the rows it
// painted, exact ones and ones lexed on from a guess, which become exact
// when the guess is found right. An edit before such a state must drop it,
// or the rows after the edit keep the colours of the text before it.

#include "editor/HTMLColouring.h"
#include "editor/LineIndex.h"

#include "../syntax/LexerTestSupport.h"
#include "../textengine/EngineTestSupport.h"
#include "ScriptBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesnor {
namespace {

using test::KindLetter;

constexpr std::int32_t Rows = 8;

class THost : public TLineIndexHost {
 public:
  std::int32_t LastLine() const override { return Last; }
  void SetLastLine(std::int32_t Line) override { Last = Line; }
  std::int32_t CaretLine() const override { return 0; }
  std::int32_t LinesPerPage() const override { return 60; }
  std::int32_t VisibleRows() const override { return Rows; }
  void CountRestarted() override {}
  void EstimateCorrected(std::int32_t) override {}
  std::int32_t Last = 0;
};

std::string Page() {
  std::string text;
  for (int line = 0; line < 400; ++line)
    text += "<p class=\"row\">line " + std::to_string(line) + " &amp; more</p>\r\n";
  return text;
}

class HTMLColouringTest : public ::testing::Test {
 protected:
  // Reaches so small that a screen far from the text's start is painted
  // from a guess until the count has passed it.
  HTMLColouringTest() : Model(Page()) {
    Doc = test::OpenDocument(Dir, Model, &Canvas);
    Index = std::make_unique<TLineIndex>(*Doc, Host);
    Colouring = std::make_unique<THTMLColouring>(*Index, 512, 256);
    Index->SetLayer(Colouring.get());
    Index->Reset();
    Index->FormatStep();
  }

  // Paints Rows rows from Line as the text viewer does: the kind letter of
  // each painted byte, and the same bytes of the whole text lexed.
  std::pair<std::string, std::string> Paint(std::int32_t Line) {
    Index->SeekLine(Line);
    Colouring->BeginPaint(Index->Cur().Start);
    std::string reference;
    {
      std::vector<THTMLRun> runs;
      THTMLLexState state;
      HTMLLexer::Lex(Model.data(), Model.size(), Model.size(), state, runs);
      for (const THTMLRun& run : runs) reference.append(static_cast<std::size_t>(run.Length), KindLetter(run.Kind));
    }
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

  void CountToTheEnd() {
    while (Index->FormatStep()) {}
  }

  void Insert(std::int32_t Pos, const std::string& Bytes) { test::InsertThrough(*Index, *Doc, Model, Pos, Bytes); }
  std::int32_t LineStart(std::int32_t Line) {
    Index->SeekLine(Line);
    return Index->Cur().Start;
  }

  test::TTempDir Dir;
  TFixedWidthCanvas Canvas;
  std::unique_ptr<TEditStream> Doc;
  THost Host;
  std::unique_ptr<TLineIndex> Index;
  std::unique_ptr<THTMLColouring> Colouring;
  std::string Model;
};

// The screen at line 300 is painted from a guess, which the count finds
// right: the states of its rows are kept as exact ones. Then "<!--" is
// typed above them, and later an attribute value opened in the screen's
// first row: the rows after each edit are painted as the text now lexes,
// not from the kept states.
TEST_F(HTMLColouringTest, StatesKeptFromAGuessFoundRightGoWithAnEditBeforeThem) {
  const auto guessed = Paint(300);
  EXPECT_TRUE(Colouring->PaintGuessed());
  EXPECT_EQ(guessed.first, guessed.second);
  CountToTheEnd();
  EXPECT_FALSE(Colouring->TakeCorrection());
  const auto exact = Paint(300);
  EXPECT_FALSE(Colouring->PaintGuessed());
  EXPECT_EQ(exact.first, exact.second);

  Insert(LineStart(298), "<!--");
  const auto commented = Paint(300);
  EXPECT_EQ(commented.first, commented.second);
  EXPECT_EQ(commented.first.find_first_not_of("c|"), std::string::npos) << commented.first;

  test::DeleteThrough(*Index, *Doc, Model, LineStart(298), 4);
  CountToTheEnd();
  Colouring->TakeCorrection();
  EXPECT_EQ(Paint(300), exact);
  // A value opened in the screen's first row runs on into the rows below,
  // painted from the row after it.
  Insert(LineStart(300) + 15, "<a title=\"");
  const auto quoted = Paint(301);
  EXPECT_EQ(quoted.first, quoted.second);
  EXPECT_NE(quoted.first.substr(0, 20), exact.first.substr(exact.first.find('|') + 1, 20));
}

// The same after the count: a guess found wrong keeps none of the states
// lexed from it, and the next paint is exact.
TEST_F(HTMLColouringTest, StatesKeptFromAGuessFoundWrongAreNotUsedAgain) {
  // An open comment far above the screen makes its guess (text) wrong.
  Insert(LineStart(5), "<!--");
  const auto guessed = Paint(300);
  EXPECT_TRUE(Colouring->PaintGuessed());
  EXPECT_NE(guessed.first, guessed.second);
  CountToTheEnd();
  EXPECT_TRUE(Colouring->TakeCorrection());
  const auto corrected = Paint(300);
  EXPECT_FALSE(Colouring->PaintGuessed());
  EXPECT_EQ(corrected.first, corrected.second);
}

}  // namespace
}  // namespace vesnor
