/*
 * Implements the editor window, which hosts the THTMLEditor control, routes commands to it, keeps
 * the shared status panel current while it is active, and hands naming and saving to a TEditFile.
 * The control reports back through its On... callbacks, which CreateMemo wires up. Most commands
 * run through Guard, so an exception becomes an error dialog followed by a fresh status report.
 * Status is written only while the window is the host's active child and not closed, and Activated
 * forces a full report. Closing asks through CloseQuery unless the program is ending, then clears
 * the control so the file is released before the widget goes.
 */
#include "shell/EditForm.h"

#include "editor/CommandTable.h"
#include "platform/ByteText.h"
#include "preview/BrowserPage.h"
#include "preview/Dde.h"
#include "project/RootDir.h"
#include "search/SearchState.h"
#include "shell/EditTexts.h"
#include "shell/FrameTexts.h"
#include "shell/Settings.h"
#include "shell/Thesaurus.h"
#include "shell/UrlLinks.h"
#include "textengine/FindOptions.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace vesnor {

namespace {

// File names keep every byte, also those that are not UTF-8.
std::string FileBytes(const QString& fileName) { return FileSystemName(fileName).toStdString(); }

// The control reads caret notation in search texts; these are exact bytes.
std::string Escaped(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // Every '^' is doubled so the control reads it as a literal character; for example a^b becomes
    // a^^b.
    if (c == '^') escaped += '^';
    escaped += c;
  }
  return escaped;
}

QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  // Only local file URLs are kept, so a drop of web links alone gives an empty list and is
  // refused.
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

// The order matters: the control exists before the menus and settings that use it, and
// RestoreBounds_ takes the geometry only after that setup.
TEditForm::TEditForm(TChildHost& host, int tag, QWidget* parent)
    : QWidget(parent), Host_(host), File_(host.Project(), host.Prompter()) {
  setObjectName("EditForm");
  setWindowTitle(edittexts::Untitled);
  setAcceptDrops(true);
  File_.Tag = tag;
  CreateMemo();
  CreateMenus();
  InitFromSettings();
  RestoreBounds_ = geometry();
  // A new window has no file yet, so the path panel shows an empty path for its tag.
  Host_.ShowPath(tag, QString());
}

TEditForm::~TEditForm() {
  // The command table drops this window's bindings first, so no command reaches it during
  // teardown.
  Host_.Commands().Unbind(this);
  // The control goes first: its last events must not reach a half-destroyed window.
  delete Memo_;
  Memo_ = nullptr;
}

// ---------------------------------------------------------------- building

void TEditForm::CreateMemo() {
  // The control gets the host's prompter for its own questions.
  Memo_ = new THTMLEditor(Host_.Prompter(), this);
  Memo_->setObjectName("Memo");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo_);
  // Focus given to the window goes on to the control.
  setFocusProxy(Memo_);
  Memo_->OnCaretMoved = [this](QObject*) { Memo1CaretMoved(); };
  Memo_->OnStateChange = [this](QObject*) { Memo1StateChange(); };
  Memo_->OnEnter = [this](QObject*) { Memo1StateChange(); };
  Memo_->OnExit = [this](QObject*) { Memo1StateChange(); };
  // The control's question before dropping changes is answered by TEditFile's dialog, written back
  // through the answer reference.
  Memo_->OnSaveModified = [this](QObject*, TModalResult& answer) { Memo1SaveModified(answer); };
  Memo_->OnSaveNewFile = [this](QObject*) { Memo1SaveNewFile(); };
  Memo_->OnNewFileName = [this](QObject*) { Memo1NewFileName(); };
  Memo_->OnRightMouseDown = [this](QObject*, std::int32_t x, std::int32_t y) { ShowPopup(x, y); };
  // The caret is reported whenever the program falls idle, so typing and
  // clicks reach the status panel.
  Memo_->SetAutoIdle(true);
  Memo_->SetShowPageBreaks(pbNever);
  Memo_->SetLeftMargin(2);
  Memo_->SetRightMargin(2);
  // The filter sees the control's key events before the control does; eventFilter uses this to
  // take over Alt+R.
  Memo_->installEventFilter(this);
  // TEditFile writes through the control, with the path turned into file system bytes.
  File_.WriteTo = [this](const QString& fileName) { Memo_->SaveToFile(FileBytes(fileName)); };
  File_.NameChanged = [this] {
    SetCaption(QFileInfo(File_.FileName).fileName());
    Host_.Status().SetStatusText(TStatusField::sfPathName, texts::PathText(File_.FileName));
  };
}

