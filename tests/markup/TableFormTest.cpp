// The table assistant's window driven as a user drives it: the pages, the
// edits and boxes, dragging on the real grid, Preview and OK; and its F5
// command on a real editor window of the main window.
#include "markup/TableForm.h"

#include "markup/TableAssistant.h"
#include "markup/TableGridBox.h"
#include "markup/TableTexts.h"
#include "platform/ProfileFile.h"
#include "shell/FrameCommands.h"

#include "../preview/PreviewTestSupport.h"
#include "../shell/EditFormFixture.h"
#include "TestFrame.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace vesnor {
namespace {

using test::TScriptedPrompter;

// A left click through QTest, so the button's own click handling runs as it would for a user.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Presses on one cell of the grid, moves over to another and lets go there.
void Drag(TTableGridBox* grid, QPoint fromCell, QPoint toCell) {
  // CellCentre maps a column and row of the grid to widget coordinates; x is the column and y the
  // row.
  const QPoint from = grid->CellCentre(fromCell.x(), fromCell.y());
  const QPoint to = grid->CellCentre(toCell.x(), toCell.y());
  // The move comes between press and release so the grid sees a drag across cells, not a click.
  QTest::mousePress(grid, Qt::LeftButton, {}, from);
  QTest::mouseMove(grid, to);
  QTest::mouseRelease(grid, Qt::LeftButton, {}, to);
}

// Types into an edit and leaves it with Tab.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
  // Focus first so the Tab below is a real focus change that leaves the edit; selectAll makes the
  // typed text replace the old text instead of adding to it.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Tab);
}

// The table text of the untouched form: 3 by 3, border 1, width 90%, centred.
const QStringList ThreeByThree{
    "<CENTER><TABLE BORDER=1 WIDTH=90%>",
    "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>",
    "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>",
    "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>",
    "</TABLE></CENTER>",
};

// The window alone, over a frame without widgets.
class TableForm : public ::testing::Test {
 protected:
  // Home gives the test its own files, TABLE.INI among them; Frame stands in for the main window,
  // and Prompter is that frame's scripted prompter, on which every expected message is queued.
  test::TTestHome Home;
  test::TTestFrame Frame;
  TScriptedPrompter& Prompter = Frame.Script();

  // Builds the form over the frame and waits until it is the active window, or the edits' leave
  // steps would never run.
  std::unique_ptr<TTableForm> Show() {
    auto form = std::make_unique<TTableForm>(Frame);
    form->show();
    // Leaving an edit is a focus change, which only an active window has.
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }
  // From the size page, two Next clicks reach the grid page.
  static void ToGrid(TTableForm& form) {
    Click(form.NextButton);
    Click(form.NextButton);
  }
};

// Checks each page's start state and which buttons are enabled, then goes back to the first page.
TEST_F(TableForm, StartsOnTheSizePageWithTheDescribedControls) {
  const auto form = Show();
  EXPECT_EQ(form->windowTitle(), "Table Assistant");
  EXPECT_EQ(form->Pages->currentIndex(), pgSize);
  EXPECT_FALSE(form->PreviousButton->isEnabled());
  EXPECT_TRUE(form->NextButton->isEnabled());
  EXPECT_EQ(form->RowsEdit->text(), "3");
  EXPECT_EQ(form->ColumnsEdit->text(), "3");
  EXPECT_TRUE(form->Centered->isChecked());
  EXPECT_TRUE(form->ToTheLeft->isChecked());
  // Both side buttons stay disabled until Aligned is chosen.
  EXPECT_FALSE(form->ToTheLeft->isEnabled());
  EXPECT_FALSE(form->ToTheRight->isEnabled());

  Click(form->NextButton);
  EXPECT_EQ(form->Pages->currentIndex(), pgOptions);
  EXPECT_TRUE(form->PreviousButton->isEnabled());
  EXPECT_FALSE(form->CaptionBox->isChecked());
  EXPECT_TRUE(form->AtTheTop->isChecked());
  // AtTheBottom stays disabled until the caption box is ticked.
  EXPECT_FALSE(form->AtTheBottom->isEnabled());
  EXPECT_TRUE(form->BorderBox->isChecked());
  EXPECT_EQ(form->BorderSizeList->currentText(), "Size = 1");
  EXPECT_EQ(form->BorderSizeList->count(), 9);
  EXPECT_TRUE(form->WidthBox->isChecked());
  EXPECT_EQ(form->WidthTensList->currentText(), "9");
  EXPECT_EQ(form->WidthUnitsList->currentText(), "0");
  EXPECT_FALSE(form->CellPaddingBox->isChecked());
  EXPECT_EQ(form->CellPaddingEdit->text(), "10");
  EXPECT_FALSE(form->CellPaddingEdit->isEnabled());

  Click(form->NextButton);
  EXPECT_EQ(form->Pages->currentIndex(), pgGrid);
  EXPECT_FALSE(form->NextButton->isEnabled());
  EXPECT_TRUE(form->Grid->isVisible());
  Click(form->PreviousButton);
  Click(form->PreviousButton);
  EXPECT_EQ(form->Pages->currentIndex(), pgSize);
  EXPECT_FALSE(form->PreviousButton->isEnabled());
}

