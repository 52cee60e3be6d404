#pragma once
// Colours as text. A colour value is the platform's (red in the low byte,
// blue in the high byte) and is written as six hexadecimal digits of that
// value (blue, green, red); HTML writes "#" and red, green, blue.

#include "platform/Prompter.h"

#include <QString>

#include <optional>

namespace vesnor {

// "BBGGRR" -> "RRGGBB": the first and third pair of digits exchanged.
QString HtmlColorOrder(const QString& entry);

int RedOf(TColor color);
int GreenOf(TColor color);
int BlueOf(TColor color);
TColor ColorOf(int red, int green, int blue);

// The value as six upper-case hexadecimal digits, blue first.
QString PlatformColorText(TColor color);
// Six hexadecimal digits, blue first; nullopt when they are not.
std::optional<TColor> ColorFromPlatformText(const QString& text);

// "RRGGBB" in upper case, red first, as HTML writes it after "#".
QString HtmlColorText(TColor color);
// Six hexadecimal digits, red first; nullopt when they are not.
std::optional<TColor> ColorFromHtmlText(const QString& text);

inline constexpr TColor ColorWhite = 0xFFFFFF;

}  // namespace vesnor
