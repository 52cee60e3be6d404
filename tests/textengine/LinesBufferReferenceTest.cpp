// NextLine, LineStart, TextWidth and Find checked against plain reference
// implementations over a whole string, on random texts made of letters,
// spaces, hyphens, tabs, CR, LF, CR LF and form feeds. The engine reads
// through a 4096-byte window (and searches in larger chunks), so lines and
// matches cross those borders in both directions.
#include "EngineTestSupport.h"
#include "ReferenceFind.h"
#include "ReferenceLayout.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace vesnor {
namespace {

using test::RefFind;
using test::RefNextLine;
using test::TMetrics;
using test::TRefLine;
using test::TTempDir;

std::int32_t RefLineStart(const std::string& T, std::int32_t Pos) {
  const std::int32_t P = std::min(Pos, static_cast<std::int32_t>(T.size()));
  for (std::int32_t J = P - 2; J >= 0; --J)
    if (T[static_cast<std::size_t>(J)] == '\n') return J + 1;
  return 0;
}

std::int64_t RefTextWidth(const std::string& T, std::int32_t From, std::int32_t To, const TMetrics& M) {
  const std::int32_t End = std::min(To, static_cast<std::int32_t>(T.size()));
  std::int64_t Width = 0;
  std::int32_t Count = 0;
  std::size_t TabIndex = 0;
  for (std::int32_t I = From; I < End; ++I) {
    const auto B = static_cast<unsigned char>(T[static_cast<std::size_t>(I)]);
    if (B == '\n') break;
    if (B == '\f') return Count == 0 ? M.Widths[B] : Width;
    if (B == '\r' && I + 1 < End && T[static_cast<std::size_t>(I) + 1] == '\n') break;
    ++Count;
    Width = B == '\t' ? M.Tab(Width, TabIndex) : Width + M.Widths[B];
  }
  return Width;
}

// The position and width AdvanceToWidth reaches from Pos: the bytes of the
// line that fit within Limit, every byte tested, no wrapping.
std::pair<std::int32_t, std::int64_t> RefAdvance(const std::string& T, std::int32_t Pos, std::int32_t Limit,
                                                 const TMetrics& M) {
  const auto N = static_cast<std::int32_t>(T.size());
  std::int32_t Count = 0;
  std::int64_t Width = 0;
  std::size_t TabIndex = 0;
  for (std::int32_t I = Pos; I < N; ++I) {
    const auto B = static_cast<unsigned char>(T[static_cast<std::size_t>(I)]);
    if (B == '\n') break;
    if (B == '\f') {
      if (Count == 0) Width = M.Widths[B];  // a page break is not text, but is measured
      break;
    }
    if (B == '\r' && I + 1 < N && T[static_cast<std::size_t>(I) + 1] == '\n') break;
    const std::int64_t Before = Width;
    ++Count;
    Width = B == '\t' ? M.Tab(Width, TabIndex) : Width + M.Widths[B];
    if (Width > Limit) return {Pos + Count - 1, Before};
  }
  return {Pos + Count, Width};
}

std::string RandomText(std::mt19937& Random, std::size_t Size) {
  static const std::vector<std::string> Pieces = {
      "a", "b", "c",  "m",  "i",  "X",    "Y",  "Z",  "_",  "\xE9", "7",    " ",    " ",
      " ", "-", "\t", "\r", "\n", "\r\n", "\f", "ab", "AB", "word", "Word", "\x0B", "\x01",  // other control bytes are
                                                                                             // ordinary characters
  };
  std::string T;
  while (T.size() < Size) {
    // Long runs without a break now and then, so lines span several windows.
    if (Random() % 8000 == 0) T += std::string(2000 + Random() % 4000, static_cast<char>('a' + Random() % 3));
    T += Pieces[Random() % Pieces.size()];
  }
  return T;
}

class LinesBufferReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas.SetCharWidth('m', 3);
    Canvas.SetCharWidth('i', 1);
    Canvas.SetCharWidth('\f', 5);
    Canvas.GetCharWidths(Metrics.Widths);
    Metrics.DefaultTab = 16;
    Metrics.Stops = {29, 67};  // 0.3 and 0.7 inch at 96 dpi
  }
  std::unique_ptr<TEditStream> Open(const std::string& Text) {
    auto Doc = test::OpenDocument(Dir, Text, &Canvas, "r" + std::to_string(++Files) + ".txt");
    Doc->SetTabPositions({0.3, 0.7});
    return Doc;
  }
  // A text partly edited, so it is read from several pieces and a pending edit.
  std::unique_ptr<TEditStream> OpenEdited(std::mt19937& Random, std::string& Text) {
    auto Doc = Open(Text);
    for (int I = 0; I < 6; ++I) {
      const auto Pos = static_cast<std::int32_t>(Random() % Text.size());
      const std::string Piece = RandomText(Random, 1 + Random() % 2000);
      Doc->InsertString(Piece, Pos);
      Text.insert(static_cast<std::size_t>(Pos), Piece);
    }
    Doc->Delete(100, 50);
    Text.erase(100, 50);
    return Doc;
  }

  TTempDir Dir;
  TFixedWidthCanvas Canvas{2, 16};
  TMetrics Metrics;
  int Files = 0;
};

