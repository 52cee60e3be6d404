#include "shell/EditForm.h"

#include "editor/CodePage.h"
#include "platform/ByteText.h"
#include "preview/BrowserPage.h"
#include "preview/Dde.h"
#include "project/RootDir.h"
#include "shell/EditTexts.h"
#include "shell/FrameForm.h"
#include "shell/FrameTexts.h"
#include "shell/GotoLine.h"
#include "shell/StatusPanel.h"
#include "shell/Thesaurus.h"
#include "shell/UrlLinks.h"
#include "textengine/FindOptions.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace vesnor {

namespace {

// Text the program inserts, as document bytes of the code page; a character
// the code page lacks becomes '?'.
std::string DocumentBytes(const QString& text) {
  std::string bytes;
  bytes.reserve(std::size_t(text.size()));
  for (const QChar ch : text) {
    const std::optional<unsigned char> byte = ByteFromChar(ch);
    bytes.push_back(char(byte ? *byte : '?'));
  }
  return bytes;
}

// File names keep every byte, also those that are not UTF-8.
std::string FileBytes(const QString& fileName) { return FileSystemName(fileName).toStdString(); }

QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

QAction* AddToggle(QMenu* menu, const char* name, const QString& caption, bool checked) {
  QAction* action = AddItem(menu, name, caption);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

}  // namespace

TEditForm::TEditForm(TFrameForm& frame, int tag, QWidget* parent)
    : QWidget(parent), Frame_(frame), File_(frame.Project(), frame.Prompter()) {
  setObjectName("EditForm");
  setWindowTitle(edittexts::Untitled);
  setAcceptDrops(true);
  File_.Tag = tag;
  CreateMemo();
  CreateMenus();
  CreatePopup();
  ConnectCommands();
  InitFromSettings();
  RestoreBounds = geometry();
  Frame_.ShowPath(tag, QString());
}

TEditForm::~TEditForm() {
  // The control goes first: its last events must not reach a half-destroyed window.
  delete Memo;
  Memo = nullptr;
}

// ---------------------------------------------------------------- building

void TEditForm::CreateMemo() {
  Memo = new THTMLEditor(Frame_.Prompter(), this);
  Memo->setObjectName("Memo");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo);
  setFocusProxy(Memo);
  Memo->OnCaretMoved = [this](QObject*) { Memo1CaretMoved(); };
  Memo->OnStateChange = [this](QObject*) { Memo1StateChange(); };
  Memo->OnEnter = [this](QObject*) { Memo1StateChange(); };
  Memo->OnExit = [this](QObject*) { Memo1StateChange(); };
  Memo->OnSaveModified = [this](QObject*, TModalResult& answer) { Memo1SaveModified(answer); };
  Memo->OnSaveNewFile = [this](QObject*) { Memo1SaveNewFile(); };
  Memo->OnNewFileName = [this](QObject*) { Memo1NewFileName(); };
  Memo->OnRightMouseDown = [this](QObject*, std::int32_t x, std::int32_t y) { ShowPopup(x, y); };
  // The caret is reported whenever the program falls idle, so typing and
  // clicks reach the status panel.
  Memo->SetAutoIdle(true);
  Memo->SetShowPageBreaks(pbNever);
  Memo->SetLeftMargin(2);
  Memo->SetRightMargin(2);
  Memo->installEventFilter(this);
  File_.WriteTo = [this](const QString& fileName) { Memo->SaveToFile(FileBytes(fileName)); };
  File_.NameChanged = [this] {
    SetCaption(QFileInfo(File_.FileName).fileName());
    Frame_.PathNamePanel->setText(texts::PathText(File_.FileName));
  };
}

