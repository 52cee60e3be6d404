/*
 * Builds and runs the main window: an MDI client area with a tab bar and a status panel, the
 * command table, the menus and toolbar sections, and the editor windows it opens. Records_ holds
 * one entry per editor window (sub-window, child, tab number), and ActiveChild, the tab set, the
 * window menu and ChildDestroyed all read it; tab numbers are renumbered as windows go. The order
 * of construction matters: the client area exists before CreateCommands, and FormCreate reads the
 * settings and the project only after the toolbar's user buttons exist. The project's retained
 * files open on the first show, and the settings are written in the destructor before the editor
 * windows are closed.
 */
#include "shell/FrameForm.h"

#include "editor/ChildWindow.h"
#include "outline/DocStatistics.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/SafeFileWriter.h"
#include "platform/SettingsDirectory.h"
#include "platform/SettingsKeys.h"
#include "project/ProjectTexts.h"
#include "project/RootDir.h"
#include "search/SearchMenu.h"
#include "shell/ColorBar.h"
#include "shell/EditorSettingsForm.h"
#include "shell/FrameTexts.h"
#include "shell/StatusPanel.h"
#include "shell/ToolbarButtons.h"
#include "shell/ToolbarLook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vesnor {

namespace {

const QString OpenFilter = QStringLiteral(
    "HTML Files (*.htm)(*.html)|*.htm; *.html|Text Files (*.txt)|*.txt|Component Files (*.cmp)|*.cmp|All Files "
    "(*.*)|*.*");

// The hourglass while a longer step runs.
class TBusyCursor {
 public:
  // Override cursors stack, so this constructor's set pairs with the destructor's restore; copying
  // is deleted so that one set never gets two restores.
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

}  // namespace

TFrameForm::TFrameForm(TPrompter& prompter, TFrameServices services, QWidget* parent)
    : QMainWindow(parent),
      Prompter_(prompter),
      Services_(std::move(services)),
      Commands_(*this,
                [this](TChildWindow* window) { return TCommandState::Of(window, !Search_.SearchText.isEmpty()); }) {
  setObjectName("FrameForm");
  setWindowTitle(texts::AppName);
  // The window area first: from the first handler on, the command table
  // asks which editor window is active.
  CreateStatusArea();
  CreateCommands();
  CreateMenus();
  CreateToolbar();
  InstallSearchCommands(Commands_);
  // FormCreate comes last because ReadSettings sets tooltips on UserButtons_, which CreateToolbar
  // fills.
  FormCreate();
}

TFrameForm::~TFrameForm() {
  // Hiding the area as the window goes must not reach the half-destroyed frame.
  disconnect(MdiArea_, nullptr, this, nullptr);
  // WriteSettings runs before the tag manager and the editor windows go, while StatusPanel_,
  // UserButtons_ and Project_ can still be read.
  WriteSettings();
  delete TagManager_;
  CloseChildren();
}

// The editor windows go while the frame is whole: their last events (a
// control losing the focus) still ask it about the active window.
void TFrameForm::CloseChildren() {
  // Each sub-window is disconnected first so that its destroyed signal no longer reaches
  // ChildDestroyed. Records_ is emptied before the deletes, so no record outlives its window.
  std::vector<QMdiSubWindow*> subWindows;
  for (const TChildRecord& r : Records_) {
    disconnect(r.SubWindow, nullptr, this, nullptr);
    subWindows.push_back(r.SubWindow);
  }
  Records_.clear();
  for (QMdiSubWindow* sub : subWindows) delete sub;
}

// ---------------------------------------------------------------- building

void TFrameForm::CreateMenus() {
  // The menus are built over the same command table; the last argument lets them reach the active
  // editor window when a command runs.
  Menus_ = BuildMenus(mwFrame, this, Commands_, nullptr, [this] { return ActiveChild(); });
  for (const TMenuId id : {TMenuId::mnFile, TMenuId::mnSearch, TMenuId::mnOptions, TMenuId::mnWindow, TMenuId::mnHelp})
    menuBar()->addMenu(Menus_[id]);
  // The project items and the Search menu stay hidden until EnableProject shows them once a
  // project is open.
  for (QAction* a : Menus_.ProjectItems) a->setVisible(false);
  Menus_[TMenuId::mnSearch]->menuAction()->setVisible(false);
  // The window list in the Window menu is rebuilt each time the menu opens.
  connect(Menus_[TMenuId::mnWindow], &QMenu::aboutToShow, this, &TFrameForm::BuildWindowMenu);

  ProjectsPopup_ = new QMenu(this);
  ProjectsPopup_->setObjectName("ProjectsPopup");
  // The no-argument BuildProjectsMenu reads the settings file again on every opening, so the list
  // shows changes made since start-up.
  connect(ProjectsPopup_, &QMenu::aboutToShow, this, [this] { BuildProjectsMenu(); });
  OutlinePopup_ = new QMenu(this);
  OutlinePopup_->setObjectName("OutlinePopup");
  connect(OutlinePopup_, &QMenu::aboutToShow, this, &TFrameForm::OpenDocOutline);
}

void TFrameForm::CreateToolbar() {
  // Each section is fixed in place, sized from its own font and hidden until EnableFile or
  // ShowReplaceSection shows it.
  const auto section = [this](const char* name) {
    QToolBar* bar = addToolBar(QString::fromLatin1(name));
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(ToolIconSize(bar->fontMetrics()));
    bar->hide();
    return bar;
  };
  EditSection_ = section("EditSection");
  TagSection_ = section("TagSection");
  // The Edit and Tag sections share the first row, and the Link and User sections the second.
  addToolBarBreak();
  LinkSection_ = section("LinkSection");
  UserSection_ = section("UserSection");
  // A row of its own, so its buttons never go into an overflow menu.
  addToolBarBreak();
  ReplaceSection_ = section("ReplaceSection");
  // The Replace section is not in FileSections_, so opening and closing editor windows never shows
  // or hides it; only ShowReplaceSection does.
  FileSections_ = {EditSection_, TagSection_, LinkSection_, UserSection_};

  // tsUser, and any value the switch does not list, falls through to UserSection_.
  const auto sectionOf = [this](TToolSection s) {
    switch (s) {
      case TToolSection::tsEdit:
        return EditSection_;
      case TToolSection::tsTag:
        return TagSection_;
      case TToolSection::tsLink:
        return LinkSection_;
      case TToolSection::tsReplace:
        return ReplaceSection_;
      case TToolSection::tsUser:
        break;
    }
    return UserSection_;
  };
  for (const TToolButtonDef& def : ToolButtonDefs()) {
    QToolButton* button = MakeToolButton(def, this);
    // A caption's mnemonic is shown, not bound: Alt+letter stays with the
    // menu bar, and Alt+R reaches the Replace button through the editor.
    button->setShortcut(QKeySequence());
    QToolBar* section = sectionOf(def.Section);
    if (def.StartsGroup) section->addSeparator();
    section->addWidget(button);
    const TCommand command = def.Command;
    // The bound item carries the button's enable setter, which the table calls when it updates
    // command states.
    TCommandTable::TItem item{command, nullptr, [button](bool on) { button->setEnabled(on); }, {}};
    // Down while the tag manager window shows.
    if (command == TCommand::cmUserTagbar) {
      button->setCheckable(true);
      item.SetChecked = [button](bool on) { button->setChecked(on); };
    }
    Commands_.Bind(std::move(item));
    // A click runs the command on the window that is active at that moment, not on one captured
    // when the toolbar was built.
    connect(button, &QToolButton::clicked, this, [this, command] { Commands_.Run(command, ActiveChild()); });
  }
  for (int i = 0; i < UserButtonCount; ++i) {
    // The user buttons are looked up among the frame's children by UserButtonName(i), so
    // UserButtons_[i] is user button i.
    QToolButton* button = findChild<QToolButton*>(UserButtonName(i));
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    UserButtons_.push_back(button);
    connect(button, &QWidget::customContextMenuRequested, this, [this, i] {
      // A right click edits a user button only when the EditUserButton service exists; the tooltip
      // is then read again from Settings_ for that index.
      if (!Services_.EditUserButton) return;
      Services_.EditUserButton(*this, i);
      // The button shows the hint it keeps until the settings are written.
      UserButtons_[std::size_t(i)]->setToolTip(Settings_.UserButtons[std::size_t(i)].Hint);
    });
  }
}

void TFrameForm::CreateStatusArea() {
  // The client area takes all spare height (stretch 1), and the tab bar and the status panel sit
  // below it at their natural height.
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MdiArea_ = new QMdiArea(central);
  MdiArea_->setObjectName("ClientArea");
  MdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  TabSet_ = new QTabBar(central);
  TabSet_->setObjectName("TabSet");
  TabSet_->setShape(QTabBar::TriangularSouth);
  TabSet_->setFocusPolicy(Qt::NoFocus);
  TabSet_->setExpanding(false);
  TabSet_->setDrawBase(true);
  StatusPanel_ = new TStatusPanel(central);
  layout->addWidget(MdiArea_, 1);
  layout->addWidget(TabSet_);
  layout->addWidget(StatusPanel_);
  setCentralWidget(central);

  TColorBar* paintBox = StatusPanel_->PaintBox1;
  // The colour bar pulls the palette and the cell width through callbacks, so it always draws the
  // current project's palette; with no project the palette is empty and there is no cell width.
  paintBox->Palette = [this] { return Project_ ? Project_->Palette : QStringList(); };
  paintBox->CellWidth = [this](int width) -> std::optional<int> {
    int cell = 0;
    // PaletteCellWidth reports failure by returning false, which becomes nullopt here.
    if (!Project_ || !Project_->PaletteCellWidth(width, cell)) return std::nullopt;
    return cell;
  };
  connect(paintBox, &TColorBar::Clicked, this, &TFrameForm::PaintBoxClick);
  connect(paintBox, &TColorBar::AddColorRequested, this, &TFrameForm::AddColorClick);
  connect(StatusPanel_->LineCounter, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint at) {
    // Only a right click acts: the outline menu is built, then shown at the click point.
    if (b != Qt::RightButton) return;
    OpenDocOutline();
    // The outline menu has no entries, so nothing is shown.
    if (!OutlinePopup_->actions().isEmpty()) OutlinePopup_->popup(at);
  });
  connect(StatusPanel_->ModifiedPanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint) {
    if (b == Qt::RightButton) DocStatistics();
  });
  connect(StatusPanel_->InsertPanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint) {
    if (b != Qt::LeftButton) return;
    // A left click toggles insert mode on the active window; with no window nothing happens.
    if (TChildWindow* child = ActiveChild()) child->ToggleInsertMode();
  });
  connect(StatusPanel_->PathNamePanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint at) {
    // Without projects there is nothing to choose from; showing the menu builds it.
    if (b == Qt::RightButton && Project_->ProjectCount > 0) ProjectsPopup_->popup(at);
  });
  connect(TabSet_, &QTabBar::tabBarClicked, this, &TFrameForm::TabSetClick);
  // SubWindowActivated keeps the tab, the path panel, the merged menus and the command states in
  // step with the active sub-window.
  connect(MdiArea_, &QMdiArea::subWindowActivated, this, &TFrameForm::SubWindowActivated);
}

