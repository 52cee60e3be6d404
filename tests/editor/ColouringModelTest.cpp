// HTML colouring against a reference: random HTML texts, random edits,
// random scroll positions and random amounts of background counting. Each
// paint walks the rows as the text viewer does (the first row located, the
// colour source asked row by row, the bytes drawn through the lines buffer
// in their styles) and every drawn byte's style is compared with the whole
// text lexed from its start:
// - a paint that started from an exact state equals the reference at once;
// - a paint that had to guess equals it once the count has gone past it,
//   or the source says it was wrong, and the paint after that equals it.
//
// A failure prints its seed and its operations. To replay a run:
//   VESNOR_COLOUR_SEED=<seed> [VESNOR_COLOUR_STEPS=<steps>] editor_text_tests --gtest_filter='ColouringModel*'
// (VESNOR_COLOUR_SEEDS=<first>-<last> runs many; odd seeds wrap lines), or
// a script with VESNOR_COLOUR_SCRIPT="<operations>" [VESNOR_COLOUR_WRAPPED=1].

#include "editor/HTMLColouring.h"
#include "editor/LineIndex.h"

#include "../syntax/LexerTestSupport.h"
#include "../textengine/EngineTestSupport.h"
#include "ColouredDocument.h"
#include "ScriptBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vesnor {
namespace {

using test::KindLetter;

// Small reaches, so that texts of some ten KiB hold guesses.
constexpr std::int32_t ExactReach = 2048;
constexpr std::int32_t GuessReach = 1024;
constexpr std::int32_t Rows = 12;

// Pieces of HTML that random texts and edits are made of: the cases that
// change what follows them ("<!--", a quote, "<script>") come often.
const std::vector<std::string> Pieces = {
    "<p>",
    "</p>",
    "<a href=\"x.htm\">",
    "</a>",
    "<img src='a.gif' alt=b>",
    "<div class=\"c\"\r\n  id=d>",
    "</div>",
    "<!-- note -->",
    "<!--",
    "-->",
    "--",
    "\"",
    "'",
    "<",
    ">",
    "&amp;",
    "&copy",
    "&#169;",
    "<script>",
    "if (a < b) s = \"</p>\";",
    "</script>",
    "<style>p { color: red }</style>",
    "<title>a &lt; b</title>",
    "<textarea><b></textarea>",
    "<![CDATA[ x ]]>",
    "<!DOCTYPE html>",
    "plain words ",
    "more text",
    "\t",
    "\r\n",
    "\n",
    "\r\n\r\n",
    "\f",
    "a < b ",
};

std::string RandomPiece(std::mt19937& Random) {
  return Pieces[std::uniform_int_distribution<std::size_t>(0, Pieces.size() - 1)(Random)];
}

std::string RandomText(std::mt19937& Random, std::size_t Size) {
  std::string text;
  while (text.size() < Size) {
    text += RandomPiece(Random);
    if (Random() % 4 == 0) text += "\r\n";
  }
  return text;
}

using test::Escape;
using test::Unescape;

// One painted screen: the style of each drawn byte by position.
struct TPaint {
  bool Guessed = false;
  std::vector<std::pair<std::int32_t, std::uint8_t>> Bytes;
};

// What the paints met, so a run can tell it tried guesses at all.
struct TTally {
  int Exact = 0, Guessed = 0, Corrected = 0;
};
TTally Tally;

class TColourRun : private test::TColouredDocument {
 public:
  TColourRun(const std::string& Text, bool Wrapped)
      : TColouredDocument(Text, Rows, ExactReach, GuessReach, Wrapped ? 37 : 0) {}

