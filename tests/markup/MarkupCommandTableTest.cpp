// The markup commands' handlers in the command table, over a main window and
// an editor window without widgets: what each kind of result does to the
// window, the settings and dialogs each run takes, and the windows that take
// nothing.
#include "markup/MarkupCommandTable.h"

#include "markup/MarkupMenus.h"
#include "markup/MarkupTexts.h"

#include "MarkupRig.h"
#include "TestFrame.h"

namespace vesnor::test {
namespace {

// An editor window that composes markup, as the real one does.
class TMarkupChild : public TTestChild, public TMarkupWindow {
 public:
  QString FileName() const override { return TTestChild::FileName(); }
  bool InProject() const override { return Tag() == 1; }
  bool HasSelection() const override { return !Selected.isEmpty(); }
  QString SelText() const override { return TTestChild::SelText(); }
  QString BodyTag() const override { return TTestChild::BodyTag(); }
  QString Title() const override { return TTestChild::Title(); }
  TLineEnd LineEnd() const override { return End; }
  TLinkTarget& LinkTarget() override { return Target; }
  bool SaveFirst() override {
    ++SaveFirstCount;
    return !Name.isEmpty();
  }

  void SetInProject(bool on) { TTestChild::InProject = on; }

  TLineEnd End = TLineEnd::leCRLF;
  TLinkTarget Target;
  int SaveFirstCount = 0;
};

class MarkupCommandTable : public ::testing::Test {
 protected:
  TTestFrame Frame;
  TMarkupChild Window;
  TMarkupSettings Settings;
  TScriptedMarkupDialogs Dialogs;
  int SettingsRead = 0;
  int DialogsMade = 0;
  int TableRuns = 0;

  // The rows as the main window adds them, the table assistant with a
  // handler of its own; then the markup handlers.
  void Install(bool withDialogs = true) {
    for (const TMarkupMenuItem& item : MarkupMenuItems())
      Frame.Commands().Add({MarkupCommandId(item.Command), when::Window, {}, {}});
    Frame.Commands().SetHandler(MarkupCommandId(TMarkupCommand::mcTableAssistant),
                                [this](TFrameContext&, TChildWindow*) { ++TableRuns; });
    TMarkupSources sources;
    sources.Settings = [this](TFrameContext&) {
      ++SettingsRead;
      return Settings;
    };
    sources.SaveFirstMessage = QStringLiteral("Save first");
    if (withDialogs)
      sources.Dialogs = [this](TFrameContext&) -> std::unique_ptr<TMarkupDialogs> {
        ++DialogsMade;
        return std::make_unique<TForwardingMarkupDialogs>(Dialogs);
      };
    InstallMarkupCommands(Frame.Commands(), sources);
    Frame.Windows.push_back(&Window);
    Frame.Active = &Window;
  }

