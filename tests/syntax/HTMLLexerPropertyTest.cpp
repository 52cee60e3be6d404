// Random HTML, rich in the places where lexing is hard, lexed in pieces as
// the line index and the painter will lex it: line by line from the states
// kept at line starts, and cut anywhere. Every way must colour each byte as
// the reference does: the text lexed one byte per call, each call looking
// at everything after it, which leaves nothing to the scans that take many
// bytes at a time.
#include "LexerTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::RunLetters;

std::string RandomHtml(std::mt19937& Random, std::size_t Size) {
  static const std::vector<std::string> Pieces = {
      "<p>",
      "</p>",
      "<div class=\"a b\">",
      "</DIV>",
      "<a href='x?a=1&amp;b=2'>",
      "</a>",
      "<img src=x.gif alt=\"a>b\">",
      "<br/>",
      "<input disabled >",
      "<td width=50>",
      "<b",
      ">",
      "/>",
      "=",
      "\"",
      "'",
      "word",
      "more text",
      " ",
      "  ",
      "\t",
      "\n",
      "\n",
      "\r\n",
      "\r",
      "\f",
      "&amp;",
      "&copy",
      "&#169;",
      "&#xA9;",
      "&#x",
      "&#",
      "&",
      "<",
      "< ",
      "<1",
      "</",
      "</>",
      "</ x>",
      "<!-- c -- d -->",
      "<!--",
      "-->",
      "--!>",
      "--",
      "-",
      "<!---->",
      "<!DOCTYPE html>",
      "<!doc",
      "<!",
      "<![CDATA[",
      "]]>",
      "]",
      "<?php x ?>",
      "<script>",
      "</script>",
      "<script type=\"x\">",
      "</SCRIPT >",
      "<script",
      "</scr",
      "\"</p>\"",
      "if (a < b) {}",
      "<style>",
      "</style>",
      "p > a {}",
      "<title>",
      "</title>",
      "<textarea>",
      "</textarea>",
      "<xmp>",
      "</xmp>",
      "\xE9t\xE9",
      "\xC3\xA9",
      "\x85\xFF",
  };
  std::string Text;
  while (Text.size() < Size) {
    // Now and then a rare piece that changes the rest of the text.
    if (Random() % 400 == 0) {
      Text += "<plaintext>";
      continue;
    }
    Text += Pieces[Random() % Pieces.size()];
  }
  return Text;
}

struct TReference {
  std::string Kinds;                  // one letter per byte
  std::vector<THTMLLexState> States;  // States[i]: the state before byte i (and after the last)
};

TReference LexByteByByte(const std::string& Text) {
  TReference R;
  THTMLLexState State;
  std::vector<THTMLRun> Runs;
  for (std::size_t I = 0; I < Text.size(); ++I) {
    R.States.push_back(State);
    HTMLLexer::Lex(Text.data() + I, 1, Text.size() - I, State, Runs);
    R.Kinds += RunLetters(Runs);
  }
  R.States.push_back(State);
  return R;
}

std::vector<std::size_t> LineStarts(const std::string& Text) {
  std::vector<std::size_t> Starts = {0};
  for (std::size_t I = 0; I < Text.size(); ++I)
    if (Text[I] == '\n') Starts.push_back(I + 1);
  if (Starts.back() == Text.size()) Starts.pop_back();
  return Starts;
}

class LexerPieces : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    std::mt19937 Random(GetParam());
    Text = RandomHtml(Random, 3000);
    Reference = LexByteByByte(Text);
    ASSERT_EQ(Reference.Kinds.size(), Text.size());
    for (const THTMLLexState& S : Reference.States) ASSERT_NO_THROW(S.CheckInvariants());
    Starts = LineStarts(Text);
  }
  // Lexes Text[From .. To - 1] from State with the bytes up to Available.
  std::string Piece(std::size_t From, std::size_t To, std::size_t Available, THTMLLexState& State) {
    HTMLLexer::Lex(Text.data() + From, To - From, Available - From, State, Runs);
    return RunLetters(Runs);
  }
  std::size_t LineEnd(std::size_t Line) const { return Line + 1 < Starts.size() ? Starts[Line + 1] : Text.size(); }

  std::string Text;
  TReference Reference;
  std::vector<std::size_t> Starts;
  std::vector<THTMLRun> Runs;
};

