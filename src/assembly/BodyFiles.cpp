/*
 * Lists a directory with readdir, keeps the entries whose lower-cased names end in the lower-cased
 * "." + extension, and sorts them by those lower-cased bytes. Contains, AnyFrom and Range all
 * compare lower-cased byte strings, and AnyFrom and Range rely on Entries_ being in that order,
 * which only List sets up.
 */
#include "assembly/BodyFiles.h"

#include "platform/ByteText.h"

#include <algorithm>
#include <memory>

#include <dirent.h>

namespace vesnor {

namespace {

// Lower-cases the text first and then turns it into bytes, so every comparison in this file is
// between lower-cased bytes.
QByteArray Lowered(const QString& name) { return BytesFromText(name.toLower()); }

}  // namespace

QString JoinDirectory(const QString& dir, const QString& name) {
  return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

QByteArray TBodyFiles::CompareName(const QString& name, const QString& extension) {
  return Lowered(name + '.' + extension);
}

std::optional<TBodyFiles> TBodyFiles::List(const QString& directory, const QString& extension) {
  // The deleter closes the directory on every return path, including the nullopt one.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FileSystemName(directory).constData()), ::closedir);
  if (!dir) return std::nullopt;
  TBodyFiles files;
  files.Directory_ = directory;
  // Lower-cased so that "P01.CMP" matches the extension "cmp".
  const QByteArray suffix = Lowered('.' + extension);
  // Every kind of entry: one that cannot be read as a file (a directory
  // named like a body file) stops the assembly rather than going missing.
  while (const dirent* entry = ::readdir(dir.get())) {
    const QByteArray name(entry->d_name);
    if (name == "." || name == "..") continue;
    const QString text = TextFromBytes(name);
    QByteArray compared = Lowered(text);
    if (compared.endsWith(suffix)) files.Entries_.push_back({std::move(compared), text});
  }
  std::sort(files.Entries_.begin(), files.Entries_.end(), [](const TEntry& a, const TEntry& b) {
    if (a.Compared != b.Compared) return a.Compared < b.Compared;
    // Names that differ only in case share Compared: "A.cmp" and "a.cmp" are both "a.cmp", and
    // their own bytes put "A.cmp" (0x41) first, so the order does not depend on readdir.
    return BytesFromText(a.Name) < BytesFromText(b.Name);
  });
  return files;
}

bool TBodyFiles::Contains(const QByteArray& compareName) const {
  return std::any_of(Entries_.begin(), Entries_.end(), [&](const TEntry& e) { return e.Compared == compareName; });
}

// Entries are ascending, so the last is the largest: if it is below from, every entry is. An empty
// listing gives false.
bool TBodyFiles::AnyFrom(const QByteArray& from) const { return !Entries_.empty() && Entries_.back().Compared >= from; }

QStringList TBodyFiles::Range(const QByteArray& from, const QByteArray& to) const {
  QStringList paths;
  // With entries a01, a02 and a05 and from "a03.cmp", the range starts at a05.
  auto e = std::lower_bound(Entries_.begin(), Entries_.end(), from,
                            [](const TEntry& entry, const QByteArray& key) { return entry.Compared < key; });
  // An entry equal to "to" is included, along with all of its case variants.
  for (; e != Entries_.end() && e->Compared <= to; ++e) paths << JoinDirectory(Directory_, e->Name);
  return paths;
}

QStringList TBodyFiles::Names() const {
  QStringList names;
  for (const TEntry& e : Entries_) names << e.Name;
  return names;
}

}  // namespace vesnor