// ---------------------------------------------------------------- start and end

void TFrameForm::FormCreate() {
  FontColorText_ = QStringLiteral("FFFFFF");
  // Start-up reads the settings file once; only the first-run assistant,
  // which writes it, makes it read again.
  TProfileDocument settings(SettingsFileName());
  if (IsFirstRun(settings)) {
    // Without the GettingStarted service the first run counts as not finished and the NotOk
    // message shows. Either way the file is read again, since the assistant may have written it.
    const bool finished = Services_.GettingStarted && Services_.GettingStarted(Prompter_, this);
    if (!finished) Prompter_.MessageDlg(texts::NotOk, TMsgDlgType::mtInformation, mbOK);
    settings = TProfileDocument(SettingsFileName());
  }
  ReadSettings(settings);
  // Project_ is created only after ReadSettings, and then reads its own part from the same
  // document.
  Project_ = std::make_unique<TRootDir>(Prompter_);
  Project_->SetSettingsFile(settings);
  // With no project open, the caption stays the application name and the project menu items stay
  // hidden.
  if (!Project_->NoProject) {
    UpdateCaption();
    OpenDialogInitialDir_ = Project_->HTMLDirectory();
    EnableProject();
    BuildProjectsMenu(settings);
  }
  Settings_.Browsers = ReadBrowserSettings(settings);
  // The command states are refreshed once the settings and the project are in place; FirstShow_
  // lets showEvent reopen files once.
  UpdateCommandStates();
  FirstShow_ = true;
}

