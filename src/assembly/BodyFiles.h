#pragma once
// The body files of a definition: the entries of the body directory whose
// names end in "." + the extension, in any letter case, ordered by their
// lower-cased names, which are what the lower-cased "from" and "to" names
// are compared with (so "P01.CMP" and "p02.cmp" sort together). Names are
// the directory's bytes; the comparison is of the lower-cased bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vesnor {

// dir + "/" + name, without doubling a "/" that ends dir.
QString JoinDirectory(const QString& dir, const QString& name);

class TBodyFiles {
 public:
  // The listing, or nullopt when the directory cannot be listed.
  static std::optional<TBodyFiles> List(const QString& directory, const QString& extension);

  // name + "." + extension, lower-cased, as the entries are compared.
  static QByteArray CompareName(const QString& name, const QString& extension);

  // Whether an entry is called name in any letter case (name compared as CompareName gives it).
  bool Contains(const QByteArray& compareName) const;
  // Whether any entry is not below from.
  bool AnyFrom(const QByteArray& from) const;
  // The full paths of the entries from the first not below from on, up to the
  // last not above to, in order.
  QStringList Range(const QByteArray& from, const QByteArray& to) const;

  // The entries as listed, in their order.
  QStringList Names() const;

 private:
  struct TEntry {
    QByteArray Compared;  // lower-cased
    QString Name;         // as listed
  };
  QString Directory_;
  std::vector<TEntry> Entries_;  // ordered by Compared, then by Name's bytes
};

}  // namespace vesnor
