/*
 * Tests the byte streams under the text engine and the 2 GiB ceiling a document enforces on them.
 * A memory stream reads what is left, zero-fills a gap when written past its end, and refuses a
 * short copy. A file stream reads any position on demand, writes only in a writing mode, and names
 * the file and the system's reason when an open fails. It can also hold an exclusive lock. Sparse
 * files made with POSIX calls put sizes at and just over MaxTextLength on disk without writing
 * gigabytes.
 */
#include "EngineTestSupport.h"

#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace vesnor {
namespace {

using test::TTempDir;

TEST(MemoryStreamTest, ReadsWritesAndGrows) {
  TMemoryStream S("hello");
  char Buf[8] = {};
  S.Seek(3);
  // Only two of the five bytes lie past position 3, so the read of 8 returns 2.
  EXPECT_EQ(S.Read(Buf, 8), 2);
  EXPECT_EQ(std::string(Buf, 2), "lo");
  S.Seek(7);
  EXPECT_EQ(S.Write("xy", 2), 2);
  // Writing at 7 in a 5-byte stream leaves two zero bytes at 5 and 6, giving 9 bytes.
  EXPECT_EQ(S.Bytes(), std::string("hello\0\0xy", 9));
  TMemoryStream Dest;
  S.Seek(1);
  Dest.CopyFrom(S, 4);
  EXPECT_EQ(Dest.Bytes(), "ello");
  S.Seek(8);
  // Only one byte lies after position 8, so a copy of 4 throws instead of copying less.
  EXPECT_THROW(Dest.CopyFrom(S, 4), EReadError);
}

TEST(FileStreamTest, ReadsOnDemandAtAnyPosition) {
  TTempDir Dir;
  std::string Text;
  // A repeating alphabet makes the expected byte at every position known.
  for (int I = 0; I < 200000; ++I) Text += static_cast<char>('a' + I % 26);
  TFileStream S(Dir.Write("f.txt", Text), TFileMode::fmOpenRead);
  EXPECT_EQ(S.Size(), 200000);
  char Buf[100];
  // The positions are visited out of order, straddle and sit on multiples of 65536, and one lies
  // 10 bytes before the end.
  for (std::int64_t Pos : {199990, 0, 65530, 131072, 70000}) {
    S.Seek(Pos);
    const std::int32_t N = S.Read(Buf, 100);
    // At 199990 only 10 bytes remain, so N is 10 there.
    EXPECT_EQ(N, std::min<std::int64_t>(100, 200000 - Pos));
    EXPECT_EQ(std::string(Buf, static_cast<std::size_t>(N)), Text.substr(static_cast<std::size_t>(Pos), 100));
  }
  EXPECT_THROW(S.Write("x", 1), EWriteError) << "a file opened for reading is never written";
}

TEST(FileStreamTest, CreatesWritesAndCopies) {
  TTempDir Dir;
  TMemoryStream Source("0123456789");
  {
    // Out lives in its own block so the file is closed before it is read back.
    TFileStream Out(Dir.File("out.$$$"), TFileMode::fmCreate);
    Source.Seek(2);
    // Six bytes from source position 2 give "234567".
    Out.CopyFrom(Source, 6);
    Out.Write("!", 1);
    Out.Sync();
  }
  EXPECT_EQ(Dir.Read("out.$$$"), "234567!");
}

TEST(FileStreamTest, OpenFailuresNameTheFileAndTheReason) {
  TTempDir Dir;
  struct TCase {
    const char* Name;
    std::string Path;
    TFileMode Mode;
    std::string Message;
  } const Cases[] = {
      {"missing", Dir.File("none.htm"), TFileMode::fmOpenRead,
       "Cannot open file \"" + Dir.File("none.htm") + "\". No such file or directory"},
      {"directory", Dir.Path.string(), TFileMode::fmOpenRead,
       "Cannot open file \"" + Dir.Path.string() + "\". Is a directory"},
      {"create under a file", Dir.Write("plain", "x") + "/sub.htm", TFileMode::fmCreate,
       "Cannot create file \"" + Dir.File("plain") + "/sub.htm\". Not a directory"},
  };
  // Every case expects "Cannot open" or "Cannot create", the quoted path, and the system's error
  // text.
  for (const auto& C : Cases) {
    try {
      TFileStream S(C.Path, C.Mode);
      ADD_FAILURE() << C.Name;
    } catch (const EStreamError& E) {
      EXPECT_EQ(E.what(), C.Message) << C.Name;
    }
  }
}

TEST(FileStreamTest, ExclusiveLockRefusesASecondHolderUntilClosed) {
  TTempDir Dir;
  const std::string Path = Dir.Write("locked.htm", "text");
  {
    // The third argument asks for the exclusive lock.
    TFileStream First(Path, TFileMode::fmOpenRead, true);
    try {
      TFileStream Second(Path, TFileMode::fmOpenRead, true);
      FAIL() << "second exclusive open succeeded";
    } catch (const EFOpenError& E) {
      EXPECT_EQ(std::string(E.what()), "Cannot open file \"" + Path + "\". The file is in use by another program.");
    }
    TFileStream Shared(Path, TFileMode::fmOpenRead);  // without the lock, reading is allowed
    EXPECT_EQ(Shared.Size(), 4);
  }
  // First was destroyed at the block's end, so its lock is gone and a new exclusive open succeeds.
  TFileStream Again(Path, TFileMode::fmOpenRead, true);
  EXPECT_EQ(Again.Size(), 4);
}

// Files are sparse, so the 2 GiB limits are checked without writing 2 GiB.
std::string SparseFile(const TTempDir& Dir, const std::string& Name, std::int64_t Size) {
  const std::string Path = Dir.File(Name);
  const int Fd = ::open(Path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  EXPECT_GE(Fd, 0);
  // ftruncate extends the file to Size as a hole, and the pwrite puts "end" in the last three
  // bytes, so Size must be at least 3.
  EXPECT_EQ(::ftruncate(Fd, Size), 0);
  EXPECT_EQ(::pwrite(Fd, "end", 3, Size - 3), 3);
  ::close(Fd);
  return Path;
}

TEST(FileStreamTest, TextsOf2GiBOrMoreAreRefusedInsteadOfWrappingAround) {
  TTempDir Dir;
  TEditStream Doc;
  try {
    Doc.SetStream(std::make_unique<TFileStream>(SparseFile(Dir, "big", MaxTextLength + 1), TFileMode::fmOpenRead));
    FAIL() << "a 2 GiB file was accepted";
  } catch (const EMaxText& E) {
    EXPECT_STREQ(E.what(), TextMessages::StreamOver2GiB);
  }
  // The refused stream leaves the document empty.
  EXPECT_EQ(Doc.Size(), 0);

  Doc.SetStream(std::make_unique<TFileStream>(SparseFile(Dir, "largest", MaxTextLength), TFileMode::fmOpenRead));
  EXPECT_EQ(Doc.Size(), MaxTextLength);
  EXPECT_EQ(Doc.GetText(MaxTextLength - 3, 3), "end");
  try {
    Doc.InsertString("x", 5);
    FAIL() << "the text passed 2 GiB";
  } catch (const EMaxText& E) {
    EXPECT_STREQ(E.what(), TextMessages::TextOver2GiB);
  }
  // The refused insertion changes neither the size nor the modified flag.
  EXPECT_EQ(Doc.Size(), MaxTextLength);
  EXPECT_FALSE(Doc.Modified());
  Doc.Delete(0, 1);
  // After the deletion the text is MaxTextLength - 1 bytes long, so this inserts at its end and
  // fills it again.
  Doc.InsertString("y", MaxTextLength - 1);  // room for exactly one byte again
  EXPECT_EQ(Doc.GetText(MaxTextLength - 4, 4), "endy");
  Doc.CheckInvariants();
}

}  // namespace
}  // namespace vesnor