void TFrameForm::ReadSettings(const TProfileDocument& file) {
  Settings_.Placement = ReadPlacement(file);
  QScreen* screen = QGuiApplication::primaryScreen();
  // With no saved placement in the file, a first-start placement is taken from the primary
  // screen's available area.
  if (screen && !HoldsPlacement(file)) Settings_.Placement = FirstStartPlacement(screen->availableGeometry());
  const TWindowPlacement& p = Settings_.Placement;
  QRect wanted(p.Left, p.Top, p.Width, p.Height);
  // A placement from another screen layout must not put the window out of reach.
  if (screen && !screen->availableGeometry().intersects(wanted))
    wanted.moveTopLeft(screen->availableGeometry().topLeft());
  // For example, a saved left of 3000 on a 1920-wide available area fails the intersect test, so
  // the window opens at the area's top-left at its saved size.
  move(wanted.topLeft());
  resize(wanted.size());
  ReadWebManager(file, Settings_);
  StatusPanel_->SetColorBarWidth(Settings_.ColorBar);
  Settings_.Editor = ReadEditorSettings(file);
  Settings_.UserButtons = ReadUserDefined(file);
  // UserButtons_ is already filled by CreateToolbar, so index i reaches user button i.
  for (int i = 0; i < UserButtonCount; ++i)
    UserButtons_[std::size_t(i)]->setToolTip(Settings_.UserButtons[std::size_t(i)].Hint);
}

void TFrameForm::WriteSettings() {
  Settings_.Placement = {y(), x(), height(), width()};
  Settings_.ColorBar = StatusPanel_->ColorBarWidth();
  // The hints saved are whatever the buttons show, so an edit made through EditUserButton is kept.
  for (int i = 0; i < UserButtonCount; ++i)
    Settings_.UserButtons[std::size_t(i)].Hint = UserButtons_[std::size_t(i)]->toolTip();
  // A write error is reported here rather than thrown, because WriteSettings runs in the
  // destructor, where an exception that escapes ends the program.
  try {
    Project_->SavePalette();
    TProfileDocument file(SettingsFileName());
    // The project's retain flag, its number and its open file list are written together with the
    // frame's settings.
    WriteSettingsAtExit(file, Settings_, {Project_->RetainOpenFiles, Project_->Number, Project_->OpenFiles});
    file.Save();
  } catch (const EProfileWriteError& e) {
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
  }
}

void TFrameForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Only the first show reopens files; later show events do nothing more.
  if (!FirstShow_) return;
  FirstShow_ = false;
  ReopenFiles();
}

