// Replacing files on real disks with real failures: backups by hard link,
// files with several names written in place, symbolic links followed, a
// directory that refuses new files, a full file system, a file system that
// refuses hard links, and saves killed at each of their steps; the same for
// batches of saves that share their flushes.
#include "platform/SafeFileWriter.h"

#include "FileSystemFaults.h"
#include "platform/SaveBatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesnor {
namespace {

namespace fs = std::filesystem;
using test::Nobody;

// The file's bytes; nullopt when there is none.
std::optional<std::string> ReadFile(const fs::path& Name) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(In), {});
}

// The names in a directory, sorted, joined by spaces.
std::string Listing(const fs::path& Dir) {
  std::vector<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(Dir)) Names.push_back(Entry.path().filename().string());
  std::sort(Names.begin(), Names.end());
  std::string S;
  for (const auto& N : Names) S += (S.empty() ? "" : " ") + N;
  return S;
}

// A directory under the system's temporary directory that other users may
// enter (a step may run as an unprivileged user).
class TSaveDir {
 public:
  TSaveDir() {
    std::string Pattern = (fs::temp_directory_path() / "vesnor-save-XXXXXX").string();
    if (!::mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = Pattern;
    ::chmod(Path.c_str(), 0755);
  }
  ~TSaveDir() {
    std::error_code Ignored;
    fs::remove_all(Path, Ignored);
  }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }
  std::string Write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(File(Name), std::ios::binary) << Bytes;
    return File(Name);
  }
  std::optional<std::string> Read(const std::string& Name) const { return ReadFile(Path / Name); }
  std::string Listing() const { return vesnor::Listing(Path); }

  fs::path Path;
};

struct stat StatOf(const std::string& Name) {
  struct stat St {};
  ::stat(Name.c_str(), &St);
  return St;
}

TSafeWriteOptions Backups(TBackupPolicy Policy) {
  TSafeWriteOptions Options;
  Options.BackupExt = ".BAK";
  Options.Backup = Policy;
  return Options;
}

void Save(const std::string& Name, const std::string& Text, const TSafeWriteOptions& Options = {}) {
  TSafeFileWriter::Save(Name, Options, [&Text](TSafeFileWriter& W) { W.Write(Text.data(), Text.size()); });
}

// A text of about Size bytes whose every part tells where it stands, so
// that a cut or a mixture is never mistaken for the whole.
std::string NumberedText(char Tag, std::size_t Size) {
  std::string S;
  for (int I = 0; S.size() < Size; ++I) S += Tag + std::to_string(I) + "\r\n";
  return S;
}

// The umask for one scope.
class TUmask {
 public:
  explicit TUmask(mode_t Mask) : Old_(::umask(Mask)) {}
  ~TUmask() { ::umask(Old_); }

 private:
  mode_t Old_;
};

// ---------------------------------------------------------------- names

TEST(SafeFileWriterNames, BackupAndTemporaryNames) {
  struct TRow {
    const char* Name;
    const char* Backup;
    const char* Temp;
  };
  for (const TRow& Row :
       {TRow{"/w/page.htm", "/w/page.BAK", "/w/page.$$$"},
        TRow{"/w/page.old.html", "/w/page.old.BAK", "/w/page.old.$$$"},
        TRow{"/w/README", "/w/README.BAK", "/w/README.$$$"}, TRow{"/w.d/README", "/w.d/README.BAK", "/w.d/README.$$$"},
        TRow{"/w/.htaccess", "/w/.htaccess.BAK", "/w/.htaccess.$$$"}, TRow{"page.", "page.BAK", "page.$$$"},
        TRow{"page.htm", "page.BAK", "page.$$$"}, TRow{"/w/page.$$$", "/w/page.BAK", "/w/page.$$$.$$$"}}) {
    EXPECT_EQ(ChangeFileExt(Row.Name, ".BAK"), Row.Backup) << Row.Name;
    EXPECT_EQ(TempNameOf(Row.Name), Row.Temp) << Row.Name;
  }
}

class SafeFileWriterTest : public ::testing::Test {
 protected:
  TSaveDir Dir;
};

// ---------------------------------------------------------------- replacing by rename

TEST_F(SafeFileWriterTest, EachBackupPolicyLeavesTheNewTextAndWhatItPromises) {
  struct TRow {
    const char* Name;
    TBackupPolicy Policy;
    const char* Listing;
    std::optional<std::string> Backup;
  };
  const TRow Rows[] = {
      {"keep", TBackupPolicy::bpKeep, "page.BAK page.htm", "second"},
      {"discard", TBackupPolicy::bpDiscard, "page.htm", std::nullopt},
      {"none", TBackupPolicy::bpNone, "page.BAK page.htm", "first"},
  };
  for (const TRow& Row : Rows) {
    const std::string Name = Dir.Write("page.htm", "second");
    Dir.Write("page.BAK", "first");
    TSafeFileWriter Writer(Name, Backups(Row.Policy));
    EXPECT_EQ(Writer.Mode(), TReplaceMode::rmRename) << Row.Name;
    EXPECT_EQ(Writer.TempName(), Dir.File("page.$$$")) << Row.Name;
    EXPECT_EQ(Writer.BackupName(), Row.Policy == TBackupPolicy::bpNone ? "" : Dir.File("page.BAK")) << Row.Name;
    Writer.Write("third", 5);
    Writer.CheckInvariants();
    Writer.Commit();
    Writer.CheckInvariants();
    EXPECT_EQ(Dir.Read("page.htm"), "third") << Row.Name;
    EXPECT_EQ(Dir.Read("page.BAK"), Row.Backup) << Row.Name;
    EXPECT_EQ(Dir.Listing(), Row.Listing) << Row.Name;
    fs::remove(Dir.File("page.BAK"));
  }
}