  void Run(TMarkupCommand command, TChildWindow* window) { Frame.Commands().Run(MarkupCommandId(command), window); }
  void Run(TMarkupCommand command) { Run(command, &Window); }
};

TEST_F(MarkupCommandTable, EveryMarkupCommandRunsWhileAWindowIsOpenAndTheTableKeepsItsOwn) {
  Install();
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    EXPECT_TRUE(Frame.Commands().Enabled(MarkupCommandId(item.Command), &Window)) << item.Name;
    EXPECT_FALSE(Frame.Commands().Enabled(MarkupCommandId(item.Command), nullptr)) << item.Name;
  }
  Run(TMarkupCommand::mcTableAssistant);
  EXPECT_EQ(TableRuns, 1);
  EXPECT_EQ(Window.Text, "");
}

TEST_F(MarkupCommandTable, EachKindOfResultReachesTheWindow) {
  Install();
  Settings.CaseStyle = csLowerCase;
  Window.Selected = "two";
  Run(TMarkupCommand::mcBold);
  EXPECT_EQ(Window.Text, "<b>two</b>");

  Window.Selected = "x";
  Run(TMarkupCommand::mcListItem);
  EXPECT_EQ(Window.Text, "<b>two</b><LI>");

  Run(TMarkupCommand::mcNumbered);
  Run(TMarkupCommand::mcBulleted);
  Run(TMarkupCommand::mcDefinition);
  EXPECT_EQ(Window.Lists, (std::vector<QString>{"numbered", "bulleted", "definition"}));

  Window.Body = "<BODY>";
  Dialogs.FontColor = [](TFontColorFormLogic& form) {
    form.SelectTab(ctText);
    form.SetCurrent(0x0000FF);
    return true;
  };
  Run(TMarkupCommand::mcDocumentColors);
  EXPECT_EQ(Window.Body,
            "<body bgcolor=\"#FFFFFF\" text=\"#FF0000\" link=\"#0000FF\" alink=\"#FF0000\" vlink=\"#800080\">");
  EXPECT_TRUE(Frame.Script().Done());
}

TEST_F(MarkupCommandTable, ARefusedTextIsToldAndNothingChanges) {
  Install();
  Window.Selected = "two";
  Dialogs.HR = [](THRFormLogic& form) {
    form.SizeOn = true;
    form.Size = QString(260, '7');
    return true;
  };
  Frame.Script().ExpectMessage(markuptexts::TooLongToInsert(260 + 33), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Run(TMarkupCommand::mcHorizontalRulePlus);
  EXPECT_EQ(Window.Text, "");
  EXPECT_EQ(Window.Selected, "two");
}

// The user may change a setting between two commands: each takes them as
// they are then, and gets dialogs of its own.
TEST_F(MarkupCommandTable, EachRunTakesTheSettingsAndDialogsOfItsMoment) {
  Install();
  Run(TMarkupCommand::mcHeader1);
  Settings.CaseStyle = csLowerCase;
  Run(TMarkupCommand::mcHeader1);
  EXPECT_EQ(Window.Text, "<H1></H1><h1></h1>");
  EXPECT_EQ(SettingsRead, 2);
  EXPECT_EQ(DialogsMade, 2);
}

TEST_F(MarkupCommandTable, WithoutDialogsEveryDialogIsCancelled) {
  Install(false);
  Settings.URLDialog = true;
  Window.Body = "<BODY>";
  Window.SetInProject(true);
  Window.Name = "/site/a.htm";
  for (const TMarkupCommand command :
       {TMarkupCommand::mcURL, TMarkupCommand::mcRelativeURL, TMarkupCommand::mcHorizontalRulePlus,
        TMarkupCommand::mcInput, TMarkupCommand::mcCharacters, TMarkupCommand::mcFontColor,
        TMarkupCommand::mcDocumentColors})
    Run(command);
  EXPECT_EQ(Window.Text, "");
  EXPECT_EQ(Window.Body, "<BODY>");
  EXPECT_EQ(Frame.FontColorText(), "FFFFFF");
}

// The save-first step is the window's: it knows how it saves.
TEST_F(MarkupCommandTable, AnUnnamedProjectWindowIsAskedToSaveFirst) {
  Install();
  Window.SetInProject(true);
  Run(TMarkupCommand::mcImage);
  Run(TMarkupCommand::mcRelativeURL);
  Run(TMarkupCommand::mcBodyDefault);
  EXPECT_EQ(Window.SaveFirstCount, 3);
  EXPECT_EQ(Window.Text, "");
}

TEST_F(MarkupCommandTable, AWindowThatComposesNoMarkupOrHasGoneGetsNothing) {
  Install();
  TTestChild plain;
  Frame.Windows.push_back(&plain);
  Run(TMarkupCommand::mcBold, &plain);
  EXPECT_EQ(plain.Text, "");

  // The window closes while the dialog shows.
  Settings.URLDialog = true;
  Dialogs.URL = [this](TURLFormLogic& form) {
    form.URL = "a.html";
    std::erase(Frame.Windows, &Window);
    return true;
  };
  Run(TMarkupCommand::mcURL);
  EXPECT_EQ(Window.Text, "");
}

}  // namespace
}  // namespace vesnor::test
