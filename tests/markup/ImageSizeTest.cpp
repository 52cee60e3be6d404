/*
 * Tests ImageSize, which reads an image's width and height from the header bytes of a GIF, PNG or
 * JPEG file, with the format chosen by the file name's extension. It gives no size for a missing
 * or cut-short file, for bytes that do not match the named format, or for any other extension.
 * Helpers build each format's bytes in memory. Each case writes them into a fresh TTestHome
 * directory and compares the result. The same cases also check that GifSize leaves its output
 * arguments untouched whenever it returns false.
 */
#include "markup/ImageSize.h"

#include "TestHome.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

using test::TTestHome;

// Each int is narrowed to one char, so only its low eight bits are kept.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray result;
  for (const int b : bytes) result += char(b);
  return result;
}
// Little-endian puts the low byte first: 0x1234 gives 34 12, while Word16Be gives 12 34.
QByteArray Word16Le(int value) { return Bytes({value & 0xFF, (value >> 8) & 0xFF}); }
QByteArray Word16Be(int value) { return Bytes({(value >> 8) & 0xFF, value & 0xFF}); }
// Built from two big-endian halves, so 13 gives 00 00 00 0D.
QByteArray Word32Be(quint32 value) { return Word16Be(int(value >> 16)) + Word16Be(int(value & 0xFFFF)); }

// After the "GIF89a" signature come the width and height as little-endian 16-bit words, then 20
// zero bytes.
QByteArray GifHeader(int width, int height) {
  return QByteArray("GIF89a") + Word16Le(width) + Word16Le(height) + QByteArray(20, '\0');
}

// After the 8-byte signature comes a chunk length of 13, the chunk type, width and height as
// big-endian 32-bit words, and 5 zero bytes, so 4+4+5 matches that length. chunkType lets a case
// put some other chunk first.
QByteArray Png(quint32 width, quint32 height, const QByteArray& chunkType = "IHDR") {
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Word32Be(13) + chunkType + Word32Be(width) + Word32Be(height) +
         QByteArray(5, '\0');
}

// A segment: marker, length (counting itself), data.
QByteArray Segment(unsigned char marker, const QByteArray& data) {
  // The length counts its own two bytes, so the 14 data bytes of App0 give a length of 16.
  return Bytes({0xFF, marker}) + Word16Be(int(data.size()) + 2) + data;
}
// The frame data holds precision 8, then height before width, a component count of 3, and 3 bytes
// for each component: 15 data bytes and a length of 17.
QByteArray Frame(unsigned char marker, int width, int height) {
  return Segment(marker,
                 QByteArray(1, 8) + Word16Be(height) + Word16Be(width) + QByteArray(1, 3) + QByteArray(9, '\1'));
}
const QByteArray StartOfImage("\xFF\xD8", 2);
// Holds 14 bytes with embedded zeros, so the length is given explicitly rather than taken from the
// literal.
const QByteArray App0 = Segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
const QByteArray HuffmanTable = Segment(0xC4, QByteArray(20, '\x10'));
// The 50 bytes after the scan header make the file continue past the scan segment.
const QByteArray StartOfScan = Segment(0xDA, QByteArray(10, '\0')) + QByteArray(50, '\x55');

struct TSizeCase {
  const char* Name;
  const char* FileName;
  QByteArray Content;  // empty: no file
  std::optional<TImageSize> Size;
};

void PrintTo(const TSizeCase& c, std::ostream* os) { *os << c.Name; }

class ImageSizeRead : public ::testing::TestWithParam<TSizeCase> {};

// Writing only when Content is non-empty lets missing_file test a path that does not exist.
TEST_P(ImageSizeRead, ReadsTheHeader) {
  TTestHome home;
  const TSizeCase& c = GetParam();
  if (!c.Content.isEmpty()) home.WriteFile(c.FileName, c.Content);
  EXPECT_EQ(ImageSize(home.Path(c.FileName)), c.Size);
  // GifSize answers for GIF names only, and leaves its outputs alone otherwise.
  int width = -1, height = -1;
  // Both outputs start at -1, so a failing call that wrote them would show; a successful call is
  // not checked here.
  if (!GifSize(home.Path(c.FileName), width, height)) {
    EXPECT_EQ(std::pair(width, height), std::pair(-1, -1));
  }
}

