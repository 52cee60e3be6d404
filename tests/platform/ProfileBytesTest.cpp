// Profile files keep every byte: values and names as bytes end to end, names
// the format cannot hold escaped, line breaks refused, untouched lines as they
// were, and one write for any number of changes.
#include "platform/ByteText.h"
#include "platform/ProfileFile.h"

#include "TestHome.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::TTestHome;

// Builds a byte string holding each byte from first to last inclusive, so Range(0x80, 0xFF) gives
// 128 bytes, one of each high byte; first greater than last gives an empty array.
QByteArray Range(int first, int last) {
  QByteArray bytes;
  for (int b = first; b <= last; ++b) bytes.append(char(b));
  return bytes;
}

// ---------------------------------------------------------------- values

struct TValueCase {
  // Name only labels the case in test names and failure output; Value holds the raw bytes the file
  // must keep exactly.
  const char* Name;
  QByteArray Value;
};
// gtest prints a failing parameter through this overload; printing only the name keeps raw,
// possibly non-UTF-8 bytes out of the log.
void PrintTo(const TValueCase& c, std::ostream* os) { *os << c.Name; }

class ProfileValueBytes : public ::testing::TestWithParam<TValueCase> {};

// Written as text (the way the settings code writes), read back from the disk
// as text and as bytes, and unchanged by later rewrites of other keys.
TEST_P(ProfileValueBytes, SurviveWritesAndRewritesByteForByte) {
  TTestHome home;
  const QByteArray value = GetParam().Value;
  TProfileFile file(home.Path("A.INI"));
  // The value goes in as text made from the bytes, as the settings code passes it. The exact file
  // contents checked next show that the original bytes are stored rather than a re-encoding, and
  // that a new file gets CRLF line ends.
  file.WriteString("S", "K", TextFromBytes(value));
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\r\nK=" + value + "\r\n");
  EXPECT_EQ(BytesFromText(file.ReadString("S", "K", {})), value);
  // Three rewrites of a second key: only the last value, 2, remains, and K's line must come
  // through every rewrite byte for byte.
  for (int i = 0; i < 3; ++i) file.WriteInteger("S", "Other", i);
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\r\nK=" + value + "\r\nOther=2\r\n");
  // Load() reads the file again, so ReadBytes checks what is on disk, not what this TProfileFile
  // last wrote.
  EXPECT_EQ(file.Load().ReadBytes("S", "K", {}), value);
}

