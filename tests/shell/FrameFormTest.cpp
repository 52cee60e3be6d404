// The main window driven as a user would: menus, projects menu, colour bar,
// tab set, toolbar sections, status panel, and the settings written at the end.
#include "shell/FrameForm.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "project/ProjectMan.h"
#include "project/RootDir.h"
#include "shell/ColorBar.h"
#include "shell/EditorSettingsForm.h"
#include "shell/StatusPanel.h"

#include "FrameParts.h"
#include "PlainChild.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace vesnor {
namespace {

using namespace test;

using test::TPlainChild;
using test::TScriptedPrompter;
using test::TTestHome;

// The message the frame shows whenever it ends its start without a current project.
const QString NoDefaultProject = QStringLiteral("No default project available.");

// Shared fixture. Each test writes VESNOR.INI into a test home, builds a frame with Make, and
// checks widgets or the INI. Destroying Frame writes its settings back.
class FrameTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TFrameForm> Frame;

  // The site root of projects 1 and 2, under the test home.
  QString Root() const { return Home.Dir() + "site"; }

  // Three projects; the first is current, with a web address and a palette.
  void WriteProjects(const QByteArray& extra = {}, const QByteArray& palette = "0000FF,00FF00") {
    QDir().mkpath(Root() + "/pages");
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nProjectCount=3\r\nCurrentProject=1\r\n"
                   "OFFSETY=20\r\nOFFSETX=30\r\nHeight=400\r\nWidth=760\r\n" +
                       extra + "[Project1]\r\nName=Home\r\nRoot=" + Root().toUtf8() +
                       "\r\nHTML=Project_Root:\\pages\r\nImages=Project_Root:\\\r\n"
                       "WWW=http://www.example.nl/\r\nPalette=" +
                       palette +
                       "\r\n"
                       "[Project2]\r\nName=Club\r\nRoot=" +
                       Root().toUtf8() + "\r\n[Project3]\r\nName=Shop\r\n");
  }

  // Construction loads the settings and the project and may show messages, so Prompter
  // expectations must be queued before calling.
  TFrameForm& Make(TFrameServices services = {}) {
    Frame = std::make_unique<TFrameForm>(Prompter, std::move(services));
    return *Frame;
  }

  // Plugs in a factory of plain editor windows; without it NewChild and OpenChild have nothing to
  // create.
  TFrameServices WithChildren() {
    TFrameServices s;
    s.NewChildWindow = test::PlainChildFactory();
    return s;
  }

  // The new window is the last in Children(). dynamic_cast yields null if another kind was
  // created.
  TPlainChild* NewChild() {
    Frame->NewChild(false);
    return dynamic_cast<TPlainChild*>(Frame->Children().back());
  }

  // Clicks on panels, and checks of isVisible, need the frame actually shown, and the first show
  // also reopens retained files.
  void Show() {
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
  }

  // Menu items are found by object name; the result is null if no action has that name.
  QAction* Item(const char* name) { return Frame->findChild<QAction*>(name); }

  // Closed windows and switched projects go through deferred deletion. Sending those events now
  // lets Children() and the tab set reflect the close.
  static void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// ---------------------------------------------------------------- menus

struct TMenuRow {
  const char* Name;
  const char* Caption;
  const char* Shortcut;
  bool ProjectItem;  // hidden until a project is loaded
  bool Enabled;      // with no dialogs and no editor windows plugged in
};

void PrintTo(const TMenuRow& r, std::ostream* os) { *os << r.Name; }

// With no services plugged in, only Exit, Editor, the three language items and About are enabled.
const TMenuRow MenuRows[] = {
    {"SelectProject1", "Project &Manager...", "", false, false},
    {"NewProjectFile1", "&New Project File", "Ctrl+N", true, false},
    {"SelectProjectFile1", "&Open Project File...", "Ctrl+O", true, false},
    {"AddFile1", "A&dd File...", "", true, false},
    {"RemoveFile1", "&Remove File...", "", true, false},
    {"NewFile1", "Ne&w File", "", false, false},
    {"OpenFile1", "O&pen File...", "", false, false},
    {"Upload1", "&Upload...", "", false, false},
    {"Exit1", "E&xit", "", false, true},
    {"Find1", "&Find", "Ctrl+F", false, false},
    {"Replace1", "&Replace", "Ctrl+R", false, false},
    {"FileAssembly1", "File &Assembly", "F4", false, false},
    {"Browsers1", "&Browsers...", "", false, false},
    {"Editor1", "&Editor...", "", false, true},
    {"Tile1", "&Tile", "", false, false},
    {"Cascade1", "&Cascade", "", false, false},
    {"ArrangeIcons1", "&Arrange Icons", "", false, false},
    {"Index1", "&Index", "", false, false},
    {"American1", "&American", "", false, true},
    {"English1", "&English", "", false, true},
    {"Dutch1", "&Nederlands", "", false, true},
    {"About1", "&About", "", false, true},
};

class FrameMenus : public FrameTest, public ::testing::WithParamInterface<TMenuRow> {};

TEST_P(FrameMenus, CaptionShortcutAndStateWithAndWithoutProject) {
  const TMenuRow& row = GetParam();
  // Each pass writes its own INI, builds a frame, checks the item and destroys the frame. The INI
  // it writes at the end is replaced before the next build.
  for (const bool project : {true, false}) {
    SCOPED_TRACE(project ? "with project" : "without project");
    if (project) {
      WriteProjects();
    } else {
      // Three projects but no CurrentProject, so the frame starts without a project and says so.
      Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=3\r\n");
      Prompter.ExpectMessage(NoDefaultProject);
    }
    Make();
    QAction* item = Item(row.Name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), row.Caption);
    EXPECT_EQ(item->shortcut().toString().toStdString(), row.Shortcut);
    // Project items are hidden until a project loads; the others are visible in both passes.
    EXPECT_EQ(item->isVisible(), project || !row.ProjectItem);
    EXPECT_EQ(item->isEnabled(), row.Enabled);
    Frame.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(Items, FrameMenus, ::testing::ValuesIn(MenuRows),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FrameTest, SearchMenuAndCaptionFollowTheProject) {
  WriteProjects();
  Make();
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Home]");
  EXPECT_TRUE(Menu(*Frame, "Search1")->menuAction()->isVisible());
  // The open-file dialog starts in the project's HTML folder, here Root()/pages.
  EXPECT_EQ(Frame->OpenDialogDir(), Frame->Project().HTMLDirectory());
  Frame.reset();

  // One project and no CurrentProject: no project loads, and the Search menu is hidden with the
  // project items.
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=1\r\n");
  Prompter.ExpectMessage(NoDefaultProject);
  Make();
  EXPECT_EQ(Frame->windowTitle(), "Vesnor");
  EXPECT_FALSE(Menu(*Frame, "Search1")->menuAction()->isVisible());
}

