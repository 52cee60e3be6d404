#include "shell/FrameWiring.h"

#include "preview/BrowserForm.h"
#include "preview/PreviewCommands.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"
#include "shell/EditForm.h"
#include "shell/FrameForm.h"

namespace vesnor {

TFrameServices StandardServices() {
  TFrameServices s;
  s.NewChildWindow = EditFormFactory();
  s.Test = [](TFrameForm& frame, const QString& fileName) {
    TestInBrowser(fileName, &frame.Project(), frame.Settings().Browsers, frame.Prompter());
  };
  s.Browsers = [](TFrameForm& frame) { ShowBrowserForm(&frame, frame.Settings().Browsers, frame.Prompter()); };
  s.SelectProjectFiles = [](TFrameForm& frame, const QString& caption, bool multiSelect) {
    return SelectProjectFiles(&frame, frame.Project(), frame.Prompter(), caption, multiSelect,
                              &frame.Settings().ProjectFileDialogWidth);
  };
  return s;
}

}  // namespace vesnor
