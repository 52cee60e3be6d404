#include "project/ProjectFileList.h"

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/ProjectKeys.h"
#include "project/RootDir.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace vesnor {

namespace keys = projectkeys;

namespace {

// Rewrites section without rel; false when the section does not hold it.
bool RewriteWithout(TProfileFile& file, const QString& section, const QString& rel) {
  const QStringList entries = file.ReadSection(section);
  if (!entries.contains(rel, Qt::CaseSensitive)) return false;
  std::vector<std::pair<QString, QString>> kept;
  for (const QString& key : entries)
    if (key != rel) kept.emplace_back(key, file.ReadString(section, key, QString()));
  file.EraseSection(section);
  for (const auto& [key, value] : kept) file.WriteString(section, key, value);
  return true;
}

}  // namespace

QStringList ProjectPages(const TBasicProject& project) {
  if (project.Number < 1) return {};
  return TProfileFile(project.ProjectFileName()).ReadSection(keys::AllHTML);
}

void RemoveProjectPage(const TBasicProject& project, const QString& rel, TPrompter& prompter) {
  if (project.Number < 1) return;
  TProfileFile file(project.ProjectFileName());
  if (RewriteWithout(file, keys::NewHTML, rel))
    prompter.ShowMessage(rel + QStringLiteral(" has been been removed from the New List."));
  if (RewriteWithout(file, keys::AllHTML, rel))
    prompter.ShowMessage(rel + QStringLiteral(" has been been removed from the All List."));
}

QString AddDroppedPage(TRootDir& project, const QString& fullName) {
  // Folders are not pages.
  if (project.Number < 1 || QFileInfo(fullName).isDir()) return {};
  QString rel = fullName;
  if (!project.StripRoot(rel)) return {};
  TProfileFile(project.ProjectFileName()).WriteString(keys::AllHTML, rel, QString());
  return rel;
}

}  // namespace vesnor