void TEditForm::CreateMenus() {
  FileMenu = new QMenu(QStringLiteral("&File"), this);
  FileMenu->setObjectName("File1");
  SelectProject1 = AddItem(FileMenu, "SelectProject1", QStringLiteral("Project &Manager..."));
  FileMenu->addSeparator();
  NewProjectFile1 = AddItem(FileMenu, "NewProjectFile1", QStringLiteral("&New Project File"), QKeySequence("Ctrl+N"));
  SelectProjectFile1 =
      AddItem(FileMenu, "SelectProjectFile1", QStringLiteral("&Open Project File..."), QKeySequence("Ctrl+O"));
  AddFile1 = AddItem(FileMenu, "AddFile1", QStringLiteral("A&dd File..."));
  RemoveFile1 = AddItem(FileMenu, "RemoveFile1", QStringLiteral("Re&move File..."));
  FileMenu->addSeparator();
  NewFile1 = AddItem(FileMenu, "NewFile1", QStringLiteral("Ne&w File"));
  OpenFile1 = AddItem(FileMenu, "OpenFile1", QStringLiteral("O&pen File..."));
  InsertFile1 = AddItem(FileMenu, "InsertFile1", QStringLiteral("&Insert File..."));
  SaveFile1 = AddItem(FileMenu, "SaveFile1", QStringLiteral("&Save File"), QKeySequence("Ctrl+S"));
  SaveFileAs1 = AddItem(FileMenu, "SaveFileAs1", QStringLiteral("Save File &As..."));
  CloseFile1 = AddItem(FileMenu, "CloseFile1", QStringLiteral("&Close File"));
  CloseAllFiles1 = AddItem(FileMenu, "CloseAllFiles1", QStringLiteral("C&lose All Files"));
  CloseAllFiles1->setVisible(false);
  FileMenu->addSeparator();
  Test1 = AddItem(FileMenu, "Test1", QStringLiteral("&Test"), QKeySequence("Ctrl+T"));
  Upload1 = AddItem(FileMenu, "Upload1", QStringLiteral("&Upload..."));
  PrintSetup1 = AddItem(FileMenu, "PrintSetup1", QStringLiteral("Prin&t Setup..."));
  Print1 = AddItem(FileMenu, "Print1", QStringLiteral("&Print"));
  PrintSetup1->setVisible(false);
  Print1->setVisible(false);
  FileMenu->addSeparator();
  Exit1 = AddItem(FileMenu, "Exit1", QStringLiteral("E&xit"));

  EditMenu = new QMenu(QStringLiteral("&Edit"), this);
  EditMenu->setObjectName("Edit1");
  Undo1 = AddItem(EditMenu, "Undo1", QStringLiteral("&Undo"), QKeySequence("Ctrl+Z"));
  Redo1 = AddItem(EditMenu, "Redo1", QStringLiteral("Re&do"));
  EditMenu->addSeparator();
  Cut1 = AddItem(EditMenu, "Cut1", QStringLiteral("Cu&t"), QKeySequence("Ctrl+X"));
  Copy1 = AddItem(EditMenu, "Copy1", QStringLiteral("&Copy"), QKeySequence("Ctrl+C"));
  Paste1 = AddItem(EditMenu, "Paste1", QStringLiteral("&Paste"), QKeySequence("Ctrl+V"));
  Delete1 = AddItem(EditMenu, "Delete1", QStringLiteral("De&lete"));
  Delete1->setVisible(false);
  EditMenu->addSeparator();
  FlipCapitals1 = AddItem(EditMenu, "FlipCapitals1", QStringLiteral("&Flip Capitals"));
  RemoveTags1 = AddItem(EditMenu, "RemoveTags1", QStringLiteral("&Remove Tags"));
  SelectAll1 = AddItem(EditMenu, "SelectAll1", QStringLiteral("Select &All"));

  SearchMenu = new QMenu(QStringLiteral("&Search"), this);
  SearchMenu->setObjectName("Search1");
  Find1 = AddItem(SearchMenu, "Find1", QStringLiteral("&Find"), QKeySequence("Ctrl+F"));
  FindNext1 = AddItem(SearchMenu, "FindNext1", QStringLiteral("Find &Next"), QKeySequence("F3"));
  Replace1 = AddItem(SearchMenu, "Replace1", QStringLiteral("&Replace"), QKeySequence("Ctrl+R"));
  SearchMenu->addSeparator();
  GotoLine1 = AddItem(SearchMenu, "GotoLine1", QStringLiteral("&Goto Line"));
  WordWeb1 = AddItem(SearchMenu, "WordWeb1", QStringLiteral("Thesaurus"), QKeySequence("F7"));

  const TSettings& settings = Frame_.Settings();
  OptionsMenu = new QMenu(QStringLiteral("&Options"), this);
  OptionsMenu->setObjectName("Options1");
  FileAssembly1 = AddItem(OptionsMenu, "FileAssembly1", QStringLiteral("File &Assembly"), QKeySequence("F4"));
  OptionsMenu->addSeparator();
  Browsers1 = AddItem(OptionsMenu, "Browsers1", QStringLiteral("&Browsers..."));
  Editor1 = AddItem(OptionsMenu, "Editor1", QStringLiteral("&Editor..."));
  Font1 = AddItem(OptionsMenu, "Font1", QStringLiteral("&Font..."));
  OptionsMenu->addSeparator();
  URLDialog1 = AddToggle(OptionsMenu, "URLDialog1", QStringLiteral("&URL Dialog"), settings.URLDialog);
  ImageDialog1 = AddToggle(OptionsMenu, "ImageDialog1", QStringLiteral("&Image Dialog"), settings.ImageDialog);
  WordWrap1 = AddToggle(OptionsMenu, "WordWrap1", QStringLiteral("&WordWrap"), settings.WordWrap);
  RetainOpenFiles1 = AddToggle(OptionsMenu, "RetainOpenFiles1", QStringLiteral("&Retain Open Files"),
                               Frame_.Project().RetainOpenFiles);
}

