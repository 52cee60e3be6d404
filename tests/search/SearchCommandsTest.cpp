// The find and replace commands over open windows (real edit streams
// behind a small fake of the windows) and a real project with its files
// on disk: scopes, From top, case, caret notation, the replace panel's
// buttons, missing and empty projects, and project-wide replaces that
// rewrite closed files and change open ones only in their windows.
#include "search/SearchCommands.h"

#include "FakeDocuments.h"
#include "FileSystemFaults.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"
#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "project/RootDir.h"
#include "textengine/TextErrors.h"

#include <QDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include <sys/stat.h>
#include <utime.h>

namespace vesnor {
namespace {

using test::TFakeDocument;

// Converts typed text to Latin-1 bytes. It is handed to the commands in their context.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// The exact not-found message. The tests use mode 0 for this file, 1 for open files and 2 for
// project files.
QString NotFound(const char* text, int mode) {
  return QStringLiteral("The searchstring \"%1\" was not found. mode %2").arg(QString::fromLatin1(text)).arg(mode);
}

// The same inode and modification time mean the file was neither replaced nor rewritten.
struct TFileStamp {
  ino_t Inode = 0;
  time_t Modified = 0;
  bool operator==(const TFileStamp&) const = default;
};

class SearchCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(Home.Path("Site"));
    OpenProject(Home.Path("Site"));
  }
  // Writes settings with one project rooted at root and loads it. It is called again to move the
  // project onto a small file system.
  void OpenProject(const QString& root) {
    Home.WriteFile("VESNOR.INI", ("[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\n"
                                  "Root=" +
                                  root + "\r\n")
                                     .toUtf8());
    Project = std::make_unique<TRootDir>(Prompter, Home.Path("VESNOR.INI"));
  }

  // A page of the project on disk, listed in its page list; its full name.
  QString Page(const QString& rel, const std::string& text) {
    // The page is written as raw bytes under its file-system name, after making any missing parent
    // directories. It is then listed in the project's page list.
    const QString full = Project->FullPath(rel);
    const std::filesystem::path path(FileSystemName(full).toStdString());
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    Project->AddNewFile(rel);
    return full;
  }
  static std::string OnDisk(const QString& fileName) {
    std::ifstream in(FileSystemName(fileName).toStdString(), std::ios::binary);
    // "<missing>" can never equal real file contents, so a file that is gone always fails the
    // comparison.
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("<missing>");
  }
  // The file's identity and time, its time first put back in the past so
  // that a rewrite shows.
  static TFileStamp Stamp(const QString& fileName, bool age = false) {
    const QByteArray name = FileSystemName(fileName);
    // The time is set back first so that a rewrite made in the same second still changes the
    // modification time.
    if (age) {
      const utimbuf old{946684800, 946684800};
      ::utime(name.constData(), &old);
    }
    struct stat st {};
    ::stat(name.constData(), &st);
    return {st.st_ino, st.st_mtime};
  }
  static QString BackupOf(const QString& fileName) { return fileName.left(fileName.lastIndexOf('.')) + ".BAK"; }
  static bool Exists(const QString& fileName) { return PathExists(fileName); }

