/*
 * Tests for reading and writing INI-style settings files through TProfileFile. A table of
 * hand-written files checks how lookups treat headers, blanks, comments, duplicates and line ends.
 * Further tests cover missing files, the value length cap, integer and boolean parsing, edits that
 * keep the rest of the file, listing and erasing sections, and writes that fail. Each TProfileFile
 * call in these tests reads or writes the disk itself. TProfileDocument appears only to check that
 * every parsed file keeps its invariants.
 */
#include "platform/ProfileFile.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TTestHome;

struct TReadCase {
  const char* Name;
  QByteArray File;
  const char* Section;
  const char* Key;
  // Filled in with the default "DEF" whenever the key is not found.
  const char* Expected;  // with default "DEF"
};

void PrintTo(const TReadCase& c, std::ostream* os) { *os << c.Name; }

class ProfileRead : public ::testing::TestWithParam<TReadCase> {};

TEST_P(ProfileRead, ReadsHandWrittenFiles) {
  TTestHome home;
  const TReadCase& c = GetParam();
  home.WriteFile("A.INI", c.File);
  // A fresh TProfileFile for each lookup reads the file from disk. Every hand-written file must
  // also parse into a document whose invariants hold.
  EXPECT_EQ(TProfileFile(home.Path("A.INI")).ReadString(c.Section, c.Key, "DEF").toStdString(), c.Expected);
  EXPECT_NO_THROW(TProfileDocument(home.Path("A.INI")).CheckInvariants());
}

