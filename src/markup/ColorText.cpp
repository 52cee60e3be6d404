/*
 * Converts between platform colour values and their six-digit texts. The HTML form differs only in
 * that the red and blue digit pairs are swapped, so both forms are parsed by SixHexDigits.
 */
#include "markup/ColorText.h"

namespace vesnor {

namespace {

constexpr int ColorDigits = 6;

std::optional<TColor> SixHexDigits(const QString& text) {
  if (text.size() != ColorDigits) return std::nullopt;
  for (const QChar c : text)
    if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return std::nullopt;
  return text.toUInt(nullptr, 16);
}

QString Hex2(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

}  // namespace

QString HtmlColorOrder(const QString& entry) {
  if (entry.size() < ColorDigits) return entry;
  // For example "563412" becomes "123456"; any text after the sixth character stays at the end.
  return entry.mid(4, 2) + entry.mid(2, 2) + entry.left(2) + entry.mid(ColorDigits);
}

int RedOf(TColor color) { return int(color & 0xFF); }
int GreenOf(TColor color) { return int((color >> 8) & 0xFF); }
int BlueOf(TColor color) { return int((color >> 16) & 0xFF); }

TColor ColorOf(int red, int green, int blue) {
  // Each part is masked to its low byte, so ColorOf(0x12, 0x34, 0x56) is 0x563412 and a part of
  // 256 becomes 0.
  return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}

QString PlatformColorText(TColor color) { return Hex2(BlueOf(color)) + Hex2(GreenOf(color)) + Hex2(RedOf(color)); }

std::optional<TColor> ColorFromPlatformText(const QString& text) { return SixHexDigits(text); }

QString HtmlColorText(TColor color) { return HtmlColorOrder(PlatformColorText(color)); }

std::optional<TColor> ColorFromHtmlText(const QString& text) { return SixHexDigits(HtmlColorOrder(text)); }

}  // namespace vesnor
