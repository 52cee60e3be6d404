#pragma once
// Directories as the project dialogs choose and make them: a path below the
// root for the "Project_Root:\" texts, and directories made for a new root.
// Paths are the system's full paths held as text (platform/ByteText.h).

#include <QString>
#include <QStringList>

#include <optional>

namespace vesnor {

// The path without the "/" at its end; "/" itself stays.
QString WithoutTrailingSlash(const QString& path);

// The part of path below root in the backslash form ("pages\img"; empty for
// the root itself), or nullopt when path does not lie there. Names are
// compared as the system does, letter case counting: the part found is used
// below the root. Paths that meet only through symbolic links are compared
// as the directories they lead to.
std::optional<QString> BelowRoot(const QString& root, const QString& path);

// Makes dir and each missing directory above it. The system's reason when
// one cannot be made (a file in the way, no permission, a full disk);
// created receives the directories made, the deepest first.
std::optional<QString> MakeDirectories(const QString& dir, QStringList* created = nullptr);
// Removes directories made by MakeDirectories, in the order given, as long
// as they are empty.
void RemoveDirectories(const QStringList& dirs);

}  // namespace vesnor