void TEditForm::CreatePopup() {
  MemoPopUp = new QMenu(this);
  MemoPopUp->setObjectName("MemoPopUp");
  Cut2 = AddItem(MemoPopUp, "Cut2", QStringLiteral("Cu&t"));
  Copy2 = AddItem(MemoPopUp, "Copy2", QStringLiteral("&Copy"));
  Paste2 = AddItem(MemoPopUp, "Paste2", QStringLiteral("&Paste"));
  MemoPopUp->addSeparator();
  Save1 = AddItem(MemoPopUp, "Save1", QStringLiteral("Save"));
  GetURL = AddItem(MemoPopUp, "GetURL", QStringLiteral("Get URL"));
  // Only a browser that answers the page question makes the item worth choosing.
  connect(MemoPopUp, &QMenu::aboutToShow, this,
          [this] { GetURL->setEnabled(BrowserPageAvailable(PlatformDdeClient())); });
}

void TEditForm::ConnectCommands() {
  const auto on = [this](QAction* action, auto command) { connect(action, &QAction::triggered, this, command); };
  on(SelectProject1, [this] {
    if (Frame_.Services().ProjectManager) Frame_.Services().ProjectManager(Frame_);
  });
  on(NewProjectFile1, [this] { Frame_.NewChild(true); });
  on(SelectProjectFile1, [this] { Frame_.SelectProjectFile1Click(); });
  on(AddFile1, [this] { Frame_.AddFile1Click(); });
  on(RemoveFile1, [this] { Frame_.RemoveFile1Click(); });
  on(NewFile1, [this] { Frame_.NewChild(false); });
  on(OpenFile1, [this] { Frame_.OpenChild(); });
  on(InsertFile1, &TEditForm::InsertFile1Click);
  on(SaveFile1, &TEditForm::Save1Click);
  on(Save1, &TEditForm::Save1Click);
  on(SaveFileAs1, &TEditForm::SaveAs1Click);
  on(CloseFile1, [this] {
    if (QWidget* sub = parentWidget()) sub->close();
  });
  on(CloseAllFiles1, &TEditForm::CloseAllFiles1Click);
  on(Test1, &TEditForm::Test1Click);
  on(Exit1, [this] { Frame_.close(); });
  on(Undo1, [this] { Guard([this] { Memo->CmdUndo(); }); });
  on(Redo1, [this] { Guard([this] { Memo->CmdRedo(); }); });
  for (QAction* a : {Cut1, Cut2}) on(a, [this] { RunCommand(TToolCommand::tcCut); });
  for (QAction* a : {Copy1, Copy2}) on(a, [this] { RunCommand(TToolCommand::tcCopy); });
  for (QAction* a : {Paste1, Paste2}) on(a, [this] { RunCommand(TToolCommand::tcPaste); });
  on(Delete1, [this] { Guard([this] { Memo->DeleteSelection(); }); });
  on(FlipCapitals1, [this] { Guard([this] { Memo->CycleCase(); }); });
  on(RemoveTags1, [this] { RunCommand(TToolCommand::tcRemoveTags); });
  on(SelectAll1, &TEditForm::SelectAll);
  on(GotoLine1, &TEditForm::GotoLine1Click);
  on(WordWeb1, &TEditForm::WordWeb1Click);
  on(FileAssembly1, [this] { Frame_.FileAssembly1Click(); });
  on(Browsers1, [this] {
    if (Frame_.Services().Browsers) Frame_.Services().Browsers(Frame_);
  });
  on(Editor1, [this] { Frame_.Editor1Click(); });
  on(Font1, &TEditForm::Font1Click);
  on(URLDialog1, [this](bool on) { Frame_.Settings().URLDialog = on; });
  on(ImageDialog1, [this](bool on) { Frame_.Settings().ImageDialog = on; });
  on(WordWrap1, [this](bool on) {
    Frame_.Settings().WordWrap = on;
    Guard([this, on] { Memo->SetWrapMode(on ? opWrapScreenWidth : opNone); });
  });
  on(RetainOpenFiles1, [this](bool on) { Frame_.Project().RetainOpenFiles = on; });
  on(GetURL, &TEditForm::GetURLClick);
}

