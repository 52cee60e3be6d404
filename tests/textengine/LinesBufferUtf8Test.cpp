// Layout of a UTF-8 text: each valid sequence is one character of its own
// width, each other byte one replacement mark; wrapping and the window's
// borders never split a character.

#include "EngineTestSupport.h"

#include "textengine/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesnor {
namespace {

using test::OpenDocument;
using test::TTempDir;

// Bytes are 1 pixel wide, a default tab step is 8; '中' and the emoji are
// 2, the combining acute 0, the replacement mark 3, every other character 1.
class LinesBufferUtf8Test : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas.SetCodePointWidth(U'中', 2);
    Canvas.SetCodePointWidth(U'\U0001F600', 2);
    Canvas.SetCodePointWidth(0x301, 0);
    Canvas.SetCodePointWidth(ReplacementCharacter, 3);
  }
  std::unique_ptr<TEditStream> Open(const std::string& Text) {
    auto Doc = OpenDocument(Dir, Text, &Canvas, "t" + std::to_string(++Files) + ".txt");
    Doc->SetUtf8(true);
    return Doc;
  }
  TTempDir Dir;
  TFixedWidthCanvas Canvas{1, 8};
  int Files = 0;
};

struct TLine {
  std::int32_t Count;
  std::int64_t Width;
  bool operator==(const TLine&) const = default;
};
std::ostream& operator<<(std::ostream& Out, const TLine& L) { return Out << "{" << L.Count << "," << L.Width << "}"; }

std::vector<TLine> Layout(TLinesBuffer& Doc) {
  std::vector<TLine> Lines;
  for (std::int32_t Pos = 0; Pos < Doc.Size();) {
    TLine L{};
    Doc.NextLine(Pos, L.Width, L.Count);
    Lines.push_back(L);
  }
  return Lines;
}

TEST_F(LinesBufferUtf8Test, EachCharacterIsMeasuredOnce) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::int32_t MaxWidth;
    std::vector<TLine> Lines;
  };
  const TCase Cases[] = {
      {"two-byte letter", "a\xC3\xA9", 0, {{3, 2}}},
      {"wide character",
       "\xE4\xB8\xAD"
       "b",
       0,
       {{4, 3}}},
      {"emoji", "\xF0\x9F\x98\x80", 0, {{4, 2}}},
      {"invalid byte: one mark",
       "a\xFF"
       "b",
       0,
       {{3, 5}}},
      {"a continuation byte alone", "\x80\x80", 0, {{2, 6}}},
      {"a sequence cut by the text's end", "a\xE4\xB8", 0, {{3, 7}}},
      {"combining mark joins its letter", "e\xCC\x81", 0, {{3, 1}}},
      {"tab after a multi-byte character",
       "\xC3\xA9\t"
       "x",
       0,
       {{4, 9}}},
      {"CR LF after a multi-byte character", "\xC3\xA9\r\nb", 0, {{2, 1}, {1, 1}}},
      {"wrap between wide characters", "\xE4\xB8\xAD\xE4\xB8\xAD\xE4\xB8\xAD", 5, {{6, 4}, {3, 2}}},
      {"wrap goes back to the space", "ab \xE4\xB8\xAD\xE4\xB8\xAD", 5, {{3, 3}, {6, 4}}},
      {"wrap after a hyphen", "\xC3\xA9-\xC3\xA9\xC3\xA9\xC3\xA9", 4, {{3, 2}, {6, 3}}},
      {"a character wider than the line takes it alone", "\xE4\xB8\xAD\xE4\xB8\xAD", 1, {{3, 2}, {3, 2}}},
      {"a mark never wraps off its letter",
       "ab\xCC\x81"
       "c",
       2,
       {{4, 2}, {1, 1}}},
  };
  for (const TCase& C : Cases) {
    auto Doc = Open(C.Text);
    Doc->SetMaxWidth(C.MaxWidth);
    EXPECT_EQ(Layout(*Doc), C.Lines) << C.Name;
  }
}

