#pragma once
// The main window: the MDI frame with its menus, the toolbar sections, the
// tab set, the status panel with the colour bar, and the project object.
// It owns the settings read at start and writes them back when destroyed.
// Dialogs and editor windows see it only as a frame context.

#include "editor/CommandTable.h"
#include "search/SearchState.h"
#include "shell/ChildHost.h"
#include "shell/FrameServices.h"
#include "shell/MenuBuilder.h"
#include "shell/Settings.h"

#include <QMainWindow>

#include <memory>
#include <vector>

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
class TStatusPanel;

class TFrameForm : public QMainWindow, public TChildHost, private TStatusSink {
  Q_OBJECT
 public:
  explicit TFrameForm(TPrompter& prompter, TFrameServices services = {}, QWidget* parent = nullptr);
  ~TFrameForm() override;

  // --- TFrameContext
  TPrompter& Prompter() override { return Prompter_; }
  TRootDir& Project() override { return *Project_; }
  TSettings& Settings() override { return Settings_; }
  TSearchState& Search() override { return Search_; }
  TCommandTable& Commands() override { return Commands_; }
  TStatusSink& Status() override { return *this; }
  TChildWindow* ActiveChild() const override;
  std::vector<TChildWindow*> Children() const override;
  void Activate(TChildWindow& window) override;
  TChildWindow* OpenWindow(const QString& fileName) override;
  QWidget* DialogParent() override { return this; }
  void ShowReplaceSection(bool visible) override;
  void Test(const QString& fileName) override;
  QString OpenDialogDir() const override { return OpenDialogInitialDir_; }
  QString& FontColorText() override { return FontColorText_; }

  // --- TChildHost
  void ShowPath(int tag, const QString& fileName) override;
  int MaximizedCount() const override { return MaximizedCount_; }
  void SetMaximizedCount(int n) override;
  bool ProjectItemsShown() const override { return ProjectItemsShown_; }
  bool ProgramClosing() const override { return ProgramClosing_; }
  bool KeepOpenFiles() const override { return KeepOpenFiles_; }

  const TFrameServices& Services() const { return Services_; }
  // A tab click is bringing its editor window to the front.
  bool TabSwitching() const { return TabSwitching_; }

  // Editor windows.
  void NewChild(bool projectFile);
  void OpenChild();
  void KillChild(const QString& fileName);
  // Files named on the command line or handed over by a later start, as
  // absolute paths: each opens in an editor window, as a project file when it
  // lies inside the project's root. One already open comes to the front; one
  // that does not exist opens empty under its name, created by the first save.
  void OpenFiles(const QStringList& fileNames);
  QMdiSubWindow* SubWindowOf(const TChildWindow* child) const;
  // The window holding fileName (by the file it names); null when none does.
  TChildWindow* ChildOf(const QString& fileName) const;
  int TabNumberOf(const TChildWindow* child) const;

  void EnableFile();
  void EnableProject();

  // The tab set: one tab per editor window, numbered from 0.
  int AddTab(const QString& caption);
  void RemoveTab(int number);
  void RenameTab(int number, const QString& caption);
  void SelectTab(int number);

  void InsertUserTags(const QString& openTag, const QString& closeTag);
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
  // The windows' half of a switch, once the project object holds the new project.
  void FollowProject();

  // Menu commands that other windows share.
  void ProjectManager1Click();
  void FileAssembly1Click();
  void Editor1Click();
  void AddFile1Click();
  void SelectProjectFile1Click();
  void RemoveFile1Click();
  void AddColorClick();
  void PaintBoxClick(int x);
  void UserButtonClick(int index);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct TChildRecord {
    QMdiSubWindow* SubWindow;
    TChildWindow* Child;
    int TabNumber;
  };

  // --- TStatusSink
  void SetStatusText(TStatusField field, const QString& text) override;

  void CreateCommands();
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
  void CloseAllFiles();
  void CloseChildren();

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
  void UserDefButtonToggled();
  void ShowHint(const QString& text);

  TPrompter& Prompter_;
  TFrameServices Services_;
  TSettings Settings_;
  TSearchState Search_;
  TCommandTable Commands_;
  std::unique_ptr<TRootDir> Project_;
  std::vector<TChildRecord> Records_;

  // Shared state read by the other windows.
  QString FontColorText_ = QStringLiteral("FFFFFF");
  int MaximizedCount_ = 0;
  bool FirstShow_ = false;
  bool TabSwitching_ = false;
  QString OpenDialogInitialDir_;
  bool ProgramClosing_ = false;
  bool KeepOpenFiles_ = false;
  bool ProjectItemsShown_ = false;

  // Components, named as in the window's resource.
  TWindowMenus Menus_;
  QMdiArea* MdiArea_ = nullptr;
  QTabBar* TabSet_ = nullptr;
  TStatusPanel* StatusPanel_ = nullptr;
  QMenu* ProjectsPopup_ = nullptr;
  QMenu* OutlinePopup_ = nullptr;
  QToolBar* EditSection_ = nullptr;
  QToolBar* TagSection_ = nullptr;
  QToolBar* UserSection_ = nullptr;
  QToolBar* LinkSection_ = nullptr;
  QToolBar* ReplaceSection_ = nullptr;  // filled by the search commands
  std::vector<QToolBar*> FileSections_;
  std::vector<QToolButton*> UserButtons_;
  QWidget* TagManager_ = nullptr;
};

}  // namespace vesnor
