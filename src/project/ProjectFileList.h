#pragma once
// The project's page list ("AllHTML" of P<n>.INI) as the file list dialog
// uses it: reading it, removing pages with their messages, and taking in
// files dropped from the desktop.

#include <QString>
#include <QStringList>

namespace vesnor {

class TBasicProject;
class TPrompter;
class TRootDir;

// The entries of "AllHTML", root-relative, in file order; empty without a project.
QStringList ProjectPages(const TBasicProject& project);
// The entries of "NewHTML" (pages not yet uploaded), the same way.
QStringList NewProjectPages(const TBasicProject& project);

// Takes the pages out of "NewHTML" and "AllHTML" (the project file written
// once), then tells each removal in its message, page by page. A list that
// does not hold a page is left alone and says nothing of it.
void RemoveProjectPages(const TBasicProject& project, const QStringList& rels, TPrompter& prompter);

// A file dropped onto the list: made root-relative (StripRoot reports a file
// outside the root) and added to "AllHTML". The entry, or empty when refused.
QString AddDroppedPage(TRootDir& project, const QString& fullName);

}  // namespace vesnor
