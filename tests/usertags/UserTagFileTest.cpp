// USER.INI read into the tree and written back, on real files.

#include "usertags/UserTagTree.h"

#include "platform/ByteText.h"
#include "platform/SafeFileWriter.h"
#include "usertags/UserTagTexts.h"

#include "FileSystemFaults.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"
#include "UserTagRig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

namespace vesnor {
namespace {

using test::Dump;
using test::TScriptedPrompter;
using test::TTestHome;

// The same entries as the lines of a file, with its line ends.
QByteArray Lines(std::initializer_list<const char*> lines, const char* end = "\r\n") {
  // The line end follows every line, including the last, so any file built here ends with a line
  // end. No lines give an empty array.
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + end;
  return bytes;
}

// Each test gets its own home directory and one library tied to a scripted prompter. All helpers
// work on USER.INI inside that home.
class UserTagFile : public ::testing::Test {
 protected:
  QString File() const { return Home.Path("USER.INI"); }
  QByteArray Saved() const { return Home.ReadFile("USER.INI"); }
  // Load writes the bytes first and then loads them. Any message the load shows must be expected
  // before Load is called.
  void Load(const QByteArray& bytes) {
    Home.WriteFile("USER.INI", bytes);
    Library.Load(File());
  }
  // Save fails the test when the library reports a failed save.
  void Save() { ASSERT_TRUE(Library.Save(File())); }
  // The tree a fresh library reads from the file saved.
  QString Reloaded() {
    // A second library reads the saved file with the same prompter, so a message it showed would
    // have to be expected. Its invariants are checked before its tree is dumped.
    TUserTagLibrary again(Prompter);
    again.Load(File());
    again.CheckInvariants();
    return Dump(again);
  }

