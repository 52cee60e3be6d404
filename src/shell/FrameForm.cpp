#include "shell/FrameForm.h"

#include "outline/DocStatistics.h"
#include "platform/ProfileFile.h"
#include "platform/ProgramFiles.h"
#include "platform/SafeFileWriter.h"
#include "platform/SettingsDirectory.h"
#include "project/RootDir.h"
#include "shell/ColorBar.h"
#include "shell/EditorSettingsForm.h"
#include "shell/FrameTexts.h"
#include "shell/SettingsKeys.h"
#include "shell/StatusPanel.h"
#include "shell/ToolbarButtons.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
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
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace

TFrameForm::TFrameForm(TPrompter& prompter, TFrameServices services, QWidget* parent)
    : QMainWindow(parent), Prompter_(prompter), Services_(std::move(services)) {
  setObjectName("FrameForm");
  setWindowTitle(texts::AppName);
  CreateMenus();
  CreateToolbar();
  CreateStatusArea();
  FormCreate();
}

TFrameForm::~TFrameForm() {
  // Editor windows still open go without touching the frame's records.
  for (const TChildRecord& r : Records_) disconnect(r.SubWindow, nullptr, this, nullptr);
  // Hiding the area as the window goes must not reach the half-destroyed frame.
  disconnect(MdiArea, nullptr, this, nullptr);
  WriteSettings();
  delete TagManager_;
}

// ---------------------------------------------------------------- building