void TEditForm::InitFromSettings() {
  const TSettings& settings = Frame_.Settings();
  const TFrameServices& services = Frame_.Services();
  Memo->SetTagCase(std::uint8_t(settings.Editor.CaseStyle));
  Memo->SetMaxUndoLevels(settings.Editor.UndoLevel);
  Memo->setFont(QFont(settings.EditorFont.Name, settings.EditorFont.Size));
  Memo->SetWrapMode(settings.WordWrap ? opWrapScreenWidth : opNone);
  WordWeb1->setVisible(settings.WordWeb);
  File_.SaveDialogDir = Frame_.Project().HTMLDirectory();
  for (QAction* a : {NewProjectFile1, SelectProjectFile1, AddFile1, RemoveFile1})
    a->setVisible(Frame_.ProjectItemsShown());
  // The frame's commands as far as their parts exist.
  SelectProject1->setEnabled(bool(services.ProjectManager));
  SelectProjectFile1->setEnabled(bool(services.SelectProjectFiles));
  RemoveFile1->setEnabled(bool(services.SelectProjectFiles));
  FileAssembly1->setEnabled(bool(services.FileAssembly));
  Browsers1->setEnabled(bool(services.Browsers));
  Test1->setEnabled(bool(services.Test));
  // Search, replace and upload come with their dialogs.
  for (QAction* a : {Find1, FindNext1, Replace1, Upload1}) a->setEnabled(false);
  // Nothing is known about the control yet: every state-driven item starts off.
  for (QAction* a : {Undo1, Redo1, Cut1, Copy1, Cut2, Copy2, Delete1, FlipCapitals1, Paste1, Paste2, GotoLine1,
                     SaveFile1, Save1})
    a->setEnabled(false);
}

QList<QMenu*> TEditForm::MergedMenus() { return {FileMenu, EditMenu, SearchMenu, OptionsMenu}; }

// ---------------------------------------------------------------- state

bool TEditForm::IsActive() const { return !Closed_ && Frame_.ActiveChild() == this; }