  // Members are built in declaration order, so Prompter already exists when Library is given it in
  // its initializer.
  TTestHome Home;
  TScriptedPrompter Prompter;
  TUserTagLibrary Library{Prompter};
};

// ---------------------------------------------------------------- loading

struct TLoadCase {
  // Name becomes the gtest case name through the lambda passed to INSTANTIATE_TEST_SUITE_P.
  const char* Name;
  QByteArray File;  // null: no file at all
  QString Tree;
  QStringList NotLoaded;  // the lines of the one message about entries left out
};
// PrintTo shows a failing case by name rather than its raw bytes.
void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.Name; }

// The parametrised suite reuses the fixture, so each case starts with fresh files and a fresh
// library.
class UserTagLoad : public UserTagFile, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(UserTagLoad, ReadsTheTreeAndTellsWhatItLeftOut) {
  const TLoadCase& c = GetParam();
  // A default-constructed QByteArray is null and leaves USER.INI absent. "" is empty but not null
  // and writes an empty file. The first two cases depend on this difference.
  if (!c.File.isNull()) Home.WriteFile("USER.INI", c.File);
  // The warning is expected only when something was left out. It is built from the same lines that
  // NotLoaded must return.
  if (!c.NotLoaded.isEmpty())
    Prompter.ExpectMessage(tagtexts::NotLoaded("USER.INI", "USER.BAK", c.NotLoaded), TMsgDlgType::mtWarning, mbOK,
                           TModalResult::mrOk);
  Library.Load(File());
  // Invariants are checked even when entries were skipped, so a partial load still leaves a
  // consistent tree.
  Library.CheckInvariants();
  EXPECT_EQ(Dump(Library), c.Tree);
  EXPECT_EQ(Library.NotLoaded(), c.NotLoaded);
}

// Menus M2 .. M9, each inside the one before, M<n> lying in the section of level n.
QByteArray NineLevels() {
  // Builds nine sections. Each level's section has menu M(n+1) as Item1 and tag Tn as Item2,
  // except level 9, which holds only T9. For example, level 1 writes "[User]" with Item1=M2 and
  // Item2=T1, and level 2 writes "[User\M2]".
  QByteArray bytes;
  QByteArray section = "User";
  for (int level = 1; level <= 9; ++level) {
    bytes += "[" + section + "]\r\n";
    const QByteArray n = QByteArray::number(level);
    if (level < 9)
      bytes += "Item1=M" + QByteArray::number(level + 1) + "\r\nItem2=T" + n + "\r\nOpen2=<" + n + ">\r\nClose2=</" +
               n + ">\r\n";
    else
      bytes += "Item1=T9\r\nOpen1=<9>\r\nClose1=</9>\r\n";
    // The path grows only after the section is written, so level n+1's header names the menu
    // written as Item1 at level n.
    section += "\\M" + QByteArray::number(level + 1);
  }
  return bytes;
}

// A section ends at the first missing ItemN or at an item named "None", and everything after it is
// listed. One "None" string reads as empty, while two make the entry a menu. Names match
// regardless of case. Keys outside reachable sections are listed by section. A menu whose section
// lies past the sixth menu level is skipped, so M8 and its whole subtree go.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTagLoad,
    ::testing::Values(
        TLoadCase{"missing_file_is_an_empty_tree", {}, "", {}}, TLoadCase{"empty_file_is_an_empty_tree", "", "", {}},
        TLoadCase{"a_menu_and_a_tag",
                  Lines({"[User]", "Item1=Headings", "Item2=Bold", "Open2=<B>", "Close2=</B>", "[User\\Headings]",
                         "Item1=Main heading", "Open1=<H1>", "Close1=</H1>"}),
                  "Headings/\n  Main heading = <H1>|</H1>\nBold = <B>|</B>",
                  {}},
        TLoadCase{"nested_menus",
                  Lines({"[User]", "Item1=A", "Item2=Last", "Open2=<L>", "Close2=</L>", "[User\\A]", "Item1=B",
                         "Item2=a2", "Open2=<a>", "Close2=</a>", "[User\\A\\B]", "Item1=C", "[User\\A\\B\\C]",
                         "Item1=c1", "Open1=<c>", "Close1=</c>"}),
                  "A/\n  B/\n    C/\n      c1 = <c>|</c>\n  a2 = <a>|</a>\nLast = <L>|</L>",
                  {}},
        TLoadCase{"a_menu_without_a_section_is_empty",
                  Lines({"[User]", "Item1=Empty", "Item2=Bold", "Open2=<B>", "Close2=</B>"}),
                  "Empty/\nBold = <B>|</B>",
                  {}},
        TLoadCase{"a_tag_named_None_ends_its_section",
                  Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>", "Item2=None", "Open2=<N>", "Close2=</N>",
                         "Item3=Italic", "Open3=<I>", "Close3=</I>"}),
                  "Bold = <B>|</B>",
                  {"[User] Item2, Open2, Close2, Item3, Open3, Close3"}},
        TLoadCase{
            "a_gap_in_the_numbering_ends_the_section",
            Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>", "Item3=Italic", "Open3=<I>", "Close3=</I>"}),
            "Bold = <B>|</B>",
            {"[User] Item3, Open3, Close3"}},
        TLoadCase{"a_section_no_menu_leads_to",
                  Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>", "[User\\Gone]", "Item1=Lost", "Open1=<L>",
                         "Close1=</L>"}),
                  "Bold = <B>|</B>",
                  {"[User\\Gone] Item1, Open1, Close1"}},
        TLoadCase{"no_top_level_section",
                  Lines({"[User\\Headings]", "Item1=Main", "Open1=<H1>", "Close1=</H1>"}),
                  "",
                  {"[User\\Headings] Item1, Open1, Close1"}},
        TLoadCase{"sections_of_other_programs_are_named",
                  Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>", "Size=3", "[Other]", "Key=1"}),
                  "Bold = <B>|</B>",
                  {"[User] Size", "[Other] Key"}},
        TLoadCase{"one_missing_string_is_empty",
                  Lines({"[User]", "Item1=Open only", "Open1=<A>", "Item2=Close only", "Open2=None", "Close2=</A>"}),
                  "Open only = <A>|\nClose only = |</A>",
                  {}},
        TLoadCase{"two_None_strings_make_a_menu",
                  Lines({"[User]", "Item1=Menu", "Open1=None", "Close1=None", "[User\\Menu]", "Item1=Inner",
                         "Open1=<I>", "Close1=</I>"}),
                  "Menu/\n  Inner = <I>|</I>",
                  {}},
        TLoadCase{
            "empty_strings_make_a_tag", Lines({"[User]", "Item1=Nothing", "Open1=", "Close1="}), "Nothing = |", {}},
        TLoadCase{"names_match_without_regard_to_case",
                  Lines({"[user]", "ITEM1=Menu", "[USER\\menu]", "item1=Inner", "open1=<I>", "CLOSE1=</I>"}),
                  "Menu/\n  Inner = <I>|</I>",
                  {}},
        TLoadCase{"lf_line_ends_and_bytes_that_are_not_utf8",
                  Lines({"[User]", "Item1=Caf\xE9", "Open1=<\xE9>", "Close1=</\xE9>"}, "\n"),
                  TextFromBytes("Caf\xE9 = <\xE9>|</\xE9>"),
                  {}},
        TLoadCase{
            "menus_deeper_than_the_counters_are_left_out",
            NineLevels(),
            "M2/\n  M3/\n    M4/\n      M5/\n        M6/\n          M7/\n            T7 = <7>|</7>\n"
            "          T6 = <6>|</6>\n        T5 = <5>|</5>\n      T4 = <4>|</4>\n    T3 = <3>|</3>\n"
            "  T2 = <2>|</2>\nT1 = <1>|</1>",
            {"[User\\M2\\M3\\M4\\M5\\M6\\M7] Item1", "[User\\M2\\M3\\M4\\M5\\M6\\M7\\M8] Item1, Item2, Open2, Close2",
             "[User\\M2\\M3\\M4\\M5\\M6\\M7\\M8\\M9] Item1, Open1, Close1"}},
        // Both would read one section: the second would load its entries twice.
        TLoadCase{"a_menu_named_as_another_but_for_case_is_left_out",
                  Lines({"[User]", "Item1=Head", "Item2=HEAD", "Item3=Bold", "Open3=<B>", "Close3=</B>", "[User\\Head]",
                         "Item1=Inner", "Open1=<I>", "Close1=</I>"}),
                  "Head/\n  Inner = <I>|</I>\nBold = <B>|</B>",
                  {"[User] Item2"}},
        // A lone CR reads as part of the value, and no value may hold one.
        TLoadCase{"an_entry_holding_a_line_break_is_left_out",
                  Lines({"[User]", "Item1=Bad\rcaption", "Open1=<X>", "Close1=</X>", "Item2=Bold", "Open2=<B>",
                         "Close2=</B>"}),
                  "Bold = <B>|</B>",
                  {"[User] Item1, Open1, Close1"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The single warning gives the reasons in one sentence, then one line per section with its skipped
// keys, then the note about saving and USER.BAK. Here the gap skips Item3 to Close3, and
// [User\Old] is reached by no menu.
TEST_F(UserTagFile, TellsOnceInWordsWhatWasLeftOut) {
  Prompter.ExpectMessage(
      "Some entries of USER.INI were not loaded: they follow a gap in the numbering or an entry called \"None\", "
      "lie in a section no menu leads to or nested too deep, repeat a menu's name or hold a line break.\n\n"
      "[User] Item3, Open3, Close3\n[User\\Old] Item1\n\n"
      "Saving the tags leaves them out; the first save keeps the present file as USER.BAK.",
      TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk);
  // Load is the call that shows the warning, which is why the message is expected first.
  Load(Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>", "Item3=Gap", "Open3=<G>", "Close3=</G>",
              "[User\\Old]", "Item1=Orphan"}));
  EXPECT_EQ(Dump(Library), "Bold = <B>|</B>");
}