TEST_F(LinesBufferReferenceTest, NextLineMatchesTheReferenceWhereverTheWindowIs) {
  for (std::uint32_t Seed : {1u, 2u, 3u}) {
    if (Seed == 3) {  // a fixed-pitch font: runs are measured by their length
      Canvas.SetAllWidths(2, 16);
      Canvas.GetCharWidths(Metrics.Widths);
    }
    std::mt19937 Random(Seed);
    std::string Text = RandomText(Random, 30000);
    auto Doc = OpenEdited(Random, Text);
    for (std::int32_t Limit : {0, 40, 7, 1}) {
      Doc->SetMaxWidth(Limit);
      std::int32_t Pos = 0;
      int Lines = 0;
      while (Pos < Doc->Size()) {
        if (Random() % 5 == 0) Doc->GetCharPtr(static_cast<std::int32_t>(Random() % Text.size()));  // move the window
        const TRefLine Expected = RefNextLine(Text, Pos, Limit, Metrics);
        TRefLine Got{};
        const std::int32_t Start = Pos;
        Got.Ended = Doc->NextLine(Pos, Got.Width, Got.Count);
        Got.Next = Pos;
        ASSERT_EQ(Got, Expected) << "seed " << Seed << " limit " << Limit << " line at " << Start;
        ++Lines;
      }
      // From positions that are not line starts too.
      for (int I = 0; I < 200; ++I) {
        std::int32_t P = static_cast<std::int32_t>(Random() % Text.size());
        const TRefLine Expected = RefNextLine(Text, P, Limit, Metrics);
        TRefLine Got{};
        const std::int32_t Start = P;
        Got.Ended = Doc->NextLine(P, Got.Width, Got.Count);
        Got.Next = P;
        ASSERT_EQ(Got, Expected) << "seed " << Seed << " limit " << Limit << " from " << Start;
      }
      EXPECT_GT(Lines, 100);
    }
    Doc->CheckInvariants();
  }
}