void TEditForm::CreateMenus() {
  // The getter lambdas give the builders this window as the target of their commands.
  Menus_ = BuildMenus(mwEditor, this, Host_.Commands(), this, [this] { return this; });
  MarkupMenus_ = BuildMarkupMenus(this, Host_.Commands(), this, [this] { return this; });
  CreateEncodingMenu();
  QMenu* popup = Menus_[TMenuId::mnPopup];
  AddMarkupPopupItems(popup, Host_.Commands(), this, [this] { return this; });
  // Only a browser that answers the page question makes the item worth choosing.
  connect(popup, &QMenu::aboutToShow, this, [this] {
    if (auto* getURL = findChild<QAction*>("GetURL")) getURL->setEnabled(BrowserPageAvailable(PlatformDdeClient()));
  });
}

// The document's encoding changes only how its bytes are shown and typed.
void TEditForm::CreateEncodingMenu() {
  // The submenu lives in the Options menu, so it is merged with the others through MergedMenus.
  QMenu* menu = Menus_[TMenuId::mnOptions]->addMenu(edittexts::EncodingMenu);
  menu->setObjectName("Encoding1");
  auto* group = new QActionGroup(menu);
  for (const TTextEncoding encoding : {TTextEncoding::teUTF8, TTextEncoding::teWindows1252}) {
    QAction* item = menu->addAction(EncodingName(encoding));
    item->setObjectName(encoding == TTextEncoding::teUTF8 ? "EncodingUTF8" : "EncodingWindows1252");
    item->setCheckable(true);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, encoding] { SetEncoding(encoding); });
  }
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    // Each time the menu opens, the checks follow the control's current encoding, matched by item
    // text.
    for (QAction* item : menu->actions()) item->setChecked(item->text() == EncodingName(Memo_->Encoding()));
  });
}

void TEditForm::SetEncoding(TTextEncoding encoding) {
  Memo_->SetEncoding(encoding);
  ReportStatus();
}

void TEditForm::InitFromSettings() {
  const TSettings& settings = Host_.Settings();
  Memo_->SetTagCase(std::uint8_t(settings.Editor.CaseStyle));
  Memo_->SetMaxUndoLevels(settings.Editor.UndoLevel);
  Memo_->SetAids(settings.Editor.Aids);
  Memo_->setFont(QFont(settings.EditorFont.Name, settings.EditorFont.Size));
  Memo_->SetWrapMode(settings.WordWrap ? opWrapScreenWidth : opNone);
  Memo_->SetDefaultLineEnd(settings.Editor.NewLineEnd);
  Memo_->SetNewTextEncoding(settings.Editor.NewEncoding);
  // Both the encoding for new text and the current one start from the same setting.
  Memo_->SetEncoding(settings.Editor.NewEncoding);
  // The thesaurus item from the built menus is shown only when the WordWeb setting is on.
  findChild<QAction*>("WordWeb1")->setVisible(settings.WordWeb);
  File_.SaveDialogDir = Host_.Project().HTMLDirectory();
  // Project items follow the host's visibility choice.
  for (QAction* a : Menus_.ProjectItems) a->setVisible(Host_.ProjectItemsShown());
}

QList<QMenu*> TEditForm::MergedMenus() {
  using enum TMenuId;
  // The merged order is File, Edit, Search, then the markup menus, with Options last.
  return QList<QMenu*>{Menus_[mnFile], Menus_[mnEdit], Menus_[mnSearch]} + MarkupMenus_ +
         QList<QMenu*>{Menus_[mnOptions]};
}

// ---------------------------------------------------------------- state