void TFrameForm::CreateMenus() {
  FileMenu = menuBar()->addMenu(QStringLiteral("&File"));
  FileMenu->setObjectName("File1");
  SelectProject1 = AddItem(FileMenu, "SelectProject1", QStringLiteral("Project &Manager..."));
  FileMenu->addSeparator();
  NewProjectFile1 = AddItem(FileMenu, "NewProjectFile1", QStringLiteral("&New Project File"), QKeySequence("Ctrl+N"));
  SelectProjectFile1 =
      AddItem(FileMenu, "SelectProjectFile1", QStringLiteral("&Open Project File..."), QKeySequence("Ctrl+O"));
  AddFile1 = AddItem(FileMenu, "AddFile1", QStringLiteral("A&dd File..."));
  RemoveFile1 = AddItem(FileMenu, "RemoveFile1", QStringLiteral("&Remove File..."));
  FileMenu->addSeparator();
  NewFile1 = AddItem(FileMenu, "NewFile1", QStringLiteral("Ne&w File"));
  OpenFile1 = AddItem(FileMenu, "OpenFile1", QStringLiteral("O&pen File..."));
  FileMenu->addSeparator();
  Upload1 = AddItem(FileMenu, "Upload1", QStringLiteral("&Upload..."));
  FileMenu->addSeparator();
  Exit1 = AddItem(FileMenu, "Exit1", QStringLiteral("E&xit"));
  for (QAction* a : {NewProjectFile1, SelectProjectFile1, AddFile1, RemoveFile1}) a->setVisible(false);

  SearchMenu = menuBar()->addMenu(QStringLiteral("&Search"));
  SearchMenu->setObjectName("Search1");
  Find1 = AddItem(SearchMenu, "Find1", QStringLiteral("&Find"), QKeySequence("Ctrl+F"));
  Replace1 = AddItem(SearchMenu, "Replace1", QStringLiteral("&Replace"), QKeySequence("Ctrl+R"));
  SearchMenu->menuAction()->setVisible(false);

  OptionsMenu = menuBar()->addMenu(QStringLiteral("&Options"));
  OptionsMenu->setObjectName("Options1");
  FileAssembly1 = AddItem(OptionsMenu, "FileAssembly1", QStringLiteral("File &Assembly"), QKeySequence("F4"));
  OptionsMenu->addSeparator();
  Browsers1 = AddItem(OptionsMenu, "Browsers1", QStringLiteral("&Browsers..."));
  Editor1 = AddItem(OptionsMenu, "Editor1", QStringLiteral("&Editor..."));

  WindowMenu = menuBar()->addMenu(QStringLiteral("&Window"));
  WindowMenu->setObjectName("Window1");
  Tile1 = AddItem(WindowMenu, "Tile1", QStringLiteral("&Tile"));
  Cascade1 = AddItem(WindowMenu, "Cascade1", QStringLiteral("&Cascade"));
  ArrangeIcons1 = AddItem(WindowMenu, "ArrangeIcons1", QStringLiteral("&Arrange Icons"));
  connect(WindowMenu, &QMenu::aboutToShow, this, &TFrameForm::BuildWindowMenu);

  HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
  HelpMenu->setObjectName("Help1");
  Index1 = AddItem(HelpMenu, "Index1", QStringLiteral("&Index"));
  QMenu* hint = HelpMenu->addMenu(QStringLiteral("&Hint"));
  hint->setObjectName("Hint1");
  American1 = AddItem(hint, "American1", QStringLiteral("&American"));
  English1 = AddItem(hint, "English1", QStringLiteral("&English"));
  Dutch1 = AddItem(hint, "Dutch1", QStringLiteral("&Nederlands"));
  HelpMenu->addSeparator();
  About1 = AddItem(HelpMenu, "About1", QStringLiteral("&About"));

  ProjectsPopup = new QMenu(this);
  ProjectsPopup->setObjectName("ProjectsPopup");
  connect(ProjectsPopup, &QMenu::aboutToShow, this, [this] { BuildProjectsMenu(); });
  OutlinePopup = new QMenu(this);
  OutlinePopup->setObjectName("OutlinePopup");
  connect(OutlinePopup, &QMenu::aboutToShow, this, &TFrameForm::OpenDocOutline);

  const auto call = [this](const auto& service) {
    return [this, &service] {
      if (service) service(*this);
    };
  };
  connect(SelectProject1, &QAction::triggered, this, call(Services_.ProjectManager));
  connect(NewProjectFile1, &QAction::triggered, this, [this] { NewChild(true); });
  connect(SelectProjectFile1, &QAction::triggered, this, &TFrameForm::SelectProjectFile1Click);
  connect(AddFile1, &QAction::triggered, this, &TFrameForm::AddFile1Click);
  connect(RemoveFile1, &QAction::triggered, this, &TFrameForm::RemoveFile1Click);
  connect(NewFile1, &QAction::triggered, this, [this] { NewChild(false); });
  connect(OpenFile1, &QAction::triggered, this, &TFrameForm::OpenChild);
  connect(Upload1, &QAction::triggered, this, [this] { RunToolCommand(TToolCommand::tcUpload); });
  connect(Exit1, &QAction::triggered, this, &QWidget::close);
  connect(Find1, &QAction::triggered, this, call(Services_.ProjectFind));
  connect(Replace1, &QAction::triggered, this, call(Services_.ProjectReplace));
  connect(FileAssembly1, &QAction::triggered, this, &TFrameForm::FileAssembly1Click);
  connect(Browsers1, &QAction::triggered, this, call(Services_.Browsers));
  connect(Editor1, &QAction::triggered, this, &TFrameForm::Editor1Click);
  connect(Index1, &QAction::triggered, this, [this] { Test(HelpManualFile()); });
  connect(Tile1, &QAction::triggered, this, [this] { MdiArea->tileSubWindows(); });
  connect(Cascade1, &QAction::triggered, this, [this] { MdiArea->cascadeSubWindows(); });
  connect(ArrangeIcons1, &QAction::triggered, this, &TFrameForm::ArrangeIcons);
  connect(American1, &QAction::triggered, this, [this] { ShowHint(texts::HintEnglish); });
  connect(English1, &QAction::triggered, this, [this] { ShowHint(texts::HintEnglish); });
  connect(Dutch1, &QAction::triggered, this, [this] { ShowHint(texts::HintDutch); });
  connect(About1, &QAction::triggered, this, [this] {
    Prompter_.MessageDlg(texts::AboutText(), TMsgDlgType::mtInformation, mbOK, QStringLiteral("About Vesnor"));
  });
}