// A CR that is the last byte of the window is decided with the byte after
// it: a full line ended by CR LF ends there as anywhere else (measuring the
// CR wrapped the line before it and made an empty line of the CR LF), and a
// lone CR still wraps as any byte.
TEST_F(LinesBufferReferenceTest, ACarriageReturnAtTheWindowsEdgeLaysOutAsAnywhereElse) {
  struct TCase {
    const char* Name;
    std::string Line;
    std::int32_t Limit;
  };
  const TCase Cases[] = {
      {"a full line ended by CR LF", std::string(37, 'a') + "\r\n", 74},
      {"a full line of words ended by CR LF", "ab cd ef ghi\r\n", 24},
      {"a lone CR after a full line", std::string(37, 'a') + "\rb\n", 74},
      {"a lone CR that fits", std::string(30, 'a') + "\rb\n", 74},
      {"CR LF after a line too long, wrapped", std::string(50, 'a') + "\r\n", 74},
  };
  for (const TCase& C : Cases) {
    std::string Text;
    while (Text.size() < 20000) Text += C.Line;
    auto Doc = Open(Text);
    Doc->SetMaxWidth(C.Limit);
    const auto Size = static_cast<std::int32_t>(Text.size());
    int AtEdge = 0;
    for (std::int32_t Cr = 0; Cr < Size; ++Cr) {
      if (Text[static_cast<std::size_t>(Cr)] != '\r') continue;
      const std::int32_t WindowStart = Cr - Doc->CacheSize() + 1;
      // Read from a window at the text's start, the one after it begins
      // Margin before the byte asked for.
      const std::int32_t Asked = WindowStart + Doc->Margin();
      if (Asked < Doc->CacheSize() || WindowStart + Doc->CacheSize() > Size) continue;
      // The line holding the CR, laid out from its start.
      std::int32_t Start = RefLineStart(Text, Cr + 1);
      while (true) {
        const TRefLine Line = RefNextLine(Text, Start, C.Limit, Metrics);
        if (Line.Next > Cr) break;
        Start = Line.Next;
      }
      Doc->GetCharPtr(0);
      Doc->GetCharPtr(Asked);
      ASSERT_EQ(Doc->WindowPos() + (Doc->WindowEnd() - Doc->WindowStart()), Cr) << C.Name;
      ++AtEdge;
      TRefLine Got{};
      std::int32_t Pos = Start;
      Got.Ended = Doc->NextLine(Pos, Got.Width, Got.Count);
      Got.Next = Pos;
      ASSERT_EQ(Got, RefNextLine(Text, Start, C.Limit, Metrics)) << C.Name << ": line at " << Start << ", CR at " << Cr;
    }
    EXPECT_GT(AtEdge, 100) << C.Name;
  }
}

