/*
 * Converts document bytes to the characters Qt draws and back. CharFromByte maps one byte and
 * TextFromBytes applies it over a whole string. ByteFromChar reverses the mapping, and
 * DocumentBytes applies it over a whole string, writing '?' where ByteFromChar finds no byte.
 */
#include "editor/CodePage.h"

#include <array>

namespace vesnor {
namespace {

constexpr char16_t Replacement = 0xFFFD;

// Bytes 0x80-0x9F of Windows-1252; the rest of 0xA0-0xFF is Latin-1.
constexpr char16_t R = Replacement;
constexpr std::array<char16_t, 32> HighControls{
    0x20AC, R,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, R,      0x017D, R,       // 0x88
    R,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, R,      0x017E, 0x0178,  // 0x98
};

constexpr char16_t ControlPictures = 0x2400;  // '␀' .. '␟'
constexpr char16_t DeletePicture = 0x2421;    // '␡'

}  // namespace

QChar CharFromByte(unsigned char Byte) {
  if (Byte == '\t' || Byte == '\n' || Byte == '\f') return QChar(Byte);
  // Other control bytes shift into the control-picture block; e.g. byte 0x01 shows as 0x2401.
  if (Byte < 0x20) return QChar(char16_t(ControlPictures + Byte));
  if (Byte == 0x7F) return QChar(DeletePicture);
  if (Byte >= 0x80 && Byte < 0xA0) return QChar(HighControls[Byte - 0x80]);
  return QChar(Byte);
}

QString TextFromBytes(std::string_view Bytes) {
  QString text(static_cast<qsizetype>(Bytes.size()), Qt::Uninitialized);
  QChar* out = text.data();
  for (char b : Bytes) *out++ = CharFromByte(static_cast<unsigned char>(b));
  return text;
}

std::optional<unsigned char> ByteFromChar(QChar Ch) {
  const char16_t u = Ch.unicode();
  // These ranges map to themselves. The replacement character is refused before the table scan
  // because it fills the table's undefined slots and would otherwise match the first of them.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
  if (u == Replacement) return std::nullopt;
  for (std::size_t i = 0; i < HighControls.size(); ++i)
    if (HighControls[i] == u) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

std::string DocumentBytes(const QString& Text) {
  std::string bytes;
  bytes.reserve(std::size_t(Text.size()));
  for (const QChar ch : Text) {
    const std::optional<unsigned char> byte = ByteFromChar(ch);
    bytes.push_back(char(byte ? *byte : '?'));
  }
  return bytes;
}

}  // namespace vesnor
