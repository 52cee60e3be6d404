/*
 * Passes Hourglass to PreviewFile and ShowHelpIndex as their busy callback: true pushes the wait
 * cursor and false pops it.
 */
#include "preview/PreviewCommands.h"

#include "preview/BrowserPreview.h"

#include <QApplication>
#include <QCursor>

namespace vesnor {

namespace {

// QApplication keeps override cursors on a stack, so every call with true needs one call with
// false, or the wait cursor stays.
void Hourglass(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace

void TestInBrowser(const QString& fileName, const TBasicProject* project, const TBrowserSettings& settings,
                   TPrompter& prompter) {
  PreviewFile(fileName, project, settings, prompter, Hourglass);
}

void HelpIndexInBrowser(const TBrowserSettings& settings, TPrompter& prompter) {
  ShowHelpIndex(settings, prompter, Hourglass);
}

}  // namespace vesnor
