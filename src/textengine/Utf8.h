#pragma once
// UTF-8 sequences as the engine and the editor read them: a byte that
// starts no well-formed sequence is a character of its own.

#include <cstddef>

namespace vesnor {

// The longest sequence, in bytes.
inline constexpr int MaxUtf8Length = 4;

// The length of the well-formed UTF-8 sequence that starts at Text[0]
// (2 to 4), or 1 for an ASCII byte, a byte no sequence starts with, and a
// sequence that is malformed or cut short by the end of Text (Avail bytes).
// Overlong forms, surrogates and code points past U+10FFFF are malformed.
int Utf8SequenceLength(const char* Text, std::size_t Avail);
// The code point of a sequence Utf8SequenceLength measured as Length >= 2.
char32_t Utf8CodePoint(const char* Text, int Length);
// Whether the byte continues a sequence rather than starting one.
constexpr bool IsUtf8Continuation(unsigned char Byte) { return (Byte & 0xC0) == 0x80; }
// Writes the sequence of Cp (at most U+10FFFF) to Out; returns its length.
int EncodeUtf8(char32_t Cp, char* Out);

}  // namespace vesnor
