/*
 * Keeps the numbering that tells which cells of the assistant's grid are joined. Reset numbers the
 * cells in row order, and the mouse calls grow a closed selection rectangle. MouseUp writes one
 * number over that rectangle, then removes repeated rows and renumbers the rows below them.
 * Region, Frames and RowLines read the numbers back, each deriving a joined cell from the first
 * cell holding its number. TTableGridGeometry maps cells to pixels and back.
 */
#include "markup/TableGrid.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace vesnor {

TCellRect TCellRect::United(const TCellRect& other) const {
  return {std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
          std::max(Bottom, other.Bottom)};
}

void TTableGrid::Reset(int columns, int rows) {
  Columns_ = std::clamp(columns, 1, MaxColumns);
  Rows_ = std::clamp(rows, 1, MaxRows);
  // Every entry, the spare column and row included, is zeroed, so a smaller table keeps 0 outside
  // it after a larger one.
  for (auto& column : Cells_) column.fill(0);
  int number = 0;
  for (int row = 0; row < Rows_; ++row)
    for (int column = 0; column < Columns_; ++column) At({column, row}) = ++number;
  Dragging_ = false;
  Selection_ = {};
}

int TTableGrid::Number(TCellPos cell) const {
  if (cell.Column < 0 || cell.Column >= Columns_ || cell.Row < 0 || cell.Row >= Rows_) return 0;
  return At(cell);
}

TCellPos TTableGrid::Clamped(TCellPos cell) const {
  return {std::clamp(cell.Column, 0, Columns_ - 1), std::clamp(cell.Row, 0, Rows_ - 1)};
}

TCellPos TTableGrid::FirstCell(int number) const {
  for (int row = 0; row < Rows_; ++row)
    for (int column = 0; column < Columns_; ++column)
      if (At({column, row}) == number) return {column, row};
  throw std::logic_error("table grid: no cell holds number " + std::to_string(number));
}

int TTableGrid::RunRight(TCellPos cell) const {
  int end = cell.Column + 1;
  while (end < Columns_ && At({end, cell.Row}) == At(cell)) ++end;
  return end - cell.Column;
}

int TTableGrid::RunDown(TCellPos cell) const {
  int end = cell.Row + 1;
  while (end < Rows_ && At({cell.Column, end}) == At(cell)) ++end;
  return end - cell.Row;
}

TCellRect TTableGrid::Region(TCellPos cell) const {
  // Example with 3 columns after joining the top-left 2 by 2, giving rows 1 1 3 / 1 1 6: Region of
  // (1,1) finds 1 at (0,0), runs 2 right and 2 down, and gives {0,0,1,1}.
  const TCellPos first = FirstCell(At(Clamped(cell)));
  return {first.Column, first.Row, first.Column + RunRight(first) - 1, first.Row + RunDown(first) - 1};
}

std::vector<TCellRect> TTableGrid::Frames() const {
  std::vector<TCellRect> frames;
  for (int row = 0; row < Rows_; ++row)
    for (int column = 0; column < Columns_; ++column) {
      const TCellRect region = Region({column, row});
      // A region's top-left is its first cell, so only that cell adds it, in the row order that
      // RowLines relies on.
      if (region.Left == column && region.Top == row) frames.push_back(region);
    }
  return frames;
}

TCellRect TTableGrid::Closed(TCellRect rect) const {
  // Repeated until a pass adds nothing, since a region pulled in can reach past cells already
  // checked; the rectangle only grows within the table, so this ends.
  for (TCellRect before; before != rect;) {
    before = rect;
    for (int row = before.Top; row <= before.Bottom; ++row)
      for (int column = before.Left; column <= before.Right; ++column) rect = rect.United(Region({column, row}));
  }
  return rect;
}

void TTableGrid::AddRegion(TCellPos cell) {
  const TCellRect region = Region(cell);
  // A new drag starts from the region alone; closing keeps the selection from cutting through a
  // joined cell.
  Selection_ = Closed(Dragging_ ? Selection_.United(region) : region);
  Dragging_ = true;
}

void TTableGrid::MouseDown(TCellPos cell) { AddRegion(Clamped(cell)); }

void TTableGrid::MouseMove(TCellPos cell) {
  cell = Clamped(cell);
  if (Dragging_ && !Selection_.Contains(cell)) AddRegion(cell);
}

void TTableGrid::MouseUp(const std::function<void()>& beforeRowRemoved) {
  if (!Dragging_) return;
  // Rows are compared only after joining, since joining is what makes rows equal.
  Join(Selection_);
  Dragging_ = false;
  Selection_ = {};
  RemoveDuplicateRows(beforeRowRemoved);
}

void TTableGrid::Join(const TCellRect& rect) {
  // A closed rectangle's top-left cell is its own region's first cell, so its number is its place:
  // joining {1,0,2,1} with 3 columns writes 2 everywhere.
  const int number = At({rect.Left, rect.Top});
  for (int row = rect.Top; row <= rect.Bottom; ++row)
    for (int column = rect.Left; column <= rect.Right; ++column) At({column, row}) = number;
}