// Lines (and the bytes that fit a width) measured many bytes at a time must
// come out as if measured byte by byte: whole lines that fit, wraps inside runs of eight or sixteen bytes,
// tabs, CR and other control bytes inside runs, fonts whose widths do not fit
// in 15 bits or include a negative one, and lines longer than the window.
TEST_F(LinesBufferReferenceTest, RunsMeasuredAtOnceMatchTheReference) {
  // Words of 1 to 14 letters, each followed by Gap, with Eol after about every Line bytes.
  auto Words = [](std::uint32_t Seed, std::size_t Size, const std::string& Gap, const std::string& Eol,
                  std::size_t Line) {
    std::mt19937 Random(Seed);
    static const std::string Letters = "abcdefghijklmnopqrstuvwxyzMWil";
    std::string T;
    std::size_t LineStart = 0;
    while (T.size() < Size) {
      for (std::size_t N = 1 + Random() % 14; N > 0; --N) T += Letters[Random() % Letters.size()];
      T += Gap[Random() % Gap.size()];
      if (T.size() - LineStart >= Line) {
        T += Eol;
        LineStart = T.size();
      }
    }
    return T;
  };
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::pair<unsigned char, std::int32_t>> Widths;  // over a width of 2 for every byte
    std::vector<std::int32_t> Limits;
  };
  const std::vector<std::pair<unsigned char, std::int32_t>> Proportional = {
      {'i', 1}, {'l', 1}, {'m', 5}, {'M', 6}, {'W', 7}, {' ', 1}, {'-', 3}, {'\r', 4}, {'\f', 5}};
  const std::vector<TCase> Cases = {
      {"HTML-like lines that fit whole or wrap once",
       Words(1, 40000, " ", "\r\n", 100),
       Proportional,
       {0, 1000, 250, 200, 120, 33}},
      {"lines with a gap of one hyphen or space", Words(2, 40000, "- ", "\n", 80), Proportional, {0, 160, 97}},
      {"tabs and a lone CR inside the runs", Words(3, 40000, "  \t\r", "\r\n", 120), Proportional, {0, 300, 150, 64}},
      {"ordinary control bytes inside the runs",
       Words(4, 40000, " \x01\x0B\x1F\x7F", "\n", 90),
       Proportional,
       {0, 200, 77}},
      {"form feeds among the words", Words(5, 40000, "     \f", "\r\n", 100), Proportional, {0, 200, 50}},
      {"lines far longer than the window", Words(6, 30000, " ", "\n", 9000), Proportional, {0, 2000, 300, 80}},
      {"one word longer than the window",
       std::string(9000, 'm') + " " + std::string(5000, 'i') + "\n",
       Proportional,
       {0, 100, 33, 1}},
      {"widths too wide for two-byte sums",
       Words(7, 20000, " -", "\r\n", 100),
       {{'a', 40000}, {'b', 1}, {'m', 70000}},
       {0, 300000, 100000}},
      {"a negative width", Words(8, 20000, " ", "\n", 100), {{'a', -3}, {'m', 9}}, {0, 200, 60}},
      {"widths of zero", Words(9, 20000, " ", "\n", 100), {{'a', 0}, {'b', 0}, {' ', 0}}, {0, 90, 20}},
  };
  for (const auto& C : Cases) {
    TFixedWidthCanvas RowCanvas{2, 16};
    for (const auto& [Byte, Width] : C.Widths) RowCanvas.SetCharWidth(Byte, Width);
    TMetrics M = Metrics;
    RowCanvas.GetCharWidths(M.Widths);
    auto Doc = test::OpenDocument(Dir, C.Text, &RowCanvas, "run" + std::to_string(++Files) + ".txt");
    Doc->SetTabPositions({0.3, 0.7});
    const auto N = static_cast<std::int32_t>(C.Text.size());
    std::mt19937 Random(static_cast<std::uint32_t>(Files));
    for (std::int32_t Limit : C.Limits) {
      Doc->SetMaxWidth(Limit);
      // Every line from the start, and lines from random positions.
      std::vector<std::int32_t> Starts;
      for (std::int32_t Pos = 0; Pos < N;) {
        Starts.push_back(Pos);
        Pos = RefNextLine(C.Text, Pos, Limit, M).Next;
      }
      for (int I = 0; I < 100; ++I) Starts.push_back(static_cast<std::int32_t>(Random() % N));
      for (std::int32_t Start : Starts) {
        TRefLine Got{};
        std::int32_t Pos = Start;
        Got.Ended = Doc->NextLine(Pos, Got.Width, Got.Count);
        Got.Next = Pos;
        ASSERT_EQ(Got, RefNextLine(C.Text, Start, Limit, M)) << C.Name << ", limit " << Limit << ", line at " << Start;
        if (Limit == 0) continue;
        std::pair<std::int32_t, std::int64_t> Reached{Start, 0};
        Doc->AdvanceToWidth(Reached.first, Limit, Reached.second);
        ASSERT_EQ(Reached, RefAdvance(C.Text, Start, Limit, M))
            << C.Name << ", AdvanceToWidth from " << Start << " to " << Limit;
      }
    }
    for (int I = 0; I < 200; ++I) {
      const auto From = static_cast<std::int32_t>(Random() % N);
      const std::int32_t To = From + static_cast<std::int32_t>(Random() % 12000);
      ASSERT_EQ(Doc->TextWidth(From, To), RefTextWidth(C.Text, From, To, M))
          << C.Name << ", TextWidth(" << From << ", " << To << ")";
    }
  }
}