// The backup is the old file itself under a second name: what reads the old
// file through an open descriptor goes on reading it.
TEST_F(SafeFileWriterTest, TheBackupIsTheOldFileAndStaysReadableThroughItsDescriptor) {
  const std::string Name = Dir.Write("page.htm", "old text");
  const ino_t OldInode = StatOf(Name).st_ino;
  const int Open = ::open(Name.c_str(), O_RDONLY);
  Save(Name, "new", Backups(TBackupPolicy::bpKeep));
  EXPECT_EQ(StatOf(Dir.File("page.BAK")).st_ino, OldInode);
  EXPECT_NE(StatOf(Name).st_ino, OldInode);
  char Buffer[8] = {};
  EXPECT_EQ(::pread(Open, Buffer, 8, 0), 8);
  EXPECT_EQ(std::string(Buffer, 8), "old text");
  ::close(Open);
}

TEST_F(SafeFileWriterTest, OwnerAndPermissionsOfTheOldFileAreKeptAndANewFileGetsTheUsualOnes) {
  const TUmask Umask(022);
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0640);
  const bool Root = ::geteuid() == 0;
  if (Root) {
    ASSERT_EQ(::chown(Name.c_str(), Nobody, Nobody), 0);
  }
  Save(Name, "new", Backups(TBackupPolicy::bpKeep));
  EXPECT_EQ(StatOf(Name).st_mode & 07777, 0640u);
  if (Root) {
    EXPECT_EQ(StatOf(Name).st_uid, Nobody);
  }
  Save(Dir.File("fresh.htm"), "new");
  EXPECT_EQ(StatOf(Dir.File("fresh.htm")).st_mode & 07777, 0644u);
}

// What the settings files that hold a password need: owner only, also for a
// file that was readable by others before.
TEST_F(SafeFileWriterTest, OwnerOnlyMakesNewFilesPrivateAndTightensExistingOnes) {
  const TUmask Umask(022);
  EXPECT_TRUE(WriteFileAtomically(QString::fromStdString(Dir.File("new.ini")), "[S]\n", OwnerOnlyOptions()));
  EXPECT_EQ(StatOf(Dir.File("new.ini")).st_mode & 07777, 0600u);
  const std::string Old = Dir.Write("old.ini", "[S]\n");
  ::chmod(Old.c_str(), 0664);
  EXPECT_TRUE(WriteFileAtomically(QString::fromStdString(Old), "[T]\n", OwnerOnlyOptions()));
  EXPECT_EQ(StatOf(Old).st_mode & 07777, 0600u);
  EXPECT_EQ(Dir.Read("old.ini"), "[T]\n");
  // Without the option the mode stays as it is.
  ::chmod(Old.c_str(), 0664);
  EXPECT_TRUE(WriteFileAtomically(QString::fromStdString(Old), "[U]\n"));
  EXPECT_EQ(StatOf(Old).st_mode & 07777, 0664u);
  EXPECT_EQ(Dir.Listing(), "new.ini old.ini");
}

// A document whose own name is what the backup or temporary file would be
// called is never deleted or written over while it is saved.
TEST_F(SafeFileWriterTest, DocumentsNamedLikeTheBackupOrTheTemporaryFileSurvive) {
  const std::string Bak = Dir.Write("notes.BAK", "old");
  Save(Bak, "new", Backups(TBackupPolicy::bpDiscard));
  EXPECT_EQ(Dir.Read("notes.BAK"), "new");
  EXPECT_EQ(Dir.Listing(), "notes.BAK");
  fs::remove(Bak);

  const std::string Temp = Dir.Write("page.$$$", "recovered");
  TSafeFileWriter Writer(Temp, Backups(TBackupPolicy::bpKeep));
  EXPECT_EQ(Writer.TempName(), Temp + ".$$$");
  Writer.Write("<!-- -->recovered", 17);
  Writer.Commit();
  EXPECT_EQ(Dir.Read("page.$$$"), "<!-- -->recovered");
  EXPECT_EQ(Dir.Read("page.BAK"), "recovered");
  EXPECT_EQ(Dir.Listing(), "page.$$$ page.BAK");
}

TEST_F(SafeFileWriterTest, AFileDeletedMeanwhileIsWrittenAgain) {
  const std::string Name = Dir.Write("page.htm", "old");
  TSafeFileWriter Writer(Name, Backups(TBackupPolicy::bpKeep));
  fs::remove(Name);
  Writer.Write("new", 3);
  Writer.Commit();
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Listing(), "page.htm");
}

// A leftover ".$$$" is replaced, never written through: a link placed
// under that name does not lead the text into another file.
TEST_F(SafeFileWriterTest, ALeftoverTemporaryNameIsReplacedNotWrittenThrough) {
  const std::string Name = Dir.Write("page.htm", "old");
  Dir.Write("victim.txt", "victim");
  fs::create_symlink(Dir.File("victim.txt"), Dir.File("page.$$$"));
  Save(Name, "new");
  EXPECT_EQ(Dir.Read("victim.txt"), "victim");
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Listing(), "page.htm victim.txt");
}