TEST_F(FrameTest, MenuBarOrder) {
  WriteProjects();
  Make();
  QStringList titles;
  for (QAction* a : Frame->menuBar()->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Search", "&Options", "&Window", "&Help"}));
}

TEST_F(FrameTest, PluggedInDialogsEnableTheirItems) {
  WriteProjects();
  int calls = 0;
  TFrameServices s = WithChildren();
  // The chained assignment gives the same counting function to three services, so each trigger
  // below adds one to calls.
  s.Browsers = s.ProjectFind = s.ProjectReplace = [&calls](TFrameContext&) { ++calls; };
  s.ProjectManager = [&calls](TFrameContext&) {
    ++calls;
    return TProjectManResult{};
  };
  Make(std::move(s));
  for (const char* name :
       {"SelectProject1", "NewProjectFile1", "AddFile1", "NewFile1", "OpenFile1", "Find1", "Replace1", "Browsers1"})
    EXPECT_TRUE(Item(name)->isEnabled()) << name;
  // Four triggers on four plugged-in services should give exactly four calls.
  for (const char* name : {"SelectProject1", "Browsers1", "Find1", "Replace1"}) Item(name)->trigger();
  EXPECT_EQ(calls, 4);
}

// ---------------------------------------------------------------- first run

TEST_F(FrameTest, FirstRunWithoutAssistantIsNotOk) {
  // No INI at all is a first run. Without a GettingStarted service the frame shows "Not ok." and
  // then the no-default-project message, in that order.
  Prompter.ExpectMessage("Not ok.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage(NoDefaultProject);
  Make();
  EXPECT_EQ(Frame->windowTitle(), "Vesnor");
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(FrameTest, FirstRunAssistantRunsBeforeTheProjectLoads) {
  bool ran = false;
  TFrameServices s;
  s.GettingStarted = [&](TPrompter&, QWidget*) {
    ran = true;
    // The assistant's writes must be read after it returns. The frame's title then names Project1
    // even though ProjectCount is set to 1 afterwards.
    WriteProjects();  // as the assistant writes the first project
    TProfileFile(Home.Path("VESNOR.INI")).WriteInteger("WebManager", "ProjectCount", 1);
    return true;
  };
  Make(std::move(s));
  EXPECT_TRUE(ran);
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Home]");
}

// A first start sizes the frame to three quarters of the available screen and centres it. On
// 1920×1040 at the origin, the size is 1440×780 at (240, 130), using integer division.
TEST_F(FrameTest, FirstStartOpensAtThreeQuartersOfTheScreen) {
  Prompter.ExpectMessage("Not ok.");
  Prompter.ExpectMessage(NoDefaultProject);
  Make();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(Frame->size(), QSize(screen.width() * 3 / 4, screen.height() * 3 / 4));
  EXPECT_EQ(Frame->pos(), QPoint(screen.x() + screen.width() / 8, screen.y() + screen.height() / 8));
}

TEST_F(FrameTest, FirstRunCancelledAssistantSaysNotOk) {
  TFrameServices s;
  // A cancelled assistant leads to the same two messages as having none.
  s.GettingStarted = [](TPrompter&, QWidget*) { return false; };
  Prompter.ExpectMessage("Not ok.");
  Prompter.ExpectMessage(NoDefaultProject);
  Make(std::move(s));
}

// ---------------------------------------------------------------- projects menu

QStringList Captions(QMenu* menu) {
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text() + (a->isEnabled() ? "" : " (disabled)");
  return texts;
}

TEST_F(FrameTest, ProjectsMenuSwitchesProjects) {
  WriteProjects();
  Make(WithChildren());
  // The current project's entry is disabled; choosing it again would change nothing.
  EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home (disabled)", "Club", "Shop"}));
  NewChild();
  NewChild();
  // actions()[1] is Club; switching closes both editor windows and empties the tab set.
  Menu(*Frame, "ProjectsPopup")->actions()[1]->trigger();
  ProcessDeletes();
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Club]");
  EXPECT_EQ(Frame->Project().Number, 2);
  EXPECT_TRUE(Frame->Children().empty());
  EXPECT_EQ(TabSet(*Frame)->count(), 0);
  // The new CurrentProject is written to the INI at once, not only at program end.
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadInteger("WebManager", "CurrentProject", 0), 2);
  EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home", "Club (disabled)", "Shop"}));

  // Opening the menu reads the names afresh.
  TProfileFile(Home.Path("VESNOR.INI")).WriteString("Project3", "Name", "Store");
  // Emitting aboutToShow rebuilds the menu without popping it up.
  emit Menu(*Frame, "ProjectsPopup")->aboutToShow();
  EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home", "Club (disabled)", "Store"}));
}

// The project manager's OK on another project switches the windows to it;
// the project object was switched by the dialog already.
TEST_F(FrameTest, ProjectManagerAppliesTheProjectChosenThere) {
  WriteProjects();
  TFrameServices s = WithChildren();
  // The real project manager dialog, so the test drives its list and OK button.
  s.ProjectManager = ShowProjectMan;
  Make(std::move(s));
  NewChild();
  ASSERT_TRUE(Item("SelectProject1")->isEnabled());
  bool driven = false;
  // The timer fires inside the dialog's modal loop, started by the trigger below, where the dialog
  // is the active modal widget.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<TProjectMan*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->ProjectList->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the user's choice is sent by hand.
    emit dialog->ProjectList->activated(1);
    QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
    driven = true;
  });
  Item("SelectProject1")->trigger();
  ProcessDeletes();
  EXPECT_TRUE(driven);
  EXPECT_EQ(Frame->Project().Number, 2);
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Club]");
  EXPECT_TRUE(Frame->Children().empty());
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadInteger("WebManager", "CurrentProject", 0), 2);
  EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home", "Club (disabled)", "Shop"}));
}

// With RetainOpenFiles=1, each project keeps its open files in an OpenProjectNFiles section keyed
// by full path with empty values.
TEST_F(FrameTest, SwitchingKeepsEachProjectsOpenFiles) {
  WriteProjects("RetainOpenFiles=1\r\n");
  QDir().mkpath(Root());
  Home.WriteFile("site/a.htm", "a");
  Home.WriteFile("site/b.htm", "b");
  TProfileFile(Home.Path("VESNOR.INI")).WriteString("OpenProject1Files", Root() + "/a.htm", "");
  TProfileFile(Home.Path("VESNOR.INI")).WriteString("OpenProject2Files", Root() + "/b.htm", "");
  Make(WithChildren());
  // Retained files are reopened on the first show, so Children() is empty before this.
  Show();
  ASSERT_EQ(Frame->Children().size(), 1u);
  EXPECT_EQ(Frame->Children()[0]->FileName(), Root() + "/a.htm");
  // Switching closes project 1's window and opens project 2's list, while project 1's section
  // keeps a.htm.
  Frame->SwitchProject(2);
  ProcessDeletes();
  ASSERT_EQ(Frame->Children().size(), 1u);
  EXPECT_EQ(Frame->Children()[0]->FileName(), Root() + "/b.htm");
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadSection("OpenProject1Files"), QStringList{Root() + "/a.htm"});
}