void TFrameForm::CreateToolbar() {
  const auto section = [this](const char* name) {
    QToolBar* bar = addToolBar(QString::fromLatin1(name));
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Many small buttons: a smaller font and no spacing keep two rows enough.
    // (A style sheet on the buttons would clip their text in the toolbar rows.)
    QFont font = bar->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    bar->setFont(font);
    bar->layout()->setSpacing(0);
    bar->layout()->setContentsMargins(6, 0, 0, 0);
    bar->hide();
    return bar;
  };
  EditSection = section("EditSection");
  TagSection = section("TagSection");
  addToolBarBreak();
  LinkSection = section("LinkSection");
  UserSection = section("UserSection");
  ReplaceSection = section("ReplaceSection");
  FileSections_ = {EditSection, TagSection, LinkSection, UserSection};

  const auto sectionOf = [this](TToolSection s) {
    switch (s) {
      case TToolSection::tsEdit: return EditSection;
      case TToolSection::tsTag: return TagSection;
      case TToolSection::tsLink: return LinkSection;
      case TToolSection::tsUser: break;
    }
    return UserSection;
  };
  for (const TToolButtonDef& def : ToolButtonDefs()) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(def.Name));
    button->setText(QString::fromLatin1(def.Caption));
    button->setToolTip(QString::fromLatin1(def.Hint));
    button->setAutoRaise(true);
    sectionOf(def.Section)->addWidget(button);
    const TToolCommand command = def.Command;
    ToolButtons_.emplace_back(button, command);
    connect(button, &QToolButton::clicked, this, [this, command] { RunToolCommand(command); });
  }
  CutButton = findChild<QToolButton*>("CutButton");
  CopyButton = findChild<QToolButton*>("CopyButton");
  PasteButton = findChild<QToolButton*>("PasteButton");
  SaveButton = findChild<QToolButton*>("FileButton4");

  for (int i = 0; i < UserButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("UserButton%1").arg(i + 1));
    button->setText(QStringLiteral("U%1").arg(i + 1));
    button->setAutoRaise(true);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    UserSection->addWidget(button);
    UserButtons[std::size_t(i)] = button;
    connect(button, &QToolButton::clicked, this, [this, i] { UserButtonClick(i); });
    connect(button, &QWidget::customContextMenuRequested, this, [this, i] {
      if (Services_.EditUserButton) Services_.EditUserButton(*this, i);
    });
  }
  UserDefButton = new QToolButton(this);
  UserDefButton->setObjectName("UserDefButton");
  UserDefButton->setText(QStringLiteral("User"));
  UserDefButton->setToolTip(QStringLiteral("User defined tagbar"));
  UserDefButton->setCheckable(true);
  UserDefButton->setAutoRaise(true);
  UserSection->addWidget(UserDefButton);
  connect(UserDefButton, &QToolButton::toggled, this, &TFrameForm::UserDefButtonToggled);
}