TEST_F(SafeFileWriterTest, AContentThatFailsLeavesTheOldFileAndNoTemporaryFile) {
  const std::string Name = Dir.Write("page.htm", "old");
  EXPECT_THROW(TSafeFileWriter::Save(Name, Backups(TBackupPolicy::bpKeep),
                                     [](TSafeFileWriter& W) {
                                       W.Write(std::string(100000, 'x').data(), 100000);
                                       throw std::runtime_error("cancelled");
                                     }),
               std::runtime_error);
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Listing(), "page.htm");
}

// ---------------------------------------------------------------- kernel copies

TEST_F(SafeFileWriterTest, StretchesOfAnOpenFileAreCopiedAndTheSourcesEndIsReported) {
  const std::string Source = Dir.Write("source.htm", NumberedText('s', 300000));
  const int Fd = ::open(Source.c_str(), O_RDONLY);
  TSafeFileWriter Writer(Dir.File("page.htm"));
  Writer.Write("<", 1);
  EXPECT_EQ(Writer.CopyFrom(Fd, 10, 200000), 200000);
  Writer.Write(">", 1);
  const std::int64_t Rest = static_cast<std::int64_t>(fs::file_size(Source)) - 250000;
  EXPECT_EQ(Writer.CopyFrom(Fd, 250000, 1000000), Rest);  // the source ends first
  Writer.Commit();
  ::close(Fd);
  const std::string S = *Dir.Read("source.htm");
  EXPECT_EQ(Dir.Read("page.htm"), "<" + S.substr(10, 200000) + ">" + S.substr(250000));
}

// ---------------------------------------------------------------- files with other names

TEST_F(SafeFileWriterTest, AFileWithAnotherNameIsWrittenInPlaceAndTheOtherNameSeesIt) {
  struct TRow {
    const char* Name;
    TBackupPolicy Policy;
    const char* Listing;
  };
  for (const TRow& Row : {TRow{"keep", TBackupPolicy::bpKeep, "other.htm page.BAK page.htm"},
                          TRow{"discard", TBackupPolicy::bpDiscard, "other.htm page.htm"},
                          TRow{"none", TBackupPolicy::bpNone, "other.htm page.htm"}}) {
    const std::string Name = Dir.Write("page.htm", NumberedText('o', 1500000));
    fs::create_hard_link(Name, Dir.File("other.htm"));
    const ino_t Inode = StatOf(Name).st_ino;
    TSafeFileWriter Writer(Name, Backups(Row.Policy));
    EXPECT_TRUE(Writer.WritesInPlace()) << Row.Name;  // told before anything is written
    const std::string New = "short new text";
    Writer.Write(New.data(), New.size());
    Writer.Commit();
    EXPECT_EQ(Dir.Read("page.htm"), New) << Row.Name;
    EXPECT_EQ(Dir.Read("other.htm"), New) << Row.Name;
    EXPECT_EQ(StatOf(Name).st_ino, Inode) << Row.Name;
    EXPECT_EQ(StatOf(Name).st_nlink, 2u) << Row.Name;
    EXPECT_EQ(Dir.Listing(), Row.Listing) << Row.Name;
    if (Row.Policy == TBackupPolicy::bpKeep) {
      EXPECT_EQ(Dir.Read("page.BAK"), NumberedText('o', 1500000));
    }
    fs::remove(Dir.File("other.htm"));
    fs::remove(Dir.File("page.BAK"));
  }
}

// A backup left as a second name of the file by a save that was stopped is
// no other name of the user's: the file is replaced as usual.
TEST_F(SafeFileWriterTest, ABackupThatIsStillASecondNameDoesNotMakeTheSaveInPlace) {
  const std::string Name = Dir.Write("page.htm", "old");
  fs::create_hard_link(Name, Dir.File("page.BAK"));
  TSafeFileWriter Writer(Name, Backups(TBackupPolicy::bpKeep));
  EXPECT_EQ(Writer.Mode(), TReplaceMode::rmRename);
  Writer.Write("new", 3);
  Writer.Commit();
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Read("page.BAK"), "old");
  EXPECT_EQ(StatOf(Name).st_nlink, 1u);
}

// ---------------------------------------------------------------- symbolic links

TEST_F(SafeFileWriterTest, ALinkIsFollowedToItsTargetAndStays) {
  struct TRow {
    const char* Name;
    std::string Target;  // as written into the link
    bool TargetExists;
  };
  for (const TRow& Row : {TRow{"absolute", Dir.File("real.htm"), true}, TRow{"relative", "sub/../real.htm", true},
                          TRow{"dangling", "real.htm", false}}) {
    fs::create_directory(Dir.File("sub"));
    if (Row.TargetExists) Dir.Write("real.htm", "old");
    fs::create_symlink(Row.Target, Dir.File("link.htm"));
    TSafeFileWriter Writer(Dir.File("link.htm"), Backups(TBackupPolicy::bpKeep));
    EXPECT_EQ(fs::path(Writer.FileName()).lexically_normal(), Dir.Path / "real.htm") << Row.Name;
    Writer.Write("new", 3);
    Writer.Commit();
    EXPECT_TRUE(fs::is_symlink(Dir.File("link.htm"))) << Row.Name;
    EXPECT_EQ(Dir.Read("real.htm"), "new") << Row.Name;
    EXPECT_EQ(Dir.Read("real.BAK"), Row.TargetExists ? std::optional<std::string>("old") : std::nullopt) << Row.Name;
    EXPECT_EQ(Dir.Listing(), Row.TargetExists ? "link.htm real.BAK real.htm sub" : "link.htm real.htm sub") << Row.Name;
    for (const char* N : {"link.htm", "real.htm", "real.BAK", "sub"}) fs::remove(Dir.File(N));
  }
}