bool TEditForm::Modified() const { return Memo->EditorState() & esModified; }

QString TEditForm::Caption() const { return windowTitle(); }

void TEditForm::SetCaption(const QString& caption) {
  setWindowTitle(caption);
  Frame_.RenameTab(Frame_.TabNumberOf(this), caption);
}

void TEditForm::ShowPath() { Frame_.ShowPath(Tag(), FileName()); }

void TEditForm::Activated() {
  // The panel belonged to another window: report everything again.
  LastState = std::uint16_t(~Memo->EditorState());
  Memo1StateChange();
  Memo1CaretMoved();
  CheckFileSoon();
}

void TEditForm::CheckFileSoon() {
  QTimer::singleShot(0, this, [this] {
    if (IsActive()) Guard([this] { Memo->CheckFileOnDisk(); });
  });
}

void TEditForm::Memo1CaretMoved() {
  if (!IsActive()) return;
  if (Memo->EditorState() & esEmpty) {
    Frame_.LineCounter->clear();
    return;
  }
  const int line = Memo->CaretLine();
  Frame_.LineCounter->setText(line < 0 ? edittexts::LineUnknown(Memo->CaretColumn())
                                       : texts::LineChar(line + 1, Memo->CaretColumn()));
}

void TEditForm::Memo1StateChange() {
  // An inactive window leaves the shared panel and buttons to the active one;
  // it reports again when it becomes active.
  if (!IsActive()) return;
  const auto state = std::uint16_t(Memo->EditorState());
  if (state == LastState) return;
  Undo1->setEnabled(state & esCanUndo);
  Redo1->setEnabled(state & esCanRedo);
  const bool selection = state & esSelection;
  for (QAction* a : {Cut1, Copy1, Cut2, Copy2, Delete1, FlipCapitals1}) a->setEnabled(selection);
  Frame_.CutButton->setEnabled(selection);
  Frame_.CopyButton->setEnabled(selection);
  const bool clipboard = state & esClipboardText;
  for (QAction* a : {Paste1, Paste2}) a->setEnabled(clipboard);
  Frame_.PasteButton->setEnabled(clipboard);
  const bool text = !(state & esEmpty);
  Find1->setEnabled(SearchEnabled && text);
  Replace1->setEnabled(SearchEnabled && text);
  FindNext1->setEnabled(SearchEnabled && text && !Frame_.SearchText.isEmpty());
  GotoLine1->setEnabled(text);
  const bool modified = state & esModified;
  Frame_.SaveButton->setEnabled(modified || FileName().isEmpty());
  SaveFile1->setEnabled(modified);
  Save1->setEnabled(modified);
  Frame_.ModifiedPanel->setText(modified ? texts::Modified : QString());
  // A protected text takes no typing in either mode.
  Frame_.InsertPanel->setText(state & esReadOnly ? texts::ReadOnly
                              : state & esInsert ? texts::Insert
                                                 : texts::Overwrite);
  LastState = state;
}

// ---------------------------------------------------------------- opening

bool TEditForm::Open(const QString& fileName) {
  File_.FileName = fileName;
  try {
    Memo->SetFileName(FileBytes(fileName));
  } catch (const std::exception& e) {
    File_.FileName.clear();
    Frame_.Prompter().MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    return false;
  }
  SetCaption(QFileInfo(fileName).fileName());
  ShowPath();
  ReportStatus();
  return true;
}

void TEditForm::NameNewFile(const QString& fileName) {
  File_.FileName = fileName;
  SetCaption(QFileInfo(fileName).fileName());
  ShowPath();
  ReportStatus();
}

void TEditForm::Memo1NewFileName() {
  SetCaption(FileName().isEmpty() ? edittexts::Untitled : QFileInfo(FileName()).fileName());
}

// ---------------------------------------------------------------- closing

bool TEditForm::CloseQuery() { return File_.CloseQuery(Modified(), Caption()); }