TEST_P(LexerPieces, WholeTextInOneCall) {
  THTMLLexState State;
  EXPECT_EQ(Piece(0, Text.size(), Text.size(), State), Reference.Kinds);
  EXPECT_EQ(State, Reference.States.back());
}

// Line by line, each line on its own (nothing after it to look at), from
// the state the line before left; the state at every line start is the one
// to keep, and lexing from a kept state colours the rest alike.
TEST_P(LexerPieces, LineByLineFromKeptStates) {
  std::string Kinds;
  std::vector<THTMLLexState> Kept;
  THTMLLexState State;
  for (std::size_t L = 0; L < Starts.size(); ++L) {
    Kept.push_back(State);
    ASSERT_EQ(State, Reference.States[Starts[L]]) << "line " << L;
    Kinds += Piece(Starts[L], LineEnd(L), LineEnd(L), State);
  }
  EXPECT_EQ(Kinds, Reference.Kinds);

  std::mt19937 Random(GetParam() + 1000);
  for (int Round = 0; Round < 10; ++Round) {
    const std::size_t L = Random() % Starts.size();
    State = Kept[L];
    EXPECT_EQ(Piece(Starts[L], Text.size(), Text.size(), State), Reference.Kinds.substr(Starts[L]))
        << "from line " << L;
  }

  // The walk between kept states needs no runs and ends in the same states.
  State = THTMLLexState{};
  for (std::size_t L = 0; L < Starts.size(); ++L) {
    ASSERT_EQ(State, Kept[L]);
    HTMLLexer::Advance(Text.data() + Starts[L], LineEnd(L) - Starts[L], State);
  }
  EXPECT_EQ(State, Reference.States.back());
}

// Cut anywhere: with the bytes after each cut to look at, every byte gets
// its kind; without them only the last few bytes before a cut may differ,
// and none where the cut follows a blank.
// The state at every cut is exact either way.
TEST_P(LexerPieces, CutAnywhere) {
  std::mt19937 Random(GetParam() + 2000);
  std::vector<std::size_t> Cuts = {0};
  while (Cuts.back() < Text.size()) Cuts.push_back(std::min(Text.size(), Cuts.back() + 1 + Random() % 40));

  std::string Kinds;
  THTMLLexState Ahead, Blind;
  for (std::size_t I = 0; I + 1 < Cuts.size(); ++I) {
    const std::size_t From = Cuts[I], To = Cuts[I + 1];
    Kinds += Piece(From, To, std::min(Text.size(), To + HTMLLexer::MaxLookahead), Ahead);
    const std::string Cut = Piece(From, To, To, Blind);
    const std::size_t Settled = (To - From) > HTMLLexer::MaxLookahead ? To - From - HTMLLexer::MaxLookahead : 0;
    EXPECT_EQ(Cut.substr(0, Settled), Reference.Kinds.substr(From, Settled)) << "piece at " << From;
    if (std::string_view(" \t\r\n\f").find(Text[To - 1]) != std::string_view::npos) {
      EXPECT_EQ(Cut, Reference.Kinds.substr(From, To - From)) << "piece ending in a blank at " << From;
    }
    ASSERT_EQ(Ahead, Reference.States[To]) << "cut at " << To;
    ASSERT_EQ(Blind, Reference.States[To]) << "cut at " << To;
  }
  EXPECT_EQ(Kinds, Reference.Kinds);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LexerPieces, ::testing::Range(1u, 201u));

}  // namespace
}  // namespace vesnor
