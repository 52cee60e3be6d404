#pragma once
// Vesnor's look on whatever desktop it runs: the desktop's own style and
// palette, with scroll bar thumbs that stand out from their track (several
// styles draw them barely darker than the groove, the editor's own bars
// among the scroll bars that show it).

#include <QProxyStyle>

class QPalette;

namespace vesnor {

class TDesktopStyle : public QProxyStyle {
  Q_OBJECT

 public:
  // base: the desktop's style, owned from now on; null: the default style.
  explicit TDesktopStyle(QStyle* base = nullptr);

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;

  // The thumb between the window's colour and its text's, so it reads on a
  // light and on a dark palette; stronger while pointed at or dragged.
  static QColor ThumbColor(const QPalette& palette, bool engaged);
};

// Puts TDesktopStyle over the application's current style (once).
void ApplyDesktopLook();

}  // namespace vesnor