// The tags start at Item2, so all fifteen keys of [User] are skipped. Together with the twelve
// sections S1 to S12, NotLoaded holds 13 lines.
TEST_F(UserTagFile, NamesAtMostTenSectionsAndTwelveKeysEach) {
  QByteArray bytes = "[User]\r\n";
  for (int n = 2; n <= 6; ++n) {
    const QByteArray k = QByteArray::number(n);
    bytes += "Item" + k + "=x\r\nOpen" + k + "=y\r\nClose" + k + "=z\r\n";
  }
  for (int s = 1; s <= 12; ++s) bytes += "[S" + QByteArray::number(s) + "]\r\nK=1\r\n";
  // The expected text is left empty here; the shown text is checked below through the prompter's
  // history.
  Prompter.ExpectMessage({}, TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk);
  Load(bytes);
  ASSERT_EQ(Library.NotLoaded().size(), 13);
  // A line names at most twelve keys, then "..." and the total: 12 of the 15 keys here.
  EXPECT_EQ(Library.NotLoaded()[0],
            "[User] Item2, Open2, Close2, Item3, Open3, Close3, Item4, Open4, Close4, Item5, Open5, Close5, ... (15 in "
            "all)");
  const QString shown = Prompter.History().back().Text;
  // The message lists ten sections, [User] and S1 to S9, and counts the other three, S10 to S12,
  // instead of naming them.
  EXPECT_TRUE(shown.contains("[S9] K\n... and 3 more sections\n")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("[S10]"));
}

// Each ItemN read is logged with its value, and "None" is logged for a missing key, which ends the
// section. A menu's section is read as soon as the menu is added, before the next item of its
// parent. So "Item2: None" for [User\Headings] comes before "Item2: Bold".
TEST_F(UserTagFile, TracesEveryReadAndEveryNodeAdded) {
  Load(Lines({"[User]", "Item1=Headings", "Item2=Bold", "Open2=<B>", "Close2=</B>", "[User\\Headings]", "Item1=Main",
              "Open1=<H1>", "Close1=</H1>"}));
  EXPECT_EQ(Library.Trace(), QStringList({"Item1: Headings", "Level 1 AddNewMenu(): Headings", "Item1: Main",
                                          "Level 2 AddNewItem(): Main", "Item2: None", "Item2: Bold",
                                          "Level 1 AddNewItem(): Bold", "Item3: None"}));
}

