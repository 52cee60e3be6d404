#pragma once
// Document bytes are characters of the single-byte code page Windows-1252.
// These tables convert between such bytes and the characters Qt shows.

#include <QChar>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace vesnor {

// The character a byte shows as. Control bytes other than TAB, LF and the
// form feed show as their control-picture symbol (a lone CR as '␍'), so that
// they take room on the line; the five bytes the code page leaves undefined
// show as the replacement character.
QChar CharFromByte(unsigned char Byte);
QString TextFromBytes(std::string_view Bytes);

// The byte of a typed or pasted character; none when the code page lacks it.
std::optional<unsigned char> ByteFromChar(QChar Ch);
// Text the program inserts or searches for, as document bytes; a character
// the code page lacks becomes '?'.
std::string DocumentBytes(const QString& Text);

}  // namespace vesnor
