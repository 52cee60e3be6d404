// The markup dialogs as windows, driven as a user drives them: each opened by
// its command through the dialogs the main window makes, filled with key and
// mouse events, and closed with OK, Cancel or Escape; the command's result
// is then what the dialog's logic composes from the entries.
#include "markup/ExtendedForm.h"
#include "markup/FontColorForm.h"
#include "markup/FormsInputForm.h"
#include "markup/HRForm.h"
#include "markup/ImageForm.h"
#include "markup/MarkupTexts.h"
#include "markup/QtMarkupDialogs.h"
#include "markup/URLForm.h"
#include "project/ProjectPaths.h"
#include "project/SelectFileForm.h"

#include "MarkupRig.h"
#include "TestFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

namespace vesnor {
namespace {

using enum TMarkupCommand;
using test::TFakeMarkupWindow;
using test::TScriptedPrompter;

// Sends a left mouse press and release through QTest, so the button's clicked signal and the
// dialog's slots run just as they would for a user.
void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Replaces an edit's text as typed keys.
void Type(QLineEdit* edit, const QString& text) {
  // The current text is selected first so that the typed keys replace it rather than add to it: an
  // edit holding "5" typed with "12" ends as "12", not "512". Each key passes through the edit's
  // validator, as typed keys would.
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// The spin box is handled the same way: its text is selected, then the decimal digits of value are
// typed, so the spin's own range and validation decide what it keeps.
void Type(QSpinBox* spin, int value) {
  spin->selectAll();
  QTest::keyClicks(spin, QString::number(value));
}

// The dialog stands in the middle of its screen.
void ExpectCentred(const QWidget& form) {
  // Measures from the centre of the frame geometry, window frame included, to the centre of the
  // screen's available area. A Manhattan length of up to 2 pixels is allowed for rounding, so an
  // offset of (1,1) passes and (2,1) fails.
  const QPoint offset = form.frameGeometry().center() - form.screen()->availableGeometry().center();
  EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
}

// The samples show their colour through the WindowText role of their palette, so that role is what
// the tests compare.
QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// A frame without widgets but for the main window that dialogs are shown over.
class TFrameWithWindow : public test::TTestFrame {
 public:
  // Dialogs that the frame makes get MainWindow as their parent, and WhenShown checks for this.
  QWidget* DialogParent() override { return &MainWindow; }
  QWidget MainWindow;
};

// A command run over a frame without widgets and a window that tells what
// the test sets, with the real dialogs of MakeMarkupDialogs. Each dialog the
// test expects is handled, in order, by a function that gets the dialog once
// it shows modally; a dialog nobody expected fails the test and is closed.
class MarkupForms : public ::testing::Test {
 protected:
  // The command blocks while its dialog is modal, so a 10 ms timer polls for the modal widget.
  // Timer events are still delivered inside the dialog's event loop, which lets Serve act on the
  // dialog while Run has not yet returned.
  MarkupForms() {
    QObject::connect(&Watch_, &QTimer::timeout, [this] { Serve(); });
    Watch_.start(10);
  }
  // Runs before the members are destroyed. Each handler left in the queue counts as a dialog the
  // test expected but that never opened.
  ~MarkupForms() override { EXPECT_TRUE(Handlers_.empty()) << Handlers_.size() << " expected dialogs never showed"; }

  // Handlers are used in the order they are queued, one for each modal dialog that opens.
  void WhenAnyShown(std::function<void(QWidget*)> act) { Handlers_.push_back(std::move(act)); }
  template <typename TForm>
  void WhenShown(std::function<void(TForm&)> act) {
    // The cast checks the dialog's class and reports the class that actually opened. ASSERT_NE
    // returns only from this lambda, so a wrong dialog is left open for Serve to reject. The
    // parent check confirms that the dialog came from the frame's DialogParent.
    WhenAnyShown([this, act](QWidget* shown) {
      auto* form = qobject_cast<TForm*>(shown);
      ASSERT_NE(form, nullptr) << "another dialog showed: " << shown->metaObject()->className();
      EXPECT_EQ(form->parentWidget(), &Frame.MainWindow);
      act(*form);
    });
  }

  // Each test sets up Settings, Window and Prompter first, because Context holds references to
  // them and the command reads them through it.
  TMarkupInsert Run(TMarkupCommand command) { return RunMarkupCommand(command, Context); }

  // A page outside any project, so sources are file addresses.
  void UsePage() { Window.File = Home.Path(QStringLiteral("page.htm")); }

  test::TTestHome Home;
  TFrameWithWindow Frame;
  // Members are initialised in declaration order. Prompter, Dialogs and Context use Frame and the
  // members above them, so moving one of them higher would bind it to an object that is not yet
  // constructed.
  TScriptedPrompter& Prompter = Frame.Script();
  TFakeMarkupWindow Window;
  TMarkupSettings Settings;
  // The dialogs are the real ones built over the frame, so every form a command opens is a live Qt
  // window.
  std::unique_ptr<TMarkupDialogs> Dialogs = MakeMarkupDialogs(Frame);
  TMarkupContext Context{
      Settings, Frame.Project(), Prompter, *Dialogs, Window, Frame.FontColorText(), texts::SaveFirstMessage};

 private:
  // Called by the timer. It serves only a newly active modal widget, and hands it the next queued
  // handler or reports it as unexpected.
  void Serve() {
    QWidget* shown = QApplication::activeModalWidget();
    // QTest calls inside a handler process events, so the timer can fire again while the same
    // dialog is being served. Serving_ stops that dialog from taking a second handler.
    if (!shown || shown == Serving_) return;
    Serving_ = shown;
    // With nothing queued, the dialog is still closed by the reject below, so Run returns instead
    // of hanging.
    if (Handlers_.empty()) {
      ADD_FAILURE() << "unexpected dialog " << shown->metaObject()->className();
    } else {
      // The handler is copied and popped before it runs, so a further dialog opened from within it
      // takes the next handler in the queue.
      const auto handler = Handlers_.front();
      Handlers_.pop_front();
      handler(shown);
    }
    // A handler that failed half-way leaves the dialog open: close it, so
    // the command returns.
    if (QApplication::activeModalWidget() == shown) {
      // Only QDialog widgets can be rejected here; any other modal widget stays open.
      if (auto* dialog = qobject_cast<QDialog*>(shown)) dialog->reject();
    }
    // Cleared so that the next modal widget is served, even one that opens at the same address.
    Serving_ = nullptr;
  }

  QTimer Watch_;
  QWidget* Serving_ = nullptr;
  std::deque<std::function<void(QWidget*)>> Handlers_;
};

// ---- the link dialog

TEST_F(MarkupForms, LinkDialogStartsFromTheSelectionAndGivesTheLinkOfItsEntries) {
  // Makes mcURL go through the link dialog, as every test of that dialog does.
  Settings.URLDialog = true;
  // The selected text becomes the starting name of the link.
  Window.Select("Home page");
  WhenShown<TURLForm>([](TURLForm& form) {
    EXPECT_EQ(form.windowTitle(), "Universal Resource Locator");
    EXPECT_EQ(form.NameEdit->text(), "Home page");
    EXPECT_EQ(form.URLEdit->text(), "");
    EXPECT_EQ(form.DescriptionEdit->text(), "");
    EXPECT_FALSE(form.TargetCheckBox->isChecked());
    EXPECT_EQ(form.TargetComboBox->currentText(), "_top");
    EXPECT_EQ(form.focusWidget(), form.NameEdit);
    ExpectCentred(form);
    Type(form.URLEdit, "index.html");
    Type(form.DescriptionEdit, "Back to the start");
    Click(form.TargetCheckBox);
    // The target list is editable, so typing into its line edit gives a target that is not among
    // its entries.
    Type(form.TargetComboBox->lineEdit(), "Main");
    Click(form.OKButton);
  });
  // The description becomes a window.status mouse-over with "!" added, the ticked target adds
  // TARGET, the name is the link text, and the result replaces the selection.
  EXPECT_EQ(Run(mcURL),
            TMarkupInsert::Replace("<A HREF=\"index.html\" onMouseOver=\"window.status='Back to the start!'; return "
                                   "true\" TARGET=\"Main\">Home page</A>"));
  // The window keeps the chosen target and its tick for the next link.
  EXPECT_EQ(Window.Target, (TLinkTarget{true, "Main"}));
}

TEST_F(MarkupForms, LinkDialogShowsTheWindowsLastTargetAndEnterIsOK) {
  Settings.URLDialog = true;
  // Lower case style turns the tag and attribute names into lower case.
  Settings.CaseStyle = csLowerCase;
  // The window's stored target sets both the tick box and the list when the dialog opens.
  Window.Target = {true, "Banner"};
  WhenShown<TURLForm>([](TURLForm& form) {
    EXPECT_TRUE(form.TargetCheckBox->isChecked());
    EXPECT_EQ(form.TargetComboBox->currentText(), "Banner");
    Type(form.NameEdit, "News");
    Type(form.URLEdit, "news.html");
    // Return in an edit accepts the dialog as if OK had been pressed.
    QTest::keyClick(form.URLEdit, Qt::Key_Return);
  });
  // With no description, the onMouseOver part is left out.
  EXPECT_EQ(Run(mcURL), TMarkupInsert::Replace("<a href=\"news.html\" target=\"Banner\">News</a>"));
}

TEST_F(MarkupForms, LinkDialogWithAnEmptyNameGivesAnEmptyLinkText) {
  Settings.URLDialog = true;
  WhenShown<TURLForm>([](TURLForm& form) {
    Type(form.URLEdit, "a.html");
    Click(form.OKButton);
  });
  // With no target, no description and an empty name, only HREF is written and the link text is
  // empty.
  EXPECT_EQ(Run(mcURL), TMarkupInsert::Replace("<A HREF=\"a.html\"></A>"));
}

// ---- the project's page list for Relative URL

class RelativeLinks : public MarkupForms {
 protected:
  // Writes settings for one project whose root is the temporary directory, plus its page list. The
  // list names pages\about.htm before index.htm, yet the test expects about.htm in the second row,
  // so the dialog's order does not follow the file's. The open document lies in pages/ inside the
  // root.
  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    Home.WriteFile("VESNOR.INI", "[WebManager]\nProjectCount=1\nCurrentProject=1\n[Project1]\nName=Site\nRoot=" +
                                     Root.path().toLocal8Bit() + "\n");
    Home.WriteFile("P1.INI", "[AllHTML]\npages\\about.htm=\nindex.htm=\n");
    Frame.Project().SetSettingsFile(Home.Path("VESNOR.INI"));
    ASSERT_EQ(Frame.Project().Number, 1);
    Window.Project = true;
    // With the document in pages/, the chosen pages\about.htm is linked as "about.html", without
    // its folder.
    Window.File = Root.filePath("pages/index.htm");
  }
  // The directory and the pages written into it are removed when the fixture ends.
  QTemporaryDir Root;
};

TEST_F(RelativeLinks, ThePageChosenInTheListIsLinkedFromTheDocument) {
  WhenShown<TSelectFileForm>([](TSelectFileForm& form) {
    EXPECT_EQ(form.windowTitle(), "Select File for linking");
    ASSERT_EQ(form.ListBox1->count(), 2);
    EXPECT_EQ(form.ListBox1->item(1)->text(), "pages\\about.htm");
    // Rows are painted on the list's viewport, so the click goes there at the centre of row 1.
    const QRect row = form.ListBox1->visualItemRect(form.ListBox1->item(1));
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {}, row.center());
    Click(form.OKButton);
  });
  // Relative links wrap the selection in an opening and a closing tag, instead of replacing it.
  EXPECT_EQ(Run(mcRelativeURL), TMarkupInsert::Wrap("<A HREF=\"about.html\">", "</A>"));
}

TEST_F(RelativeLinks, CancelledListInsertsNothing) {
  WhenShown<TSelectFileForm>([](TSelectFileForm& form) { Click(form.CancelButton); });
  // A default TMarkupInsert stands for nothing inserted.
  EXPECT_EQ(Run(mcRelativeURL), TMarkupInsert());
}

// ---- the image dialog

TEST_F(MarkupForms, ImageDialogShowsTheSourceAndSizeAndGivesTheTagOfItsEntries) {
  Settings.ImageDialog = true;
  UsePage();
  const QString image = Home.Path("Logo.png");
  // Creates a real 12 by 34 image, so the dialog can read its size from the file.
  ASSERT_TRUE(QImage(12, 34, QImage::Format_RGB32).save(image));
  // The command asks for the image file before the dialog opens; the prompter answers with this
  // path.
  Prompter.AnswerOpen({image});
  WhenShown<TImageForm>([&](TImageForm& form) {
    EXPECT_EQ(form.windowTitle(), "Image Settings");
    // The page lies outside any project, so the source is shown as a file URL.
    EXPECT_EQ(form.FileEdit->text(), FileUrl(image));
    EXPECT_EQ(form.WidthEdit->text(), "12");
    EXPECT_EQ(form.HeightEdit->text(), "34");
    EXPECT_EQ(form.TextEdit->text(), "");
    EXPECT_EQ(form.ComboBox1->currentText(), "");
    // The spacing and border spins stay disabled at 0 until their tick box is set.
    for (QSpinBox* spin : {form.HSpaceSpin, form.VSpaceSpin, form.BorderSpin}) {
      EXPECT_FALSE(spin->isEnabled());
      EXPECT_EQ(spin->value(), 0);
    }
    Type(form.TextEdit, "Our logo");
    Type(form.ComboBox1->lineEdit(), "left");
    Click(form.HSpaceCheckBox);
    EXPECT_TRUE(form.HSpaceSpin->isEnabled());
    Type(form.HSpaceSpin, 5);
    Click(form.BorderCheckBox);
    Type(form.BorderSpin, 2);
    Click(form.OKButton);
  });
  // Attributes come out in a fixed order: HEIGHT, WIDTH, ALIGN, BORDER, HSPACE, ALT. ALIGN and
  // BORDER are unquoted, and VSPACE is missing because its box was left off.
  EXPECT_EQ(Run(mcImage), TMarkupInsert::Wrap("<IMG SRC=\"" + FileUrl(image) +
                                                  "\" HEIGHT=\"34\" WIDTH=\"12\" ALIGN=left BORDER=2 HSPACE=\"5\" "
                                                  "ALT=\"Our logo\">",
                                              QString()));
}

TEST_F(MarkupForms, ImageDialogWithEmptyFieldsLeavesThemOut) {
  Settings.ImageDialog = true;
  UsePage();
  const QString image = Home.Path("photo.jpg");
  // The file holds no image data, so no size can be read and both size edits start empty.
  Home.WriteFile("photo.jpg", "not really a photo");
  Prompter.AnswerOpen({image});
  WhenShown<TImageForm>([](TImageForm& form) {
    EXPECT_EQ(form.WidthEdit->text(), "");
    EXPECT_EQ(form.HeightEdit->text(), "");
    Click(form.OKButton);
  });
  // Each empty field is left out, leaving only SRC.
  EXPECT_EQ(Run(mcImage), TMarkupInsert::Wrap("<IMG SRC=\"" + FileUrl(image) + "\">", QString()));
}

// ---- the rule dialog

TEST_F(MarkupForms, RuleDialogStartsAsDescribedAndOKGivesTheRule) {
  // The rule command opens its dialog without any setting.
  WhenShown<THRForm>([](THRForm& form) {
    EXPECT_EQ(form.windowTitle(), "Horizontal Rule");
    ExpectCentred(form);
    EXPECT_FALSE(form.SizeCheckBox->isChecked());
    EXPECT_FALSE(form.SizeEdit->isEnabled());
    EXPECT_EQ(form.SizeEdit->text(), "5");
    EXPECT_TRUE(form.WidthCheckBox->isChecked());
    EXPECT_EQ(form.WidthComboBox1->currentText(), "9");
    EXPECT_EQ(form.WidthComboBox2->currentText(), "0");
    // The first list holds the tens digit 1 to 9 and the second the units digit 0 to 9, so the
    // starting 9 and 0 make the 90% below.
    EXPECT_EQ(form.WidthComboBox1->count(), 9);
    EXPECT_EQ(form.WidthComboBox2->count(), 10);
    EXPECT_TRUE(form.AlignCheckBox->isChecked());
    EXPECT_EQ(form.AlignComboBox->currentText(), "center");
    EXPECT_FALSE(form.NoShadeCheckBox->isChecked());
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcHorizontalRulePlus), TMarkupInsert::Replace("<HR WIDTH=90% ALIGN=center>"));
}

TEST_F(MarkupForms, RuleDialogTakesDigitsOnlyForTheSizeAndEachBoxSwitchesItsAttribute) {
  Settings.CaseStyle = csLowerCase;
  WhenShown<THRForm>([](THRForm& form) {
    Click(form.SizeCheckBox);
    EXPECT_TRUE(form.SizeEdit->isEnabled());
    // The size edit accepts digits only, so "1x2-" leaves "12". One backspace then leaves "1".
    Type(form.SizeEdit, "1x2-");
    EXPECT_EQ(form.SizeEdit->text(), "12");
    QTest::keyClick(form.SizeEdit, Qt::Key_Backspace);
    EXPECT_EQ(form.SizeEdit->text(), "1");
    // A digit typed on a list chooses it.
    QTest::keyClicks(form.WidthComboBox1, "5");
    QTest::keyClicks(form.WidthComboBox2, "5");
    EXPECT_EQ(form.WidthComboBox1->currentText(), "5");
    // Unticking Align disables its list and drops ALIGN from the rule.
    Click(form.AlignCheckBox);
    EXPECT_FALSE(form.AlignComboBox->isEnabled());
    Click(form.NoShadeCheckBox);
    Click(form.OKButton);
  });
  // size=1, width=55% and noshade, in lower case; align is gone.
  EXPECT_EQ(Run(mcHorizontalRulePlus), TMarkupInsert::Replace("<hr size=1 width=55% noshade>"));
}

TEST_F(MarkupForms, RuleDialogWithEveryBoxOffGivesTheBareRule) {
  WhenShown<THRForm>([](THRForm& form) {
    // Size and NoShade already start off, so unticking Width and Align leaves no attribute at all.
    Click(form.WidthCheckBox);
    Click(form.AlignCheckBox);
    EXPECT_FALSE(form.WidthComboBox1->isEnabled());
    EXPECT_FALSE(form.WidthComboBox2->isEnabled());
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcHorizontalRulePlus), TMarkupInsert::Replace("<HR>"));
}

// ---- the colour dialog, font colour mode

TEST_F(MarkupForms, FontColourDialogStartsFromTheLastColourAndPureRedComesOutRed) {
  // The stored colour text is ordered blue, green, red, so the spins must read red 00, green 80
  // and blue FF.
  Frame.FontColorText() = "FF8000";  // blue FF, green 80, red 00
  WhenShown<TFontColorForm>([](TFontColorForm& form) {
    EXPECT_EQ(form.windowTitle(), "Font Color Assistant");
    // In font colour mode the form has no tab bar.
    EXPECT_EQ(form.Tabs, nullptr);
    EXPECT_EQ(form.RedSpin->value(), 0x00);
    EXPECT_EQ(form.GreenSpin->value(), 0x80);
    EXPECT_EQ(form.BlueSpin->value(), 0xFF);
    EXPECT_EQ(TextColor(form.FontSample), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(form.Preview->Background(), QColor(Qt::white));
    // Setting the spins recolours FontSample as they change.
    Type(form.RedSpin, 255);
    Type(form.GreenSpin, 0);
    Type(form.BlueSpin, 0);
    EXPECT_EQ(TextColor(form.FontSample), QColor(255, 0, 0));
    // The other samples keep a page's usual colours.
    EXPECT_EQ(TextColor(form.DefaultSample), QColor(0, 0, 0));
    Click(form.OKButton);
  });
  // The tag writes the colour as #RRGGBB, while the stored text keeps the reversed order: red FF
  // becomes "#FF0000" in the tag and "0000FF" in the frame.
  EXPECT_EQ(Run(mcFontColor), TMarkupInsert::Wrap("<FONT COLOR=\"#FF0000\">", "</FONT>"));
  EXPECT_EQ(Frame.FontColorText(), "0000FF");
}

TEST_F(MarkupForms, ChartSetsTheColourFromTheColourDialog) {
  // The project palette entries are passed to the colour prompt as ColorA, ColorB and so on.
  Frame.Project().Palette = QStringList{"0000FF", "00FF00"};
  // The answered integer has red in its low byte, so 0x336699 sets red 0x99, green 0x66 and blue
  // 0x33, which is #996633.
  Prompter.AnswerColor(TColorDialogResult{0x336699, {}});  // red 99, green 66, blue 33
  WhenShown<TFontColorForm>([this](TFontColorForm& form) {
    Click(form.ChartButton);
    ASSERT_EQ(Prompter.History().size(), 1u);
    // The colour prompt is given the form's current white as its starting colour.
    EXPECT_EQ(Prompter.History().back().Color.Color, 0xFFFFFFu);  // it starts from the current colour
    // The project's palette is offered as the custom colours.
    EXPECT_EQ(Prompter.History().back().Color.CustomColors, QStringList({"ColorA=0000FF", "ColorB=00FF00"}));
    EXPECT_EQ(form.RedSpin->value(), 0x99);
    EXPECT_EQ(form.GreenSpin->value(), 0x66);
    EXPECT_EQ(form.BlueSpin->value(), 0x33);
    EXPECT_EQ(TextColor(form.FontSample), QColor(0x99, 0x66, 0x33));
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcFontColor), TMarkupInsert::Wrap("<FONT COLOR=\"#996633\">", "</FONT>"));
}

TEST_F(MarkupForms, ChartCancelledKeepsTheColour) {
  // No answer from the prompt stands for a cancelled colour chart, so the spins stay at white.
  Prompter.AnswerColor(std::nullopt);
  WhenShown<TFontColorForm>([](TFontColorForm& form) {
    Click(form.ChartButton);
    EXPECT_EQ(form.RedSpin->value(), 255);
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcFontColor), TMarkupInsert::Wrap("<FONT COLOR=\"#FFFFFF\">", "</FONT>"));
}

// The body tag check runs before the dialog: a faulty tag shows what is
// wrong and the command's message, and no dialog opens.
struct TBadBodyCase {
  // The case's name, used in test names and in failure output.
  const char* Name;
  // The body tag that the window holds.
  const char* Body;
  // The first error message expected, matched exactly.
  const char* Fault;
};

// Only the name is printed, so a failing case is reported by its name.
void PrintTo(const TBadBodyCase& c, std::ostream* os) { *os << c.Name; }

class BodyTagCheck : public MarkupForms, public ::testing::WithParamInterface<TBadBodyCase> {};

// For each of the two commands, the specific fault and then the general message must show, in that
// order. No handler is queued, so a dialog that opened would fail in Serve.
TEST_P(BodyTagCheck, StopsBothColourCommandsWithItsMessages) {
  Window.Body = GetParam().Body;
  for (const TMarkupCommand command : {mcFontColor, mcDocumentColors}) {
    Prompter.ExpectMessage(GetParam().Fault, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
    Prompter.ExpectMessage("Found an error in the syntax of the body tag", TMsgDlgType::mtError, mbOK,
                           TModalResult::mrOk);
    EXPECT_EQ(Run(command), TMarkupInsert());
  }
  // A stopped command leaves the stored font colour at its white.
  EXPECT_EQ(Frame.FontColorText(), "FFFFFF");
}

// The fault texts repeat the value as the check read it, in lower case. In the short case that
// includes the closing quote and the spaces after it. An unclosed quote gives "Missing end quote".
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyTagCheck,
    ::testing::Values(TBadBodyCase{"not_hex", "<BODY BGCOLOR=\"#12G456\">", "#12g456 is not a correct hex value."},
                      TBadBodyCase{"short", "<BODY TEXT=\"#FFF\" LINK=\"#0000FF\">",
                                   "#fff\"  is not a correct hex value."},
                      TBadBodyCase{"missing_quote", "<BODY LINK=\"#0000FF VLINK=\"#800080\">", "Missing end quote"},
                      TBadBodyCase{"background_unquoted", "<BODY BACKGROUND=\"bg.gif>", "Missing end quote"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MarkupForms, SoundBodyTagOpensTheDialog) {
  // A well-formed lower-case body tag lets the font colour dialog open, still starting from the
  // stored white.
  Window.Body = "<body bgcolor=\"#FFFFFF\" text=\"#000000\">";
  WhenShown<TFontColorForm>([](TFontColorForm& form) { Click(form.OKButton); });
  EXPECT_EQ(Run(mcFontColor), TMarkupInsert::Wrap("<FONT COLOR=\"#FFFFFF\">", "</FONT>"));
}

// ---- the colour dialog, document mode

TEST_F(MarkupForms, DocumentColoursShowTheBodyTagsColoursPerTabAndOKGivesTheNewBodyTag) {
  // The body has BGCOLOR, TEXT and LINK only; ALINK and VLINK start from the form's own values.
  Window.Body = "<BODY BGCOLOR=\"#FFFF00\" TEXT=\"#000080\" LINK=\"#00FF00\">";
  Window.DocumentTitle = "Our Club";
  WhenShown<TFontColorForm>([](TFontColorForm& form) {
    EXPECT_EQ(form.windowTitle(), "Document Colors Assistant");
    ASSERT_NE(form.Tabs, nullptr);
    // The ct values are used below as tab indexes, which assumes they follow this tab order.
    ASSERT_EQ(form.Tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(form.Tabs->tabText(i), QStringList({"Wall", "Text", "Link", "ALink", "VLink", "Image"})[i]);
    EXPECT_EQ(form.TitleLabel->text(), "Our Club");
    EXPECT_TRUE(form.TitleLabel->isVisibleTo(&form));
    // The Wall tab first, with the background's colour.
    EXPECT_EQ(form.Tabs->currentIndex(), 0);
    // The Wall tab loads BGCOLOR #FFFF00 into the spins.
    EXPECT_EQ(form.RedSpin->value(), 255);
    EXPECT_EQ(form.GreenSpin->value(), 255);
    EXPECT_EQ(form.BlueSpin->value(), 0);
    EXPECT_EQ(form.Preview->Background(), QColor(255, 255, 0));
    EXPECT_EQ(TextColor(form.DefaultSample), QColor(0, 0, 0x80));
    EXPECT_EQ(TextColor(form.LinkSample), QColor(0, 255, 0));
    // Choosing a tab loads its colour; the spins then colour its element.
    QTest::mouseClick(form.Tabs, Qt::LeftButton, {}, form.Tabs->tabRect(ctText).center());
    EXPECT_EQ(form.BlueSpin->value(), 0x80);
    Type(form.BlueSpin, 255);
    EXPECT_EQ(TextColor(form.DefaultSample), QColor(0, 0, 255));
    EXPECT_EQ(form.Preview->Background(), QColor(255, 255, 0));
    // VLink is absent from the body and starts at 80, 00, 80. Green 0x80 then makes it grey
    // #808080.
    QTest::mouseClick(form.Tabs, Qt::LeftButton, {}, form.Tabs->tabRect(ctVLink).center());
    EXPECT_EQ(form.RedSpin->value(), 0x80);
    EXPECT_EQ(form.BlueSpin->value(), 0x80);
    Type(form.GreenSpin, 0x80);
    EXPECT_EQ(TextColor(form.VisitedSample), QColor(0x80, 0x80, 0x80));
    Click(form.OKButton);
  });
  // All five colours are written, including ALINK and VLINK, which were absent before. BodyTag
  // gives the whole new body tag.
  EXPECT_EQ(Run(mcDocumentColors),
            TMarkupInsert::BodyTag(
                "<BODY BGCOLOR=\"#FFFF00\" TEXT=\"#0000FF\" LINK=\"#00FF00\" ALINK=\"#FF0000\" VLINK=\"#808080\">"));
}

TEST_F(MarkupForms, DocumentWithoutABackgroundColourStartsTheWallWhite) {
  // Without BGCOLOR the wall starts white, and without a title the title label is hidden.
  Window.Body = "<BODY TEXT=\"#000000\">";
  WhenShown<TFontColorForm>([](TFontColorForm& form) {
    EXPECT_EQ(form.RedSpin->value(), 255);
    EXPECT_EQ(form.GreenSpin->value(), 255);
    EXPECT_EQ(form.BlueSpin->value(), 255);
    EXPECT_EQ(form.Preview->Background(), QColor(Qt::white));
    EXPECT_FALSE(form.TitleLabel->isVisibleTo(&form));
    Click(form.CancelButton);
  });
  EXPECT_EQ(Run(mcDocumentColors), TMarkupInsert());
}

TEST_F(MarkupForms, ImageTabChoosesTheBackgroundAndThePreviewShowsIt) {
  // The image is a real 8 by 8 tile, so the preview can load it.
  UsePage();
  const QString image = Home.Path("Tiles.png");
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(Qt::darkGreen);
  ASSERT_TRUE(tile.save(image));
  Prompter.AnswerOpen({image});
  WhenShown<TFontColorForm>([&](TFontColorForm& form) {
    EXPECT_TRUE(form.Preview->Image().isNull());
    // Clicking the Image tab asks for a file through the open prompt, with the image filter,
    // instead of showing the spins for a colour.
    QTest::mouseClick(form.Tabs, Qt::LeftButton, {}, form.Tabs->tabRect(ctImage).center());
    ASSERT_EQ(Prompter.History().size(), 1u);
    EXPECT_EQ(Prompter.History().back().Kind, test::TPromptKind::Open);
    EXPECT_EQ(Prompter.History().back().File.Filter, markuptexts::ImageFilter);
    EXPECT_FALSE(form.Preview->Image().isNull());
    // The spins stay on the colour tab they showed.
    EXPECT_EQ(form.Tabs->currentIndex(), int(ctWall));
    Click(form.OKButton);
  });
  const TMarkupInsert insert = Run(mcDocumentColors);
  EXPECT_EQ(insert.Kind, TInsertKind::ikSetBodyTag);
  // Only the start of the tag is checked. The two spaces after BODY are part of the expected text.
  EXPECT_TRUE(insert.Open.startsWith("<BODY  BACKGROUND=\"" + FileUrl(image) + "\" BGCOLOR=\"#FFFFFF\""))
      << insert.Open.toStdString();
}

TEST_F(MarkupForms, ImageTabOfAnUnnamedProjectWindowAsksToSaveFirst) {
  // A project window with no file name cannot resolve a background, so the Image tab shows
  // SaveFirstMessage and asks for no file.
  Window.Project = true;
  Prompter.ExpectMessage(Context.SaveFirstMessage, TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  WhenShown<TFontColorForm>([](TFontColorForm& form) {
    QTest::mouseClick(form.Tabs, Qt::LeftButton, {}, form.Tabs->tabRect(ctImage).center());
    EXPECT_EQ(form.Tabs->currentIndex(), int(ctWall));
    Click(form.OKButton);
  });
  // With nothing changed, the tag holds the form's starting values for all five colours.
  EXPECT_EQ(Run(mcDocumentColors),
            TMarkupInsert::BodyTag(
                "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" ALINK=\"#FF0000\" VLINK=\"#800080\">"));
}

// ---- the input field dialog

TEST_F(MarkupForms, InputFieldTypesShowTheirFields) {
  WhenShown<TFormsInputForm>([](TFormsInputForm& form) {
    EXPECT_EQ(form.windowTitle(), "Input Field");
    // There is one radio button for each type that the logic defines, and the first one starts
    // checked.
    ASSERT_EQ(form.TypeButtons.size(), TFormsInputFormLogic::Types().size());
    EXPECT_TRUE(form.TypeButtons.front()->isChecked());
    // SizeEdit and SizeByEdit are both governed by ifSize.
    const std::vector<std::pair<TInputField, QWidget*>> fields{
        {ifName, form.NameEdit},   {ifValue, form.ValueEdit},         {ifSize, form.SizeEdit},
        {ifSize, form.SizeByEdit}, {ifMaxLength, form.MaxLengthEdit}, {ifChecked, form.CheckedCheckBox}};
    for (const TInputTypeDef& def : TFormsInputFormLogic::Types()) {
      // Buttons are indexed by each type's value, so these values must run over the button
      // positions.
      QRadioButton* button = form.TypeButtons.at(std::size_t(def.Type));
      EXPECT_EQ(button->text(), def.Caption);
      Click(button);
      // Each widget is visible exactly when its bit is in the chosen type's field mask.
      for (const auto& [field, widget] : fields)
        EXPECT_EQ(widget->isVisibleTo(&form), (def.Fields & field) != 0)
            << def.Caption << " " << widget->objectName().toStdString();
    }
    Click(form.CancelButton);
  });
  EXPECT_EQ(Run(mcInput), TMarkupInsert());
}

TEST_F(MarkupForms, InputFieldOfTypeSubmitGivesItsValueOnly) {
  WhenShown<TFormsInputForm>([](TFormsInputForm& form) {
    Type(form.NameEdit, "ignored");
    // SUBMIT shows no name field, so the name typed before the switch is left out.
    Click(form.TypeButtons.at(itSubmit));
    Type(form.ValueEdit, "Go");
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcInput), TMarkupInsert::Wrap("<INPUT TYPE=\"SUBMIT\" VALUE=\"Go\">", QString()));
}

// TEXT is the first type, so it is already chosen.
TEST_F(MarkupForms, InputFieldOfTypeTextWritesEveryShownFieldAlsoWhenEmpty) {
  WhenShown<TFormsInputForm>([](TFormsInputForm& form) {
    Type(form.NameEdit, "city");
    Type(form.SizeEdit, "20");
    Type(form.MaxLengthEdit, "40");
    Click(form.OKButton);
  });
  // The empty VALUE is still written, because TEXT shows that field. The expected text is matched
  // as is, comma included.
  EXPECT_EQ(Run(mcInput),
            TMarkupInsert::Wrap("<INPUT TYPE=\"TEXT\" NAME=\"city\" VALUE=\"\" SIZE=20, MAXLENGTH=40>", QString()));
}

TEST_F(MarkupForms, InputFieldCheckboxTicked) {
  WhenShown<TFormsInputForm>([](TFormsInputForm& form) {
    Click(form.TypeButtons.at(itCheckbox));
    Type(form.NameEdit, "agree");
    Type(form.ValueEdit, "yes");
    // A ticked Checked box adds a bare CHECKED.
    Click(form.CheckedCheckBox);
    Click(form.OKButton);
  });
  EXPECT_EQ(Run(mcInput),
            TMarkupInsert::Wrap("<INPUT TYPE=\"CHECKBOX\" NAME=\"agree\" VALUE=\"yes\" CHECKED>", QString()));
}

// ---- the special character dialog

struct TCharacterCase {
  const char* Name;
  // The button is found by this entity, through test::CharacterIndex.
  const char* Entity;  // the button's
  Qt::MouseButton Button;
  // The entity expected in place of the selection.
  const char* Inserted;
};

void PrintTo(const TCharacterCase& c, std::ostream* os) { *os << c.Name; }

class Characters : public MarkupForms, public ::testing::WithParamInterface<TCharacterCase> {};

TEST_P(Characters, ThePressedButtonsEntityReplacesTheSelection) {
  const TCharacterCase& c = GetParam();
  // A selection is made so that the Replace result shows the character replacing it.
  Window.Select("e");
  WhenShown<TExtendedForm>([&c](TExtendedForm& form) {
    QTest::mouseClick(form.Buttons.at(test::CharacterIndex(c.Entity)), c.Button);
    // A single press closes the dialog.
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_EQ(Run(mcCharacters), TMarkupInsert::Replace(c.Inserted));
}

// The right button gives the capital entity: &eacute; becomes &Eacute; and &aelig; becomes
// &AElig;. &amp; gives the same entity with either button.
INSTANTIATE_TEST_SUITE_P(Cases, Characters,
                         ::testing::Values(TCharacterCase{"e_acute_left", "&eacute;", Qt::LeftButton, "&eacute;"},
                                           TCharacterCase{"e_acute_right", "&eacute;", Qt::RightButton, "&Eacute;"},
                                           TCharacterCase{"thorn_right", "&thorn;", Qt::RightButton, "&THORN;"},
                                           TCharacterCase{"ae_right", "&aelig;", Qt::RightButton, "&AElig;"},
                                           TCharacterCase{"ampersand_left", "&amp;", Qt::LeftButton, "&amp;"},
                                           TCharacterCase{"ampersand_right", "&amp;", Qt::RightButton, "&amp;"},
                                           TCharacterCase{"registered_left", "&reg;", Qt::LeftButton, "&reg;"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without a mouse: Tab to a button, Space for the character, Shift+Space,
// Shift+Enter or the menu key for its capital.
TEST_F(MarkupForms, TheKeyboardChoosesACharacterOrItsCapital) {
  struct TRow {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Inserted;
  };
  const TRow rows[] = {
      {"Space", Qt::Key_Space, Qt::NoModifier, "&eacute;"},
      {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, "&Eacute;"},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, "&Eacute;"},
      {"menu key", Qt::Key_Menu, Qt::NoModifier, "&Eacute;"},
  };
  // Each row runs the command again, with its own selection and handler queued before Run.
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    Window.Select("e");
    WhenShown<TExtendedForm>([&row](TExtendedForm& form) {
      TCharButton* button = form.Buttons.at(test::CharacterIndex("&eacute;"));
      // Focus is set first so that the key reaches this button.
      button->setFocus();
      QTest::keyClick(button, row.Key, row.Modifiers);
      EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(Run(mcCharacters), TMarkupInsert::Replace(row.Inserted));
  }
}

TEST_F(MarkupForms, SpecialCharacterButtonsShowTheirCharacters) {
  WhenShown<TExtendedForm>([](TExtendedForm& form) {
    EXPECT_EQ(form.windowTitle(), "Extended Characters");
    EXPECT_EQ(form.toolTip(), "Use right mousebutton for uppercase");
    const auto chars = TExtendedFormLogic::Characters();
    ASSERT_EQ(form.Buttons.size(), chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
      QString shown = form.Buttons[i]->text();
      // A literal "&" in a button's text is written as "&&", because a single one marks a
      // mnemonic. It is undone before comparing with the code point.
      shown.replace("&&", "&");
      EXPECT_EQ(shown, QString::fromUcs4(&chars[i].Shown, 1)) << chars[i].Entity;
      EXPECT_EQ(form.Buttons[i]->toolTip(), chars[i].Entity);
    }
    // A click between the buttons closes the dialog without a character.
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(1, 1));
  });
  EXPECT_EQ(Run(mcCharacters), TMarkupInsert());
}

// ---- Cancel and Escape

struct TCancelCase {
  const char* Name;
  TMarkupCommand Command;
  // Escape instead of the Cancel button.
  bool Escape;  // Escape instead of the Cancel button
};

void PrintTo(const TCancelCase& c, std::ostream* os) { *os << c.Name; }

class Cancelled : public MarkupForms, public ::testing::WithParamInterface<TCancelCase> {};

TEST_P(Cancelled, ADialogClosedWithoutOKInsertsNothing) {
  const TCancelCase& c = GetParam();
  // Both settings are on so that the link and image commands open their dialogs.
  Settings.URLDialog = true;
  Settings.ImageDialog = true;
  UsePage();
  Window.Select("text");
  // The target is kept to show that a cancelled link dialog leaves the window's target unchanged.
  const TLinkTarget target = Window.Target;
  // The image command first asks for a file, so it gets an answer. The file only needs to exist.
  if (c.Command == mcImage) {
    Home.WriteFile("a.gif", "GIF89a");
    Prompter.AnswerOpen({Home.Path("a.gif")});
  }
  // Accepts whatever dialog opens, since each case runs a different command.
  WhenAnyShown([&c](QWidget* shown) {
    auto* dialog = qobject_cast<QDialog*>(shown);
    ASSERT_NE(dialog, nullptr);
    // Something typed first is dropped with the dialog.
    if (auto* edit = dialog->findChild<QLineEdit*>()) QTest::keyClicks(edit, "x");
    if (c.Escape) {
      QTest::keyClick(dialog, Qt::Key_Escape);
    } else {
      // Found by object name, so each dialog's Cancel button must be named CancelButton.
      auto* cancel = dialog->findChild<QPushButton*>("CancelButton");
      ASSERT_NE(cancel, nullptr);
      Click(cancel);
    }
    EXPECT_FALSE(dialog->isVisible());
  });
  EXPECT_EQ(Run(c.Command), TMarkupInsert());
  // Neither the stored font colour nor the link target changes.
  EXPECT_EQ(Frame.FontColorText(), "FFFFFF");
  EXPECT_EQ(Window.Target, target);
}

INSTANTIATE_TEST_SUITE_P(Cases, Cancelled,
                         ::testing::Values(TCancelCase{"link", mcURL, false}, TCancelCase{"link_escape", mcURL, true},
                                           TCancelCase{"image", mcImage, false},
                                           TCancelCase{"rule", mcHorizontalRulePlus, false},
                                           TCancelCase{"rule_escape", mcHorizontalRulePlus, true},
                                           TCancelCase{"font_colour", mcFontColor, false},
                                           TCancelCase{"document_colours", mcDocumentColors, true},
                                           TCancelCase{"input_field", mcInput, false},
                                           TCancelCase{"characters_escape", mcCharacters, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor

namespace vesnor {
namespace {

// Pictures of each dialog, made when VESNOR_SHOT_DIR names a directory.
TEST(MarkupFormShots, Screenshots) {
  // The test is skipped unless the variable names a directory.
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  // Forms here are built directly from their logic objects, with no fixture, command or frame.
  test::TScriptedPrompter prompter;
  // Shows the form, processes events so that layout and painting take place, saves a grab of it as
  // name.png and closes it.
  const auto shoot = [&dir](QDialog& form, const char* name) {
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/" + name + ".png"));
    form.reject();
  };
  TURLFormLogic link("Home page", {true, "_top"});
  link.URL = "https://www.example.org/index.html";
  link.Description = "Back to the start";
  TURLForm urlForm(link);
  shoot(urlForm, "link");
  TImageFormLogic image("../img/logo.gif", TImageSize{120, 45});
  image.Text = "Our logo";
  image.HSpaceOn = true;
  image.HSpace = 4;
  TImageForm imageForm(image);
  shoot(imageForm, "image");
  THRFormLogic rule;
  THRForm ruleForm(rule);
  shoot(ruleForm, "rule");
  // In the blue, green, red order, "0000C0" opens with red 0xC0, green 0 and blue 0.
  TFontColorFormLogic font = TFontColorFormLogic::ForFontColor("0000C0");
  TFontColorForm fontForm(font, prompter, {});
  shoot(fontForm, "fontcolour");
  TFontColorFormLogic document = TFontColorFormLogic::ForDocument(
      "<BODY BGCOLOR=\"#FFFFE0\" TEXT=\"#000080\" LINK=\"#008000\">", "Our Club's Home Page", QString());
  TFontColorForm documentForm(document, prompter, {});
  shoot(documentForm, "documentcolours");
  QTemporaryDir images;
  QImage tile(16, 16, QImage::Format_RGB32);
  tile.fill(QColor(0xE0, 0xF0, 0xE0));
  // A diagonal line makes each tile visible in the preview.
  for (int i = 0; i < 16; ++i) tile.setPixelColor(i, i, QColor(0xC0, 0xD8, 0xC0));
  ASSERT_TRUE(tile.save(images.filePath("tile.png")));
  // Reuses the document logic with a background attribute set, so the preview shows the tile.
  document.BackgroundAttribute = BackgroundAttributeText(FileUrl(images.filePath("tile.png")), csUpperCase);
  TFontColorForm backgroundForm(document, prompter, {});
  shoot(backgroundForm, "documentcolours-background");
  TFormsInputFormLogic input;
  TFormsInputForm inputForm(input);
  shoot(inputForm, "inputfield");
  // The same logic with the checkbox type shows that type's fields.
  input.Type = itCheckbox;
  TFormsInputForm checkboxForm(input);
  shoot(checkboxForm, "inputfield-checkbox");
  TExtendedFormLogic characters;
  TExtendedForm charactersForm(characters);
  shoot(charactersForm, "characters");
}

}  // namespace
}  // namespace vesnor