void TFrameForm::CreateStatusArea() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MdiArea = new QMdiArea(central);
  MdiArea->setObjectName("ClientArea");
  MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  TabSet = new QTabBar(central);
  TabSet->setObjectName("TabSet");
  TabSet->setShape(QTabBar::TriangularSouth);
  TabSet->setFocusPolicy(Qt::NoFocus);
  TabSet->setExpanding(false);
  TabSet->setDrawBase(true);
  StatusPanel = new TStatusPanel(central);
  layout->addWidget(MdiArea, 1);
  layout->addWidget(TabSet);
  layout->addWidget(StatusPanel);
  setCentralWidget(central);

  PaintBox1 = StatusPanel->PaintBox1;
  LineCounter = StatusPanel->LineCounter;
  ModifiedPanel = StatusPanel->ModifiedPanel;
  InsertPanel = StatusPanel->InsertPanel;
  PathNamePanel = StatusPanel->PathNamePanel;

  PaintBox1->Palette = [this] { return Project_ ? Project_->Palette : QStringList(); };
  PaintBox1->CellWidth = [this](int width) -> std::optional<int> {
    int cell = 0;
    if (!Project_ || !Project_->PaletteCellWidth(width, cell)) return std::nullopt;
    return cell;
  };
  connect(PaintBox1, &TColorBar::Clicked, this, &TFrameForm::PaintBoxClick);
  connect(PaintBox1, &TColorBar::AddColorRequested, this, &TFrameForm::AddColorClick);
  connect(LineCounter, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint at) {
    if (b != Qt::RightButton) return;
    OpenDocOutline();
    // The outline menu has no entries, so nothing is shown.
    if (!OutlinePopup->actions().isEmpty()) OutlinePopup->popup(at);
  });
  connect(ModifiedPanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint) {
    if (b == Qt::RightButton) DocStatistics();
  });
  connect(InsertPanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint) {
    if (b != Qt::LeftButton) return;
    if (TChildWindow* child = ActiveChild()) child->ToggleInsertMode();
  });
  connect(PathNamePanel, &TStatusLabel::MouseDown, this, [this](Qt::MouseButton b, QPoint at) {
    // Without projects there is nothing to choose from; showing the menu builds it.
    if (b == Qt::RightButton && Project_->ProjectCount > 0) ProjectsPopup->popup(at);
  });
  connect(TabSet, &QTabBar::tabBarClicked, this, &TFrameForm::TabSetClick);
  connect(MdiArea, &QMdiArea::subWindowActivated, this, &TFrameForm::SubWindowActivated);
}

// ---------------------------------------------------------------- start and end

void TFrameForm::FormCreate() {
  SearchText.clear();
  FontColorText = QStringLiteral("FFFFFF");
  // Start-up reads the settings file once; only the first-run assistant,
  // which writes it, makes it read again.
  TProfileDocument settings(SettingsFileName());
  if (IsFirstRun(settings)) {
    const bool finished = Services_.GettingStarted && Services_.GettingStarted(*this);
    if (!finished) Prompter_.MessageDlg(texts::NotOk, TMsgDlgType::mtInformation, mbOK);
    settings = TProfileDocument(SettingsFileName());
  }
  ReadSettings(settings);
  Project_ = std::make_unique<TRootDir>(Prompter_);
  Project_->SetSettingsFile(settings);
  if (!Project_->NoProject) {
    UpdateCaption();
    OpenDialogInitialDir = Project_->HTMLDirectory();
    EnableProject();
    BuildProjectsMenu(settings);
  }
  Settings_.Browsers = ReadBrowserSettings(settings);
  UpdateCommandStates();
  FirstShow = true;
}

void TFrameForm::ReadSettings(const TProfileDocument& file) {
  Settings_.Placement = ReadPlacement(file);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen && !HoldsPlacement(file)) Settings_.Placement = FirstStartPlacement(screen->availableGeometry());
  const TWindowPlacement& p = Settings_.Placement;
  QRect wanted(p.Left, p.Top, p.Width, p.Height);
  // A placement from another screen layout must not put the window out of reach.
  if (screen && !screen->availableGeometry().intersects(wanted))
    wanted.moveTopLeft(screen->availableGeometry().topLeft());
  move(wanted.topLeft());
  resize(wanted.size());
  ReadWebManager(file, Settings_);
  StatusPanel->SetColorBarWidth(Settings_.ColorBar);
  Settings_.Editor = ReadEditorSettings(file);
  Settings_.UserButtons = ReadUserDefined(file);
  for (int i = 0; i < UserButtonCount; ++i)
    UserButtons[std::size_t(i)]->setToolTip(Settings_.UserButtons[std::size_t(i)].Hint);
}