// The first duplicate key and the first section of a repeated name win. Blanks including tab,
// vertical tab and form feed are trimmed. A header without ] still opens a section. An entry with
// no name before = is never found, and a lone CR ends the last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(TReadCase{"plain_lf", "[S]\nK=v\n", "S", "K", "v"},
                      TReadCase{"crlf", "[S]\r\nK=v\r\n", "S", "K", "v"},
                      TReadCase{"no_final_line_end", "[S]\nK=v", "S", "K", "v"},
                      TReadCase{"case_insensitive_names", "[WebManager]\nFontName=x\n", "WEBMANAGER", "fontname", "x"},
                      TReadCase{"odd_spacing", "  [ S ]  \n  K  =  v w  \n", "S", "K", "v w"},
                      TReadCase{"first_duplicate_wins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
                      TReadCase{"first_section_wins", "[S]\nK=1\n[T]\nK=3\n[S]\nK=2\n", "S", "K", "1"},
                      TReadCase{"missing_section", "[S]\nK=1\n", "T", "K", "DEF"},
                      TReadCase{"missing_key", "[S]\nK=1\n", "S", "L", "DEF"},
                      TReadCase{"key_of_other_section", "[S]\n[T]\nK=1\n", "S", "K", "DEF"},
                      TReadCase{"empty_value", "[S]\nK=\n", "S", "K", ""},
                      TReadCase{"value_with_equals", "[S]\nK=a=b\n", "S", "K", "a=b"},
                      TReadCase{"quotes_kept", "[S]\nK=onMouseOver=\"x\"\n", "S", "K", "onMouseOver=\"x\""},
                      TReadCase{"comment_line_ignored", "[S]\n;K=1\nK=2\n", "S", "K", "2"},
                      TReadCase{"entry_before_any_section", "K=0\n[S]\nK=1\n", "S", "K", "1"},
                      TReadCase{"every_blank_trimmed", "\t\v[\f S\t]\t\n\t K\v\f=\t v \t\r\n", "S", "K", "v"},
                      TReadCase{"header_without_bracket", "[ S \nK=v\n", "S", "K", "v"},
                      TReadCase{"no_name_before_equals", "[S]\n  =x\nK=v\n", "S", "", "DEF"},
                      TReadCase{"lone_cr_ends_the_file", "[S]\nK=v\r", "S", "K", "v"},
                      TReadCase{"blank_value", "[S]\nK= \t \n", "S", "K", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ProfileFile, MissingFileReadsAsEmpty) {
  TTestHome home;
  TProfileFile ini(home.Path("NONE.INI"));
  EXPECT_EQ(ini.ReadString("S", "K", "d"), "d");
  EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
  EXPECT_TRUE(ini.ReadSection("S").isEmpty());
  EXPECT_FALSE(QFile::exists(home.Path("NONE.INI")));
}

// 2000 characters are written; reads give back at most 1023, and a default longer than that is cut
// too.
TEST(ProfileFile, ValuesAreCutAt1023Characters) {
  TTestHome home;
  TProfileFile ini(home.Path("A.INI"));
  const QString longValue(2000, 'x');
  ini.WriteString("S", "K", longValue);
  EXPECT_EQ(ini.ReadString("S", "K", "").size(), 1023);
  EXPECT_EQ(ini.ReadString("S", "Missing", longValue).size(), 1023);
}

TEST(ProfileFile, Integers) {
  struct Case {
    const char* Text;
    int Expected;
  };
  // Decimal with an optional sign, hex with 0x or 0X, and surrounding blanks parse. Leading zeros
  // stay decimal, so 007 gives 7. Anything else, empty text included, gives the default -1.
  const Case cases[] = {{"12", 12}, {"-3", -3},    {"0x1F", 31}, {"0XfF", 255}, {" 5 ", 5}, {"abc", -1},
                        {"", -1},   {"12abc", -1}, {"0x", -1},   {"0xZZ", -1},  {"007", 7}};
  TTestHome home;
  for (const Case& c : cases) {
    home.WriteFile("A.INI", QByteArray("[S]\nK=") + c.Text + "\n");
    EXPECT_EQ(TProfileFile(home.Path("A.INI")).ReadInteger("S", "K", -1), c.Expected) << c.Text;
  }
}

TEST(ProfileFile, Booleans) {
  TTestHome home;
  TProfileFile ini(home.Path("A.INI"));
  // Booleans are written as 1 and 0.
  ini.WriteBool("S", "T", true);
  ini.WriteBool("S", "F", false);
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\r\nT=1\r\nF=0\r\n");
  // Any number but 0 reads as true; text that is not a number gives the default.
  home.WriteFile("A.INI", "[S]\nT=2\nF=0\nX=yes\n");
  EXPECT_TRUE(ini.ReadBool("S", "T", false));
  EXPECT_FALSE(ini.ReadBool("S", "F", true));
  EXPECT_TRUE(ini.ReadBool("S", "X", true));  // not a number: the default
  EXPECT_FALSE(ini.ReadBool("S", "X", false));
}

TEST(ProfileFile, WritesKeepTheRestOfTheFile) {
  TTestHome home;
  home.WriteFile("A.INI", "; my settings\n[One]\nA=1\n\n[Two]\nB=2\n");
  TProfileFile ini(home.Path("A.INI"));
  ini.WriteString("one", "a", "9");    // replaces, keeping the key's spelling
  ini.WriteString("One", "C", "3");    // appended after the section's last entry
  ini.WriteString("Three", "D", "4");  // new section at the end
  EXPECT_EQ(home.ReadFile("A.INI"), "; my settings\n[One]\nA=9\nC=3\n\n[Two]\nB=2\n[Three]\nD=4\n");
}

TEST(ProfileFile, SectionKeysInFileOrderAndErase) {
  TTestHome home;
  home.WriteFile("A.INI", "[Files]\r\n/b.htm=\r\n/a.htm=\r\n/B.HTM=\r\n[Other]\r\nX=1\r\n");
  TProfileFile ini(home.Path("A.INI"));
  // Keys come in file order. /B.HTM is dropped as a case-blind duplicate of /b.htm, the first of
  // the two winning.
  EXPECT_EQ(ini.ReadSection("FILES"), (QStringList{"/b.htm", "/a.htm"}));
  EXPECT_EQ(ini.ReadSections(), (QStringList{"Files", "Other"}));
  // Erasing removes the header and all its lines; DeleteKey then finds X under the lower-cased
  // name.
  ini.EraseSection("files");
  EXPECT_TRUE(ini.ReadSection("Files").isEmpty());
  EXPECT_EQ(home.ReadFile("A.INI"), "[Other]\r\nX=1\r\n");
  ini.DeleteKey("Other", "x");
  EXPECT_FALSE(ini.KeyExists("Other", "X"));
}

TEST(ProfileFile, FailedWriteReportsAndKeepsTheOldFile) {
  TTestHome home;
  // A directory that is a regular file: every write below it fails, even for root.
  home.WriteFile("blocker", "not a directory");
  TProfileFile blocked(home.Path("blocker/VESNOR.INI"));
  try {
    blocked.WriteString("S", "K", "v");
    FAIL() << "no error raised";
  } catch (const EProfileWriteError& e) {
    EXPECT_EQ(std::string(e.what()), "Unable to write to " + home.Path("blocker/VESNOR.INI").toStdString());
  }

  // A file whose directory cannot take the temporary file: the old file stays whole.
  home.WriteFile("ro/A.INI", "[S]\nK=old\n");
  TProfileFile ini(home.Path("ro/A.INI"));
  QFile::setPermissions(home.Path("ro"), QFile::ReadOwner | QFile::ExeOwner);
  // A probe file that can still be created shows the permissions are not enforced for this user.
  // The check below is then skipped because the failure cannot happen.
  const bool rootIgnoresPermissions = QFile(home.Path("ro/probe")).open(QIODevice::WriteOnly);
  QFile::remove(home.Path("ro/probe"));
  if (!rootIgnoresPermissions) {
    // The write needs a temporary file in the read-only directory, so it throws and the old bytes
    // stay.
    EXPECT_THROW(ini.WriteString("S", "K", "new"), EProfileWriteError);
    EXPECT_EQ(home.ReadFile("ro/A.INI"), "[S]\nK=old\n");
  }
  // Write permission comes back so the test home can be removed afterwards.
  QFile::setPermissions(home.Path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace vesnor
