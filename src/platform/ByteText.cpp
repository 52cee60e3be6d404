#include "platform/ByteText.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

namespace vesnor {

namespace {

constexpr char16_t EscapeBase = 0xDC00;  // byte b >= 0x80 stands as EscapeBase + b

// The length of the valid UTF-8 sequence at bytes[i], or 0 when none starts
// there (stray continuation byte, overlong form, surrogate, beyond U+10FFFF,
// cut short).
int ValidSequence(const QByteArray& bytes, qsizetype i) {
  const auto at = [&bytes](qsizetype k) { return static_cast<std::uint8_t>(bytes[k]); };
  const std::uint8_t lead = at(i);
  if (lead < 0x80) return 1;
  int length = 0;
  char32_t min = 0, code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, min = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, min = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, min = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (int k = 1; k < length; ++k) {
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (at(i + k) & 0x3F);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// Whether text[i] stands for a byte: a lone surrogate of the escape range (one
// that follows a high surrogate is half of a valid pair, a character).
bool EscapeAt(QStringView text, qsizetype i) {
  const char16_t c = text[i].unicode();
  if (c < EscapeBase + 0x80 || c > EscapeBase + 0xFF) return false;
  return i == 0 || !QChar::isHighSurrogate(text[i - 1].unicode());
}

char EscapedByte(QChar c) { return static_cast<char>(c.unicode() - EscapeBase); }

bool Stat(const QString& fileName, struct stat& info) {
  return ::stat(FileSystemName(fileName).constData(), &info) == 0;
}

// Text with characters beyond ASCII: valid UTF-8 runs and escaped bytes.
QByteArray EncodedBytes(QStringView text) {
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); })) return text.toUtf8();
  QByteArray bytes;
  bytes.reserve(text.size());
  qsizetype runStart = 0;
  // Runs of ordinary text go through Qt's encoder; escapes become their byte.
  const auto flush = [&](qsizetype end) {
    if (end > runStart) bytes += text.mid(runStart, end - runStart).toUtf8();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!EscapeAt(text, i)) continue;
    flush(i);
    bytes += EscapedByte(text[i]);
    runStart = i + 1;
  }
  flush(text.size());
  return bytes;
}

}  // namespace

QString TextFromBytes(const QByteArray& bytes) {
  QString text;
  qsizetype runStart = 0;
  // Runs of valid UTF-8 go through Qt's decoder; other bytes become escapes.
  for (qsizetype i = 0; i < bytes.size();) {
    if (const int length = ValidSequence(bytes, i)) {
      i += length;
      continue;
    }
    text += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
    text += QChar(char16_t(EscapeBase + static_cast<std::uint8_t>(bytes[i])));
    runStart = ++i;
  }
  if (runStart == 0) return QString::fromUtf8(bytes);
  return text + QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
}

QByteArray BytesFromText(const QString& text) {
  if (text.isNull()) return {};
  QByteArray bytes;
  AppendBytesFromText(bytes, text);
  return bytes;
}

void AppendBytesFromText(QByteArray& bytes, QStringView text) {
  // Names and keys are mostly ASCII, whose characters are their bytes.
  const qsizetype start = bytes.size();
  bytes.resize(start + text.size());
  char* out = bytes.data() + start;
  for (const QChar c : text) {
    if (c.unicode() >= 0x80) {
      bytes.truncate(start);
      bytes += EncodedBytes(text);
      return;
    }
    *out++ = static_cast<char>(c.unicode());
  }
}

QString ShownText(const QString& text) {
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); })) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (EscapeAt(text, i))
      shown += QStringLiteral("\\x") + QString::number(std::uint8_t(EscapedByte(text[i])), 16).toUpper();
    else
      shown += text[i];
  }
  return shown;
}

bool PathExists(const QString& fileName) {
  struct stat info {};
  return Stat(fileName, info);
}

bool IsDirectory(const QString& fileName) {
  struct stat info {};
  return Stat(fileName, info) && S_ISDIR(info.st_mode);
}

}  // namespace vesnor