// Choosing a project from the projects menu while none is current works as
// any other switch: the caption names it, its retained files open, and the
// next program end keeps them for the run after.
TEST_F(FrameTest, ProjectsMenuSwitchesFromNoProject) {
  QDir().mkpath(Root());
  Home.WriteFile("site/a.htm", "a");
  // A Latin-1 name, created by its bytes: no QString names it for Qt.
  const QString latin = Root() + TextFromBytes("/lat\xE9.htm");
  // TextFromBytes turns the raw name into a QString, and FileSystemName gives back the bytes for
  // open(). The single byte "l" is checked after the file is reopened.
  const int fd = ::open(FileSystemName(latin).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "l", 1), 1);
  ::close(fd);
  // ProjectCount is far above the two sections written, yet the menu lists just Home and Club.
  // With no CurrentProject nothing loads, and Project1's Root points nowhere.
  Home.WriteFile("VESNOR.INI",
                 "[WebManager]\r\nProjectCount=200000\r\nRetainOpenFiles=1\r\n"
                 "[Project1]\r\nName=Home\r\nRoot=/nowhere\r\n"
                 "[Project2]\r\nName=Club\r\nRoot=" +
                     Root().toUtf8() +
                     "\r\n"
                     "[OpenProject2Files]\r\n" +
                     Root().toUtf8() + "/a.htm=\r\n" + Root().toUtf8() + "/lat\xE9.htm=\r\n");
  Prompter.ExpectMessage(NoDefaultProject);
  Make(WithChildren());
  Show();
  EXPECT_EQ(Frame->windowTitle(), "Vesnor");
  EXPECT_TRUE(Frame->Children().empty());

  // The user opens the menu on the path panel and picks the second project.
  QTimer::singleShot(0, [this] {
    ASSERT_TRUE(Menu(*Frame, "ProjectsPopup")->isVisible());
    EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home", "Club"}));
    QTest::keyClick(Menu(*Frame, "ProjectsPopup"), Qt::Key_Down);
    QTest::keyClick(Menu(*Frame, "ProjectsPopup"), Qt::Key_Down);
    QTest::keyClick(Menu(*Frame, "ProjectsPopup"), Qt::Key_Return);
  });
  QTest::mouseClick(Panel(*Frame, "PathNamePanel"), Qt::RightButton);
  // Gives the popup's queued events and the project switch time to finish before checking.
  QTest::qWait(50);
  ProcessDeletes();

  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Club]");
  EXPECT_FALSE(Frame->Project().NoProject);
  EXPECT_TRUE(Frame->ProjectItemsShown());
  // Both retained files open in the order listed, the Latin-1 one under the same QString the test
  // built.
  ASSERT_EQ(Frame->Children().size(), 2u);
  EXPECT_EQ(Frame->Children()[0]->FileName(), Root() + "/a.htm");
  EXPECT_EQ(Frame->Children()[1]->FileName(), latin);
  EXPECT_EQ(static_cast<TPlainChild*>(Frame->Children()[1])->toPlainText(), "l");
  // Tag 0 is the not-a-project-file case of FramePath, so the path is shown plainly. The byte that
  // is not UTF-8 appears in the panel as the text \xE9.
  Frame->ShowPath(0, latin);
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "  " + Root() + "/lat\\xE9.htm");
  EXPECT_EQ(Captions(Menu(*Frame, "ProjectsPopup")), QStringList({"Home", "Club (disabled)"}));
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadInteger("WebManager", "CurrentProject", 0), 2);

  // Destroying the frame writes the settings. The raw-byte key comes back exactly as it was read,
  // and ReadNames maps it to the same QString.
  Frame.reset();
  EXPECT_TRUE(Prompter.Done());
  const QByteArray text = Home.ReadFile("VESNOR.INI");
  EXPECT_TRUE(text.contains("[OpenProject2Files]\r\n" + Root().toUtf8() + "/a.htm=\r\n" + Root().toUtf8() +
                            "/lat\xE9.htm=\r\n"))
      << text.toStdString();
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadNames("OpenProject2Files"),
            QStringList({Root() + "/a.htm", latin}));
}

TEST_F(FrameTest, RightClickOnThePathPanelOpensTheProjectsMenu) {
  WriteProjects();
  Make();
  Show();
  QTimer::singleShot(0, [this] {
    EXPECT_TRUE(Menu(*Frame, "ProjectsPopup")->isVisible());
    // Closing the popup lets the mouseClick below return.
    Menu(*Frame, "ProjectsPopup")->close();
  });
  QTest::mouseClick(Panel(*Frame, "PathNamePanel"), Qt::RightButton);
  // Lets the zero timer fire and the popup close before the frame is destroyed.
  QTest::qWait(20);
}

TEST_F(FrameTest, WithoutProjectsThePathPanelShowsNoMenu) {
  Prompter.ExpectMessage("Not ok.");
  Prompter.ExpectMessage(NoDefaultProject);
  Make();
  Show();
  QTest::mouseClick(Panel(*Frame, "PathNamePanel"), Qt::RightButton);
  EXPECT_FALSE(Menu(*Frame, "ProjectsPopup")->isVisible());
}

// ---------------------------------------------------------------- first showing

