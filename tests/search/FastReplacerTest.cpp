// The fast finder and replacer against real files: searches over the
// window's borders and the file's end, replacements that grow the file past
// many windows, saves through ".$$$" with the ".BAK" kept, and saves that
// fail for real on a full file system.
#include "search/FastReplacer.h"

#include "FileSystemFaults.h"
#include "TestHome.h"
#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

#include <sys/stat.h>

namespace vesnor {
namespace {

// The window size in bytes that the border cases below are laid out around.
constexpr std::int32_t Window = 4096;

std::string Bytes(const QString& fileName) { return fileName.toStdString(); }

// Reads in binary so CR bytes and bytes that are not UTF-8 compare exactly. A missing file reads
// as empty.
std::string ReadAll(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The expected text of replacing every S in Text by R, front to back.
std::string ReplacedInMemory(std::string text, const std::string& s, const std::string& r) {
  // Resuming after the inserted text keeps a replacement that contains S from matching again.
  // "banana" with "a" by "aa" gives "baanaanaa".
  for (std::size_t at = text.find(s); at != std::string::npos; at = text.find(s, at + r.size()))
    text.replace(at, s.size(), r);
  return text;
}

class FastReplacer : public ::testing::Test {
 protected:
  // Returns the full path as std::string, ready for SetFileName.
  std::string Write(const QString& name, const std::string& text) {
    Home.WriteFile(name, QByteArray::fromStdString(text));
    return Bytes(Home.Path(name));
  }
  bool Exists(const QString& name) const { return QFileInfo::exists(Home.Path(name)); }

  test::TTestHome Home;
  TFastReplacer Replacer;
};

// The three "a" bytes become "aa" only in memory until Save. Save writes through "banana.$$$",
// keeps the old file as "banana.BAK", removes the ".$$$" and lets go of the file.
TEST_F(FastReplacer, ReplacingAByAAInBananaEndsAndSavesWithABackup) {
  const std::string file = Write("banana.htm", "banana");
  Replacer.SetFileName(file);
  EXPECT_EQ(Replacer.ReplaceAll(0, "a", foDown | foMatchCase, "aa"), 3);
  EXPECT_EQ(Replacer.GetText(0, Replacer.Size()), "baanaanaa");
  EXPECT_TRUE(Replacer.Modified());
  EXPECT_EQ(ReadAll(file), "banana");  // nothing on disk before the save
  Replacer.Save();
  EXPECT_EQ(ReadAll(file), "baanaanaa");
  EXPECT_EQ(Home.ReadFile("banana.BAK"), "banana");
  EXPECT_FALSE(Exists("banana.$$$"));
  EXPECT_EQ(Replacer.FileName(), "");  // the file is let go after saving
  Replacer.CheckInvariants();
}

// When nothing is found, nothing is replaced and the text stays unmodified.
TEST_F(FastReplacer, AFileWithoutTheStringIsNotChanged) {
  const std::string file = Write("plain.htm", "nothing to see here");
  Replacer.SetFileName(file);
  std::int32_t pos = 0;
  EXPECT_FALSE(Replacer.Find(pos, "banana", foDown));
  EXPECT_EQ(Replacer.ReplaceAll(0, "banana", foDown, "x"), 0);
  EXPECT_FALSE(Replacer.Modified());
  Replacer.CheckInvariants();
}

// Deleting byte 0 is the edge case for edits at the very start of the file.
TEST_F(FastReplacer, DeletingTheFirstByteAndSavingDropsIt) {
  const std::string file = Write("page.htm", "<html></html>");
  Replacer.SetFileName(file);
  Replacer.Delete(0, 1);
  Replacer.Save();
  EXPECT_EQ(ReadAll(file), "html></html>");
  EXPECT_EQ(Home.ReadFile("page.BAK"), "<html></html>");
}

// Delete(2, 2) on three bytes reaches past the end, and Insert at 4 lies beyond size 3. Each
// throws with its own message and leaves the text and its modified flag as they were.
TEST_F(FastReplacer, EditsOutsideTheTextRaiseThePlainInternalError) {
  Replacer.SetFileName(Write("abc.htm", "abc"));
  try {
    Replacer.Delete(2, 2);
    FAIL() << "deleting past the end";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "Internal Error - Deletion passed End of File");
  }
  try {
    Replacer.Insert("x", 4, 1);
    FAIL() << "inserting past the end";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "Insert past End of File");
  }
  EXPECT_EQ(Replacer.GetText(0, 3), "abc");
  EXPECT_FALSE(Replacer.Modified());
}

// Before any file is open, a nonzero start is a seek error. With "abc" open, position 4 is past
// the end, while (1, 2) copies "bc".
TEST_F(FastReplacer, SeeksOutsideTheTextRaiseSeekErrors) {
  TMemoryStream out;
  try {
    Replacer.CopyToStream(out, 5, 1);
    FAIL() << "seek on an empty text";
  } catch (const ESeekError& e) {
    EXPECT_STREQ(e.what(), "Non-zero seek on empty list");
  }
  Replacer.SetFileName(Write("abc.htm", "abc"));
  try {
    Replacer.CopyToStream(out, 4, 1);
    FAIL() << "seek past the end";
  } catch (const ESeekError& e) {
    EXPECT_STREQ(e.what(), "Internal Seek Error");
  }
  Replacer.CopyToStream(out, 1, 2);
  EXPECT_EQ(out.Bytes(), "bc");
}

// Inserting at 3, which equals the size, appends. "abc" becomes "abcdef", then "!abcdef", and
// Delete(2, 2) removes "bc" to leave "!adef".
TEST_F(FastReplacer, EditsKeepNoUndoRecordsAndAppendAtTheEnd) {
  Replacer.SetFileName(Write("abc.htm", "abc"));
  Replacer.Insert("def", 3, 3);
  Replacer.Insert("!", 0, 1);
  Replacer.Delete(2, 2);
  Replacer.CheckInvariants();
  EXPECT_EQ(Replacer.GetText(0, Replacer.Size()), "!adef");
}

// The handler fires once on opening and once on closing through an empty name. It gets the
// replacer itself as sender, and after closing the size is 0.
TEST_F(FastReplacer, OpeningAndClosingFireOnFileChange) {
  int changes = 0;
  Replacer.OnFileChange = [&](TFastFinder& sender) {
    EXPECT_EQ(&sender, &Replacer);
    ++changes;
  };
  const std::string file = Write("a.htm", "a");
  Replacer.SetFileName(file);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Replacer.FileName(), file);
  Replacer.SetFileName("");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Replacer.Size(), 0);
}

