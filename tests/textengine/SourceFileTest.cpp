// The file a document reads, kept from changing under it: a second process
// that opens the file for writing waits for the read lease until the bytes
// in use have moved to a private copy; the break is handled by the event
// loop's call or by the next read; bytes lost anyway read as zero bytes,
// reported once; and the ranges a document still uses.
#include "EngineTestSupport.h"

#include "textengine/FileIdentity.h"
#include "textengine/FileLease.h"
#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

namespace vesnor {
namespace {

using test::TTempDir;

std::string Sample(std::size_t Size) {
  std::string Text;
  for (std::size_t I = 0; Text.size() < Size; ++I) Text += "line " + std::to_string(I) + "\n";
  Text.resize(Size);
  return Text;
}

// A second process that opens Name for writing (it waits there while the
// lease holds) and writes Bytes at Offset.
pid_t StartWriter(const std::string& Name, std::int64_t Offset, const std::string& Bytes) {
  const pid_t Child = ::fork();
  if (Child == 0) {
    const int Fd = ::open(Name.c_str(), O_WRONLY);
    const bool Written =
        Fd >= 0 && ::pwrite(Fd, Bytes.data(), Bytes.size(), Offset) == static_cast<ssize_t>(Bytes.size());
    ::_exit(Written ? 0 : 1);
  }
  return Child;
}

// Waits for the writer; true when it wrote and ended in time.
bool WriterDone(pid_t Child, int Seconds = 20) {
  for (int I = 0; I < Seconds * 100; ++I) {
    int Status = 0;
    if (::waitpid(Child, &Status, WNOHANG) == Child) return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    ::usleep(10000);
  }
  ::kill(Child, SIGKILL);
  ::waitpid(Child, nullptr, 0);
  return false;
}

// Waits until the kernel has signalled a break.
bool BreakSignalled() {
  pollfd Wake{TLeaseWatch::WakeHandle(), POLLIN, 0};
  int Ready = 0;
  do Ready = ::poll(&Wake, 1, 10000);  // the signal itself may interrupt the wait
  while (Ready < 0 && errno == EINTR);
  return Ready == 1 && TLeaseWatch::Pending();
}

std::string ReadAt(TStream& S, std::int64_t Pos, std::int32_t Count) {
  std::string Bytes(static_cast<std::size_t>(Count), '\0');
  S.Seek(Pos);
  Bytes.resize(static_cast<std::size_t>(S.Read(Bytes.data(), Count)));
  return Bytes;
}

// The break handled as the event loop would, or by the next read when no
// event loop runs: either way the writer waits until the ranges in use are
// copied, and the stream reads the old bytes from then on.
TEST(SourceFileTest, AWriterWaitsUntilTheBytesInUseHaveMovedToAPrivateCopy) {
  for (const bool ByRead : {false, true}) {
    TTempDir Dir;
    const std::string Text = Sample(300000);
    const std::string Name = Dir.Write("page.htm", Text);
    TFileStream S(Name, TFileMode::fmOpenRead);
    const std::vector<TByteRange> InUse{{0, 1000}, {150000, 20000}};
    int Breaks = 0;
    ASSERT_TRUE(S.TakeLease([&] {
      ++Breaks;
      S.MoveToPrivateCopy(InUse, {Dir.Path.string()});
    }));
    EXPECT_TRUE(S.Leased());

    const pid_t Writer = StartWriter(Name, 150010, "XXXX");
    ASSERT_TRUE(BreakSignalled()) << ByRead;
    if (ByRead)
      EXPECT_EQ(ReadAt(S, 150000, 20), Text.substr(150000, 20));
    else
      TLeaseWatch::Dispatch();
    EXPECT_EQ(Breaks, 1);
    EXPECT_TRUE(WriterDone(Writer)) << ByRead;
    EXPECT_EQ(Dir.Read("page.htm").substr(150010, 4), "XXXX");
    EXPECT_TRUE(S.Private());
    EXPECT_FALSE(S.Leased());
    EXPECT_EQ(S.Size(), 300000);
    EXPECT_EQ(ReadAt(S, 0, 1000), Text.substr(0, 1000));
    EXPECT_EQ(ReadAt(S, 150000, 20000), Text.substr(150000, 20000));
    EXPECT_EQ(Dir.Read("page.htm").size(), 300000u) << "the private copy has no name beside the file";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir.Path), {}), 1);
  }
}

// The first directory cannot hold the copy: the next one does. None can:
// the reason of the first, and the stream reads the file as before.
TEST(SourceFileTest, APrivateCopyGoesToTheFirstDirectoryThatCanHoldIt) {
  TTempDir Dir;
  const std::string Name = Dir.Write("page.htm", "text of the page");
  const std::string NotADir = Dir.Write("plain", "x") + "/cache";
  TFileStream S(Name, TFileMode::fmOpenRead);
  try {
    S.MoveToPrivateCopy({{0, 16}}, {NotADir, NotADir});
    FAIL() << "copied under a plain file";
  } catch (const EWriteError& E) {
    EXPECT_STREQ(E.what(), "Not a directory");
  }
  EXPECT_FALSE(S.Private());
  S.MoveToPrivateCopy({{0, 16}}, {NotADir, (Dir.Path / "cache" / "vesnor").string()});
  EXPECT_TRUE(S.Private());
  ASSERT_EQ(::truncate(Name.c_str(), 0), 0);
  EXPECT_EQ(ReadAt(S, 0, 16), "text of the page");
  EXPECT_TRUE(std::filesystem::is_empty(Dir.Path / "cache" / "vesnor"));
}

