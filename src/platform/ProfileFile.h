#pragma once
// Settings files in the profile format: "[Section]" lines, then "Key=Value"
// lines. Section and key names match without regard to (ASCII) letter case, a
// missing file reads as empty, and values are read up to MaxValueLength bytes.
//
// Bytes end to end: a file is held as its bytes, and a rewrite changes only the
// lines that were written; every other byte (comments, odd spacing, bytes that
// are not UTF-8, the line ends) stays as it was. QString arguments and results
// map to bytes through TextFromBytes/BytesFromText (platform/ByteText.h), so
// every byte string survives a QString round trip.
//
// Names that come from the user or the file system -- file names kept as
// keys, menu paths and definition names kept as section names -- go through
// the name functions below, never straight into a key or section name:
// - A name the format holds as it is stays as it is ("sub\page.htm").
// - Any other name is stored escaped: NameEscape followed by the name's bytes
//   with the bytes below 0x21, 0x7F, "%", "=", "[", "]" and ";" written as
//   "%HH". That covers empty names, line breaks, blanks at either end, a
//   key with "=" or starting with "[" or ";", a section name with "]", and a
//   name that itself starts with NameEscape. It reads back exactly.
// - Names kept as keys of a name list (ReadNames, AddName, RemoveName,
//   WriteNames) match exactly: "Index.htm" and "index.htm" are two entries.
//   Section names keep matching without regard to case, escaped or not, so a
//   feature whose user names must stay apart when only their case differs
//   refuses the second one itself.
// Ordinary writes (WriteString and its kin) take section and key names the
// format holds and values without line breaks; anything else is refused with
// EProfileFormatError before the file is touched.
//
// TProfileDocument holds one file in memory: read once, any number of reads
// and changes, written once by Save(). Its lines are pieces of one buffer:
// the file's bytes, then the bytes of each line written since. TProfileFile does one read or one
// change per call (load, change, save) for code that needs only that.
// Writes replace the file atomically (WriteFileAtomically) and leave it
// readable and writable by its owner only (mode 0600 when created; an
// existing file loses the permissions of group and others on its next write).

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace vesnor {

// Raised when a write cannot reach the disk; the old file is left whole.
class EProfileWriteError : public std::runtime_error {
 public:
  explicit EProfileWriteError(const QString& fileName);
  QString FileName;

 protected:
  EProfileWriteError(const QString& fileName, const QString& message);
};

// Raised when a write asks for what the format cannot hold (a line break in a
// section name, key or value; a key with "="); nothing has been written. The
// message names the section and key, their bytes that are not UTF-8 shown as "\xHH".
class EProfileFormatError : public EProfileWriteError {
 public:
  EProfileFormatError(const QString& fileName, const QString& section, const QString& key, bool lineBreak);
};

// The keys under which a name list stores several names, made once to match
// them against one list after another.
class TStoredNames {
 public:
  explicit TStoredNames(const QStringList& names);
  TStoredNames(const TStoredNames&) = delete;
  TStoredNames& operator=(const TStoredNames&) = delete;

  qsizetype Count() const { return Count_; }
  // The position of the (last) name stored under key, or -1.
  qsizetype IndexOf(QByteArrayView key) const { return Positions_.value(key, -1); }

 private:
  qsizetype Count_ = 0;
  QByteArray Keys_;                             // the stored keys one after another; never changed once made
  QHash<QByteArrayView, qsizetype> Positions_;  // a key in Keys_ -> position in the names
};

class TProfileDocument {
 public:
  static constexpr int MaxValueLength = 1023;
  static constexpr char NameEscape = '?';

  // Reads the file; a missing or unreadable file is an empty document.
  explicit TProfileDocument(QString fileName);
  const QString& FileName() const { return FileName_; }

  QByteArray ReadBytes(const QString& section, const QString& key, const QByteArray& defaultValue) const;
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  // Stored as "1"/"0"; any number other than 0 reads as true.
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  bool KeyExists(const QString& section, const QString& key) const;
  bool SectionExists(const QString& section) const;
  // The keys of a section in file order, each once (letter case aside), as written.
  QStringList ReadSection(const QString& section) const;
  // The section names in file order, each once, as written.
  QStringList ReadSections() const;

  void WriteBytes(const QString& section, const QString& key, const QByteArray& value);
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  // Name lists: sections whose keys are names (file names) with empty values.
  // The names in file order, each once, escaped ones read back.
  QStringList ReadNames(const QString& section) const;
  // Adds name (with an empty value) unless the list holds it already.
  void AddName(const QString& section, const QString& name);
  // Removes every entry of exactly that name, and the section with its last
  // name; false when there was none.
  bool RemoveName(const QString& section, const QString& name);
  // The same for several names in one pass; for each name whether it was there.
  std::vector<bool> RemoveNames(const QString& section, const QStringList& names);
  std::vector<bool> RemoveNames(const QString& section, const TStoredNames& names);
  // The section is erased and written again at the end of the file with
  // exactly these names, in this order; no names leave it erased.
  void WriteNames(const QString& section, const QStringList& names);

  // Whether anything changed since the file was read or saved.
  bool Modified() const { return Modified_; }
  // Writes the file once when anything changed. Raises EProfileWriteError.
  void Save();
  // The file as Save() writes it, for a caller that writes it itself.
  QByteArray Bytes() const { return Serialize(); }

  // The key or section name under which a name is stored (to pass to the
  // calls above), and the name a stored one stands for.
  static QString StoredKey(const QString& name);
  static QString StoredSection(const QString& name);
  static QString NameOf(const QString& stored);
  // Equal for two stored section or key names the file takes for one name.
  static QString MatchKey(const QString& stored);

  // Decimal or "0x" hexadecimal text; anything else gives defaultValue.
  static int ParseInteger(const QByteArray& text, int defaultValue);

  // Throws std::logic_error when the state below is broken.
  void CheckInvariants() const;

 private:
  // Invariants: every header and line is a piece of Text_, no two pieces
  // overlap, and Serialize() writes them in order; only the document's last
  // line may lack a line end. Section 0 (the lines before the first header)
  // has no header, every other section has one. An entry's Name is not empty,
  // trimmed and before the first "=" of its line's content, its Value after
  // that "=" within the content; other lines have no Name. Index_ holds the
  // first section of each name, sections 1 on.

  // A piece of Text_ by offsets, which stay valid as Text_ grows.
  struct TSpan {
    qsizetype Start = 0;
    qsizetype Size = 0;
  };
  // One line as it stands, with its line end. Only section and key lines are
  // interpreted; everything else (comments, blank lines) is kept as it is.
  struct TLine {
    TSpan Raw;
    TSpan Name;   // key (entries only), trimmed; offsets within the line
    TSpan Value;  // entries only, trimmed; offsets within the line
  };
  // A section: its header line (none for the lines before the first one) and
  // the lines after it up to the next header.
  struct TSection {
    bool HasHeader = false;
    TSpan Header;  // the header line as it stands
    TSpan Name;    // trimmed name between the brackets, within Text_
    std::vector<TLine> Lines;
  };

  QByteArrayView View(TSpan span) const { return QByteArrayView(Text_.constData() + span.Start, span.Size); }
  QByteArrayView KeyOf(const TLine& line) const { return View(line.Raw).sliced(line.Name.Start, line.Name.Size); }
  QByteArrayView ValueOf(const TLine& line) const { return View(line.Raw).sliced(line.Value.Start, line.Value.Size); }
  TSpan SpanOf(QByteArrayView piece) const {
    return piece.isEmpty() ? TSpan{} : TSpan{piece.data() - Text_.constData(), piece.size()};
  }
  // Appends bytes (which must not lie in Text_) as a new piece.
  TSpan AddText(const QByteArray& bytes);

  void Parse();
  // The line's content runs from first (its first byte that is not blank) to contentEnd.
  TLine ParseLine(TSpan raw, const char* first, const char* contentEnd) const;
  void IndexSections();
  const TSection* Find(QByteArrayView section) const;
  TSection* Find(QByteArrayView section);
  TSection& FindOrAdd(const QByteArray& section);
  const TLine* FindEntry(const TSection& section, QByteArrayView key) const;
  void CheckWritable(const QString& section, const QString& key, const QByteArray& value) const;
  void CheckSection(const QString& section) const;
  // Gives the line a line end unless it has one.
  void EndLine(TSpan& raw);
  TLine EntryLine(QByteArrayView key, QByteArrayView value, QByteArrayView lineEnd);
  // Replaces the value of the key (letter case aside), or appends the entry.
  void SetEntry(TSection& section, QByteArrayView key, const QByteArray& value);
  void AppendEntry(TSection& section, QByteArrayView key, const QByteArray& value);
  void EraseSectionAt(std::size_t index);
  QByteArray Serialize() const;

  QString FileName_;
  QByteArray Text_;  // the file as read, then every line written since
  std::vector<TSection> Sections_;
  // First section of each name, by its case-folded name.
  QHash<QByteArray, std::size_t> Index_;
  QByteArray LineEnd_ = "\r\n";  // of new lines: the file's first, CR LF in a new file
  bool Modified_ = false;
};

// One read or one change per call. A change reads the file, changes it and
// writes it; for several changes use a TProfileDocument and save once.
class TProfileFile {
 public:
  static constexpr int MaxValueLength = TProfileDocument::MaxValueLength;

  explicit TProfileFile(QString fileName);
  const QString& FileName() const { return FileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  bool KeyExists(const QString& section, const QString& key) const;
  QStringList ReadSection(const QString& section) const;
  QStringList ReadSections() const;
  QStringList ReadNames(const QString& section) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  // The whole file in memory, for several reads or changes.
  TProfileDocument Load() const { return TProfileDocument(FileName_); }

 private:
  QString FileName_;
};

}  // namespace vesnor