  // i<pos>:<bytes> insert, d<pos>:<count> delete, u undo, f<n> count steps,
  // c count to the end, p<line> paint from a line, s settle (see Settle).
  void Apply(const std::string& Op) {
    Log += Op + " ";
    const char kind = Op[0];
    const std::string arg = Op.substr(1);
    const auto colon = arg.find(':');
    const auto clampPos = [&](std::int32_t P) { return std::clamp(P, 0, Index->TextSize()); };
    switch (kind) {
      case 'i': {
        LastValid = false;
        test::InsertThrough(*Index, *Doc, Model, clampPos(std::stoi(arg.substr(0, colon))),
                            Unescape(arg.substr(colon + 1)));
        break;
      }
      case 'd': {
        LastValid = false;
        const std::int32_t pos = clampPos(std::stoi(arg.substr(0, colon)));
        test::DeleteThrough(*Index, *Doc, Model, pos,
                            std::min(std::stoi(arg.substr(colon + 1)), Index->TextSize() - pos));
        break;
      }
      case 'u': {
        LastValid = false;
        Doc->CloseUndoGroup();
        if (Doc->UndoCount() == 0) break;
        const std::int32_t lowest = Doc->Undo();
        Model = test::AllText(*Doc);
        Index->RebuildFrom(lowest);
        break;
      }
      case 'f':
        for (int i = std::stoi(arg); i > 0; --i) Index->FormatStep();
        break;
      case 'c':
        while (Index->FormatStep()) {}
        break;
      case 'p':
        Paint(std::stoi(arg));
        break;
      case 's':
        Settle();
        break;
      default:
        FAIL() << "unknown operation " << Op;
    }
    ASSERT_NO_THROW(Index->CheckInvariants()) << Log;
    ASSERT_NO_THROW(Colouring->CheckInvariants()) << Log;
  }

  // Paints Rows rows from Line as the text viewer does, and checks them.
  void Paint(std::int32_t Line) {
    PaintLine = std::clamp(Line, 0, std::max(0, Host.Last));
    Index->SeekLine(PaintLine);
    Last = Draw();
    LastValid = true;
    ++(Last.Guessed ? Tally.Guessed : Tally.Exact);
    if (!Last.Guessed) Compare(Last, "an exact paint");
    Guessed = Guessed || Last.Guessed;
  }

  // The count goes to its end; a guess that was wrong is reported, and
  // what was painted from a guess the source did not correct was right.
  void Settle() {
    while (Index->FormatStep()) {}
    const bool corrected = Colouring->TakeCorrection();
    Tally.Corrected += corrected;
    if (Guessed && LastValid && !corrected) Compare(Last, "a guess the source let stand");
    Index->SeekLine(std::min(PaintLine, Host.Last));
    Last = Draw();
    LastValid = true;
    EXPECT_FALSE(Last.Guessed) << "a paint after the count guessed; operations: " << Log;
    Compare(Last, "the paint after the count");
    Guessed = false;
  }

  const std::string& Operations() const { return Log; }
  std::int32_t Size() const { return static_cast<std::int32_t>(Model.size()); }
  std::int32_t Lines() const { return Host.Last; }

 private:
  TPaint Draw() {
    TPaint paint;
    Colouring->BeginPaint(Index->Cur().Start);
    paint.Guessed = Colouring->PaintGuessed();
    for (std::int32_t row = 0; row < Rows; ++row) {
      const TLineCursor& cur = Index->Cur();
      if (cur.IsFormFeed) {
        Colouring->RowStyles(cur.Start, 0, cur.Next, 0);
      } else {
        Canvas.Drawn.clear();
        Doc->DrawText(0, row, cur.Count, cur.Start, Colouring->RowStyles(cur.Start, cur.Count, cur.Next, cur.Count));
        // The drawn pieces hold the row's bytes but its tabs, in order.
        std::int32_t pos = cur.Start;
        for (const auto& piece : Canvas.Drawn) {
          for (const char byte : piece.Text) {
            while (Model[static_cast<std::size_t>(pos)] == '\t') ++pos;
            EXPECT_EQ(Model[static_cast<std::size_t>(pos)], byte) << "drawn byte at " << pos;
            paint.Bytes.emplace_back(pos++, piece.Style);
          }
        }
      }
      if (Index->IsLastLine()) break;
      Index->NextDisplayLine();
    }
    return paint;
  }

  void Compare(const TPaint& Paint, const char* What) {
    std::vector<THTMLRun> runs;
    THTMLLexState state;
    HTMLLexer::Lex(Model.data(), Model.size(), Model.size(), state, runs);
    std::string reference;
    for (const THTMLRun& run : runs) reference.append(static_cast<std::size_t>(run.Length), KindLetter(run.Kind));
    for (const auto& [pos, style] : Paint.Bytes) {
      const char want = reference[static_cast<std::size_t>(pos)];
      const char got = KindLetter(static_cast<THTMLKind>(style));
      if (want == got) continue;
      const std::size_t from = static_cast<std::size_t>(std::max(0, pos - 20));
      ADD_FAILURE() << What << " differs at " << pos << ": " << got << " instead of " << want << "\n  text  "
                    << Escape(Model.substr(from, 40)) << "\n  wants " << reference.substr(from, 40)
                    << "\noperations: " << Log;
      return;
    }
  }