  // A fresh command object is built for each call, but over the shared State. Find, FindNext and
  // the panel clicks therefore continue one another's search. The panel callback records its
  // visibility in PanelShown.
  TSearchCommands Commands() {
    return TSearchCommands(State, {Prompter, Docs, Project.get(), Latin1, TLineEnd::leCRLF, Progress,
                                   [this](bool visible) { PanelShown = visible; }});
  }
  TSearchOutcome Find(const QString& text, TSearchMode mode, bool caseSensitive = false, bool fromTop = false) {
    return Commands().Find({text, caseSensitive, mode, fromTop});
  }
  TSearchOutcome Replace(const QString& text, const QString& by, TSearchMode mode, bool prompt, bool fromTop = false) {
    return Commands().Replace({text, by, mode, fromTop, prompt});
  }
  TSearchOutcome Click(TReplaceButton button) { return Commands().ReplaceSectionClick(button); }
  void ExpectNotFound(const char* text, int mode) {
    Prompter.ExpectMessage(NotFound(text, mode), TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  }

  test::TTestHome Home;
  test::TScriptedPrompter Prompter;
  std::unique_ptr<TRootDir> Project;
  test::TFakeDocuments Docs;
  TSearchState State;
  // Left empty unless a test sets it to watch or cancel progress.
  TSearchProgress Progress;
  bool PanelShown = false;
};

// ------------------------------------------------------- this file only

TEST_F(SearchCommands, FindSelectsEachOccurrenceAndEndsWithTheMessage) {
  // The search ignores case, so "Two" at 4 comes before "two" at 12. The third call shows the mode
  // 0 message and ends with soDone, leaving the text untouched.
  TFakeDocument& doc = Docs.Add("/x/page.htm", "one Two one two");
  EXPECT_EQ(Find("two", TSearchMode::smThisFile), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 4);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 12);
  ExpectNotFound("two", 0);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soDone);
  EXPECT_EQ(doc.Bytes(), "one Two one two");
  State.CheckInvariants();
}

// With the caret at 5, the search from the caret finds the match at 8. From top finds the one at
// 0. Case-sensitive "Two" skips 0 and finds 4. The options remembered in State then carry
// foMatchCase.
TEST_F(SearchCommands, FromTopStartsAtTheTextsStartAndCaseSensitiveKeepsCase) {
  TFakeDocument& doc = Docs.Add("/x/page.htm", "two Two two");
  doc.Select(5, 5);
  EXPECT_EQ(Find("two", TSearchMode::smThisFile, false, false), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 8);
  EXPECT_EQ(Find("two", TSearchMode::smThisFile, false, true), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 0);
  EXPECT_EQ(Find("Two", TSearchMode::smThisFile, true, true), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 4);
  EXPECT_EQ(State.SearchOptions, foDown | foMatchCase);
  EXPECT_TRUE(State.CaseSensitive);
}

// A typed text, the document it is searched in, what it replaces in it.
struct TCaretCase {
  const char* Name;
  const char* Text;  // typed
  const char* By;    // typed
  const char* Document;
  const char* Expected;
};

void PrintTo(const TCaretCase& c, std::ostream* os) { *os << c.Name; }

class CaretNotation : public SearchCommands, public ::testing::WithParamInterface<TCaretCase> {};

// The replace runs over the whole text with no prompt. TypedSearch keeps the caret notation as
// typed, not its decoded bytes.
TEST_P(CaretNotation, ReplacesInTheDocumentsOwnLineEnds) {
  const TCaretCase& c = GetParam();
  TFakeDocument& doc = Docs.Add("/x/page.htm", c.Document);
  Prompter.ExpectMessage({});
  Replace(c.Text, c.By, TSearchMode::smThisFile, false, true);
  EXPECT_EQ(doc.Bytes(), c.Expected);
  EXPECT_EQ(State.TypedSearch, c.Text);  // what the dialog offers next time
}

// ^p stands for the document's own line end, taken from its first break, so "x\nx\r\n" matches
// only "x\n". ^t and ^T mean a tab, and ^P is the same as ^p. A caret before another character is
// dropped, "^^" means one caret, and a caret at the very end stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaretNotation,
    ::testing::Values(TCaretCase{"line_breaks_doubled_crlf", "^p", "^p^p", "a\r\nb\r\nc", "a\r\n\r\nb\r\n\r\nc"},
                      TCaretCase{"line_breaks_doubled_lf", "^p", "^p^p", "a\nb\nc", "a\n\nb\n\nc"},
                      TCaretCase{"capital_p_and_tab", "^P^t", "^T", "a\r\n\tb\r\nc", "a\tb\r\nc"},
                      TCaretCase{"mixed_file_uses_its_first_line_end", "x^p", "y", "x\nx\r\n", "yx\r\n"},
                      TCaretCase{"caret_before_other_drops_it", "^<b^>", "<i>", "<b>x</b>", "<i>x</b>"},
                      TCaretCase{"caret_before_caret_is_a_caret", "1^^2", "^^p", "1^2", "^p"},
                      TCaretCase{"final_caret_stays", "x^", "y", "x^ x", "y x"}),
    [](const auto& info) { return std::string(info.param.Name); });

