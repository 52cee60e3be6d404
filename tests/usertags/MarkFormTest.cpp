// The tag manager, the tag editor and the user button dialog as a user meets
// them: the main window's toggle button, real editor windows, mouse and keys.
#include "usertags/MarkEditForm.h"
#include "usertags/MarkForm.h"
#include "usertags/UserDefForm.h"
#include "usertags/UserTagTexts.h"

#include "EditFormFixture.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace vesnor::test {
namespace {

// ItemN names row N of a section, OpenN and CloseN only exist for tags, and a menu's rows sit in a
// section named by its path; the CRLF endings matter because saved files are compared with this
// byte for byte.
const QByteArray UserIni =
    "[User]\r\nItem1=Headings\r\nItem2=Bold\r\nOpen2=<B>\r\nClose2=</B>\r\nItem3=Italic\r\nOpen3=<I>\r\n"
    "Close3=</I>\r\n"
    "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Small\r\nItem3=H2\r\nOpen3=<H2>\r\n"
    "Close3=</H2>\r\n"
    "[User\\Headings\\Small]\r\nItem1=H6\r\nOpen1=<H6>\r\nClose1=</H6>\r\n";

// The rows as the outline shows them, two blanks of indent per level, a menu with "/".
void DumpItems(QTreeWidgetItem* parent, const QString& indent, QStringList& lines) {
  // Depth-first, so the lines come out in the order the expanded outline shows its rows.
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* item = parent->child(i);
    lines << indent + item->text(0) + (TTagOutline::NodeOf(item)->IsMenu() ? "/" : "");
    DumpItems(item, indent + "  ", lines);
  }
}

class MarkFormTest : public EditFormTest {
 protected:
  // Set by each OpenManager; once the manager is closed and deleted it must not be used until the
  // next OpenManager.
  TMarkForm* Manager = nullptr;

  QToolButton* DefButton() const { return Button(*Frame, "UserDefButton"); }

  // The toggle button pressed: the manager shows the tree of USER.INI.
  void OpenManager() {
    QTest::mouseClick(DefButton(), Qt::LeftButton);
    Manager = Frame->findChild<TMarkForm*>();
    ASSERT_NE(Manager, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Manager));
    // Every row is expanded so that nested rows have a visual rectangle for Center to click.
    Manager->Outline->expandAll();
  }
  // The main window, and the manager over the tree of UserIni.
  void StartWithTags() {
    // USER.INI is in place before the main window is made and the manager opened from it.
    Home.WriteFile("USER.INI", UserIni);
    Make();
    OpenManager();
  }
  TMarkEditForm* Editor() const { return Manager->MarkEditForm; }

  QString Rows() const {
    QStringList lines;
    DumpItems(Manager->Outline->invisibleRootItem(), {}, lines);
    return lines.join('\n');
  }
  QTreeWidgetItem* Item(const QString& caption) const {
    // The recursive search reaches nested rows; a caption found twice fails the expectation, and
    // one found nowhere gives a null item.
    const auto found = Manager->Outline->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    EXPECT_EQ(found.size(), 1) << caption.toStdString();
    return found.value(0);
  }
  QPoint Center(QTreeWidgetItem* item) const { return Manager->Outline->visualItemRect(item).center(); }
  // A click, then the second press as the window system reports a double click.
  void DoubleClick(QTreeWidgetItem* item) {
    QWidget* viewport = Manager->Outline->viewport();
    const QPoint at = Center(item);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    // The sequence is a press and release, a double-click event, then a release, the order a
    // window system reports a double click in.
    QMouseEvent second(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QApplication::sendEvent(viewport, &second);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  }
  void Click(QTreeWidgetItem* item, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseClick(Manager->Outline->viewport(), Qt::LeftButton, keys, Center(item));
  }
};