TEST_F(FrameTest, FirstShowReopensRetainedFilesAndDropsMissingOnes) {
  WriteProjects();
  QDir().mkpath(Root());
  for (const char* name : {"one.htm", "three.htm"}) Home.WriteFile(QString("site/") + name, "x");
  TProfileFile ini(Home.Path("VESNOR.INI"));
  for (const char* name : {"one.htm", "two.htm", "three.htm"})
    ini.WriteString("OpenProject1Files", Root() + "/" + name, "");
  Prompter.ExpectMessage(Root() + "/two.htm does not exist anymore and has been removed from the projectlist.",
                         TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Make(WithChildren());
  Show();
  ASSERT_EQ(Frame->Children().size(), 2u);
  // The first reopened window carries tag 1.
  EXPECT_EQ(Frame->Children()[0]->Tag(), 1);
  // With an editor window open, the edit toolbar section shows.
  EXPECT_TRUE(Section(*Frame, "EditSection")->isVisible());
  Frame.reset();
  EXPECT_EQ(ini.ReadSection("OpenProject1Files"), QStringList({Root() + "/one.htm", Root() + "/three.htm"}));
}

// ---------------------------------------------------------------- tab set and editor windows

TEST_F(FrameTest, TabsFollowTheEditorWindows) {
  WriteProjects();
  Make(WithChildren());
  Show();
  TPlainChild* first = NewChild();
  TPlainChild* second = NewChild();
  TPlainChild* third = NewChild();
  // Each new window adds a tab and selects it, so the third window's tab is current at index 2.
  EXPECT_EQ(TabSet(*Frame)->count(), 3);
  EXPECT_EQ(TabSet(*Frame)->currentIndex(), 2);
  EXPECT_EQ(Frame->TabNumberOf(third), 2);
  // Closing the middle window removes its tab, and the third window's tab moves from 2 to 1.
  Frame->SubWindowOf(second)->close();
  ProcessDeletes();
  EXPECT_EQ(TabSet(*Frame)->count(), 2);
  EXPECT_EQ(Frame->TabNumberOf(first), 0);
  EXPECT_EQ(Frame->TabNumberOf(third), 1);
  MdiArea(*Frame)->setActiveSubWindow(Frame->SubWindowOf(first));
  EXPECT_EQ(TabSet(*Frame)->currentIndex(), 0);
  // A click on a tab activates its window, and the reverse holds too. TabSwitching is false again
  // once the click has been handled.
  QTest::mouseClick(TabSet(*Frame), Qt::LeftButton, {}, TabSet(*Frame)->tabRect(1).center());
  EXPECT_EQ(MdiArea(*Frame)->activeSubWindow(), Frame->SubWindowOf(third));
  EXPECT_FALSE(Frame->TabSwitching());
}

TEST_F(FrameTest, WindowMenuListsTheEditorWindows) {
  WriteProjects();
  Make(WithChildren());
  Show();
  TPlainChild* first = NewChild();
  NewChild();
  // The Window menu is rebuilt on aboutToShow: three fixed items, a separator, then a numbered
  // entry per editor window.
  emit Menu(*Frame, "Window1")->aboutToShow();
  QStringList texts;
  for (QAction* a : Menu(*Frame, "Window1")->actions())
    if (!a->isSeparator()) texts << a->text();
  EXPECT_EQ(texts, QStringList({"&Tile", "&Cascade", "&Arrange Icons", "&1 Untitled", "&2 Untitled"}));
  EXPECT_TRUE(Item("Tile1")->isEnabled());
  // Index 4 skips the three fixed items and the separator, so it is the first window's entry.
  Menu(*Frame, "Window1")->actions().at(4)->trigger();
  EXPECT_EQ(MdiArea(*Frame)->activeSubWindow(), Frame->SubWindowOf(first));
  emit Menu(*Frame, "Window1")->aboutToShow();  // rebuilt, not appended
  // Rebuilding replaces the window entries: 3 items + separator + 2 windows = 6.
  EXPECT_EQ(Menu(*Frame, "Window1")->actions().size(), 6);
}

TEST_F(FrameTest, FirstWindowOpensMaximizedWhenTheSettingSaysSo) {
  WriteProjects("ChildMaximized=1\r\n");
  Make(WithChildren());
  Show();
  TPlainChild* first = NewChild();
  EXPECT_TRUE(Frame->SubWindowOf(first)->isMaximized());
}

TEST_F(FrameTest, TabOperationsAndTheBugreport) {
  WriteProjects();
  Make();
  // AddTab returns the new tab's index and selects it.
  EXPECT_EQ(Frame->AddTab("a.htm"), 0);
  EXPECT_EQ(Frame->AddTab("b.htm"), 1);
  EXPECT_EQ(TabSet(*Frame)->currentIndex(), 1);
  Frame->RenameTab(0, "c.htm");
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "c.htm");
  Frame->SelectTab(0);
  EXPECT_EQ(TabSet(*Frame)->currentIndex(), 0);
  // An index past the tab count is reported as an error message and removes nothing.
  Prompter.ExpectMessage("Bugreport: With a FileTabs count of 2, FileTab 5 does not exist.", TMsgDlgType::mtError, mbOK,
                         TModalResult::mrOk);
  Frame->RemoveTab(5);
  EXPECT_EQ(TabSet(*Frame)->count(), 2);
  // Removing tab 0 shifts the rest down, so b.htm becomes tab 0.
  Frame->RemoveTab(0);
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "b.htm");
}

TEST_F(FrameTest, ToolbarSectionsOnlyWhileEditorWindowsAreOpen) {
  WriteProjects();
  Make(WithChildren());
  Show();
  for (QToolBar* s : {Section(*Frame, "EditSection"), Section(*Frame, "TagSection"), Section(*Frame, "LinkSection"),
                      Section(*Frame, "UserSection")})
    EXPECT_FALSE(s->isVisible()) << s->objectName().toStdString();
  TPlainChild* child = NewChild();
  for (QToolBar* s : {Section(*Frame, "EditSection"), Section(*Frame, "TagSection"), Section(*Frame, "LinkSection"),
                      Section(*Frame, "UserSection")})
    EXPECT_TRUE(s->isVisible()) << s->objectName().toStdString();
  EXPECT_FALSE(Section(*Frame, "ReplaceSection")->isVisible());
  // Without the upload service neither its item nor its button works.
  EXPECT_FALSE(Item("Upload1")->isEnabled());
  EXPECT_FALSE(Frame->findChild<QToolButton*>("FTPButton")->isEnabled());

  // The buttons run the active window's commands; the markup buttons run
  // the markup commands, which a plain window does not take.
  child->setPlainText("text");
  // With all text selected, UpdateStates enables Cut before the button is clicked.
  child->selectAll();
  Frame->Commands().UpdateStates();
  QTest::mouseClick(Button(*Frame, "CutButton"), Qt::LeftButton);
  QTest::mouseClick(Button(*Frame, "EraseButton"), Qt::LeftButton);
  EXPECT_TRUE(Button(*Frame, "StyleButton1")->isEnabled());
  QTest::mouseClick(Button(*Frame, "StyleButton1"), Qt::LeftButton);
  // The plain child records the commands it receives. The StyleButton1 click adds nothing after
  // cmRemoveTags.
  EXPECT_EQ(child->Commands, (std::vector<TCommand>{TCommand::cmCut, TCommand::cmRemoveTags}));

  // The panels are filled by hand to show that closing the last window clears them.
  Panel(*Frame, "LineCounter")->setText("Line 1 Char 0");
  Panel(*Frame, "PathNamePanel")->setText("  x");
  Frame->SubWindowOf(child)->close();
  ProcessDeletes();
  for (QToolBar* s : {Section(*Frame, "EditSection"), Section(*Frame, "TagSection"), Section(*Frame, "LinkSection"),
                      Section(*Frame, "UserSection")})
    EXPECT_FALSE(s->isVisible()) << s->objectName().toStdString();
  EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "");
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), "");
}

