#pragma once
// Preview as the windows run it: PreviewFile and ShowHelpIndex with the
// hourglass cursor shown while a browser program is being started.

#include "platform/BrowserSettings.h"

#include <QString>

namespace vesnor {

class TBasicProject;
class TPrompter;

// The editor window's Test (after saving), file assembly's "Run and Test" and
// the table preview: fileName may begin with "Project_Root:\".
void TestInBrowser(const QString& fileName, const TBasicProject* project, const TBrowserSettings& settings,
                   TPrompter& prompter);
// Help Index: help/manual.htm beside the program.
void HelpIndexInBrowser(const TBrowserSettings& settings, TPrompter& prompter);

}  // namespace vesnor