// A missing file, a directory and a FIFO each throw EFOpenError. The file held before the failed
// call is let go too, and the invariants still hold.
TEST_F(FastReplacer, FilesThatCannotBeSearchedAreRefusedAndNothingIsHeld) {
  Replacer.SetFileName(Write("held.htm", "held"));
  const std::string pipe = Bytes(Home.Path("pipe.htm"));
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {Bytes(Home.Path("missing.htm")), Bytes(Home.Dir()), pipe}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(Replacer.SetFileName(name), EFOpenError);
    EXPECT_EQ(Replacer.FileName(), "");
    Replacer.CheckInvariants();
  }
}

// 256 bytes is the longest search string that Find accepts. One byte more throws EFindStringError.
TEST_F(FastReplacer, SearchStringsUpTo256BytesAreSearched) {
  const std::string s(256, 'q');
  Replacer.SetFileName(Write("q.htm", "x" + s));
  std::int32_t pos = 0;
  EXPECT_TRUE(Replacer.Find(pos, s, foDown));
  EXPECT_EQ(pos, 1);
  EXPECT_THROW(Replacer.Find(pos, s + "q", foDown), EFindStringError);
}

// Where an occurrence lies in the file, and which searches find it.
// Each file is searched in the encoding it is opened with: a UTF-8 file
// folds Cyrillic and KELVIN SIGN and keeps every other byte, invalid ones
// too; a Windows-1252 file folds A to Z only.
TEST_F(FastReplacer, EachFileFoldsAsItsEncodingSays) {
  // The file declares utf-8 and is opened as UTF-8. The 20-byte declaration puts the lower-case
  // pair at byte 29, where it matches with the 'k' folded. The upper-case pair at 22 is followed
  // by a space, so it does not. Replacing the pair hits both, at 22 and 29. "K" matches the
  // three-byte sign and the 'k'. The invalid 0xFF and trailing 0xC3 survive the save.
  const std::string utf8 = "<meta charset=utf-8>\xFF \xD0\x96 \xE2\x84\xAA \xD0\xB6k\xC3";
  const std::string file = Write("utf8.htm", utf8);
  Replacer.SetFileName(file);
  EXPECT_EQ(Replacer.Encoding(), TTextEncoding::teUTF8);
  std::int32_t pos = 0;
  ASSERT_TRUE(Replacer.Find(pos, "\xD0\xB6K", foDown));
  EXPECT_EQ(pos, 29);
  EXPECT_EQ(Replacer.ReplaceAll(0, "\xD0\xB6", foDown, "x"), 2);
  EXPECT_EQ(Replacer.ReplaceAll(0, "K", foDown, "k"), 2);
  Replacer.CheckInvariants();
  Replacer.Save();
  EXPECT_EQ(ReadAll(file), "<meta charset=utf-8>\xFF x k xk\xC3");
  EXPECT_EQ(Home.ReadFile("utf8.BAK").toStdString(), utf8);

  // Without a declaration, the file is Windows-1252. 0xC9 and 0xE9 stay apart (one hit), while "e"
  // matches both "E" and "e". Closing keeps the encoding last used.
  Replacer.SetFileName(Write("latin.htm", "\xC9 \xE9 E e"));
  EXPECT_EQ(Replacer.Encoding(), TTextEncoding::teWindows1252);
  EXPECT_EQ(Replacer.ReplaceAll(0, "\xE9", foDown, "x"), 1);
  EXPECT_EQ(Replacer.ReplaceAll(0, "e", foDown, "y"), 2);
  EXPECT_EQ(Replacer.GetText(0, Replacer.Size()), "\xC9 x y y");
  Replacer.Close();
  EXPECT_EQ(Replacer.Encoding(), TTextEncoding::teWindows1252);
  Replacer.CheckInvariants();
}