// Runs are measured from tables derived from the font's widths: a new font,
// a font made fixed-pitch and a new text in the same font are all measured
// with the widths of the moment.
TEST_F(LinesBufferReferenceTest, RunsFollowTheFontAndTheText) {
  const std::string First = "Wide Mmmm words and narrow ill ones - more of them\r\nand another Mmmm line\n";
  const std::string Second = "a new text Mmmm in the same font\n";
  auto Doc = Open(First);
  auto Check = [&](const std::string& Text, const char* Step) {
    TMetrics M = Metrics;
    Canvas.GetCharWidths(M.Widths);
    for (std::int32_t Limit : {0, 40}) {
      Doc->SetMaxWidth(Limit);
      for (std::int32_t Pos = 0; Pos < static_cast<std::int32_t>(Text.size());) {
        const TRefLine Expected = RefNextLine(Text, Pos, Limit, M);
        TRefLine Got{};
        Got.Ended = Doc->NextLine(Pos, Got.Width, Got.Count);
        Got.Next = Pos;
        ASSERT_EQ(Got, Expected) << Step << ", limit " << Limit;
      }
    }
  };
  Check(First, "first font");
  Canvas.SetCharWidth('M', 9);
  Canvas.SetCharWidth('o', 4);
  Check(First, "wider letters");
  Canvas.SetAllWidths(3, 16);
  Check(First, "fixed pitch");
  Canvas.SetCharWidth('W', 1);
  Check(First, "proportional again");
  Doc->SetStream(std::make_unique<TMemoryStream>(Second));
  Check(Second, "new text");
}

TEST_F(LinesBufferReferenceTest, LineStartAndTextWidthMatchTheReference) {
  for (std::uint32_t Seed : {4u, 5u}) {
    std::mt19937 Random(Seed);
    std::string Text = RandomText(Random, 30000);
    auto Doc = OpenEdited(Random, Text);
    const auto N = static_cast<std::int32_t>(Text.size());
    for (int I = 0; I < 2000; ++I) {
      std::int32_t Pos = static_cast<std::int32_t>(Random() % (N + 2));
      const std::int32_t Start = Pos;
      Doc->LineStart(Pos);
      ASSERT_EQ(Pos, RefLineStart(Text, Start)) << "seed " << Seed << " LineStart(" << Start << ")";
      const std::int32_t To = Pos + static_cast<std::int32_t>(Random() % 400);
      ASSERT_EQ(Doc->TextWidth(Pos, To), RefTextWidth(Text, Pos, To, Metrics))
          << "seed " << Seed << " TextWidth(" << Pos << ", " << To << ")";
    }
  }
}

TEST_F(LinesBufferReferenceTest, FindMatchesTheReferenceAcrossWindowAndChunkBorders) {
  for (std::uint32_t Seed : {6u, 7u}) {
    std::mt19937 Random(Seed);
    std::string Text = RandomText(Random, 150000);
    auto Doc = Seed == 6 ? OpenEdited(Random, Text) : Open(Text);
    const auto N = static_cast<std::int32_t>(Text.size());
    for (int I = 0; I < 150; ++I) {
      // A pattern taken from the text around a window or chunk border.
      const std::int32_t Border = Random() % 2 ? static_cast<std::int32_t>(Random() % (N / 4096)) * 4096
                                               : static_cast<std::int32_t>(1 + Random() % 2) * 65536;
      const auto Len = static_cast<std::int32_t>(1 + Random() % 12);
      const std::int32_t At =
          std::clamp<std::int32_t>(Border - static_cast<std::int32_t>(Random() % (Len + 1)), 0, N - Len);
      std::string S = Text.substr(static_cast<std::size_t>(At), static_cast<std::size_t>(Len));
      const TFindOptions None = 0;
      const TFindOptions Options = (Random() % 2 ? foDown : None) | (Random() % 2 ? foMatchCase : None) |
                                   (Random() % 3 == 0 ? foWholeWord : None);
      if (!(Options & foMatchCase))
        for (auto& C : S)
          if (Random() % 2 && C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
      // Start just before the occurrence (forward) or just after it (backward), or anywhere.
      std::int32_t From = Random() % 3 == 0    ? static_cast<std::int32_t>(Random() % N)
                          : (Options & foDown) ? At - static_cast<std::int32_t>(Random() % 3)
                                               : At + Len - 1 + static_cast<std::int32_t>(Random() % 3);
      const std::int32_t Expected = RefFind(Text, From, S, Options);
      const std::int32_t Start = From;
      const bool Found = Doc->Find(From, S, Options);
      ASSERT_EQ(Found ? From : -1, Expected)
          << "seed " << Seed << " find '" << S << "' options " << Options << " from " << Start;
    }
  }
}

}  // namespace
}  // namespace vesnor