// Each choice is set through the widgets. Border size goes down twice from Size = 1 to Size = 3,
// tens go up twice from 9 to 7, and units go down once from 0 to 1, which gives WIDTH=71%. With 1
// row and 2 columns there is a single row line.
TEST_F(TableForm, EveryChoiceOnThePagesReachesTheTable) {
  const auto form = Show();
  TypeAndLeave(form->RowsEdit, "1");
  TypeAndLeave(form->ColumnsEdit, "2");
  Click(form->Aligned);
  EXPECT_TRUE(form->ToTheRight->isEnabled());
  Click(form->ToTheRight);
  Click(form->NextButton);

  Click(form->CaptionBox);
  EXPECT_TRUE(form->AtTheBottom->isEnabled());
  Click(form->AtTheBottom);
  form->BorderSizeList->setFocus();
  QTest::keyClick(form->BorderSizeList, Qt::Key_Down);
  QTest::keyClick(form->BorderSizeList, Qt::Key_Down);
  form->WidthTensList->setFocus();
  QTest::keyClick(form->WidthTensList, Qt::Key_Up);
  QTest::keyClick(form->WidthTensList, Qt::Key_Up);
  form->WidthUnitsList->setFocus();
  QTest::keyClick(form->WidthUnitsList, Qt::Key_Down);
  Click(form->CellPaddingBox);
  EXPECT_TRUE(form->CellPaddingEdit->isEnabled());
  TypeAndLeave(form->CellPaddingEdit, "5");
  Click(form->OKButton);

  // OK accepts the dialog, and Lines then holds the table text.
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->Lines(), (QStringList{"<TABLE BORDER=3 WIDTH=71% CELLPADDING=5 ALIGN=RIGHT>",
                                        "<CAPTION ALIGN=BOTTOM>This is your caption</CAPTION>",
                                        "<TR><TD>Cell</TD><TD>Cell</TD></TR>", "</TABLE>"}));
}

// Unticking border and width hides the border size list, both width lists and the percent label.
// Ticking width shows its lists again, and unticking it again leaves the table line with neither
// attribute.
TEST_F(TableForm, BoxesShowAndHideTheirLists) {
  const auto form = Show();
  Click(form->NextButton);
  Click(form->BorderBox);
  Click(form->WidthBox);
  for (QWidget* list : {static_cast<QWidget*>(form->BorderSizeList), static_cast<QWidget*>(form->WidthTensList),
                        static_cast<QWidget*>(form->WidthUnitsList), static_cast<QWidget*>(form->PercentLabel)})
    EXPECT_FALSE(list->isVisible()) << list->objectName().toStdString();
  Click(form->WidthBox);
  EXPECT_TRUE(form->WidthTensList->isVisible());
  EXPECT_TRUE(form->PercentLabel->isVisible());
  Click(form->WidthBox);
  Click(form->OKButton);
  EXPECT_EQ(form->Lines().first(), "<CENTER><TABLE>");
}

