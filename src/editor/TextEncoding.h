#pragma once
// A document's bytes are characters of Windows-1252 (one byte each) or of
// UTF-8. The encoding only decides how the bytes are shown, walked and typed
// into; the bytes themselves are never converted, so a file saved without
// edits is the file that was opened, invalid sequences and all.

#include "textengine/LineEnd.h"
#include "textengine/UnicodeTables.h"  // IsWordCodePoint
#include "textengine/Utf8.h"           // Utf8SequenceLength, Utf8CodePoint

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vesnor {

// The numbers are those the settings store.
enum class TTextEncoding : std::uint8_t { teWindows1252 = 0, teUTF8 = 1 };

// How the status panel and the Options menu name it.
QString EncodingName(TTextEncoding Encoding);

// Whether the character joins the one before it into one user-perceived
// character: combining marks, variation selectors, emoji modifiers, the
// zero-width joiner.
bool ExtendsCluster(char32_t Cp);

// How much of a file's start the detection reads.
inline constexpr std::size_t MetaWindow = 4 * 1024;
inline constexpr std::size_t DetectWindow = 64 * 1024;
inline constexpr std::size_t DetectReadSize = DetectWindow + 3;

// The encoding of a file from its first bytes (AtEnd: Start holds the whole
// file). UTF-8 when the file starts with its byte-order mark, when a meta tag
// within the first 4 KiB declares the charset utf-8 (as charset="utf-8" or
// in http-equiv content), or when the sequences starting in the first
// DetectWindow bytes are valid UTF-8 and one of them is multi-byte. The
// last of them is read whole when Start holds DetectReadSize bytes; cut by
// the end of a Start that is not the file's end, it counts as valid.
// Anything else is Windows-1252.
TTextEncoding DetectEncoding(std::string_view Start, bool AtEnd);

// Text typed, pasted or composed by the program as document bytes: UTF-8,
// or in a Windows-1252 document the code page's byte where it has one and
// a numeric character reference ("&#1046;") where it has none, so that no
// character is lost.
std::string EncodeText(const QString& Text, TTextEncoding Encoding);
// Bytes cut from a longer UTF-8 text (at a limit such as 255 bytes) lose
// the start of a character the cut split, so that no character is broken.
std::string CutAtCharacter(std::string Bytes, TTextEncoding Encoding);

// Document bytes as text for the clipboard and the dialogs. In UTF-8 a byte
// that starts no valid sequence becomes U+FFFD; control bytes stay as they are.
QString DecodeText(std::string_view Bytes, TTextEncoding Encoding);

// Every line end of Text (CR LF, a lone CR or a lone LF) as LineEnd.
std::string WithLineEnds(std::string_view Text, TLineEnd LineEnd);

}  // namespace vesnor
