/*
 * Wraps a read-only text stream over one file. SetFileName checks the file kind, opens the file,
 * detects its encoding from the first bytes and fires OnFileChange. Find and GetText go through
 * the stream, and a UTF-8 encoding adds foUtf8 to every search. Close resets the name and encoding
 * to the empty state the invariants require. The protected constructor lets a derived class supply
 * an editable stream.
 */
#include "search/FastFinder.h"

#include "textengine/ByteStream.h"
#include "textengine/TextErrors.h"
#include "textengine/TextStream.h"

#include <sys/stat.h>

#include <stdexcept>

namespace vesnor {

namespace {

// Opening a pipe or a device would wait or read forever; only files are searched.
void RequireRegularFile(const std::string& Name) {
  struct stat St {};
  // A name that stat cannot read, and a directory, both pass this check and are left to the file
  // stream's opening.
  if (::stat(Name.c_str(), &St) == 0 && !S_ISREG(St.st_mode) && !S_ISDIR(St.st_mode))
    throw EFOpenError("Cannot open file \"" + Name + "\". It is not a regular file.");
}

}  // namespace

TFastFinder::TFastFinder() : TFastFinder(std::make_unique<TTextStream>()) {}

TFastFinder::TFastFinder(std::unique_ptr<TTextStream> Text) : Text_(std::move(Text)) {}

TFastFinder::~TFastFinder() = default;

void TFastFinder::SetOnSearchStatus(TSearchStatus Handler) { Text_->OnSearchStatus = std::move(Handler); }

void TFastFinder::SetFileName(const std::string& Name) {
  // An empty name means no file and is handled as Close.
  if (Name.empty()) return Close();
  try {
    RequireRegularFile(Name);
    Text_->SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead));
  } catch (...) {
    // Unreadable, or too large for the engine: nothing is held.
    Close();
    throw;
  }
  FileName_ = Name;
  const auto read = static_cast<std::int32_t>(DetectReadSize);
  // Only the first DetectReadSize bytes are examined. The second argument tells the detector
  // whether those bytes are the whole file.
  Encoding_ = DetectEncoding(GetText(0, std::min(Size(), read)), Size() <= read);
  // Fired only once the name and encoding describe the new file.
  if (OnFileChange) OnFileChange(*this);
}

void TFastFinder::Close() {
  FileName_.clear();
  Encoding_ = TTextEncoding::teWindows1252;
  if (OnFileChange) OnFileChange(*this);
  Text_->SetStream(nullptr);
}

std::int32_t TFastFinder::Size() const { return Text_->Size(); }

bool TFastFinder::Find(std::int32_t& Pos, const std::string& S, TFindOptions Options) {
  return Text_->Find(Pos, S, FileFindOptions(Options));
}

TFindOptions TFastFinder::FileFindOptions(TFindOptions Options) const {
  return Encoding_ == TTextEncoding::teUTF8 ? Options | foUtf8 : Options;
}

TLineEnd TFastFinder::FirstLineEnd(TLineEnd IfNone) {
  std::int32_t Pos = 0;
  if (!Find(Pos, "\n", foDown | foMatchCase)) return IfNone;
  // Example: in "a\r\nb" the break is at 2 and byte 1 is "\r", giving CRLF. A break at 0 has no
  // byte before it and counts as LF.
  return Pos > 0 && GetText(Pos - 1, 1) == "\r" ? TLineEnd::leCRLF : TLineEnd::leLF;
}

std::string TFastFinder::GetText(std::int32_t Pos, std::int32_t Count) { return Text_->GetText(Pos, Count); }

void TFastFinder::CheckInvariants() const {
  if (FileName_.empty() && Text_->Size() != 0) throw std::logic_error("fast finder: text without a file");
  if (FileName_.empty() && Encoding_ != TTextEncoding::teWindows1252)
    throw std::logic_error("fast finder: an encoding without a file");
  // SetFileName and Close set and clear the name and the stream together.
  if (FileName_.empty() != (Text_->Stream() == nullptr))
    throw std::logic_error("fast finder: a file name exactly when a stream");
  Text_->CheckInvariants();
}

}  // namespace vesnor
