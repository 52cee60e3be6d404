#pragma once
// Shared helpers of the text engine tests: temporary files on disk and
// documents opened from them the way the editor opens a file.

#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/TextCanvas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vesnor::test {

class TTempDir {
 public:
  TTempDir() {
    std::string Pattern = (std::filesystem::temp_directory_path() / "vesnor-te-XXXXXX").string();
    if (!mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
    Path = Pattern;
  }
  ~TTempDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  std::string Write(const std::string& Name, const std::string& Bytes) const {
    const std::string Full = (Path / Name).string();
    std::ofstream(Full, std::ios::binary) << Bytes;
    return Full;
  }
  std::string Read(const std::string& Name) const {
    std::ifstream In(Path / Name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), {});
  }
  std::string File(const std::string& Name) const { return (Path / Name).string(); }

  std::filesystem::path Path;
};

// A document over a file holding Text, measured with Canvas (if any).
inline std::unique_ptr<TEditStream> OpenDocument(const TTempDir& Dir, const std::string& Text,
                                                 TTextCanvas* Canvas = nullptr, const std::string& Name = "doc.htm") {
  auto Doc = std::make_unique<TEditStream>();
  if (Canvas) Doc->SetCanvas(Canvas);
  Doc->SetStream(std::make_unique<TFileStream>(Dir.Write(Name, Text), TFileMode::fmOpenRead));
  return Doc;
}

inline std::string AllText(TTextBuffer& Doc) { return Doc.GetText(0, Doc.Size()); }

// A segment over a memory stream, for building chains by hand.
inline std::unique_ptr<TStreamSegment> Piece(TStream& S, std::int32_t Start, std::int32_t Length) {
  return std::make_unique<TStreamSegment>(&S, Start, Length);
}

}  // namespace vesnor::test