void TFrameForm::closeEvent(QCloseEvent* event) {
  // Every editor window may still ask to save; one that refuses keeps the
  // program open with all its windows.
  for (TChildWindow* child : Children())
    if (!child->CloseQuery()) {
      event->ignore();
      return;
    }
  // ProgramClosing_ is set only while closeAllSubWindows runs, and is cleared again if a window
  // survives it.
  ProgramClosing_ = true;
  MdiArea_->closeAllSubWindows();
  // A window still listed after closeAllSubWindows did not close, so the program stays open.
  if (!MdiArea_->subWindowList().isEmpty()) {
    ProgramClosing_ = false;
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TFrameForm::UpdateCaption() {
  setWindowTitle(Project_->NoProject ? texts::AppName : texts::FrameCaption(Project_->Name));
}

// ---------------------------------------------------------------- editor windows

std::vector<TChildWindow*> TFrameForm::Children() const {
  std::vector<TChildWindow*> children;
  for (const TChildRecord& r : Records_) children.push_back(r.Child);
  return children;
}

// Files are compared as QFileInfo rather than as strings, so a relative and an absolute form of
// one path match. Windows with no file name never match.
TChildWindow* TFrameForm::ChildOf(const QString& fileName) const {
  const QFileInfo file(fileName);
  for (const TChildRecord& r : Records_)
    if (!r.Child->FileName().isEmpty() && QFileInfo(r.Child->FileName()) == file) return r.Child;
  return nullptr;
}

void TFrameForm::Activate(TChildWindow& window) {
  QMdiSubWindow* sub = SubWindowOf(&window);
  if (!sub) return;
  // A minimised window is restored first so that it can be seen once active.
  if (sub->isMinimized()) sub->showNormal();
  MdiArea_->setActiveSubWindow(sub);
}

TChildWindow* TFrameForm::OpenWindow(const QString& fileName) {
  // The result is null when the file did not end up in a window, for example with no
  // NewChildWindow service or on a load failure.
  OpenFiles({fileName});
  return ChildOf(fileName);
}

TChildWindow* TFrameForm::ActiveChild() const {
  // With no active sub-window, as when the frame lacks focus, currentSubWindow is tried. If
  // nothing matches, the most recently created window is returned, and null only when there are no
  // windows.
  QMdiSubWindow* active = MdiArea_->activeSubWindow();
  if (!active && !Records_.empty()) active = MdiArea_->currentSubWindow();
  for (const TChildRecord& r : Records_)
    if (r.SubWindow == active) return r.Child;
  return Records_.empty() ? nullptr : Records_.back().Child;
}

QMdiSubWindow* TFrameForm::SubWindowOf(const TChildWindow* child) const {
  for (const TChildRecord& r : Records_)
    if (r.Child == child) return r.SubWindow;
  return nullptr;
}

int TFrameForm::TabNumberOf(const TChildWindow* child) const {
  for (const TChildRecord& r : Records_)
    if (r.Child == child) return r.TabNumber;
  return -1;
}

TChildWindow* TFrameForm::CreateChild(int tag) {
  // Null when the service is missing or creates nothing; Records_ is left unchanged then.
  if (!Services_.NewChildWindow) return nullptr;
  // The first window shows the file toolbar sections, before it is created.
  if (Records_.empty()) EnableFile();
  TChildWindow* child = Services_.NewChildWindow(*this, tag);
  if (!child) return nullptr;
  QWidget* widget = child->Widget();
  // The choice is made before the record is added: only the first window opens maximised, and only
  // if windows were maximised last time.
  const bool maximized = Records_.empty() && Settings_.ChildMaximized;
  QMdiSubWindow* sub = MdiArea_->addSubWindow(widget);
  // Delete-on-close makes every close delete the sub-window, which emits destroyed and reaches
  // ChildDestroyed; this is how each close removes its record.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  const QString caption = widget->windowTitle().isEmpty() ? QStringLiteral("Untitled") : widget->windowTitle();
  // AddTab returns the new last tab's index, which matches this record being added at the end of
  // Records_.
  Records_.push_back({sub, child, AddTab(caption)});
  connect(sub, &QObject::destroyed, this, &TFrameForm::ChildDestroyed);
  // The tab follows the window's caption.
  connect(widget, &QWidget::windowTitleChanged, this,
          [this, child](const QString& caption) { RenameTab(TabNumberOf(child), caption); });
  // A new window takes most of the client area, so its text can be worked on
  // at once, cascaded below the ones before it.
  const QSize area = MdiArea_->viewport()->size();
  // For example, a 1000x600 viewport gives a 750x450 window, while a 300x200 one gives the minimum
  // of 320x200.
  sub->resize(std::max(320, area.width() * 3 / 4), std::max(200, area.height() * 3 / 4));
  // The offset grows by 24 pixels per window and wraps every eight: the first and the ninth window
  // sit at (0,0), and the tenth at (24,24).
  const int step = 24 * int((Records_.size() - 1) % 8);
  sub->move(step, step);
  if (maximized) sub->showMaximized();
  UpdateCommandStates();
  return child;
}

void TFrameForm::NewChild(bool projectFile) {
  // Tag 1 marks a project file and tag 0 a plain one.
  TChildWindow* child = CreateChild(projectFile ? 1 : 0);
  if (child) SubWindowOf(child)->show();
}

void TFrameForm::OpenChild() {
  if (!Services_.NewChildWindow) return;
  const QStringList names = Prompter_.OpenDialog({QString(), OpenFilter, OpenDialogInitialDir_, QString()});
  if (names.isEmpty()) return;
  OpenPlainFile(names.first());
}

void TFrameForm::OpenPlainFile(const QString& fileName) {
  TChildWindow* child = CreateChild(0);
  if (!child) return;
  SubWindowOf(child)->show();
  // A file that cannot be loaded leaves no empty window behind.
  if (!child->Open(fileName)) {
    SubWindowOf(child)->close();
    return;
  }
  OfferUnfinishedSave(fileName);
}

void TFrameForm::OpenFiles(const QStringList& fileNames) {
  if (!Services_.NewChildWindow) return;
  for (const QString& fileName : fileNames) {
    const QFileInfo file(fileName);
    // A file already open is brought forward rather than opened twice.
    if (TChildWindow* open = ChildOf(fileName)) {
      Activate(*open);
      continue;
    }
    // A file counts as a project file only with a project open and a positive InRoot result.
    const bool projectFile = !Project_->NoProject && Project_->InRoot(fileName) > 0;
    if (!file.exists()) {
      // Listed with the project's open files once its first save creates it.
      if (TChildWindow* child = CreateChild(projectFile ? 1 : 0)) {
        SubWindowOf(child)->show();
        // A file that does not exist yet gets an empty window named for it.
        child->NameNewFile(fileName);
      }
    } else if (projectFile) {
      // true adds the file to the project's open files.
      OpenProjectFile(fileName, true);
    } else {
      OpenPlainFile(fileName);
    }
  }
}

void TFrameForm::OpenProjectFile(const QString& fileName, bool addToOpenFiles) {
  TChildWindow* child = CreateChild(1);
  if (!child) return;
  SubWindowOf(child)->show();
  if (!child->Open(fileName)) {
    // A retained file that no longer loads is not offered again next time.
    if (!addToOpenFiles) Project_->RemoveOpenFile(fileName);
    SubWindowOf(child)->close();
    return;
  }
  // ReopenFiles passes false, so retained files are not listed a second time.
  if (addToOpenFiles) Project_->OpenFiles.append(fileName);
  OfferUnfinishedSave(fileName);
}

// The ".$$$" file of a save that was stopped may hold the only copy of the
// newest text: it is shown, never deleted (the next save replaces it).
void TFrameForm::OfferUnfinishedSave(const QString& fileName) {
  // UnfinishedSave works on the 8-bit form of the file name; an empty result means no leftover
  // file.
  const std::string leftover = UnfinishedSave(QFile::encodeName(fileName).toStdString());
  if (leftover.empty()) return;
  const QString name = QFile::decodeName(QByteArray::fromStdString(leftover));
  if (Prompter_.MessageDlg(texts::RecoverQuestion(fileName, name), TMsgDlgType::mtConfirmation, mbYesNo) !=
      TModalResult::mrYes)
    return;
  // The recovered copy opens in a separate plain window (tag 0) beside the original, and that
  // window closes again if the copy cannot be loaded.
  TChildWindow* child = CreateChild(0);
  if (!child) return;
  SubWindowOf(child)->show();
  if (!child->Open(name)) SubWindowOf(child)->close();
}

void TFrameForm::AddFile1Click() {
  if (!Services_.NewChildWindow) return;
  const QStringList names = Prompter_.OpenDialog({QString(), OpenFilter, OpenDialogInitialDir_, QString()});
  if (names.isEmpty()) return;
  // The name keeps its case: on this system another case names another file.
  const QString fileName = names.first();
  QString relative = fileName;
  // StripRoot makes the name relative to the project root in place; for a file outside the root
  // nothing is added and no window opens.
  if (!Project_->StripRoot(relative)) return;
  Project_->AddNewFile(relative);
  OpenProjectFile(fileName, true);
}

void TFrameForm::SelectProjectFile1Click() {
  if (!Services_.SelectProjectFiles || !Services_.NewChildWindow) return;
  // Each entry is made a full path by FullPath; a file that CheckFile rejects is reported instead
  // of opened.
  const QStringList chosen = Services_.SelectProjectFiles(*this, QStringLiteral("Select From Project"), true);
  for (const QString& entry : chosen) {
    const QString fileName = Project_->FullPath(entry);
    if (Project_->CheckFile(fileName))
      OpenProjectFile(fileName, true);
    else
      Prompter_.MessageDlg(texts::FileGone(fileName), TMsgDlgType::mtInformation, mbOK);
  }
}

void TFrameForm::RemoveFile1Click() {
  // Removal uses the same selection service with another title; the frame does nothing with its
  // result.
  if (Services_.SelectProjectFiles) Services_.SelectProjectFiles(*this, QStringLiteral("Remove From Project"), true);
}

void TFrameForm::KillChild(const QString& fileName) {
  for (const TChildRecord& r : Records_)
    if (r.Child->FileName().compare(fileName, Qt::CaseInsensitive) == 0) {
      r.SubWindow->close();
      return;
    }
}

void TFrameForm::ReopenFiles() {
  // There is nothing to do without the window service or without retained files.
  if (!Services_.NewChildWindow || Project_->OpenFiles.isEmpty()) return;
  TBusyCursor busy;
  // Checking drops missing files from the list, so walk a copy.
  const QStringList files = Project_->OpenFiles;
  for (const QString& fileName : files) {
    if (Project_->CheckFile(fileName))
      OpenProjectFile(fileName, false);
    else
      Prompter_.MessageDlg(texts::FileGone(fileName), TMsgDlgType::mtInformation, mbOK);
  }
}

// Tab numbers are positions in TabSet_. After tab 2 of five goes, the records that held 3 and 4
// hold 2 and 3, so each still names its own tab.
void TFrameForm::ChildDestroyed(QObject* subWindow) {
  const auto it = std::find_if(Records_.begin(), Records_.end(),
                               [subWindow](const TChildRecord& r) { return r.SubWindow == subWindow; });
  if (it == Records_.end()) return;
  const int number = it->TabNumber;
  Records_.erase(it);
  RemoveTab(number);
  for (TChildRecord& r : Records_)
    if (r.TabNumber > number) --r.TabNumber;
  // When the last window goes, the file sections hide, the status fields clear and the frame's own
  // menus return.
  if (Records_.empty()) {
    HideFileSections();
    MergeMenus(nullptr);
  }
  UpdateCommandStates();
}

void TFrameForm::SubWindowActivated(QMdiSubWindow* subWindow) {
  // Each sub-window has one record, so at most one matches. A null activation, as when the last
  // window goes, only refreshes the command states.
  for (const TChildRecord& r : Records_)
    if (r.SubWindow == subWindow) {
      SelectTab(r.TabNumber);
      ShowPath(r.Child->Tag(), r.Child->FileName());
      MergeMenus(r.Child);
      r.Child->Activated();
    }
  UpdateCommandStates();
}

// While an editor window is active its menus stand in the menu bar in the
// place of the frame's File, Search and Options menus.
void TFrameForm::MergeMenus(TChildWindow* child) {
  using enum TMenuId;
  // A window with no merged menus gets the frame's File, Search and Options menus; Window and Help
  // always come last.
  QList<QMenu*> menus = child ? child->MergedMenus() : QList<QMenu*>{};
  if (menus.isEmpty()) menus = {Menus_[mnFile], Menus_[mnSearch], Menus_[mnOptions]};
  menus << Menus_[mnWindow] << Menus_[mnHelp];
  QList<QAction*> wanted;
  for (QMenu* m : menus) wanted << m->menuAction();
  // The menu bar is rebuilt only when the wanted order differs, so activating windows with the
  // same menus leaves it as it is.
  if (menuBar()->actions() == wanted) return;
  menuBar()->clear();
  for (QAction* a : wanted) menuBar()->addAction(a);
}

void TFrameForm::EnableFile() {
  for (QToolBar* section : FileSections_) section->show();
}

void TFrameForm::HideFileSections() {
  for (QToolBar* section : FileSections_) section->hide();
  // The status fields are emptied and the insert panel goes back to its Insert text.
  StatusPanel_->LineCounter->clear();
  StatusPanel_->ModifiedPanel->clear();
  StatusPanel_->InsertPanel->setText(texts::Insert);
  StatusPanel_->PathNamePanel->clear();
}

void TFrameForm::EnableProject() {
  // Nothing in this file sets ProjectItemsShown_ back to false.
  ProjectItemsShown_ = true;
  for (QAction* a : Menus_.ProjectItems) a->setVisible(true);
  Menus_[TMenuId::mnSearch]->menuAction()->setVisible(true);
}

void TFrameForm::UpdateCommandStates() { Commands_.UpdateStates(); }

void TFrameForm::SetStatusText(TStatusField field, const QString& text) {
  switch (field) {
    case TStatusField::sfLineCounter:
      StatusPanel_->LineCounter->setText(text);
      break;
    case TStatusField::sfModified:
      StatusPanel_->ModifiedPanel->setText(text);
      break;
    case TStatusField::sfInsert:
      StatusPanel_->InsertPanel->setText(text);
      break;
    case TStatusField::sfPathName:
      StatusPanel_->PathNamePanel->setText(text);
      break;
    case TStatusField::sfEncoding:
      StatusPanel_->EncodingPanel->setText(text);
      break;
  }
}

void TFrameForm::ShowReplaceSection(bool visible) {
  // The visibility is kept in Search_ as well as on the toolbar.
  Search_.ReplaceSectionVisible = visible;
  ReplaceSection_->setVisible(visible);
}

void TFrameForm::InsertUserTags(const QString& openTag, const QString& closeTag) {
  if (TChildWindow* child = ActiveChild()) child->InsertTags(openTag, closeTag, 0);
}

void TFrameForm::UserButtonClick(int index) {
  // index is not checked here; its callers pass 0 to UserButtonCount - 1.
  const TUserButtonSetting& b = Settings_.UserButtons[std::size_t(index)];
  InsertUserTags(b.OpenTag, b.CloseTag);
}

// The toggle button: down shows the tag manager window, up frees it.
void TFrameForm::UserDefButtonToggled() {
  // A second call closes the window. Deleting it fires destroyed, whose handler below clears
  // TagManager_ and updates the command states.
  if (TagManager_) {
    delete TagManager_;
    TagManager_ = nullptr;
    return;
  }
  // The service is called without a check because the command that reaches this exists only when
  // CreateTagManager is present (see CreateCommands).
  TagManager_ = Services_.CreateTagManager(*this);
  if (!TagManager_) return;
  // Closing the tag manager releases the button.
  connect(TagManager_, &QObject::destroyed, this, [this] {
    TagManager_ = nullptr;
    UpdateCommandStates();
  });
  TagManager_->show();
}

void TFrameForm::ApplyUndoLevel() {
  for (TChildWindow* child : Children()) child->ApplyUndoLevel(Settings_.Editor.UndoLevel);
}

void TFrameForm::ApplyCaseStyle() {
  for (TChildWindow* child : Children()) child->ApplyCaseStyle(Settings_.Editor.CaseStyle);
}

void TFrameForm::ApplyEditorFont() {
  for (TChildWindow* child : Children()) child->ApplyEditorFont(Settings_.EditorFont);
}

void TFrameForm::SetMaximizedCount(int n) {
  // ChildMaximized follows whether any window is maximised, and it decides whether the next first
  // window opens maximised.
  MaximizedCount_ = n;
  Settings_.ChildMaximized = n > 0;
}

// ---------------------------------------------------------------- tab set

int TFrameForm::AddTab(const QString& caption) {
  // The new tab becomes the current one.
  const int number = TabSet_->addTab(caption);
  TabSet_->setCurrentIndex(number);
  return number;
}

void TFrameForm::RemoveTab(int number) {
  // A number out of range shows an error message with the tab count and the number, and removes
  // nothing.
  if (number < 0 || number >= TabSet_->count()) {
    Prompter_.MessageDlg(texts::TabBugreport(TabSet_->count(), number), TMsgDlgType::mtError, mbOK);
    return;
  }
  TabSet_->removeTab(number);
}

void TFrameForm::RenameTab(int number, const QString& caption) {
  // A number out of range is ignored without a message, here and in SelectTab.
  if (number >= 0 && number < TabSet_->count()) TabSet_->setTabText(number, caption);
}

void TFrameForm::SelectTab(int number) {
  if (number >= 0 && number < TabSet_->count()) TabSet_->setCurrentIndex(number);
}

void TFrameForm::TabSetClick(int index) {
  // TabSwitching_ is set only while the activation this click causes runs.
  TabSwitching_ = true;
  for (const TChildRecord& r : Records_)
    if (r.TabNumber == index) {
      TBusyCursor busy;
      MdiArea_->setActiveSubWindow(r.SubWindow);
      break;
    }
  TabSwitching_ = false;
}

// ---------------------------------------------------------------- window menu

void TFrameForm::BuildWindowMenu() {
  QMenu* windowMenu = Menus_[TMenuId::mnWindow];
  // The list of windows follows the menu's own (named) items.
  for (QAction* a : windowMenu->actions())
    if (a->objectName().isEmpty()) {
      windowMenu->removeAction(a);
      a->deleteLater();
    }
  if (Records_.empty()) return;
  windowMenu->addSeparator();
  int n = 1;
  for (const TChildRecord& r : Records_) {
    // For example, a second window titled a.htm shows as "&2 a.htm", with 2 as its mnemonic, and
    // it is checked when it is the active one.
    QAction* a = windowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(r.SubWindow->windowTitle()));
    a->setCheckable(true);
    a->setChecked(r.SubWindow == MdiArea_->activeSubWindow());
    QMdiSubWindow* sub = r.SubWindow;
    connect(a, &QAction::triggered, this, [this, sub] { MdiArea_->setActiveSubWindow(sub); });
  }
}

void TFrameForm::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the client area.
  int x = 0;
  // x adds up the widths: two minimised windows 160 wide go to x 0 and 160, with their bottoms on
  // the viewport's bottom edge.
  for (QMdiSubWindow* sub : MdiArea_->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    sub->move(x, MdiArea_->viewport()->height() - size.height());
    x += size.width();
  }
}

