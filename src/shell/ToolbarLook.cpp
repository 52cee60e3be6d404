/*
 * Turns toolbar table rows into QToolButtons. A row with an icon name becomes an icon-only button,
 * using the desktop theme's picture or else the bundled one, sized to the button's font. Every
 * other row becomes a text button whose font carries the row's caption style.
 */
#include "shell/ToolbarLook.h"

#include <QFontMetrics>
#include <QToolButton>

#include <cmath>

namespace vesnor {

namespace {

// The sizes the carried pictures are rendered at (src/shell/CMakeLists.txt);
// a screen at scale factor 2 uses the one twice the size.
constexpr int PictureSizes[] = {16, 20, 24, 32, 40, 48, 64};
constexpr int PictureStep = 4;
constexpr double PictureToLine = 1.5;

QFont CaptionFont(QFont font, TCaptionStyle style) {
  switch (style) {
    case TCaptionStyle::csBold:
      font.setBold(true);
      break;
    case TCaptionStyle::csItalic:
      font.setItalic(true);
      break;
    case TCaptionStyle::csUnderline:
      font.setUnderline(true);
      break;
    case TCaptionStyle::csPlain:
      break;
  }
  return font;
}

}  // namespace

QIcon ToolIcon(const char* themeName) {
  QIcon own;
  for (const int size : PictureSizes)
    own.addFile(QStringLiteral(":/toolbar/%1/%2.png").arg(size).arg(QLatin1String(themeName)), QSize(size, size));
  return QIcon::fromTheme(QLatin1String(themeName), own);
}

QSize ToolIconSize(const QFontMetrics& metrics) {
  // Rounds one and a half lines to a multiple of 4, never below 16. A font 16 high gives 24/4 = 6
  // steps, an edge of 24; a font 13 high gives 4.875, which rounds to 5, an edge of 20.
  const int steps = int(std::lround(metrics.height() * PictureToLine / PictureStep));
  const int edge = std::max(PictureSizes[0], steps * PictureStep);
  return QSize(edge, edge);
}

QToolButton* MakeToolButton(const TToolButtonDef& def, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(def.Name));
  button->setText(QString::fromLatin1(def.Caption));
  button->setToolTip(QString::fromLatin1(def.Hint));
  button->setAutoRaise(true);
  if (def.Icon) {
    button->setIcon(ToolIcon(def.Icon));
    button->setIconSize(ToolIconSize(button->fontMetrics()));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // An icon-only button does not show its caption, so the caption becomes its accessible name.
    button->setAccessibleName(button->text());
  } else {
    button->setFont(CaptionFont(button->font(), def.Style));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  }
  return button;
}

}  // namespace vesnor
