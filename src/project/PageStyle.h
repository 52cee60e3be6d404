#pragma once
// The Style page of the project manager: which colours of new pages a
// project sets, with what colours, and its background image; read from and
// written to the project's ColorStyle and ImageStyle texts.
//
// ColorStyle holds, for each colour set, in the order of TStyleColor, the
// attribute name, "=\"#", six hexadecimal digits red, green, blue, "\"" and
// one blank. ImageStyle is the image's path below the root.

#include "platform/Prompter.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

namespace vesnor {

// In the order of the attributes in ColorStyle.
enum class TStyleColor { scBackground, scText, scLink, scActiveLink, scVisitedLink };
inline constexpr std::size_t StyleColorCount = 5;
inline constexpr std::array<TStyleColor, StyleColorCount> StyleColors = {TStyleColor::scBackground, TStyleColor::scText,
                                                                         TStyleColor::scLink, TStyleColor::scActiveLink,
                                                                         TStyleColor::scVisitedLink};

// "BGCOLOR", "TEXT", "LINK", "ALINK" or "VLINK".
QString StyleAttribute(TStyleColor which);

// One "Override" check box and its colour. A colour not set is black; the
// window shows the background's as the window's own colour instead.
struct TColorOverride {
  bool Override = false;
  TColor Color = 0;
  bool operator==(const TColorOverride&) const = default;
};

struct TPageStyle {
  std::array<TColorOverride, StyleColorCount> Colors{};
  bool UseImage = false;  // "Use image:"
  QString ImageText;      // the image edit: "Project_Root:\" + the path below the root
  TPageStyle();

  TColorOverride& operator[](TStyleColor which) { return Colors[std::size_t(which)]; }
  const TColorOverride& operator[](TStyleColor which) const { return Colors[std::size_t(which)]; }
  bool operator==(const TPageStyle&) const = default;
};

// The colour of one attribute in a ColorStyle text: its name standing alone
// (so "LINK" is not found inside "ALINK"), followed by "=", and the six
// characters three after the name's end read as red, green, blue. nullopt
// when the name is absent or those are not six hexadecimal digits.
std::optional<TColor> StyleColor(const QString& colorStyle, TStyleColor which);

// The page as the texts describe it. "None" and texts too short for an
// attribute or an image name give the page with nothing set.
TPageStyle ParseStyle(const QString& colorStyle, const QString& imageStyle);

QString BuildColorStyle(const TPageStyle& style);
// The image's path below the root; empty while "Use image:" is clear.
QString BuildImageStyle(const TPageStyle& style);

}  // namespace vesnor
