#include "project/ProjectFileList.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/ProjectKeys.h"
#include "project/RootDir.h"


namespace vesnor {

namespace keys = projectkeys;

QStringList ProjectPages(const TBasicProject& project) {
  if (project.Number < 1) return {};
  return TProfileFile(project.ProjectFileName()).ReadNames(keys::AllHTML);
}

void RemoveProjectPages(const TBasicProject& project, const QStringList& rels, TPrompter& prompter) {
  if (project.Number < 1 || rels.isEmpty()) return;
  TProfileDocument lists(project.ProjectFileName());
  QStringList messages;
  for (const QString& rel : rels) {
    const QString shown = ShownText(rel);
    if (lists.RemoveName(keys::NewHTML, rel)) messages << shown + QStringLiteral(" has been been removed from the New List.");
    if (lists.RemoveName(keys::AllHTML, rel)) messages << shown + QStringLiteral(" has been been removed from the All List.");
  }
  // Written once for all pages; the messages tell what the file now holds.
  lists.Save();
  for (const QString& message : messages) prompter.ShowMessage(message);
}

QString AddDroppedPage(TRootDir& project, const QString& fullName) {
  // Folders are not pages.
  if (project.Number < 1 || IsDirectory(fullName)) return {};
  QString rel = fullName;
  if (!project.StripRoot(rel)) return {};
  TProfileDocument lists(project.ProjectFileName());
  lists.AddName(keys::AllHTML, rel);
  lists.Save();
  return rel;
}

}  // namespace vesnor
