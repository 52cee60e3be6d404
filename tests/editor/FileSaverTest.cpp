// Saving through ".$$$" and ".BAK" on real files, with real failures: a
// directory that is a file, a full file system, a rename the system refuses.
#include "editor/FileSaver.h"

#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesnor {
namespace {

namespace fs = std::filesystem;

// The user and group id that files are handed to and that child steps switch to when the tests run
// as root.
constexpr uid_t Nobody = 65534;

// A directory under the system's temporary directory that other users may
// enter (a step may run as an unprivileged user).
class TSaveDir {
 public:
  TSaveDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must sit in a writable buffer.
    // It creates the directory with mode 0700, which is why the chmod to 0755 follows: without it,
    // a step that has become Nobody could not enter the directory.
    std::string Pattern = (fs::temp_directory_path() / "vesnor-save-XXXXXX").string();
    if (!::mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = Pattern;
    ::chmod(Path.c_str(), 0755);
  }
  ~TSaveDir() {
    // Uses the error_code overload so the destructor never throws, even when a test leaves an
    // unremovable entry behind.
    std::error_code Ignored;
    fs::remove_all(Path, Ignored);
  }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  // Writes the bytes in binary mode, so "\r\n" stays as written. The temporary stream is closed at
  // the end of its statement, so the file is complete before its path is returned.
  std::string Write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(File(Name), std::ios::binary) << Bytes;
    return File(Name);
  }
  std::string Read(const std::string& Name) const {
    // For a missing file the stream fails and the result is the empty string.
    std::ifstream In(File(Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  // Uses symlink_status, so a dangling link still counts as existing.
  bool Exists(const std::string& Name) const { return fs::exists(fs::symlink_status(File(Name))); }
  // The names in the directory, sorted, joined by spaces.
  std::string Listing() const {
    std::vector<std::string> Names;
    for (const auto& Entry : fs::directory_iterator(Path)) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    std::string S;
    // For example, {"page.htm", "page.BAK"} sorts to "page.BAK page.htm", because 'B' sorts before
    // 'h'.
    for (const auto& N : Names) S += (S.empty() ? "" : " ") + N;
    return S;
  }

  fs::path Path;
};

TSaveWriter WriterOf(const std::string& Text) {
  // The lambda captures Text by value, so it outlives the caller's temporary. All bytes go in one
  // Write call, with the size narrowed to int32.
  return [Text](TStream& Dest) { Dest.Write(Text.data(), static_cast<std::int32_t>(Text.size())); };
}

// Runs Step in a child process and returns what it reports; the child may
// change its user or mount name space without touching this process.
std::string RunInChild(const std::function<std::string()>& Step) {
  // The child's report comes back through a pipe. The parent must close its own write end before
  // reading; otherwise read never sees end of file and the loop blocks.
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "pipe failed";
  const pid_t Child = ::fork();
  // In the child, _exit skips the atexit handlers and stream flushes that were copied from the
  // parent, so the test framework's state is not torn down twice.
  if (Child == 0) {
    ::close(Pipe[0]);
    std::string Report;
    try {
      // An escaping exception becomes the report, so the child never unwinds into the framework's
      // code.
      Report = Step();
    } catch (const std::exception& E) {
      Report = std::string("exception: ") + E.what();
    }
    if (::write(Pipe[1], Report.data(), Report.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Report;
  char Buffer[512];
  // read returns 0 at end of file, which comes once the child exits. It returns -1 on error.
  // Either one ends the loop.
  for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Report.append(Buffer, static_cast<std::size_t>(N));
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  // waitpid reaps the child. Its exit status is not inspected, so a child that dies early shows up
  // only as a short or empty report.
  return Report;
}

bool BecomeNobody() {
  // The order is needed. Groups and group ids are dropped while the process still has root's
  // rights; after setresuid to Nobody it could no longer change them.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(Nobody, Nobody, Nobody) == 0 &&
         ::setresuid(Nobody, Nobody, Nobody) == 0;
}

// Only the last dot of the file name starts an extension. A dot in a directory ("/w.d/README") or
// a leading dot (".htaccess") does not count, so ".BAK" is appended there. A trailing dot is
// replaced: "page." becomes "page.BAK".
TEST(ChangeFileExtTest, ReplacesOrAppendsTheExtension) {
  struct TRow {
    const char* Name;
    const char* Expected;
  };
  for (const TRow& Row : {TRow{"/w/page.htm", "/w/page.BAK"}, TRow{"/w/page.old.html", "/w/page.old.BAK"},
                          TRow{"/w/README", "/w/README.BAK"}, TRow{"/w.d/README", "/w.d/README.BAK"},
                          TRow{"/w/.htaccess", "/w/.htaccess.BAK"}, TRow{"page.", "page.BAK"},
                          TRow{"page.htm", "page.BAK"}})
    EXPECT_EQ(ChangeFileExt(Row.Name, ".BAK"), Row.Expected) << Row.Name;
}

// Each test gets a fresh directory, which is removed with everything in it afterwards.
class FileSaverTest : public ::testing::Test {
 protected:
  TSaveDir Dir;
};

TEST_F(FileSaverTest, SaveLeavesTheNewTextAndTheOldOneAsBackupWhenKept) {
  // Both rounds use the same directory. The backup left by the kept round is removed at the end of
  // the round, so the next round starts with page.htm alone.
  for (const bool Keep : {true, false}) {
    const std::string Name = Dir.Write("page.htm", "old text");
    TFileSaver Saver(Name);
    EXPECT_EQ(Saver.BackupName(), Dir.File("page.BAK"));
    EXPECT_EQ(Saver.TempName(), Dir.File("page.$$$"));
    Saver.Save(WriterOf("new text"), Keep);
    EXPECT_EQ(Dir.Read("page.htm"), "new text");
    if (Keep) {
      EXPECT_EQ(Dir.Read("page.BAK"), "old text");
      EXPECT_EQ(Dir.Listing(), "page.BAK page.htm");
    } else {
      EXPECT_EQ(Dir.Listing(), "page.htm");
    }
    fs::remove(Dir.File("page.BAK"));
  }
}

TEST_F(FileSaverTest, AnOlderBackupIsReplaced) {
  const std::string Name = Dir.Write("page.htm", "second");
  Dir.Write("page.BAK", "first");
  TFileSaver(Name).Save(WriterOf("third"), true);
  EXPECT_EQ(Dir.Read("page.htm"), "third");
  EXPECT_EQ(Dir.Read("page.BAK"), "second");
}

// The document goes on reading its unchanged text from the file it opened,
// which becomes the backup during the save.
TEST_F(FileSaverTest, TheDocumentBeingSavedIsReadFromTheFileBeingReplaced) {
  std::string Old;
  for (int I = 0; I < 20000; ++I) Old += "line " + std::to_string(I) + "\r\n";
  const std::string Name = Dir.Write("page.htm", Old);
  TEditStream Doc;
  Doc.SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead, true));
  Doc.InsertString("<P>", 100000);
  const std::string Expected = Old.substr(0, 100000) + "<P>" + Old.substr(100000);
  // Both saves go through one document. After the unkept save its text must still read as
  // Expected. The kept save then makes the first save's output the backup, which is why page.BAK
  // ends up holding Expected.
  for (const bool Keep : {false, true}) {
    TFileSaver(Name).Save([&Doc](TStream& Dest) { Doc.CopyToStream(Dest, 0, Doc.Size()); }, Keep);
    EXPECT_EQ(Dir.Read("page.htm"), Expected);
    EXPECT_EQ(Doc.GetText(0, Doc.Size()), Expected);
  }
  EXPECT_EQ(Dir.Read("page.BAK"), Expected);
}

// The control's own save creates the named file itself; the saver then
// gives it the old file's permissions and flushes it.
TEST_F(FileSaverTest, AWriterThatCreatesTheFileItselfIsSavedTheSameWay) {
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0604);
  TFileSaver Saver(Name);
  // The writer gets only the temporary path. After it returns, page.$$$ sits beside page.htm until
  // ReplaceFile moves it into place.
  Saver.WriteTemp([](const std::string& Temp) { std::ofstream(Temp, std::ios::binary) << "new"; });
  EXPECT_EQ(Dir.Listing(), "page.$$$ page.htm");
  Saver.ReplaceFile(false);
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(fs::status(Name).permissions(), fs::perms(0604));

  // The writer's own exception passes through unchanged, and the half-written temporary file is
  // gone afterwards, as the listing shows.
  EXPECT_THROW(Saver.WriteTemp([](const std::string& Temp) {
                 std::ofstream(Temp, std::ios::binary) << "half";
                 throw EWriteError("Cannot write");
               }),
               EWriteError);
  // A writer that reports success without creating anything is a failure too.
  EXPECT_THROW(Saver.WriteTemp([](const std::string&) {}), EFOpenError);
  EXPECT_EQ(Dir.Listing(), "page.htm");
  EXPECT_EQ(Dir.Read("page.htm"), "new");
}

TEST_F(FileSaverTest, PermissionsAndOwnerOfTheOldFileAreKept) {
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0640);
  // Only root can chown, so the owner is checked only then and the mode is checked always.
  const bool Root = ::geteuid() == 0;
  if (Root) {
    ASSERT_EQ(::chown(Name.c_str(), Nobody, Nobody), 0);
  }
  TFileSaver(Name).Save(WriterOf("new"), true);
  struct stat St {};
  ASSERT_EQ(::stat(Name.c_str(), &St), 0);
  // The 07777 mask keeps the permission, setuid, setgid and sticky bits and drops the file-type
  // bits.
  EXPECT_EQ(St.st_mode & 07777, 0640u);
  if (Root) {
    EXPECT_EQ(St.st_uid, Nobody);
  }
}

// A document whose own name is what the backup or temporary file would be
// called is never deleted or written over while it is saved.
TEST_F(FileSaverTest, DocumentsNamedLikeTheBackupOrTheTemporaryFileSurvive) {
  {
    // Here the backup name is the document's own name. With no backup kept, notes.BAK alone
    // remains and holds the new text.
    const std::string Name = Dir.Write("notes.BAK", "old");
    TFileSaver(Name).Save(WriterOf("new"), false);
    EXPECT_EQ(Dir.Read("notes.BAK"), "new");
    EXPECT_EQ(Dir.Listing(), "notes.BAK");
    fs::remove(Name);
  }
  {
    const std::string Name = Dir.Write("page.$$$", "recovered");
    TEditStream Doc;
    Doc.SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead));
    Doc.InsertString("<!-- -->", 0);
    TFileSaver Saver(Name);
    // When the document already bears the temporary name, ".$$$" is appended rather than
    // substituted.
    EXPECT_EQ(Saver.TempName(), Name + ".$$$");
    Saver.Save([&Doc](TStream& Dest) { Doc.CopyToStream(Dest, 0, Doc.Size()); }, true);
    EXPECT_EQ(Dir.Read("page.$$$"), "<!-- -->recovered");
    EXPECT_EQ(Dir.Read("page.BAK"), "recovered");
  }
}

