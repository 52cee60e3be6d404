#pragma once
// An editor window: one document in one HTML editor control inside the main
// window's MDI area. It carries the document's name, opens and saves the
// file, asks before changes are lost, settles whether a saved file joins the
// project, reports caret, modification and insert mode to the status panel,
// and runs the commands the command table sends it. It knows the main window
// only as its host (the frame context and a little more).

#include "editor/ChildWindow.h"
#include "editor/HTMLEditor.h"
#include "markup/MarkupCommand.h"
#include "shell/ChildHost.h"
#include "shell/EditFile.h"
#include "shell/MaximizedMark.h"
#include "shell/MenuBuilder.h"

#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace vesnor {

class TEditForm : public QWidget, public TChildWindow, public TMarkupWindow {
  Q_OBJECT
 public:
  // tag 1: a window of the current project.
  TEditForm(TChildHost& host, int tag, QWidget* parent = nullptr);
  ~TEditForm() override;

  // --- TChildWindow
  QWidget* Widget() override { return this; }
  QString FileName() const override { return File_.FileName; }
  int Tag() const override { return File_.Tag; }
  std::uint16_t EditorState() const override { return Memo_->EditorState(); }
  // That of the document's first line; while it has none, that of the
  // "NewLineEnd" setting.
  TLineEnd LineEnd() const override;
  TTextEncoding Encoding() const override { return Memo_->Encoding(); }
  QString SelText() const override;
  QString BodyTag() const override;
  void SetBodyTag(const QString& tag) override;
  QString Title() const override;
  int CaretLine() const override { return Memo_->CaretLine(); }
  void GotoLine(int line) override;
  bool Open(const QString& fileName) override;
  void NameNewFile(const QString& fileName) override;
  bool Save() override { return File_.Save(); }
  void RunCommand(TCommand command) override;
  void InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) override;
  void InsertText(const QString& text) override;
  void InsertAtCaret(const QString& text) override;
  void InsertList(bool ordered) override;
  void InsertDefinitionList() override;
  void ToggleInsertMode() override;
  bool WordWrap() const override { return Memo_->WrapMode() != opNone; }
  void StartAtTop() override;
  bool Search(const std::string& text, TFindOptions options, const std::string& replacement) override;
  std::int32_t ReplaceAll(const std::string& text, TFindOptions options, const std::string& replacement) override;
  QRect CaretRect() const override { return Memo_->CaretScreenRect(); }
  void ApplyUndoLevel(int undoLevel) override;
  void ApplyCaseStyle(int caseStyle) override;
  void ApplyEditorAids(const TEditorAids& aids) override;
  void ApplyEditorFont(const TFontSpec& font) override;
  QList<QMenu*> MergedMenus() override;
  void Activated() override;
  bool CloseQuery() override;

  // --- TMarkupWindow
  bool InProject() const override { return Tag() == 1; }
  bool HasSelection() const override { return Memo_->HasSelection(); }
  TLinkTarget& LinkTarget() override { return Target_; }
  // For the commands that need the document's name; true when it has one.
  bool SaveFirst() override { return File_.SaveFirst(); }

  // The window's commands.
  void Save1Click() { File_.Save(); }
  void SaveAs1Click() { File_.SaveAs(); }
  void Test1Click();
  // The link of each dropped internet shortcut around the selection.
  void DropFiles(const QStringList& fileNames);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMemo();
  void CreateMenus();
  void CreateEncodingMenu();
  void SetEncoding(TTextEncoding encoding);
  void ShowEncoding();
  void InitFromSettings();

  bool IsActive() const;
  bool Modified() const { return EditorState() & esModified; }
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

  void InsertFile1Click();
  void WordWeb1Click();
  void GetURLClick();
  void SelectAll();
  void ToggleWordWrap();

  // Runs a command; an error of the control is shown and the program goes on.
  void Guard(const std::function<void()>& command);
  // Text the program composes, as bytes of the document's encoding.
  std::string Bytes(const QString& text) const;

  TChildHost& Host_;
  TEditFile File_;
  TMaximizedMark Maximized_;
  THTMLEditor* Memo_ = nullptr;
  TWindowMenus Menus_;
  QList<QMenu*> MarkupMenus_;  // between Search and Options
  // The caret offset the link of a dropped shortcut is inserted with.
  int CaretOffset_ = 0;
  // The link dialog's last target, "_top" at first.
  TLinkTarget Target_;
  std::uint16_t LastState_ = 0;
  QRect RestoreBounds_;
  bool Closed_ = false;
  QWidget* Watched_ = nullptr;     // the sub-window around this window
  QWidget* TopWatched_ = nullptr;  // the main window
};

// The factory the main window creates editor windows with.
TChildFactory EditFormFactory();

}  // namespace vesnor
