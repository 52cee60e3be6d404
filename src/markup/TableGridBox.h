#pragma once
// The table assistant's grid on the screen: paints the joined cells of the
// grid as frames (and the selection while the mouse drags) and hands the
// mouse over to the form's logic as cells. The cells take the whole box,
// so the grid grows with the window.

#include "markup/TableGrid.h"

#include <QWidget>

namespace vesnor {

class TPrompter;
class TTableFormLogic;

class TTableGridBox : public QWidget {
  Q_OBJECT
 public:
  // The smallest cell, in pixels, that a 20 by 12 table keeps: large
  // enough to hit with the mouse.
  static constexpr int MinCellWidth = 16;
  static constexpr int MinCellHeight = 12;

  TTableGridBox(TTableFormLogic& logic, TPrompter& prompter, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The middle of a cell in the box's pixels, where a user would press.
  QPoint CellCentre(int column, int row) const;

 signals:
  // Letting go joined cells (and may have removed rows).
  void Joined();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TTableGridGeometry Geometry() const;

  TTableFormLogic& Logic_;
  TPrompter& Prompter_;
};

}  // namespace vesnor