TEST_F(FileSaverTest, ALinkIsSavedThroughAndStays) {
  const std::string Real = Dir.Write("real.htm", "old");
  fs::create_symlink(Real, Dir.File("link.htm"));
  // The target is written, the backup is named after the target, and the link itself is still a
  // link.
  TFileSaver(Dir.File("link.htm")).Save(WriterOf("new"), true);
  EXPECT_TRUE(fs::is_symlink(Dir.File("link.htm")));
  EXPECT_EQ(Dir.Read("real.htm"), "new");
  EXPECT_EQ(Dir.Read("real.BAK"), "old");
}

TEST_F(FileSaverTest, AFileDeletedMeanwhileIsWrittenAgain) {
  const std::string Name = Dir.Write("page.htm", "old");
  TFileSaver Saver(Name);
  // The file vanishes between construction and Save. The save still writes it and leaves no
  // backup.
  fs::remove(Name);
  Saver.Save(WriterOf("new"), true);
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Listing(), "page.htm");
}

TEST_F(FileSaverTest, AFailingWriterLeavesTheOldFileAndNoTemporaryFile) {
  const std::string Name = Dir.Write("page.htm", "old");
  TFileSaver Saver(Name);
  EXPECT_THROW(Saver.Save(
                   [](TStream& Dest) {
                     Dest.Write("half", 4);
                     throw EReadError("Cannot read file");
                   },
                   true),
               EReadError);
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Listing(), "page.htm");
}