void TEditForm::closeEvent(QCloseEvent* event) {
  if (!Frame_.ProgramClosing && !CloseQuery()) {
    event->ignore();
    return;
  }
  // A maximised window keeps its share in the count: the next one opens maximised too.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->isMaximized()) Maximized_.Closing = true;
  Frame_.LineCounter->clear();
  Frame_.PathNamePanel->clear();
  // At the program's end the open files stay listed for the next run; after
  // a project switch the list is the new project's.
  if (Tag() == 1 && !Frame_.ProgramClosing && !Frame_.KeepOpenFiles) Frame_.Project().RemoveOpenFile(FileName());
  Closed_ = true;
  // The window itself goes later: its file is released now, so that it can
  // be opened again at once (a project switch reopens its files).
  Memo->OnSaveModified = nullptr;
  Memo->OnNewFileName = nullptr;
  try {
    Memo->Clear();
  } catch (const std::exception&) {
    // Nothing is left to lose: the window goes all the same.
  }
  event->accept();
}

void TEditForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The frame's sub-window is the window that is maximised and resized.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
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
  if (Watched_) Frame_.SetMaximizedCount(Maximized_.Resized(Watched_->isMaximized(), Frame_.MaximizedCount));
}

void TEditForm::CloseAllFiles1Click() {
  for (TChildWindow* child : Frame_.Children())
    if (auto* form = dynamic_cast<TEditForm*>(child); form && form->Modified()) form->File_.Save();
  Frame_.MdiArea->closeAllSubWindows();
}

// ---------------------------------------------------------------- saving

void TEditForm::Save1Click() { File_.Save(); }

void TEditForm::SaveAs1Click() { File_.SaveAs(); }

bool TEditForm::SaveFirst() { return File_.SaveFirst(); }

void TEditForm::Memo1SaveModified(TModalResult& answer) { answer = File_.SaveModified(Caption()); }

void TEditForm::Memo1SaveNewFile() {
  if (!File_.SaveNewFile()) return;
  Memo1NewFileName();
  ShowPath();
  Memo->SaveToFile(FileBytes(FileName()));
}

void TEditForm::Test1Click() {
  // Without a saved file there is nothing the browser could show.
  if (File_.Save()) Frame_.Test(FileName());
}

// ---------------------------------------------------------------- commands

void TEditForm::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    Frame_.Prompter().MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
  }
  // The status panel shows the outcome at once.
  ReportStatus();
}

void TEditForm::ReportStatus() {
  if (!Memo) return;
  Memo1StateChange();
  Memo1CaretMoved();
}

bool TEditForm::CommandAvailable(TToolCommand command) const {
  using C = TToolCommand;
  switch (command) {
    case C::tcCut: case C::tcCopy: case C::tcPaste: case C::tcRemoveTags: case C::tcTest: case C::tcAddFile:
    case C::tcNewProjectFile: case C::tcOpenProjectFile: case C::tcSave:
      return true;
    default:
      // Upload and the markup commands come with their own parts.
      return false;
  }
}

void TEditForm::RunCommand(TToolCommand command) {
  using C = TToolCommand;
  switch (command) {
    case C::tcCut: Guard([this] { Memo->CmdCut(); }); break;
    case C::tcCopy: Guard([this] { Memo->CopyToClipboard(); }); break;
    case C::tcPaste: Guard([this] { Memo->CmdPaste(); }); break;
    case C::tcRemoveTags: Guard([this] { Memo->RemoveTags(foDown); }); break;
    case C::tcTest: Test1Click(); break;
    case C::tcAddFile: Frame_.AddFile1Click(); break;
    case C::tcNewProjectFile: Frame_.NewChild(true); break;
    case C::tcOpenProjectFile: Frame_.SelectProjectFile1Click(); break;
    case C::tcSave: Save1Click(); break;
    default: break;
  }
}

void TEditForm::InsertTags(const QString& openTag, const QString& closeTag, int caretOffset) {
  Guard([&] { Memo->WrapSelection(DocumentBytes(openTag), DocumentBytes(closeTag), caretOffset); });
}

