#pragma once
// The status panel's colour bar (PaintBox1): one framed cell per palette
// entry, a left click picks a cell, the right-click menu adds colours and
// chooses what a click inserts.

#include "shell/ColorPalette.h"

#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QMenu;

namespace vesnor {

class TColorBar : public QWidget {
  Q_OBJECT
 public:
  explicit TColorBar(QWidget* parent = nullptr);

  // Where the palette and the cell width for a bar width come from.
  std::function<QStringList()> Palette;
  std::function<std::optional<int>(int width)> CellWidth;

  TColorInsertStyle Style() const;
  // The palette index under x, nullopt when no cell is there.
  std::optional<int> IndexAt(int x) const;

  QMenu* PopupMenu = nullptr;
  QAction* AddColor1 = nullptr;
  QAction* ColorOnly1 = nullptr;
  QAction* AsBgcolor1 = nullptr;
  QAction* AsColor1 = nullptr;

 signals:
  void Clicked(int x);
  void AddColorRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace vesnor
