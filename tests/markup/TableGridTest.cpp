// The table assistant's grid: numbering, joining by dragging, rows that
// repeat the row above, the row lines, and the pixels a window paints.
#include "markup/TableGrid.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <vector>

namespace vesnor {

void PrintTo(const TCellRect& r, std::ostream* os) {
  *os << "{" << r.Left << "," << r.Top << " - " << r.Right << "," << r.Bottom << "}";
}

namespace {

const QString P = QStringLiteral("<TD>Cell</TD>");
QString Row(const QString& cells) { return "<TR>" + cells + "</TR>"; }
QString Cell(const char* attributes) { return QStringLiteral("<TD%1>Cell</TD>").arg(attributes); }

// A drag: the cell pressed, the cells moved over, then letting go.
struct TDrag {
  TCellPos Down;
  std::vector<TCellPos> Moves;
};

// Runs the drags, checking the grid after every mouse event; the number of
// rows removed as repeats.
int Drag(TTableGrid& grid, const std::vector<TDrag>& drags) {
  int removed = 0;
  for (const TDrag& drag : drags) {
    grid.MouseDown(drag.Down);
    grid.CheckInvariants();
    for (const TCellPos& cell : drag.Moves) {
      grid.MouseMove(cell);
      grid.CheckInvariants();
    }
    grid.MouseUp([&removed] { ++removed; });
    grid.CheckInvariants();
  }
  return removed;
}

TEST(TableGrid, CellsAreNumberedInRowOrder) {
  TTableGrid grid(4, 2);
  grid.CheckInvariants();
  EXPECT_EQ(grid.Number({0, 0}), 1);
  EXPECT_EQ(grid.Number({3, 0}), 4);
  EXPECT_EQ(grid.Number({0, 1}), 5);
  EXPECT_EQ(grid.Number({3, 1}), 8);
  EXPECT_EQ(grid.Number({4, 0}), 0);
  EXPECT_EQ(grid.Number({0, 2}), 0);
  EXPECT_EQ(grid.Number({-1, 0}), 0);
  EXPECT_EQ(grid.Frames().size(), 8u);
  EXPECT_EQ(grid.Region({2, 1}), (TCellRect{2, 1, 2, 1}));

  // The largest table, and sizes beyond it taken into range.
  grid.Reset(25, 0);
  EXPECT_EQ(grid.Columns(), TTableGrid::MaxColumns);
  EXPECT_EQ(grid.Rows(), 1);
  grid.Reset(12, 20);
  grid.CheckInvariants();
  EXPECT_EQ(grid.Number({11, 19}), 240);
  EXPECT_EQ(grid.RowLines().size(), 20);
}

TEST(TableGrid, DraggingSelectsWholeJoinedCellsUntilLetGo) {
  TTableGrid grid;
  grid.MouseMove({1, 1});  // no drag yet: nothing happens
  EXPECT_FALSE(grid.Dragging());
  grid.MouseDown({0, 1});
  grid.MouseMove({0, 2});
  grid.MouseUp();
  ASSERT_EQ(grid.Region({0, 2}), (TCellRect{0, 1, 0, 2}));

  grid.MouseDown({1, 0});
  EXPECT_TRUE(grid.Dragging());
  EXPECT_EQ(grid.Selection(), (TCellRect{1, 0, 1, 0}));
  // Touching the lower half of the joined cell takes all of it, and the
  // rectangle grows over the cell in the top left corner.
  grid.MouseMove({0, 2});
  EXPECT_EQ(grid.Selection(), (TCellRect{0, 0, 1, 2}));
  grid.MouseMove({1, 1});  // inside already
  EXPECT_EQ(grid.Selection(), (TCellRect{0, 0, 1, 2}));
  EXPECT_EQ(grid.Number({1, 1}), 5) << "nothing is joined before letting go";
  grid.MouseUp();
  EXPECT_FALSE(grid.Dragging());
  EXPECT_EQ(grid.Region({1, 2}), (TCellRect{0, 0, 1, 2}));
  EXPECT_EQ(grid.Number({1, 2}), 1);
  const std::vector<TCellRect> frames{{0, 0, 1, 2}, {2, 0, 2, 0}, {2, 1, 2, 1}, {2, 2, 2, 2}};
  EXPECT_EQ(grid.Frames(), frames);
  grid.MouseUp();  // not dragging: nothing happens
  EXPECT_EQ(grid.Frames(), frames);
}

struct TGridCase {
  const char* Name;
  int Columns, Rows;
  std::vector<TDrag> Drags;
  QStringList Lines;
  int Removed = 0;
};
void PrintTo(const TGridCase& c, std::ostream* os) { *os << c.Name; }

class GridCases : public ::testing::TestWithParam<TGridCase> {};

TEST_P(GridCases, GiveTheRowLines) {
  const TGridCase& c = GetParam();
  TTableGrid grid(c.Columns, c.Rows);
  EXPECT_EQ(Drag(grid, c.Drags), c.Removed);
  EXPECT_EQ(grid.Rows(), c.Rows - c.Removed);
  EXPECT_EQ(grid.RowLines(), c.Lines);
}

const QString Plain3 = Row(P + P + P);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GridCases,
    ::testing::Values(
        TGridCase{"three_by_three", 3, 3, {}, {Plain3, Plain3, Plain3}},
        TGridCase{"a_click_joins_nothing", 3, 3, {{{1, 1}, {}}}, {Plain3, Plain3, Plain3}},
        TGridCase{"first_two_cells_of_the_top_row", 3, 3, {{{0, 0}, {{1, 0}}}},
                  {Row(Cell(" COLSPAN=2") + P), Plain3, Plain3}},
        TGridCase{"dragged_right_to_left", 3, 3, {{{2, 0}, {{1, 0}}}},
                  {Row(P + Cell(" COLSPAN=2")), Plain3, Plain3}},
        TGridCase{"down_a_column", 3, 3, {{{0, 1}, {{0, 2}}}},
                  {Plain3, Row(Cell(" ROWSPAN=2") + P + P), Row(P + P)}},
        TGridCase{"a_block_of_two_by_two", 3, 3, {{{1, 1}, {{2, 2}}}},
                  {Plain3, Row(P + Cell(" COLSPAN=2 ROWSPAN=2")), Row(P)}},
        // The joined cell of the rows above ends its row, the new one starts
        // the next: it is written once, in the row where it starts.
        TGridCase{"a_joined_cell_below_the_end_of_another", 3, 3, {{{2, 0}, {{2, 1}}}, {{0, 1}, {{1, 2}}}},
                  {Row(P + P + Cell(" ROWSPAN=2")), Row(Cell(" COLSPAN=2 ROWSPAN=2")), Row(P)}},
        // Jumping from (1,1) to (2,2) would cut the cell joined at the right
        // of the top two rows; the rectangle takes it whole, and with it the
        // cell above (1,1).
        TGridCase{"a_rectangle_cutting_through_an_earlier_joined_cell", 3, 3, {{{2, 0}, {{2, 1}}}, {{1, 1}, {{2, 2}}}},
                  {Row(P + Cell(" COLSPAN=2 ROWSPAN=3")), Row(P), Row(P)}},
        TGridCase{"joining_again_grows_a_joined_cell", 3, 3, {{{0, 0}, {{1, 0}}}, {{0, 0}, {{0, 1}}}},
                  {Row(Cell(" COLSPAN=2 ROWSPAN=2") + P), Row(P), Plain3}},
        TGridCase{"points_outside_the_table_take_the_nearest_cell", 3, 3, {{{7, -4}, {{9, 1}}}},
                  {Row(P + P + Cell(" ROWSPAN=2")), Row(P + P), Plain3}},
        TGridCase{"two_whole_rows_column_by_column", 3, 3, {{{0, 1}, {{0, 2}}}, {{1, 1}, {{1, 2}}}, {{2, 1}, {{2, 2}}}},
                  {Plain3, Plain3}, 1},
        TGridCase{"two_whole_rows_at_once", 3, 3, {{{0, 1}, {{2, 2}}}},
                  {Plain3, Row(Cell(" COLSPAN=3"))}, 1},
        TGridCase{"the_whole_table", 3, 3, {{{0, 0}, {{2, 2}}}},
                  {Row(Cell(" COLSPAN=3"))}, 2},
        TGridCase{"one_column_joined_top_to_bottom", 1, 4, {{{0, 0}, {{0, 3}}}},
                  {Row(P)}, 3},
        // The row below the removed one moves up and is numbered for its new
        // place: a later join there still works.
        TGridCase{"rows_below_a_removed_row_move_up", 3, 4, {{{0, 1}, {{2, 2}}}, {{0, 2}, {{1, 2}}}},
                  {Plain3, Row(Cell(" COLSPAN=3")), Row(Cell(" COLSPAN=2") + P)}, 1},
        TGridCase{"a_joined_cell_across_the_removed_row_loses_a_row", 3, 4, {{{2, 0}, {{2, 3}}}, {{0, 1}, {{1, 2}}}},
                  {Row(P + P + Cell(" ROWSPAN=3")), Row(Cell(" COLSPAN=2")), Row(P + P)}, 1},
        TGridCase{"the_largest_table_with_tall_columns", 12, 20, {{{0, 0}, {{10, 19}}}},
                  [] {
                    QStringList lines{Row(Cell(" COLSPAN=11 ROWSPAN=20") + P)};
                    for (int row = 1; row < 20; ++row) lines << Row(P);
                    return lines;
                  }()}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

// The row lines laid out as a browser lays out a table: every row filled to
// exactly the table's width, no cell overlapping another, no cell reaching
// below the last row.
void ExpectWellFormed(const QStringList& lines, int columns) {
  static const QRegularExpression cell(QStringLiteral("<TD(?: COLSPAN=(\\d+))?(?: ROWSPAN=(\\d+))?>Cell</TD>"));
  std::vector<std::vector<bool>> taken(std::size_t(lines.size()), std::vector<bool>(std::size_t(columns)));
  for (int row = 0; row < lines.size(); ++row) {
    int column = 0;
    for (const QRegularExpressionMatch& m : cell.globalMatch(lines[row])) {
      while (column < columns && taken[std::size_t(row)][std::size_t(column)]) ++column;
      const int width = m.captured(1).isEmpty() ? 1 : m.captured(1).toInt();
      const int height = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
      ASSERT_LE(column + width, columns) << lines.join('\n').toStdString();
      ASSERT_LE(row + height, lines.size()) << lines.join('\n').toStdString();
      for (int r = row; r < row + height; ++r)
        for (int c = column; c < column + width; ++c) {
          ASSERT_FALSE(taken[std::size_t(r)][std::size_t(c)]) << lines.join('\n').toStdString();
          taken[std::size_t(r)][std::size_t(c)] = true;
        }
    }
    for (int c = 0; c < columns; ++c)
      ASSERT_TRUE(taken[std::size_t(row)][std::size_t(c)]) << lines.join('\n').toStdString();
  }
}

TEST(TableGrid, AnyDraggingGivesAWellFormedTable) {
  std::mt19937 random(17);
  const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
  for (int round = 0; round < 300; ++round) {
    TTableGrid grid(pick(1, TTableGrid::MaxColumns), pick(1, TTableGrid::MaxRows));
    // Cells a little outside the table too, as a mouse dragged beyond it gives.
    const auto anyCell = [&] { return TCellPos{pick(-1, grid.Columns()), pick(-1, grid.Rows())}; };
    for (int drag = pick(1, 8); drag > 0; --drag) {
      TDrag d{anyCell(), {}};
      for (int move = pick(0, 3); move > 0; --move) d.Moves.push_back(anyCell());
      const int rows = grid.Rows();
      const int removed = Drag(grid, {d});
      ASSERT_EQ(grid.Rows(), rows - removed);
      ASSERT_NO_FATAL_FAILURE(ExpectWellFormed(grid.RowLines(), grid.Columns()));
    }
  }
}

struct TGeometryCase {
  const char* Name;
  QSize Box;
  int Columns, Rows;
  QPoint Point;
  TCellPos Cell;     // as the geometry gives it
  TCellPos Pressed;  // the cell the grid takes
};
void PrintTo(const TGeometryCase& c, std::ostream* os) { *os << c.Name; }

class GeometryCases : public ::testing::TestWithParam<TGeometryCase> {};

TEST_P(GeometryCases, PointsGoToCells) {
  const TGeometryCase& c = GetParam();
  TTableGrid grid(c.Columns, c.Rows);
  const TTableGridGeometry geometry(c.Box, grid);
  EXPECT_EQ(geometry.CellAt(c.Point), c.Cell);
  grid.MouseDown(geometry.CellAt(c.Point));
  EXPECT_EQ(grid.Selection(), (TCellRect{c.Pressed.Column, c.Pressed.Row, c.Pressed.Column, c.Pressed.Row}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeometryCases,
    ::testing::Values(TGeometryCase{"top_left_pixel", {300, 120}, 3, 3, {0, 0}, {0, 0}, {0, 0}},
                      TGeometryCase{"last_pixel_of_a_cell", {300, 120}, 3, 3, {99, 39}, {0, 0}, {0, 0}},
                      TGeometryCase{"first_pixel_of_the_next", {300, 120}, 3, 3, {100, 40}, {1, 1}, {1, 1}},
                      // 310 div 3 is 103: the last pixel column lies beyond the cells.
                      TGeometryCase{"strip_right_of_the_cells", {310, 120}, 3, 3, {309, 50}, {3, 1}, {2, 1}},
                      TGeometryCase{"dragged_beyond_the_box", {300, 120}, 3, 3, {-20, 500}, {0, 12}, {0, 2}},
                      TGeometryCase{"largest_table", {480, 400}, 12, 20, {479, 399}, {11, 19}, {11, 19}},
                      TGeometryCase{"box_smaller_than_the_table", {5, 5}, 12, 20, {4, 4}, {4, 4}, {4, 4}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TableGridGeometry, FramesAndFillsInPixels) {
  const TTableGridGeometry geometry({310, 125}, 3, 4);
  EXPECT_EQ(geometry.CellWidth(), 103);
  EXPECT_EQ(geometry.CellHeight(), 31);
  EXPECT_EQ(geometry.Bounds({1, 2, 2, 3}), QRect(103, 62, 206, 62));
  EXPECT_EQ(geometry.Fill({1, 2, 2, 3}), QRect(104, 63, 204, 60));
  const TTableGridGeometry tiny({0, 0}, 12, 20);
  EXPECT_EQ(tiny.CellWidth(), 1);
  EXPECT_EQ(tiny.CellHeight(), 1);
}

}  // namespace
}  // namespace vesnor