// The edits take digits only: "2x5" becomes 25, which is cut to 20. A number over the limit is
// cut, zero or an emptied edit becomes 1.
TEST_F(TableForm, TheEditsTakeDigitsOnlyAndKeepTheirLimits) {
  const auto form = Show();
  TypeAndLeave(form->RowsEdit, "2x5");
  EXPECT_EQ(form->RowsEdit->text(), "20");  // the letter never went in
  TypeAndLeave(form->ColumnsEdit, "13");
  EXPECT_EQ(form->ColumnsEdit->text(), "12");
  TypeAndLeave(form->ColumnsEdit, "0");
  EXPECT_EQ(form->ColumnsEdit->text(), "1");
  form->RowsEdit->setFocus();
  form->RowsEdit->selectAll();
  QTest::keyClick(form->RowsEdit, Qt::Key_Backspace);
  QTest::keyClick(form->RowsEdit, Qt::Key_Tab);
  EXPECT_EQ(form->RowsEdit->text(), "1");
  // An edit not left is read with the same rules.
  form->ColumnsEdit->setFocus();
  form->ColumnsEdit->selectAll();
  QTest::keyClicks(form->ColumnsEdit, "99");
  // Without focus on OK, the click does not take focus from the columns edit, so it is never left;
  // Lines still reads the 99 and cuts it to 12 cells.
  form->OKButton->setFocusPolicy(Qt::NoFocus);
  Click(form->OKButton);
  EXPECT_EQ(form->Lines().at(1), "<TR>" + QString("<TD>Cell</TD>").repeated(12) + "</TR>");
}

// Dragging from (0,1) to (2,2) joins all six cells of rows 1 and 2, making them alike: one
// message, and the grid has 2 rows.
TEST_F(TableForm, JoiningTwoWholeRowsTellsAndTheRowsEditFollows) {
  const auto form = Show();
  ToGrid(*form);
  Prompter.ExpectMessage(tabletexts::NoDifferences);
  Drag(form->Grid, {0, 1}, {2, 2});
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(form->Logic().Grid().Rows(), 2);
  Click(form->PreviousButton);
  Click(form->PreviousButton);
  // The rows edit on the size page shows the grid's new row count.
  EXPECT_EQ(form->RowsEdit->text(), "2");
  Click(form->OKButton);
  EXPECT_EQ(form->Lines(),
            (QStringList{"<CENTER><TABLE BORDER=1 WIDTH=90%>", "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>",
                         "<TR><TD COLSPAN=3>Cell</TD></TR>", "</TABLE></CENTER>"}));
}

// The largest table is 20 rows by 12 columns; at the window's smallest size, each cell must still
// be at least the grid's minimum cell size.
TEST_F(TableForm, CellsOfTheLargestTableStayClickableAndTheGridFollowsTheWindow) {
  const auto form = Show();
  TypeAndLeave(form->RowsEdit, "20");
  TypeAndLeave(form->ColumnsEdit, "12");
  ToGrid(*form);
  form->resize(form->minimumSizeHint());
  QCoreApplication::processEvents();
  const QSize small = form->Grid->size();
  // One pixel each way closes the last cells.
  EXPECT_GE((small.width() - 1) / 12, TTableGridBox::MinCellWidth);
  EXPECT_GE((small.height() - 1) / 20, TTableGridBox::MinCellHeight);

  // Joins the bottom-right 2 by 2 block: columns 10 and 11, rows 18 and 19.
  Drag(form->Grid, {10, 19}, {11, 18});
  form->resize(form->size() + QSize(300, 200));
  QCoreApplication::processEvents();
  // The grid takes all of the window's growth, 300 by 200, and joining then still works in the
  // larger grid.
  EXPECT_EQ(form->Grid->size(), small + QSize(300, 200));
  Drag(form->Grid, {0, 0}, {0, 1});
  Click(form->OKButton);
  const QStringList lines = form->Lines();
  // 22 lines: the table line, 20 rows and the closing line.
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[1], "<TR><TD ROWSPAN=2>Cell</TD>" + QString("<TD>Cell</TD>").repeated(11) + "</TR>");
  // lines[19] is row 18, where the 2 by 2 join starts; lines[20], row 19, has only 10 cells
  // because the join covers its last two.
  EXPECT_EQ(lines[19], "<TR>" + QString("<TD>Cell</TD>").repeated(10) + "<TD COLSPAN=2 ROWSPAN=2>Cell</TD></TR>");
  EXPECT_EQ(lines[20], "<TR>" + QString("<TD>Cell</TD>").repeated(10) + "</TR>");
}

