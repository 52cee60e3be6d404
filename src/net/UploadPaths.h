#pragma once
// The name arithmetic of an upload, without any upload state.
//
// Files to upload are root-relative names in the backslash form
// ("sub\page.htm"). They are grouped by directory under filter entries
// "root:\" + directory + "\" ("root:\" for the root itself). Remote paths are
// built by putting the project's FTP directory in front of an entry's
// directory and cutting the result at its backslashes into CWD steps.

#include <QString>

namespace vesnor {

// "root:\"
inline const QString UploadRootPrefix = QStringLiteral("root:\\");

// The filter entry of the directory that holds rel.
QString UploadFilterEntry(const QString& rel);
// The directory of a filter entry as it follows the FTP directory: the entry
// without "root:" and its final backslash ("\sub", or empty for the root).
QString UploadEntryDirectory(const QString& entry);
// The file name of rel, without its directory.
QString UploadFileName(const QString& rel);
// The root-relative name of the file name in the directory of a filter entry.
QString UploadEntryFile(const QString& entry, const QString& name);
// The remote name of a local file name: one ending in ".htm" (exactly these
// lower-case letters) ends in ".html"; any other stays as it is.
QString UploadRemoteName(const QString& name);

// The way from the remote directory of one filter entry to that of the next.
struct TRemoteDirectoryChange {
  QString Target;   // the components still to enter, each ended by a backslash
  int UpCount = 0;  // levels to go up first ("CWD ..")
  int Steps = 0;    // all change-directory steps: the levels up and the components
  bool operator==(const TRemoteDirectoryChange&) const = default;
};

// From the directory of previousEntry (empty: the login directory, before the
// first entry) to that of entry, both below ftpDirectory. The two paths lose
// the components they begin with in common; what is left of the previous one
// is gone up, what is left of the new one entered.
TRemoteDirectoryChange PlanRemoteDirectoryChange(const QString& ftpDirectory, const QString& previousEntry,
                                                 const QString& entry);

}  // namespace vesnor