// Covers bytes that are not valid UTF-8 (FF FE, a cut sequence, an overlong form, an encoded
// surrogate), valid UTF-8, Latin-1, control bytes, and the format's own separators inside a value;
// each must come back byte for byte.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileValueBytes,
                         ::testing::Values(TValueCase{"bytes_ff_fe", "\xFF\xFE"},
                                           TValueCase{"every_byte_80_to_ff", Range(0x80, 0xFF)},
                                           TValueCase{"latin1_word", "caf\xE9"},
                                           TValueCase{"utf8_text",
                                                      "Gr\xC3\xBC\xC3\x9F"
                                                      "e \xE2\x82\xAC"},
                                           TValueCase{"utf8_cut_short", "ab\xE2\x82"},
                                           TValueCase{"overlong_slash", "\xC0\xAF"},
                                           TValueCase{"encoded_surrogate", "\xED\xB2\x80"},
                                           TValueCase{"control_bytes_inside",
                                                      "a\x01\x1F\x7F"
                                                      "b"},
                                           TValueCase{"format_characters", "a=b[c];d]"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A hand-written file with LF line ends and a non-UTF-8 value: two writes to L leave K's line and
// the LF ends untouched, and ShownText renders each byte that is not UTF-8 as a backslash-x
// escape.
TEST(ProfileValueBytes, AHandWrittenValueThatIsNotUtf8StaysWhenOtherKeysChange) {
  TTestHome home;
  home.WriteFile("A.INI", "[S]\nK=\xFF\xFE\nL=1\n");
  TProfileFile file(home.Path("A.INI"));
  file.WriteString("S", "L", "2");
  file.WriteString("S", "L", "3");
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\nK=\xFF\xFE\nL=3\n");
  EXPECT_EQ(ShownText(file.ReadString("S", "K", {})), "\\xFF\\xFE");
}

// ---------------------------------------------------------------- names

struct TNameCase {
  const char* Name;
  QByteArray Bytes;   // the name
  QByteArray Stored;  // the key as it stands in the file
};
void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.Name; }

class ProfileNames : public ::testing::TestWithParam<TNameCase> {};

// A name list on a real file: each name goes in beside an ordinary one, reads
// back exactly after the file is read again, and goes out again alone.
TEST_P(ProfileNames, RoundTripThroughTheFile) {
  TTestHome home;
  const TNameCase& c = GetParam();
  // The name reaches the list as text made from the case's bytes, the same way a value does.
  const QString name = TextFromBytes(c.Bytes);
  TProfileDocument lists(home.Path("P1.INI"));
  // An ordinary name goes in first, so the expected file shows the tested name stored after it, as
  // a key with an empty value.
  lists.AddName("AllHTML", "index.htm");
  lists.AddName("AllHTML", name);
  lists.Save();
  // Both entries are stored as keys with empty values; the tested one appears in its stored form,
  // escaped or not.
  EXPECT_EQ(home.ReadFile("P1.INI"), "[AllHTML]\r\nindex.htm=\r\n" + c.Stored + "=\r\n");
  // StoredKey must agree with what Save wrote, so the stored form can be computed without a file.
  EXPECT_EQ(TProfileDocument::StoredKey(name), TextFromBytes(c.Stored));
  // A fresh document on the same path reads the disk, so the round trip goes through the stored
  // key and back to the name.
  TProfileDocument again(home.Path("P1.INI"));
  EXPECT_EQ(again.ReadNames("AllHTML"), QStringList({"index.htm", name}));
  // RemoveName finds the entry by its unescaped name; the document's own consistency checks then
  // run before it is saved again.
  EXPECT_TRUE(again.RemoveName("AllHTML", name));
  again.CheckInvariants();
  again.Save();
  EXPECT_EQ(home.ReadFile("P1.INI"), "[AllHTML]\r\nindex.htm=\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileNames,
                         ::testing::Values(
                             // Ordinary names are stored as they always were.
                             TNameCase{"ordinary", "sub\\page.htm", "sub\\page.htm"},
                             TNameCase{"blank_inside", "my page.htm", "my page.htm"},
                             TNameCase{"brackets_and_semicolon_inside", "a[1];b].htm", "a[1];b].htm"},
                             TNameCase{"full_path", "/home/ann/site/a.htm", "/home/ann/site/a.htm"},
                             TNameCase{"latin1_name", "lat\xE9.htm", "lat\xE9.htm"},
                             TNameCase{"utf8_name", "\xC3\xA9t\xC3\xA9.htm", "\xC3\xA9t\xC3\xA9.htm"},
                             // Names the format cannot hold as they are.
                             TNameCase{"equals_sign", "a=b.htm", "?a%3Db.htm"},
                             TNameCase{"section_brackets", "[draft].htm", "?%5Bdraft%5D.htm"},
                             TNameCase{"leading_semicolon", ";notes.htm", "?%3Bnotes.htm"},
                             TNameCase{"leading_blank", " lead.htm", "?%20lead.htm"},
                             TNameCase{"trailing_tab", "trail.htm\t", "?trail.htm%09"},
                             TNameCase{"line_feed", "two\nlines.htm", "?two%0Alines.htm"},
                             TNameCase{"carriage_return", "cr\r.htm", "?cr%0D.htm"},
                             TNameCase{"starts_with_the_escape", "?q.htm", "??q.htm"},
                             TNameCase{"escape_with_percent", "?100%.htm", "??100%25.htm"},
                             TNameCase{"latin1_with_equals", "=\xE9", "?%3D\xE9"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Names compare exactly, so three spellings make three entries and the repeated index.htm is
// dropped; the section itself is still found as allhtml.
TEST(ProfileNames, NamesThatDifferOnlyInCaseAreTwoEntries) {
  TTestHome home;
  TProfileDocument lists(home.Path("P1.INI"));
  for (const char* name : {"Index.htm", "index.htm", "INDEX.HTM", "index.htm"}) lists.AddName("AllHTML", name);
  lists.Save();
  EXPECT_EQ(home.ReadFile("P1.INI"), "[AllHTML]\r\nIndex.htm=\r\nindex.htm=\r\nINDEX.HTM=\r\n");
  TProfileDocument again(home.Path("P1.INI"));
  EXPECT_EQ(again.ReadNames("allhtml"), QStringList({"Index.htm", "index.htm", "INDEX.HTM"}));
  // Only one exact match exists, so the first removal succeeds and the second finds nothing.
  EXPECT_TRUE(again.RemoveName("AllHTML", "index.htm"));
  EXPECT_FALSE(again.RemoveName("AllHTML", "index.htm"));
  EXPECT_EQ(again.ReadNames("AllHTML"), QStringList({"Index.htm", "INDEX.HTM"}));
  // Settings keys keep matching without regard to case.
  again.WriteString("Editor", "UndoLevel", "5");
  EXPECT_EQ(again.ReadInteger("EDITOR", "undolevel", 0), 5);
}

// The file starts with LF line ends and an [Open] section before [Other].
TEST(ProfileNames, WriteNamesReplacesTheListAndNoNamesEraseIt) {
  TTestHome home;
  home.WriteFile("A.INI", "[Open]\n/a.htm=\n[Other]\nK=1\n");
  TProfileDocument file(home.Path("A.INI"));
  file.WriteNames("Open", {"/b.htm", " /c.htm", "/b.htm"});
  file.Save();
  // The replaced section moves to the end, after [Other]. The duplicate /b.htm is stored once, the
  // leading blank of " /c.htm" is escaped, and new lines use the file's LF ends.
  EXPECT_EQ(home.ReadFile("A.INI"), "[Other]\nK=1\n[Open]\n/b.htm=\n?%20/c.htm=\n");
  // An empty list removes the section, header included; the section's name matches without regard
  // to case.
  file.WriteNames("open", {});
  file.Save();
  EXPECT_EQ(home.ReadFile("A.INI"), "[Other]\nK=1\n");
}

struct TSectionNameCase {
  const char* Name;
  QString Section;
  QString Stored;
};
void PrintTo(const TSectionNameCase& c, std::ostream* os) { *os << c.Name; }

class ProfileSectionNames : public ::testing::TestWithParam<TSectionNameCase> {};

// Section names that come from the user (menu paths, definition names): kept
// as they are where the format holds them, escaped where not, matched
// without regard to case either way.
TEST_P(ProfileSectionNames, AreEscapedWhereNeededAndReadBack) {
  TTestHome home;
  const TSectionNameCase& c = GetParam();
  // StoredSection and NameOf must be inverses: the stored form decodes back to exactly the user's
  // name.
  const QString stored = TProfileDocument::StoredSection(c.Section);
  EXPECT_EQ(stored, c.Stored);
  EXPECT_EQ(TProfileDocument::NameOf(stored), c.Section);
  TProfileFile file(home.Path("USER.INI"));
  file.WriteString(stored, "Open", "<H1>");
  // ReadSections lists the stored form as written, not the decoded name.
  EXPECT_EQ(file.ReadSections(), QStringList({stored}));
  // The stored form upper-cased and a lower-cased key still find the value, escaped forms
  // included.
  EXPECT_EQ(file.ReadString(stored.toUpper(), "open", {}), "<H1>");
  EXPECT_EQ(TProfileDocument::NameOf(file.ReadSections().first()), c.Section);
  // Escaping the upper-cased name and folding with MatchKey gives the same key as folding the
  // stored form.
  EXPECT_EQ(TProfileDocument::MatchKey(TProfileDocument::StoredSection(c.Section.toUpper())),
            TProfileDocument::MatchKey(stored));
}

// The file matches names by their ASCII letters' case alone, and so does MatchKey.
TEST(ProfileSectionNames, MatchKeyFoldsAsciiLettersOnly) {
  TTestHome home;
  TProfileFile file(home.Path("USER.INI"));
  file.WriteString(QStringLiteral("User\\\u00E9t\u00E9"), "Item1", "x");
  const QString stored = file.ReadSections().first();
  // upper changes only ASCII letters and leaves é as it is, so it must match; otherLetter turns é
  // into É, which MatchKey does not fold, so it must not.
  const QString upper = QStringLiteral("USER\\\u00E9T\u00E9"), otherLetter = QStringLiteral("User\\\u00C9t\u00E9");
  EXPECT_EQ(TProfileDocument::MatchKey(upper), TProfileDocument::MatchKey(stored));
  EXPECT_TRUE(file.KeyExists(upper, "Item1"));
  EXPECT_NE(TProfileDocument::MatchKey(otherLetter), TProfileDocument::MatchKey(stored));
  EXPECT_FALSE(file.KeyExists(otherLetter, "Item1"));
}

// In section names =, ; and a leading [ stay as they are. A ], a trailing blank and a line break
// are escaped, and an empty name is stored as a lone ?.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileSectionNames,
                         ::testing::Values(TSectionNameCase{"menu_path", "User\\Headings", "User\\Headings"},
                                           TSectionNameCase{"equals_and_semicolon", "a=b;c", "a=b;c"},
                                           TSectionNameCase{"opening_bracket", "[x", "[x"},
                                           TSectionNameCase{"closing_bracket", "User\\[x]", "?User\\%5Bx%5D"},
                                           TSectionNameCase{"blank_at_the_end", "Heads ", "?Heads%20"},
                                           TSectionNameCase{"line_break", "a\nb", "?a%0Ab"},
                                           TSectionNameCase{"empty", "", "?"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- refused

struct TRefusedCase {
  // Reason is the wording the error message must carry for this case.
  const char* Name;
  QString Section, Key, Value;
  const char* Reason;
};
void PrintTo(const TRefusedCase& c, std::ostream* os) { *os << c.Name; }

class ProfileRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(ProfileRefused, WithAClearErrorAndTheFileUntouched) {
  TTestHome home;
  const TRefusedCase& c = GetParam();
  home.WriteFile("A.INI", "[S]\nK=old\n");
  TProfileFile file(home.Path("A.INI"));
  try {
    // WriteString must throw before touching the disk; reaching the next line means nothing was
    // refused.
    file.WriteString(c.Section, c.Key, c.Value);
    FAIL() << "no error raised";
  } catch (const EProfileFormatError& e) {
    // The message carries the path and the reason, then the section and key as shown by ShownText,
    // e.g. "... cannot be stored in a settings file ([S] a=b)".
    EXPECT_EQ(QString::fromStdString(e.what()), "Unable to write to " + home.Path("A.INI") + ": " + c.Reason +
                                                    " cannot be stored in a settings file ([" + ShownText(c.Section) +
                                                    "] " + ShownText(c.Key) + ")");
  }
  // The refused write leaves the file's old bytes exactly.
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\nK=old\n");
}

// Line breaks anywhere are refused as "a line break". A key with =, a leading [ or ;, an empty
// key, or a ] in a section are refused as "this name". WriteString refuses the names that AddName
// escapes.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRefused,
                         ::testing::Values(TRefusedCase{"line_feed_in_value", "S", "K", "one\ntwo", "a line break"},
                                           TRefusedCase{"carriage_return_in_value", "S", "K", "one\rtwo",
                                                        "a line break"},
                                           TRefusedCase{"line_feed_in_key", "S", "K\n[T]", "v", "a line break"},
                                           TRefusedCase{"line_break_in_section", "S\r\nX", "K", "v", "a line break"},
                                           TRefusedCase{"equals_in_key", "S", "a=b", "v", "this name"},
                                           TRefusedCase{"key_starting_a_section", "S", "[T]", "v", "this name"},
                                           TRefusedCase{"key_starting_a_comment", "S", ";K", "v", "this name"},
                                           TRefusedCase{"empty_key", "S", "", "v", "this name"},
                                           TRefusedCase{"bracket_in_section", "S]x", "K", "v", "this name"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- hand-edited files

// Odd spacing, comments, blank lines, mixed line ends, bytes that are not
// UTF-8, lines before the first section and no final line end: each change
// touches its own line and nothing else.
TEST(ProfileHandEdited, UntouchedLinesStayByteForByte) {
  TTestHome home;
  const QByteArray original =
      "; Vesnor settings, edited by hand \xE9t\xE9\n"
      "stray=before any section\r\n"
      "\n"
      "  [ WebManager ]  ; main\r\n"
      "  FontName  =  courier new  \r\n"
      "Width=608\n"
      ";Height=1\n"
      "\n"
      "[Editor]\n"
      "UndoLevel = 10\n"
      "\t\n"
      "[Browsers]\n"
      "Netscape=/opt/n\xE9tscape";
  home.WriteFile("VESNOR.INI", original);
  TProfileDocument settings(home.Path("VESNOR.INI"));
  settings.CheckInvariants();
  // Lookups ignore case and the blanks around names, values and the header; ;Height is a comment
  // line and stray stands before any section, so neither is a key of WebManager.
  EXPECT_EQ(settings.ReadString("webmanager", "fontname", {}), "courier new");
  EXPECT_EQ(settings.ReadInteger("Editor", "UndoLevel", 0), 10);
  EXPECT_FALSE(settings.KeyExists("WebManager", "Height"));
  EXPECT_FALSE(settings.KeyExists("WebManager", "stray"));

  settings.WriteInteger("WEBMANAGER", "width", 700);     // replaced in place, the key as spelled
  settings.WriteInteger("WebManager", "Height", 300);    // after the section's last line before the blank one
  settings.WriteInteger("Editor", "UndoLevel", 12);      // the line's own line end stays
  settings.WriteBool("Browsers", "RunNetscape", true);   // after a last line without a line end
  settings.WriteString("UserDefined", "Hint1", "Mine");  // a new section at the end
  EXPECT_EQ(home.ReadFile("VESNOR.INI"), original);      // nothing written before Save
  settings.CheckInvariants();
  // One Save writes all five changes at once. A replaced line is rewritten as plain Key=value with
  // its own line end, so "UndoLevel = 10" becomes "UndoLevel=12". The unterminated last line gains
  // a line end before RunNetscape is added.
  settings.Save();
  EXPECT_EQ(home.ReadFile("VESNOR.INI"),
            "; Vesnor settings, edited by hand \xE9t\xE9\n"
            "stray=before any section\r\n"
            "\n"
            "  [ WebManager ]  ; main\r\n"
            "  FontName  =  courier new  \r\n"
            "Width=700\n"
            ";Height=1\n"
            "Height=300\n"
            "\n"
            "[Editor]\n"
            "UndoLevel=12\n"
            "\t\n"
            "[Browsers]\n"
            "Netscape=/opt/n\xE9tscape\n"
            "RunNetscape=1\n"
            "[UserDefined]\n"
            "Hint1=Mine\n");

  TProfileDocument again(home.Path("VESNOR.INI"));
  // DeleteKey matches HEIGHT without regard to case and drops only that line. EraseSection drops
  // [Editor], its key and the tab-only line after it, but keeps the blank line before the header.
  again.DeleteKey("WebManager", "HEIGHT");
  again.EraseSection("editor");
  again.CheckInvariants();
  again.Save();
  EXPECT_EQ(home.ReadFile("VESNOR.INI"),
            "; Vesnor settings, edited by hand \xE9t\xE9\n"
            "stray=before any section\r\n"
            "\n"
            "  [ WebManager ]  ; main\r\n"
            "  FontName  =  courier new  \r\n"
            "Width=700\n"
            ";Height=1\n"
            "\n"
            "[Browsers]\n"
            "Netscape=/opt/n\xE9tscape\n"
            "RunNetscape=1\n"
            "[UserDefined]\n"
            "Hint1=Mine\n");
}

TEST(ProfileHandEdited, ADocumentWithoutChangesWritesNothing) {
  TTestHome home;
  // No file exists, so reads give the default and Save with no changes creates nothing.
  TProfileDocument missing(home.Path("NONE.INI"));
  EXPECT_EQ(missing.ReadString("S", "K", "d"), "d");
  missing.Save();
  EXPECT_FALSE(QFileInfo::exists(home.Path("NONE.INI")));

  home.WriteFile("A.INI", "[S]\nK=v\n");
  TProfileDocument same(home.Path("A.INI"));
  same.WriteString("S", "K", "v2");
  // Deleting a missing key changes nothing, but the earlier WriteString has already marked the
  // document modified; Save clears the mark.
  same.DeleteKey("S", "Missing");
  EXPECT_TRUE(same.Modified());
  same.Save();
  EXPECT_FALSE(same.Modified());
  EXPECT_EQ(home.ReadFile("A.INI"), "[S]\nK=v2\n");
}

// ---------------------------------------------------------------- lossless text

struct TTextCase {
  const char* Name;
  QByteArray Bytes;
  QString Shown;
};
void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.Name; }

class LosslessText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(LosslessText, KeepsEveryByteAndMarksTheOnesThatAreNotUtf8) {
  const TTextCase& c = GetParam();
  // The bytes must survive the trip through text unchanged, whatever ShownText makes of them.
  EXPECT_EQ(BytesFromText(TextFromBytes(c.Bytes)), c.Bytes);
  EXPECT_EQ(ShownText(TextFromBytes(c.Bytes)), c.Shown);
}

// Valid UTF-8, including a four-byte sequence, shows as its characters. Each byte outside a valid
// sequence shows as \xHH, including overlong forms, surrogates and code points beyond Unicode. A
// NUL byte stays a real character.
INSTANTIATE_TEST_SUITE_P(
    Cases, LosslessText,
    ::testing::Values(TTextCase{"ascii", "index.htm", "index.htm"},
                      TTextCase{"utf8", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80",
                                QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80")},
                      TTextCase{"latin1", "lat\xE9.htm", "lat\\xE9.htm"}, TTextCase{"ff_fe", "\xFF\xFE", "\\xFF\\xFE"},
                      TTextCase{"cut_sequence", "a\xE2\x82", "a\\xE2\\x82"},
                      TTextCase{"stray_continuation",
                                "\x80"
                                "a",
                                "\\x80a"},
                      TTextCase{"overlong", "\xC1\x81", "\\xC1\\x81"},
                      TTextCase{"surrogate_in_utf8", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                      TTextCase{"beyond_unicode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                      TTextCase{"nul_byte", QByteArray("a\0b", 3), QString::fromLatin1("a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.Name); });

// All 65536 two-byte strings, so every pairing of lead, continuation and plain bytes is tried;
// ASSERT stops at the first mismatch.
TEST(LosslessText, EveryByteStringOfTwoBytesRoundTrips) {
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) {
      const QByteArray bytes{char(a), char(b)};
      ASSERT_EQ(BytesFromText(TextFromBytes(bytes)), bytes) << a << " " << b;
    }
}

// ---------------------------------------------------------------- privacy

TEST(ProfilePrivacy, FilesAreCreatedAndRewrittenForTheirOwnerOnly) {
  TTestHome home;
  const auto mode = [&home](const char* name) {
    struct stat info {};
    EXPECT_EQ(::stat(FileSystemName(home.Path(name)).constData(), &info), 0);
    // Keeps the permission and special bits and drops the file type bits.
    return info.st_mode & 07777;
  };
  // With umask 022 a new file would normally get 0644, so an expected 0600 means the settings code
  // sets owner-only itself.
  const mode_t umask = ::umask(022);
  TProfileFile settings(home.Path("VESNOR.INI"));
  // The first write creates the file.
  settings.WriteString("Project1", "Password", "Kx7#q");
  EXPECT_EQ(mode("VESNOR.INI"), 0600u);

  // A file made readable by everyone (an older program, a copy) is tightened
  // on its next write; its owner's bits stay.
  home.WriteFile("P1.INI", "[AllHTML]\r\na.htm=\r\n");
  ::chmod(FileSystemName(home.Path("P1.INI")).constData(), 0644);
  TProfileDocument lists(home.Path("P1.INI"));
  lists.AddName("AllHTML", "b.htm");
  lists.Save();
  // A file made 0644 is tightened to 0600, and its earlier line stays ahead of the added one.
  EXPECT_EQ(mode("P1.INI"), 0600u);
  EXPECT_EQ(home.ReadFile("P1.INI"), "[AllHTML]\r\na.htm=\r\nb.htm=\r\n");
  ::chmod(FileSystemName(home.Path("P1.INI")).constData(), 0400);
  // A file set to 0400 keeps 0400 after its next write: others' bits are removed, the owner's are
  // not widened.
  lists.AddName("AllHTML", "c.htm");
  lists.Save();
  EXPECT_EQ(mode("P1.INI"), 0400u);
  ::umask(umask);
}

}  // namespace
}  // namespace vesnor