// The lines and the cells being joined stand out from the window on a light
// and on a dark palette alike (black lines were lost on a dark one).
TEST_F(TableForm, TheGridStandsOutOnALightAndADarkPalette) {
  // Each palette is applied to the grid and a screenshot is taken. Pixel (0,0) is on a line, and
  // the centre of cell (1,1) is inside a cell.
  const auto form = Show();
  ToGrid(*form);
  QCoreApplication::processEvents();
  TTableGridBox* grid = form->Grid;
  // Contrast here is the difference in HSL lightness, 0 to 255.
  const auto contrast = [](QColor a, QColor b) { return std::abs(a.lightness() - b.lightness()); };
  struct TRow {
    const char* Name;
    QColor Window, Text, Base, Highlight;
  };
  const TRow rows[] = {
      {"light", QColor(239, 239, 239), Qt::black, Qt::white, QColor(48, 140, 198)},
      {"dark", QColor(53, 53, 53), QColor(220, 220, 220), QColor(42, 42, 42), QColor(42, 130, 218)},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    QPalette palette = grid->palette();
    palette.setColor(QPalette::Window, row.Window);
    palette.setColor(QPalette::WindowText, row.Text);
    palette.setColor(QPalette::Base, row.Base);
    palette.setColor(QPalette::Highlight, row.Highlight);
    grid->setPalette(palette);
    const QPoint cell = grid->CellCentre(1, 1);
    QImage shot = grid->grab().toImage();
    EXPECT_GE(contrast(shot.pixelColor(0, 0), shot.pixelColor(cell)), 100) << "a line against a cell";
    QTest::mousePress(grid, Qt::LeftButton, {}, cell);
    QTest::mouseMove(grid, grid->CellCentre(2, 1));
    shot = grid->grab().toImage();
    // While the button is held over cell (2,1), cell (1,1) shows as being joined and must differ
    // from the window colour.
    EXPECT_GE(contrast(shot.pixelColor(cell), QColor(row.Window)), 15) << "a cell being joined against the window";
    // Releasing ends the drag before the next palette is tried.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, cell);
  }
}

// TABLE.INI gives the window's place, y as OFFSETY and x as OFFSETX. Cancel writes the moved place
// back, and the place reads back as {60, 50}: y first, then x.
TEST_F(TableForm, ThePlaceIsTakenFromTableIniAndKeptThere) {
  const QString ini = Home.Path("TABLE.INI");
  Home.WriteFile("TABLE.INI", "[TableAssistant]\r\nOFFSETY=30\r\nOFFSETX=40\r\n");
  const auto form = Show();
  EXPECT_EQ(form->pos(), QPoint(40, 30));
  form->move(50, 60);
  Click(form->CancelButton);
  EXPECT_EQ(ReadTableFormPlace(ini), (TTableFormPlace{60, 50}));

  // A place no screen shows any more is brought back onto the screen.
  WriteTableFormPlace(ini, {-5000, 9000});
  const auto lost = Show();
  const QRect screen = lost->screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(lost->frameGeometry().topLeft())) << lost->pos().x() << "," << lost->pos().y();
}

