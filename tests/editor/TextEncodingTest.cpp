// Encoding detection, UTF-8 sequences, and the conversions between typed
// text and document bytes, without widgets.

#include "editor/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace vesnor {
namespace {

// Pads a case with n copies of one byte, so a marker or a sequence lands at a chosen offset from
// the 4 KiB limit or the detection window.
std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// One detection case. Name becomes the test's suffix through the name generator at the end of the
// instantiation. Start is the file's leading bytes. AtEnd says whether Start is the whole file
// (true) or only the part read so far (false): with true, a sequence cut at the end counts as
// invalid; with false, it counts as cut by the read.
struct TDetectCase {
  const char* Name;
  std::string Start;
  bool AtEnd;
  TTextEncoding Expected;
};

class Detection : public ::testing::TestWithParam<TDetectCase> {};

TEST_P(Detection, DecidesTheEncodingFromTheFilesStart) {
  EXPECT_EQ(DetectEncoding(GetParam().Start, GetParam().AtEnd), GetParam().Expected);
}

constexpr auto Utf8 = TTextEncoding::teUTF8;
constexpr auto Cp1252 = TTextEncoding::teWindows1252;
// Copied from the library's constant so the window cases below place their bytes relative to it
// and follow it if it changes.
const std::size_t Window = DetectWindow;

// The cases fix the order of the rules. A byte order mark gives UTF-8 even when invalid bytes
// follow. A meta charset of utf-8 gives UTF-8 even over a later invalid byte, but only if the tag
// ends within the first 4096 bytes: 4096 - 22 spaces plus the 22-byte tag ends exactly at 4096 and
// still counts. Without these, well-formed multibyte sequences and no invalid ones give UTF-8, and
// plain ASCII or an empty file gives Windows-1252. Bytes past the window are never looked at, so
// both the multibyte and the invalid tail cases are decided by what comes before it.
INSTANTIATE_TEST_SUITE_P(
    Files, Detection,
    ::testing::Values(
        TDetectCase{"empty", "", true, Cp1252}, TDetectCase{"ascii_only", "<p>plain</p>\r\n", true, Cp1252},
        TDetectCase{"byte_order_mark", "\xEF\xBB\xBF<p>plain</p>", true, Utf8},
        TDetectCase{"byte_order_mark_then_invalid_bytes", "\xEF\xBB\xBF\xE9t\xE9", true, Utf8},
        TDetectCase{"meta_charset", "<html><head><META charset=\"UTF-8\"></head>\xE9", true, Utf8},
        TDetectCase{"meta_charset_unquoted", "<meta charset=utf-8>", true, Utf8},
        TDetectCase{"meta_http_equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">", true,
                    Utf8},
        TDetectCase{"meta_other_charset", "<meta charset=\"iso-8859-1\"><p>caf\xE9", true, Cp1252},
        TDetectCase{"charset_outside_a_meta_tag", "<p>charset=utf-8</p>", true, Cp1252},
        TDetectCase{"meta_past_4_KiB", Repeat(' ', 4096) + "<meta charset=\"utf-8\">", true, Cp1252},
        TDetectCase{"meta_ending_at_4_KiB", Repeat(' ', 4096 - 22) + "<meta charset=\"utf-8\">", true, Utf8},
        TDetectCase{"valid_two_byte", "caf\xC3\xA9", true, Utf8},
        TDetectCase{"valid_cjk_and_emoji", "\xE4\xB8\xAD \xF0\x9F\x98\x80", true, Utf8},
        TDetectCase{"latin1_byte", "caf\xE9 ok", true, Cp1252},
        TDetectCase{"valid_then_invalid", "caf\xC3\xA9 and caf\xE9", true, Cp1252},
        TDetectCase{"overlong_slash", "a\xC0\xAF", true, Cp1252},
        TDetectCase{"encoded_surrogate", "a\xED\xA0\x80", true, Cp1252},
        TDetectCase{"past_U10FFFF", "a\xF4\x90\x80\x80", true, Cp1252},
        TDetectCase{"cut_at_the_files_end", "caf\xC3", true, Cp1252},
        TDetectCase{"cut_by_the_window", Repeat('a', Window - 2) + "\xE4\xB8\xAD", false, Utf8},
        TDetectCase{"cut_by_the_window_after_others", "\xC3\xA9" + Repeat('a', Window - 3) + "\xE4\xB8", false, Utf8},
        TDetectCase{"cut_where_the_read_ends", Repeat('a', Window - 1) + "\xE4", false, Utf8},
        TDetectCase{"invalid_at_the_window_end", Repeat('a', Window - 1) + "\xE9" + "tail", false, Cp1252},
        TDetectCase{"invalid_lead_cut_by_the_window", Repeat('a', Window - 1) + "\xFF", false, Cp1252},
        TDetectCase{"multibyte_only_past_the_window", Repeat('a', Window) + "\xC3\xA9", false, Cp1252},
        TDetectCase{"invalid_only_past_the_window", "\xC3\xA9" + Repeat('a', Window) + "\xE9", false, Utf8}),
    [](const auto& info) { return std::string(info.param.Name); });

// Utf8SequenceLength gives a sequence's full length only when it is well formed. A cut lead byte,
// a lone continuation byte, overlong forms, encoded surrogates and lead bytes past the Unicode
// range all give 1, so a caller can step over one bad byte and go on.
TEST(Utf8Sequences, MeasureWellFormedSequencesOnly) {
  struct {
    std::string Bytes;
    int Length;
  } cases[] = {{"a", 1},
               {"\xC3\xA9", 2},
               {"\xE2\x82\xAC", 3},
               {"\xF0\x9F\x98\x80", 4},
               {"\xC3", 1},
               {"\xC3"
                "a",
                1},
               {"\x80", 1},
               {"\xC1\xBF", 1},
               {"\xE0\x80\x80", 1},
               {"\xED\xBF\xBF", 1},
               {"\xF5\x80\x80\x80", 1},
               {"\xEF\xBF\xBF", 3}};
  // The failure message prints the raw bytes of the case.
  for (const auto& c : cases) EXPECT_EQ(Utf8SequenceLength(c.Bytes.data(), c.Bytes.size()), c.Length) << c.Bytes;
  EXPECT_EQ(Utf8CodePoint("\xF0\x9F\x98\x80", 4), U'\U0001F600');
  EXPECT_EQ(Utf8CodePoint("\xD0\x96", 2), U'\u0416');
}

// One character case: the typed text and the exact bytes it must become in each of the two
// document encodings.
struct TEncodeCase {
  const char* Name;
  QString Text;
  std::string Utf8;
  std::string Cp1252;
};

class Encoding : public ::testing::TestWithParam<TEncodeCase> {};

TEST_P(Encoding, TypedTextBecomesBytesOfTheDocument) {
  EXPECT_EQ(EncodeText(GetParam().Text, TTextEncoding::teUTF8), GetParam().Utf8);
  EXPECT_EQ(EncodeText(GetParam().Text, TTextEncoding::teWindows1252), GetParam().Cp1252);
}

// A UTF-8 document round-trips the text itself. For Windows-1252 only the bytes round-trip:
// characters outside the code page were written as references such as "&#1046;", and decoding
// leaves that reference as literal text, which encodes back to the same bytes.
TEST_P(Encoding, DocumentBytesGiveTheTextBack) {
  EXPECT_EQ(DecodeText(GetParam().Utf8, TTextEncoding::teUTF8), GetParam().Text);
  // A Windows-1252 document keeps references as the text it holds.
  EXPECT_EQ(EncodeText(DecodeText(GetParam().Cp1252, TTextEncoding::teWindows1252), TTextEncoding::teWindows1252),
            GetParam().Cp1252);
}

// Characters in the code page, including its high row, become single bytes in Windows-1252. All
// others become decimal references. The emoji outside the basic plane gets one reference for its
// whole code point (128512), not one for each of its two UTF-16 halves.
INSTANTIATE_TEST_SUITE_P(
    Characters, Encoding,
    ::testing::Values(TEncodeCase{"ascii", "<p>a\tb</p>\r\n", "<p>a\tb</p>\r\n", "<p>a\tb</p>\r\n"},
                      TEncodeCase{"latin", QString::fromUtf8("caf\xC3\xA9"), "caf\xC3\xA9", "caf\xE9"},
                      TEncodeCase{"code_page_high_row", QString::fromUtf8("\xE2\x82\xAC \xE2\x80\x9C"),
                                  "\xE2\x82\xAC \xE2\x80\x9C", "\x80 \x93"},
                      TEncodeCase{"cyrillic", QString::fromUtf8("\xD0\x96"), "\xD0\x96", "&#1046;"},
                      TEncodeCase{"greek", QString::fromUtf8("\xCE\xA9\xCE\xB1"), "\xCE\xA9\xCE\xB1", "&#937;&#945;"},
                      TEncodeCase{"cjk", QString::fromUtf8("\xE4\xB8\xAD"), "\xE4\xB8\xAD", "&#20013;"},
                      TEncodeCase{"emoji_beyond_the_basic_plane", QString::fromUtf8("\xF0\x9F\x98\x80"),
                                  "\xF0\x9F\x98\x80", "&#128512;"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A high surrogate with no partner cannot be encoded. It becomes the replacement character: three
// UTF-8 bytes, or the reference &#65533; in Windows-1252, which has no byte for it.
TEST(Encoding, HalfASurrogatePairIsTheReplacementCharacter) {
  const QString lone(QChar(0xD83D));
  EXPECT_EQ(EncodeText(lone, TTextEncoding::teUTF8), "\xEF\xBF\xBD");
  EXPECT_EQ(EncodeText(lone, TTextEncoding::teWindows1252), "&#65533;");
}

// In UTF-8, each invalid byte, including a lead byte cut off at the end, becomes one replacement
// character. In Windows-1252 the same byte is an ordinary character.
TEST(Decoding, AnInvalidByteIsOneReplacementCharacter) {
  EXPECT_EQ(DecodeText("a\xE9z\xC3", TTextEncoding::teUTF8), QString::fromUtf8("a\xEF\xBF\xBDz\xEF\xBF\xBD"));
  EXPECT_EQ(DecodeText("a\xE9z", TTextEncoding::teWindows1252), QString::fromUtf8("a\xC3\xA9z"));
}

// CRLF, LF and a lone CR each count as one line end. "\n\r" is two ends, so it becomes two breaks.
// Text with no line end comes back unchanged.
TEST(LineEnds, EveryLineEndBecomesTheDocumentsOne) {
  EXPECT_EQ(WithLineEnds("a\r\nb\nc\rd\n\r", TLineEnd::leLF), "a\nb\nc\nd\n\n");
  EXPECT_EQ(WithLineEnds("a\r\nb\nc\rd\n\r", TLineEnd::leCRLF), "a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(WithLineEnds("none", TLineEnd::leLF), "none");
}

}  // namespace
}  // namespace vesnor