TEST_F(MarkFormTest, TheToggleButtonShowsTheTreeOfUserIniAndClosingReleasesIt) {
  StartWithTags();
  EXPECT_TRUE(DefButton()->isChecked());
  EXPECT_EQ(Manager->windowTitle(), "User Defined");
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nBold\nItalic");
  // The first row is selected and shown in the editor; places are the defaults.
  EXPECT_EQ(Editor()->MenuItemEdit3->text(), "Headings");
  // Label3 shows the selected row's index; Headings, the first row, is 1.
  EXPECT_EQ(Editor()->Label3->text(), "1");
  EXPECT_TRUE(Editor()->InsertButton->isEnabled());
  // The editor exists with the manager but stays hidden until it is asked for.
  EXPECT_FALSE(Editor()->isVisible());

  Click(Item("H6"));
  EXPECT_EQ(Editor()->MenuItemEdit3->text(), "H6");
  EXPECT_EQ(Editor()->OpenTagEdit3->text(), "<H6>");
  EXPECT_EQ(Editor()->CloseTagEdit3->text(), "</H6>");
  // H6 is 4: Headings 1, H1 2, Small 3, H6 4, counted through the expanded tree.
  EXPECT_EQ(Editor()->Label3->text(), "4");

  // Moving and resizing before the close gives the saved places known values to look for in
  // TAGSMAN.INI.
  Manager->move(40, 50);
  Manager->resize(220, 300);
  Manager->close();
  // The closed manager disappears from Frame's children only once pending deletions have run.
  ProcessDeletes();
  EXPECT_EQ(Frame->findChild<TMarkForm*>(), nullptr);
  EXPECT_FALSE(DefButton()->isChecked());
  const QByteArray places = Home.ReadFile("TAGSMAN.INI");
  EXPECT_TRUE(places.contains("[TagViewer]")) << places.toStdString();
  EXPECT_TRUE(places.contains("Height=300")) << places.toStdString();
  EXPECT_TRUE(places.contains("Width=220")) << places.toStdString();
  // Closing saved the tree, the file before kept as USER.BAK.
  EXPECT_EQ(Home.ReadFile("USER.INI"), UserIni);
  EXPECT_EQ(Home.ReadFile("USER.BAK"), UserIni);

  // The places come back with the next manager.
  OpenManager();
  // The new manager takes the size saved in TAGSMAN.INI when the last one closed.
  EXPECT_EQ(Manager->size(), QSize(220, 300));
  // Clicking the toggle button while it is checked closes the manager, just as closing its window
  // does.
  QTest::mouseClick(DefButton(), Qt::LeftButton);
  EXPECT_EQ(Frame->findChild<TMarkForm*>(), nullptr);
  EXPECT_FALSE(DefButton()->isChecked());
}

TEST_F(MarkFormTest, AnEmptyTreeLetsNewEntriesOnlyBeAppended) {
  Make();
  OpenManager();
  EXPECT_EQ(Rows(), "");
  // With no row there is nowhere to insert, so only Append is enabled.
  EXPECT_FALSE(Editor()->InsertButton->isEnabled());
  EXPECT_TRUE(Editor()->AppendButton->isEnabled());
  Editor()->MenuItemEdit1->setText("Lists");
  QTest::mouseClick(Editor()->AppendButton, Qt::LeftButton);
  EXPECT_EQ(Rows(), "Lists/");
  // A successful append clears the name field, and now that a row exists, Insert is enabled.
  EXPECT_EQ(Editor()->MenuItemEdit1->text(), "");
  EXPECT_TRUE(Editor()->InsertButton->isEnabled());
}

TEST_F(MarkFormTest, ADoubleClickWrapsTheSelectionInOneUndoStep) {
  Home.WriteFile("USER.INI", UserIni);
  Home.WriteFile("site/pages/a.htm", "one two three");
  Make();
  TEditForm* form = OpenFile(Page("a.htm"));
  ASSERT_NE(form, nullptr);
  TextStart(form);
  // Ctrl+Right moves the cursor to the start of "two", and the next step selects its three
  // letters.
  QTest::keyClick(Memo(*form), Qt::Key_Right, Qt::ControlModifier);
  SelectRight(form, 3);
  OpenManager();

  DoubleClick(Item("H2"));
  EXPECT_EQ(Text(form), "one <H2>two</H2> three");
  // The double click's press started no drag: the tree is as it was.
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nBold\nItalic");

  // One undo removes both tags, so the wrap went in as a single step.
  test::Item(*form, "Undo1")->trigger();
  EXPECT_EQ(Text(form), "one two three");

  // A menu inserts nothing.
  DoubleClick(Item("Small"));
  EXPECT_EQ(Text(form), "one two three");
}