// Preview writes TABLE.HTM in the directory named by TMPDIR and passes its path to the frame,
// which records it in Tested. The file is the title line followed by the table lines, each ending
// in CRLF, and the window stays open.
TEST_F(TableForm, PreviewWritesTheTableAndStaysOpen) {
  QTemporaryDir temp;
  const test::TEnvGuard tmpdir("TMPDIR", QFile::encodeName(temp.path()));
  const auto form = Show();
  Click(form->PreviewButton);
  EXPECT_TRUE(form->isVisible());
  ASSERT_EQ(Frame.Tested, std::vector<QString>{temp.path() + "/TABLE.HTM"});
  QFile page(temp.path() + "/TABLE.HTM");
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_EQ(page.readAll(),
            ("<TITLE>Preview of your new table</TITLE>\r\n" + ThreeByThree.join("\r\n") + "\r\n").toUtf8());
}

// TMPDIR names a path under a regular file, so it can never be a directory. Building the form
// warns once, Preview shows a file error, nothing is passed to the frame, and OK still gives the
// untouched table.
TEST_F(TableForm, APreviewThatCannotBeWrittenIsToldAndTheWindowStaysOpen) {
  QTemporaryDir temp;
  QFile file(temp.path() + "/file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString directory = temp.path() + "/file/tmp";
  const test::TEnvGuard tmpdir("TMPDIR", QFile::encodeName(directory));
  Prompter.ExpectMessage("Failed to find " + directory + ". Preview will not function.", TMsgDlgType::mtWarning, mbOK,
                         TModalResult::mrOk);
  const auto form = Show();
  Prompter.ExpectMessage("Cannot create file \"" + directory + "/TABLE.HTM\". Not a directory", TMsgDlgType::mtError,
                         mbOK, TModalResult::mrOk);
  Click(form->PreviewButton);
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Frame.Tested.empty());
  Click(form->OKButton);
  EXPECT_EQ(form->Lines(), ThreeByThree);
}

// The F5 command on an editor window of the real main window.
class TableAssistant : public test::EditFormTest {
 protected:
  // The command id of the table assistant among the markup commands, bound to F5.
  static constexpr TCommand F5 = MarkupCommandId(TMarkupCommand::mcTableAssistant);

  // Writes the page under site/pages, builds the main window and opens the page in an editor
  // window.
  TEditForm* OpenPage(const QByteArray& text) {
    const QString name = Page("table.htm");
    Home.WriteFile("site/pages/table.htm", text);
    Make();
    return OpenFile(name);
  }
  // Runs F5 on the window; handle works the assistant while it is up.
  void RunF5(TEditForm* window, const std::function<void(TTableForm&)>& handle) {
    // The zero timer runs once the modal loop of the command has started, so the assistant is the
    // active modal widget then. The main window must be hidden while the assistant is up.
    // Rejecting a form left open lets Run return, and seen shows that the timer ran at all.
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TTableForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      seen = true;
      EXPECT_FALSE(Frame->isVisible());
      handle(*form);
      if (form->isVisible()) form->reject();
    });
    Frame->Commands().Run(F5, window);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Frame->isVisible());
  }
};

// The first three characters are selected, and the table goes in after them, at the caret, not in
// place of the selection. The caret ends just after the table, with nothing selected.
TEST_F(TableAssistant, DraggingAcrossTwoCellsAndOKPutsTheTableAtTheCaret) {
  TEditForm* window = OpenPage("before\r\nafter");
  ASSERT_NE(window, nullptr);
  TextStart(window);
  SelectRight(window, 3);
  Idle();
  EXPECT_TRUE(Frame->Commands().Enabled(F5, window));
  RunF5(window, [](TTableForm& form) {
    Click(form.NextButton);
    Click(form.NextButton);
    Drag(form.Grid, {0, 0}, {1, 0});
    Click(form.OKButton);
  });
  const std::string table =
      "<CENTER><TABLE BORDER=1 WIDTH=90%>\r\n\r\n"
      "<TR><TD COLSPAN=2>Cell</TD><TD>Cell</TD></TR>\r\n\r\n"
      "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>\r\n\r\n"
      "<TR><TD>Cell</TD><TD>Cell</TD><TD>Cell</TD></TR>\r\n\r\n"
      "</TABLE></CENTER>\r\n\r\n";
  EXPECT_EQ(Text(window), "bef" + table + "ore\r\nafter");
  THTMLEditor* memo = test::Memo(*window);
  EXPECT_FALSE(memo->HasSelection());
  EXPECT_EQ(memo->CaretPosition(), std::int32_t(3 + table.size()));
  // One step undoes the whole table.
  window->RunCommand(TCommand::cmUndo);
  EXPECT_EQ(Text(window), "before\r\nafter");
}

