// The table assistant's pages without widgets: the options and the table
// text they give, the numeric edits, the pages' order, and joining on the
// grid page with the message for a removed row.
#include "markup/TableFormLogic.h"

#include "markup/TableTexts.h"

#include "ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace vesnor {
namespace {

// The row text of three unjoined cells; each row of the untouched 3 by 3 table equals it, and the
// expected lists below are built from it.
const QString PlainRow = QStringLiteral("<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>");
// The caption text the form writes when CaptionOn is set; the caption cases wrap it in their own
// CAPTION tags.
const QString Caption = QStringLiteral("This is your caption");

// One option case: Choose sets fields on a fresh form, and the expected table text is TableLine,
// then CaptionLine if it is not empty, then three PlainRow lines, then LastLine. LastLine defaults
// to the centred closing; the where-it-stands and aligned cases close with a bare </TABLE>.
struct TTextCase {
  const char* Name;
  std::function<void(TTableFormLogic&)> Choose;
  QString TableLine;
  QString CaptionLine;  // empty: none
  QString LastLine = QStringLiteral("</TABLE></CENTER>");
};
// Lets gtest print a case by its Name in failure messages instead of dumping the struct's bytes.
void PrintTo(const TTextCase& c, std::ostream* os) { *os << c.Name; }

class TableTextCases : public ::testing::TestWithParam<TTextCase> {};

// The caption line goes right after the table line even for a bottom caption; the caption place
// only changes the ALIGN=BOTTOM attribute. Rows stay 3 in every case because no Choose touches
// RowsText.
TEST_P(TableTextCases, GiveTheLines) {
  const TTextCase& c = GetParam();
  TTableFormLogic form;
  c.Choose(form);
  QStringList expected{c.TableLine};
  if (!c.CaptionLine.isEmpty()) expected << c.CaptionLine;
  expected << PlainRow << PlainRow << PlainRow << c.LastLine;
  EXPECT_EQ(form.TableLines(), expected);
}

// A named do-nothing choice so the first case gets the form exactly as constructed.
void Defaults(TTableFormLogic&) {}

// The last argument names each instance after its case, such as
// Cases/TableTextCases.GiveTheLines/defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableTextCases,
    ::testing::Values(
        TTextCase{"defaults", Defaults, "<CENTER><TABLE BORDER=1 WIDTH=90%>", {}},
        TTextCase{"caption_at_the_top", [](auto& f) { f.CaptionOn = true; }, "<CENTER><TABLE BORDER=1 WIDTH=90%>",
                  "<CAPTION>" + Caption + "</CAPTION>"},
        TTextCase{"caption_at_the_bottom",
                  [](auto& f) {
                    // A caption at the bottom needs CaptionOn as well; the case after this one
                    // shows that cpBottom alone adds no caption line.
                    f.CaptionOn = true;
                    f.CaptionPlace = cpBottom;
                  },
                  "<CENTER><TABLE BORDER=1 WIDTH=90%>", "<CAPTION ALIGN=BOTTOM>" + Caption + "</CAPTION>"},
        TTextCase{"caption_place_without_a_caption",
                  [](auto& f) { f.CaptionPlace = cpBottom; },
                  "<CENTER><TABLE BORDER=1 WIDTH=90%>",
                  {}},
        TTextCase{"border_size_5", [](auto& f) { f.BorderSize = 5; }, "<CENTER><TABLE BORDER=5 WIDTH=90%>", {}},
        TTextCase{"border_size_9", [](auto& f) { f.BorderSize = 9; }, "<CENTER><TABLE BORDER=9 WIDTH=90%>", {}},
        TTextCase{"no_border",
                  [](auto& f) {
                    // With the border off, the size set next is ignored: the expected table line
                    // has no BORDER attribute at all.
                    f.BorderOn = false;
                    f.BorderSize = 4;
                  },
                  "<CENTER><TABLE WIDTH=90%>",
                  {}},
        TTextCase{"width_tens_and_units",
                  [](auto& f) {
                    // Tens 4 and units 7 give WIDTH=47%; untouched, they give the default 90%.
                    f.WidthTens = "4";
                    f.WidthUnits = "7";
                  },
                  "<CENTER><TABLE BORDER=1 WIDTH=47%>",
                  {}},
        TTextCase{"smallest_width", [](auto& f) { f.WidthTens = "1"; }, "<CENTER><TABLE BORDER=1 WIDTH=10%>", {}},
        TTextCase{"no_width",
                  [](auto& f) {
                    // With the width off, the tens value 5 is ignored and no WIDTH attribute is
                    // written.
                    f.WidthOn = false;
                    f.WidthTens = "5";
                  },
                  "<CENTER><TABLE BORDER=1>",
                  {}},
        TTextCase{"cell_padding_as_it_starts",
                  [](auto& f) { f.CellPaddingOn = true; },
                  "<CENTER><TABLE BORDER=1 WIDTH=90% CELLPADDING=10>",
                  {}},
        TTextCase{"cell_padding_typed",
                  [](auto& f) {
                    // Ticking the box with the edit untouched writes CELLPADDING=10, its start
                    // text; here the typed 4 is used instead.
                    f.CellPaddingOn = true;
                    f.CellPaddingText = "4";
                  },
                  "<CENTER><TABLE BORDER=1 WIDTH=90% CELLPADDING=4>",
                  {}},
        TTextCase{"cell_padding_typed_but_not_ticked",
                  [](auto& f) { f.CellPaddingText = "4"; },
                  "<CENTER><TABLE BORDER=1 WIDTH=90%>",
                  {}},
        TTextCase{"where_it_stands",
                  [](auto& f) { f.Placement = plWhereItStands; },
                  "<TABLE BORDER=1 WIDTH=90%>",
                  {},
                  "</TABLE>"},
        TTextCase{"aligned_to_the_left",
                  [](auto& f) { f.Placement = plAligned; },
                  "<TABLE BORDER=1 WIDTH=90% ALIGN=LEFT>",
                  {},
                  "</TABLE>"},
        TTextCase{"aligned_to_the_right",
                  [](auto& f) {
                    // A side only counts with plAligned; the case below sets tsRight alone and
                    // still gets the centred table.
                    f.Placement = plAligned;
                    f.Side = tsRight;
                  },
                  "<TABLE BORDER=1 WIDTH=90% ALIGN=RIGHT>",
                  {},
                  "</TABLE>"},
        TTextCase{"side_without_aligned", [](auto& f) { f.Side = tsRight; }, "<CENTER><TABLE BORDER=1 WIDTH=90%>", {}},
        TTextCase{"everything_off",
                  [](auto& f) {
                    // Border and width both off with no centring leave the bare <TABLE> tag and a
                    // bare closing.
                    f.Placement = plWhereItStands;
                    f.BorderOn = f.WidthOn = false;
                  },
                  "<TABLE>",
                  {},
                  "</TABLE>"},
        TTextCase{"everything_on",
                  [](auto& f) {
                    // Sets every option at once, which shows the attribute order: BORDER, WIDTH,
                    // CELLPADDING, then ALIGN, with the bottom caption on its own line.
                    f.Placement = plAligned;
                    f.Side = tsRight;
                    f.CaptionOn = f.CellPaddingOn = true;
                    f.CaptionPlace = cpBottom;
                    f.BorderSize = 3;
                    f.WidthTens = "6";
                    f.WidthUnits = "5";
                    f.CellPaddingText = "2";
                  },
                  "<TABLE BORDER=3 WIDTH=65% CELLPADDING=2 ALIGN=RIGHT>",
                  "<CAPTION ALIGN=BOTTOM>" + Caption + "</CAPTION>", "</TABLE>"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A preview is the title line followed by exactly the lines TableLines gives.
TEST(TableForm, PreviewHasATitleLineFirst) {
  TTableFormLogic form;
  const QStringList preview = form.PreviewLines();
  EXPECT_EQ(preview.first(), "<TITLE>Preview of your new table</TITLE>");
  EXPECT_EQ(preview.mid(1), form.TableLines());
}

// The form starts on the size page with a 3 by 3 table, centred, side left, caption at the top and
// padding text 10.
TEST(TableForm, StartValuesChoicesAndEnabledControls) {
  TTableFormLogic form;
  EXPECT_EQ(form.Page(), pgSize);
  EXPECT_EQ(form.RowsText, "3");
  EXPECT_EQ(form.ColumnsText, "3");
  EXPECT_EQ(form.Rows(), 3);
  EXPECT_EQ(form.Columns(), 3);
  EXPECT_EQ(form.Placement, plCentered);
  EXPECT_EQ(form.Side, tsLeft);
  EXPECT_EQ(form.CaptionPlace, cpTop);
  EXPECT_EQ(form.CellPaddingText, "10");
  // Border sizes run 1 to 9 and width tens 1 to 9, so the smallest width is 10%; the units run 0
  // to 9.
  EXPECT_EQ(TTableFormLogic::BorderSizeChoices(),
            QStringList({"Size = 1", "Size = 2", "Size = 3", "Size = 4", "Size = 5", "Size = 6", "Size = 7", "Size = 8",
                         "Size = 9"}));
  EXPECT_EQ(TTableFormLogic::WidthTensChoices(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(TTableFormLogic::WidthUnitsChoices(), QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // Only digits count as number characters; a minus sign or a space does not.
  EXPECT_TRUE(TTableFormLogic::IsNumberCharacter('0'));
  EXPECT_TRUE(TTableFormLogic::IsNumberCharacter('9'));
  EXPECT_FALSE(TTableFormLogic::IsNumberCharacter('-'));
  EXPECT_FALSE(TTableFormLogic::IsNumberCharacter(' '));

  // The side choice is enabled only while placement is plAligned, and it turns off again for
  // where-it-stands.
  EXPECT_FALSE(form.SideEnabled());
  form.Placement = plAligned;
  EXPECT_TRUE(form.SideEnabled());
  form.Placement = plWhereItStands;
  EXPECT_FALSE(form.SideEnabled());
  // The caption place follows CaptionOn, and the padding edit follows CellPaddingOn.
  EXPECT_FALSE(form.CaptionPlaceEnabled());
  form.CaptionOn = true;
  EXPECT_TRUE(form.CaptionPlaceEnabled());
  EXPECT_FALSE(form.CellPaddingEnabled());
  form.CellPaddingOn = true;
  EXPECT_TRUE(form.CellPaddingEnabled());
}

// One numeric edit case: Typed goes into the rows or columns text, and on leaving the edit, Shown
// is the text left in it and Size is the count the form then reports.
struct TEditCase {
  const char* Name;
  bool RowsEdit;  // else the Columns edit
  QString Typed;
  QString Shown;  // the edit's text after leaving it
  int Size;
};
void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.Name; }

class EditCases : public ::testing::TestWithParam<TEditCase> {};

// A join is made first so each case can check that leaving an edit rebuilds the grid with the new
// size.
TEST_P(EditCases, LeavingAnEditKeepsItsLimits) {
  const TEditCase& c = GetParam();
  TTableFormLogic form;
  // A joined cell, to see the grid start afresh.
  form.MouseDown({0, 0});
  // Moving from (0,0) to (1,0) covers two cells of the top row; points are given as column, row.
  form.MouseMove({1, 0});
  test::TScriptedPrompter prompter;
  form.MouseUp(prompter);
  // After the join, the grid reports 1 for cell (1,0); the frame count checked below shows the
  // join is gone once an edit is left.
  ASSERT_EQ(form.Grid().Number({1, 0}), 1);

  (c.RowsEdit ? form.RowsText : form.ColumnsText) = c.Typed;
  // Leaving the edit applies the limits and writes the corrected text back into the field.
  c.RowsEdit ? form.LeaveRows() : form.LeaveColumns();
  EXPECT_EQ(c.RowsEdit ? form.RowsText : form.ColumnsText, c.Shown);
  EXPECT_EQ(c.RowsEdit ? form.Rows() : form.Columns(), c.Size);
  // The other edit keeps its start value of 3.
  EXPECT_EQ(c.RowsEdit ? form.Columns() : form.Rows(), 3);
  form.Grid().CheckInvariants();
  // One frame per cell, for example 20 by 3 after rows_25_become_20 gives 60, means no join
  // survived the resize.
  EXPECT_EQ(form.Grid().Frames().size(), std::size_t(form.Rows() * form.Columns())) << "the grid starts afresh";
  // The table text is the table line, one line per row and the closing line: rows_7 gives 9 lines,
  // and every columns case gives 5.
  EXPECT_EQ(form.TableLines().size(), 2 + (c.RowsEdit ? c.Size : 3));
}

// Rows stop at 20 and columns at 12. Empty text, all zeros, or text with a letter become 1. A
// leading zero stays in the text ("05") but counts as 5, and a number too large for an int becomes
// 20, not 1.
INSTANTIATE_TEST_SUITE_P(Cases, EditCases,
                         ::testing::Values(TEditCase{"rows_25_become_20", true, "25", "20", 20},
                                           TEditCase{"rows_20_stay", true, "20", "20", 20},
                                           TEditCase{"rows_7", true, "7", "7", 7},
                                           TEditCase{"rows_empty_become_1", true, "", "1", 1},
                                           TEditCase{"rows_0_like_empty", true, "0", "1", 1},
                                           TEditCase{"rows_00_like_empty", true, "00", "1", 1},
                                           TEditCase{"rows_with_a_leading_zero", true, "05", "05", 5},
                                           TEditCase{"rows_beyond_any_number", true, "99999999999999999999", "20", 20},
                                           TEditCase{"rows_pasted_letters_like_empty", true, "x2", "1", 1},
                                           TEditCase{"columns_13_become_12", false, "13", "12", 12},
                                           TEditCase{"columns_12_stay", false, "12", "12", 12},
                                           TEditCase{"columns_empty_become_1", false, "", "1", 1},
                                           TEditCase{"columns_0_like_empty", false, "0", "1", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Previous does nothing on the first page.
TEST(TableForm, PagesGoForwardAndBack) {
  TTableFormLogic form;
  EXPECT_FALSE(form.PreviousEnabled());
  EXPECT_TRUE(form.NextEnabled());
  form.Previous();
  EXPECT_EQ(form.Page(), pgSize);

  form.RowsText = "4";
  form.LeaveRows();
  form.Next();
  EXPECT_EQ(form.Page(), pgOptions);
  EXPECT_TRUE(form.PreviousEnabled());
  EXPECT_TRUE(form.NextEnabled());

  // Typed on the size page but never left: the grid page reads the edits
  // again, with their rules.
  form.ColumnsText = "30";
  // Going to the grid page reads both edits again, so the 30 typed but never left is cut to 12
  // there.
  form.Next();
  EXPECT_EQ(form.Page(), pgGrid);
  EXPECT_FALSE(form.NextEnabled());
  EXPECT_EQ(form.ColumnsText, "12");
  EXPECT_EQ(form.Columns(), 12);
  EXPECT_EQ(form.Rows(), 4);
  // Next does nothing on the grid page, which is the last page.
  form.Next();
  EXPECT_EQ(form.Page(), pgGrid);

  form.Previous();
  EXPECT_EQ(form.Page(), pgOptions);
  EXPECT_TRUE(form.NextEnabled());
  form.Previous();
  EXPECT_EQ(form.Page(), pgSize);
  EXPECT_FALSE(form.PreviousEnabled());
}

// Going back from the grid page and then forward again throws away the joins made there.
TEST(TableForm, TheGridPageStartsAfresh) {
  TTableFormLogic form;
  form.Next();
  form.Next();
  test::TScriptedPrompter prompter;
  form.MouseDown({0, 0});
  form.MouseMove({1, 0});
  form.MouseUp(prompter);
  ASSERT_EQ(form.TableLines()[1], "<TR><TD COLSPAN=2>Cell</TD><TD>Cell</TD></TR>");
  form.Previous();
  form.Next();
  EXPECT_EQ(form.TableLines()[1], PlainRow);
}

// Joining rows 1 and 2 in columns 0 and 1 one at a time removes no row, because the rows still
// differ in column 2. The third join makes them alike, so one row is removed, the message is shown
// once and RowsText drops to 2.
TEST(TableForm, JoiningTwoWholeRowsRemovesOneAndRowsFollows) {
  TTableFormLogic form;
  form.Next();
  form.Next();
  test::TScriptedPrompter prompter;
  for (int column = 0; column < 2; ++column) {
    form.MouseDown({column, 1});
    form.MouseMove({column, 2});
    form.MouseUp(prompter);
    EXPECT_EQ(form.RowsText, "3");
  }
  // The removed row is announced as a custom-type message with only an OK button, answered with
  // mrOk.
  prompter.ExpectMessage(tabletexts::NoDifferences, TMsgDlgType::mtCustom, mbOK, TModalResult::mrOk);
  form.MouseDown({2, 1});
  form.MouseMove({2, 2});
  form.MouseUp(prompter);
  EXPECT_EQ(prompter.Messages(), QStringList{"No Differences were found."});
  EXPECT_EQ(form.RowsText, "2");
  EXPECT_EQ(form.Rows(), 2);
  // The grid keeps its joins when the table text is made.
  EXPECT_EQ(form.TableLines(),
            QStringList({"<CENTER><TABLE BORDER=1 WIDTH=90%>", PlainRow, PlainRow, "</TABLE></CENTER>"}));
}

// A 5 by 2 grid is joined whole from (0,0) to (1,4). Four rows are removed, each with its own
// message, and one row with a cell spanning both columns is left; the columns are not removed.
TEST(TableForm, EachRemovedRowIsTold) {
  TTableFormLogic form;
  form.RowsText = "5";
  form.ColumnsText = "2";
  form.Next();
  form.Next();
  test::TScriptedPrompter prompter;
  for (int removed = 0; removed < 4; ++removed) prompter.ExpectMessage(tabletexts::NoDifferences);
  form.MouseDown({0, 0});
  form.MouseMove({1, 4});
  form.MouseUp(prompter);
  EXPECT_EQ(form.RowsText, "1");
  EXPECT_EQ(form.TableLines()[1], "<TR><TD COLSPAN=2>Cell</TD></TR>");
}

// The join covers column 0 in rows 0 and 1, giving ROWSPAN=2 in the first row.
TEST(TableForm, AnEditNotLeftIsReadForTheText) {
  TTableFormLogic form;
  test::TScriptedPrompter prompter;
  form.MouseDown({0, 0});
  form.MouseMove({0, 1});
  form.MouseUp(prompter);
  // TableLines reads RowsText itself; the same size keeps the grid and its join.
  form.RowsText = "3";  // the same size: the join stays
  EXPECT_EQ(form.TableLines()[1], "<TR><TD ROWSPAN=2>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>");
  // Text of 25 is read as 20 without LeaveRows: 22 lines (table line, 20 rows, closing), RowsText
  // rewritten, and the grid is new with no join.
  form.RowsText = "25";
  EXPECT_EQ(form.TableLines().size(), 22);
  EXPECT_EQ(form.RowsText, "20");
  EXPECT_EQ(form.TableLines()[1], PlainRow);
}

// Each line is followed by two line ends of the kind given, and an empty list gives an empty
// string.
TEST(TableForm, InsertTextEndsEachLineTwiceWithTheDocumentsLineEnd) {
  const QStringList lines{"<TABLE>", "<TR><TD>Cell</TD></TR>", "</TABLE>"};
  EXPECT_EQ(TableInsertText(lines, TLineEnd::leCRLF), "<TABLE>\r\n\r\n<TR><TD>Cell</TD></TR>\r\n\r\n</TABLE>\r\n\r\n");
  EXPECT_EQ(TableInsertText(lines, TLineEnd::leLF), "<TABLE>\n\n<TR><TD>Cell</TD></TR>\n\n</TABLE>\n\n");
  EXPECT_EQ(TableInsertText({}, TLineEnd::leLF), "");

  // A row of a wide table is longer than a selection text may be; it is kept whole.
  TTableFormLogic form;
  form.RowsText = "2";
  form.ColumnsText = "12";
  form.Next();
  form.Next();
  test::TScriptedPrompter prompter;
  // Joins each of the first 11 columns down both rows; column 12 is left alone, so the rows differ
  // and neither is removed.
  for (int column = 0; column < 11; ++column) {
    form.MouseDown({column, 0});
    form.MouseMove({column, 1});
    form.MouseUp(prompter);
  }
  const QString wide = form.TableLines()[1];
  EXPECT_EQ(wide, "<TR>" + QString("<TD ROWSPAN=2>Cell</TD>").repeated(11) + "<TD>Cell</TD></TR>");
  // With 11 cells of this length the row is longer than 255 characters, yet it must appear whole
  // with its two line ends.
  EXPECT_GT(wide.size(), 255);
  EXPECT_TRUE(TableInsertText(form.TableLines(), TLineEnd::leLF).contains(wide + "\n\n"));
}

}  // namespace
}  // namespace vesnor
