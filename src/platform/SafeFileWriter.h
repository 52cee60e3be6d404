#pragma once

#include <QByteArray>
#include <QString>

namespace vesnor {

// Replaces fileName with bytes so that a crash at any moment leaves either the
// old or the new content whole: a temporary file beside it is written, flushed
// to the disk, renamed over the target, and the directory is flushed.
// Returns false (the old file untouched) when any step fails.
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// Flushes a directory's entries (renames, creations) to the disk.
bool SyncDirectory(const QString& dirName);

}  // namespace vesnor