bool TEditForm::IsActive() const { return !Closed_ && Host_.ActiveChild() == this; }

void TEditForm::SetCaption(const QString& caption) { setWindowTitle(caption); }

void TEditForm::ShowPath() { Host_.ShowPath(Tag(), FileName()); }

void TEditForm::Activated() {
  // The panel belonged to another window (or to a search's progress):
  // report everything again.
  ShowPath();
  // Storing the complement of the present state guarantees that the next Memo1StateChange sees a
  // difference and reports; for example, state 0x0005 is stored as 0xFFFA.
  LastState_ = std::uint16_t(~Memo_->EditorState());
  Memo1StateChange();
  Memo1CaretMoved();
  ShowEncoding();
  // The disk check is deferred to the event loop so activation finishes first, and it runs only if
  // the window is still active by then.
  CheckFileSoon();
}

void TEditForm::CheckFileSoon() {
  QTimer::singleShot(0, this, [this] {
    if (IsActive()) Guard([this] { Memo_->CheckFileOnDisk(); });
  });
}

void TEditForm::Memo1CaretMoved() {
  if (!IsActive()) return;
  TStatusSink& status = Host_.Status();
  // An empty document clears the line counter instead of showing a position.
  if (Memo_->EditorState() & esEmpty) {
    status.SetStatusText(TStatusField::sfLineCounter, QString());
    return;
  }
  const int line = Memo_->CaretLine();
  // "Char" counts characters, which in UTF-8 may be longer than a byte.
  const int column = Memo_->CharsBeforeColumn(Memo_->CaretColumn());
  status.SetStatusText(TStatusField::sfLineCounter,
                       line < 0 ? edittexts::LineUnknown(column) : texts::LineChar(line + 1, column));
}

void TEditForm::Memo1StateChange() {
  // An inactive window leaves the shared panel and buttons to the active one;
  // it reports again when it becomes active.
  if (!IsActive()) return;
  const auto state = std::uint16_t(Memo_->EditorState());
  // An unchanged state is not reported again, which spares a command-state update on every event.
  if (state == LastState_) return;
  LastState_ = state;
  Host_.Commands().UpdateStates();
  TStatusSink& status = Host_.Status();
  status.SetStatusText(TStatusField::sfModified, state & esModified ? texts::Modified : QString());
  // A protected text takes no typing in either mode.
  status.SetStatusText(TStatusField::sfInsert, state & esReadOnly ? texts::ReadOnly
                                               : state & esInsert ? texts::Insert
                                                                  : texts::Overwrite);
}

// ---------------------------------------------------------------- opening