// ---------------------------------------------------------------- saving

struct TSaveCase {
  // Tree uses the Dump format. Build turns it into rows, and Reloaded must dump it back the same.
  const char* Name;
  QString Tree;
  QByteArray File;
};
void PrintTo(const TSaveCase& c, std::ostream* os) { *os << c.Name; }

class UserTagSave : public UserTagFile, public ::testing::WithParamInterface<TSaveCase> {};

// The saved file must match byte for byte, and a fresh library reading it back must give the same
// tree.
TEST_P(UserTagSave, WritesSectionsByPathAndReadsBackTheSameTree) {
  const TSaveCase& c = GetParam();
  // Build inserts each row at the end of its menu, so rows come out in the order written. The
  // prompter expects nothing, so any message Build triggers fails the test.
  test::Build(Library, c.Tree);
  Save();
  EXPECT_EQ(Saved(), c.File);
  EXPECT_EQ(Reloaded(), c.Tree);
}

// An empty menu writes no section. Each menu's section follows the one that names it, depth first.
// Values keep their bytes, including ";", "[", "=" and non-UTF-8 bytes. A "]" is escaped only in
// the section name; the Item1 value keeps "a]b" as typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserTagSave,
    ::testing::Values(
        TSaveCase{"empty_tree_is_an_empty_file", "", ""},
        TSaveCase{"nested_menus_one_section_each",
                  "Headings/\n  Small/\n    H6 = <H6>|</H6>\n  H1 = <H1>|</H1>\nBold = <B>|</B>",
                  Lines({"[User]", "Item1=Headings", "Item2=Bold", "Open2=<B>", "Close2=</B>", "[User\\Headings]",
                         "Item1=Small", "Item2=H1", "Open2=<H1>", "Close2=</H1>", "[User\\Headings\\Small]", "Item1=H6",
                         "Open1=<H6>", "Close1=</H6>"})},
        TSaveCase{"an_empty_menu_writes_no_section", "Empty/\nBold = <B>|</B>",
                  Lines({"[User]", "Item1=Empty", "Item2=Bold", "Open2=<B>", "Close2=</B>"})},
        TSaveCase{"a_tag_with_empty_strings_stays_a_tag", "Nothing = |",
                  Lines({"[User]", "Item1=Nothing", "Open1=", "Close1="})},
        TSaveCase{"texts_as_the_bytes_typed",
                  TextFromBytes("Caf\xE9 = <A HREF=\"x;y\">|</A> <!-- [x] -->\n\xE2\x82\xAC sign = &euro;|;"),
                  Lines({"[User]", "Item1=Caf\xE9", "Open1=<A HREF=\"x;y\">", "Close1=</A> <!-- [x] -->",
                         "Item2=\xE2\x82\xAC sign", "Open2=&euro;", "Close2=;"})},
        // "]" would end the section name: the profile file stores the name escaped.
        TSaveCase{"a_menu_name_the_file_escapes", "a]b/\n  Inner = <I>|</I>",
                  Lines({"[User]", "Item1=a]b", "[?User\\a%5Db]", "Item1=Inner", "Open1=<I>", "Close1=</I>"})}),
    [](const auto& info) { return std::string(info.param.Name); });

// The saved items are renumbered from 1, so Three becomes Item2. A gap would end the section on
// the next load and lose Three.
TEST_F(UserTagFile, DeletingTheSecondOfThreeTagsSavesWithoutAGap) {
  Load(Lines({"[User]", "Item1=One", "Open1=<1>", "Close1=</1>", "Item2=Two", "Open2=<2>", "Close2=</2>", "Item3=Three",
              "Open3=<3>", "Close3=</3>"}));
  // Only a Yes answer lets Delete go ahead.
  Prompter.ExpectMessage("You are about to delete the item \"Two\". Are you sure?", TMsgDlgType::mtConfirmation,
                         mbYesNo, TModalResult::mrYes);
  ASSERT_TRUE(Library.Delete(test::Row(Library, "Two")));
  Save();
  EXPECT_EQ(Saved(),
            Lines({"[User]", "Item1=One", "Open1=<1>", "Close1=</1>", "Item2=Three", "Open2=<3>", "Close2=</3>"}));
}