// "^p" matches each CRLF, at 1 and 4. The not-found message and SearchText show the decoded
// "\r\n".
TEST_F(SearchCommands, FindingALineBreakNamesItDecodedAndMatchesEveryBreak) {
  TFakeDocument& doc = Docs.Add("/x/page.htm", "a\r\nb\r\n");
  EXPECT_EQ(Find("^p", TSearchMode::smThisFile), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 1);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(doc.SelStart, 4);
  ExpectNotFound("\r\n", 0);
  Commands().FindNext();
  EXPECT_EQ(State.SearchText, "\r\n");
}

// ------------------------------------------------------- all open files

TEST_F(SearchCommands, AllOpenFilesVisitsEveryWindowOnce) {
  // The untitled window and the one outside the project are searched too. The search starts with
  // window 0, which has no hit. Each window is searched from its start: the untitled one's caret
  // at 5 is ignored and the hit at 2 is found.
  TFakeDocument& first = Docs.Add("/x/one.htm", "no");
  TFakeDocument& untitled = Docs.Add("", "a hit");
  TFakeDocument& outside = Docs.Add("/elsewhere/two.htm", "hit hit");
  untitled.Select(5, 5);
  EXPECT_EQ(Find("hit", TSearchMode::smOpenFiles), TSearchOutcome::soFound);
  EXPECT_EQ(Docs.ActiveIndex, 1);
  EXPECT_EQ(untitled.SelStart, 2);  // from the window's start, whatever its caret was
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(Docs.ActiveIndex, 2);
  EXPECT_EQ(outside.SelStart, 0);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(outside.SelStart, 4);
  ExpectNotFound("hit", 1);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soDone);
  EXPECT_EQ(first.Bytes(), "no");
}

// A prompted replace shows the panel and selects the first "x" at 0. Replace changes it and
// selects the next one at 4, and Skip moves on to 7. The third Replace finishes window 0 and moves
// to window 1. All then replaces the rest there, closes the panel and shows the mode 1 message.
TEST_F(SearchCommands, ReplaceSkipAndAllOverTwoWindows) {
  TFakeDocument& one = Docs.Add("/x/one.htm", "x1 x2 x3");
  TFakeDocument& two = Docs.Add("/x/two.htm", "x4 x5");
  EXPECT_EQ(Replace("x", "yy", TSearchMode::smOpenFiles, true), TSearchOutcome::soFound);
  EXPECT_TRUE(PanelShown);
  EXPECT_EQ(one.SelStart, 0);
  EXPECT_EQ(Click(TReplaceButton::rbReplace), TSearchOutcome::soFound);
  EXPECT_EQ(one.Bytes(), "yy1 x2 x3");
  EXPECT_EQ(one.Selected(), "x");
  EXPECT_EQ(one.SelStart, 4);
  EXPECT_EQ(Click(TReplaceButton::rbSkip), TSearchOutcome::soFound);
  EXPECT_EQ(one.SelStart, 7);
  EXPECT_EQ(Click(TReplaceButton::rbReplace), TSearchOutcome::soFound);
  EXPECT_EQ(one.Bytes(), "yy1 x2 yy3");
  EXPECT_EQ(Docs.ActiveIndex, 1);  // on to the next window
  EXPECT_EQ(two.SelStart, 0);
  ExpectNotFound("x", 1);
  EXPECT_EQ(Click(TReplaceButton::rbAll), TSearchOutcome::soDone);
  EXPECT_EQ(two.Bytes(), "yy4 yy5");
  EXPECT_EQ(one.Bytes(), "yy1 x2 yy3");  // the skipped one stays
  EXPECT_FALSE(PanelShown);
  EXPECT_FALSE(State.ReplaceSectionVisible);
  State.CheckInvariants();
}