// ---------------------------------------------------------------- failures

TEST_F(SafeFileWriterTest, ADirectoryThatIsAFileNamesTheDirectoryAndTheReason) {
  Dir.Write("notadir", "plain file");
  const std::string Name = Dir.File("notadir") + "/page.htm";
  try {
    Save(Name, "new", Backups(TBackupPolicy::bpKeep));
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot save \"" + Name + "\": no file can be created in the directory \"" +
                                         Dir.File("notadir") + "\" (Not a directory)");
  }
  EXPECT_EQ(Dir.Read("notadir"), "plain file");
  EXPECT_EQ(Dir.Listing(), "notadir");
}

// A directory, a device or a pipe under the name is left as it is.
TEST_F(SafeFileWriterTest, OnlyARegularFileIsReplaced) {
  fs::create_directory(Dir.File("folder.htm"));
  ASSERT_EQ(::mkfifo(Dir.File("pipe.htm").c_str(), 0644), 0);
  fs::create_symlink("/dev/null", Dir.File("null.htm"));
  for (const std::string Name : {"folder.htm", "pipe.htm", "null.htm"}) {
    try {
      Save(Dir.File(Name), "new", Backups(TBackupPolicy::bpKeep));
      ADD_FAILURE() << Name << " replaced";
    } catch (const ESaveError& E) {
      const std::string Target = Name == "null.htm" ? "/dev/null" : Dir.File(Name);
      EXPECT_EQ(std::string(E.what()), "Cannot save \"" + Target + "\": it is not a regular file");
    }
  }
  EXPECT_EQ(Dir.Listing(), "folder.htm null.htm pipe.htm");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(SafeFileWriterTest, ADirectoryTheUserMayNotWriteNamesTheDirectoryAndTheReason) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a step as another user";
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0666);  // the file itself may be written
  const std::string Report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "no user";
    Save(Name, "new", Backups(TBackupPolicy::bpKeep));
    return "saved";
  });
  EXPECT_EQ(Report, "exception: Cannot save \"" + Name + "\": no file can be created in the directory \"" +
                        Dir.Path.string() + "\" (Permission denied)");
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Listing(), "page.htm");
}

TEST_F(SafeFileWriterTest, AReadOnlyFileSystemNamesTheDirectoryAndTheReason) {
  test::TSmallFileSystem Fs;
  if (!Fs.Mounted()) GTEST_SKIP() << "mounting a small file system is not allowed here";
  std::ofstream(Fs.File("page.htm")) << "old";
  ASSERT_TRUE(Fs.MakeReadOnly());
  try {
    Save(Fs.File("page.htm"), "new");
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot save \"" + Fs.File("page.htm") +
                                         "\": no file can be created in the directory \"" + Fs.Path() +
                                         "\" (Read-only file system)");
  }
}

// Replaced by rename and written in place alike: the old file stays whole
// and nothing is left; a text that fits still saves.
TEST_F(SafeFileWriterTest, AFullFileSystemLeavesTheOldFileAndNoTemporaryFile) {
  for (const bool SecondName : {false, true}) {
    test::TSmallFileSystem Fs;
    if (!Fs.Mounted()) GTEST_SKIP() << "mounting a small file system is not allowed here";
    const std::string Name = Fs.File("page.htm"), Old(8000, 'o');
    std::ofstream(Name) << Old;
    if (SecondName) fs::create_hard_link(Name, Fs.File("other.htm"));
    const std::string Others = SecondName ? "other.htm " : "";
    try {
      Save(Name, std::string(SecondName ? 40000 : 200000, 'n'), Backups(TBackupPolicy::bpKeep));
      ADD_FAILURE() << "saved";
    } catch (const ESaveError& E) {
      EXPECT_EQ(std::string(E.what()), "Cannot save \"" + Name + "\": writing failed (No space left on device)");
    }
    EXPECT_EQ(ReadFile(Name), Old) << SecondName;
    EXPECT_EQ(Listing(Fs.Path()), Others + "page.htm");
    Save(Name, "small", Backups(TBackupPolicy::bpKeep));
    EXPECT_EQ(ReadFile(Name), "small");
    EXPECT_EQ(Listing(Fs.Path()), Others + "page.BAK page.htm");
  }
}

TEST_F(SafeFileWriterTest, ABackupNameThatCannotBeTakenLeavesTheNewTextInTheTemporaryFile) {
  const std::string Name = Dir.Write("page.htm", "old");
  fs::create_directory(Dir.File("page.BAK"));
  Dir.Write("page.BAK/keep", "x");
  try {
    Save(Name, "new", Backups(TBackupPolicy::bpKeep));
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_STREQ(E.what(), "Unable to rename current file to \".bak\" file");
  }
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Read("page.$$$"), "new");
  EXPECT_EQ(Dir.Read("page.BAK/keep"), "x");
}

// In a sticky directory only the owner may replace a file: the new text
// stays in the ".$$$" file (whole, so a later opening offers it).
TEST_F(SafeFileWriterTest, ARefusedReplaceKeepsTheOldFileAndTheNewTextInTheTemporaryFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a step as another user";
  ::chmod(Dir.Path.c_str(), 01777);
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0666);
  const std::string Report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "no user";
    Save(Name, "new", Backups(TBackupPolicy::bpKeep));
    return "saved";
  });
  EXPECT_EQ(Report, "exception: Unable to replace current file");
  EXPECT_EQ(Dir.Read("page.htm"), "old");
  EXPECT_EQ(Dir.Read("page.$$$"), "new");
  EXPECT_EQ(UnfinishedSave(Name), Dir.File("page.$$$"));
}