// A null Hint or Caption skips that check for the row.
struct TButtonRow {
  const char* Name;
  const char* Hint;
  const char* Caption;
};

TEST_F(FrameTest, ToolbarButtonHintsAndCaptions) {
  WriteProjects();
  Make();
  const TButtonRow rows[] = {
      {"CutButton", "Cut", nullptr},
      {"CopyButton", "Copy", nullptr},
      {"PasteButton", "Paste", nullptr},
      {"EraseButton", "Remove tags", nullptr},
      {"TestButton", "Test", nullptr},
      {"FTPButton", "Upload", nullptr},
      {"FileButton1", "Add file to project", nullptr},
      {"FileButton2", "New project file", nullptr},
      {"FileButton3", "Open project file", nullptr},
      {"FileButton4", "Save file", nullptr},
      {"StyleButton1", "Bold", nullptr},
      {"StyleButton2", "Italic", nullptr},
      {"StyleButton3", "Underline", nullptr},
      {"StyleButton4", "Center", nullptr},
      {"H1Button", "Header 1", nullptr},
      {"H4Button", "Header 4", nullptr},
      {"F1Button", nullptr, "-2"},
      {"F2Button", nullptr, "-1"},
      {"F4Button", nullptr, "+1"},
      {"F5Button", nullptr, "+2"},
      {"F6Button", nullptr, "+3"},
      {"F7Button", nullptr, "+4"},
      {"FormButton1", "Form", nullptr},
      {"FormButton2", "Input field", nullptr},
      {"FormButton3", "Text", nullptr},
      {"FormButton4", "Selection", nullptr},
      {"FormButton5", "Option (part of selection)", nullptr},
      {"TableButton1", "Table", nullptr},
      {"TableButton2", "Table row with cell", nullptr},
      {"TableButton3", "Table cell", nullptr},
      {"ListButton1", "Numbered list", nullptr},
      {"ListButton2", "Bulleted list", nullptr},
      {"ListButton3", "List item", nullptr},
      {"ListButton4", "Definition list", nullptr},
      {"ParagraphButton1", "Line break", "&LB"},
      {"ParagraphButton2", "Paragraph", nullptr},
      {"ParagraphButton3", "Horizontal rule", nullptr},
      {"LinkButton1", "Name", nullptr},
      {"LinkButton2", "Mail me!", nullptr},
      {"LinkButton3", "Newsgroup", nullptr},
      {"LinkButton4", "URL", nullptr},
      {"LinkButton5", "Local link", nullptr},
      {"LinkButton6", "Image", nullptr},
      {"UserButton1", "Preformatted, click right to customize", "U1"},
      {"UserButton4", nullptr, "U4"},
      {"UserDefButton", "User defined tagbar", nullptr},
  };
  for (const TButtonRow& r : rows) {
    auto* button = Frame->findChild<QToolButton*>(r.Name);
    ASSERT_NE(button, nullptr) << r.Name;
    if (r.Hint) {
      EXPECT_EQ(button->toolTip().toStdString(), r.Hint) << r.Name;
    }
    if (r.Caption) {
      EXPECT_EQ(button->text().toStdString(), r.Caption) << r.Name;
    }
  }
}

TEST_F(FrameTest, UserButtonsInsertTheirTagsAsWritten) {
  // Hint1, OpenTag1 and CloseTag1 replace the first user button's defaults; the second button
  // keeps its own.
  WriteProjects("[UserDefined]\r\nHint1=Quote\r\nOpenTag1=<q class=x>\r\nCloseTag1=</q>\r\n");
  Make(WithChildren());
  Show();
  EXPECT_EQ(UserButton(*Frame, 0)->toolTip(), "Quote");
  EXPECT_EQ(UserButton(*Frame, 1)->toolTip(), "Definition list, click right to customize");
  TPlainChild* child = NewChild();
  QTest::mouseClick(UserButton(*Frame, 0), Qt::LeftButton);
  // The open and close tags are inserted exactly as written, with no change of case.
  EXPECT_EQ(child->toPlainText(), "<q class=x></q>");
  EXPECT_EQ(child->LastCaretOffset, 0);
  // "^p" is inserted literally.
  Frame->InsertUserTags("^p", "");
  EXPECT_EQ(child->toPlainText(), "<q class=x></q>^p");
}

TEST_F(FrameTest, InsertPanelClickTogglesTheInsertMode) {
  WriteProjects();
  Make(WithChildren());
  Show();
  TPlainChild* child = NewChild();
  EXPECT_EQ(Panel(*Frame, "InsertPanel")->text(), "  Insert");
  QTest::mouseClick(Panel(*Frame, "InsertPanel"), Qt::LeftButton);
  // A click on the Insert panel switches the active window to overwrite mode.
  EXPECT_TRUE(child->overwriteMode());
}

TEST_F(FrameTest, MaximizedCount) {
  WriteProjects();
  Make();
  // Any count above zero sets ChildMaximized, and zero clears it and the count.
  Frame->SetMaximizedCount(2);
  EXPECT_TRUE(Frame->Settings().ChildMaximized);
  Frame->SetMaximizedCount(0);
  EXPECT_FALSE(Frame->Settings().ChildMaximized);
  EXPECT_EQ(Frame->MaximizedCount(), 0);
}

TEST_F(FrameTest, KillChildClosesTheWindowOfAFileIgnoringCase) {
  WriteProjects();
  QDir().mkpath(Root());
  Home.WriteFile("site/Page.htm", "x");
  // The scripted answer stands in for the open-file dialog that OpenChild shows.
  Prompter.AnswerOpen({Root() + "/Page.htm"});
  Make(WithChildren());
  Show();
  Frame->OpenChild();
  ASSERT_EQ(Frame->Children().size(), 1u);
  EXPECT_EQ(TabSet(*Frame)->tabText(0), "Page.htm");  // the tab follows the window's caption
  // The name differs from the open file only in case and still closes its window.
  Frame->KillChild(Root() + "/PAGE.HTM");
  ProcessDeletes();
  EXPECT_TRUE(Frame->Children().empty());
}

// ---------------------------------------------------------------- colour bar

QByteArray SixteenColors() {
  // Builds 16 entries "0A0B00" to "0A0B0F": entry i ends in i as two upper-case hex digits, so
  // entry 3 is "0A0B03".
  QStringList entries;
  for (int i = 0; i < 16; ++i) entries << QString("0A0B%1").arg(i, 2, 16, QChar('0')).toUpper();
  return entries.join(',').toLatin1();
}

