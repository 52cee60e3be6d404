/*
 * Turns the assistant's edits and choices into table text. One rule corrects the Rows and Columns
 * edits, and a move onto the grid page rebuilds the grid. TableLines builds the opening tag from
 * the options, then adds an optional caption, the grid's row lines and the closing tag. ReadRows
 * and ReadColumns rewrite their edit texts, so reading the size also corrects what the size page
 * shows.
 */
#include "markup/TableFormLogic.h"

#include "markup/CaretNotation.h"
#include "markup/TableTexts.h"
#include "platform/Prompter.h"

#include <algorithm>

namespace vesnor {

namespace {

// From..to inclusive, each after prefix: Numbers(1, 3, "Size = ") gives "Size = 1", "Size = 2",
// "Size = 3".
QStringList Numbers(int from, int to, const QString& prefix = {}) {
  QStringList numbers;
  for (int n = from; n <= to; ++n) numbers << prefix + QString::number(n);
  return numbers;
}

// Empty, 0 and anything but digits become "1"; more than largest becomes it.
int ApplyEditRules(QString& text, int largest) {
  const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), TTableFormLogic::IsNumberCharacter);
  bool fits = false;
  // toLongLong reports overflow through fits, so a digit run too long for qlonglong is capped at
  // largest too. With largest 20: "25" becomes "20", "0" and "x" become "1", and "007" stays as
  // typed and gives 7.
  const qlonglong value = digits ? text.toLongLong(&fits) : 0;
  if (digits && (!fits || value > largest))
    text = QString::number(largest);
  else if (value < 1)
    text = QStringLiteral("1");
  return text.toInt();
}

}  // namespace

QStringList TTableFormLogic::BorderSizeChoices() { return Numbers(1, 9, QStringLiteral("Size = ")); }

QStringList TTableFormLogic::WidthTensChoices() { return Numbers(1, 9); }

QStringList TTableFormLogic::WidthUnitsChoices() { return Numbers(0, 9); }

TTableFormLogic::TTableFormLogic() { Grid_.Reset(ReadColumns(), ReadRows()); }

void TTableFormLogic::Next() {
  if (Page_ == pgSize) {
    Page_ = pgOptions;
  } else if (Page_ == pgOptions) {
    const int columns = ReadColumns();
    Grid_.Reset(columns, ReadRows());
    Page_ = pgGrid;
  }
}

void TTableFormLogic::Previous() {
  if (Page_ != pgSize) Page_ = TTablePage(Page_ - 1);
}

int TTableFormLogic::ReadRows() { return ApplyEditRules(RowsText, TTableGrid::MaxRows); }

int TTableFormLogic::ReadColumns() { return ApplyEditRules(ColumnsText, TTableGrid::MaxColumns); }

void TTableFormLogic::LeaveRows() { Grid_.Reset(Grid_.Columns(), ReadRows()); }

void TTableFormLogic::LeaveColumns() { Grid_.Reset(ReadColumns(), Grid_.Rows()); }

void TTableFormLogic::MouseUp(TPrompter& prompter) {
  const int rows = Grid_.Rows();
  Grid_.MouseUp([&prompter] { prompter.ShowMessage(tabletexts::NoDifferences); });
  // The Rows edit is rewritten only when rows were dropped, so its text is left as typed after a
  // join that removed nothing.
  if (Grid_.Rows() != rows) RowsText = QString::number(Grid_.Rows());
}

QStringList TTableFormLogic::TableLines() {
  const int columns = ReadColumns();
  const int rows = ReadRows();
  // The grid is reset only on a real change, so joins made on the grid page survive Preview and
  // OK.
  if (columns != Grid_.Columns() || rows != Grid_.Rows()) Grid_.Reset(columns, rows);

  const bool centered = Placement == plCentered;
  // With the defaults (centered, border 1, width "9" and "0") the first line is "<CENTER><TABLE
  // BORDER=1 WIDTH=90%>".
  QString table = centered ? QStringLiteral("<CENTER><TABLE") : QStringLiteral("<TABLE");
  if (BorderOn) table += QStringLiteral(" BORDER=") + QString::number(BorderSize);
  if (WidthOn) table += QStringLiteral(" WIDTH=") + WidthTens + WidthUnits + '%';
  if (CellPaddingOn) table += QStringLiteral(" CELLPADDING=") + CellPaddingText;
  if (Placement == plAligned) table += Side == tsLeft ? QStringLiteral(" ALIGN=LEFT") : QStringLiteral(" ALIGN=RIGHT");
  QStringList lines{table + '>'};
  if (CaptionOn)
    lines << (CaptionPlace == cpTop ? QStringLiteral("<CAPTION>") : QStringLiteral("<CAPTION ALIGN=BOTTOM>")) +
                 tabletexts::CaptionLineText + QStringLiteral("</CAPTION>");
  lines << Grid_.RowLines();
  lines << (centered ? QStringLiteral("</TABLE></CENTER>") : QStringLiteral("</TABLE>"));
  return lines;
}

QStringList TTableFormLogic::PreviewLines() { return QStringList{tabletexts::PreviewTitle} + TableLines(); }

QString TableInsertText(const QStringList& lines, TLineEnd lineEnd) {
  const QString ends = LineBreak(lineEnd).repeated(2);
  QString text;
  for (const QString& line : lines) text += line + ends;
  return text;
}

}  // namespace vesnor
