/*
 * Declares the engine's exception types, its user-facing messages and the largest length a text or
 * stream may have. The read, write, open and create failures share EStreamError, so one handler
 * can catch any stream failure, while each keeps its own type for callers that need to tell them
 * apart. Every other failure derives straight from std::runtime_error. The messages are plain
 * constants, so throwing code passes them unchanged as the exception text.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vesnor {

// Failures of the text engine. Each carries its user-facing message.

// Byte-stream failures (the stream error family).
class EStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// Like the three classes below, it inherits EStreamError's constructors and adds nothing but its
// type.
class EReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Consistency errors; the message tells the user how to recover.
class EInternalError : public std::runtime_error {
 public:
  // The text plus " - Please save the file to resynchronise editor".
  static EInternalError Resync(const std::string& Text);
  // The text alone (font information errors carry no recovery hint).
  explicit EInternalError(const std::string& Text) : std::runtime_error(Text) {}
};

// TTextStream::SetStream raises this with StreamTooBig or StreamOver2GiB before it changes
// anything, so the previous text stays.
class EMaxText : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EBookmarkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFindStringError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EFontInfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ECharWidthError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EWriteProtectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// TUndoList::PopRecord raises this with NothingToUndo when no record is left.
class EUndoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Messages, exactly as the user sees them.
namespace TextMessages {
// Starts with a space and a dash because EInternalError::Resync appends it directly to another
// message.
inline constexpr const char* ResyncSuffix = " - Please save the file to resynchronise editor";
inline constexpr const char* NonZeroSeekOnEmpty = "Non-zero seek on empty list";
inline constexpr const char* InternalSeekError = "Internal Seek Error";
inline constexpr const char* ReadBeyondEnd = "Read beyond End of Virtual Stream";
inline constexpr const char* ReadOfEmpty = "Attempted read of empty Virtual Stream";
// SetStream uses this only when MaxTextSize is positive; a limit of 0 sets no limit.
inline constexpr const char* StreamTooBig = "Stream bigger than maximum permitted text size";
// SetStream tests MaxTextSize first, so a stream over both limits reports StreamTooBig rather than
// this.
inline constexpr const char* StreamOver2GiB = "The file is 2 GiB or larger; files of 2 GiB or more cannot be edited";
inline constexpr const char* TextOver2GiB = "The text would reach 2 GiB; texts of 2 GiB or more cannot be edited";
inline constexpr const char* InsertBufferOver2GiB =
    "The buffer of inserted text would reach 2 GiB; please save the file";
inline constexpr const char* FontInfoMissing = "Unable to access Font Information when required";
inline constexpr const char* CharWidthFailed = "Unable to get Font Width Table for specified Font";
inline constexpr const char* ActualWidthMissing = "Actual Char Width not available";
inline constexpr const char* AverageWidthMissing = "Average Char Width not available";
inline constexpr const char* PrinterWidthMissing = "The Printer's Average Char Width is not available";
inline constexpr const char* InvalidBookmark = "Invalid Bookmark Handle";
inline constexpr const char* FindStringTooLong = "Search String exceeds 256 characters";
inline constexpr const char* FileShortened = "It has been shortened by another program.";
inline constexpr const char* ReadLostBytes =
    "The part of the text that could not be read shows as zero bytes; please save the text under another name.";
inline constexpr const char* WriteProtected = "Write protected!";
// Thrown only by PopRecord; PeekRecord returns false on an empty list instead.
inline constexpr const char* NothingToUndo = "Nothing to Undo!";
inline constexpr const char* DeletionPastEnd = "Internal Error - Deletion passed End of File";
inline constexpr const char* InsertPastEnd = "Insert past End of File";
}  // namespace TextMessages

// Offsets are signed 32-bit: the largest text and stream position.
inline constexpr std::int64_t MaxTextLength = 0x7FFFFFFF;

}  // namespace vesnor