// The first save copies the hand-made file, with its comment and LF line ends, to USER.BAK and
// writes CRLF lines without the comment. The second save backs up the first save's result, so
// USER.BAK always holds the version just before the latest save.
TEST_F(UserTagFile, UserBakHoldsTheVersionBeforeEachSave) {
  const QByteArray byHand = "; my tags\n[User]\nItem1=Bold\nOpen1=<B>\nClose1=</B>\n";
  Load(byHand);
  Save();
  const QByteArray first = Saved();
  EXPECT_EQ(first, Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>"}));
  EXPECT_EQ(Home.ReadFile("USER.BAK"), byHand);
  // Append with no selected row puts Italic at the end of the top level, so it becomes Item2.
  ASSERT_TRUE(Library.AddTag(TUserTagPlace::tpAppend, nullptr, "Italic", "<I>", "</I>"));
  Save();
  EXPECT_EQ(Home.ReadFile("USER.BAK"), first);
  EXPECT_EQ(Saved(), first + Lines({"Item2=Italic", "Open2=<I>", "Close2=</I>"}));
}

// Section names follow the current captions, so renaming Headings moves both its own section and
// its submenu's section under Titles.
TEST_F(UserTagFile, RenamingAMenuMovesItsSections) {
  Load(Lines({"[User]", "Item1=Headings", "[User\\Headings]", "Item1=Small", "Item2=H1", "Open2=<H1>", "Close2=</H1>",
              "[User\\Headings\\Small]", "Item1=H6", "Open1=<H6>", "Close1=</H6>"}));
  // For a menu, Apply uses only the caption and ignores the open and close strings.
  ASSERT_TRUE(Library.Apply(test::Row(Library, "Headings"), "Titles", "ignored", "ignored"));
  Save();
  EXPECT_EQ(Saved(), Lines({"[User]", "Item1=Titles", "[User\\Titles]", "Item1=Small", "Item2=H1", "Open2=<H1>",
                            "Close2=</H1>", "[User\\Titles\\Small]", "Item1=H6", "Open1=<H6>", "Close1=</H6>"}));
  EXPECT_EQ(Reloaded(), "Titles/\n  Small/\n    H6 = <H6>|</H6>\n  H1 = <H1>|</H1>");
}

// A regular file named "plain" makes "plain/USER.INI" impossible to create. Save returns false and
// shows one error, which starts with the quoted path and includes the system's text for ENOTDIR.
TEST_F(UserTagFile, AFailedSaveSaysWhyAndKeepsTheFile) {
  Home.WriteFile("plain", "a file, not a directory");
  const QString file = Home.Path("plain/USER.INI");
  Library.AddTag(TUserTagPlace::tpAppend, nullptr, "Bold", "<B>", "</B>");
  Prompter.ExpectMessage({}, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_FALSE(Library.Save(file));
  const QString said = Prompter.History().back().Text;
  EXPECT_TRUE(said.startsWith("Cannot save \"" + file + "\"")) << said.toStdString();
  // std::strerror gives the platform's wording for the error, so the test does not depend on the
  // exact text.
  EXPECT_TRUE(said.contains(std::strerror(ENOTDIR))) << said.toStdString();
}

// Through the safe file writer: a save stopped midway leaves the old file whole.
TEST_F(UserTagFile, ASaveStoppedMidwayLeavesTheOldFileWhole) {
  // These bytes are what USER.INI must still hold after every killed save.
  const QByteArray old = Lines({"[User]", "Item1=Bold", "Open1=<B>", "Close1=</B>"});
  Load(old);
  Library.AddTag(TUserTagPlace::tpAppend, nullptr, "Italic", "<I>", "</I>");
  // The three stops are while the temporary file is being written, after it is written, and after
  // the backup is made.
  for (const TSafeWriteStep stop :
       {TSafeWriteStep::swTempWriting, TSafeWriteStep::swTempWritten, TSafeWriteStep::swBackupMade}) {
    // SIGKILL cannot be caught or handled, so the process ends exactly at the step the hook names,
    // with no cleanup after it.
    const test::TChildEnd end = test::RunChild([&] {
      SetSafeWriteHook([stop](TSafeWriteStep step) {
        if (step == stop) std::raise(SIGKILL);
      });
      Library.Save(File());
    });
    // Killed shows the hook really fired at that step. int(stop) names the step in a failure
    // message.
    ASSERT_TRUE(end.Killed) << int(stop);
    // Whichever step the save stopped at, USER.INI still holds the old bytes.
    EXPECT_EQ(Saved(), old) << int(stop);
  }
}

}  // namespace
}  // namespace vesnor