TEST_F(FrameTest, PaletteClickInsertsTheCellUnderTheMouse) {
  WriteProjects("ColorBar=160\r\n", SixteenColors());
  Make(WithChildren());
  Show();
  ASSERT_EQ(PaintBox1(*Frame)->width(), 160);
  int cell = 0;
  // With a 160-pixel bar the cell width puts x=35 in cell 3.
  ASSERT_TRUE(Frame->Project().PaletteCellWidth(160, cell));
  EXPECT_EQ(35 / cell, 3);
  TPlainChild* child = NewChild();
  QTest::mouseClick(PaintBox1(*Frame), Qt::LeftButton, {}, QPoint(35, 5));
  // Entry 3, "0A0B03", is inserted with its byte pairs reversed as "030b0a".
  EXPECT_EQ(child->toPlainText(), "030b0a");  // entry 3, in HTML order, lower case (CaseStyle 2)

  // Switching to background colour unchecks the colour-only choice; with CaseStyle 0 the insert is
  // an upper-case BGCOLOR attribute.
  PaintBox1(*Frame)->AsBgcolor1->trigger();
  EXPECT_FALSE(PaintBox1(*Frame)->ColorOnly1->isChecked());
  Frame->Settings().Editor.CaseStyle = 0;
  child->clear();
  QTest::mouseClick(PaintBox1(*Frame), Qt::LeftButton, {}, QPoint(0, 5));
  // x=0 is entry 0, "0A0B00", inserted reversed as #000B0A.
  EXPECT_EQ(child->toPlainText(), "BGCOLOR=\"#000B0A\"");
}

TEST_F(FrameTest, PaletteClickWithoutColorsExplainsAddColor) {
  WriteProjects("ColorBar=160\r\n", "");
  Make(WithChildren());
  Show();
  // Without an editor window a click on the bar does nothing and shows no message.
  QTest::mouseClick(PaintBox1(*Frame), Qt::LeftButton, {}, QPoint(35, 5));  // no editor window: nothing
  NewChild();
  Prompter.ExpectMessage("Try the Add item on the mouse menu and choose up to 16 colors.", TMsgDlgType::mtInformation,
                         mbOK, TModalResult::mrOk);
  // With a window but an empty palette, the click explains how to add colours.
  QTest::mouseClick(PaintBox1(*Frame), Qt::LeftButton, {}, QPoint(35, 5));
}

TEST_F(FrameTest, AddColorDropsUnassignedWhite) {
  WriteProjects();
  Make();
  TColorDialogResult answer;
  // Both FFFFFFFF entries and the plain FFFFFF are dropped, and each kept colour is reported in
  // its own message. The new palette replaces the old one rather than extending it.
  answer.CustomColors = {"ColorA=0000FF", "ColorB=FFFFFFFF", "ColorC=FFFFFF", "ColorD=123456", "ColorE=FFFFFFFF"};
  Prompter.AnswerColor(answer);
  Prompter.ExpectMessage("/0000FF/");
  Prompter.ExpectMessage("/123456/");
  PaintBox1(*Frame)->AddColor1->trigger();
  EXPECT_EQ(Frame->Project().Palette, QStringList({"0000FF", "123456"}));
  const auto& asked = Prompter.History().front().Color;
  // The dialog is given the current palette as ColorA, ColorB, … and opened in full.
  EXPECT_EQ(asked.CustomColors, QStringList({"ColorA=0000FF", "ColorB=00FF00"}));
  EXPECT_TRUE(asked.FullOpen);

  Prompter.AnswerColor(std::nullopt);  // cancelled: the palette stays
  PaintBox1(*Frame)->AddColor1->trigger();
  EXPECT_EQ(Frame->Project().Palette, QStringList({"0000FF", "123456"}));
}

TEST_F(FrameTest, DragPanelResizesTheColorBar) {
  WriteProjects("ColorBar=40\r\n");
  Make();
  Show();
  QWidget* drag = StatusPanel(*Frame)->DragPanel;
  const int barLeft = PaintBox1(*Frame)->x();
  QTest::mousePress(drag, Qt::LeftButton, {}, QPoint(5, 5));
  // A hand-built move with the left button held and the global position 60 pixels to the right
  // drags the panel.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), drag->mapToGlobal(QPointF(5, 5)) + QPointF(60, 0), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(drag, &move);
  QTest::mouseRelease(drag, Qt::LeftButton);
  // Expected width is the press point in status-panel coordinates plus the 60-pixel drag, minus
  // the bar's left edge. It is written to ColorBar at program end.
  const int expected = drag->mapTo(StatusPanel(*Frame), QPoint(5, 5)).x() + 60 - barLeft;
  EXPECT_EQ(StatusPanel(*Frame)->ColorBarWidth(), expected);
  Frame.reset();
  EXPECT_EQ(TProfileFile(Home.Path("VESNOR.INI")).ReadInteger("WebManager", "ColorBar", -1), expected);
}

// ---------------------------------------------------------------- status panel services

TEST_F(FrameTest, ModifiedPanelRightClickShowsTheProjectData) {
  WriteProjects();
  // With the HTML folder at the root, no folder lines appear in the message after the root.
  TProfileFile(Home.Path("VESNOR.INI")).WriteString("Project1", "HTML", "Project_Root:\\");
  Make();
  Show();
  Prompter.ExpectMessage("This project's main data...\r\n\r\nHome\r\n" + Frame->Project().Root + "\r\n\r\n\r\n",
                         TMsgDlgType::mtCustom, mbOK, TModalResult::mrOk);
  QTest::mouseClick(Panel(*Frame, "ModifiedPanel"), Qt::RightButton);
  QTest::mouseClick(Panel(*Frame, "ModifiedPanel"), Qt::LeftButton);  // nothing
}

// The line panel shows a line number of a large file whole, and a longer
// text still whole; the panels beside it keep their places.
TEST_F(FrameTest, LineCounterShowsLongTextsWhole) {
  WriteProjects();
  Make();
  Show();
  TStatusLabel* lineCounter = Panel(*Frame, "LineCounter");
  for (const char* text : {"Line 6168095 Char 12", "Line 2147483647 Char 300000000"}) {
    lineCounter->setText(text);
    QApplication::processEvents();
    // The width needed is the text's advance plus the margin on each side.
    const int needed = lineCounter->fontMetrics().horizontalAdvance(text) + 2 * lineCounter->margin();
    EXPECT_GE(lineCounter->contentsRect().width(), needed) << text;
    // The panel to the right starts at or after the counter's right edge, so a long text does not
    // overlap it.
    EXPECT_GE(Panel(*Frame, "ModifiedPanel")->x(), lineCounter->geometry().right()) << text;
  }
}

