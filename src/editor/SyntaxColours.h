#pragma once
// The colours HTML is painted in: one small scheme for a light window
// background and one for a dark one, each readable on its background.

#include <QColor>
#include <QPalette>

#include <vector>

namespace vesnor {

// The pen of each lexer kind (THTMLKind order; plain text keeps the
// palette's text colour), chosen by the lightness of the palette's base.
std::vector<QColor> SyntaxColours(const QPalette& Palette);

}  // namespace vesnor