// The first line ends in LF, so the table uses LF even though a later line ends in CRLF. Its 12
// columns make it longer than 255 characters, and it goes in whole at the start.
TEST_F(TableAssistant, TheTableTakesTheLineEndsOfTheDocument) {
  TEditForm* window = OpenPage("<P>one\n<P>two\r\n");
  ASSERT_NE(window, nullptr);
  TextStart(window);
  RunF5(window, [](TTableForm& form) {
    TypeAndLeave(form.RowsEdit, "2");
    TypeAndLeave(form.ColumnsEdit, "12");
    Click(form.OKButton);
  });
  const std::string row = "<TR>" + QString("<TD>Cell</TD>").repeated(12).toStdString() + "</TR>\n\n";
  const std::string table = "<CENTER><TABLE BORDER=1 WIDTH=90%>\n\n" + row + row + "</TABLE></CENTER>\n\n";
  ASSERT_GT(table.size(), 255u);  // more than SelText carries: it goes in whole
  EXPECT_EQ(Text(window), table + "<P>one\n<P>two\r\n");
}

// A window takes its line end from the first line end in its file; a file with none, or an empty
// file, gives CRLF.
TEST_F(TableAssistant, AWindowTellsTheLineEndOfItsFirstLine) {
  Make();
  const struct {
    const char* Name;
    QByteArray Text;
    TLineEnd LineEnd;
  } cases[] = {
      {"crlf.htm", "a\r\nb\nc", TLineEnd::leCRLF},
      {"lf.htm", "a\nb\r\n", TLineEnd::leLF},
      {"none.htm", "no line end", TLineEnd::leCRLF},
      {"empty.htm", "", TLineEnd::leCRLF},
      // The first line end lies past the first piece read.
      {"long.htm", QByteArray(70000, 'x') + "\r\n", TLineEnd::leCRLF},
      {"edge.htm", QByteArray(64 * 1024 - 1, 'x') + "\r\n", TLineEnd::leCRLF},
      {"edgelf.htm", QByteArray(64 * 1024, 'x') + "\n", TLineEnd::leLF},
  };
  for (const auto& c : cases) {
    Home.WriteFile(QStringLiteral("site/pages/") + c.Name, c.Text);
    TEditForm* window = OpenFile(Page(c.Name));
    ASSERT_NE(window, nullptr) << c.Name;
    EXPECT_EQ(window->LineEnd(), c.LineEnd) << c.Name;
  }
}

TEST_F(TableAssistant, CancelLeavesTheDocumentAndPreviewReachesTheBrowser) {
  QTemporaryDir temp;
  const test::TEnvGuard tmpdir("TMPDIR", QFile::encodeName(temp.path()));
  TEditForm* window = OpenPage("text");
  ASSERT_NE(window, nullptr);
  RunF5(window, [](TTableForm& form) {
    Click(form.PreviewButton);
    Click(form.CancelButton);
  });
  EXPECT_EQ(Text(window), "text");
  EXPECT_EQ(test::WaitForArguments(Arguments()), QStringList{"file://" + temp.path() + "/TABLE.HTM"});
  EXPECT_TRUE(QFile::exists(temp.path() + "/TABLE.HTM"));
}

// With no editor window, the F5 command is disabled.
TEST_F(TableAssistant, TheCommandNeedsAWindow) {
  Make();
  EXPECT_FALSE(Frame->Commands().Enabled(F5, nullptr));
}

}  // namespace
}  // namespace vesnor