// "x x x" becomes "y x x", and the selection moves to 2. Skip moves it to 4. The last Replace
// gives "y x y", finds nothing more and hides the panel.
TEST_F(SearchCommands, ThePanelGoesWithTheLastOccurrenceOfThisFile) {
  TFakeDocument& doc = Docs.Add("/x/page.htm", "x x x");
  Replace("x", "y", TSearchMode::smThisFile, true, true);
  EXPECT_TRUE(State.ReplaceSectionVisible);
  EXPECT_EQ(Click(TReplaceButton::rbReplace), TSearchOutcome::soFound);
  EXPECT_EQ(Click(TReplaceButton::rbSkip), TSearchOutcome::soFound);
  EXPECT_EQ(State.SearchOptions, foDown | foMatchCase | foReplace);  // Skip gives the replace bit back
  ExpectNotFound("x", 0);
  EXPECT_EQ(Click(TReplaceButton::rbReplace), TSearchOutcome::soDone);
  EXPECT_EQ(doc.Bytes(), "y x y");
  EXPECT_FALSE(State.ReplaceSectionVisible);
  EXPECT_FALSE(PanelShown);
}

// Abort returns soCancelled and hides the panel. The first replacement stays, and the rest,
// including window two, is unchanged.
TEST_F(SearchCommands, AbortLeavesTheRestUntouched) {
  TFakeDocument& one = Docs.Add("/x/one.htm", "x x");
  TFakeDocument& two = Docs.Add("/x/two.htm", "x");
  Replace("x", "y", TSearchMode::smOpenFiles, true);
  Click(TReplaceButton::rbReplace);
  EXPECT_EQ(Click(TReplaceButton::rbAbort), TSearchOutcome::soCancelled);
  EXPECT_FALSE(PanelShown);
  EXPECT_EQ(one.Bytes(), "y x");
  EXPECT_EQ(two.Bytes(), "x");
}

// Each window's replacements form one undo step, so a single Undo restores each window.
TEST_F(SearchCommands, ReplaceWithoutPromptChangesEveryWindowEachUndoableThere) {
  TFakeDocument& one = Docs.Add("/x/one.htm", "a-a");
  TFakeDocument& two = Docs.Add("/x/two.htm", "b a");
  ExpectNotFound("a", 1);
  EXPECT_EQ(Replace("a", "b", TSearchMode::smOpenFiles, false), TSearchOutcome::soDone);
  EXPECT_EQ(one.Bytes(), "b-b");
  EXPECT_EQ(two.Bytes(), "b b");
  one.Text.Undo();
  two.Text.Undo();
  EXPECT_EQ(one.Bytes(), "a-a");
  EXPECT_EQ(two.Bytes(), "b a");
}

// After All, the options still carry foReplace. The caret is moved to 0 with no selection, so the
// replace step in Search does not fire and FindNext only finds the "a" at 4.
TEST_F(SearchCommands, FindNextAfterAllFindsWithoutReplacing) {
  TFakeDocument& doc = Docs.Add("/x/page.htm", "a a");
  ExpectNotFound("a", 0);
  Replace("a", "b", TSearchMode::smThisFile, false, true);
  EXPECT_EQ(doc.Bytes(), "b b");
  EXPECT_EQ(State.SearchOptions, foDown | foMatchCase | foReplace);
  doc.Text.InsertString(" a", doc.Text.Size());
  doc.Select(0, 0);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(doc.Bytes(), "b b a");
  EXPECT_EQ(doc.SelStart, 4);
}

// ---------------------------------------------------- all project files