TEST_F(FileSaverTest, ATemporaryFileThatCannotBeCreatedLeavesEverythingAlone) {
  // The directory is a regular file: nothing can be created in it.
  Dir.Write("notadir", "plain file");
  // The parent of this path is a regular file, so creating the temporary file fails and Save
  // throws EFCreateError.
  TFileSaver Saver(Dir.File("notadir") + "/page.htm");
  EXPECT_THROW(Saver.Save(WriterOf("new"), true), EFCreateError);
  EXPECT_EQ(Dir.Read("notadir"), "plain file");
  EXPECT_EQ(Dir.Listing(), "notadir");
}

TEST_F(FileSaverTest, AFullFileSystemLeavesTheOldFileAndNoTemporaryFile) {
  const std::string Report = RunInChild([this]() -> std::string {
    // The child gets its own mount namespace. Making / private first keeps the 64 KiB tmpfs from
    // propagating back to the parent. Any refusal reports "skip".
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", Dir.Path.c_str(), "tmpfs", 0, "size=64k") != 0)
      return "skip";
    const std::string Name = Dir.Write("page.htm", std::string(8000, 'o'));
    TFileSaver Saver(Name);
    std::string Result;
    try {
      // 200000 bytes cannot fit in 64 KiB, while the 8000-byte original fits. The report joins the
      // outcome, 1 if the original is intact, the listing, the small save's text and the final
      // listing.
      Saver.Save(WriterOf(std::string(200000, 'n')), true);
      Result = "saved";
    } catch (const EWriteError&) {
      Result = "write error";
    }
    Result += "|" + std::to_string(Dir.Read("page.htm") == std::string(8000, 'o')) + "|" + Dir.Listing();
    // A text that fits still saves.
    Saver.Save(WriterOf("small"), true);
    return Result + "|" + Dir.Read("page.htm") + "|" + Dir.Listing();
  });
  if (Report == "skip") GTEST_SKIP() << "mounting a small file system is not allowed here";
  EXPECT_EQ(Report, "write error|1|page.htm|small|page.BAK page.htm");
}

