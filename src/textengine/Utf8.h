#pragma once
// UTF-8 sequences as the engine and the editor read them: a byte that
// starts no well-formed sequence is a character of its own.

#include <cstddef>

namespace vesnor {

// The longest sequence, in bytes.
inline constexpr int MaxUtf8Length = 4;
// What a byte that starts no well-formed sequence is shown as.
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

// Whether the byte continues a sequence rather than starting one.
constexpr bool IsUtf8Continuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }

// Inline, all of them: the search decodes every character of a UTF-8 text it folds.
inline unsigned char Utf8Byte(const char* Text, std::size_t I) { return static_cast<unsigned char>(Text[I]); }

// The length of the well-formed UTF-8 sequence that starts at Text[0]
// (2 to 4), or 1 for an ASCII byte, a byte no sequence starts with, and a
// sequence that is malformed or cut short by the end of Text (Avail bytes).
// Overlong forms, surrogates and code points past U+10FFFF are malformed.
inline int Utf8SequenceLength(const char* Text, std::size_t Avail) {
  const unsigned char lead = Utf8Byte(Text, 0);
  if (lead < 0xC2 || lead > 0xF4) return 1;
  const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (Avail < std::size_t(length)) return 1;
  const unsigned char second = Utf8Byte(Text, 1);
  // The second byte's range excludes overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (second < low || second > high) return 1;
  for (int i = 2; i < length; ++i)
    if (!IsUtf8Continuation(Utf8Byte(Text, std::size_t(i)))) return 1;
  return length;
}

// The code point of a sequence Utf8SequenceLength measured as Length >= 2.
inline char32_t Utf8CodePoint(const char* Text, int Length) {
  const unsigned char lead = Utf8Byte(Text, 0);
  char32_t cp = lead & (Length == 2 ? 0x1F : Length == 3 ? 0x0F : 0x07);
  for (int i = 1; i < Length; ++i) cp = (cp << 6) | (Utf8Byte(Text, std::size_t(i)) & 0x3F);
  return cp;
}

// The bytes a sequence at the end of Text[0 .. Size) still lacks: the index
// of the start of a sequence that more bytes could complete, or Size when
// the text ends on a character boundary.
inline std::size_t Utf8CutStart(const char* Text, std::size_t Size) {
  for (std::size_t k = 1; k <= 3 && k <= Size; ++k) {
    const unsigned char byte = Utf8Byte(Text, Size - k);
    if (byte < 0x80) break;
    if (IsUtf8Continuation(byte)) continue;
    const std::size_t wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    return byte >= 0xC2 && byte <= 0xF4 && wanted > k ? Size - k : Size;
  }
  return Size;
}

// Writes the sequence of Cp (at most U+10FFFF) to Out; returns its length.
inline int EncodeUtf8(char32_t Cp, char* Out) {
  if (Cp < 0x80) {
    Out[0] = char(Cp);
    return 1;
  }
  if (Cp < 0x800) {
    Out[0] = char(0xC0 | (Cp >> 6));
    Out[1] = char(0x80 | (Cp & 0x3F));
    return 2;
  }
  if (Cp < 0x10000) {
    Out[0] = char(0xE0 | (Cp >> 12));
    Out[1] = char(0x80 | ((Cp >> 6) & 0x3F));
    Out[2] = char(0x80 | (Cp & 0x3F));
    return 3;
  }
  Out[0] = char(0xF0 | (Cp >> 18));
  Out[1] = char(0x80 | ((Cp >> 12) & 0x3F));
  Out[2] = char(0x80 | ((Cp >> 6) & 0x3F));
  Out[3] = char(0x80 | (Cp & 0x3F));
  return 4;
}

}  // namespace vesnor
