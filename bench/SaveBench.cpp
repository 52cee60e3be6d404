// What saving a document costs through the safe file writer (".$$$" file,
// backup by hard link, rename, flushes) beside the plain way it replaces: the
// text copied into a new file stream, flushed, the old file renamed to the
// backup and the new one to the name. Both save the same document (a
// generated page, unedited and with edits spread over it) over the same
// file, interleaved, best of five runs; the figure to trust is the ratio of
// processor time (user + system), which a busy machine disturbs far less
// than elapsed time.
//
//   save_bench [--dir DIR] [--size 100M] [--edits 10000]
#include "BenchFiles.h"
#include "editor/SaveStream.h"
#include "platform/SafeFileWriter.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

using namespace vesnor;
namespace fs = std::filesystem;

namespace {

void SyncDirectoryOf(const std::string& Name) {
  const int Fd = ::open(fs::path(Name).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  ::fsync(Fd);
  ::close(Fd);
}

// The plain way: new file, copy, flush, two renames, directory flushed.
void PlainSave(TEditStream& Doc, const std::string& Name) {
  const std::string Temp = TempNameOf(Name), Backup = ChangeFileExt(Name, ".BAK");
  {
    TFileStream Out(Temp, TFileMode::fmCreate);
    Doc.CopyToStream(Out, 0, Doc.Size());
    Out.Sync();
  }
  ::unlink(Backup.c_str());
  ::rename(Name.c_str(), Backup.c_str());
  ::rename(Temp.c_str(), Name.c_str());
  SyncDirectoryOf(Name);
}

void SafeSave(TEditStream& Doc, const std::string& Name) {
  TSafeWriteOptions Options;
  Options.BackupExt = ".BAK";
  Options.Backup = TBackupPolicy::bpKeep;
  TSafeFileWriter::Save(Name, Options, [&Doc](TSafeFileWriter& Writer) {
    TSaveStream Stream(Writer);
    Doc.CopyToStream(Stream, 0, Doc.Size());
  });
}

void Compare(const std::string& Title, TEditStream& Doc, const std::string& Target) {
  bench::TBestTimes Plain, Safe;
  for (int Run = 0; Run < 5; ++Run) {
    Plain.Keep([&] { PlainSave(Doc, Target); });
    Safe.Keep([&] { SafeSave(Doc, Target); });
  }
  if (fs::file_size(Target) != static_cast<std::uintmax_t>(Doc.Size())) std::fprintf(stderr, "wrong size saved\n");
  std::printf("%-34s plain %8.1f / %7.1f ms   safe writer %8.1f / %7.1f ms   ratio %.2f / %.2f\n", Title.c_str(),
              Plain.Wall * 1e3, Plain.Cpu * 1e3, Safe.Wall * 1e3, Safe.Cpu * 1e3, Safe.Wall / Plain.Wall,
              Safe.Cpu / Plain.Cpu);
}

}  // namespace

int main(int Argc, char** Argv) {
  fs::path Dir = fs::temp_directory_path();
  std::string SizeName = "100M";
  int Edits = 10000;
  for (int I = 1; I + 1 < Argc; I += 2) {
    const std::string Option = Argv[I];
    if (Option == "--dir") Dir = Argv[I + 1];
    if (Option == "--size") SizeName = Argv[I + 1];
    if (Option == "--edits") Edits = std::stoi(Argv[I + 1]);
  }
  const std::int64_t Size = bench::ParseSize(SizeName);
  const std::string Source = (Dir / ("save-bench-" + SizeName + ".htm")).string();
  const std::string Target = (Dir / ("save-bench-" + SizeName + "-saved.htm")).string();
  bench::GenerateHtml(Source, Size);
  fs::copy_file(Source, Target, fs::copy_options::overwrite_existing);
  std::printf("save of %s (%lld bytes), elapsed / processor time, best of 5, interleaved\n", SizeName.c_str(),
              static_cast<long long>(Size));

  TEditStream Doc;
  Doc.SetStream(std::make_unique<TFileStream>(Source, TFileMode::fmOpenRead));
  Compare("unedited", Doc, Target);
  const std::int32_t Step = Doc.Size() / (Edits + 1);
  for (int I = Edits; I >= 1; --I) Doc.InsertString("<b>", Step * I);
  Doc.Flush();
  Compare(std::to_string(Edits) + " edits spread over it", Doc, Target);

  for (const std::string& F : {Source, Target, ChangeFileExt(Target, ".BAK")}) fs::remove(F);
  return 0;
}