bool TEditForm::Open(const QString& fileName) {
  File_.FileName = fileName;
  try {
    Memo_->SetFileName(FileBytes(fileName));
  } catch (const std::exception& e) {
    // A failed load leaves the window nameless again and reports the error, and the caller gets
    // false.
    File_.FileName.clear();
    Host_.Prompter().MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
  SetCaption(QFileInfo(fileName).fileName());
  ShowPath();
  ReportStatus();
  return true;
}

void TEditForm::NameNewFile(const QString& fileName) {
  // Unlike Open, the control is not given the name here.
  File_.FileName = fileName;
  SetCaption(QFileInfo(fileName).fileName());
  ShowPath();
  ReportStatus();
}

void TEditForm::Memo1NewFileName() {
  // An empty name falls back to the Untitled caption.
  SetCaption(FileName().isEmpty() ? edittexts::Untitled : QFileInfo(FileName()).fileName());
}

// ---------------------------------------------------------------- closing

bool TEditForm::CloseQuery() { return File_.CloseQuery(Modified(), windowTitle()); }

void TEditForm::closeEvent(QCloseEvent* event) {
  if (!Host_.ProgramClosing() && !CloseQuery()) {
    // ignore() keeps the window open when the user cancels or the save does not happen.
    event->ignore();
    return;
  }
  // A maximised window keeps its share in the count: the next one opens maximised too.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMaximized()) Maximized_.Closing = true;
  // The shared panel fields this window filled are cleared.
  Host_.Status().SetStatusText(TStatusField::sfLineCounter, QString());
  Host_.Status().SetStatusText(TStatusField::sfPathName, QString());
  Host_.Status().SetStatusText(TStatusField::sfEncoding, QString());
  // At the program's end the open files stay listed for the next run; after
  // a project switch the list is the new project's.
  if (Tag() == 1 && !Host_.ProgramClosing() && !Host_.KeepOpenFiles()) Host_.Project().RemoveOpenFile(FileName());
  // Closed_ makes IsActive false from now on, so late control events no longer write to the status
  // panel.
  Closed_ = true;
  // The window itself goes later: its file is released now, so that it can
  // be opened again at once (a project switch reopens its files).
  Memo_->OnSaveModified = nullptr;
  Memo_->OnNewFileName = nullptr;
  // With both question callbacks removed, Clear runs without asking to save or renaming the
  // caption.
  try {
    Memo_->Clear();
  } catch (const std::exception&) {
    // Nothing is left to lose: the window goes all the same.
  }
  event->accept();
}

void TEditForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame's sub-window is the window that is maximised and resized.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The filter is installed once per sub-window; showing again under the same sub-window adds
  // nothing.
  if (sub && sub != Watched_) {
    Watched_ = sub;
    sub->installEventFilter(this);
  }
  // The main window becomes active again when the user comes back from
  // another program.
  if (window() != this && window() != TopWatched_) {
    TopWatched_ = window();
    TopWatched_->installEventFilter(this);
  }
}

void TEditForm::UpdateMaximized() {
  // Maximized_ combines this sub-window's state with the host's count, and the result becomes the
  // new count.
  if (Watched_) Host_.SetMaximizedCount(Maximized_.Resized(Watched_->isMaximized(), Host_.MaximizedCount()));
}

// ---------------------------------------------------------------- saving

void TEditForm::Memo1SaveModified(TModalResult& answer) { answer = File_.SaveModified(windowTitle()); }

void TEditForm::Memo1SaveNewFile() {
  // A cancelled dialog writes nothing.
  if (!File_.SaveNewFile()) return;
  Memo1NewFileName();
  ShowPath();
  // The file is written under the possibly new name after the caption and path already show it.
  Memo_->SaveToFile(FileBytes(FileName()));
}

void TEditForm::Test1Click() {
  // Without a saved file there is nothing the browser could show.
  if (File_.Save()) Host_.Test(FileName());
}

// ---------------------------------------------------------------- commands

void TEditForm::Guard(const std::function<void()>& command) {
  // An exception from the command is shown rather than passed on, and ReportStatus runs either
  // way.
  try {
    command();
  } catch (const std::exception& e) {
    Host_.Prompter().MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
  }
  // The status panel shows the outcome at once.
  ReportStatus();
}

void TEditForm::ReportStatus() {
  // Once the control is gone, as after the destructor deleted it, nothing is reported.
  if (!Memo_) return;
  Memo1StateChange();
  Memo1CaretMoved();
  ShowEncoding();
}

void TEditForm::ShowEncoding() {
  if (IsActive()) Host_.Status().SetStatusText(TStatusField::sfEncoding, EncodingName(Memo_->Encoding()));
}

void TEditForm::RunCommand(TCommand command) {
  using enum TCommand;
  // Commands not listed here do nothing in this window.
  switch (command) {
    case cmInsertFile:
      InsertFile1Click();
      break;
    case cmSave:
      Save1Click();
      break;
    case cmSaveAs:
      SaveAs1Click();
      break;
    case cmTest:
      Test1Click();
      break;
    case cmUndo:
      Guard([this] { Memo_->CmdUndo(); });
      break;
    case cmRedo:
      Guard([this] { Memo_->CmdRedo(); });
      break;
    case cmCut:
      Guard([this] { Memo_->CmdCut(); });
      break;
    case cmCopy:
      Guard([this] { Memo_->CopyToClipboard(); });
      break;
    case cmPaste:
      Guard([this] { Memo_->CmdPaste(); });
      break;
    case cmDelete:
      Guard([this] { Memo_->DeleteSelection(); });
      break;
    case cmFlipCapitals:
      Guard([this] { Memo_->CycleCase(); });
      break;
    case cmRemoveTags:
      Guard([this] { Memo_->RemoveTags(foDown); });
      break;
    case cmSelectAll:
      SelectAll();
      break;
    case cmThesaurus:
      WordWeb1Click();
      break;
    case cmWordWrap:
      ToggleWordWrap();
      break;
    case cmGetURL:
      GetURLClick();
      break;
    default:
      break;
  }
}

