#pragma once
// Joining the pieces of a page end to end, byte for byte, nothing in between:
// an optional header, the body files in order, an optional tail.
//
// The page is built under the safe file writer's ".$$$" name beside the
// target and takes the target's name only once every piece is in it; an
// existing target becomes "<name>.BAK" (an older one replaced). A piece that
// cannot be read therefore never leaves half a page under the target's name.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vesnor {

// An assembly that stopped; the message names the piece or step and why.
// The target is as it was before.
class EAssemblyError : public std::runtime_error {
 public:
  explicit EAssemblyError(const QString& message);
  QString Message() const { return QString::fromStdString(what()); }
};

struct TAssemblyPieces {
  QString Header;      // full path, empty for none
  QStringList Bodies;  // full paths, in order
  QString Tail;        // full path, empty for none
};

// The backup extension of an assembled page.
inline const QString AssemblyBackupExt = QStringLiteral(".BAK");

// Whether the file has the read-only attribute: its owner may not write it.
// False for a file that does not exist.
bool IsReadOnly(const QString& fileName);

// Writes the pieces into target as the header comment says. Raises EAssemblyError.
void AssembleFile(const QString& target, const TAssemblyPieces& pieces);

}  // namespace vesnor
