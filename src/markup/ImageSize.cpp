#include "markup/ImageSize.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace vesnor {

namespace {

constexpr int GifHeaderSize = 10;
constexpr int GifWidthOffset = 6;
constexpr int GifHeightOffset = 8;

// PNG: the signature, then the IHDR chunk whose data begins with the width
// and the height as big-endian 32-bit values.
constexpr char PngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr int PngHeaderSize = 24;
constexpr int PngChunkTypeOffset = 12;
constexpr int PngWidthOffset = 16;
constexpr int PngHeightOffset = 20;

// JPEG markers: start of image, the frame headers that carry the size
// (C0..CF except DHT C4, JPG C8 and DAC CC), and the markers that stand alone.
constexpr unsigned char JpegMarker = 0xFF;
constexpr unsigned char JpegStartOfImage = 0xD8;
constexpr unsigned char JpegStartOfScan = 0xDA;
constexpr unsigned char JpegEndOfImage = 0xD9;
// A frame header after its length: precision, height, width.
constexpr int JpegFrameHeaderSize = 5;
constexpr int JpegHeightOffset = 1;
constexpr int JpegWidthOffset = 3;

unsigned Byte(const QByteArray& bytes, qsizetype at) { return static_cast<unsigned char>(bytes[at]); }

int LittleEndian16(const QByteArray& bytes, qsizetype at) { return int(Byte(bytes, at) | (Byte(bytes, at + 1) << 8)); }

int BigEndian16(const QByteArray& bytes, qsizetype at) { return int((Byte(bytes, at) << 8) | Byte(bytes, at + 1)); }

std::optional<int> BigEndian32(const QByteArray& bytes, qsizetype at) {
  const quint32 value =
      (quint32(Byte(bytes, at)) << 24) | (Byte(bytes, at + 1) << 16) | (Byte(bytes, at + 2) << 8) | Byte(bytes, at + 3);
  if (value > quint32(std::numeric_limits<int>::max())) return std::nullopt;
  return int(value);
}

QString Suffix(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  if (!name.contains(QLatin1Char('.'))) return {};
  return name.section(QLatin1Char('.'), -1).toLower();
}

std::optional<TImageSize> PngSize(QFile& file) {
  const QByteArray header = file.read(PngHeaderSize);
  if (header.size() < PngHeaderSize || !header.startsWith(PngSignature) || header.mid(PngChunkTypeOffset, 4) != "IHDR")
    return std::nullopt;
  const std::optional<int> width = BigEndian32(header, PngWidthOffset);
  const std::optional<int> height = BigEndian32(header, PngHeightOffset);
  if (!width || !height) return std::nullopt;
  return TImageSize{*width, *height};
}

bool IsJpegFrame(unsigned marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool JpegStandsAlone(unsigned marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= JpegStartOfImage); }

// Walks the segments up to the first frame header; the scan data and the
// end of the image end the walk without a size.
std::optional<TImageSize> JpegSize(QFile& file) {
  const QByteArray start = file.read(2);
  if (start.size() < 2 || Byte(start, 0) != JpegMarker || Byte(start, 1) != JpegStartOfImage) return std::nullopt;
  for (;;) {
    QByteArray marker = file.read(2);
    if (marker.size() < 2 || Byte(marker, 0) != JpegMarker) return std::nullopt;
    // Fill bytes: any number of 0xFF before the marker's code.
    while (Byte(marker, 1) == JpegMarker) {
      const QByteArray next = file.read(1);
      if (next.isEmpty()) return std::nullopt;
      marker[1] = next[0];
    }
    const unsigned code = Byte(marker, 1);
    if (JpegStandsAlone(code)) continue;
    if (code == JpegStartOfScan || code == JpegEndOfImage) return std::nullopt;
    const QByteArray lengthBytes = file.read(2);
    if (lengthBytes.size() < 2) return std::nullopt;
    const int length = BigEndian16(lengthBytes, 0);  // counts itself
    if (length < 2) return std::nullopt;
    if (IsJpegFrame(code)) {
      const QByteArray frame = file.read(JpegFrameHeaderSize);
      if (frame.size() < JpegFrameHeaderSize || length < 2 + JpegFrameHeaderSize) return std::nullopt;
      return TImageSize{BigEndian16(frame, JpegWidthOffset), BigEndian16(frame, JpegHeightOffset)};
    }
    if (!file.seek(file.pos() + length - 2)) return std::nullopt;
  }
}

}  // namespace

bool GifSize(const QString& fileName, int& width, int& height) {
  if (!Suffix(fileName).startsWith(QLatin1String("gif"))) return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray header = file.read(GifHeaderSize);
  if (header.size() < GifHeaderSize) return false;
  width = LittleEndian16(header, GifWidthOffset);
  height = LittleEndian16(header, GifHeightOffset);
  return true;
}

std::optional<TImageSize> ImageSize(const QString& fileName) {
  TImageSize size;
  if (GifSize(fileName, size.Width, size.Height)) return size;
  const QString suffix = Suffix(fileName);
  const bool png = suffix == QLatin1String("png");
  const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
  if (!png && !jpeg) return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return png ? PngSize(file) : JpegSize(file);
}

}  // namespace vesnor