TEST_F(FrameTest, LineCounterRightClickShowsNothing) {
  WriteProjects();
  Make(WithChildren());
  Show();
  // Covered both without and with an editor window: the right click leaves the outline menu empty
  // and hidden and the text unchanged.
  for (bool withWindow : {false, true}) {
    if (withWindow) NewChild();
    Panel(*Frame, "LineCounter")->setText("Line 3 Char 1");
    QTest::mouseClick(Panel(*Frame, "LineCounter"), Qt::RightButton);
    EXPECT_TRUE(Menu(*Frame, "OutlinePopup")->actions().isEmpty());
    EXPECT_FALSE(Menu(*Frame, "OutlinePopup")->isVisible());
    EXPECT_EQ(Panel(*Frame, "LineCounter")->text(), "Line 3 Char 1");
    EXPECT_EQ(Panel(*Frame, "LineCounter")->toolTip(), "Click right for object outline");
  }
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->toolTip(), "Click right for projects menu");
}

struct TPathCase {
  const char* Name;
  int Project;
  int Tag;
  bool FakeWWW;
  const char* Shown;  // after the root
};

void PrintTo(const TPathCase& c, std::ostream* os) { *os << c.Name; }

class FramePath : public FrameTest, public ::testing::WithParamInterface<TPathCase> {};

TEST_P(FramePath, ShowsTheWebAddressOrThePath) {
  const TPathCase& c = GetParam();
  WriteProjects();
  Make();
  if (c.Project != 1) Frame->SwitchProject(c.Project);
  Frame->Settings().Editor.FakeWWW = c.FakeWWW;
  Frame->ShowPath(c.Tag, Root() + "/pages/a.htm");
  // Web-address cases are compared whole, the others as Root() plus the path after it.
  const QString expected = QString(c.Shown).startsWith("http") ? QString("  ") + c.Shown : "  " + Root() + c.Shown;
  EXPECT_EQ(Panel(*Frame, "PathNamePanel")->text(), expected);
}

