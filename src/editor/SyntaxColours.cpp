#include "editor/SyntaxColours.h"

#include "syntax/HTMLLexer.h"

#include <array>

namespace vesnor {
namespace {

struct TScheme {
  std::array<QRgb, HTMLKindCount> Colours;
};

// Every colour keeps a contrast of at least 4.5 : 1 to its background.
constexpr TScheme Light{{
    0,         // hkText: the palette's
    0x3d5a8a,  // hkTag
    0x0b47a8,  // hkTagName
    0x8a4b08,  // hkAttrName
    0x1b7a2f,  // hkAttrValue
    0x6b7280,  // hkComment
    0xa3158a,  // hkEntity
    0x6b4fa8,  // hkDoctype
    0x7a6000,  // hkCData
    0x9c2f2f,  // hkCode
}};
constexpr TScheme Dark{{
    0,         // hkText
    0x8fa8d0,  // hkTag
    0x82aaff,  // hkTagName
    0xe6b673,  // hkAttrName
    0x9ece6a,  // hkAttrValue
    0x8b949e,  // hkComment
    0xe78ad8,  // hkEntity
    0xb9a0f0,  // hkDoctype
    0xd6c26b,  // hkCData
    0xf28b82,  // hkCode
}};

}  // namespace

std::vector<QColor> SyntaxColours(const QPalette& Palette) {
  const bool dark = Palette.color(QPalette::Base).lightness() < 128;
  const TScheme& scheme = dark ? Dark : Light;
  std::vector<QColor> colours;
  colours.reserve(HTMLKindCount);
  colours.push_back(Palette.color(QPalette::Text));
  for (int kind = hkText + 1; kind < HTMLKindCount; ++kind) colours.emplace_back(QColor::fromRgb(scheme.Colours[kind]));
  return colours;
}

}  // namespace vesnor