TLineEnd TEditForm::LineEnd() const { return Memo_->LineEnd(); }

// Text enters the control as bytes in the control's current encoding.
std::string TEditForm::Bytes(const QString& text) const { return EncodeText(text, Memo_->Encoding()); }

QString TEditForm::SelText() const { return Memo_->TextOfBytes(Memo_->SelText()); }

QString TEditForm::BodyTag() const { return Memo_->TextOfBytes(Memo_->GetBodyTag()); }

void TEditForm::SetBodyTag(const QString& tag) {
  Guard([&] { Memo_->SetBodyTag(Bytes(tag)); });
}

QString TEditForm::Title() const { return Memo_->TextOfBytes(Memo_->GetTitle()); }

void TEditForm::GotoLine(int line) {
  // The control counts lines from 1, as the question does; numbers before
  // the first go to the first line.
  Guard([this, line] { Memo_->GotoLine(line); });
}

void TEditForm::InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) {
  Guard([&] { Memo_->WrapSelection(Bytes(openTag), Bytes(closeTag), caretOffset); });
}

void TEditForm::InsertText(const QString& text) {
  Guard([&] { Memo_->SetSelText(Bytes(text)); });
}

void TEditForm::InsertAtCaret(const QString& text) {
  // Not through SelText: that would delete the selection.
  Guard([&] { Memo_->InsertText(Bytes(text), Memo_->CaretPosition()); });
}

void TEditForm::InsertList(bool ordered) {
  Guard([&] { Memo_->InsertList(ordered); });
}

void TEditForm::InsertDefinitionList() {
  Guard([this] { Memo_->InsertDefinitionList(); });
}

void TEditForm::ToggleInsertMode() { Memo_->SetInsertOn(!Memo_->InsertOn()); }

void TEditForm::StartAtTop() {
  // Without its selection: the search would go on from the occurrence selected last.
  Guard([this] {
    // The selection is dropped before the caret moves to position 0.
    Memo_->SetSelLength(0);
    Memo_->GotoPosition(0, false);
  });
}

bool TEditForm::Search(const std::string& text, TFindOptions options, const std::string& replacement) {
  bool found = false;
  // foReplaceAll is cleared so a single search never replaces everything, and both texts are
  // escaped so caret notation is not interpreted.
  Guard([&] { found = Memo_->StartReplace(Escaped(text), options & ~foReplaceAll, Escaped(replacement)).Found; });
  return found;
}

std::int32_t TEditForm::ReplaceAll(const std::string& text, TFindOptions options, const std::string& replacement) {
  std::int32_t count = 0;
  // The count arrives through OnReplaceAll during StartReplace; the handler exists only for this
  // call, and the count stays 0 when it never fires, for example on an error.
  Memo_->OnReplaceAll = [&count](QObject*, std::int32_t replaced) { count = replaced; };
  Guard([&] { Memo_->StartReplace(Escaped(text), options | foReplaceAll, Escaped(replacement)); });
  Memo_->OnReplaceAll = nullptr;
  return count;
}

void TEditForm::ApplyUndoLevel(int undoLevel) { Memo_->SetMaxUndoLevels(undoLevel); }

void TEditForm::ApplyCaseStyle(int caseStyle) { Memo_->SetTagCase(std::uint8_t(caseStyle)); }

void TEditForm::ApplyEditorAids(const TEditorAids& aids) { Memo_->SetAids(aids); }

void TEditForm::ApplyEditorFont(const TFontSpec& font) { Memo_->setFont(QFont(font.Name, font.Size)); }

