/*
 * Reads a GIF's width and height straight from the first ten bytes of the file, after checking the
 * name's extension.
 */
#include "shell/GifSize.h"

#include <QFile>
#include <QFileInfo>

namespace vesnor {

namespace {

constexpr int HeaderSize = 10;
constexpr int WidthOffset = 6;
constexpr int HeightOffset = 8;

// Reads the 16-bit little-endian value that starts at index at; for example, bytes 0x20, 0x01 give
// 0x20 | 0x100 = 288.
int Word(const QByteArray& bytes, int at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

}  // namespace

bool GifSize(const QString& fileName, int& width, int& height) {
  // The last dot-separated part of the name must begin with gif in any case: "a.GIF" passes, but a
  // bare "gif" with no dot does not.
  const QString suffix = QFileInfo(fileName).fileName().section(QLatin1Char('.'), -1);
  const bool hasDot = QFileInfo(fileName).fileName().contains(QLatin1Char('.'));
  if (!hasDot || !suffix.toLower().startsWith(QLatin1String("gif"))) return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(HeaderSize);
  if (header.size() < HeaderSize) return false;
  width = Word(header, WidthOffset);
  height = Word(header, HeightOffset);
  return true;
}

}  // namespace vesnor