// One search over a file of dots with "needle" written at At.
struct TFindCase {
  const char* Name;
  std::int32_t Size;   // of the file, filled with '.'
  std::int32_t At;     // where "needle" is written; -1: nowhere
  const char* Search;  // what is searched
  TFindOptions Options;
  std::int32_t From;   // where the search starts
  std::int32_t Found;  // -1: not found
};

// Gives gtest the case's name in place of a byte dump.
void PrintTo(const TFindCase& c, std::ostream* os) { *os << c.Name; }

class FastFinderFinds : public ::testing::TestWithParam<TFindCase> {
 protected:
  test::TTestHome Home;
};

// Each case runs twice, once through a plain finder and once through a replacer used as a finder,
// so both must agree on every position.
TEST_P(FastFinderFinds, OnDisk) {
  const TFindCase& c = GetParam();
  std::string text(static_cast<std::size_t>(c.Size), '.');
  if (c.At >= 0) text.replace(static_cast<std::size_t>(c.At), 6, "needle");
  Home.WriteFile("file.htm", QByteArray::fromStdString(text));
  for (bool replacer : {false, true}) {
    SCOPED_TRACE(replacer ? "replacer" : "finder");
    TFastReplacer edit;
    TFastFinder find;
    TFastFinder& finder = replacer ? static_cast<TFastFinder&>(edit) : find;
    finder.SetFileName(Bytes(Home.Path("file.htm")));
    std::int32_t pos = c.From;
    const bool found = finder.Find(pos, c.Search, c.Options);
    EXPECT_EQ(found ? pos : -1, c.Found);
  }
}

