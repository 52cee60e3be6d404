#pragma once
// Bytes held in a QString without loss. Settings values and file names are
// bytes on this system and need not be valid UTF-8 (a Latin-1 "lat\xE9.htm").
// Text decodes as UTF-8; each byte that is not part of a valid UTF-8 sequence
// becomes one of the lone surrogates U+DC80..U+DCFF, which no valid UTF-8
// decodes to, and goes back to the very same byte. So for every byte string b,
// BytesFromText(TextFromBytes(b)) == b.
//
// Such text must meet the file system through BytesFromText (or FileSystemName),
// not through QFile's own name encoding, which would replace those bytes.

#include <QByteArray>
#include <QString>

namespace vesnor {

QString TextFromBytes(const QByteArray& bytes);
QByteArray BytesFromText(const QString& text);
// The same bytes appended to a buffer, for many names in one buffer.
void AppendBytesFromText(QByteArray& bytes, QStringView text);

// The text for people to read: each byte that is not UTF-8 is shown as
// "\xHH" (upper-case hexadecimal digits), everything else as it is.
QString ShownText(const QString& text);

// The name a file-system call takes for a file name held as text.
inline QByteArray FileSystemName(const QString& fileName) { return BytesFromText(fileName); }

// Whether a file or directory of that name exists, and whether it is a directory.
bool PathExists(const QString& fileName);
bool IsDirectory(const QString& fileName);

}  // namespace vesnor