// A web address is shown only for a project file (tag 1), with FakeWWW on, in a project that has a
// WWW address. Project 2 has none.
INSTANTIATE_TEST_SUITE_P(Cases, FramePath,
                         ::testing::Values(TPathCase{"project_file_with_web_address", 1, 1, true,
                                                     "http://www.example.nl/pages/a.htm"},
                                           TPathCase{"not_a_project_file", 1, 0, true, "/pages/a.htm"},
                                           TPathCase{"fake_www_off", 1, 1, false, "/pages/a.htm"},
                                           TPathCase{"project_without_web_address", 2, 1, true, "/pages/a.htm"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- help and other commands

TEST_F(FrameTest, HelpHintsAndAbout) {
  WriteProjects();
  Make();
  const QString english =
      "The most recent version of the helpfiles can be found at the homepage. Click on Help|About and then on "
      "Vesnor. For offline use you might want to turn off Verify Documents. With Netscape this option is under "
      "Options|Network Preferences...|Cache.";
  // The messages are expected in trigger order: American and English show the same English text,
  // Dutch its own, and About an empty text.
  Prompter.ExpectMessage(english, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage(english, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage(
      "De laatste helpfiles staan op de homepage. Klik op Help|About en daarna op Vesnor. Voor offline gebruik is "
      "het handig om Verify Documents uit te zetten. Bij Netscape zit deze optie onder Options|Network "
      "Preferences...|Cache.",
      TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage("");  // the about box
  Item("American1")->trigger();
  Item("English1")->trigger();
  Item("Dutch1")->trigger();
  Item("About1")->trigger();
}

TEST_F(FrameTest, HelpIndexPreviewsTheManual) {
  WriteProjects();
  QString previewed;
  TFrameServices s;
  // Help Index previews the manual through the Test service, so plugging that in enables the item.
  s.Test = [&](TFrameContext&, const QString& fileName) { previewed = fileName; };
  Make(std::move(s));
  ASSERT_TRUE(Item("Index1")->isEnabled());
  Item("Index1")->trigger();
  EXPECT_EQ(previewed, QCoreApplication::applicationDirPath() + "/help/manual.htm");
}

TEST_F(FrameTest, FileAssemblyNeedsAProject) {
  int shown = 0;
  TFrameServices s;
  s.FileAssembly = [&](TFrameContext&) { ++shown; };
  Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=1\r\n");
  Prompter.ExpectMessage(NoDefaultProject);
  // s is copied, not moved, because the second frame below needs the same service.
  Make(s);
  // Without a project, the item explains and does not call the service.
  Prompter.ExpectMessage("Sorry, you need to select a project first.", TMsgDlgType::mtInformation, mbOK,
                         TModalResult::mrOk);
  Item("FileAssembly1")->trigger();
  EXPECT_EQ(shown, 0);
  Frame.reset();
  WriteProjects();
  Make(s);
  Item("FileAssembly1")->trigger();
  EXPECT_EQ(shown, 1);
}

// ---------------------------------------------------------------- editor settings dialog

TEST_F(FrameTest, EditorSettingsDialogStoresAndInformsTheWindows) {
  WriteProjects("[Editor]\r\nUndoLevel=5\r\n");
  Make(WithChildren());
  Show();
  TPlainChild* child = NewChild();
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TEditorSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->UndoSpin->value(), 5);
    EXPECT_TRUE(form->CaseButtons[2]->isChecked());
    // An undo level of 0 comes back as 10 in the settings, the window and the INI.
    form->UndoSpin->setValue(0);
    form->CaseButtons[0]->setChecked(true);
    EXPECT_EQ(form->NewLineEndBox->currentText(), "CR LF");
    EXPECT_EQ(form->NewEncodingBox->currentText(), "UTF-8");
    // Index 1 of the line-end box is stored as leLF (1); index 0 of the encoding box as
    // teWindows1252 (0).
    form->NewLineEndBox->setCurrentIndex(1);
    form->NewEncodingBox->setCurrentIndex(0);
    // The HTML page's boxes start on, as the settings have none of them.
    form->Pages->setCurrentIndex(4);
    EXPECT_TRUE(form->ColouringBox->isChecked());
    EXPECT_TRUE(form->KeepIndentBox->isChecked());
    // A click near the left edge unchecks Close tags. The window's aids then read Colouring on,
    // CloseTags off, KeepIndent on.
    QTest::mouseClick(form->CloseTagsBox, Qt::LeftButton, {}, QPoint(5, form->CloseTagsBox->height() / 2));
    form->accept();
  });
  Item("Editor1")->trigger();
  EXPECT_EQ(Frame->Settings().Editor.NewLineEnd, TLineEnd::leLF);
  EXPECT_EQ(Frame->Settings().Editor.NewEncoding, TTextEncoding::teWindows1252);
  EXPECT_EQ(Frame->Settings().Editor.UndoLevel, 10);
  EXPECT_EQ(child->UndoLevel, 10);
  EXPECT_EQ(child->CaseStyle, 0);
  EXPECT_EQ(child->Aids, (TEditorAids{true, false, true}));
  TProfileFile ini(Home.Path("VESNOR.INI"));
  EXPECT_EQ(ini.ReadInteger("Editor", "UndoLevel", -1), 10);
  // The Editor section gets every key in this order, even the ones the INI did not have before.
  EXPECT_EQ(ini.ReadSection("Editor"), QStringList({"UndoLevel", "Paragraph Style", "Paragraph Open", "Paragraph Close",
                                                    "Strong", "Emphasis", "Case Style", "FakeWWW", "NewLineEnd",
                                                    "NewEncoding", "Colouring", "CloseTags", "KeepIndent"}));
  EXPECT_EQ(ini.ReadInteger("Editor", "NewLineEnd", -1), 1);
  EXPECT_EQ(ini.ReadInteger("Editor", "NewEncoding", -1), 0);
  EXPECT_FALSE(ini.ReadBool("Editor", "CloseTags", true));
  EXPECT_TRUE(ini.ReadBool("Editor", "Colouring", false));

  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TEditorSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->StrongBox->setChecked(true);
    // Rejecting the form keeps the earlier settings, so Strong stays off in memory and in the INI.
    form->reject();
  });
  Item("Editor1")->trigger();
  EXPECT_FALSE(Frame->Settings().Editor.Strong);
  EXPECT_FALSE(ini.ReadBool("Editor", "Strong", true));
}

TEST(EditorSettingsForm, Screenshots) {
  const QString dir = qEnvironmentVariable("VESNOR_SHOT_DIR");
  // Runs only when VESNOR_SHOT_DIR names a folder; each settings page is saved there as a PNG.
  if (dir.isEmpty()) GTEST_SKIP() << "VESNOR_SHOT_DIR not set";
  TEditorSettingsForm form{TEditorSettings{}};
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  for (int i = 0; i < form.Pages->count(); ++i) {
    form.Pages->setCurrentIndex(i);
    QApplication::processEvents();
    EXPECT_TRUE(form.grab().save(dir + "/editor-settings-" + QString::number(i) + ".png"));
  }
}

// ---------------------------------------------------------------- program end

TEST_F(FrameTest, ProgramEndWritesTheSettingsInOrder) {
  QDir().mkpath(Root());
  const QByteArray root = Root().toUtf8();
  // The starting INI lists gone.htm as retained and has Editor and Browsers sections, which must
  // survive the rewrite untouched.
  Home.WriteFile("VESNOR.INI",
                 "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\nWordWeb=1\r\n"
                 "OFFSETY=20\r\nOFFSETX=30\r\nHeight=300\r\nWidth=700\r\n"
                 "[Project1]\r\nName=Home\r\nRoot=" +
                     root +
                     "\r\nPalette=0000FF,00FF00\r\n"
                     "[OpenProject1Files]\r\n" +
                     root +
                     "/gone.htm=\r\n"
                     "[Editor]\r\nUndoLevel=5\r\n[Browsers]\r\nRunNetscape=1\r\n");
  Make();
  Frame->Project().Palette = QStringList({"111111"});
  Frame->Project().OpenFiles = QStringList({Root() + "/b.htm", Root() + "/a.htm"});
  UserButton(*Frame, 1)->setToolTip("Mine");
  // At program end, existing WebManager keys keep their places and new ones follow them. The
  // palette is replaced, and UserDefined is written with the four button defaults except the
  // changed hint. OpenProject1Files is rewritten at the end with OpenFiles in their order,
  // dropping gone.htm.
  Frame.reset();
  const QByteArray expected =
      "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\nWordWeb=1\r\n"
      "OFFSETY=20\r\nOFFSETX=30\r\nHeight=300\r\nWidth=700\r\n"
      "Version=Beta 3e\r\nProjectFileDialogWidth=297\r\nFontName=arial\r\nFontSize=10\r\nWordWrap=1\r\n"
      "RetainOpenFiles=1\r\nURLDialog=0\r\nImageDialog=0\r\nChildMaximized=0\r\nColorBar=0\r\n"
      "[Project1]\r\nName=Home\r\nRoot=" +
      root +
      "\r\nPalette=111111\r\n"
      "[Editor]\r\nUndoLevel=5\r\n[Browsers]\r\nRunNetscape=1\r\n"
      "[UserDefined]\r\n"
      "Hint1=Preformatted, click right to customize\r\nOpenTag1=<PRE>\r\nCloseTag1=</PRE>\r\n"
      "Hint2=Mine\r\nOpenTag2=<DL><DT>\r\nCloseTag2=<DD></DL>\r\n"
      "Hint3=Bad taste, click right to customize\r\nOpenTag3=<BLINK>\r\nCloseTag3=</BLINK>\r\n"
      "Hint4=Link attribute: mouse-over event, click right to customize\r\n"
      "OpenTag4=onMouseOver=\"window.status='Vesnor says hello!'; return true\"\r\nCloseTag4=\r\n"
      "[OpenProject1Files]\r\n" +
      root + "/b.htm=\r\n" + root + "/a.htm=\r\n";
  EXPECT_EQ(Home.ReadFile("VESNOR.INI").toStdString(), expected.toStdString());
}

TEST_F(FrameTest, ProgramEndWithoutRetainLeavesTheOpenFilesAlone) {
  QDir().mkpath(Root());
  Home.WriteFile("VESNOR.INI",
                 "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\nRetainOpenFiles=0\r\n"
                 "[Project1]\r\nName=Home\r\nRoot=" +
                     Root().toUtf8() + "\r\n[OpenProject1Files]\r\n/old.htm=\r\n");
  Make();
  // With RetainOpenFiles=0 the new list is not written, the old section stays, and the setting is
  // written back as 0.
  Frame->Project().OpenFiles = QStringList({"/new.htm"});
  Frame.reset();
  TProfileFile ini(Home.Path("VESNOR.INI"));
  EXPECT_EQ(ini.ReadSection("OpenProject1Files"), QStringList({"/old.htm"}));
  EXPECT_FALSE(ini.ReadBool("WebManager", "RetainOpenFiles", true));
}

TEST_F(FrameTest, ExitClosesTheWindowsAndTheFrame) {
  WriteProjects();
  Make(WithChildren());
  Show();
  NewChild();
  // Exit closes every editor window as well as hiding the frame.
  Item("Exit1")->trigger();
  ProcessDeletes();
  EXPECT_FALSE(Frame->isVisible());
  EXPECT_TRUE(Frame->Children().empty());
}

}  // namespace
}  // namespace vesnor
