#pragma once
// A settings file in the profile format: "[Section]" lines, then "Key=Value"
// lines. Section and key names match without regard to case, a missing file
// reads as empty, and values are read up to MaxValueLength characters.
// Every call opens the file, does its work and closes it again; nothing is
// cached, so two objects on one file always see each other's writes.
// A write replaces the whole file atomically (temporary file, flush, rename).

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vesnor {

// Raised when a write cannot reach the disk; the old file is left whole.
class EProfileWriteError : public std::runtime_error {
 public:
  explicit EProfileWriteError(const QString& fileName);
  QString FileName;
};

class TProfileFile {
 public:
  static constexpr int MaxValueLength = 1023;

  explicit TProfileFile(QString fileName);
  const QString& FileName() const { return FileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  // Stored as "1"/"0"; any number other than 0 reads as true.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  bool KeyExists(const QString& section, const QString& key) const;
  // The keys of a section in file order, each once.
  QStringList ReadSection(const QString& section) const;
  QStringList ReadSections() const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  // Decimal or "0x" hexadecimal text; anything else gives defaultValue.
  static int ParseInteger(const QString& text, int defaultValue);

 private:
  QString FileName_;
};

}  // namespace vesnor
