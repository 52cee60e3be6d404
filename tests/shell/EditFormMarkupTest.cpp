// The markup commands on a real editor window of the main window: chosen
// from their menu items, keys, toolbar buttons and popup copies, with and
// without a selection, each one undo step; dialogs answered by the test.
#include "markup/ExtendedForm.h"
#include "markup/MarkupMenus.h"
#include "markup/MarkupTexts.h"
#include "shell/FrameCommands.h"
#include "shell/FrameTexts.h"
#include "shell/Settings.h"

#include "../markup/MarkupRig.h"
#include "EditFormFixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>

namespace vesnor::test {
namespace {

// Test fixture whose main window can route every markup dialog to handlers the test sets in
// Dialogs. Tests that build the window with Make() instead get the real dialogs from
// StandardServices.
class EditFormMarkupTest : public EditFormTest {
 protected:
  // Handlers the tests assign before triggering a command; each handler returns true to accept the
  // dialog and false to cancel it. Handlers assigned after the window is built still take effect,
  // as the tests below rely on.
  TScriptedMarkupDialogs Dialogs;

  // The main window with the test's dialogs for the markup commands.
  void MakeWithDialogs() {
    // Copy of the standard services; only the markup dialog factory is replaced below.
    TFrameServices services = StandardServices();
    // The context argument is ignored. Each forwarding object is handed this fixture's Dialogs, so
    // whatever handler is current when a dialog is requested gets used.
    services.MarkupDialogs = [this](TFrameContext&) { return std::make_unique<TForwardingMarkupDialogs>(Dialogs); };
    // Apart from the services, these steps match Make(): size, show, then wait until the window is
    // exposed, so key clicks reach a visible widget.
    Frame = std::make_unique<TFrameForm>(Prompter, std::move(services));
    Frame->resize(900, 600);
    Frame->show();
    // An ASSERT inside a void helper returns only from the helper. The calling test goes on, and
    // its own ASSERT_NE on the form stops it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
  }

  // The main window with the test's dialogs and caseStyle, and a page
  // outside the project holding text open in it.
  TEditForm* StartWith(const QByteArray& text, int caseStyle) {
    // The order matters. The frame must exist before its settings can be reached, and CaseStyle
    // must be set before OpenPage opens the window.
    MakeWithDialogs();
    Editor().CaseStyle = caseStyle;
    return OpenPage(text);
  }

  // A page outside the project holding text, open in the active window.
  TEditForm* OpenPage(const QByteArray& text) {
    // Each call rewrites the same page.htm in Home's directory rather than under site/pages.
    Home.WriteFile("page.htm", text);
    return OpenFile(Home.Path("page.htm"));
  }

  // A reference into the frame's live settings, so assignments made through it change what the
  // main window uses from then on.
  TEditorSettings& Editor() { return Frame->Settings().Editor; }