// The system protects other users' files from hard links: the old file
// then becomes the backup by rename, as on a file system without links.
TEST_F(SafeFileWriterTest, WhereHardLinksAreRefusedTheOldFileIsRenamedToTheBackup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a step as another user";
  std::ifstream Protected("/proc/sys/fs/protected_hardlinks");
  int On = 0;
  if (!(Protected >> On) || On != 1) GTEST_SKIP() << "hard links to other users' files are not refused here";
  ASSERT_EQ(::chown(Dir.Path.c_str(), Nobody, Nobody), 0);
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0644);  // root's, not writable by the user
  const std::string Report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "no user";
    if (::link(Name.c_str(), Dir.File("probe").c_str()) == 0 || errno != EPERM) return "link allowed";
    Save(Name, "new", Backups(TBackupPolicy::bpKeep));
    return "saved";
  });
  EXPECT_EQ(Report, "saved");
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Read("page.BAK"), "old");
  EXPECT_EQ(StatOf(Name).st_uid, Nobody);
  EXPECT_EQ(StatOf(Name).st_mode & 07777, 0644u);
  EXPECT_EQ(Dir.Listing(), "page.BAK page.htm");
}

// A file with other names that the user may not write, in a directory the
// user may: it is replaced by rename, as before, and its other names keep
// the old text.
TEST_F(SafeFileWriterTest, AFileWithOtherNamesTheUserMayNotWriteIsReplacedByRename) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a step as another user";
  ASSERT_EQ(::chown(Dir.Path.c_str(), Nobody, Nobody), 0);
  const std::string Name = Dir.Write("page.htm", "old");
  ::chmod(Name.c_str(), 0644);
  fs::create_hard_link(Name, Dir.File("other.htm"));
  const std::string Report = test::RunInChild([&]() -> std::string {
    if (!test::BecomeNobody()) return "no user";
    TSafeFileWriter Writer(Name, Backups(TBackupPolicy::bpKeep));
    if (!Writer.WritesInPlace()) return "not in place";
    Writer.Write("new", 3);
    Writer.Commit();
    return "saved";
  });
  EXPECT_EQ(Report, "saved");
  EXPECT_EQ(Dir.Read("page.htm"), "new");
  EXPECT_EQ(Dir.Read("other.htm"), "old");
  EXPECT_EQ(Dir.Read("page.BAK"), "old");
  EXPECT_EQ(Dir.Listing(), "other.htm page.BAK page.htm");
}

// ---------------------------------------------------------------- killed at each step

// A save killed at one of its steps: under the name stands the old text or
// the new one whole (in place, which rewrites the file itself, the old text
// is whole in the backup and the new one in the ".$$$" file, which the next
// opening offers); the next save leaves no stray file.
struct TCrashCase {
  const char* Name;
  TBackupPolicy Policy;
  bool SecondName;                 // another hard link: written in place
  bool NewFile;                    // no file of that name yet
  bool LinksRefused;               // saved by a user the system refuses a hard link
  std::set<TSafeWriteStep> Steps;  // the steps this save passes
};

void PrintTo(const TCrashCase& C, std::ostream* Os) { *Os << C.Name; }

using S = TSafeWriteStep;
const std::set<S> RenameSteps{S::swTempCreated, S::swTempWriting, S::swTempWritten, S::swReplaced, S::swFinished};
std::set<S> With(std::set<S> Steps, std::initializer_list<S> More) {
  Steps.insert(More);
  return Steps;
}

class SafeFileWriterCrash : public ::testing::TestWithParam<TCrashCase> {};

