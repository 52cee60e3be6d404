#pragma once
// How the toolbar buttons look: the standard actions with the pictures of
// the desktop's icon theme (Vesnor's own where the theme has none), the tag
// buttons as compact text buttons whose captions show what they do, each
// sized for the toolbar's font so that nothing is clipped.

#include "shell/ToolbarButtons.h"

#include <QIcon>

class QFontMetrics;
class QToolButton;
class QWidget;

namespace vesnor {

// The icon theme's picture of that name, else the one Vesnor carries.
QIcon ToolIcon(const char* themeName);

// The size of a toolbar picture for the font: a square about a line of its
// text high, snapped to a size the pictures are drawn at.
QSize ToolIconSize(const QFontMetrics& metrics);

// A button for def: its picture or its caption in the caption's style, the
// hint as tooltip, the caption as the accessible name of a picture button.
QToolButton* MakeToolButton(const TToolButtonDef& def, QWidget* parent);

}  // namespace vesnor