  // The caret at position, then length characters selected to its right
  // (across line ends too, which the arrow keys step over as the user sees
  // them).
  static void Select(TEditForm* form, int position, int length) {
    // The selection length is cleared first, so moving the caret does not drag an earlier
    // selection along with it.
    THTMLEditor* memo = Memo(*form);
    memo->SetSelLength(0);
    // Position is a byte offset into the document. On "one two", Select(form, 4, 3) puts the caret
    // before "two" and selects those three characters.
    memo->GotoPosition(position, false);
    if (length > 0) memo->SetSelLength(length);
    // Lets the control report caret and state, as the base fixture's Idle describes.
    Idle();
  }
  // The caret as a byte offset from the control itself, not the status panel's "Line Char" text.
  static std::int32_t Caret(TEditForm* form) { return Memo(*form)->CaretPosition(); }
  // Control is the default modifier here, so Key(form, Qt::Key_E) sends Ctrl+E.
  static void Key(TEditForm* form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(Memo(*form), key, modifiers);
  }
  // Ctrl+Z pressed on the editor control, rather than the Undo menu item.
  void Undo(TEditForm* form) { Key(form, Qt::Key_Z); }
};

// ---------------------------------------------------------------- what each command leaves

struct TCommandCase {
  // Used as the generated test name and in failure output.
  const char* Name;
  const char* Item;  // the editor window's menu item
  QByteArray Document;
  // Byte offset into Document.
  int Position;   // the caret, or the selection's start
  int Selected;   // characters selected from Position
  int CaseStyle;  // 0 upper, 1 lower, 2 tags upper and attributes lower
  QByteArray Expected;
  // Expected caret byte offset in Expected after the command.
  int Caret;
  // Optional extra settings, applied after CaseStyle and before the page is opened; empty means
  // none.
  std::function<void(TEditorSettings&)> Settings = {};
};

// gtest calls this to print a parameter, so a failing row shows its Name instead of a raw byte
// dump of the struct.
void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

class EditFormMarkupCommands : public EditFormMarkupTest, public ::testing::WithParamInterface<TCommandCase> {};

// For each row: apply the settings, open the page, select, trigger the menu item, check text and
// caret, then one Ctrl+Z must restore the original document.
TEST_P(EditFormMarkupCommands, LeaveTheirTextAndCaretAndOneUndoTakesThemBack) {
  const TCommandCase& c = GetParam();
  MakeWithDialogs();
  // Before the window opens: its control writes list tags in the case it
  // was given then.
  Editor().CaseStyle = c.CaseStyle;
  if (c.Settings) c.Settings(Editor());
  TEditForm* form = OpenPage(c.Document);
  ASSERT_NE(form, nullptr);
  // The selection is set after opening, because OpenFile makes a fresh window with its caret at
  // the start.
  Select(form, c.Position, c.Selected);
  QAction* item = Item(*form, c.Item);
  // A disabled action would ignore trigger() and leave the text unchanged, so this check comes
  // first.
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  EXPECT_EQ(Text(form), c.Expected.toStdString());
  EXPECT_EQ(Caret(form), c.Caret);
  // Every command leaves the caret at its place with nothing selected, whether or not a selection
  // was wrapped.
  EXPECT_FALSE(Memo(*form)->HasSelection());
  Undo(form);
  EXPECT_EQ(Text(form), c.Document.toStdString()) << "one undo step takes the whole insertion back";
}

// Offsets in this text: "one" 0–2, space 3, "two" 4–6, CRLF 7–8, "three" from 9.
const QByteArray Words = "one two\r\nthree";

// Caret values are byte counts. In BoldAroundTheSelectionInLowerCase, "one " (4) plus "<b>" (3),
// "two" (3) and "</b>" (4) gives 14. In NumberedListOfTheSelectedLines, "<OL>\r\n" (6),
// "<LI>a\r\n" (7), "<LI>b\r\n" (7) and "</OL>\r\n" (7) give 27, right before the blank line and
// "c".
INSTANTIATE_TEST_SUITE_P(
    Table, EditFormMarkupCommands,
    ::testing::Values(
        TCommandCase{"BoldAroundTheSelectionInLowerCase", "Bold1", Words, 4, 3, 1, "one <b>two</b>\r\nthree", 14},
        TCommandCase{"StrongAtTheCaret", "Bold1", Words, 4, 0, 0, "one <STRONG></STRONG>two\r\nthree", 12,
                     [](TEditorSettings& s) { s.Strong = true; }},
        TCommandCase{"EmphasisAroundTheSelection", "Italic1", Words, 0, 3, 2, "<EM>one</EM> two\r\nthree", 12,
                     [](TEditorSettings& s) { s.Emphasis = true; }},
        TCommandCase{"HeaderAroundTheSelection", "N2SecondLevel1", Words, 4, 3, 2, "one <H2>two</H2>\r\nthree", 16},
        TCommandCase{"HeaderAtTheCaret", "N6BottomLevel1", Words, 0, 0, 1, "<h6></h6>one two\r\nthree", 4},
        TCommandCase{"FontSizeAttributeInLowerCase", "FontSizePlus1", Words, 4, 3, 2,
                     "one <FONT size=\"+1\">two</FONT>\r\nthree", 30},
        TCommandCase{"AbsoluteFontSize", "N7Giant1", Words, 4, 0, 0, "one <FONT SIZE=\"7\"></FONT>two\r\nthree", 19},
        TCommandCase{"ParagraphAlone", "Paragraph2", Words, 4, 0, 2, "one <P>two\r\nthree", 7},
        TCommandCase{"ParagraphAsContainer", "Paragraph2", Words, 4, 3, 1, "one <p>two</p>\r\nthree", 14,
                     [](TEditorSettings& s) { s.ParagraphStyle = psContainer; }},
        TCommandCase{"ParagraphCustomizedPutsItsLineEnds", "Paragraph2", Words, 4, 0, 2, "one \r\n<P>\r\ntwo\r\nthree",
                     11, [](TEditorSettings& s) { s.ParagraphStyle = psCustomized; }},
        TCommandCase{"ParagraphCustomizedInADocumentOfLFLines", "Paragraph2", "one two\nthree", 4, 0, 2,
                     "one \n<P>\ntwo\nthree", 9, [](TEditorSettings& s) { s.ParagraphStyle = psCustomized; }},
        TCommandCase{"LineBreak", "LineBreak1", Words, 3, 0, 1, "one<br> two\r\nthree", 7},
        TCommandCase{"NumberedListOfTheSelectedLines", "Numbered1", "a\r\nb\r\nc", 0, 4, 2,
                     "<OL>\r\n<LI>a\r\n<LI>b\r\n</OL>\r\n\r\nc", 27},
        TCommandCase{"BulletedListAtTheCaret", "Bulleted1", Words, 0, 0, 1, "<ul>\r\n<li>\r\n</ul>one two\r\nthree",
                     10},
        TCommandCase{"ListItemReplacesTheSelection", "ListItem1", Words, 4, 3, 1, "one <LI>\r\nthree", 8},
        TCommandCase{"URLWithoutTheDialogWaitsBetweenTheQuotes", "URL1", Words, 4, 0, 2,
                     "one <A href=\"\"></A>two\r\nthree", 13},
        TCommandCase{"URLAroundTheSelection", "URL1", Words, 4, 3, 1, "one <a href=\"\">two</a>\r\nthree", 22},
        TCommandCase{"AnchorNamedAfterTheSelection", "Anchor1", "Chapter <B>One</B>!", 0, 18, 0,
                     "<A NAME=\"Chapter_One\">Chapter <B>One</B></A>!", 44},
        TCommandCase{"AnchorWithoutASelection", "Anchor1", Words, 4, 0, 1, "one <A NAME=\"\"></a>two\r\nthree", 13},
        TCommandCase{"Newsgroup", "Newsgroup1", Words, 0, 3, 0, "<A HREF=\"news:\">one</A> two\r\nthree", 23},
        TCommandCase{"Comment", "Comment1", Words, 4, 3, 1, "one <!-- two -->\r\nthree", 16},
        TCommandCase{"TableCell", "Cell1", Words, 4, 3, 1, "one <td>two</td>\r\nthree", 16},
        TCommandCase{"SimpleBody", "Body1", Words, 0, 0, 1, "<body></body>one two\r\nthree", 6},
        TCommandCase{"BasicStructureAroundTheTitle", "BasicStructure1", "Home", 0, 4, 2,
                     "<HTML>\r\n<HEAD><TITLE>Home</TITLE></HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>", 68},
        TCommandCase{"BasicStructureWaitsInTheTitle", "BasicStructure1", "", 0, 0, 1,
                     "<html>\r\n<head><title></title></head>\r\n<body>\r\n\r\n</body>\r\n</html>", 21},
        TCommandCase{"MetaDescription", "Description1", Words, 0, 0, 2,
                     "<META name=\"description\" content=\"\">one two\r\nthree", 34},
        TCommandCase{"MetaKeywordsInUpperCase", "Keywords1", Words, 0, 3, 0,
                     "<META NAME=\"keywords\" CONTENT=\"one\"> two\r\nthree", 36}),
    [](const ::testing::TestParamInfo<TCommandCase>& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- one command, four ways

// Each way of choosing a command on a fresh copy of the same text.
TEST_F(EditFormMarkupTest, MenuItemKeyToolbarButtonAndPopupCopyGiveTheSameText) {
  // Upper case, so each expected text below has upper-case tags.
  MakeWithDialogs();
  Editor().CaseStyle = csUpperCase;
  const struct {
    const char* Item;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Every row here names a button; the third way is always added.
    const char* Button;  // empty: none on the toolbar
    // Empty means the popup menu has no copy of this command; URL1 therefore gets three ways, not
    // four.
    const char* PopupCopy;
    const char* Expected;
  } cases[] = {
      {"Bold1", Qt::Key_B, Qt::ControlModifier, "StyleButton1", "Bold2", "one <B>two</B>"},
      {"Italic1", Qt::Key_I, Qt::ControlModifier, "StyleButton2", "Italic2", "one <I>two</I>"},
      {"Paragraph2", Qt::Key_P, Qt::ControlModifier, "ParagraphButton2", "Paragraph3", "one <P>two"},
      {"LineBreak1", Qt::Key_L, Qt::ControlModifier, "ParagraphButton1", "LineBreak2", "one <BR>two"},
      {"HorizontalRule1", Qt::Key_H, Qt::ControlModifier, "ParagraphButton3", "HorizontalRule2", "one <HR>two"},
      {"URL1", Qt::Key_U, Qt::ControlModifier, "LinkButton4", "", "one <A HREF=\"\">two</A>"},
  };
  // Written once. Each window is closed without saving, so every way starts again from "one two".
  Home.WriteFile("page.htm", "one two");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    // The lambdas capture c by reference; they are all run inside this iteration, while c is still
    // valid.
    std::vector<std::function<void(TEditForm*)>> ways = {
        [&](TEditForm* form) { Item(*form, c.Item)->trigger(); },
        [&](TEditForm* form) { Key(form, c.Key, c.Modifiers); },
        [&](TEditForm*) { QTest::mouseClick(Button(*Frame, c.Button), Qt::LeftButton); },
    };
    if (*c.PopupCopy) ways.push_back([&](TEditForm* form) { Item(*form, c.PopupCopy)->trigger(); });
    for (std::size_t way = 0; way < ways.size(); ++way) {
      SCOPED_TRACE(way);
      // Each way gets a new window on the same file.
      TEditForm* form = OpenFile(Home.Path("page.htm"));
      ASSERT_NE(form, nullptr);
      Select(form, 4, 3);
      ways[way](form);
      EXPECT_EQ(Text(form), c.Expected);
      // The close asks whether to save; answering No leaves page.htm untouched for the next way.
      Prompter.ExpectMessage("Save Changes to 'page.htm'?", TMsgDlgType::mtConfirmation, mbYesNoCancel,
                             TModalResult::mrNo);
      Item(*form, "CloseFile1")->trigger();
      // Deletes the closed window now, so the next OpenFile returns the new window as Active() and
      // not the one being torn down.
      ProcessDeletes();
    }
  }
}

// The main window's own services open the real dialogs: Ctrl+E shows the
// special characters, and a click on one puts it in at the caret.
TEST_F(EditFormMarkupTest, TheMainWindowsOwnDialogsAnswerTheAssistantKeys) {
  // Make(), not MakeWithDialogs(), so Ctrl+E opens the real characters dialog.
  Make();
  TEditForm* form = OpenPage("<BODY>x");
  ASSERT_NE(form, nullptr);
  Select(form, 6, 1);
  bool shown = false;
  // A zero-delay timer fires once the modal dialog's own event loop is running. If no modal widget
  // is found, shown stays false and the check below fails.
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<TExtendedForm*>(QApplication::activeModalWidget());
    if (!dialog) return;
    shown = true;
    // Clicking the button for this entity both chooses it and closes the dialog, since the test
    // has no other way to end the modal loop.
    QTest::mouseClick(dialog->Buttons.at(CharacterIndex("&eacute;")), Qt::LeftButton);
  });
  Key(form, Qt::Key_E);
  EXPECT_TRUE(shown);
  // The entity replaced the selected "x" at offset 6.
  EXPECT_EQ(Text(form), "<BODY>&eacute;");
}

TEST_F(EditFormMarkupTest, TheAssistantKeysOpenTheirDialogs) {
  TEditForm* form = StartWith("<BODY>x", csUpperCase);
  ASSERT_NE(form, nullptr);
  Select(form, 6, 1);
  // Accepting with Entity set is how the scripted dialog hands back a character.
  Dialogs.Extended = [](TExtendedFormLogic& f) {
    f.Entity = "&eacute;";
    return true;
  };
  Key(form, Qt::Key_E);
  EXPECT_EQ(Text(form), "<BODY>&eacute;");

  // F8 alone opens the colour dialog in font colour mode. With nothing selected, it puts in an
  // empty FONT pair at the caret, which sits after the entity just inserted.
  Dialogs.FontColor = [](TFontColorFormLogic& f) {
    EXPECT_EQ(f.Mode(), TColorMode::cmFontColor);
    f.SetRed(255);
    f.SetGreen(0);
    f.SetBlue(0);
    return true;
  };
  Key(form, Qt::Key_F8);
  EXPECT_EQ(Text(form), "<BODY>&eacute;<FONT COLOR=\"#FF0000\"></FONT>");
  EXPECT_EQ(Frame->FontColorText(), "0000FF") << "kept blue first for the next time";

  // Shift+F8 opens the same dialog in document mode. The colour set on the ctWall tab becomes
  // BGCOLOR, and the other four attributes appear with the values shown in the expected text.
  Dialogs.FontColor = [](TFontColorFormLogic& f) {
    EXPECT_EQ(f.Mode(), TColorMode::cmDocument);
    f.SelectTab(ctWall);
    f.SetCurrent(0x00FF00);
    return true;
  };
  Key(form, Qt::Key_F8, Qt::ShiftModifier);
  EXPECT_EQ(Text(form),
            "<BODY BGCOLOR=\"#00FF00\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#800080\">"
            "&eacute;<FONT COLOR=\"#FF0000\"></FONT>");
  // The attributes written into the existing BODY tag form a single undo step.
  Undo(form);
  EXPECT_EQ(Text(form), "<BODY>&eacute;<FONT COLOR=\"#FF0000\"></FONT>") << "the body tag back in one step";
}

// ---------------------------------------------------------------- dialogs

TEST_F(EditFormMarkupTest, ACancelledDialogInsertsNothing) {
  // With URLDialog on, the link command asks its dialog instead of inserting an empty HREF.
  TEditForm* form = StartWith("one two", csTagsUpperAttributesLower);
  Frame->Settings().URLDialog = true;
  ASSERT_NE(form, nullptr);
  Select(form, 4, 3);
  int asked = 0;
  // Every handler counts its call and cancels. The URL handler also checks that the selection was
  // offered as the link's name, and fills in a URL that must not end up in the document.
  Dialogs.URL = [&](TURLFormLogic& f) {
    ++asked;
    EXPECT_EQ(f.Name, "two");
    f.URL = "http://example.org/";
    return false;
  };
  // The comma operator counts the call, then returns false to cancel.
  Dialogs.HR = [&](THRFormLogic&) { return ++asked, false; };
  Dialogs.FormsInput = [&](TFormsInputFormLogic&) { return ++asked, false; };
  Dialogs.Extended = [&](TExtendedFormLogic&) { return ++asked, false; };
  Dialogs.FontColor = [&](TFontColorFormLogic&) { return ++asked, false; };
  // FontColor1 and DocumentColors1 both use the FontColor handler, so five handlers account for
  // six asks.
  for (const char* item : {"URL1", "HorizontalRulePlus1", "Input1", "Characters1", "FontColor1", "DocumentColors1"})
    Item(*form, item)->trigger();
  EXPECT_EQ(asked, 6);
  EXPECT_EQ(Text(form), "one two");
  // A cancelled dialog keeps the selection and adds no undo step.
  EXPECT_TRUE(Memo(*form)->HasSelection());
  EXPECT_FALSE(Item(*form, "Undo1")->isEnabled());
}

// Until the dialogs are plugged in, every one of them is cancelled.
// The main window's own dialogs, each left with Escape: nothing goes in.
TEST_F(EditFormMarkupTest, EachOfTheMainWindowsDialogsLeftWithEscapeInsertsNothing) {
  // Real dialogs, so each one has to be closed with a key press.
  Make();
  Frame->Settings().URLDialog = true;
  TEditForm* form = OpenPage("one two");
  ASSERT_NE(form, nullptr);
  for (const char* item : {"URL1", "HorizontalRulePlus1", "Input1", "Characters1", "FontColor1", "DocumentColors1"}) {
    EXPECT_TRUE(Item(*form, item)->isEnabled()) << item;
    // Asked until the dialog shows: some dialogs prepare their pictures first.
    QString shown;
    // trigger() blocks inside the dialog's modal loop. This timer, polling every 10 ms, runs
    // within that loop; it is local to the iteration, so each item gets a fresh one.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&shown, &poll] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      poll.stop();
      // The class name only shows that some modal widget appeared; any dialog class passes.
      shown = dialog->metaObject()->className();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start(10);
    Item(*form, item)->trigger();
    EXPECT_FALSE(shown.isEmpty()) << item << " showed no dialog";
  }
  EXPECT_EQ(Text(form), "one two");
}

// Two windows on empty files. The link dialog's target choice must be remembered per window, not
// shared between them.
TEST_F(EditFormMarkupTest, TheLinkDialogKeepsItsTargetPerWindow) {
  MakeWithDialogs();
  Editor().CaseStyle = csUpperCase;
  Frame->Settings().URLDialog = true;
  Home.WriteFile("second.htm", "");
  TEditForm* first = OpenPage("");
  TEditForm* second = OpenFile(Home.Path("second.htm"));
  ASSERT_TRUE(first && second);
  Dialogs.URL = [](TURLFormLogic& f) {
    // The first use in a window starts with the target switched off and "_top" as the target.
    EXPECT_FALSE(f.TargetOn);
    EXPECT_EQ(f.Target, "_top");
    f.URL = "a.html";
    f.Name = "A";
    f.TargetOn = true;
    f.Target = "Main";
    return true;
  };
  Item(*first, "URL1")->trigger();
  EXPECT_EQ(Text(first), "<A HREF=\"a.html\" TARGET=\"Main\">A</A>");
  // 36 is the whole length of the inserted text, so the caret ends after "</A>".
  EXPECT_EQ(Caret(first), 36);

  Dialogs.URL = [](TURLFormLogic& f) {
    EXPECT_FALSE(f.TargetOn) << "the other window has its own";
    f.URL = "b.html";
    return true;
  };
  // Name was left empty here, so the link has no text between its tags.
  Item(*second, "URL1")->trigger();
  EXPECT_EQ(Text(second), "<A HREF=\"b.html\"></A>");

  // Back in the first window, the dialog opens with the target it had there, while the second
  // window had its own defaults. Cancelling ends the test with the text unchanged.
  Dialogs.URL = [](TURLFormLogic& f) {
    EXPECT_TRUE(f.TargetOn);
    EXPECT_EQ(f.Target, "Main");
    return false;
  };
  Item(*first, "URL1")->trigger();
}

TEST_F(EditFormMarkupTest, ATextTooLongForTheSelectionIsRefusedWhole) {
  TEditForm* form = StartWith("one two", csUpperCase);
  Frame->Settings().URLDialog = true;
  ASSERT_NE(form, nullptr);
  Select(form, 4, 3);
  // 240 characters: 9 for '<A HREF="', plus 240, plus 9 for '">two</A>', gives 258, which is over
  // the 255 limit.
  const QString url = QString(240, 'x');
  Dialogs.URL = [&](TURLFormLogic& f) {
    f.URL = url;
    return true;
  };
  const QString link = "<A HREF=\"" + url + "\">two</A>";
  // The message reports the computed length, so it is built from link.size() instead of a fixed
  // number.
  Prompter.ExpectMessage("The text to insert is " + QString::number(link.size()) +
                             " characters long; at most 255 characters can replace the selection. Nothing has been "
                             "inserted.",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Item(*form, "URL1")->trigger();
  EXPECT_EQ(Text(form), "one two");
  // A refused insertion leaves both the text and the selection as they were.
  EXPECT_TRUE(Memo(*form)->HasSelection());
}

TEST_F(EditFormMarkupTest, RuleInputAndCharactersReplaceTheSelection) {
  TEditForm* form = StartWith("one two", csTagsUpperAttributesLower);
  ASSERT_NE(form, nullptr);
  Select(form, 4, 3);
  Dialogs.HR = [](THRFormLogic& f) {
    // Tens and units digits combine to a width of 55. Under this case style the HR attributes come
    // out lower case and unquoted.
    f.WidthTens = "5";
    f.WidthUnits = "5";
    return true;
  };
  Item(*form, "HorizontalRulePlus1")->trigger();
  EXPECT_EQ(Text(form), "one <HR width=55% align=center>");
  // 31 is the end of the text: "one " (4) plus the 27-byte tag.
  EXPECT_EQ(Caret(form), 31);
  Undo(form);
  EXPECT_EQ(Text(form), "one two");

  Select(form, 0, 3);
  Dialogs.FormsInput = [](TFormsInputFormLogic& f) {
    f.Type = itSubmit;
    f.Value = "Go";
    return true;
  };
  Item(*form, "Input1")->trigger();
  EXPECT_EQ(Text(form), "<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\">one two");

  // No selection, with the caret at the start.
  Select(form, 0, 0);
  Dialogs.Extended = [](TExtendedFormLogic& f) {
    const auto chars = TExtendedFormLogic::Characters();
    for (std::size_t i = 0; i < chars.size(); ++i)
      if (QLatin1String(chars[i].Entity) == QLatin1String("&thorn;")) f.Press(i, TPressButton::pbRight);
    return true;
  };
  Item(*form, "Characters1")->trigger();
  EXPECT_EQ(Text(form), "&THORN;<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\">one two");
}

TEST_F(EditFormMarkupTest, ABrokenBodyTagStopsTheColourCommands) {
  // The G makes the BGCOLOR value invalid hex.
  TEditForm* form = StartWith("<body bgcolor=\"#12345G\">", csTagsUpperAttributesLower);
  ASSERT_NE(form, nullptr);
  for (const char* item : {"FontColor1", "DocumentColors1"}) {
    // Both errors are queued before each command, in the order they are shown. The first message
    // quotes the value in lower case.
    Prompter.ExpectMessage("#12345g is not a correct hex value.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    Prompter.ExpectMessage("Found an error in the syntax of the body tag", TMsgDlgType::mtError, mbOK,
                           TModalResult::mrOk);
    Item(*form, item)->trigger();
  }
  // Neither colour command touched the document.
  EXPECT_EQ(Text(form), "<body bgcolor=\"#12345G\">");
}

// ---------------------------------------------------------------- commands that need the document's place

TEST_F(EditFormMarkupTest, AnImageOnAnUntitledProjectPageAsksToSaveItFirst) {
  // The project's images in site/img.
  Home.WriteFile("VESNOR.INI",
                 "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n[Project1]\r\nName=Home\r\nRoot=" +
                     Root().toUtf8() + "\r\nHTML=Project_Root:\\pages\r\nImages=Project_Root:\\img\r\n");
  // The settings are written before the main window is made, so it reads them. This file replaces
  // the one SetUp wrote and has no Browsers section.
  MakeWithDialogs();
  Editor().CaseStyle = csTagsUpperAttributesLower;
  QDir().mkpath(Root() + "/img");
  // A GIF header of 16 by 8 pixels.
  Home.WriteFile("site/img/Logo.gif", QByteArray("GIF89a\x10\x00\x08\x00", 10));
  // A new project page, untitled, that the test expects to carry Tag 1.
  FrameItem("NewProjectFile1")->trigger();
  TEditForm* form = Active();
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Tag(), 1);

  // The save is cancelled: nothing is asked of the image.
  Prompter.ExpectMessage(texts::SaveFirstMessage, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  // std::nullopt answers the save dialog as cancelled.
  Prompter.AnswerSave(std::nullopt);
  Item(*form, "Image1")->trigger();
  // The last dialog the prompter saw was the save dialog, and no open dialog followed for the
  // image.
  EXPECT_EQ(Prompter.History().back().File.Title, "Please give the name for the new Project File");
  EXPECT_EQ(Text(form), "");

  Prompter.ExpectMessage(texts::SaveFirstMessage, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  // Second try: the save is answered with a page in site/pages, then the image is chosen from the
  // open dialog.
  Prompter.AnswerSave(Page("new.htm"));
  Prompter.AnswerOpen({Root() + "/img/Logo.gif"});
  Item(*form, "Image1")->trigger();
  // The open dialog starts in the project's image folder.
  EXPECT_EQ(Prompter.History().back().File.InitialDir, Root() + "/img");
  EXPECT_EQ(form->FileName(), Page("new.htm"));
  // The src path runs from pages to img. Height and width come from the GIF header: 8 and 16.
  const std::string tag = "<IMG src=\"../img/Logo.gif\" height=\"8\" width=\"16\" ALT=\"\">";
  EXPECT_EQ(Text(form), tag);
  // Minus 2 leaves the caret before the closing quote and ">".
  EXPECT_EQ(Caret(form), std::int32_t(tag.size()) - 2) << "inside the empty ALT value";

  // Named now: the next image asks nothing more than which.
  Prompter.AnswerOpen({});
  Item(*form, "Image2")->trigger();
  EXPECT_EQ(Text(form), tag);
}

// A page of a project with an e-mail address and both styles.
TEST_F(EditFormMarkupTest, ProjectPagesTakeTheProjectsAddressStylesAndImages) {
  // The project carries an e-mail address, a colour style with trailing spaces and a background
  // image path with a backslash.
  Home.WriteFile(
      "VESNOR.INI",
      "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n[Project1]\r\nName=Home\r\nRoot=" + Root().toUtf8() +
          "\r\nHTML=Project_Root:\\pages\r\nImages=Project_Root:\\img\r\n"
          "Email=me@example.org\r\nColorStyle=TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\"  \r\n"
          "ImageStyle=img\\bg.gif\r\n");
  QDir().mkpath(Root() + "/img");
  Home.WriteFile("site/img/Logo.gif", QByteArray("GIF89a\x10\x00\x08\x00", 10));
  Home.WriteFile("site/pages/a.htm", "me");
  MakeWithDialogs();
  Editor().CaseStyle = csUpperCase;
  // Opened by path, without the open dialog, so it is a page of the project.
  auto* form = dynamic_cast<TEditForm*>(Frame->OpenWindow(Page("a.htm")));
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Tag(), 1);

  Select(form, 0, 2);
  // The selected "me" becomes the text of a mailto link to the project's address.
  Item(*form, "Email1")->trigger();
  EXPECT_EQ(Text(form), "<A HREF=\"mailto:me@example.org\">me</A>");
  Undo(form);

  Select(form, 0, 0);
  Item(*form, "BasicStructure1")->trigger();
  // BODY takes the colour style and a BACKGROUND made relative from pages to img with forward
  // slashes. The title is the project's name.
  EXPECT_EQ(Text(form),
            "<HTML>\r\n<HEAD><TITLE>Home</TITLE></HEAD>\r\n<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" "
            "BACKGROUND=\"../img/bg.gif\">\r\n\r\n</BODY>\r\n</HTML>me");
  // "<HTML>\r\n" (8), "<HEAD>" (6) and "<TITLE>" (7) give 21.
  EXPECT_EQ(Caret(form), 21) << "in the title, before the project's name";
  Undo(form);

  // With ImageDialog on, the image dialog is filled in with the file's relative path and its
  // measured size before it is shown.
  Frame->Settings().ImageDialog = true;
  Prompter.AnswerOpen({Root() + "/img/Logo.gif"});
  Dialogs.Image = [](TImageFormLogic& f) {
    EXPECT_EQ(f.File, "../img/Logo.gif");
    EXPECT_EQ(f.Width, "16");
    EXPECT_EQ(f.Height, "8");
    f.Text = "Logo";
    f.BorderOn = true;
    return true;
  };
  Select(form, 2, 0);
  Item(*form, "Image1")->trigger();
  EXPECT_EQ(Text(form), "me<IMG SRC=\"../img/Logo.gif\" HEIGHT=\"8\" WIDTH=\"16\" BORDER=0 ALT=\"Logo\">");

  Prompter.AnswerOpen({Root() + "/img/Logo.gif"});
  // The file is still chosen, but cancelling the image dialog inserts nothing.
  Dialogs.Image = [](TImageFormLogic&) { return false; };
  Item(*form, "Image1")->trigger();
  EXPECT_EQ(Text(form), "me<IMG SRC=\"../img/Logo.gif\" HEIGHT=\"8\" WIDTH=\"16\" BORDER=0 ALT=\"Logo\">");
}

TEST_F(EditFormMarkupTest, RelativeURLLinksFromThePageToTheChosenOne) {
  MakeWithDialogs();
  Editor().CaseStyle = csLowerCase;
  Home.WriteFile("site/pages/a.htm", "see");
  QDir().mkpath(Root() + "/docs");
  Home.WriteFile("site/docs/b.htm", "");
  TChildWindow* window = Frame->OpenWindow(Page("a.htm"));
  auto* form = dynamic_cast<TEditForm*>(window);
  ASSERT_NE(form, nullptr);
  ASSERT_EQ(form->Tag(), 1);
  Select(form, 0, 3);
  // The chosen file is answered relative to the project root, with a backslash separator.
  Dialogs.SelectFile = [](const QString& caption) -> std::optional<QString> {
    EXPECT_EQ(caption, "Select File for linking");
    return QStringLiteral("docs\\b.htm");
  };
  Item(*form, "RelativeURL1")->trigger();
  // The result is made relative to the page's folder, with forward slashes and the extension
  // written as .html.
  EXPECT_EQ(Text(form), "<a href=\"../docs/b.html\">see</a>");

  // Cancelling the file choice after the undo leaves the plain text.
  Dialogs.SelectFile = [](const QString&) { return std::nullopt; };
  Undo(form);
  Item(*form, "RelativeURL1")->trigger();
  EXPECT_EQ(Text(form), "see");
}

// The page is outside any project, so the default BODY has no project styles: a hint is shown, and
// the bare tag wraps the selection.
TEST_F(EditFormMarkupTest, DefaultBodyWithoutProjectStylesGivesTheHint) {
  TEditForm* form = StartWith("x", csUpperCase);
  ASSERT_NE(form, nullptr);
  Select(form, 0, 1);
  Prompter.ExpectMessage("Hint: Go to the Project Manager to change the Style preferences.", TMsgDlgType::mtInformation,
                         mbOK, TModalResult::mrOk);
  Item(*form, "BodyDefault1")->trigger();
  EXPECT_EQ(Text(form), "<BODY>x</BODY>");
}

// ---------------------------------------------------------------- where the commands are

TEST_F(EditFormMarkupTest, ThePopupMenuCarriesCopiesOfStyleParagraphAndImage) {
  Make();
  TEditForm* form = OpenPage("x");
  ASSERT_NE(form, nullptr);
  // Each top-level entry is recorded as its text, followed by its submenu's item texts joined with
  // '|'; separators are skipped.
  QMenu* popup = Menu(*form, "MemoPopUp");
  QStringList shown;
  for (QAction* action : popup->actions()) {
    if (action->isSeparator()) continue;
    QStringList entry{action->text()};
    if (QMenu* sub = action->menu())
      for (QAction* item : sub->actions()) entry << item->text();
    shown << entry.join('|');
  }
  EXPECT_EQ(shown, (QStringList{"Cu&t", "&Copy", "&Paste", "Save", "Get URL",
                                "Hea&ders|&1 Top Level|&2 Second Level|&3 Third Level|&4 Fourth Level|&5 Fifth "
                                "Level|&6 Bottom Level",
                                "&Style|&Bold|&Italic|&Underline|&Center",
                                "Font Si&ze|&1 Smallest|&2 Small|&3 Normal|&4 Large|&5 Larger|&6 Huge|&7 Giant",
                                "&Paragraph|&Paragraph|&Line Break|&Horizontal Rule", "&Image"}));
  // One copy from each submenu plus Image. Each must work from the popup but carry no shortcut, so
  // no key is bound twice.
  for (const char* copy : {"N1TopLevel2", "Bold2", "N7Giant2", "Paragraph3", "HorizontalRule2", "Image2"}) {
    EXPECT_TRUE(Item(*form, copy)->isEnabled()) << copy;
    EXPECT_TRUE(Item(*form, copy)->shortcut().isEmpty()) << copy << ": the key is the menu bar's";
  }
}

TEST_F(EditFormMarkupTest, EveryMarkupItemAndButtonIsEnabledWhileAWindowIsOpen) {
  Make();
  TEditForm* form = OpenPage("");
  ASSERT_NE(form, nullptr);
  // MarkupMenuItems() lists every markup command by its action name.
  for (const TMarkupMenuItem& item : MarkupMenuItems()) EXPECT_TRUE(Item(*form, item.Name)->isEnabled()) << item.Name;
  for (QToolButton* button : Frame->findChildren<QToolButton*>()) {
    const QString name = button->objectName();
    // Only the toolbar buttons whose names start with one of these markup groups are checked; any
    // other buttons are left alone.
    if (name.contains(QRegularExpression("^(Style|H\\d|F\\d|Paragraph|Link|Form|Table|List)"))) {
      EXPECT_TRUE(button->isEnabled()) << name.toStdString();
    }
  }
}

}  // namespace
}  // namespace vesnor::test