// With no editor window open, the double click on a tag must neither insert anything nor change
// the tree.
TEST_F(MarkFormTest, ADoubleClickWithoutAnEditorWindowDoesNothing) {
  StartWithTags();
  DoubleClick(Item("Bold"));
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nBold\nItalic");
}

// One drag: the row dragged, the row it is dropped on, and the outline and USER.INI expected
// afterwards.
struct TDropCase {
  const char* Name;
  Qt::KeyboardModifiers Keys;  // held when the drag started
  const char* Dragged;
  const char* Target;
  const char* Rows;
  QByteArray Saved;  // the sections after the drop, as the editor's Close saves them
};

// Lets gtest print a case by its name.
void PrintTo(const TDropCase& c, std::ostream* out) { *out << c.Name; }

class MarkFormDrops : public MarkFormTest, public ::testing::WithParamInterface<TDropCase> {};

TEST_P(MarkFormDrops, DroppingARowMovesItAndTheFileFollows) {
  const TDropCase& c = GetParam();
  StartWithTags();
  // The press that starts the drag, with or without Shift.
  QTest::mousePress(Manager->Outline->viewport(), Qt::LeftButton, c.Keys, Center(Item(c.Dragged)));
  // Only the press and release are simulated; the drop itself is done through DropRow, with the
  // Shift state taken from that press.
  QTest::mouseRelease(Manager->Outline->viewport(), Qt::LeftButton, c.Keys, Center(Item(c.Dragged)));
  EXPECT_EQ(Manager->Outline->ShiftAtDragStart(), c.Keys == Qt::ShiftModifier);
  // DropRow returns true when the drop is accepted and the tree has been changed.
  EXPECT_TRUE(Manager->Outline->DropRow(Item(c.Dragged), Item(c.Target)));
  EXPECT_EQ(Rows(), c.Rows);
  Manager->Library().CheckInvariants();

  // Hiding the editor with its button writes USER.INI, and that write is compared with Saved.
  Manager->ShowEditor();
  QTest::mouseClick(Editor()->HideButton, Qt::LeftButton);
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_EQ(Home.ReadFile("USER.INI").toStdString(), c.Saved.toStdString());
}

