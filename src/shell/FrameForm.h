#pragma once
// The main window: the MDI frame with its menus, the toolbar sections, the
// tab set, the status panel with the colour bar, and the project object.
// It owns the settings read at start and writes them back when destroyed.

#include "shell/ChildWindow.h"
#include "shell/FrameServices.h"
#include "shell/Settings.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;

namespace vesnor {

class TColorBar;
class TProfileDocument;
class TRootDir;
class TStatusLabel;
class TStatusPanel;

class TFrameForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TFrameForm(TPrompter& prompter, TFrameServices services = {}, QWidget* parent = nullptr);
  ~TFrameForm() override;

  TPrompter& Prompter() { return Prompter_; }
  TRootDir& Project() { return *Project_; }
  TSettings& Settings() { return Settings_; }
  const TFrameServices& Services() const { return Services_; }

  // Shared state read by the other windows.
  QString SearchText;
  QString FontColorText = QStringLiteral("FFFFFF");
  int MaximizedCount = 0;
  bool FirstShow = false;
  bool TabSwitching = false;
  QString OpenDialogInitialDir;
  // Set while the program ends: editor windows close without asking again
  // and leave the project's open files for the next run.
  bool ProgramClosing = false;
  // Set while a project switch closes the old project's windows.
  bool KeepOpenFiles = false;

  // Editor windows.
  void NewChild(bool projectFile);
  void OpenChild();
  void KillChild(const QString& fileName);
  // Files named on the command line or handed over by a later start, as
  // absolute paths: each opens in an editor window, as a project file when it
  // lies inside the project's root. One already open comes to the front; one
  // that does not exist opens empty under its name, created by the first save.
  void OpenFiles(const QStringList& fileNames);
  std::vector<TChildWindow*> Children() const;
  TChildWindow* ActiveChild() const;
  QMdiSubWindow* SubWindowOf(const TChildWindow* child) const;
  int TabNumberOf(const TChildWindow* child) const;

  void EnableFile();
  void EnableProject();
  bool ProjectItemsShown() const { return ProjectItemsShown_; }
  // The toolbar buttons that follow the active window's state.
  void UpdateToolButtons();

  // The tab set: one tab per editor window, numbered from 0.
  int AddTab(const QString& caption);
  void RemoveTab(int number);
  void RenameTab(int number, const QString& caption);
  void SelectTab(int number);

  void ShowPath(int tag, const QString& fileName);
  void SetMaximizedCount(int n);
  void InsertUserTags(const QString& openTag, const QString& closeTag);
  void Test(const QString& fileName);
  void ApplyUndoLevel();
  void ApplyCaseStyle();
  void ApplyEditorFont();

  // Status panel services.
  void DocStatistics();
  void OpenDocOutline();

  // Projects menu: rebuilt on opening, the current project disabled.
  void BuildProjectsMenu();
  void BuildProjectsMenu(const TProfileDocument& settings);
  void SwitchProject(int number);

  // Menu commands that other windows share.
  void FileAssembly1Click();
  void Editor1Click();
  void AddFile1Click();
  void SelectProjectFile1Click();
  void RemoveFile1Click();
  void AddColorClick();
  void PaintBoxClick(int x);
  void UserButtonClick(int index);

  // Components, named as the other windows know them.
  QMdiArea* MdiArea = nullptr;
  QTabBar* TabSet = nullptr;
  TStatusPanel* StatusPanel = nullptr;
  TColorBar* PaintBox1 = nullptr;
  TStatusLabel* LineCounter = nullptr;
  TStatusLabel* ModifiedPanel = nullptr;
  TStatusLabel* InsertPanel = nullptr;
  TStatusLabel* PathNamePanel = nullptr;
  QMenu* ProjectsPopup = nullptr;
  QMenu* OutlinePopup = nullptr;

  QToolBar* EditSection = nullptr;
  QToolBar* TagSection = nullptr;
  QToolBar* UserSection = nullptr;
  QToolBar* LinkSection = nullptr;
  QToolBar* ReplaceSection = nullptr;  // filled by the search commands
  std::array<QToolButton*, UserButtonCount> UserButtons{};
  QToolButton* UserDefButton = nullptr;
  QToolButton* CutButton = nullptr;
  QToolButton* CopyButton = nullptr;
  QToolButton* PasteButton = nullptr;
  QToolButton* SaveButton = nullptr;  // FileButton4

  QMenu* FileMenu = nullptr;
  QMenu* SearchMenu = nullptr;
  QMenu* OptionsMenu = nullptr;
  QMenu* WindowMenu = nullptr;
  QMenu* HelpMenu = nullptr;
  QAction* SelectProject1 = nullptr;
  QAction* NewProjectFile1 = nullptr;
  QAction* SelectProjectFile1 = nullptr;
  QAction* AddFile1 = nullptr;
  QAction* RemoveFile1 = nullptr;
  QAction* NewFile1 = nullptr;
  QAction* OpenFile1 = nullptr;
  QAction* Upload1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* Find1 = nullptr;
  QAction* Replace1 = nullptr;
  QAction* FileAssembly1 = nullptr;
  QAction* Browsers1 = nullptr;
  QAction* Editor1 = nullptr;
  QAction* Tile1 = nullptr;
  QAction* Cascade1 = nullptr;
  QAction* ArrangeIcons1 = nullptr;
  QAction* Index1 = nullptr;
  QAction* American1 = nullptr;
  QAction* English1 = nullptr;
  QAction* Dutch1 = nullptr;
  QAction* About1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TChildRecord {
    QMdiSubWindow* SubWindow;
    TChildWindow* Child;
    int TabNumber;
  };

  void CreateMenus();
  void CreateToolbar();
  void CreateStatusArea();
  void FormCreate();
  void ReadSettings(const TProfileDocument& file);
  void WriteSettings();
  void UpdateCaption();
  void UpdateCommandStates();
  void HideFileSections();
  void MergeMenus(TChildWindow* child);

  TChildWindow* CreateChild(int tag);
  void OpenProjectFile(const QString& fileName, bool addToOpenFiles);
  void OpenPlainFile(const QString& fileName);
  void OfferUnfinishedSave(const QString& fileName);
  void ReopenFiles();
  void ChildDestroyed(QObject* subWindow);
  void SubWindowActivated(QMdiSubWindow* subWindow);
  void TabSetClick(int index);
  void BuildWindowMenu();
  void ArrangeIcons();
  void RunToolCommand(TToolCommand command);
  void UserDefButtonToggled(bool down);
  void ShowHint(const QString& text);

  TPrompter& Prompter_;
  TFrameServices Services_;
  TSettings Settings_;
  std::unique_ptr<TRootDir> Project_;
  std::vector<TChildRecord> Records_;
  std::vector<QToolBar*> FileSections_;
  std::vector<std::pair<QToolButton*, TToolCommand>> ToolButtons_;
  QWidget* TagManager_ = nullptr;
  bool ProjectItemsShown_ = false;
};

}  // namespace vesnor
