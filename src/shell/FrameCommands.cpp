// The command table of the main window and its editor windows: every command
// once, with the condition that enables it and its handler. A command of the
// editor window runs on the window it is chosen for (RunCommand); one that
// comes with a later part has no handler yet and stays disabled.
#include "shell/FrameCommands.h"

#include "editor/ChildWindow.h"
#include "markup/MarkupMenus.h"
#include "markup/TableAssistant.h"
#include "platform/ProgramFiles.h"
#include "project/RootDir.h"
#include "shell/FrameForm.h"
#include "shell/FrameTexts.h"
#include "shell/GotoLine.h"
#include "shell/MarkupSources.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace vesnor {

namespace {

using THandler = TCommandTable::THandler;

// The editor window's own command, run on the window it is for.
THandler OnWindow(TCommand command) {
  // The command is captured by value, so each table entry keeps its own; with no window the call
  // does nothing, even if its condition let it through.
  return [command](TFrameContext&, TChildWindow* window) {
    if (window) window->RunCommand(command);
  };
}

// A plugged-in service; none: the command stays disabled.
THandler Service(const TFrameService& service) {
  // An empty THandler is what this table takes as a disabled command, so a missing service yields
  // one rather than a lambda that would call an empty function.
  if (!service) return {};
  return [service](TFrameContext& frame, TChildWindow*) { service(frame); };
}

// A handler that exists only while what it needs does.
THandler If(bool present, THandler handler) { return present ? std::move(handler) : THandler(); }

}  // namespace