void TEditForm::SelectAll() {
  Guard([this] {
    Memo_->GotoPosition(0, false);
    // Selects from position 0 over TextSize, the whole text.
    Memo_->SetSelLength(Memo_->TextSize());
  });
}

void TEditForm::ToggleWordWrap() {
  const bool on = !WordWrap();
  // The setting changes for the program, so windows created later start with the same wrap mode
  // through InitFromSettings.
  Host_.Settings().WordWrap = on;
  Guard([this, on] { Memo_->SetWrapMode(on ? opWrapScreenWidth : opNone); });
}

void TEditForm::InsertFile1Click() {
  const QStringList names =
      Host_.Prompter().OpenDialog({QString(), edittexts::InsertFileFilter, Host_.OpenDialogDir(), QString()});
  // Only the first chosen file is inserted.
  if (names.isEmpty()) return;
  Guard([&] { Memo_->InsertFile(FileBytes(names.first())); });
}

void TEditForm::WordWeb1Click() {
  // The selection goes to the thesaurus as raw bytes, and an answer replaces it as raw bytes
  // without re-encoding.
  const QByteArray selected = QByteArray::fromStdString(Memo_->SelText());
  const std::optional<QByteArray> answer =
      LookUpThesaurus(selected, reinterpret_cast<void*>(winId()), Host_.Prompter());
  if (answer) Guard([&] { Memo_->SetSelText(answer->toStdString()); });
}

void TEditForm::GetURLClick() {
  const std::optional<QString> link = BrowserPageLink(PlatformDdeClient(), Host_.Settings().Editor.CaseStyle);
  // No link means nothing is inserted.
  if (link) InsertText(*link);
}

// The control reports x and y in its own coordinates; they are mapped to the screen before the
// popup opens.
void TEditForm::ShowPopup(int x, int y) { Menus_[TMenuId::mnPopup]->popup(Memo_->mapToGlobal(QPoint(x, y))); }

// ---------------------------------------------------------------- dropped files and keys

void TEditForm::DropFiles(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    // Only internet shortcut files are accepted; every other file gets its own error message and
    // is skipped.
    const std::optional<QString> address =
        IsInternetShortcut(name) ? ReadInternetShortcut(name) : std::optional<QString>();
    if (!address) {
      Host_.Prompter().MessageDlg(edittexts::OnlyURLAccepted, TMsgDlgType::mtError, mbOK);
      continue;
    }
    const TTagPair link = LinkTags(*address, Host_.Settings().Editor.CaseStyle);
    // Each accepted link wraps the current selection, and the caret moves by CaretOffset_.
    InsertTags(link.Open, link.Close, CaretOffset_);
  }
}

void TEditForm::dragEnterEvent(QDragEnterEvent* event) {
  // Accepting only drags that carry local files keeps other drags from showing a drop cursor.
  if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TEditForm::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  DropFiles(files);
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  // Resizes and state changes of the sub-window update the maximised count.
  if (watched == Watched_ && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
    UpdateMaximized();
  // Reactivating the main window schedules a new check of the file on disk.
  if (watched == TopWatched_ && event->type() == QEvent::WindowActivate) CheckFileSoon();
  const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
  // Anything but key presses and shortcut overrides on the control takes the default path.
  if (watched != Memo_ || !keyEvent) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool altR = key->key() == Qt::Key_R && key->modifiers() == Qt::AltModifier;
  // Other keys, and Alt+R while the replace section is hidden, pass on to the control.
  if (!altR || !Host_.Search().ReplaceSectionVisible) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // While the replace section shows, Alt+R is its Replace button, not the
    // mnemonic of the Forms menu.
    event->accept();
    return true;
  }
  // Alt+R presses the replace section's Replace button.
  Host_.Commands().Run(TCommand::cmReplaceSectionReplace, this);
  return true;
}

TChildFactory EditFormFactory() {
  // Each call creates a window without a parent; the caller places it in the frame.
  return [](TChildHost& host, int tag) -> TChildWindow* { return new TEditForm(host, tag); };
}

}  // namespace vesnor