// No lease (another program had the file open for writing), and the file
// is cut short: the first read of the lost bytes says so, later ones give
// zero bytes without a word, so that the text can still be saved.
TEST(SourceFileTest, LostBytesReadAsZeroBytesAndAreReportedOnce) {
  TTempDir Dir;
  const std::string Name = Dir.Write("page.htm", Sample(100000));
  const int Holder = ::open(Name.c_str(), O_RDWR);
  TFileStream S(Name, TFileMode::fmOpenRead);
  EXPECT_FALSE(S.TakeLease([] {}));
  ASSERT_EQ(::ftruncate(Holder, 10), 0);
  char Buffer[100];
  S.Seek(50000);
  try {
    S.Read(Buffer, 100);
    FAIL() << "no error";
  } catch (const EReadError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot read file \"" + Name +
                                         "\". It has been shortened by another program.\nThe part of the text "
                                         "that could not be read shows as zero bytes; please save the text "
                                         "under another name.");
  }
  EXPECT_EQ(ReadAt(S, 50000, 100), std::string(100, '\0'));
  EXPECT_EQ(ReadAt(S, 5, 10), Sample(10).substr(5) + std::string(5, '\0'));
  EXPECT_EQ(ReadAt(S, 99990, 100), std::string(10, '\0')) << "the size it was opened with";
  ::close(Holder);
}

// The bytes of a stream that the text, its undo and its redo steps use.
TEST(SourceFileTest, RangesInUseCoverTheTextAndItsUndoAndRedoSteps) {
  TTempDir Dir;
  struct TRow {
    const char* Name;
    std::int32_t UndoLevels;
    bool Undo;
    std::vector<std::pair<std::int64_t, std::int64_t>> Ranges;
  };
  const TRow Rows[] = {
      {"deleted text in an undo step", 10, false, {{0, 16}}},
      {"nothing recorded", 0, false, {{0, 4}, {8, 8}}},
      {"undone: the redo step holds nothing of the file", 10, true, {{0, 16}}},
  };
  for (const TRow& Row : Rows) {
    auto Doc = test::OpenDocument(Dir, "0123456789abcdef");
    Doc->SetMaxUndoLevels(Row.UndoLevels);
    Doc->Delete(4, 4);
    Doc->InsertString("new", 10);
    if (Row.Undo) Doc->Undo();
    Doc->Flush();
    std::vector<std::pair<std::int64_t, std::int64_t>> Ranges;
    for (const TByteRange& R : Doc->RangesInUse(Doc->Stream())) Ranges.emplace_back(R.Start, R.Length);
    EXPECT_EQ(Ranges, Row.Ranges) << Row.Name;
    EXPECT_TRUE(Doc->RangesInUse(nullptr).empty()) << Row.Name;
  }
}

// A save makes the text as it is the unmodified one; typing on after it
// is a step of its own, so undo comes back to the saved text.
TEST(SourceFileTest, AfterASaveEveryStepLeadsToAModifiedText) {
  TTempDir Dir;
  auto Doc = test::OpenDocument(Dir, "text");
  Doc->InsertString("ab", 0);
  Doc->MarkSaved();
  EXPECT_FALSE(Doc->Modified());
  Doc->InsertString("c", 2);
  EXPECT_TRUE(Doc->Modified());
  Doc->Undo();
  EXPECT_EQ(test::AllText(*Doc), "abtext");
  EXPECT_FALSE(Doc->Modified());
  Doc->Undo();
  EXPECT_EQ(test::AllText(*Doc), "text");
  EXPECT_TRUE(Doc->Modified());
  Doc->Redo();
  EXPECT_FALSE(Doc->Modified());
  Doc->CheckInvariants();
}

// The identity of a file: the same until it is written, renamed over or
// given another name.
TEST(SourceFileTest, AFilesIdentityChangesWithItsContentsAndItsNames) {
  TTempDir Dir;
  const std::string Name = Dir.Write("page.htm", "text");
  const auto Before = IdentityOfName(Name);
  ASSERT_TRUE(Before);
  const int Fd = ::open(Name.c_str(), O_RDONLY);
  EXPECT_EQ(IdentityOfHandle(Fd), Before);
  ::close(Fd);
  EXPECT_EQ(IdentityOfName(Name), Before);
  EXPECT_EQ(Before->Links, 1u);
  ASSERT_EQ(::link(Name.c_str(), Dir.File("other.htm").c_str()), 0);
  const auto Linked = IdentityOfName(Name);
  EXPECT_TRUE(Linked->SameFile(*Before));
  EXPECT_EQ(Linked->Links, 2u);
  Dir.Write("new.htm", "text");
  ASSERT_EQ(::rename(Dir.File("new.htm").c_str(), Name.c_str()), 0);
  EXPECT_FALSE(IdentityOfName(Name)->SameFile(*Before));
  EXPECT_FALSE(IdentityOfName(Dir.File("none.htm")));
}

}  // namespace
}  // namespace vesnor
