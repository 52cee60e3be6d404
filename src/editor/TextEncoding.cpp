/*
 * Chooses between UTF-8 and Windows-1252 for a file's start, and converts between QString and
 * bytes in either one. DetectEncoding tries three tests in order: a byte order mark, a UTF-8
 * charset in a meta tag, and valid multi-byte UTF-8 near the start. Anything else is Windows-1252.
 * EncodeText writes characters Windows-1252 cannot hold as numeric character references, and
 * DecodeText turns rejected UTF-8 into the replacement character.
 */
#include "editor/TextEncoding.h"

#include "editor/CodePage.h"

#include <algorithm>
#include <cctype>

namespace vesnor {
namespace {

constexpr char32_t Replacement = ReplacementCharacter;
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string Lowered(std::string_view Text) {
  std::string lowered(Text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// charset = "utf-8" inside one meta tag, with or without quotes and spaces.
bool DeclaresUtf8(std::string_view Tag) {
  // Every occurrence is tried in turn, so one that is not followed by '=' does not end the search.
  for (std::size_t at = Tag.find("charset"); at != std::string_view::npos; at = Tag.find("charset", at + 1)) {
    // 7 is the length of "charset".
    std::size_t i = at + 7;
    while (i < Tag.size() && std::isspace(static_cast<unsigned char>(Tag[i]))) ++i;
    if (i >= Tag.size() || Tag[i] != '=') continue;
    ++i;
    while (i < Tag.size() && (std::isspace(static_cast<unsigned char>(Tag[i])) || Tag[i] == '"' || Tag[i] == '\'')) ++i;
    const std::string_view value = Tag.substr(i);
    if (value.starts_with("utf-8") || value.starts_with("utf8")) return true;
  }
  return false;
}

bool MetaDeclaresUtf8(std::string_view Start) {
  // Only the first MetaWindow bytes are searched, and they are lowered so that tag and value match
  // in any case.
  const std::string text = Lowered(Start.substr(0, MetaWindow));
  for (std::size_t at = text.find("<meta"); at != std::string::npos; at = text.find("<meta", at + 1)) {
    const std::size_t end = text.find('>', at);
    // A tag with no closing '>' is read to the end of the window.
    if (DeclaresUtf8(std::string_view(text).substr(at, end == std::string::npos ? end : end - at))) return true;
  }
  return false;
}

// Valid UTF-8 with at least one multi-byte sequence among the sequences
// that start in the window; one that runs past the window is read whole
// where Start holds it, and taken as valid where Start is cut before the
// file's end.
bool ValidMultiByteStart(std::string_view Start, bool AtEnd) {
  bool multiByte = false;
  const std::size_t window = std::min(Start.size(), DetectWindow);
  for (std::size_t i = 0; i < window;) {
    const auto byte = static_cast<unsigned char>(Start[i]);
    // ASCII bytes are valid on their own but do not make the start multi-byte.
    if (byte < 0x80) {
      ++i;
      continue;
    }
    const int length = Utf8SequenceLength(Start.data() + i, Start.size() - i);
    if (length >= 2) {
      multiByte = true;
      i += std::size_t(length);
      continue;
    }
    // A failure with 4 or more bytes left, or at the file's end, cannot be a cut, so the text is
    // not UTF-8.
    if (AtEnd || Start.size() - i >= 4) return false;
    // Only the cut may fail: the same bytes with room for the rest would do.
    std::string padded(Start.substr(i));
    const int wanted = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
    // When the bytes already fill the whole sequence, it is invalid, not cut.
    if (int(padded.size()) >= wanted) return false;
    // Complete with the continuation byte that fits the lead's narrowest range.
    const char filler = byte == 0xE0 ? '\xA0' : byte == 0xF0 ? '\x90' : '\x80';
    while (int(padded.size()) < wanted) padded += filler;
    // This returns at once because a cut sequence must be the last one in Start.
    return Utf8SequenceLength(padded.data(), padded.size()) == wanted;
  }
  // A start that is pure ASCII gives false.
  return multiByte;
}

void AppendCodePoint(std::string& Bytes, char32_t Cp, TTextEncoding Encoding) {
  if (Encoding == TTextEncoding::teUTF8) {
    char sequence[MaxUtf8Length];
    Bytes.append(sequence, std::size_t(EncodeUtf8(Cp, sequence)));
    return;
  }
  if (Cp < 0x10000) {
    // Only BMP characters are tried against the code page, and those it holds take one byte.
    if (const std::optional<unsigned char> byte = ByteFromChar(QChar(char16_t(Cp)))) {
      Bytes += char(*byte);
      return;
    }
  }
  // For example, U+263A becomes "&#9786;".
  Bytes += "&#" + std::to_string(std::uint32_t(Cp)) + ';';
}

}  // namespace

QString EncodingName(TTextEncoding Encoding) {
  return Encoding == TTextEncoding::teUTF8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

bool ExtendsCluster(char32_t Cp) {
  constexpr char32_t ZeroWidthJoiner = 0x200D;
  const bool emojiModifier = Cp >= 0x1F3FB && Cp <= 0x1F3FF;
  const QChar::Category category = QChar::category(Cp);
  return Cp == ZeroWidthJoiner || emojiModifier || category == QChar::Mark_NonSpacing ||
         category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing;
}

TTextEncoding DetectEncoding(std::string_view Start, bool AtEnd) {
  // The order counts: a byte order mark, then a meta declaration, then the byte sniff.
  if (Start.starts_with(ByteOrderMark) || MetaDeclaresUtf8(Start) || ValidMultiByteStart(Start, AtEnd))
    return TTextEncoding::teUTF8;
  return TTextEncoding::teWindows1252;
}

std::string EncodeText(const QString& Text, TTextEncoding Encoding) {
  std::string bytes;
  bytes.reserve(std::size_t(Text.size()));
  for (qsizetype i = 0; i < Text.size(); ++i) {
    char32_t cp = Text[i].unicode();
    // A high surrogate followed by a low one becomes one code point, and i skips the low half.
    if (QChar::isHighSurrogate(cp) && i + 1 < Text.size() && Text[i + 1].isLowSurrogate()) {
      cp = QChar::surrogateToUcs4(Text[i], Text[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(cp)) {
      cp = Replacement;  // half a pair is no character
    }
    AppendCodePoint(bytes, cp, Encoding);
  }
  return bytes;
}

std::string CutAtCharacter(std::string Bytes, TTextEncoding Encoding) {
  // Only a sequence that would be valid with the rest is cut off.
  if (Encoding == TTextEncoding::teUTF8) Bytes.resize(Utf8CutStart(Bytes.data(), Bytes.size()));
  return Bytes;
}

QString DecodeText(std::string_view Bytes, TTextEncoding Encoding) {
  QString text;
  text.reserve(qsizetype(Bytes.size()));
  for (std::size_t i = 0; i < Bytes.size();) {
    const auto byte = static_cast<unsigned char>(Bytes[i]);
    // Control bytes below 0x20 pass through as their own codes in either encoding.
    if (byte < 0x20) {
      text += QChar(byte);
      ++i;
      continue;
    }
    if (Encoding == TTextEncoding::teWindows1252 || byte < 0x80) {
      text += CharFromByte(byte);
      ++i;
      continue;
    }
    const int length = Utf8SequenceLength(Bytes.data() + i, Bytes.size() - i);
    // A sequence that Utf8SequenceLength rejects becomes a single replacement character.
    const char32_t cp = length >= 2 ? Utf8CodePoint(Bytes.data() + i, length) : Replacement;
    const char32_t pair[] = {cp};
    text += QString::fromUcs4(pair, 1);
    i += std::size_t(length);
  }
  return text;
}

std::string WithLineEnds(std::string_view Text, TLineEnd LineEnd) {
  const std::string_view end = LineEndText(LineEnd);
  std::string result;
  result.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] == '\r') {
      // CR LF counts as one line end, and a lone CR or a lone LF counts as one too. For example,
      // "a\r\nb\rc" with LF ends becomes "a\nb\nc".
      if (i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
      result += end;
    } else if (Text[i] == '\n') {
      result += end;
    } else {
      result += Text[i];
    }
  }
  return result;
}

}  // namespace vesnor
