/*
 * Reads and edits the page lists of a project file. Both reads return nothing for a project
 * numbered below 1. Removal takes pages out of both NewHTML and AllHTML and saves once before any
 * message is shown. A dropped file is made root-relative before it is added to AllHTML.
 */
#include "project/ProjectFileList.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/ProjectKeys.h"
#include "project/RootDir.h"

#include <QStringBuilder>

#include <vector>

namespace vesnor {

namespace keys = projectkeys;

QStringList ProjectPages(const TBasicProject& project) {
  if (project.Number < 1) return {};
  return TProfileFile(project.ProjectFileName()).ReadNames(keys::AllHTML);
}

QStringList NewProjectPages(const TBasicProject& project) {
  if (project.Number < 1) return {};
  return TProfileFile(project.ProjectFileName()).ReadNames(keys::NewHTML);
}

// Made once, not measured again for every page.
constexpr QStringView RemovedFromNew = u" has been been removed from the New List.";
constexpr QStringView RemovedFromAll = u" has been been removed from the All List.";

void RemoveProjectPages(const TBasicProject& project, const QStringList& rels, TPrompter& prompter) {
  if (project.Number < 1 || rels.isEmpty()) return;
  TProfileDocument lists(project.ProjectFileName());
  const TStoredNames names(rels);
  // The two flag vectors are read below by each page's index in rels, one flag per list.
  const std::vector<bool> fromNew = lists.RemoveNames(keys::NewHTML, names);
  const std::vector<bool> fromAll = lists.RemoveNames(keys::AllHTML, names);
  // Written once for all pages; the messages then tell what the file holds now.
  lists.Save();
  for (qsizetype i = 0; i < rels.size(); ++i) {
    const QString shown = ShownText(rels[i]);
    // Each page can produce up to two messages, one for each list that held it.
    if (fromNew[std::size_t(i)]) prompter.ShowMessage(shown % RemovedFromNew);
    if (fromAll[std::size_t(i)]) prompter.ShowMessage(shown % RemovedFromAll);
  }
}

QString AddDroppedPage(TRootDir& project, const QString& fullName) {
  // Folders are not pages.
  if (project.Number < 1 || IsDirectory(fullName)) return {};
  QString rel = fullName;
  // StripRoot cuts the root off rel in place. When it returns false, the file stays out of the
  // list.
  if (!project.StripRoot(rel)) return {};
  TProfileDocument lists(project.ProjectFileName());
  lists.AddName(keys::AllHTML, rel);
  // The file is saved at once for each page dropped.
  lists.Save();
  return rel;
}

}  // namespace vesnor