// 0x1234 is stored as 34 12, so a big-endian read would give 0x3412. The extension is matched
// without regard to case and only needs to begin with "gif". A bare name "gif" has no extension at
// all. The short case is 7 bytes.
INSTANTIATE_TEST_SUITE_P(
    Gif, ImageSizeRead,
    ::testing::Values(TSizeCase{"small", "a.gif", GifHeader(16, 9), TImageSize{16, 9}},
                      TSizeCase{"little_endian_words", "b.gif", GifHeader(0x1234, 0x0201), TImageSize{0x1234, 0x0201}},
                      TSizeCase{"upper_case_extension", "C.GIF", GifHeader(640, 480), TImageSize{640, 480}},
                      TSizeCase{"extension_beginning_with_gif", "d.gifx", GifHeader(1, 2), TImageSize{1, 2}},
                      TSizeCase{"no_extension", "gif", GifHeader(16, 9), std::nullopt},
                      TSizeCase{"missing_file", "f.gif", {}, std::nullopt},
                      TSizeCase{"shorter_than_a_header", "g.gif", "GIF89a\x01", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// PNG words are big-endian, and 0x010203 needs three bytes. IHDR must be the first chunk. A width
// of 0x80000000 does not fit in an int. left(20) keeps the 8-byte signature, length, type and
// width but drops the height.
INSTANTIATE_TEST_SUITE_P(
    Png, ImageSizeRead,
    ::testing::Values(TSizeCase{"small", "a.png", Png(16, 9), TImageSize{16, 9}},
                      TSizeCase{"big_endian_words", "b.PNG", Png(0x010203, 0x0405), TImageSize{0x010203, 0x0405}},
                      TSizeCase{"gif_bytes_under_a_png_name", "c.png", GifHeader(16, 9), std::nullopt},
                      TSizeCase{"first_chunk_not_the_header", "d.png", Png(16, 9, "IDAT"), std::nullopt},
                      TSizeCase{"width_beyond_int", "e.png", Png(0x80000000u, 9), std::nullopt},
                      TSizeCase{"cut_short", "f.png", Png(16, 9).left(20), std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// A frame marker (C0, C1 or C2) gives the size. Fill FF bytes before a marker are skipped.
// Reaching the scan (DA) before any frame, lacking the FF D8 start, a cut segment, or a length
// below two (which cannot even count itself) all give no size.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, ImageSizeRead,
    ::testing::Values(
        TSizeCase{"baseline_after_app0", "a.jpg", StartOfImage + App0 + Frame(0xC0, 640, 480) + StartOfScan,
                  TImageSize{640, 480}},
        TSizeCase{"progressive", "b.JPEG", StartOfImage + Frame(0xC2, 300, 200) + StartOfScan, TImageSize{300, 200}},
        // C4 lies among the frame markers but is a Huffman table.
        TSizeCase{"huffman_table_is_no_frame", "c.jpeg",
                  StartOfImage + HuffmanTable + Frame(0xC1, 12, 34) + StartOfScan, TImageSize{12, 34}},
        TSizeCase{"fill_bytes_before_a_marker", "d.jpg",
                  StartOfImage + QByteArray("\xFF\xFF", 2) + App0 + Frame(0xC0, 5, 6), TImageSize{5, 6}},
        TSizeCase{"scan_before_any_frame", "e.jpg", StartOfImage + App0 + StartOfScan, std::nullopt},
        TSizeCase{"not_a_jpeg", "f.jpg", Png(16, 9), std::nullopt},
        TSizeCase{"cut_in_a_segment", "g.jpg", StartOfImage + App0.left(8), std::nullopt},
        TSizeCase{"length_below_two", "h.jpg", StartOfImage + QByteArray("\xFF\xE1\x00\x01", 4), std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

// Valid GIF bytes under a .bmp name still give no size, so the content alone never selects a
// format.
TEST(ImageSizeRead, OtherKindsGiveNoSize) {
  TTestHome home;
  home.WriteFile("a.bmp", GifHeader(16, 9));
  EXPECT_EQ(ImageSize(home.Path("a.bmp")), std::nullopt);
}

}  // namespace
}  // namespace vesnor
