#pragma once
// The table assistant's three pages without widgets: the size page, the
// options page and the grid page, the numeric edits and their limits, the
// grid the user joins cells on, and the table text that Preview and OK give.

#include "markup/TableGrid.h"
#include "textengine/LineEnd.h"

#include <QString>
#include <QStringList>

namespace vesnor {

class TPrompter;

enum TTablePage : int { pgSize, pgOptions, pgGrid };

// "Where it stands", "Centered", "Aligned:".
enum TTablePlacement : int { plWhereItStands, plCentered, plAligned };
// "To the left", "To the right".
enum TTableSide : int { tsLeft, tsRight };
// "At the top.", "At the bottom."
enum TCaptionPlace : int { cpTop, cpBottom };

class TTableFormLogic {
 public:
  static QStringList BorderSizeChoices();  // "Size = 1" .. "Size = 9"
  static QStringList WidthTensChoices();   // "1" .. "9"
  static QStringList WidthUnitsChoices();  // "0" .. "9"
  // The Rows, Columns and cell padding edits take digits only (and
  // backspace, which edits).
  static bool IsNumberCharacter(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

  // On the size page, with a 3 by 3 grid.
  TTableFormLogic();

  TTablePage Page() const { return Page_; }
  bool PreviousEnabled() const { return Page_ != pgSize; }
  bool NextEnabled() const { return Page_ != pgGrid; }
  // From the options page to the grid page the size is read again and the
  // grid starts afresh.
  void Next();
  void Previous();

  // The size page.
  QString RowsText = QStringLiteral("3");
  QString ColumnsText = QStringLiteral("3");
  // Leaving an edit: empty or 0 becomes "1", more than the largest size
  // becomes it ("20" rows, "12" columns); the grid starts afresh.
  void LeaveRows();
  void LeaveColumns();
  // The table's size as the grid has it.
  int Rows() const { return Grid_.Rows(); }
  int Columns() const { return Grid_.Columns(); }
  TTablePlacement Placement = plCentered;
  TTableSide Side = tsLeft;
  bool SideEnabled() const { return Placement == plAligned; }

  // The options page. The border list and the width lists are shown only
  // while their boxes are ticked.
  bool CaptionOn = false;
  TCaptionPlace CaptionPlace = cpTop;
  bool CaptionPlaceEnabled() const { return CaptionOn; }
  bool BorderOn = true;
  int BorderSize = 1;  // 1..9: BorderSizeChoices()[BorderSize - 1]
  bool WidthOn = true;
  QString WidthTens = QStringLiteral("9");
  QString WidthUnits = QStringLiteral("0");
  bool CellPaddingOn = false;
  QString CellPaddingText = QStringLiteral("10");
  bool CellPaddingEnabled() const { return CellPaddingOn; }

  // The grid page: what to paint, and the mouse in cells.
  const TTableGrid& Grid() const { return Grid_; }
  TTableGridGeometry Geometry(QSize box) const { return {box, Grid_}; }
  void MouseDown(TCellPos cell) { Grid_.MouseDown(cell); }
  void MouseMove(TCellPos cell) { Grid_.MouseMove(cell); }
  // Joins the selection. Each row removed as a repeat of the one above is
  // told first ("No Differences were found."); RowsText follows the count.
  void MouseUp(TPrompter& prompter);

  // The table, one text line per table line. An edit not yet left is read
  // first, with the rules of leaving it; a size that changed starts the grid
  // afresh.
  QStringList TableLines();
  // The same below the preview page's title line.
  QStringList PreviewLines();

 private:
  // The edits' rules, applied to their texts; the size they give.
  int ReadRows();
  int ReadColumns();

  TTablePage Page_ = pgSize;
  TTableGrid Grid_;
};

// What OK inserts at the caret: each line followed by two line ends.
QString TableInsertText(const QStringList& lines, TLineEnd lineEnd);

}  // namespace vesnor