TEST_F(SearchCommands, ProjectReplaceRewritesClosedFilesAndChangesOpenOnesInTheirWindows) {
  // The page with the open window gets an unsaved edit in its window. Its stamp and that of the
  // page without the string are taken after their times are set back.
  const QString two = Page("two.htm", "old, old\r\n");
  const QString none = Page("none.htm", "nothing here\r\n");
  const QString open = Page("Sub\\open.htm", "old on disk");
  const QString last = Page("last.htm", "ends old");
  TFakeDocument& window = Docs.OpenOnDisk(open);
  window.Text.InsertString("unsaved ", 0);
  const TFileStamp untouched = Stamp(none, true);
  const TFileStamp openStamp = Stamp(open, true);
  // Replacing in the project ends with the mode 2 message.
  ExpectNotFound("old", 2);
  EXPECT_EQ(Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false}),
            TSearchOutcome::soDone);
  EXPECT_EQ(OnDisk(two), "new, new\r\n");
  EXPECT_EQ(OnDisk(BackupOf(two)), "old, old\r\n");
  EXPECT_EQ(OnDisk(last), "ends new");
  EXPECT_EQ(OnDisk(BackupOf(last)), "ends old");
  EXPECT_FALSE(Exists(Project->FullPath("two.$$$")));
  // Without the string: not rewritten.
  EXPECT_EQ(Stamp(none), untouched);
  EXPECT_FALSE(Exists(BackupOf(none)));
  // Open: changed in its window only, unsaved and undoable there.
  EXPECT_EQ(window.Bytes(), "unsaved new on disk");
  EXPECT_TRUE(window.Text.Modified());
  EXPECT_EQ(Stamp(open), openStamp);
  EXPECT_EQ(OnDisk(open), "old on disk");
  EXPECT_FALSE(Exists(BackupOf(open)));
  window.Text.Undo();
  EXPECT_EQ(window.Bytes(), "unsaved old on disk");
  EXPECT_EQ(State.Replacer.FileName(), "");
  State.CheckInvariants();
}

// Many pages share their flushes; the result is that of saves one by one,
// also where two saves meet: a file listed again under a link is read again
// only after its first rewrite ("a" by "aa" twice), and "page.htm" and
// "page.html" share their ".$$$" and ".BAK" names.
TEST_F(SearchCommands, ManyPagesAndPagesThatMeetAreRewrittenAsOneByOne) {
  // The twenty pages share flushes, but every one must end up as if saved alone. link.htm is a
  // listed symlink to one.htm, so one.htm goes "a" to "aa" and, read again through the link, to
  // "aaaa", with its backup holding "aa". page.htm and page.html meet on the same ".$$$" and
  // ".BAK" names.
  const QString one = Page("one.htm", "a");
  std::vector<QString> pages;
  for (int i = 0; i < 20; ++i) pages.push_back(Page(QStringLiteral("p%1.htm").arg(i), "a, a"));
  std::filesystem::create_symlink(FileSystemName(one).toStdString(),
                                  FileSystemName(Project->FullPath("link.htm")).toStdString());
  Project->AddNewFile("link.htm");
  const QString htm = Page("page.htm", "a htm");
  const QString html = Page("page.html", "a html");
  ExpectNotFound("a", 2);
  EXPECT_EQ(Commands().ReplaceInProject({"a", "aa", TSearchMode::smProjectFiles, false, false}),
            TSearchOutcome::soDone);
  EXPECT_EQ(OnDisk(one), "aaaa");
  EXPECT_EQ(OnDisk(BackupOf(one)), "aa");
  for (const QString& page : pages) {
    EXPECT_EQ(OnDisk(page), "aa, aa") << page.toStdString();
    EXPECT_EQ(OnDisk(BackupOf(page)), "a, a") << page.toStdString();
  }
  EXPECT_EQ(OnDisk(htm), "aa htm");
  EXPECT_EQ(OnDisk(html), "aa html");
  EXPECT_EQ(OnDisk(BackupOf(html)), "a html");
  // The link must still be a symlink after saving through it, and no ".$$$" file may be left in
  // the root.
  EXPECT_TRUE(std::filesystem::is_symlink(FileSystemName(Project->FullPath("link.htm")).toStdString()));
  for (const auto& entry : std::filesystem::directory_iterator(FileSystemName(Project->RootDir).toStdString()))
    EXPECT_NE(entry.path().extension(), ".$$$") << entry.path();
}