  std::string Log;
  TPaint Last;
  bool LastValid = false;  // no edit since the last paint
  std::int32_t PaintLine = 0;
  bool Guessed = false;
};

// One random operation for a text of Size bytes and Lines lines.
std::string RandomOp(std::mt19937& Random, std::int32_t Size, std::int32_t Lines) {
  const auto below = [&](std::int32_t N) { return static_cast<std::int32_t>(Random() % std::max(1, N)); };
  switch (Random() % 10) {
    case 0:
    case 1:
    case 2:
      return "i" + std::to_string(below(Size + 1)) + ":" + Escape(RandomPiece(Random));
    case 3:
      return "d" + std::to_string(below(Size)) + ":" + std::to_string(1 + below(30));
    case 4:
      return "u";
    case 5:
    case 6:
      return "f" + std::to_string(1 + below(4));
    default:
      return "p" + std::to_string(below(Lines + 1));
  }
}

int EnvInt(const char* Name, int Default) {
  const char* value = std::getenv(Name);
  return value && *value ? std::atoi(value) : Default;
}

std::vector<unsigned> Seeds() {
  if (std::getenv("VESNOR_COLOUR_SEED")) return {static_cast<unsigned>(EnvInt("VESNOR_COLOUR_SEED", 1))};
  unsigned first = 1, last = 6;
  if (const char* range = std::getenv("VESNOR_COLOUR_SEEDS"); range && *range) {
    const std::string text = range;
    const auto dash = text.find('-');
    first = dash == std::string::npos ? 1 : static_cast<unsigned>(std::stoul(text.substr(0, dash)));
    last = static_cast<unsigned>(std::stoul(dash == std::string::npos ? text : text.substr(dash + 1)));
  }
  std::vector<unsigned> seeds;
  for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
  return seeds;
}

TEST(ColouringModel, PaintedColoursEqualTheWholeTextLexed) {
  const int steps = EnvInt("VESNOR_COLOUR_STEPS", 300);
  Tally = {};
  for (const unsigned seed : Seeds()) {
    std::mt19937 random(seed);
    const bool wrapped = seed % 2 == 1;
    TColourRun run(RandomText(random, 8000 + random() % 24000), wrapped);
    for (int step = 0; step < steps; ++step) {
      const std::string op = RandomOp(random, run.Size(), run.Lines());
      run.Apply(op);
      if (step % 40 == 39) run.Apply("s");
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "seed " << seed << (wrapped ? " (wrapped)" : "") << ", step " << step
                      << "; replay with VESNOR_COLOUR_SCRIPT=\"" << run.Operations() << "\"";
        return;
      }
    }
    run.Apply("s");
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed << "; replay with VESNOR_COLOUR_SCRIPT=\"" << run.Operations() << "\"";
      return;
    }
  }
  // The runs painted from exact states and from guesses, and some guesses
  // were wrong and corrected.
  const TTally& tally = Tally;
  std::printf("paints: %d exact, %d guessed; %d corrections\n", tally.Exact, tally.Guessed, tally.Corrected);
  if (!std::getenv("VESNOR_COLOUR_SEED")) {
    EXPECT_GT(tally.Exact, 0);
    EXPECT_GT(tally.Guessed, 0);
    EXPECT_GT(tally.Corrected, 0);
  }
}

// The text comes from the seed, the operations from the script.
TEST(ColouringModel, ReplayOfAScript) {
  const char* script = std::getenv("VESNOR_COLOUR_SCRIPT");
  if (!script) GTEST_SKIP() << "VESNOR_COLOUR_SCRIPT is not set";
  const unsigned seed = static_cast<unsigned>(EnvInt("VESNOR_COLOUR_SEED", 1));
  std::mt19937 random(seed);
  TColourRun run(RandomText(random, 8000 + random() % 24000), EnvInt("VESNOR_COLOUR_WRAPPED", seed % 2) != 0);
  std::istringstream in(script);
  for (std::string op; in >> op && !::testing::Test::HasFailure();) run.Apply(op);
}

}  // namespace
}  // namespace vesnor