void TEditForm::InsertText(const QString& text) {
  Guard([&] { Memo->SetSelText(DocumentBytes(text)); });
}

void TEditForm::ToggleInsertMode() { Memo->SetInsertOn(!Memo->InsertOn()); }

void TEditForm::ApplyUndoLevel(int undoLevel) { Memo->SetMaxUndoLevels(undoLevel); }

void TEditForm::ApplyCaseStyle(int caseStyle) { Memo->SetTagCase(std::uint8_t(caseStyle)); }

void TEditForm::ApplyEditorFont(const TFontSpec& font) { Memo->setFont(QFont(font.Name, font.Size)); }

void TEditForm::SelectAll() {
  Guard([this] {
    Memo->GotoPosition(0, false);
    Memo->SetSelLength(Memo->TextSize());
  });
}

void TEditForm::GotoLine1Click() {
  const std::optional<int> line = AskLineNumber(Frame_.Prompter(), Memo->CaretLine() + 1);
  if (!line) return;
  // The control counts lines from 1, as the question does; numbers before
  // the first go to the first line.
  Guard([this, line] { Memo->GotoLine(*line); });
}

void TEditForm::Font1Click() {
  const QFont current = Memo->font();
  const std::optional<TFontSpec> chosen = Frame_.Prompter().FontDialog({current.family(), current.pointSize()});
  if (!chosen) return;
  Frame_.Settings().EditorFont = *chosen;
  Frame_.ApplyEditorFont();
}

void TEditForm::InsertFile1Click() {
  const QStringList names =
      Frame_.Prompter().OpenDialog({QString(), edittexts::InsertFileFilter, Frame_.OpenDialogInitialDir, QString()});
  if (names.isEmpty()) return;
  Guard([&] { Memo->InsertFile(FileBytes(names.first())); });
}

void TEditForm::WordWeb1Click() {
  const QByteArray selected = QByteArray::fromStdString(Memo->SelText());
  const std::optional<QByteArray> answer =
      LookUpThesaurus(selected, reinterpret_cast<void*>(winId()), Frame_.Prompter());
  if (answer) Guard([&] { Memo->SetSelText(answer->toStdString()); });
}

void TEditForm::GetURLClick() {
  const std::optional<QString> link = BrowserPageLink(PlatformDdeClient(), Frame_.Settings().Editor.CaseStyle);
  if (link) InsertText(*link);
}

void TEditForm::ShowPopup(int x, int y) { MemoPopUp->popup(Memo->mapToGlobal(QPoint(x, y))); }

// ---------------------------------------------------------------- dropped files and keys

void TEditForm::DropFiles(const QStringList& fileNames) {
  for (const QString& name : fileNames) {
    const std::optional<QString> address =
        IsInternetShortcut(name) ? ReadInternetShortcut(name) : std::optional<QString>();
    if (!address) {
      Frame_.Prompter().MessageDlg(edittexts::OnlyURLAccepted, TMsgDlgType::mtError, mbOK);
      continue;
    }
    const TTagPair link = LinkTags(*address, Frame_.Settings().Editor.CaseStyle);
    InsertTags(link.Open, link.Close, CaretOffset);
  }
}

void TEditForm::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TEditForm::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  DropFiles(files);
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Watched_ && (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange))
    UpdateMaximized();
  if (watched == TopWatched_ && event->type() == QEvent::WindowActivate) CheckFileSoon();
  if (watched != Memo || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool altR = key->key() == Qt::Key_R && key->modifiers() == Qt::AltModifier;
  if (!altR || !Frame_.ReplaceSection->isVisible()) return false;
  // Alt+R presses the replace section's Replace button.
  if (auto* button = Frame_.ReplaceSection->findChild<QAbstractButton*>("ReplaceButton")) button->click();
  return true;
}

TChildFactory EditFormFactory() {
  return [](TFrameForm& frame, int tag) -> TChildWindow* { return new TEditForm(frame, tag); };
}

}  // namespace vesnor