// A tag dropped on a menu goes in as its last row, or before it with Shift held; a tag dropped on
// a tag goes before it; a moved menu takes its rows along and its section is renamed for its new
// path, and in every case the items are numbered again from 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkFormDrops,
    ::testing::Values(
        TDropCase{"tag_on_menu_goes_inside", Qt::NoModifier, "Italic", "Small",
                  "Headings/\n  H1\n  Small/\n    H6\n    Italic\n  H2\nBold",
                  "[User]\r\nItem1=Headings\r\nItem2=Bold\r\nOpen2=<B>\r\nClose2=</B>\r\n"
                  "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Small\r\nItem3=H2\r\n"
                  "Open3=<H2>\r\nClose3=</H2>\r\n"
                  "[User\\Headings\\Small]\r\nItem1=H6\r\nOpen1=<H6>\r\nClose1=</H6>\r\nItem2=Italic\r\n"
                  "Open2=<I>\r\nClose2=</I>\r\n"},
        TDropCase{"tag_on_menu_with_shift_goes_before_it", Qt::ShiftModifier, "Italic", "Small",
                  "Headings/\n  H1\n  Italic\n  Small/\n    H6\n  H2\nBold",
                  "[User]\r\nItem1=Headings\r\nItem2=Bold\r\nOpen2=<B>\r\nClose2=</B>\r\n"
                  "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Italic\r\nOpen2=<I>\r\n"
                  "Close2=</I>\r\nItem3=Small\r\nItem4=H2\r\nOpen4=<H2>\r\nClose4=</H2>\r\n"
                  "[User\\Headings\\Small]\r\nItem1=H6\r\nOpen1=<H6>\r\nClose1=</H6>\r\n"},
        TDropCase{"tag_on_tag_goes_before_it", Qt::NoModifier, "H6", "Bold",
                  "Headings/\n  H1\n  Small/\n  H2\nH6\nBold\nItalic",
                  "[User]\r\nItem1=Headings\r\nItem2=H6\r\nOpen2=<H6>\r\nClose2=</H6>\r\nItem3=Bold\r\n"
                  "Open3=<B>\r\nClose3=</B>\r\nItem4=Italic\r\nOpen4=<I>\r\nClose4=</I>\r\n"
                  "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Small\r\nItem3=H2\r\n"
                  "Open3=<H2>\r\nClose3=</H2>\r\n"},
        TDropCase{"tag_before_its_own_menu", Qt::ShiftModifier, "H6", "Headings",
                  "H6\nHeadings/\n  H1\n  Small/\n  H2\nBold\nItalic",
                  "[User]\r\nItem1=H6\r\nOpen1=<H6>\r\nClose1=</H6>\r\nItem2=Headings\r\nItem3=Bold\r\n"
                  "Open3=<B>\r\nClose3=</B>\r\nItem4=Italic\r\nOpen4=<I>\r\nClose4=</I>\r\n"
                  "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=Small\r\nItem3=H2\r\n"
                  "Open3=<H2>\r\nClose3=</H2>\r\n"},
        TDropCase{"menu_with_its_rows_on_tag", Qt::NoModifier, "Small", "Italic",
                  "Headings/\n  H1\n  H2\nBold\nSmall/\n  H6\nItalic",
                  "[User]\r\nItem1=Headings\r\nItem2=Bold\r\nOpen2=<B>\r\nClose2=</B>\r\nItem3=Small\r\n"
                  "Item4=Italic\r\nOpen4=<I>\r\nClose4=</I>\r\n"
                  "[User\\Headings]\r\nItem1=H1\r\nOpen1=<H1>\r\nClose1=</H1>\r\nItem2=H2\r\nOpen2=<H2>\r\n"
                  "Close2=</H2>\r\n"
                  "[User\\Small]\r\nItem1=H6\r\nOpen1=<H6>\r\nClose1=</H6>\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Headings is selected first; dropping it on H6, one of its own rows, shows DropIntoItself and
// returns false.
TEST_F(MarkFormTest, AMenuDroppedIntoItselfIsRefusedAndStays) {
  StartWithTags();
  Click(Item("Headings"));
  Prompter.ExpectMessage(tagtexts::DropIntoItself);
  EXPECT_FALSE(Manager->Outline->DropRow(Item("Headings"), Item("H6")));
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nBold\nItalic");
}

// With H1 selected, the new tag goes to the end of the menu that holds H1, Headings, not directly
// after H1.
TEST_F(MarkFormTest, AddingATagWhileATagIsSelectedPutsItAtTheEndOfThatMenu) {
  StartWithTags();
  Click(Item("H1"));
  Manager->ShowEditor();
  Editor()->TabbedNotebook->setCurrentIndex(int(TMarkEditPage::mpNewTag));
  QTest::keyClicks(Editor()->MenuItemEdit2, "Code");
  QTest::keyClicks(Editor()->OpenTagEdit2, "<CODE>");
  QTest::keyClicks(Editor()->CloseTagEdit2, "</CODE>");
  QTest::mouseClick(Editor()->InsertButton, Qt::LeftButton);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\n  Code\nBold\nItalic");
  // A successful insert clears the page's fields.
  EXPECT_EQ(Editor()->MenuItemEdit2->text(), "");
  EXPECT_EQ(Editor()->OpenTagEdit2->text(), "");

  // Append puts it at the end of the top level; an empty name changes nothing.
  QTest::keyClicks(Editor()->MenuItemEdit2, "Em");
  QTest::mouseClick(Editor()->AppendButton, Qt::LeftButton);
  // Em was appended and the fields cleared, so this Insert has an empty name and must show
  // NameMissing, leaving the tree as it was.
  Prompter.ExpectMessage(tagtexts::NameMissing, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  QTest::mouseClick(Editor()->InsertButton, Qt::LeftButton);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\n  Code\nBold\nItalic\nEm");

  // The new tag inserts its strings.
  Home.WriteFile("site/pages/b.htm", "x");
  TEditForm* form = OpenFile(Page("b.htm"));
  // The cursor is at the end with nothing selected, so the double click puts the opening and
  // closing strings side by side there.
  QTest::keyClick(Memo(*form), Qt::Key_End, Qt::ControlModifier);
  DoubleClick(Item("Code"));
  EXPECT_EQ(Text(form), "x<CODE></CODE>");
}

// The rename page shows the selected row's fields; Apply changes its name and both tags in place.
TEST_F(MarkFormTest, TheRenamePageAppliesToTheSelectedRow) {
  StartWithTags();
  Manager->ShowEditor();
  Click(Item("Bold"));
  Editor()->TabbedNotebook->setCurrentIndex(int(TMarkEditPage::mpRename));
  EXPECT_EQ(Editor()->InsertButton->text(), "&Apply");
  EXPECT_FALSE(Editor()->AppendButton->isEnabled());
  EXPECT_EQ(Editor()->OpenTagEdit3->text(), "<B>");
  Editor()->MenuItemEdit3->setText("Strong");
  Editor()->OpenTagEdit3->setText("<STRONG>");
  Editor()->CloseTagEdit3->setText("</STRONG>");
  QTest::mouseClick(Editor()->InsertButton, Qt::LeftButton);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nStrong\nItalic");
  // Checks the tag stored in the library, not only the caption shown in the outline.
  EXPECT_EQ(Manager->Library().OpenTag(*TTagOutline::NodeOf(Item("Strong"))), "<STRONG>");

  // Leaving the rename page brings back the Insert caption and an enabled Append.
  Editor()->TabbedNotebook->setCurrentIndex(int(TMarkEditPage::mpNewMenu));
  EXPECT_EQ(Editor()->InsertButton->text(), "&Insert");
  EXPECT_TRUE(Editor()->AppendButton->isEnabled());
}

TEST_F(MarkFormTest, DeleteAsksAboutATagAndAboutAMenu) {
  StartWithTags();
  Click(Item("Bold"));
  // A tag's question names the row and asks for confirmation; answering No keeps the row.
  Prompter.ExpectMessage("You are about to delete the item \"Bold\". Are you sure?", TMsgDlgType::mtConfirmation,
                         mbYesNo, TModalResult::mrNo);
  QTest::keyClick(Manager->Outline, Qt::Key_Delete);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nBold\nItalic");
  Prompter.ExpectMessage("You are about to delete the item \"Bold\". Are you sure?", TMsgDlgType::mtConfirmation,
                         mbYesNo, TModalResult::mrYes);
  QTest::keyClick(Manager->Outline, Qt::Key_Delete);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  Small/\n    H6\n  H2\nItalic");

  Click(Item("Small"));
  // A menu's question is a warning naming no row; Yes removes the menu with all its rows, so H6
  // goes too.
  Prompter.ExpectMessage("You are about to delete a menu. Are you sure?", TMsgDlgType::mtWarning, mbYesNo,
                         TModalResult::mrYes);
  QTest::keyClick(Manager->Outline, Qt::Key_Delete);
  EXPECT_EQ(Rows(), "Headings/\n  H1\n  H2\nItalic");
  Manager->Library().CheckInvariants();
}

TEST_F(MarkFormTest, ThePopupMenuShowsTheEditorAndOpenReloadsTheFile) {
  StartWithTags();
  QAction* item = Manager->PopupMenu->findChild<QAction*>("EditorItem");
  ASSERT_NE(item, nullptr);
  // The popup's EditorItem shows the hidden editor.
  item->trigger();
  EXPECT_TRUE(Editor()->isVisible());

  Home.WriteFile("USER.INI", "[User]\r\nItem1=Only\r\nOpen1=<U>\r\nClose1=</U>\r\n");
  // Open reads USER.INI again from disk, replacing the whole tree and showing the first row in the
  // rename fields.
  QTest::mouseClick(Editor()->OpenButton, Qt::LeftButton);
  EXPECT_EQ(Rows(), "Only");
  EXPECT_EQ(Editor()->MenuItemEdit3->text(), "Only");
}

// ---------------------------------------------------------------- user buttons

TEST_F(MarkFormTest, TheUserButtonDialogChangesOnlyTheThirdButton) {
  Home.WriteFile("site/pages/a.htm", "a");
  Make();
  // The user buttons are enabled while an editor window is open.
  ASSERT_NE(OpenFile(Page("a.htm")), nullptr);
  const TUserButtonSettings before = Frame->Settings().UserButtons;
  bool seen = false;
  // A zero timer fires inside the modal dialog's event loop, once the right click has opened the
  // dialog and is blocked in it; an ASSERT failing in here returns only from the lambda, which is
  // why seen is checked afterwards.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<TUserDefForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_EQ(form->windowTitle(), "User Defined Tags");
    EXPECT_EQ(form->ButtonName, "UserButton3");
    EXPECT_EQ(form->HintEdit->text(), "Bad taste, click right to customize");
    EXPECT_EQ(form->OpenTagEdit->text(), "<BLINK>");
    form->HintEdit->setText("Small print");
    form->OpenTagEdit->setText("<SMALL>");
    form->CloseTagEdit->setText("</SMALL>");
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  });
  // Index 2 is the third button, the one the dialog reports as UserButton3.
  QToolButton* third = UserButton(*Frame, 2);
  QContextMenuEvent rightClick(QContextMenuEvent::Mouse, third->rect().center(),
                               third->mapToGlobal(third->rect().center()));
  QApplication::sendEvent(third, &rightClick);
  ASSERT_TRUE(seen);
  EXPECT_EQ(third->toolTip(), "Small print");
  const TUserButtonSettings& after = Frame->Settings().UserButtons;
  // The buttons at indices 0, 1 and 3 must come out of the dialog unchanged.
  for (int i : {0, 1, 3}) EXPECT_EQ(after[std::size_t(i)], before[std::size_t(i)]) << i;
  EXPECT_EQ(after[2], (TUserButtonSetting{"Small print", "<SMALL>", "</SMALL>"}));

  // Not in the file before the program ends; all four there after.
  EXPECT_FALSE(Home.ReadFile("VESNOR.INI").contains("UserDefined"));
  // Destroying the main window is what writes the user buttons into VESNOR.INI.
  Frame.reset();
  const QByteArray file = Home.ReadFile("VESNOR.INI");
  EXPECT_TRUE(
      file.contains("[UserDefined]\r\n"
                    "Hint1=Preformatted, click right to customize\r\nOpenTag1=<PRE>\r\nCloseTag1=</PRE>\r\n"
                    "Hint2=Definition list, click right to customize\r\nOpenTag2=<DL><DT>\r\n"
                    "CloseTag2=<DD></DL>\r\n"
                    "Hint3=Small print\r\nOpenTag3=<SMALL>\r\nCloseTag3=</SMALL>\r\n"
                    "Hint4=Link attribute: mouse-over event, click right to customize\r\n"))
      << file.toStdString();
}

TEST_F(MarkFormTest, TheUserButtonDialogCancelledOrRefusedChangesNothing) {
  Make();
  const TUserButtonSettings before = Frame->Settings().UserButtons;
  TUserButtonSettings buttons = before;
  {
    // Built directly on a copy of the settings for the first button; BitBtn2 rejects, so the copy
    // keeps its values.
    TUserDefForm form(buttons, 0, Prompter);
    form.HintEdit->setText("Changed");
    QTest::mouseClick(form.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_EQ(buttons, before);
  {
    // A blank at the end would be lost in VESNOR.INI: told, the dialog stays open.
    TUserDefForm form(buttons, 1, Prompter);
    form.show();
    form.OpenTagEdit->setText("<DL> ");
    // The message is scripted before the OK click that should show it.
    Prompter.ExpectMessage(tagtexts::BlankAtEnd(tagtexts::TheOpeningTag, "VESNOR.INI"), TMsgDlgType::mtInformation,
                           mbOK, TModalResult::mrOk);
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    // The dialog stays open after the message instead of accepting the opening tag with its
    // trailing blank.
    EXPECT_TRUE(form.isVisible());
  }
  // The refused OK left the settings as they were before the dialog opened.
  EXPECT_EQ(buttons, before);
}

}  // namespace
}  // namespace vesnor::test