// Commands_ is filled once, before the menus and the toolbar bind to its entries. Each add gives a
// command, its enabling condition, a handler and, for the toggles, a query for the checked state.
void TFrameForm::CreateCommands() {
  using enum TCommand;
  // These record which services are present. The File commands that create editor windows or
  // choose project files get no handler without them.
  const bool windows = bool(Services_.NewChildWindow);
  const bool pick = bool(Services_.SelectProjectFiles);
  // This turns a pointer to a TFrameForm member function into a handler that calls it on this
  // frame, ignoring the context and the window.
  const auto frame = [this](auto member) {
    return [this, member](TFrameContext&, TChildWindow*) { (this->*member)(); };
  };
  // checked defaults to empty, so only the toggle entries below pass a fourth argument.
  const auto add = [this](TCommand command, TCommandTable::TCondition enabled, THandler run,
                          TCommandTable::TChecked checked = {}) {
    Commands_.Add({command, enabled, std::move(run), std::move(checked)});
  };

  // File
  add(cmSelectProject, nullptr, If(bool(Services_.ProjectManager), frame(&TFrameForm::ProjectManager1Click)));
  // NewChild(true) creates a window with tag 1, the kind that ShowPath treats as a project file;
  // cmNewFile below uses tag 0.
  add(cmNewProjectFile, nullptr, If(windows, [this](auto&, auto*) { NewChild(true); }));
  add(cmOpenProjectFile, nullptr, If(windows && pick, frame(&TFrameForm::SelectProjectFile1Click)));
  add(cmAddFile, nullptr, If(windows, frame(&TFrameForm::AddFile1Click)));
  add(cmRemoveFile, nullptr, If(pick, frame(&TFrameForm::RemoveFile1Click)));
  add(cmNewFile, nullptr, If(windows, [this](auto&, auto*) { NewChild(false); }));
  add(cmOpenFile, nullptr, If(windows, frame(&TFrameForm::OpenChild)));
  add(cmInsertFile, when::Window, OnWindow(cmInsertFile));
  add(cmSave, when::Modified, OnWindow(cmSave));
  // cmSaveFile runs the window's cmSave, as cmSave does, but it is enabled under when::Saveable
  // rather than when::Modified.
  add(cmSaveFile, when::Saveable, OnWindow(cmSave));
  add(cmSaveAs, when::Window, OnWindow(cmSaveAs));
  // The sub-windows are deleted when closed (see CreateChild), so this close reaches
  // ChildDestroyed, which drops the record and the tab.
  add(cmCloseFile, when::Window, [this](auto&, TChildWindow* window) {
    if (QMdiSubWindow* sub = SubWindowOf(window)) sub->close();
  });
  add(cmCloseAllFiles, when::Window, frame(&TFrameForm::CloseAllFiles));
  // cmTest needs both a window and the Test service; without the service the handler is empty.
  add(cmTest, when::Window, If(bool(Services_.Test), OnWindow(cmTest)));
  add(cmUpload, when::Window, Service(Services_.Upload));
  // The print entries have empty handlers and so stay disabled.
  add(cmPrintSetup, when::Window, {});
  add(cmPrint, when::Window, {});
  add(cmExit, nullptr, [this](auto&, auto*) { close(); });

  // Edit
  add(cmUndo, when::CanUndo, OnWindow(cmUndo));
  add(cmRedo, when::CanRedo, OnWindow(cmRedo));
  add(cmCut, when::Selection, OnWindow(cmCut));
  add(cmCopy, when::Selection, OnWindow(cmCopy));
  add(cmPaste, when::Clipboard, OnWindow(cmPaste));
  add(cmDelete, when::Selection, OnWindow(cmDelete));
  add(cmFlipCapitals, when::Selection, OnWindow(cmFlipCapitals));
  add(cmRemoveTags, when::Window, OnWindow(cmRemoveTags));
  add(cmSelectAll, when::Window, OnWindow(cmSelectAll));

  // Search: the dialogs come with the search commands.
  add(cmFind, when::Text, {});
  add(cmFindNext, when::FindNext, {});
  add(cmReplace, when::Text, {});
  add(cmProjectFind, nullptr, Service(Services_.ProjectFind));
  add(cmProjectReplace, nullptr, Service(Services_.ProjectReplace));
  // GotoLine gets the frame context and the window; with no window nothing happens.
  add(cmGotoLine, when::Text, [](TFrameContext& context, TChildWindow* window) {
    if (window) GotoLine(context, *window);
  });
  add(cmThesaurus, when::Window, OnWindow(cmThesaurus));
  // The four Replace-section buttons get entries so that CreateToolbar can bind them; their
  // handlers are left empty here.
  for (const TCommand button :
       {cmReplaceSectionReplace, cmReplaceSectionSkip, cmReplaceSectionAll, cmReplaceSectionAbort})
    add(button, when::Window, {});

  // Options
  add(cmFileAssembly, nullptr, If(bool(Services_.FileAssembly), frame(&TFrameForm::FileAssembly1Click)));
  add(cmBrowsers, nullptr, Service(Services_.Browsers));
  add(cmEditorSettings, nullptr, frame(&TFrameForm::Editor1Click));
  add(cmFont, when::Window, [this](auto&, auto*) {
    // On cancel FontDialog gives no value and the font stays. On a choice the setting is stored
    // first, and then ApplyEditorFont pushes it to every open editor window.
    const std::optional<TFontSpec> chosen = Prompter_.FontDialog(Settings_.EditorFont);
    if (!chosen) return;
    Settings_.EditorFont = *chosen;
    ApplyEditorFont();
  });
  // cmURLDialog and cmImageDialog flip a frame setting, and the fourth lambda reports it as the
  // entry's checked state.
  add(
      cmURLDialog, nullptr, [this](auto&, auto*) { Settings_.URLDialog = !Settings_.URLDialog; },
      [this](auto&, auto*) { return Settings_.URLDialog; });
  add(
      cmImageDialog, nullptr, [this](auto&, auto*) { Settings_.ImageDialog = !Settings_.ImageDialog; },
      [this](auto&, auto*) { return Settings_.ImageDialog; });
  add(cmWordWrap, when::Window, OnWindow(cmWordWrap),
      [](auto&, TChildWindow* window) { return window && window->WordWrap(); });
  // RetainOpenFiles is the project's flag: WriteSettings stores it at exit, and FollowProject
  // reopens files only when it is set.
  add(
      cmRetainOpenFiles, nullptr, [this](auto&, auto*) { Project_->RetainOpenFiles = !Project_->RetainOpenFiles; },
      [this](auto&, auto*) { return Project_ && Project_->RetainOpenFiles; });

  // Window and Help
  add(cmTile, when::Window, [this](auto&, auto*) { MdiArea_->tileSubWindows(); });
  add(cmCascade, when::Window, [this](auto&, auto*) { MdiArea_->cascadeSubWindows(); });
  add(cmArrangeIcons, when::Window, frame(&TFrameForm::ArrangeIcons));
  // The help index opens the manual file through the Test service, so this entry exists only with
  // that service.
  add(cmHelpIndex, nullptr, If(bool(Services_.Test), [this](auto&, auto*) { Test(HelpManualFile()); }));
  add(cmHintAmerican, nullptr, [this](auto&, auto*) { ShowHint(texts::HintEnglish); });
  add(cmHintEnglish, nullptr, [this](auto&, auto*) { ShowHint(texts::HintEnglish); });
  add(cmHintDutch, nullptr, [this](auto&, auto*) { ShowHint(texts::HintDutch); });
  add(cmAbout, nullptr, [this](auto&, auto*) {
    Prompter_.MessageDlg(texts::AboutText(), TMsgDlgType::mtInformation, mbOK, QStringLiteral("About Vesnor"));
  });
  add(cmGetURL, when::Window, OnWindow(cmGetURL));

  // The user section of the toolbar
  const TCommand userButtons[] = {cmUserButton1, cmUserButton2, cmUserButton3, cmUserButton4};
  // Each entry captures its own index i. userButtons has four commands, so UserButtonCount must
  // not exceed four.
  for (int i = 0; i < UserButtonCount; ++i)
    add(userButtons[i], when::Window, [this, i](auto&, auto*) { UserButtonClick(i); });
  // The checked state follows TagManager_, so the button is down exactly while a tag manager
  // window exists.
  add(cmUserTagbar, nullptr, If(bool(Services_.CreateTagManager), frame(&TFrameForm::UserDefButtonToggled)),
      [this](auto&, auto*) { return TagManager_ != nullptr; });

  // The markup commands: each gets its handler with the markup commands of
  // the editor window (RunMarkupCommand applied to the window it runs on).
  for (const TMarkupMenuItem& item : MarkupMenuItems()) add(MarkupCommandId(item.Command), when::Window, {});
  // The table assistant's handler is set after the loop has added its entry; the other markup
  // entries get theirs from InstallMarkupCommands.
  Commands_.SetHandler(MarkupCommandId(TMarkupCommand::mcTableAssistant), TableAssistantCommand());
  InstallMarkupCommands(Commands_, MarkupSources(Services_.MarkupDialogs));
}

// Each window whose EditorState has the esModified bit is saved first, and then every sub-window
// closes; each close ends in ChildDestroyed, which removes its record.
void TFrameForm::CloseAllFiles() {
  for (TChildWindow* child : Children())
    if (child->EditorState() & esModified) child->Save();
  MdiArea_->closeAllSubWindows();
}

}  // namespace vesnor