TEST_P(SafeFileWriterCrash, TheNameHoldsTheOldOrTheNewTextWholeWhereverTheSaveIsKilled) {
  const TCrashCase& C = GetParam();
  if (C.LinksRefused && ::geteuid() != 0) GTEST_SKIP() << "needs root to run a step as another user";
  const std::string Old = NumberedText('o', 1200000), New = NumberedText('n', 1500000);
  const TSafeWriteOptions Options = Backups(C.Policy);
  const bool Backup = C.Policy == TBackupPolicy::bpKeep || (C.SecondName && C.Policy == TBackupPolicy::bpDiscard);
  for (int I = static_cast<int>(S::swTempCreated); I <= static_cast<int>(S::swFinished); ++I) {
    const S Step = static_cast<S>(I);
    const std::string Where = std::string(C.Name) + ", step " + std::to_string(I);
    TSaveDir Dir;
    const std::string Name = Dir.File("page.htm"), Temp = Dir.File("page.$$$");
    if (!C.NewFile) Dir.Write("page.htm", Old);
    Dir.Write("page.BAK", "an older backup");
    if (C.SecondName) fs::create_hard_link(Name, Dir.File("other.htm"));
    if (C.LinksRefused) ::chown(Dir.Path.c_str(), Nobody, Nobody);

    const test::TChildEnd End = test::RunChild([&] {
      if (C.LinksRefused && !test::BecomeNobody()) ::_exit(4);
      SetSafeWriteHook([Step](S Now) {
        if (Now == Step) ::raise(SIGKILL);
      });
      // In pieces, as a document is written.
      TSafeFileWriter::Save(Name, Options, [&New](TSafeFileWriter& W) {
        for (std::size_t At = 0; At < New.size(); At += 10000)
          W.Write(New.data() + At, std::min<std::size_t>(10000, New.size() - At));
      });
    });
    ASSERT_EQ(End.Killed, C.Steps.count(Step) == 1) << Where << ", exit code " << End.ExitCode;
    if (End.Killed) {
      EXPECT_EQ(End.Signal, SIGKILL) << Where;
    }

    const std::optional<std::string> Now = Dir.Read("page.htm");
    const bool Whole = Now == New || Now == (C.NewFile ? std::nullopt : std::optional<std::string>(Old));
    if (C.SecondName && Step == S::swFileWriting) {
      // Partly rewritten: both texts lie whole elsewhere.
      if (Backup) {
        EXPECT_EQ(Dir.Read("page.BAK"), Old) << Where;
      }
      EXPECT_EQ(Dir.Read("page.$$$"), New) << Where;
    } else if (C.LinksRefused && Step == S::swBackupMade) {
      // Between the two renames: the old text is the backup, the new one whole beside it.
      EXPECT_EQ(Now, std::nullopt) << Where;
      EXPECT_EQ(Dir.Read("page.BAK"), Old) << Where;
    } else {
      EXPECT_TRUE(Whole) << Where << ": the name holds " << Now.value_or("nothing").size() << " bytes";
    }
    if (C.SecondName) {
      EXPECT_EQ(Dir.Read("other.htm"), Now) << Where;
    }
    // The new text, once whole in the ".$$$" file, is offered while the name lacks it.
    const bool Offered = Now != New && Step >= S::swTempWritten;
    EXPECT_EQ(UnfinishedSave(Name), Offered ? Temp : "") << Where;
    if (Offered) {
      EXPECT_EQ(Dir.Read("page.$$$"), New) << Where;
    }

    Save(Name, "final", Options);
    EXPECT_EQ(Dir.Read("page.htm"), "final") << Where;
    std::string Expected = C.SecondName ? "other.htm " : "";
    if (C.Policy != TBackupPolicy::bpDiscard) Expected += "page.BAK ";
    if (C.Policy == TBackupPolicy::bpNone) {
      EXPECT_EQ(Dir.Read("page.BAK"), "an older backup") << Where;
    } else if (C.Policy == TBackupPolicy::bpKeep) {
      // The name's previous text; without one the older backup stays.
      EXPECT_EQ(Dir.Read("page.BAK"), Now.value_or(C.NewFile ? "an older backup" : Old)) << Where;
    }
    EXPECT_EQ(Dir.Listing(), Expected + "page.htm") << Where;
    EXPECT_EQ(UnfinishedSave(Name), "") << Where;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SafeFileWriterCrash,
    ::testing::Values(TCrashCase{"backup_kept", TBackupPolicy::bpKeep, false, false, false,
                                 With(RenameSteps, {S::swOldBackupRemoved, S::swBackupMade})},
                      TCrashCase{"backup_discarded", TBackupPolicy::bpDiscard, false, false, false,
                                 With(RenameSteps, {S::swOldBackupRemoved})},
                      TCrashCase{"no_backup", TBackupPolicy::bpNone, false, false, false, RenameSteps},
                      TCrashCase{"new_file", TBackupPolicy::bpKeep, false, true, false, RenameSteps},
                      TCrashCase{"in_place_backup_kept", TBackupPolicy::bpKeep, true, false, false,
                                 With(RenameSteps, {S::swOldBackupRemoved, S::swBackupMade, S::swFileWriting})},
                      TCrashCase{"in_place_backup_discarded", TBackupPolicy::bpDiscard, true, false, false,
                                 With(RenameSteps, {S::swOldBackupRemoved, S::swBackupMade, S::swFileWriting})},
                      TCrashCase{"in_place_no_backup", TBackupPolicy::bpNone, true, false, false,
                                 With(RenameSteps, {S::swFileWriting})},
                      TCrashCase{"hard_links_refused", TBackupPolicy::bpKeep, false, false, true,
                                 With(RenameSteps, {S::swOldBackupRemoved, S::swBackupMade})}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// ---------------------------------------------------------------- leftovers

TEST_F(SafeFileWriterTest, OnlyAWholeNewerDifferentLeftoverIsOffered) {
  struct TRow {
    const char* Name;
    const char* File;  // nullptr: none
    const char* Temp;  // nullptr: none
    mode_t TempMode;   // 0: never finished
    int TempAge;       // seconds older than the file (negative: newer)
    bool SecondName;
    bool Offered;
  };
  const TRow Rows[] = {
      {"no leftover", "old", nullptr, 0644, -10, false, false},
      {"whole and newer", "old", "new", 0644, -10, false, true},
      {"whole and older", "old", "new", 0644, 10, false, false},
      {"never finished", "old", "ne", 0, -10, false, false},
      {"the same text", "same", "same", 0644, -10, false, false},
      {"older beside a file with another name", "mixed", "new", 0644, 10, true, true},
      {"no file", nullptr, "new", 0644, 0, false, true},
  };
  for (const TRow& Row : Rows) {
    TSaveDir D;
    const std::string Name = D.File("page.htm");
    if (Row.File) D.Write("page.htm", Row.File);
    if (Row.SecondName) fs::create_hard_link(Name, D.File("other.htm"));
    if (Row.Temp) {
      D.Write("page.$$$", Row.Temp);
      ::chmod(D.File("page.$$$").c_str(), Row.TempMode);
      const timespec Times[2] = {{0, UTIME_OMIT}, {1000000000 - Row.TempAge, 0}};
      ::utimensat(AT_FDCWD, D.File("page.$$$").c_str(), Times, 0);
      const timespec FileTimes[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
      if (Row.File) ::utimensat(AT_FDCWD, Name.c_str(), FileTimes, 0);
    }
    fs::create_symlink(Name, D.File("link.htm"));
    for (const std::string& Opened : {Name, D.File("link.htm")})
      EXPECT_EQ(UnfinishedSave(Opened), Row.Offered ? D.File("page.$$$") : "") << Row.Name << " " << Opened;
  }
}

// ---------------------------------------------------------------- batches

// Each save of a batch: its ".$$$" file now, its name at Commit.
void Batched(TSaveBatch& Batch, const std::string& Name, const std::string& Text,
             const TSafeWriteOptions& Options = Backups(TBackupPolicy::bpKeep)) {
  std::unique_ptr<TSafeFileWriter> W = Batch.Begin(Name, Options);
  // In pieces, as a document is written.
  for (std::size_t At = 0; At < Text.size(); At += 10000)
    W->Write(Text.data() + At, std::min<std::size_t>(10000, Text.size() - At));
  Batch.Add(std::move(W));
}

// Flushed file by file (few saves) or by whole file systems (many).
class SaveBatchTest : public SafeFileWriterTest, public ::testing::WithParamInterface<std::size_t> {
 protected:
  std::size_t WholeFrom() const { return GetParam(); }
};

TEST_P(SaveBatchTest, NamesKeepTheirOldTextsUntilTheCommitThenTheNewOnesWithBackups) {
  TSaveBatch Batch(TSaveBatch::DefaultMaxPending, WholeFrom());
  std::vector<std::string> Names;
  for (const char* N : {"a.htm", "b.htm", "c.htm"}) Names.push_back(Dir.Write(N, std::string("old ") + N));
  Dir.Write("b.BAK", "an older backup");
  for (const std::string& Name : Names) Batched(Batch, Name, "new " + Name);
  Batch.CheckInvariants();
  EXPECT_EQ(Batch.Pending(), 3u);
  EXPECT_TRUE(Batch.Holds(Names[1]));
  EXPECT_FALSE(Batch.Holds(Dir.File("d.htm")));
  EXPECT_EQ(Dir.Read("a.htm"), "old a.htm");
  EXPECT_EQ(Dir.Listing(), "a.$$$ a.htm b.$$$ b.BAK b.htm c.$$$ c.htm");
  Batch.Commit();
  EXPECT_EQ(Batch.Pending(), 0u);
  EXPECT_EQ(Dir.Listing(), "a.BAK a.htm b.BAK b.htm c.BAK c.htm");
  for (const char* N : {"a", "b", "c"}) {
    EXPECT_EQ(Dir.Read(std::string(N) + ".htm"), "new " + Dir.File(std::string(N) + ".htm"));
    EXPECT_EQ(Dir.Read(std::string(N) + ".BAK"), std::string("old ") + N + ".htm");
  }
  Batch.Commit();  // nothing waits: nothing happens
  EXPECT_EQ(Dir.Listing(), "a.BAK a.htm b.BAK b.htm c.BAK c.htm");
}

TEST_P(SaveBatchTest, ABatchDroppedBeforeItsCommitLeavesEveryFileAsItWas) {
  const std::string A = Dir.Write("a.htm", "old a"), B = Dir.Write("b.htm", "old b");
  {
    TSaveBatch Batch(TSaveBatch::DefaultMaxPending, WholeFrom());
    Batched(Batch, A, "new a");
    Batched(Batch, B, "new b");
  }
  EXPECT_EQ(Dir.Listing(), "a.htm b.htm");
  EXPECT_EQ(Dir.Read("a.htm"), "old a");
}

// A failure in the middle: the ".$$$" name of the second file is taken by a
// directory (its save cannot start), the backup name of the third by one
// (its rename cannot happen). The others are committed all the same; the
// failing ones keep their old texts whole.
TEST_P(SaveBatchTest, AFailureInTheMiddleLeavesEveryOtherFileWhole) {
  const std::string A = Dir.Write("a.htm", "old a"), B = Dir.Write("b.htm", "old b"), C = Dir.Write("c.htm", "old c"),
                    D = Dir.Write("d.htm", "old d");
  fs::create_directory(Dir.File("b.$$$"));
  Dir.Write("b.$$$/keep", "x");
  fs::create_directory(Dir.File("c.BAK"));
  Dir.Write("c.BAK/keep", "x");
  TSaveBatch Batch(TSaveBatch::DefaultMaxPending, WholeFrom());
  Batched(Batch, A, "new a");
  try {
    Batched(Batch, B, "new b");
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_EQ(std::string(E.what()), SaveMessages::CannotCreate(B, Dir.Path.string(), EISDIR));
  }
  EXPECT_EQ(Dir.Read("a.htm"), "old a");  // waiting, not lost
  Batched(Batch, C, "new c");
  Batched(Batch, D, "new d");
  try {
    Batch.Commit();
    FAIL() << "no error";
  } catch (const ESaveError& E) {
    EXPECT_STREQ(E.what(), SaveMessages::RenameToBackup);
  }
  EXPECT_EQ(Dir.Read("a.htm"), "new a");
  EXPECT_EQ(Dir.Read("a.BAK"), "old a");
  EXPECT_EQ(Dir.Read("b.htm"), "old b");
  EXPECT_EQ(Dir.Read("c.htm"), "old c");
  EXPECT_EQ(Dir.Read("c.$$$"), "new c");  // whole, offered at the next opening
  EXPECT_EQ(UnfinishedSave(C), Dir.File("c.$$$"));
  EXPECT_EQ(Dir.Read("d.htm"), "new d");
  EXPECT_EQ(Dir.Read("d.BAK"), "old d");
  EXPECT_EQ(Batch.Pending(), 0u);
}

// Saves one by one would see each other: a second save of the same file
// backs up the first one's text, "page.htm" and "page.html" share their
// ".$$$" and backup names. The batch commits what waits before such a save.
TEST_P(SaveBatchTest, ASaveThatMeetsAWaitingOneComesAfterIt) {
  const std::string Htm = Dir.Write("page.htm", "old htm"), Html = Dir.Write("page.html", "old html");
  fs::create_symlink(Htm, Dir.File("link.htm"));
  TSaveBatch Batch(TSaveBatch::DefaultMaxPending, WholeFrom());
  Batched(Batch, Htm, "first");
  EXPECT_TRUE(Batch.Holds(Dir.File("link.htm")));
  Batched(Batch, Dir.File("link.htm"), "second");
  EXPECT_EQ(Dir.Read("page.htm"), "first");
  EXPECT_EQ(Batch.Pending(), 1u);
  Batched(Batch, Html, "new html");
  EXPECT_EQ(Dir.Read("page.htm"), "second");
  Batch.CheckInvariants();
  Batch.Commit();
  EXPECT_EQ(Dir.Read("page.htm"), "second");
  EXPECT_EQ(Dir.Read("page.html"), "new html");
  EXPECT_EQ(Dir.Read("page.BAK"), "old html");  // the last save's previous text, as one by one
  EXPECT_EQ(Dir.Listing(), "link.htm page.BAK page.htm page.html");
}

TEST_P(SaveBatchTest, AtMostMaxPendingWaitAndAFileWithAnotherNameIsWrittenAtOnce) {
  const std::string A = Dir.Write("a.htm", "old a"), B = Dir.Write("b.htm", "old b"), C = Dir.Write("c.htm", "old c");
  fs::create_hard_link(C, Dir.File("other.htm"));
  TSaveBatch Batch(2, WholeFrom());
  Batched(Batch, A, "new a");
  Batched(Batch, B, "new b");
  EXPECT_EQ(Batch.Pending(), 2u);
  Batched(Batch, C, "new c");
  EXPECT_EQ(Dir.Read("a.htm"), "new a");
  EXPECT_EQ(Dir.Read("b.htm"), "new b");
  EXPECT_EQ(Batch.Pending(), 0u);
  EXPECT_EQ(Dir.Read("other.htm"), "new c");
  EXPECT_EQ(Dir.Read("c.BAK"), "old c");
}

INSTANTIATE_TEST_SUITE_P(Flushes, SaveBatchTest, ::testing::Values(std::size_t{100}, std::size_t{1}),
                         [](const auto& Info) { return Info.param == 1 ? "WholeFileSystems" : "FileByFile"; });

// A batch killed at each step of each of its saves: every name holds its
// old text or its new one whole, a backup only ever the old text, and a
// ".$$$" file that the next opening offers the new text whole.
TEST_P(SaveBatchTest, EveryNameHoldsItsOldOrNewTextWholeWhereverTheBatchIsKilled) {
  test::TSmallFileSystem Fs("size=16m");
  const std::string Root = Fs.Mounted() ? Fs.Path() : Dir.Path.string();
  const std::vector<std::string> Pages{"a", "b", "c"};
  auto Old = [](const std::string& P) { return NumberedText(P[0], 100000); };
  auto New = [](const std::string& P) { return NumberedText(static_cast<char>(P[0] - 'a' + 'A'), 130000); };
  auto Run = [&](const std::string& In) {
    TSaveBatch Batch(TSaveBatch::DefaultMaxPending, WholeFrom());
    for (const std::string& P : Pages) Batched(Batch, In + "/" + P + ".htm", New(P));
    Batch.Commit();
  };
  // How many steps the whole batch passes.
  int Steps = 0;
  {
    const std::string In = Root + "/count";
    fs::create_directory(In);
    for (const std::string& P : Pages) std::ofstream(In + "/" + P + ".htm", std::ios::binary) << Old(P);
    SetSafeWriteHook([&Steps](S) { ++Steps; });
    Run(In);
    SetSafeWriteHook({});
  }
  ASSERT_GE(Steps, 18);
  for (int Kill = 1; Kill <= Steps; ++Kill) {
    const std::string In = Root + "/kill" + std::to_string(Kill);
    fs::create_directory(In);
    for (const std::string& P : Pages) std::ofstream(In + "/" + P + ".htm", std::ios::binary) << Old(P);
    const test::TChildEnd End = test::RunChild([&] {
      int Seen = 0;
      SetSafeWriteHook([&Seen, Kill](S) {
        if (++Seen == Kill) ::raise(SIGKILL);
      });
      Run(In);
    });
    ASSERT_TRUE(End.Killed) << "step " << Kill;
    for (const std::string& P : Pages) {
      const std::string Where = "step " + std::to_string(Kill) + ", " + P;
      const std::optional<std::string> Now = ReadFile(In + "/" + P + ".htm");
      EXPECT_TRUE(Now == Old(P) || Now == New(P)) << Where;
      if (const auto Backup = ReadFile(In + "/" + P + ".BAK")) {
        EXPECT_EQ(Backup, Old(P)) << Where;
      }
      if (const std::string Offered = UnfinishedSave(In + "/" + P + ".htm"); !Offered.empty()) {
        EXPECT_EQ(ReadFile(Offered), New(P)) << Where;
      }
    }
    fs::remove_all(In);
  }
}

}  // namespace
}  // namespace vesnor
