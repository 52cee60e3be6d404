#include "markup/TableGridBox.h"

#include "markup/TableFormLogic.h"

#include <QMouseEvent>
#include <QPainter>

namespace vesnor {

TTableGridBox::TTableGridBox(TTableFormLogic& logic, TPrompter& prompter, QWidget* parent)
    : QWidget(parent), Logic_(logic), Prompter_(prompter) {
  setObjectName(QStringLiteral("GridBox"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TTableGridBox::minimumSizeHint() const {
  return {TTableGrid::MaxColumns * MinCellWidth + 1, TTableGrid::MaxRows * MinCellHeight + 1};
}

QSize TTableGridBox::sizeHint() const { return minimumSizeHint() * 3 / 2; }

TTableGridGeometry TTableGridBox::Geometry() const {
  // The last pixel column and row are left for the closing lines.
  return Logic_.Geometry(size() - QSize(1, 1));
}

QPoint TTableGridBox::CellCentre(int column, int row) const {
  return Geometry().Bounds({column, row, column, row}).center();
}

void TTableGridBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  painter.fillRect(rect(), colours.color(QPalette::Window));
  const TTableGridGeometry geometry = Geometry();
  const TTableGrid& grid = Logic_.Grid();
  // The cells being joined light up as a text field's background does; on a
  // dark palette that is hardly lighter than the window, so they take the
  // selection's colour there.
  const bool dark = colours.color(QPalette::Window).lightness() < 128;
  if (grid.Dragging())
    painter.fillRect(geometry.Fill(grid.Selection()), colours.color(dark ? QPalette::Highlight : QPalette::Base));
  painter.setPen(colours.color(QPalette::WindowText));
  painter.setBrush(Qt::NoBrush);
  // A frame runs along the first pixels of its cells and of those after
  // them, so neighbours share one line.
  for (const TCellRect& frame : grid.Frames()) painter.drawRect(geometry.Bounds(frame));
}

void TTableGridBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Logic_.MouseDown(Geometry().CellAt(event->position().toPoint()));
  update();
}

void TTableGridBox::mouseMoveEvent(QMouseEvent* event) {
  if (!Logic_.Grid().Dragging()) return;
  Logic_.MouseMove(Geometry().CellAt(event->position().toPoint()));
  update();
}

void TTableGridBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !Logic_.Grid().Dragging()) return;
  Logic_.MouseUp(Prompter_);
  update();
  emit Joined();
}

}  // namespace vesnor