bool TTableGrid::SameAsRowBelow(int row) const {
  for (int column = 0; column < Columns_; ++column)
    if (At({column, row}) != At({column, row + 1})) return false;
  return true;
}

void TTableGrid::RemoveDuplicateRows(const std::function<void()>& beforeRowRemoved) {
  // After a removal the same row is compared with its new neighbour.
  for (int row = 0; Rows_ >= 2 && row < Rows_ - 1;) {
    if (!SameAsRowBelow(row)) {
      ++row;
      continue;
    }
    if (beforeRowRemoved) beforeRowRemoved();
    // The row below the match goes, so RemoveRow always has a row above to compare with.
    RemoveRow(row + 1);
  }
}

void TTableGrid::RemoveRow(int removed) {
  // The rows below move up one. A moved number greater than the one above it
  // starts its joined cell there and becomes that place's number in row
  // order; one equal to it belongs to the joined cell above and stays.
  for (int row = removed; row < Rows_ - 1; ++row)
    for (int column = 0; column < Columns_; ++column) {
      int& cell = At({column, row});
      cell = At({column, row + 1});
      // The row above was already rewritten in this pass. With 3 columns, removing row 1 from 1 2
      // 3 / 1 2 3 / 1 8 9 leaves 1 2 3 / 1 5 6.
      if (cell > At({column, row - 1})) cell -= Columns_;
    }
  for (int column = 0; column < Columns_; ++column) At({column, Rows_ - 1}) = 0;
  --Rows_;
}

QStringList TTableGrid::RowLines() const {
  QStringList lines;
  const std::vector<TCellRect> frames = Frames();
  auto frame = frames.begin();
  for (int row = 0; row < Rows_; ++row) {
    QString line = QStringLiteral("<TR>");
    // Frames come in row order of their first cells, so one forward pass hands each row the frames
    // that start in it, e.g. "<TR><TD COLSPAN=2>Cell</TD><TD>Cell</TD></TR>".
    for (; frame != frames.end() && frame->Top == row; ++frame) {
      line += QStringLiteral("<TD");
      if (frame->Width() > 1) line += QStringLiteral(" COLSPAN=") + QString::number(frame->Width());
      if (frame->Height() > 1) line += QStringLiteral(" ROWSPAN=") + QString::number(frame->Height());
      line += QStringLiteral(">Cell</TD>");
    }
    lines << line + QStringLiteral("</TR>");
  }
  return lines;
}

void TTableGrid::CheckInvariants() const {
  auto Require = [](bool condition, const char* what) {
    if (!condition) throw std::logic_error(std::string("table grid invariant broken: ") + what);
  };
  Require(Columns_ >= 1 && Columns_ <= MaxColumns && Rows_ >= 1 && Rows_ <= MaxRows, "the size is in range");
  // The bounds include Max, so the spare column and row are checked for 0 too.
  for (int column = 0; column <= MaxColumns; ++column)
    for (int row = 0; row <= MaxRows; ++row) {
      const TCellPos cell{column, row};
      if (column >= Columns_ || row >= Rows_) {
        Require(At(cell) == 0, "entries outside the table hold 0");
        continue;
      }
      const TCellPos first = FirstCell(At(cell));
      // With 3 columns, a cell whose first cell is (1,2) must hold 2 * 3 + 1 + 1 = 8.
      Require(At(cell) == first.Row * Columns_ + first.Column + 1, "a number is its first cell's place");
      Require(Region(cell).Contains(cell), "the cells of a number are its region");
    }
  for (const TCellRect& frame : Frames())
    for (int row = frame.Top; row <= frame.Bottom; ++row)
      for (int column = frame.Left; column <= frame.Right; ++column)
        Require(At({column, row}) == At({frame.Left, frame.Top}), "a region holds one number");
  if (Dragging_) {
    Require(Selection_.Left >= 0 && Selection_.Top >= 0 && Selection_.Right < Columns_ && Selection_.Bottom < Rows_,
            "the selection lies inside the table");
    Require(Closed(Selection_) == Selection_, "the selection cuts through no joined cell");
  }
}

TTableGridGeometry::TTableGridGeometry(QSize box, int columns, int rows)
    : CellWidth_(std::max(1, box.width() / std::max(1, columns))),
      CellHeight_(std::max(1, box.height() / std::max(1, rows))) {}

// With 25 by 6 cells, the point (60, 13) lies in column 2, row 2.
TCellPos TTableGridGeometry::CellAt(QPoint point) const { return {point.x() / CellWidth_, point.y() / CellHeight_}; }

QRect TTableGridGeometry::Bounds(const TCellRect& cells) const {
  return {cells.Left * CellWidth_, cells.Top * CellHeight_, cells.Width() * CellWidth_, cells.Height() * CellHeight_};
}

QRect TTableGridGeometry::Fill(const TCellRect& cells) const {
  // The fill is inset by Margin on every side, so it stays inside the frame lines drawn on Bounds.
  return Bounds(cells).adjusted(Margin, Margin, -Margin, -Margin);
}

}  // namespace vesnor
