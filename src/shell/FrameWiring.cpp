/*
 * Builds the full TFrameServices set: each slot gets the dialog or window function that exists,
 * and where signatures differ a capture-free lambda adapts it. Each lambda pulls the dialog
 * parent, project, prompter and settings out of the frame context at the moment the service runs,
 * not when StandardServices builds the set.
 */
#include "shell/FrameWiring.h"

#include "assembly/MakeForm.h"
#include "markup/QtMarkupDialogs.h"
#include "net/UploadForm.h"
#include "preview/BrowserForm.h"
#include "preview/InstallForm.h"
#include "preview/PreviewCommands.h"
#include "project/ProjectMan.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"
#include "search/SearchMenu.h"
#include "shell/EditForm.h"
#include "shell/Settings.h"
#include "usertags/MarkForm.h"
#include "usertags/UserDefForm.h"

namespace vesnor {

TFrameServices StandardServices() {
  TFrameServices s;
  s.NewChildWindow = EditFormFactory();
  s.Test = [](TFrameContext& frame, const QString& fileName) {
    TestInBrowser(fileName, &frame.Project(), frame.Settings().Browsers, frame.Prompter());
  };
  s.GettingStarted = RunGettingStarted;
  s.ProjectManager = ShowProjectMan;
  s.Browsers = [](TFrameContext& frame) {
    ShowBrowserForm(frame.DialogParent(), frame.Settings().Browsers, frame.Prompter());
  };
  s.FileAssembly = ShowMakeForm;
  s.ProjectFind = ProjectFind1Click;
  s.ProjectReplace = ProjectReplace1Click;
  // The dialog width setting is passed by address both here and to the markup dialogs below, so
  // both dialogs read and store the same value.
  s.SelectProjectFiles = [](TFrameContext& frame, const QString& caption, bool multiSelect) {
    return SelectProjectFiles(frame.DialogParent(), frame.Project(), frame.Prompter(), caption, multiSelect,
                              &frame.Settings().ProjectFileDialogWidth);
  };
  s.EditUserButton = [](TFrameContext& frame, int button) {
    EditUserButton(frame.DialogParent(), frame.Settings().UserButtons, button, frame.Prompter());
  };
  // The tag manager gets the dialog parent as its Qt parent, which deletes it along with itself.
  s.CreateTagManager = [](TFrameContext& frame) -> QWidget* { return new TMarkForm(frame, frame.DialogParent()); };
  s.Upload = [](TFrameContext& frame) { UploadProject(frame.Project(), frame.Prompter(), frame.DialogParent()); };
  s.MarkupDialogs = [](TFrameContext& frame) {
    return MakeMarkupDialogs(frame, &frame.Settings().ProjectFileDialogWidth);
  };
  return s;
}

}  // namespace vesnor
