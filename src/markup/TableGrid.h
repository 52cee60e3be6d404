#pragma once
// The table assistant's grid: which cells of the table are joined into one
// spanning cell, and the row lines of table text it gives.
//
// Every cell of the table holds a number; cells with the same number form one
// joined cell. The user drags across cells: each cell touched adds its whole
// joined cell (its region) to a selection rectangle, and letting go gives
// every cell inside the rectangle the number of its top-left cell. The
// rectangle also grows over any other joined cell it would cut through, so a
// joined cell is always a whole rectangle and the table text never leaves a
// cell out or writes one twice. Rows that end up equal to the row below them
// are removed, since they would only repeat it.
//
// A window paints Frames() (and fills Selection() while Dragging()) through
// TTableGridGeometry and hands its mouse events over as cells.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace vesnor {

struct TCellPos {
  int Column = 0;
  int Row = 0;
  bool operator==(const TCellPos&) const = default;
};

// Columns Left..Right and rows Top..Bottom, both ends included.
struct TCellRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
  bool Contains(TCellPos cell) const {
    return cell.Column >= Left && cell.Column <= Right && cell.Row >= Top && cell.Row <= Bottom;
  }
  // The smallest rectangle holding both.
  TCellRect United(const TCellRect& other) const;
  bool operator==(const TCellRect&) const = default;
};

// Invariants: 1 <= Columns <= MaxColumns and 1 <= Rows <= MaxRows; entries
// outside the table hold 0; the cells holding one number are exactly the
// Region() of its first cell in row order, and that number is the first
// cell's place in row order counted from 1 (Row * Columns + Column + 1);
// while dragging, the selection lies inside the table and cuts through no
// joined cell.
class TTableGrid {
 public:
  static constexpr int MaxRows = 20;
  static constexpr int MaxColumns = 12;

  TTableGrid(int columns = 3, int rows = 3) { Reset(columns, rows); }

  // A table of that size (each taken into 1..Max), its cells numbered 1, 2,
  // 3 ... in row order. Ends a drag.
  void Reset(int columns, int rows);

  int Columns() const { return Columns_; }
  int Rows() const { return Rows_; }
  // The cell's number; 0 outside the table.
  int Number(TCellPos cell) const;

  // The joined cell the cell belongs to: from the first cell in row order
  // holding its number, right over the following cells of that row with the
  // same number and down over the following cells of that column with it.
  TCellRect Region(TCellPos cell) const;
  // Each joined cell once, in row order of their first cells: what is framed.
  std::vector<TCellRect> Frames() const;

  // The mouse, in cells. A cell outside the table stands for the nearest one.
  // Down starts a drag (or goes on with one) and adds the region under it;
  // a move while dragging adds the region under it when it lies outside the
  // selection; up joins the selection and removes each row equal to the row
  // above it, calling beforeRowRemoved before each removal.
  void MouseDown(TCellPos cell);
  void MouseMove(TCellPos cell);
  void MouseUp(const std::function<void()>& beforeRowRemoved = {});

  bool Dragging() const { return Dragging_; }
  // While dragging: what letting go joins, filled in the selection colour.
  const TCellRect& Selection() const { return Selection_; }

  // One line per table row: "<TR>", its cells, "</TR>". A joined cell is
  // written in the row of its first cell, with COLSPAN and ROWSPAN when it
  // spans more than one column or row.
  QStringList RowLines() const;

  void CheckInvariants() const;

 private:
  TCellPos Clamped(TCellPos cell) const;
  TCellPos FirstCell(int number) const;
  int RunRight(TCellPos cell) const;
  int RunDown(TCellPos cell) const;
  void AddRegion(TCellPos cell);
  // The rectangle grown until every joined cell is wholly inside or outside it.
  TCellRect Closed(TCellRect rect) const;
  void Join(const TCellRect& rect);
  void RemoveDuplicateRows(const std::function<void()>& beforeRowRemoved);
  bool SameAsRowBelow(int row) const;
  void RemoveRow(int row);
  int& At(TCellPos cell) { return Cells_[std::size_t(cell.Column)][std::size_t(cell.Row)]; }
  int At(TCellPos cell) const { return Cells_[std::size_t(cell.Column)][std::size_t(cell.Row)]; }

  // Indexed by column, then row; one entry more each way than the largest table.
  std::array<std::array<int, MaxRows + 1>, MaxColumns + 1> Cells_{};
  int Columns_ = 0;
  int Rows_ = 0;
  bool Dragging_ = false;
  TCellRect Selection_;
};

// The grid drawn in a box of pixels: cells of box width div Columns by box
// height div Rows whole pixels (at least 1), from the box's top-left corner.
class TTableGridGeometry {
 public:
  static constexpr int Margin = 1;

  TTableGridGeometry(QSize box, int columns, int rows);
  TTableGridGeometry(QSize box, const TTableGrid& grid) : TTableGridGeometry(box, grid.Columns(), grid.Rows()) {}

  int CellWidth() const { return CellWidth_; }
  int CellHeight() const { return CellHeight_; }
  // The cell under a point; it may lie outside the table (the grid takes the
  // nearest cell), beyond the last cell when the box is wider than the cells.
  TCellPos CellAt(QPoint point) const;
  // The pixels the cells cover; a frame is drawn on its edge.
  QRect Bounds(const TCellRect& cells) const;
  // Inside the frame: what a selected region fills.
  QRect Fill(const TCellRect& cells) const;

 private:
  int CellWidth_;
  int CellHeight_;
};

}  // namespace vesnor