// The page name carries a raw 0xE9 byte. Its backup must take the same bytes with ".BAK", not a
// re-encoded name.
TEST_F(SearchCommands, APageNamedByBytesThatAreNotUtf8IsRewrittenUnderItsOwnName) {
  const QString latin = Page(TextFromBytes("lat\xE9.htm"), "old");
  ExpectNotFound("old", 2);
  Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false});
  EXPECT_EQ(OnDisk(latin), "new");
  EXPECT_EQ(OnDisk(TextFromBytes("lat\xE9.BAK").prepend(Project->RootDir)), "old");
}

// A window over "Index.htm" is not the page "index.htm", so it keeps "old too" while the page is
// rewritten on disk. The window over the symlink alias is the same file as linked.htm, so that
// page changes only in its window.
TEST_F(SearchCommands, AWindowIsTheProjectFilesOnlyByItsExactNameOrTheSameFile) {
  const QString page = Page("index.htm", "old");
  Home.WriteFile("Site/Index.htm", "old too");
  TFakeDocument& otherCase = Docs.OpenOnDisk(Home.Path("Site/Index.htm"));
  const QString linked = Page("linked.htm", "old");
  std::filesystem::create_symlink(FileSystemName(linked).toStdString(),
                                  FileSystemName(Home.Path("Site/alias.htm")).toStdString());
  TFakeDocument& alias = Docs.OpenOnDisk(Home.Path("Site/alias.htm"));
  ExpectNotFound("old", 2);
  Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false});
  EXPECT_EQ(OnDisk(page), "new");  // the file the project names
  EXPECT_EQ(otherCase.Bytes(), "old too");
  EXPECT_EQ(alias.Bytes(), "new");  // the same file under another name: changed in its window
  EXPECT_EQ(OnDisk(linked), "old");
}

// a.htm has no hit, so b.htm is opened with the match at 2 and the next at 11. The following
// FindNext opens c.htm as a second window. After that comes the mode 2 message, and no more
// windows are opened. Finding leaves the replacer holding no file.
TEST_F(SearchCommands, ProjectFindOpensTheFileThatHoldsTheOccurrence) {
  Page("a.htm", "nothing");
  const QString b = Page("b.htm", "x needle y needle");
  Page("c.htm", "needle");
  EXPECT_EQ(Commands().FindInProject({"needle", false, TSearchMode::smProjectFiles, false}), TSearchOutcome::soFound);
  EXPECT_EQ(Docs.Opened, QStringList{b});
  EXPECT_EQ(Docs[0].SelStart, 2);
  EXPECT_FALSE(State.InReplacer);
  EXPECT_EQ(State.Replacer.FileName(), "");
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(Docs[0].SelStart, 11);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soFound);
  EXPECT_EQ(Docs.Opened.size(), 2);
  EXPECT_EQ(Docs[1].Selected(), "needle");
  ExpectNotFound("needle", 2);
  EXPECT_EQ(Commands().FindNext(), TSearchOutcome::soDone);
  EXPECT_EQ(Docs.Count(), 2);
}