// ---------------------------------------------------------------- status panel

void TFrameForm::ShowPath(int tag, const QString& fileName) {
  // The web address is shown only for a project file (tag above 0) when the project has a WWW
  // value and the FakeWWW setting is on.
  const bool web = tag > 0 && !Project_->WWW.isEmpty() && Settings_.Editor.FakeWWW;
  StatusPanel_->PathNamePanel->setText(texts::PathText(web ? Project_->WebAddress(fileName) : fileName));
}

void TFrameForm::DocStatistics() {
  Prompter_.ShowMessage(DocStatisticsText(Project_->Name, Project_->Root, Project_->HTML, Project_->Images));
}

void TFrameForm::OpenDocOutline() {}

void TFrameForm::PaintBoxClick(int x) {
  TChildWindow* child = ActiveChild();
  if (!child) return;
  // With an empty palette a hint shows instead of an insertion.
  if (Project_->Palette.isEmpty()) {
    Prompter_.MessageDlg(texts::AddColorsHint, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // A click right of the last cell picks nothing.
  const std::optional<int> index = StatusPanel_->PaintBox1->IndexAt(x);
  if (!index) return;
  // The text inserted comes from the chosen palette entry, the colour bar's style and the case
  // style setting.
  child->InsertText(
      ColorInsertText(Project_->Palette[*index], StatusPanel_->PaintBox1->Style(), Settings_.Editor.CaseStyle));
}

void TFrameForm::AddColorClick() {
  // The dialog opens with the project's palette as its custom colours. Cancel changes nothing;
  // otherwise the accepted custom colours replace the palette and each added value is reported.
  const std::optional<TColorDialogResult> result = Prompter_.ColorDialog({0, CustomColorsOf(Project_->Palette), true});
  if (!result) return;
  const TAddColorResult added = PaletteFromCustomColors(result->CustomColors);
  Project_->Palette = added.Palette;
  for (const QString& value : added.Shown) Prompter_.ShowMessage(texts::AddedColor(value));
  // The colour bar repaints to show the new palette.
  StatusPanel_->PaintBox1->update();
}

// ---------------------------------------------------------------- projects

void TFrameForm::BuildProjectsMenu() { BuildProjectsMenu(TProfileDocument(SettingsFileName())); }

void TFrameForm::BuildProjectsMenu(const TProfileDocument& settings) {
  ProjectsPopup_->clear();
  // Items are numbered from 1 in the same way as project numbers, and the current project's item
  // is disabled.
  const QStringList names = ProjectNames(settings, Project_->ProjectCount);
  for (int i = 1; i <= names.size(); ++i) {
    QAction* item = ProjectsPopup_->addAction(ShownText(names[i - 1]));
    item->setData(i);
    item->setEnabled(i != Project_->Number);
    connect(item, &QAction::triggered, this, [this, i] { SwitchProject(i); });
  }
}

void TFrameForm::SwitchProject(int number) {
  try {
    Project_->ChangeProject(number);
  } catch (const EProfileWriteError& e) {
    // The project has changed all the same; only the file missed it.
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
  }
  FollowProject();
}

void TFrameForm::FollowProject() {
  // The open files now are the new project's: the windows of the old one
  // leave them alone as they close.
  KeepOpenFiles_ = true;
  // The next record is taken before sub->close(), since the close leads to ChildDestroyed erasing
  // the current record. The walk runs from the newest window to the oldest.
  for (auto it = Records_.rbegin(); it != Records_.rend();) {
    QMdiSubWindow* sub = it->SubWindow;
    ++it;
    sub->close();
  }
  KeepOpenFiles_ = false;
  UpdateCaption();
  OpenDialogInitialDir_ = Project_->HTMLDirectory();
  EnableProject();
  // Files reopen only when the new project retains them.
  if (Project_->RetainOpenFiles) ReopenFiles();
  BuildProjectsMenu();
  StatusPanel_->PaintBox1->update();
}

// ---------------------------------------------------------------- menu commands

void TFrameForm::ProjectManager1Click() {
  // Applied changes bring a full FollowProject; a save alone updates just the caption and the
  // projects menu.
  const TProjectManResult result = Services_.ProjectManager(*this);
  if (result.Applied) {
    FollowProject();
  } else if (result.Saved) {
    // The name may be new: the caption and the projects menu show it.
    UpdateCaption();
    BuildProjectsMenu();
  }
}

void TFrameForm::FileAssembly1Click() {
  // Project numbers start at 1, so 0 or less means no project has been chosen.
  if (Project_->Number <= 0) {
    Prompter_.MessageDlg(projecttexts::SelectProjectFirst, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  if (!Services_.FileAssembly) return;
  Services_.FileAssembly(*this);
  // The frame is brought back to the front once the service returns.
  raise();
  activateWindow();
}

void TFrameForm::Editor1Click() {
  // The dialog gets a copy of the current editor settings; on cancel nothing changes.
  TEditorSettingsForm form(Settings_.Editor, this);
  if (form.exec() != QDialog::Accepted) return;
  TEditorSettingsChanges changes;
  try {
    TProfileFile file(SettingsFileName());
    // Confirm works with the settings file, so a write error ends the method with a message and
    // nothing is applied. The flags it returns choose which updates follow.
    changes = form.Logic().Confirm(form.Entered(), Settings_.Editor, file);
  } catch (const EProfileWriteError& e) {
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
    return;
  }
  // A change to FakeWWW rewrites the path shown for the active window.
  if (changes.FakeWWW)
    if (TChildWindow* child = ActiveChild()) ShowPath(child->Tag(), child->FileName());
  if (changes.CaseStyle) ApplyCaseStyle();
  if (changes.UndoLevel) ApplyUndoLevel();
  if (changes.Aids)
    for (TChildWindow* child : Children()) child->ApplyEditorAids(Settings_.Editor.Aids);
}

void TFrameForm::Test(const QString& fileName) {
  if (Services_.Test) Services_.Test(*this, fileName);
}

void TFrameForm::ShowHint(const QString& text) { Prompter_.MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }

}  // namespace vesnor
