/*
 * String helpers that convert between full slash-separated paths, root-relative backslash names,
 * relative links, the project manager's root texts, and file or site addresses. JoinRoot and
 * SplitRoot work as a pair. RootDirOf gives them the root ending in "/" that both expect, and
 * UnderRoot decides when SplitRoot may be applied.
 */
#include "project/ProjectPaths.h"

#include "project/ProjectKeys.h"

#include <QStringList>

namespace vesnor {

QString ToSlashes(const QString& s) {
  QString result = s;
  result.replace('\\', '/');
  return result;
}

QString RootDirOf(const QString& root) {
  if (root.isEmpty()) return {};
  return root.endsWith('/') ? root : root + '/';
}

bool UnderRoot(const QString& rootDir, const QString& fullName) {
  return !rootDir.isEmpty() && fullName.startsWith(rootDir, Qt::CaseInsensitive);
}

QString JoinRoot(const QString& rootDir, const QString& rel) {
  // Leading separators are dropped after the slashes are turned round, so "\sub\a.htm" and
  // "sub\a.htm" both join as the root followed by "sub/a.htm".
  QString tail = ToSlashes(rel);
  while (tail.startsWith('/')) tail.remove(0, 1);
  return rootDir + tail;
}

QString SplitRoot(const QString& rootDir, const QString& fullName) {
  QString rel = fullName.mid(rootDir.size());
  rel.replace('/', '\\');
  return rel;
}

QString RelativePath(const QString& from, const QString& to) {
  qsizetype common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  // Cut both names after the last directory they share.
  const qsizetype cut = from.left(common).lastIndexOf('\\') + 1;
  // The cut comes from the last shared backslash, so a partly shared name such as "ab" and "ac" is
  // never split. From "a\b\p.htm" to "c.gif", cut is 0 and From holds two backslashes, giving
  // "..\..\c.gif". From "sub\a.htm" to "sub\img\b.gif", the cut falls after "sub\" and the result
  // is "img\b.gif".
  const qsizetype levels = from.mid(cut).count('\\');
  return QStringLiteral("..\\").repeated(levels) + to.mid(cut);
}

QString ResolveRelativeLink(const QString& link, const QString& baseFile) {
  QStringList dir = baseFile.split('/');
  dir.removeLast();  // the base file's own name
  // An absolute base keeps its leading empty part, so going up stops at "/".
  const auto canGoUp = [&dir] { return !dir.isEmpty() && !(dir.size() == 1 && dir.first().isEmpty()); };
  for (const QString& segment : ToSlashes(link).split('/', Qt::SkipEmptyParts)) {
    // Example: base "/site/sub/page.htm" and link "..\img\a.gif" give "/site/img/a.gif". A segment
    // made only of dots is never appended, and "." moves up zero levels.
    if (segment.count('.') == segment.size()) {
      for (qsizetype up = segment.size() - 1; up > 0 && canGoUp(); --up) dir.removeLast();
      continue;
    }
    dir.append(segment);
  }
  // Going up from "/" leaves only the empty leading part, and joining that alone would give an
  // empty string.
  if (dir.size() == 1 && dir.first().isEmpty()) return QStringLiteral("/");
  return dir.join('/');
}

QString ProjectRootText(const QString& rel) { return projectkeys::ProjectRootPrefix + rel; }

QString FromProjectRootText(const QString& text) {
  const QString& prefix = projectkeys::ProjectRootPrefix;
  return text.startsWith(prefix, Qt::CaseInsensitive) ? text.mid(prefix.size()) : text;
}

QString FileUrl(const QString& fullName) {
  return fullName.startsWith('/') ? QStringLiteral("file://") + fullName
                                  : QStringLiteral("file:///") + ToSlashes(fullName);
}

QString SiteBase(const QString& www) { return www.endsWith('/') ? www : www + '/'; }

}  // namespace vesnor