void TFrameForm::WriteSettings() {
  Settings_.Placement = {y(), x(), height(), width()};
  Settings_.ColorBar = StatusPanel->ColorBarWidth();
  for (int i = 0; i < UserButtonCount; ++i)
    Settings_.UserButtons[std::size_t(i)].Hint = UserButtons[std::size_t(i)]->toolTip();
  try {
    Project_->SavePalette();
    TProfileDocument file(SettingsFileName());
    WriteSettingsAtExit(file, Settings_, {Project_->RetainOpenFiles, Project_->Number, Project_->OpenFiles});
    file.Save();
  } catch (const EProfileWriteError& e) {
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
  }
}

void TFrameForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!FirstShow) return;
  FirstShow = false;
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
  ProgramClosing = true;
  MdiArea->closeAllSubWindows();
  if (!MdiArea->subWindowList().isEmpty()) {
    ProgramClosing = false;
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

TChildWindow* TFrameForm::ActiveChild() const {
  QMdiSubWindow* active = MdiArea->activeSubWindow();
  if (!active && !Records_.empty()) active = MdiArea->currentSubWindow();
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
  if (!Services_.NewChildWindow) return nullptr;
  if (Records_.empty()) EnableFile();
  TChildWindow* child = Services_.NewChildWindow(*this, tag);
  if (!child) return nullptr;
  QWidget* widget = child->Widget();
  const bool maximized = Records_.empty() && Settings_.ChildMaximized;
  QMdiSubWindow* sub = MdiArea->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  const QString caption = widget->windowTitle().isEmpty() ? QStringLiteral("Untitled") : widget->windowTitle();
  Records_.push_back({sub, child, AddTab(caption)});
  connect(sub, &QObject::destroyed, this, &TFrameForm::ChildDestroyed);
  // A new window takes most of the client area, so its text can be worked on
  // at once, cascaded below the ones before it.
  const QSize area = MdiArea->viewport()->size();
  sub->resize(std::max(320, area.width() * 3 / 4), std::max(200, area.height() * 3 / 4));
  const int step = 24 * int((Records_.size() - 1) % 8);
  sub->move(step, step);
  if (maximized) sub->showMaximized();
  UpdateCommandStates();
  return child;
}

void TFrameForm::NewChild(bool projectFile) {
  TChildWindow* child = CreateChild(projectFile ? 1 : 0);
  if (child) SubWindowOf(child)->show();
}

void TFrameForm::OpenChild() {
  if (!Services_.NewChildWindow) return;
  const QStringList names = Prompter_.OpenDialog({QString(), OpenFilter, OpenDialogInitialDir, QString()});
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
    const auto open = std::find_if(Records_.begin(), Records_.end(), [&file](const TChildRecord& r) {
      return !r.Child->FileName().isEmpty() && QFileInfo(r.Child->FileName()) == file;
    });
    if (open != Records_.end()) {
      if (open->SubWindow->isMinimized()) open->SubWindow->showNormal();
      MdiArea->setActiveSubWindow(open->SubWindow);
      continue;
    }
    const bool projectFile = !Project_->NoProject && Project_->InRoot(fileName) > 0;
    if (!file.exists()) {
      // Listed with the project's open files once its first save creates it.
      if (TChildWindow* child = CreateChild(projectFile ? 1 : 0)) {
        SubWindowOf(child)->show();
        child->NameNewFile(fileName);
      }
    } else if (projectFile) {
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
  if (addToOpenFiles) Project_->OpenFiles.append(fileName);
  OfferUnfinishedSave(fileName);
}

// The ".$$$" file of a save that was stopped may hold the only copy of the
// newest text: it is shown, never deleted (the next save replaces it).
void TFrameForm::OfferUnfinishedSave(const QString& fileName) {
  const std::string leftover = UnfinishedSave(QFile::encodeName(fileName).toStdString());
  if (leftover.empty()) return;
  const QString name = QFile::decodeName(QByteArray::fromStdString(leftover));
  if (Prompter_.MessageDlg(texts::RecoverQuestion(fileName, name), TMsgDlgType::mtConfirmation, mbYesNo) !=
      TModalResult::mrYes)
    return;
  TChildWindow* child = CreateChild(0);
  if (!child) return;
  SubWindowOf(child)->show();
  if (!child->Open(name)) SubWindowOf(child)->close();
}

void TFrameForm::AddFile1Click() {
  if (!Services_.NewChildWindow) return;
  const QStringList names = Prompter_.OpenDialog({QString(), OpenFilter, OpenDialogInitialDir, QString()});
  if (names.isEmpty()) return;
  // The name keeps its case: on this system another case names another file.
  const QString fileName = names.first();
  QString relative = fileName;
  if (!Project_->StripRoot(relative)) return;
  Project_->AddNewFile(relative);
  OpenProjectFile(fileName, true);
}

void TFrameForm::SelectProjectFile1Click() {
  if (!Services_.SelectProjectFiles || !Services_.NewChildWindow) return;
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

void TFrameForm::ChildDestroyed(QObject* subWindow) {
  const auto it = std::find_if(Records_.begin(), Records_.end(),
                               [subWindow](const TChildRecord& r) { return r.SubWindow == subWindow; });
  if (it == Records_.end()) return;
  const int number = it->TabNumber;
  Records_.erase(it);
  RemoveTab(number);
  for (TChildRecord& r : Records_)
    if (r.TabNumber > number) --r.TabNumber;
  if (Records_.empty()) {
    HideFileSections();
    MergeMenus(nullptr);
  }
  UpdateCommandStates();
}

void TFrameForm::SubWindowActivated(QMdiSubWindow* subWindow) {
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
  QList<QMenu*> menus = child ? child->MergedMenus() : QList<QMenu*>{};
  if (menus.isEmpty()) menus = {FileMenu, SearchMenu, OptionsMenu};
  menus << WindowMenu << HelpMenu;
  QList<QAction*> wanted;
  for (QMenu* m : menus) wanted << m->menuAction();
  if (menuBar()->actions() == wanted) return;
  menuBar()->clear();
  for (QAction* a : wanted) menuBar()->addAction(a);
}

void TFrameForm::EnableFile() {
  for (QToolBar* section : FileSections_) section->show();
}

void TFrameForm::HideFileSections() {
  for (QToolBar* section : FileSections_) section->hide();
  LineCounter->clear();
  ModifiedPanel->clear();
  InsertPanel->setText(texts::Insert);
  PathNamePanel->clear();
}

void TFrameForm::EnableProject() {
  ProjectItemsShown_ = true;
  for (QAction* a : {NewProjectFile1, SelectProjectFile1, AddFile1, RemoveFile1}) a->setVisible(true);
  SearchMenu->menuAction()->setVisible(true);
}

// Items whose window or dialog is not there are shown but cannot be chosen.
void TFrameForm::UpdateCommandStates() {
  const bool children = Services_.NewChildWindow != nullptr;
  const bool open = !Records_.empty();
  SelectProject1->setEnabled(bool(Services_.ProjectManager));
  NewProjectFile1->setEnabled(children);
  SelectProjectFile1->setEnabled(children && bool(Services_.SelectProjectFiles));
  AddFile1->setEnabled(children);
  RemoveFile1->setEnabled(bool(Services_.SelectProjectFiles));
  NewFile1->setEnabled(children);
  OpenFile1->setEnabled(children);
  // Upload comes with the upload dialog; until then it cannot be chosen.
  Upload1->setEnabled(false);
  Find1->setEnabled(bool(Services_.ProjectFind));
  Replace1->setEnabled(bool(Services_.ProjectReplace));
  FileAssembly1->setEnabled(bool(Services_.FileAssembly));
  Browsers1->setEnabled(bool(Services_.Browsers));
  Index1->setEnabled(bool(Services_.Test));
  UserDefButton->setEnabled(bool(Services_.CreateTagManager));
  for (QAction* a : {Tile1, Cascade1, ArrangeIcons1}) a->setEnabled(open);
  UpdateToolButtons();
}

void TFrameForm::UpdateToolButtons() {
  const TChildWindow* child = ActiveChild();
  for (const auto& [button, command] : ToolButtons_) {
    // Cut, copy, paste and save follow the window's state (it sets them).
    if (button == CutButton || button == CopyButton || button == PasteButton || button == SaveButton) continue;
    button->setEnabled(child && command != TToolCommand::tcUpload && child->CommandAvailable(command));
  }
}

void TFrameForm::RunToolCommand(TToolCommand command) {
  if (TChildWindow* child = ActiveChild()) child->RunCommand(command);
}

void TFrameForm::InsertUserTags(const QString& openTag, const QString& closeTag) {
  if (TChildWindow* child = ActiveChild()) child->InsertTags(openTag, closeTag, 0);
}

void TFrameForm::UserButtonClick(int index) {
  const TUserButtonSetting& b = Settings_.UserButtons[std::size_t(index)];
  InsertUserTags(b.OpenTag, b.CloseTag);
}

void TFrameForm::UserDefButtonToggled(bool down) {
  if (!down) {
    delete TagManager_;
    TagManager_ = nullptr;
    return;
  }
  if (!Services_.CreateTagManager) return;
  TagManager_ = Services_.CreateTagManager(*this);
  if (!TagManager_) return;
  // Closing the tag manager releases the button.
  connect(TagManager_, &QObject::destroyed, this, [this] {
    TagManager_ = nullptr;
    const QSignalBlocker block(UserDefButton);
    UserDefButton->setChecked(false);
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
  MaximizedCount = n;
  Settings_.ChildMaximized = n > 0;
}

// ---------------------------------------------------------------- tab set

int TFrameForm::AddTab(const QString& caption) {
  const int number = TabSet->addTab(caption);
  TabSet->setCurrentIndex(number);
  return number;
}

void TFrameForm::RemoveTab(int number) {
  if (number < 0 || number >= TabSet->count()) {
    Prompter_.MessageDlg(texts::TabBugreport(TabSet->count(), number), TMsgDlgType::mtError, mbOK);
    return;
  }
  TabSet->removeTab(number);
}

void TFrameForm::RenameTab(int number, const QString& caption) {
  if (number >= 0 && number < TabSet->count()) TabSet->setTabText(number, caption);
}

void TFrameForm::SelectTab(int number) {
  if (number >= 0 && number < TabSet->count()) TabSet->setCurrentIndex(number);
}

void TFrameForm::TabSetClick(int index) {
  TabSwitching = true;
  for (const TChildRecord& r : Records_)
    if (r.TabNumber == index) {
      TBusyCursor busy;
      MdiArea->setActiveSubWindow(r.SubWindow);
      break;
    }
  TabSwitching = false;
}

// ---------------------------------------------------------------- window menu

void TFrameForm::BuildWindowMenu() {
  for (QAction* a : WindowMenu->actions())
    if (a != Tile1 && a != Cascade1 && a != ArrangeIcons1) {
      WindowMenu->removeAction(a);
      a->deleteLater();
    }
  if (Records_.empty()) return;
  WindowMenu->addSeparator();
  int n = 1;
  for (const TChildRecord& r : Records_) {
    QAction* a = WindowMenu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(r.SubWindow->windowTitle()));
    a->setCheckable(true);
    a->setChecked(r.SubWindow == MdiArea->activeSubWindow());
    QMdiSubWindow* sub = r.SubWindow;
    connect(a, &QAction::triggered, this, [this, sub] { MdiArea->setActiveSubWindow(sub); });
  }
}

void TFrameForm::ArrangeIcons() {
  // Minimised windows in a row along the bottom of the client area.
  int x = 0;
  for (QMdiSubWindow* sub : MdiArea->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    sub->move(x, MdiArea->viewport()->height() - size.height());
    x += size.width();
  }
}

// ---------------------------------------------------------------- status panel

void TFrameForm::ShowPath(int tag, const QString& fileName) {
  const bool web = tag > 0 && !Project_->WWW.isEmpty() && Settings_.Editor.FakeWWW;
  PathNamePanel->setText(texts::PathText(web ? Project_->WebAddress(fileName) : fileName));
}

void TFrameForm::DocStatistics() {
  Prompter_.ShowMessage(DocStatisticsText(Project_->Name, Project_->Root, Project_->HTML, Project_->Images));
}

void TFrameForm::OpenDocOutline() {}

void TFrameForm::PaintBoxClick(int x) {
  TChildWindow* child = ActiveChild();
  if (!child) return;
  if (Project_->Palette.isEmpty()) {
    Prompter_.MessageDlg(texts::AddColorsHint, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // A click right of the last cell picks nothing.
  const std::optional<int> index = PaintBox1->IndexAt(x);
  if (!index) return;
  child->InsertText(ColorInsertText(Project_->Palette[*index], PaintBox1->Style(), Settings_.Editor.CaseStyle));
}

void TFrameForm::AddColorClick() {
  const std::optional<TColorDialogResult> result =
      Prompter_.ColorDialog({0, CustomColorsOf(Project_->Palette), true});
  if (!result) return;
  const TAddColorResult added = PaletteFromCustomColors(result->CustomColors);
  Project_->Palette = added.Palette;
  for (const QString& value : added.Shown) Prompter_.ShowMessage(texts::AddedColor(value));
  PaintBox1->update();
}

// ---------------------------------------------------------------- projects

void TFrameForm::BuildProjectsMenu() { BuildProjectsMenu(TProfileDocument(SettingsFileName())); }

void TFrameForm::BuildProjectsMenu(const TProfileDocument& settings) {
  ProjectsPopup->clear();
  const QStringList names = ProjectNames(settings, Project_->ProjectCount);
  for (int i = 1; i <= names.size(); ++i) {
    QAction* item = ProjectsPopup->addAction(ShownText(names[i - 1]));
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
  // The open files now are the new project's: the windows of the old one
  // leave them alone as they close.
  KeepOpenFiles = true;
  for (auto it = Records_.rbegin(); it != Records_.rend();) {
    QMdiSubWindow* sub = it->SubWindow;
    ++it;
    sub->close();
  }
  KeepOpenFiles = false;
  UpdateCaption();
  OpenDialogInitialDir = Project_->HTMLDirectory();
  EnableProject();
  if (Project_->RetainOpenFiles) ReopenFiles();
  BuildProjectsMenu();
  PaintBox1->update();
}

// ---------------------------------------------------------------- menu commands

void TFrameForm::FileAssembly1Click() {
  if (Project_->Number <= 0) {
    Prompter_.MessageDlg(texts::SelectProjectFirst, TMsgDlgType::mtInformation, mbOK);
    return;
  }
  if (!Services_.FileAssembly) return;
  Services_.FileAssembly(*this);
  raise();
  activateWindow();
}

void TFrameForm::Editor1Click() {
  TEditorSettingsForm form(Settings_.Editor, this);
  if (form.exec() != QDialog::Accepted) return;
  TEditorSettingsChanges changes;
  try {
    TProfileFile file(SettingsFileName());
    changes = form.Logic().Confirm(form.Entered(), Settings_.Editor, file);
  } catch (const EProfileWriteError& e) {
    Prompter_.MessageDlg(QString::fromStdString(e.what()), TMsgDlgType::mtError, mbOK);
    return;
  }
  if (changes.FakeWWW)
    if (TChildWindow* child = ActiveChild()) ShowPath(child->Tag(), child->FileName());
  if (changes.CaseStyle) ApplyCaseStyle();
  if (changes.UndoLevel) ApplyUndoLevel();
}

void TFrameForm::Test(const QString& fileName) {
  if (Services_.Test) Services_.Test(*this, fileName);
}

void TFrameForm::ShowHint(const QString& text) {
  Prompter_.MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
}

}  // namespace vesnor