// The deleted page is reported, taken out of AllHTML and skipped, and the find goes on to open
// there.htm.
TEST_F(SearchCommands, AMissingProjectFileIsReportedSkippedAndDropped) {
  const QString gone = Page("gone.htm", "needle");
  Page("there.htm", "needle");
  std::filesystem::remove(FileSystemName(gone).toStdString());
  Prompter.ExpectMessage(gone + " does not exist anymore and has been removed from the projectlist.",
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  EXPECT_EQ(Find("needle", TSearchMode::smProjectFiles), TSearchOutcome::soFound);
  EXPECT_EQ(Docs.Opened, QStringList{Project->FullPath("there.htm")});
  EXPECT_EQ(TProfileFile(Project->ProjectFileName()).ReadSection("AllHTML"), QStringList{"there.htm"});
}

// With no pages, each kind of project search reports an empty project. With a window open, the
// generic start error is shown instead. The project is then reset to null, which gives the
// empty-project message again. The panel is never shown.
TEST_F(SearchCommands, AProjectWithoutFilesCannotBeSearched) {
  Prompter.ExpectMessage("This Project seems to be empty.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(Commands().FindInProject({"x", false, TSearchMode::smProjectFiles, false}), TSearchOutcome::soNotStarted);
  Docs.Add("/x/page.htm", "x");
  Prompter.ExpectMessage("Unexpected error at start Search function", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(Find("x", TSearchMode::smProjectFiles), TSearchOutcome::soNotStarted);
  Project.reset();
  Prompter.ExpectMessage("This Project seems to be empty.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  EXPECT_EQ(Commands().ReplaceInProject({"x", "y", TSearchMode::smProjectFiles, false, true}),
            TSearchOutcome::soNotStarted);
  EXPECT_FALSE(PanelShown);
}

// The prompted replace opens first.htm and waits on the panel. All changes that window only,
// leaving it unsaved, and rewrites the closed second.htm on disk with a backup.
TEST_F(SearchCommands, PromptedProjectReplaceGoesOnWithAllOnDisk) {
  const QString first = Page("first.htm", "a old b");
  const QString second = Page("second.htm", "old old");
  EXPECT_EQ(Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, true}),
            TSearchOutcome::soFound);
  EXPECT_TRUE(PanelShown);
  EXPECT_EQ(Docs.Opened, QStringList{first});
  ExpectNotFound("old", 2);
  EXPECT_EQ(Click(TReplaceButton::rbAll), TSearchOutcome::soDone);
  EXPECT_EQ(Docs[0].Bytes(), "a new b");  // in its window, unsaved
  EXPECT_EQ(OnDisk(first), "a old b");
  EXPECT_EQ(OnDisk(second), "new new");
  EXPECT_EQ(OnDisk(BackupOf(second)), "old old");
  EXPECT_FALSE(PanelShown);
}

// Each closed file gets "^p" in its own line end. The file with no break is left as it was. The
// not-found message uses the commands' default CRLF.
TEST_F(SearchCommands, ClosedFilesAreSearchedInTheirOwnLineEnds) {
  const QString lf = Page("lf.htm", "a\nb\n");
  const QString crlf = Page("crlf.htm", "a\r\nb\r\n");
  const QString none = Page("none.htm", "ab");
  ExpectNotFound("\r\n", 2);
  Commands().ReplaceInProject({"^p", "<br>^p", TSearchMode::smProjectFiles, false, false});
  EXPECT_EQ(OnDisk(lf), "a<br>\nb<br>\n");
  EXPECT_EQ(OnDisk(crlf), "a<br>\r\nb<br>\r\n");
  EXPECT_EQ(OnDisk(none), "ab");
}

// The same typed text matches the UTF-8 file in UTF-8 bytes and the undeclared file in
// Windows-1252 bytes. Only the first occurrence in each starts with "caf", so only that one
// changes.
TEST_F(SearchCommands, ClosedFilesAreSearchedInTheirOwnEncodings) {
  const QString utf8 = Page("utf8.htm", "caf\xC3\xA9 \xC3\xA9");
  const QString latin = Page("latin.htm", "caf\xE9 \xE9");
  const QString marked = Page("marked.htm", "<meta charset=utf-8>caf\xE9");
  ExpectNotFound("caf\xE9", 2);
  Commands().ReplaceInProject(
      {QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xBC"), TSearchMode::smProjectFiles, false, false});
  EXPECT_EQ(OnDisk(utf8), "caf\xC3\xBC \xC3\xA9");
  EXPECT_EQ(OnDisk(latin), "caf\xFC \xE9");
  // Declared UTF-8, the lone byte is no "é" there.
  EXPECT_EQ(OnDisk(marked), "<meta charset=utf-8>caf\xE9");
}

// The callback cancels once FileIndex reaches 2, which here happens while two.htm is being
// processed. That file is left as it was, with no backup, and three.htm is never reported.
// one.htm, already saved, stays rewritten.
TEST_F(SearchCommands, ACancelledProjectReplaceLeavesTheRestAsItWas) {
  const QString one = Page("one.htm", "old");
  const QString two = Page("two.htm", "old");
  const QString three = Page("three.htm", "old");
  std::vector<QString> asked;
  Progress = [&](const TSearchProgressInfo& where) {
    if (asked.empty() || asked.back() != where.FileName) asked.push_back(where.FileName);
    EXPECT_EQ(where.FileCount, 3);
    return where.FileIndex < 2;
  };
  EXPECT_EQ(Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false}),
            TSearchOutcome::soCancelled);
  EXPECT_EQ(OnDisk(one), "new");
  EXPECT_EQ(OnDisk(two), "old");
  EXPECT_EQ(OnDisk(three), "old");
  EXPECT_FALSE(Exists(BackupOf(two)));
  EXPECT_EQ(asked, (std::vector<QString>{one, two}));
}

// 5000 occurrences let the cancel come partway through the one file. The file stays as it was on
// disk, no backup is made, and the replacer lets go of it.
TEST_F(SearchCommands, ACancelWhileAFileIsReplacedLeavesThatFileAsItWas) {
  std::string text;
  for (int i = 0; i < 5000; ++i) text += "old ";
  const QString big = Page("big.htm", text);
  Progress = [](const TSearchProgressInfo& where) { return where.Done < 1000; };
  EXPECT_EQ(Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false}),
            TSearchOutcome::soCancelled);
  EXPECT_EQ(OnDisk(big), text);
  EXPECT_FALSE(Exists(BackupOf(big)));
  EXPECT_EQ(State.Replacer.FileName(), "");
}