// Plain bytes are laid out in a UTF-8 text exactly as one byte one
// character, whichever stretches the scanner takes them in.
TEST_F(LinesBufferUtf8Test, PlainBytesAreLaidOutAsInWindows1252) {
  std::uint32_t Seed = 7;
  const auto Next = [&Seed](std::uint32_t N) {
    Seed = Seed * 1103515245u + 12345u;
    return (Seed >> 16) % N;
  };
  const std::string Alphabet = "abcdefghij      --\t\r\n\f";
  for (int Round = 0; Round < 40; ++Round) {
    std::string Text;
    const std::uint32_t Length = 1 + Next(9000);
    for (std::uint32_t I = 0; I < Length; ++I) {
      // Words of every length, so that short and long stretches both occur.
      const bool Long = Next(4) == 0;
      Text += Long ? std::string(Next(60), 'w') : std::string(1, Alphabet[Next(std::uint32_t(Alphabet.size()))]);
    }
    Canvas.SetCharWidth('w', 1 + Round % 3);
    auto Doc = Open(Text);
    for (const std::int32_t Width : {0, 1, 7, 40, 100}) {
      Doc->SetMaxWidth(Width);
      Doc->SetUtf8(false);
      const std::vector<TLine> Bytes = Layout(*Doc);
      Doc->SetUtf8(true);
      ASSERT_EQ(Layout(*Doc), Bytes) << "round " << Round << ", width " << Width;
      std::int32_t Pos = 0, Utf8Pos = 0;
      std::int64_t W = 0;
      Doc->SetUtf8(false);
      Doc->AdvanceToWidth(Pos, 37, W);
      Doc->SetUtf8(true);
      Doc->AdvanceToWidth(Utf8Pos, 37, W);
      ASSERT_EQ(Utf8Pos, Pos) << "round " << Round;
    }
  }
}

TEST_F(LinesBufferUtf8Test, ACharacterAcrossTheWindowBorderIsOneCharacter) {
  // The first window holds bytes 0 .. 4095: '中' spans 4095 .. 4097.
  const std::string Text = std::string(4095, 'a') + "\xE4\xB8\xAD" + "b";
  auto Doc = Open(Text);
  for (const std::int32_t Seen : {0, 4095, 4097}) {
    Doc->GetCharPtr(Seen);  // wherever the window stands before
    std::int32_t Pos = 0, Count = 0;
    std::int64_t Width = 0;
    EXPECT_FALSE(Doc->NextLine(Pos, Width, Count));
    EXPECT_EQ(Count, 4099);
    EXPECT_EQ(Width, 4095 + 2 + 1);
    Doc->GetCharPtr(Seen);
    EXPECT_EQ(Doc->TextWidth(4000, 4098), 95 + 2);
  }
  // Wrapped just before it: the next line starts at the character.
  Doc->SetMaxWidth(4096);
  EXPECT_EQ(Layout(*Doc), (std::vector<TLine>{{4095, 4095}, {4, 3}}));
  std::int32_t Pos = 0;
  std::int64_t Width = 0;
  EXPECT_TRUE(Doc->AdvanceToWidth(Pos, 4096, Width));
  EXPECT_EQ(Pos, 4095);
  Pos = 0;
  EXPECT_TRUE(Doc->AdvanceToWidth(Pos, 4097, Width));
  EXPECT_EQ(Pos, 4098);
  EXPECT_EQ(Width, 4097);
}

TEST_F(LinesBufferUtf8Test, DrawTextPlacesCharactersAndMarks) {
  auto Doc = Open("a\xFF\xE4\xB8\xAD\tb\xC3\xA9");
  Doc->DrawText(10, 0, Doc->Size(), 0);
  ASSERT_EQ(Canvas.Drawn.size(), 1u);
  EXPECT_EQ(Canvas.Drawn[0].X, 10);
  EXPECT_EQ(Canvas.Drawn[0].Text,
            "a\xEF\xBF\xBD\xE4\xB8\xAD"
            "b\xC3\xA9");
  // One byte one character again in a Windows-1252 text.
  Doc->SetUtf8(false);
  Canvas.Drawn.clear();
  Doc->DrawText(10, 0, Doc->Size(), 0);
  ASSERT_EQ(Canvas.Drawn.size(), 2u);
  EXPECT_EQ(Canvas.Drawn[0].Text, "a\xFF\xE4\xB8\xAD");
  EXPECT_EQ(Canvas.Drawn[1].X, 18);
}

}  // namespace
}  // namespace vesnor
