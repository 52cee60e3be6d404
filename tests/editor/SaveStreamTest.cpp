// A document saved through the safe file writer: its unchanged text is read
// from the very file being replaced, also when the save is killed midway.
#include "editor/SaveStream.h"

#include "FileSystemFaults.h"
#include "platform/SafeFileWriter.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

namespace vesnor {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& Name) {
  std::ifstream In(Name, std::ios::binary);
  if (!In) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(In), {});
}

class SaveStreamTest : public ::testing::Test {
 protected:
  SaveStreamTest() {
    std::string Pattern = (fs::temp_directory_path() / "vesnor-doc-XXXXXX").string();
    if (!::mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
    Dir = Pattern;
  }
  ~SaveStreamTest() override {
    std::error_code Ignored;
    fs::remove_all(Dir, Ignored);
  }
  std::string File(const std::string& Name) const { return (Dir / Name).string(); }

  // A document over the file Name with "<P>" typed at Pos.
  std::unique_ptr<TEditStream> Open(const std::string& Name, std::int32_t Pos) {
    auto Doc = std::make_unique<TEditStream>();
    Doc->SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead, true));
    Doc->InsertString("<P>", Pos);
    return Doc;
  }
  static void SaveDocument(TEditStream& Doc, const std::string& Name, TBackupPolicy Policy) {
    TSafeWriteOptions Options;
    Options.BackupExt = ".BAK";
    Options.Backup = Policy;
    TSafeFileWriter::Save(Name, Options, [&Doc](TSafeFileWriter& Writer) {
      TSaveStream Stream(Writer);
      Doc.CopyToStream(Stream, 0, Doc.Size());
      EXPECT_EQ(Stream.Size(), Doc.Size());
    });
  }

  fs::path Dir;
};

std::string Lines(int Count) {
  std::string S;
  for (int I = 0; I < Count; ++I) S += "line " + std::to_string(I) + "\r\n";
  return S;
}

TEST_F(SaveStreamTest, TheDocumentBeingSavedIsReadFromTheFileBeingReplaced) {
  const std::string Old = Lines(20000);
  const std::string Name = File("page.htm");
  std::ofstream(Name, std::ios::binary) << Old;
  auto Doc = Open(Name, 100000);
  const std::string Expected = Old.substr(0, 100000) + "<P>" + Old.substr(100000);
  for (const TBackupPolicy Policy : {TBackupPolicy::bpDiscard, TBackupPolicy::bpKeep}) {
    SaveDocument(*Doc, Name, Policy);
    EXPECT_EQ(ReadFile(Name), Expected);
    EXPECT_EQ(Doc->GetText(0, Doc->Size()), Expected);
  }
  EXPECT_EQ(ReadFile(File("page.BAK")), Expected);
}

// Bytes the text has not read yet are lost (the file is larger than what
// the stream reads ahead): the first save says so and writes nothing; the
// next one writes them as the zero bytes the text now shows.
TEST_F(SaveStreamTest, ASourceCutShortRaisesAReadErrorAndLeavesTheOldFile) {
  const std::string Name = File("page.htm");
  std::ofstream(Name, std::ios::binary) << Lines(20000);
  auto Doc = Open(Name, 10);
  ::truncate(Name.c_str(), 100);  // another program cuts the file
  EXPECT_THROW(SaveDocument(*Doc, Name, TBackupPolicy::bpKeep), EReadError);
  EXPECT_EQ(ReadFile(Name)->size(), 100u);
  EXPECT_FALSE(fs::exists(File("page.$$$")));
  EXPECT_FALSE(fs::exists(File("page.BAK")));
  SaveDocument(*Doc, Name, TBackupPolicy::bpKeep);
  const std::string Saved = *ReadFile(Name);
  EXPECT_EQ(Saved.size(), Lines(20000).size() + 3);
  EXPECT_EQ(Saved.substr(Saved.size() - 100), std::string(100, '\0'));
}

// The process killed at each step of a document's save: the name holds the
// old text or the new one whole, and the next save leaves no stray file.
TEST_F(SaveStreamTest, ADocumentSaveKilledAtAnyStepLeavesTheOldOrTheNewTextWhole) {
  const std::string Old = Lines(150000);  // over a megabyte, written in several pieces
  const std::string New = Old.substr(0, 500000) + "<P>" + Old.substr(500000);
  for (int I = static_cast<int>(TSafeWriteStep::swTempCreated); I <= static_cast<int>(TSafeWriteStep::swFinished);
       ++I) {
    const auto Step = static_cast<TSafeWriteStep>(I);
    const std::string Name = File("page.htm");
    std::ofstream(Name, std::ios::binary) << Old;
    const test::TChildEnd End = test::RunChild([&] {
      auto Doc = Open(Name, 500000);
      SetSafeWriteHook([Step](TSafeWriteStep Now) {
        if (Now == Step) ::raise(SIGKILL);
      });
      SaveDocument(*Doc, Name, TBackupPolicy::bpKeep);
    });
    EXPECT_EQ(End.Killed, Step != TSafeWriteStep::swFileWriting) << "step " << I;
    const std::optional<std::string> Now = ReadFile(Name);
    EXPECT_TRUE(Now == Old || Now == New) << "step " << I << ": " << Now.value_or("nothing").size() << " bytes";

    auto Doc = Open(Name, 0);
    SaveDocument(*Doc, Name, TBackupPolicy::bpKeep);
    EXPECT_EQ(ReadFile(Name), "<P>" + *Now) << "step " << I;
    EXPECT_EQ(ReadFile(File("page.BAK")), Now) << "step " << I;
    EXPECT_FALSE(fs::exists(File("page.$$$"))) << "step " << I;
    fs::remove(File("page.BAK"));
  }
}

}  // namespace
}  // namespace vesnor