// The border cases put "needle" across Window-3 to Window+3, and across 3*Window-1. The backward
// case has no foDown and starts at the last byte. "needles" would need one byte past the end.
// Starting at 101 lies past the needle at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastFinderFinds,
    ::testing::Values(
        TFindCase{"ending_at_the_last_byte", 10000, 10000 - 6, "needle", foDown, 0, 10000 - 6},
        TFindCase{"one_byte_past_the_end_is_not_there", 10000, 10000 - 6, "needles", foDown, 0, -1},
        TFindCase{"across_the_first_window_border", 3 * Window, Window - 3, "needle", foDown, 0, Window - 3},
        TFindCase{"across_the_border_backwards", 3 * Window, Window - 3, "needle", 0, 3 * Window - 1, Window - 3},
        TFindCase{"across_a_later_border", 5 * Window, 3 * Window - 1, "needle", foDown, 0, 3 * Window - 1},
        TFindCase{"case_folded", 2 * Window, Window - 2, "NEEDLE", foDown, 0, Window - 2},
        TFindCase{"case_kept", 2 * Window, Window - 2, "NEEDLE", foDown | foMatchCase, 0, -1},
        TFindCase{"from_past_it", 2 * Window, 100, "needle", foDown, 101, -1},
        TFindCase{"empty_file", 0, -1, "needle", foDown, 0, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

// 3000 lines of 10 bytes make 30000 bytes. Each "<b>" of 3 bytes becomes 42 bytes, so the result
// is 147000 bytes, well over 30 windows. The backup takes the name with ".htm" cut and ".BAK"
// added.
TEST_F(FastReplacer, AReplacementThatGrowsTheFilePastManyWindows) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "<b>x</b>\r\n";
  const std::string file = Write("grow.htm", text);
  const std::string r = "<strong class=\"a rather long replacement\">";
  Replacer.SetFileName(file);
  EXPECT_EQ(Replacer.ReplaceAll(0, "<b>", foDown | foMatchCase, r), 3000);
  Replacer.Save();
  const std::string saved = ReadAll(file);
  EXPECT_EQ(saved, ReplacedInMemory(text, "<b>", r));
  EXPECT_GT(saved.size(), 30u * Window);
  EXPECT_EQ(ReadAll(file.substr(0, file.size() - 4) + ".BAK"), text);
}

// The edits on the string copy are made in the same order because each position refers to the text
// after the edits before it. "AB" at 10 and "C" at 12 are adjacent. The deletion from Window-2
// spans the first window border.
TEST_F(FastReplacer, EditsAcrossWindowsBeforeASave) {
  std::string text(5 * Window, '.');
  const std::string file = Write("edits.htm", text);
  Replacer.SetFileName(file);
  // A pending edit, a second one elsewhere (which commits the first), and
  // a deletion across a window border.
  Replacer.Insert("AB", 10, 2);
  Replacer.Insert("C", 12, 1);
  Replacer.Insert("Z", 4 * Window, 1);
  Replacer.Delete(Window - 2, 4);
  text.insert(10, "ABC");
  text.insert(4 * Window, "Z");
  text.erase(Window - 2, 4);
  Replacer.CheckInvariants();
  Replacer.SaveToFile(file);
  EXPECT_EQ(ReadAll(file), text);
}

// 20000 bytes grow to 80000 on a 64k tmpfs, so the save fails with ESaveError. The file must stay
// intact, no ".$$$" may be left, and the replacer keeps the file and its replaced text. Without
// permission to mount, the test is skipped.
TEST_F(FastReplacer, AFullFileSystemLeavesTheFileAndTheTextAsTheyWere) {
  test::TSmallFileSystem small("size=64k");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  const std::string file = small.File("page.htm");
  std::ofstream(file, std::ios::binary) << std::string(20000, 'a');
  Replacer.SetFileName(file);
  ASSERT_EQ(Replacer.ReplaceAll(0, "a", foDown | foMatchCase, "aaaa"), 20000);
  EXPECT_THROW(Replacer.Save(), ESaveError);
  EXPECT_EQ(ReadAll(file), std::string(20000, 'a'));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(small.File("page.$$$"))));
  EXPECT_EQ(Replacer.FileName(), file);  // still held, replaced text and all
  EXPECT_EQ(Replacer.Size(), 80000);
}

}  // namespace
}  // namespace vesnor
