/*
 * Works on paths held as the system's byte names. BelowRoot finds a path's part below a root: it
 * compares the texts literally first, and only then compares the directories that realpath
 * resolves them to. MakeDirectories walks a path from its top, making each missing level and
 * listing what it made, deepest first. That list can then be passed to RemoveDirectories.
 */
#include "project/ProjectDirectories.h"

#include "platform/ByteText.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vesnor {

namespace {

// The path with its symbolic links, "." and ".." resolved; empty when it does not exist.
QString RealPath(const QString& path) {
  // Given nullptr, realpath allocates its result with malloc. The unique_ptr with free releases it
  // on every return path.
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(FileSystemName(path).constData(), nullptr),
                                                         &std::free);
  return real ? TextFromBytes(QByteArray(real.get())) : QString();
}

// A pure text comparison with no file system access. Root "/a/b" and path "/a/b/c/d" give "c\d".
// "/a/b" itself gives an empty text. "/a/bc" gives nullopt, because the root is matched together
// with its "/".
std::optional<QString> LiteralBelow(const QString& root, const QString& path) {
  const QString dir = WithoutTrailingSlash(root);
  const QString full = WithoutTrailingSlash(path);
  if (dir.isEmpty() || full.isEmpty()) return std::nullopt;
  if (full == dir) return QString();
  // After WithoutTrailingSlash, dir ends with "/" only when it is "/" itself.
  const QString rootDir = dir.endsWith('/') ? dir : dir + '/';
  if (!full.startsWith(rootDir)) return std::nullopt;
  QString rel = full.mid(rootDir.size());
  rel.replace('/', '\\');
  return rel;
}

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

QString WithoutTrailingSlash(const QString& path) {
  QString result = path;
  while (result.size() > 1 && result.endsWith('/')) result.chop(1);
  return result;
}

std::optional<QString> BelowRoot(const QString& root, const QString& path) {
  // The literal try comes first, so a path below the root needs no file system call, and a root
  // that does not exist yet can still match.
  if (std::optional<QString> rel = LiteralBelow(root, path)) return rel;
  const QString realRoot = RealPath(root);
  const QString realPath = RealPath(path);
  if (realRoot.isEmpty() || realPath.isEmpty()) return std::nullopt;
  return LiteralBelow(realRoot, realPath);
}

std::optional<QString> MakeDirectories(const QString& dir, QStringList* created) {
  const QByteArray path = FileSystemName(WithoutTrailingSlash(dir));
  if (path.isEmpty()) return Reason(ENOENT);
  // Each prefix that ends just before a "/", and then the whole path, is checked in turn: "/a/b"
  // tries "/a", then "/a/b". Starting at 1 means the lone leading "/" is never tried.
  for (qsizetype end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const QByteArray part = path.left(end);
    if (part.endsWith('/')) continue;  // a doubled "/"
    struct stat info {};
    // An existing directory at this level is passed over. A file in the way stops the walk with
    // ENOTDIR, and created keeps the directories already made.
    if (::stat(part.constData(), &info) == 0) {
      if (!S_ISDIR(info.st_mode)) return Reason(ENOTDIR);
      continue;
    }
    if (::mkdir(part.constData(), 0777) != 0) return Reason(errno);
    // prepend puts the deepest directory first, so removing them in list order takes children
    // before their parents.
    if (created) created->prepend(TextFromBytes(part));
  }
  return std::nullopt;
}

void RemoveDirectories(const QStringList& dirs) {
  // rmdir fails on a directory that is not empty. The failure is ignored, so such a directory
  // stays.
  for (const QString& dir : dirs) ::rmdir(FileSystemName(dir).constData());
}

}  // namespace vesnor
