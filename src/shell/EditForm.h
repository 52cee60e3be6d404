#pragma once
// An editor window: one document in one HTML editor control inside the main
// window's MDI area. It carries the document's name, opens and saves the
// file, asks before changes are lost, settles whether a saved file joins the
// project, reports caret, modification and insert mode to the status panel,
// and runs the window's own commands and those of the toolbar.

#include "editor/HTMLEditor.h"
#include "shell/ChildWindow.h"
#include "shell/EditFile.h"
#include "shell/MaximizedMark.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace vesnor {

class TFrameForm;

class TEditForm : public QWidget, public TChildWindow {
  Q_OBJECT
 public:
  // tag 1: a window of the current project.
  TEditForm(TFrameForm& frame, int tag, QWidget* parent = nullptr);
  ~TEditForm() override;

  // --- TChildWindow
  QWidget* Widget() override { return this; }
  QString FileName() const override { return File_.FileName; }
  int Tag() const override { return File_.Tag; }
  bool Open(const QString& fileName) override;
  void NameNewFile(const QString& fileName) override;
  void RunCommand(TToolCommand command) override;
  void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) override;
  void InsertText(const QString& text) override;
  void ToggleInsertMode() override;
  void ApplyUndoLevel(int undoLevel) override;
  void ApplyCaseStyle(int caseStyle) override;
  void ApplyEditorFont(const TFontSpec& font) override;
  QList<QMenu*> MergedMenus() override;
  void Activated() override;
  bool CommandAvailable(TToolCommand command) const override;
  bool CloseQuery() override;

  // Fields the markup commands share.
  QString OpenTag;
  QString CloseTag;
  int CaretOffset = 0;
  QString Target = QStringLiteral("_top");
  std::uint16_t LastState = 0;
  bool SearchEnabled = false;
  QRect RestoreBounds;
  TEditFile& File() { return File_; }
  bool CountedMaximized() const { return Maximized_.CountedMaximized; }

  // The window's commands.
  void Save1Click();
  void SaveAs1Click();
  // For the commands that need the document's name; true when it has one.
  bool SaveFirst();
  void Test1Click();
  void GotoLine1Click();
  void Font1Click();
  void InsertFile1Click();
  void WordWeb1Click();
  void GetURLClick();
  void CloseAllFiles1Click();
  void SelectAll();
  // The link of each dropped internet shortcut around the selection.
  void DropFiles(const QStringList& fileNames);

  THTMLEditor* Memo = nullptr;

  QMenu* FileMenu = nullptr;
  QMenu* EditMenu = nullptr;
  QMenu* SearchMenu = nullptr;
  QMenu* OptionsMenu = nullptr;
  QMenu* MemoPopUp = nullptr;
  QAction* SelectProject1 = nullptr;
  QAction* NewProjectFile1 = nullptr;
  QAction* SelectProjectFile1 = nullptr;
  QAction* AddFile1 = nullptr;
  QAction* RemoveFile1 = nullptr;
  QAction* NewFile1 = nullptr;
  QAction* OpenFile1 = nullptr;
  QAction* InsertFile1 = nullptr;
  QAction* SaveFile1 = nullptr;
  QAction* SaveFileAs1 = nullptr;
  QAction* CloseFile1 = nullptr;
  QAction* CloseAllFiles1 = nullptr;
  QAction* Test1 = nullptr;
  QAction* Upload1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* Undo1 = nullptr;
  QAction* Redo1 = nullptr;
  QAction* Cut1 = nullptr;
  QAction* Copy1 = nullptr;
  QAction* Paste1 = nullptr;
  QAction* Delete1 = nullptr;
  QAction* FlipCapitals1 = nullptr;
  QAction* RemoveTags1 = nullptr;
  QAction* SelectAll1 = nullptr;
  QAction* Find1 = nullptr;
  QAction* FindNext1 = nullptr;
  QAction* Replace1 = nullptr;
  QAction* GotoLine1 = nullptr;
  QAction* WordWeb1 = nullptr;
  QAction* FileAssembly1 = nullptr;
  QAction* Browsers1 = nullptr;
  QAction* Editor1 = nullptr;
  QAction* Font1 = nullptr;
  QAction* URLDialog1 = nullptr;
  QAction* ImageDialog1 = nullptr;
  QAction* WordWrap1 = nullptr;
  QAction* RetainOpenFiles1 = nullptr;
  QAction* Cut2 = nullptr;
  QAction* Copy2 = nullptr;
  QAction* Paste2 = nullptr;
  QAction* Save1 = nullptr;
  QAction* GetURL = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMemo();
  void CreateMenus();
  void CreatePopup();
  void ConnectCommands();
  void InitFromSettings();

  bool IsActive() const;
  bool Modified() const;
  QString Caption() const;
  void SetCaption(const QString& caption);
  void ShowPath();

  // Control events.
  void Memo1CaretMoved();
  void Memo1StateChange();
  void Memo1NewFileName();
  void Memo1SaveNewFile();
  void Memo1SaveModified(TModalResult& answer);
  void ShowPopup(int x, int y);
  void ReportStatus();
  // Another program may have changed the file while the window, or the
  // whole program, was in the background: asked once the activation is over.
  void CheckFileSoon();
  void UpdateMaximized();

  // Runs a command; an error of the control is shown and the program goes on.
  void Guard(const std::function<void()>& command);

  TFrameForm& Frame_;
  TEditFile File_;
  TMaximizedMark Maximized_;
  bool Closed_ = false;
  QWidget* Watched_ = nullptr;  // the sub-window around this window
  QWidget* TopWatched_ = nullptr;  // the main window
};

// The factory the main window creates editor windows with.
TChildFactory EditFormFactory();

}  // namespace vesnor