TEST_F(FileSaverTest, ABackupNameThatCannotBeTakenLeavesTheNewTextInTheTemporaryFile) {
  const std::string Name = Dir.Write("page.htm", "old");
  // A non-empty directory already holds the backup name, so the current file cannot be renamed
  // onto it. The directory's contents stay untouched.
  fs::create_directory(Dir.File("page.BAK"));
  Dir.Write("page.BAK/keep", "x");
  try {
    TFileSaver(Name).Save(WriterOf("new"), true);
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_STREQ(E.what(), "Unable to rename current file to \".bak\" file");
  }
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Read("page.$$$"), "new");
  EXPECT_EQ(Dir.Read("page.BAK/keep"), "x");
}

// In a sticky directory an unprivileged user may not rename a file someone
// else owns: the temporary file left by root cannot take the document's name.
TEST_F(FileSaverTest, ARefusedReplaceKeepsTheOldFileAndTheNewTextInTheTemporaryFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give files to another user";
  const fs::path Sticky = Dir.Path / "site";
  fs::create_directory(Sticky);
  ::chmod(Sticky.c_str(), 01777);
  const std::string Name = (Sticky / "page.htm").string();
  const std::string Temp = (Sticky / "page.$$$").string();
  std::ofstream(Name) << "old";
  std::ofstream(Temp) << "stale";
  // The document belongs to Nobody, so the child may rename it. The stale temporary file stays
  // root's with mode 0666, so the child may write into it, but the sticky bit stops it from
  // renaming it.
  ASSERT_EQ(::chown(Name.c_str(), Nobody, Nobody), 0);
  ::chmod(Temp.c_str(), 0666);
  const std::string Report = RunInChild([&]() -> std::string {
    if (!BecomeNobody()) return "no user";
    try {
      TFileSaver(Name).Save(WriterOf("new"), true);
      return "saved";
    } catch (const ESaveError& E) {
      return E.what();
    }
  });
  // The expected outcome: the replace is refused, the old text stays in place, the new text is
  // left in page.$$$, and no backup remains.
  EXPECT_EQ(Report, "Unable to replace current file");
  std::ifstream OldIn(Name), NewIn(Temp);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(OldIn), {}), "old");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(NewIn), {}), "new");
  EXPECT_FALSE(fs::exists(Sticky / "page.BAK"));
}

}  // namespace
}  // namespace vesnor
