#include "net/UploadPaths.h"

namespace vesnor {

namespace {

const QChar Backslash = QLatin1Char('\\');

// The directory part of rel, without its final backslash ("" for the root).
QString DirectoryOf(const QString& rel) {
  const qsizetype slash = rel.lastIndexOf(Backslash);
  return slash < 0 ? QString() : rel.left(slash);
}

// The first component of a path: the text up to and including the first backslash.
QString FirstComponent(const QString& path) {
  const qsizetype slash = path.indexOf(Backslash);
  return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

QString UploadFilterEntry(const QString& rel) {
  const QString directory = DirectoryOf(rel);
  return directory.isEmpty() ? UploadRootPrefix : UploadRootPrefix + directory + Backslash;
}

QString UploadEntryDirectory(const QString& entry) {
  // "root:\sub\" -> "\sub"; "root:\" -> "".
  QString directory = entry.mid(UploadRootPrefix.size() - 1);
  if (directory.endsWith(Backslash)) directory.chop(1);
  return directory;
}

QString UploadFileName(const QString& rel) { return rel.mid(rel.lastIndexOf(Backslash) + 1); }

QString UploadEntryFile(const QString& entry, const QString& name) {
  const QString directory = UploadEntryDirectory(entry).mid(1);
  return directory.isEmpty() ? name : directory + Backslash + name;
}

QString UploadRemoteName(const QString& name) {
  if (!name.endsWith(QStringLiteral(".htm"), Qt::CaseSensitive)) return name;
  return name.left(name.size() - 3) + QStringLiteral("html");
}

TRemoteDirectoryChange PlanRemoteDirectoryChange(const QString& ftpDirectory, const QString& previousEntry,
                                                 const QString& entry) {
  QString previous =
      previousEntry.isEmpty() ? QString(Backslash) : ftpDirectory + UploadEntryDirectory(previousEntry) + Backslash;
  TRemoteDirectoryChange change;
  change.Target = ftpDirectory + UploadEntryDirectory(entry) + Backslash;
  for (QString first = FirstComponent(previous); !first.isEmpty() && first == FirstComponent(change.Target);
       first = FirstComponent(previous)) {
    previous.remove(0, first.size());
    change.Target.remove(0, first.size());
  }
  // Every component left of the previous path is a level to go up; a path
  // that still begins with a backslash (the login directory) has none.
  for (qsizetype slash = previous.indexOf(Backslash); slash > 0; slash = previous.indexOf(Backslash)) {
    ++change.UpCount;
    previous.remove(0, slash + 1);
  }
  change.Steps = change.UpCount + static_cast<int>(change.Target.count(Backslash));
  return change;
}

}  // namespace vesnor
