#pragma once
// A file on disk searched without an editor window: its text is the text
// engine's, read through the same 4096-byte window and searched by the same
// Find as a document, so a file and an open document find the same
// occurrences.

#include "editor/TextEncoding.h"
#include "textengine/FindOptions.h"
#include "textengine/LineEnd.h"
#include "textengine/LinesBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vesnor {

class TTextStream;

// Invariants: FileName is empty exactly when no file is held, and then the
// text is empty and the encoding Windows-1252; the text's stream is the
// file named FileName.
class TFastFinder {
 public:
  using TFileChangeEvent = std::function<void(TFastFinder& Sender)>;

  TFastFinder();
  virtual ~TFastFinder();
  TFastFinder(const TFastFinder&) = delete;
  TFastFinder& operator=(const TFastFinder&) = delete;

  // Fired after a file was opened or closed.
  TFileChangeEvent OnFileChange;
  // Asked after each stretch searched without a match; Cancelled stops it.
  void SetOnSearchStatus(TSearchStatus Handler);

  const std::string& FileName() const { return FileName_; }
  // Opens Name (bytes, as the file system has it) for reading; an empty
  // Name closes. Raises EFOpenError for a file that cannot be read, and for
  // anything but a regular file (a pipe would wait for a writer forever);
  // the finder then holds no file.
  void SetFileName(const std::string& Name);
  void Close();

  std::int32_t Size() const;
  // Searches S from Pos in the direction of Options; true: Pos is the
  // occurrence's start. Raises EFindStringError for more than 256 bytes.
  // A UTF-8 file is searched as one (foUtf8).
  bool Find(std::int32_t& Pos, const std::string& S, TFindOptions Options);
  // The line end the text uses: that of its first line break, IfNone when
  // it has none.
  TLineEnd FirstLineEnd(TLineEnd IfNone);
  // The file's encoding, detected from its start when it was opened.
  TTextEncoding Encoding() const { return Encoding_; }
  // Up to Count bytes of the text from Pos.
  std::string GetText(std::int32_t Pos, std::int32_t Count);

  void CheckInvariants() const;

 protected:
  // The finder over Text, which the replacer makes an editable one.
  explicit TFastFinder(std::unique_ptr<TTextStream> Text);
  TTextStream& Text() const { return *Text_; }
  // Options as the file's find needs them.
  TFindOptions FileFindOptions(TFindOptions Options) const;

 private:
  std::unique_ptr<TTextStream> Text_;
  std::string FileName_;
  TTextEncoding Encoding_ = TTextEncoding::teWindows1252;
};

}  // namespace vesnor
