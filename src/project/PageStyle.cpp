/*
 * Reads and writes a project's ColorStyle and ImageStyle texts as a TPageStyle. ParseStyle asks
 * StyleColor for each colour, which finds the attribute name with FindAttribute and reads its six
 * digits with FromRgbDigits. BuildColorStyle writes the colours back through RgbDigits. Both
 * directions pass through SwapRedBlue, so the stored RRGGBB digits and the 0x00BBGGRR value held
 * in memory differ only in byte order.
 */
#include "project/PageStyle.h"

#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <algorithm>

namespace vesnor {

namespace {

constexpr qsizetype ColorDigits = 6;
// "=\"#" between an attribute's name and its digits.
constexpr qsizetype DigitsOffset = 3;
// An image style of at most this many characters names no image ("None").
constexpr qsizetype ShortestImageStyle = 5;

// "RRGGBB" <-> the platform's 0x00BBGGRR: red and blue change places.
TColor SwapRedBlue(unsigned value) { return ((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16); }

// Exactly six hexadecimal characters are accepted, else nullopt. For example "FF8000" reads as
// 0xFF8000, and the swap gives 0x0080FF.
std::optional<TColor> FromRgbDigits(QStringView digits) {
  const auto isHex = [](QChar c) { return c.isDigit() || QStringLiteral("abcdefABCDEF").contains(c); };
  if (digits.size() != ColorDigits || !std::all_of(digits.begin(), digits.end(), isHex)) return std::nullopt;
  return SwapRedBlue(digits.toUInt(nullptr, 16));
}

// Back to six uppercase digits, padded with leading zeros: 0x0080FF swaps to 0xFF8000 and prints
// as "FF8000".
QString RgbDigits(TColor color) {
  return QStringLiteral("%1").arg(SwapRedBlue(color), int(ColorDigits), 16, QLatin1Char('0')).toUpper();
}

// Where the name stands alone and is followed by "=", or -1.
qsizetype FindAttribute(const QString& text, const QString& name) {
  // Each match of the name, ignoring letter case, is tried in turn. A letter just before a match
  // means it ends a longer name, as "LINK" does inside "ALINK", so the search goes on.
  for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
       at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
    const bool alone = at == 0 || !text[at - 1].isLetter();
    const qsizetype end = at + name.size();
    // The test end < size keeps text[end] in range when the name is the last thing in the text.
    if (alone && end < text.size() && text[end] == '=') return at;
  }
  return -1;
}

}  // namespace

TPageStyle::TPageStyle() : ImageText(ProjectRootText({})) {}

QString StyleAttribute(TStyleColor which) {
  switch (which) {
    case TStyleColor::scBackground:
      return QStringLiteral("BGCOLOR");
    case TStyleColor::scText:
      return QStringLiteral("TEXT");
    case TStyleColor::scLink:
      return QStringLiteral("LINK");
    case TStyleColor::scActiveLink:
      return QStringLiteral("ALINK");
    case TStyleColor::scVisitedLink:
      return QStringLiteral("VLINK");
  }
  return {};
}

std::optional<TColor> StyleColor(const QString& colorStyle, TStyleColor which) {
  const QString name = StyleAttribute(which);
  const qsizetype at = FindAttribute(colorStyle, name);
  if (at < 0) return std::nullopt;
  // The digits start three past the name's end, after "=\"#". For "TEXT=\"#000000\" " found at 0,
  // they start at index 7. Near the end of the text, mid gives fewer than six characters, which
  // FromRgbDigits refuses.
  return FromRgbDigits(QStringView(colorStyle).mid(at + name.size() + DigitsOffset, ColorDigits));
}

TPageStyle ParseStyle(const QString& colorStyle, const QString& imageStyle) {
  TPageStyle style;
  // Only the colours found set Override. The others keep the default black with their box clear.
  if (colorStyle != projectkeys::None)
    for (const TStyleColor which : StyleColors)
      if (const std::optional<TColor> color = StyleColor(colorStyle, which)) style[which] = {true, *color};
  // Texts of four characters or fewer count as no image, just as "None" does.
  if (imageStyle != projectkeys::None && imageStyle.size() >= ShortestImageStyle) {
    style.UseImage = true;
    style.ImageText = ProjectRootText(imageStyle);
  }
  return style;
}

QString BuildColorStyle(const TPageStyle& style) {
  QString text;
  for (const TStyleColor which : StyleColors)
    if (style[which].Override) text += StyleAttribute(which) + "=\"#" + RgbDigits(style[which].Color) + "\" ";
  return text;
}

QString BuildImageStyle(const TPageStyle& style) {
  return style.UseImage ? FromProjectRootText(style.ImageText) : QString();
}

}  // namespace vesnor