// A FIFO stands in for b.htm. The open error escapes the command after a.htm was rewritten, and
// c.htm is never reached. InReplacer is reset and the invariants still hold.
TEST_F(SearchCommands, AFileThatCannotBeReadStopsTheReplaceAndLeavesTheRest) {
  const QString first = Page("a.htm", "old");
  Page("b.htm", "");
  const QString pipe = Project->FullPath("b.htm");
  std::filesystem::remove(FileSystemName(pipe).toStdString());
  ASSERT_EQ(::mkfifo(FileSystemName(pipe).constData(), 0600), 0);
  const QString last = Page("c.htm", "old");
  EXPECT_THROW(Commands().ReplaceInProject({"old", "new", TSearchMode::smProjectFiles, false, false}), EFOpenError);
  EXPECT_EQ(OnDisk(first), "new");
  EXPECT_EQ(OnDisk(last), "old");
  EXPECT_FALSE(State.InReplacer);
  State.CheckInvariants();
}

// 30000 bytes grow to 120000 on a 64k file system, so saving big.htm fails. Neither big.htm nor
// next.htm changes, no ".$$$" is left, and the replacer holds no file.
TEST_F(SearchCommands, AFailedSaveStopsTheReplaceAndTheReplacerLetsGoOfTheFile) {
  test::TSmallFileSystem small("size=64k");
  if (!small.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not allowed here";
  OpenProject(QString::fromStdString(small.Path()));
  const std::string text(30000, 'a');
  std::ofstream(small.File("big.htm"), std::ios::binary) << text;
  std::ofstream(small.File("next.htm"), std::ios::binary) << "a";
  Project->AddNewFile("big.htm");
  Project->AddNewFile("next.htm");
  EXPECT_THROW(Commands().ReplaceInProject({"a", "aaaa", TSearchMode::smProjectFiles, false, false}), ESaveError);
  EXPECT_EQ(OnDisk(Project->FullPath("big.htm")), text);
  EXPECT_EQ(OnDisk(Project->FullPath("next.htm")), "a");
  EXPECT_FALSE(Exists(Project->FullPath("big.$$$")));
  EXPECT_EQ(State.Replacer.FileName(), "");
  EXPECT_FALSE(State.InReplacer);
}

// 257 bytes is one over the limit, so the command throws before any page is opened or rewritten.
TEST_F(SearchCommands, ASearchTextOver256BytesIsRefusedBeforeAnythingChanges) {
  const std::string longText(257, 'q');
  const QString page = Page("q.htm", longText);
  EXPECT_THROW(
      Commands().ReplaceInProject({QString::fromStdString(longText), "x", TSearchMode::smProjectFiles, false, false}),
      EFindStringError);
  EXPECT_EQ(OnDisk(page), longText);
}

}  // namespace
}  // namespace vesnor
