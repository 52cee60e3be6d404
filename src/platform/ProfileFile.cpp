/*
 * Keeps a settings file as its raw bytes, Text_, together with sections and lines that refer to
 * spans of those bytes, so that untouched lines are written back byte for byte. Parse splits the
 * text once; a change appends the new line's bytes to Text_ and points that line's span at them,
 * and Serialize joins the spans in section order for an atomic Save, which only writes when
 * Modified_ is set. Names the format cannot hold are escaped with NameEscape and %HH codes, and
 * TStoredNames holds such keys for removing many names at once. TProfileFile gets a document
 * through Load() for each call, and each of its writes saves it afterwards.
 */
#include "platform/ProfileFile.h"

#include "platform/ByteText.h"
#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace vesnor {

namespace {

// How an entry's key is matched: settings keys without regard to letter case,
// names in name lists exactly.
enum class TMatch { mCaseless, mExact };

// Blank as Qt trims: space, and tab, line feed, vertical tab, form feed, carriage return (9-13).
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ASCII letters only: folding other bytes would equate unrelated UTF-8 sequences.
char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The key of the section index and of caseless matching: "Browsers" and "BROWSERS" both give
// "browsers".
QByteArray Folded(QByteArrayView name) {
  QByteArray folded = name.toByteArray();
  for (char& c : folded) c = FoldedChar(c);
  return folded;
}

// Caseless matching compares lengths first and then folds byte by byte, without building folded
// copies.
bool SameName(QByteArrayView a, QByteArrayView b, TMatch match) {
  if (match == TMatch::mExact) return a == b;
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

// A piece of bytes without a copy, for calls that take a QByteArray; the
// piece must outlive the result.
QByteArray Slice(QByteArrayView piece) { return QByteArray::fromRawData(piece.data(), piece.size()); }

// The line without its line end.
QByteArrayView Content(QByteArrayView raw) {
  // Strips LF, CRLF or a trailing lone CR: "a\r\n" and "a\r" both give "a".
  if (raw.endsWith('\n')) raw.chop(1);
  if (raw.endsWith('\r')) raw.chop(1);
  return raw;
}

// The bytes after the content, such as "\r\n", or empty for a last line without a line end.
QByteArrayView LineEndOf(QByteArrayView raw) { return raw.sliced(Content(raw).size()); }

// Whether bytes hold c. Qt's search takes a general path even for one byte.
bool Holds(QByteArrayView bytes, char c) {
  // The emptiness check keeps memchr from being given the data pointer of an empty view, which may
  // be null.
  return !bytes.isEmpty() && std::memchr(bytes.data(), c, std::size_t(bytes.size()));
}

bool HasLineBreak(QByteArrayView bytes) { return Holds(bytes, '\n') || Holds(bytes, '\r'); }

// Needs a non-empty name (front and back); every caller checks for emptiness first.
bool BlankAtAnEnd(QByteArrayView name) { return IsBlank(name.front()) || IsBlank(name.back()); }

// The first byte of [from, to) that is not blank, or to.
const char* SkipBlanks(const char* from, const char* to) {
  while (from < to && IsBlank(*from)) ++from;
  return from;
}

// The end of [from, to) before its blanks at the end.
const char* TrimEnd(const char* from, const char* to) {
  while (to > from && IsBlank(to[-1])) --to;
  return to;
}

// Whether a key or section name stands in the file as written: a key line
// is cut at its first "=", a section name at its first "]", both are trimmed,
// and a line starting with "[" or ";" is no entry.
bool FormatHoldsKey(QByteArrayView name) {
  // A name with a blank at an end would come back trimmed, one holding "=" would be cut there, and
  // one starting with "[" or ";" would read as a header or comment.
  return !name.isEmpty() && !BlankAtAnEnd(name) && name.front() != '[' && name.front() != ';' && !Holds(name, '=') &&
         !HasLineBreak(name);
}

bool FormatHoldsSection(QByteArrayView name) {
  // A "]" would end the name early when the header is read back.
  return !name.isEmpty() && !HasLineBreak(name) && !BlankAtAnEnd(name) && !Holds(name, ']');
}

// Whether a name is stored as it is: the format holds it and it cannot be
// taken for an escaped one.
bool HoldsAsKey(QByteArrayView name) { return FormatHoldsKey(name) && name.front() != TProfileDocument::NameEscape; }

bool HoldsAsSection(QByteArrayView name) {
  return FormatHoldsSection(name) && name.front() != TProfileDocument::NameEscape;
}

// Bytes below 0x21, DEL and "%=[];" become upper-case %HH codes, so "a b" becomes the escape
// character followed by "a%20b". Escaping "%" as well keeps a literal percent from being decoded
// when the name is read back.
QByteArray Escaped(QByteArrayView name) {
  QByteArray escaped(1, TProfileDocument::NameEscape);
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x21 || b == 0x7F || QByteArrayView("%=[];").contains(c))
      escaped += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    else
      escaped += c;
  }
  return escaped;
}

// Appends the key under which a name list stores name.
void AppendStoredKey(QByteArray& keys, const QString& name) {
  // The bytes are appended and checked in place; only a name the format cannot hold is cut off
  // again and replaced by its escaped form.
  const qsizetype start = keys.size();
  AppendBytesFromText(keys, name);
  const QByteArrayView bytes = QByteArrayView(keys).sliced(start);
  if (HoldsAsKey(bytes)) return;
  const QByteArray escaped = Escaped(bytes);
  keys.truncate(start);
  keys += escaped;
}

QByteArray StoredKeyBytes(const QString& name) {
  QByteArray key;
  AppendStoredKey(key, name);
  return key;
}

// Keys that hold as stored never start with the escape character, since HoldsAsKey turns them
// away, so a leading escape always marks an escaped key: it is dropped and the %HH codes are
// decoded.
QString NameOfBytes(QByteArrayView stored) {
  if (!stored.startsWith(TProfileDocument::NameEscape)) return TextFromBytes(Slice(stored));
  return TextFromBytes(QByteArray::fromPercentEncoding(stored.sliced(1).toByteArray()));
}

}  // namespace

// ---------------------------------------------------------------- errors

EProfileWriteError::EProfileWriteError(const QString& fileName)
    : EProfileWriteError(fileName, QStringLiteral("Unable to write to %1").arg(fileName)) {}

EProfileWriteError::EProfileWriteError(const QString& fileName, const QString& message)
    : std::runtime_error(message.toStdString()), FileName(fileName) {}

// Section and key go through ShownText so that bytes that are not UTF-8 appear in the message as
// \xHH.
EProfileFormatError::EProfileFormatError(const QString& fileName, const QString& section, const QString& key,
                                         bool lineBreak)
    : EProfileWriteError(fileName,
                         QStringLiteral("Unable to write to %1: %2 cannot be stored in a settings file "
                                        "([%3] %4)")
                             .arg(fileName, lineBreak ? QStringLiteral("a line break") : QStringLiteral("this name"),
                                  ShownText(section), ShownText(key))) {}

// ---------------------------------------------------------------- stored names

TStoredNames::TStoredNames(const QStringList& names) : Count_(names.size()) {
  // All keys first: the hash refers to Keys_, which must not move after.
  std::vector<qsizetype> ends;
  // One end offset per name: key i spans from the previous end (or 0) to ends[i]. Names "a" and
  // "bc" give Keys_ "abc" and ends 1 and 3.
  ends.reserve(std::size_t(names.size()));
  // As many bytes as characters for the usual ASCII names.
  Keys_.reserve(std::accumulate(names.begin(), names.end(), qsizetype(0),
                                [](qsizetype sum, const QString& name) { return sum + name.size(); }));
  for (const QString& name : names) {
    AppendStoredKey(Keys_, name);
    ends.push_back(Keys_.size());
  }
  // A sparse table: every key of a list is looked up, file names tend to have
  // one length, and each neighbour probed with the same length is compared.
  Positions_.reserve(4 * names.size());
  qsizetype start = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // Each view points into the finished Keys_ and maps its key to the name's index in the list.
    Positions_.insert(QByteArrayView(Keys_).sliced(start, ends[std::size_t(i)] - start), i);
    start = ends[std::size_t(i)];
  }
}

// ---------------------------------------------------------------- reading the file

TProfileDocument::TProfileDocument(QString fileName) : FileName_(std::move(fileName)) {
  // A file that cannot be opened parses as empty text: there is only the headerless section, so
  // every read returns its default.
  QFile file(FileName_);
  if (file.open(QIODevice::ReadOnly)) Text_ = file.readAll();
  Parse();
}

// Spans are offsets rather than pointers, so spans taken earlier stay valid when Text_ grows and
// moves.
TProfileDocument::TSpan TProfileDocument::AddText(const QByteArray& bytes) {
  const TSpan piece{Text_.size(), bytes.size()};
  Text_ += bytes;
  return piece;
}

void TProfileDocument::Parse() {
  // Section 0 never has a header and is never indexed, so it cannot be found by name.
  Sections_.assign(1, TSection{});  // the lines before the first section
  bool lineEndSeen = false;
  const char* const text = Text_.constData();
  const char* const end = text + Text_.size();
  for (const char* line = text; line < end;) {
    const auto* lf = static_cast<const char*>(std::memchr(line, '\n', std::size_t(end - line)));
    const char* const next = lf ? lf + 1 : end;
    const char* contentEnd = lf ? lf : end;
    // The CR before an LF is left out of the content but stays in the line's raw span.
    if (contentEnd > line && contentEnd[-1] == '\r') --contentEnd;
    if (!lineEndSeen && lf) {
      // New lines follow the file's first line end.
      LineEnd_ = QByteArray(contentEnd, next - contentEnd);
      lineEndSeen = true;
    }
    const TSpan raw{line - text, next - line};
    const char* const first = SkipBlanks(line, contentEnd);
    line = next;
    // A header's name runs from after "[" to the first "]", or to the end of the line, trimmed at
    // both ends: "[ Browsers ] x" gives "Browsers", and the text after "]" is ignored.
    if (first < contentEnd && *first == '[') {
      const char* const nameStart = SkipBlanks(first + 1, contentEnd);
      const auto* close = static_cast<const char*>(std::memchr(first + 1, ']', std::size_t(contentEnd - first - 1)));
      const char* const nameEnd = TrimEnd(nameStart, close ? close : contentEnd);
      Sections_.push_back({true, raw, SpanOf(QByteArrayView(nameStart, nameEnd)), {}});
      continue;
    }
    // Every other line, entry or not, belongs to the latest section and keeps its raw bytes.
    Sections_.back().Lines.push_back(ParseLine(raw, first, contentEnd));
  }
  IndexSections();
}

TProfileDocument::TLine TProfileDocument::ParseLine(TSpan raw, const char* first, const char* contentEnd) const {
  // A comment, or no name before the first "=": no entry.
  if (first == contentEnd || *first == ';') return {raw, {}, {}};
  const auto* eq = static_cast<const char*>(std::memchr(first, '=', std::size_t(contentEnd - first)));
  if (!eq || eq == first) return {raw, {}, {}};
  const char* const line = Text_.constData() + raw.Start;
  // Name and value spans are trimmed and counted from the line's start: "  Key = v \r\n" gives the
  // name {2, 3} and the value {8, 1}.
  const char* const valueStart = SkipBlanks(eq + 1, contentEnd);
  return {raw,
          {first - line, TrimEnd(first, eq) - first},
          {valueStart - line, TrimEnd(valueStart, contentEnd) - valueStart}};
}

void TProfileDocument::IndexSections() {
  // Rebuilt whole, because erasing a section shifts the position of every section after it.
  Index_.clear();
  // From the last to the first, so a name repeated in the file finds its first section.
  for (std::size_t i = Sections_.size(); i-- > 1;) Index_[Folded(View(Sections_[i].Name))] = i;
}

// Looked up by folded name, so a section is found whatever the letter case; null when there is
// none.
const TProfileDocument::TSection* TProfileDocument::Find(QByteArrayView section) const {
  const auto it = Index_.constFind(Folded(section));
  return it == Index_.constEnd() ? nullptr : &Sections_[*it];
}

TProfileDocument::TSection* TProfileDocument::Find(QByteArrayView section) {
  return const_cast<TSection*>(std::as_const(*this).Find(section));
}

// The first matching entry wins when a key is repeated; lines without a name are skipped.
const TProfileDocument::TLine* TProfileDocument::FindEntry(const TSection& section, QByteArrayView key) const {
  for (const TLine& line : section.Lines)
    if (line.Name.Size > 0 && SameName(KeyOf(line), key, TMatch::mCaseless)) return &line;
  return nullptr;
}

// Throws std::logic_error naming the first rule found broken.
void TProfileDocument::CheckInvariants() const {
  const auto require = [](bool condition, const char* what) {
    if (!condition) throw std::logic_error(std::string("profile document invariant broken: ") + what);
  };
  const auto inText = [this](TSpan span) {
    return span.Start >= 0 && span.Size >= 0 && span.Start + span.Size <= Text_.size();
  };
  require(!Sections_.empty() && !Sections_.front().HasHeader, "section 0 has no header");
  std::vector<TSpan> pieces;
  for (std::size_t i = 0; i < Sections_.size(); ++i) {
    const TSection& s = Sections_[i];
    require(i == 0 || s.HasHeader, "every section after the first has a header");
    require(inText(s.Header) && inText(s.Name), "a header is a piece of the text");
    if (s.HasHeader) pieces.push_back(s.Header);
    if (i > 0) require(Index_.value(Folded(View(s.Name)), 0) <= i, "the index holds each name's first section");
    for (const TLine& line : s.Lines) {
      require(inText(line.Raw) && line.Raw.Size > 0, "a line is a piece of the text");
      pieces.push_back(line.Raw);
      if (line.Name.Size == 0) continue;
      const QByteArrayView content = Content(View(line.Raw)), key = KeyOf(line);
      const qsizetype eq = content.indexOf('=');
      require(eq >= line.Name.Start + line.Name.Size && key == key.trimmed(), "a key is trimmed, before the \"=\"");
      require(line.Value.Start > eq && line.Value.Start + line.Value.Size <= content.size(),
              "a value follows the \"=\" within the content");
    }
  }
  // Checked in document order, before sorting: every piece but the last must end in LF.
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    require(View(pieces[i]).endsWith('\n'), "only the last line may lack a line end");
  // Sorted by offset, neighbouring pieces must not overlap, since replaced lines may lie anywhere
  // in Text_.
  std::sort(pieces.begin(), pieces.end(), [](TSpan a, TSpan b) { return a.Start < b.Start; });
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
    require(pieces[i].Start + pieces[i].Size <= pieces[i + 1].Start, "no two pieces overlap");
  for (auto it = Index_.constBegin(); it != Index_.constEnd(); ++it)
    require(*it > 0 && *it < Sections_.size() && Folded(View(Sections_[*it].Name)) == it.key(),
            "the index refers to sections of its names");
}

// ---------------------------------------------------------------- reads

QByteArray TProfileDocument::ReadBytes(const QString& section, const QString& key,
                                       const QByteArray& defaultValue) const {
  const TSection* s = Find(BytesFromText(section));
  const TLine* line = s ? FindEntry(*s, BytesFromText(key)) : nullptr;
  // A value, and a default as well, is cut to MaxValueLength bytes.
  if (!line) return defaultValue.left(MaxValueLength);
  return ValueOf(*line).first(std::min<qsizetype>(line->Value.Size, MaxValueLength)).toByteArray();
}

QString TProfileDocument::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  // Goes through bytes both ways, so a value that is not UTF-8 comes back unchanged.
  return TextFromBytes(ReadBytes(section, key, BytesFromText(defaultValue)));
}

// Trimmed text in decimal, or in hexadecimal after "0x" or "0X": " 12 " gives 12 and "0x1F" gives
// 31. Text that does not parse, such as "12abc", gives the default.
int TProfileDocument::ParseInteger(const QByteArray& text, int defaultValue) {
  const QByteArray t = text.trimmed();
  bool ok = false;
  int value = 0;
  if (t.startsWith("0x") || t.startsWith("0X"))
    value = static_cast<int>(t.mid(2).toUInt(&ok, 16));
  else
    value = t.toInt(&ok, 10);
  return ok ? value : defaultValue;
}

int TProfileDocument::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const TSection* s = Find(BytesFromText(section));
  const TLine* line = s ? FindEntry(*s, BytesFromText(key)) : nullptr;
  return line ? ParseInteger(Slice(ValueOf(*line)).left(MaxValueLength), defaultValue) : defaultValue;
}

bool TProfileDocument::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  // Any non-zero integer is true; a value that is not a number gives the default.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TProfileDocument::KeyExists(const QString& section, const QString& key) const {
  const TSection* s = Find(BytesFromText(section));
  return s && FindEntry(*s, BytesFromText(key));
}

bool TProfileDocument::SectionExists(const QString& section) const { return Find(BytesFromText(section)); }

// Keys come in file order, each once whatever its case, spelled as at its first appearance.
QStringList TProfileDocument::ReadSection(const QString& section) const {
  QStringList keys;
  const TSection* s = Find(BytesFromText(section));
  if (!s) return keys;
  QSet<QByteArray> seen;
  for (const TLine& line : s->Lines) {
    if (line.Name.Size == 0) continue;
    const QByteArray folded = Folded(KeyOf(line));
    if (seen.contains(folded)) continue;
    seen.insert(folded);
    keys << TextFromBytes(Slice(KeyOf(line)));
  }
  return keys;
}

QStringList TProfileDocument::ReadSections() const {
  QStringList sections;
  for (std::size_t i = 1; i < Sections_.size(); ++i)
    if (Index_.value(Folded(View(Sections_[i].Name))) == i) sections << TextFromBytes(Slice(View(Sections_[i].Name)));
  return sections;
}

// Unlike ReadSection, duplicates are matched exactly and the names come back unescaped.
QStringList TProfileDocument::ReadNames(const QString& section) const {
  QStringList names;
  const TSection* s = Find(BytesFromText(section));
  if (!s) return names;
  QSet<QByteArrayView> seen;
  for (const TLine& line : s->Lines) {
    const QByteArrayView key = KeyOf(line);
    if (key.isEmpty() || seen.contains(key)) continue;
    seen.insert(key);
    names << NameOfBytes(key);
  }
  return names;
}

// ---------------------------------------------------------------- changes

void TProfileDocument::CheckWritable(const QString& section, const QString& key, const QByteArray& value) const {
  const QByteArray s = BytesFromText(section), k = BytesFromText(key);
  // Line breaks are checked first so that the error says "a line break"; the value is checked only
  // for line breaks, since it is read from after the first "=".
  if (HasLineBreak(s) || HasLineBreak(k) || HasLineBreak(value))
    throw EProfileFormatError(FileName_, section, key, true);
  if (!FormatHoldsSection(s) || !FormatHoldsKey(k)) throw EProfileFormatError(FileName_, section, key, false);
}

void TProfileDocument::CheckSection(const QString& section) const {
  const QByteArray s = BytesFromText(section);
  if (!FormatHoldsSection(s)) throw EProfileFormatError(FileName_, section, {}, HasLineBreak(s));
}

void TProfileDocument::EndLine(TSpan& raw) {
  // A lone CR ending the file is no line end to the reader: it is replaced.
  if (!View(raw).endsWith('\n')) raw = AddText(Content(View(raw)).toByteArray() + LineEnd_);
}

TProfileDocument::TSection& TProfileDocument::FindOrAdd(const QByteArray& section) {
  if (TSection* s = Find(section)) return *s;
  // The file's last line gets its line end before anything follows it.
  for (auto it = Sections_.rbegin(); it != Sections_.rend(); ++it) {
    TSpan& last = it->Lines.empty() ? it->Header : it->Lines.back().Raw;
    // Only section 0 lacks a header; when it also has no lines, there is no line to end.
    if (last.Size == 0 && !it->HasHeader) continue;
    EndLine(last);
    break;
  }
  // The name span starts one byte in, just after "[".
  const TSpan header = AddText('[' + section + ']' + LineEnd_);
  Sections_.push_back({true, header, {header.Start + 1, section.size()}, {}});
  // Find found no section of this folded name, so the index still points to each name's first
  // section.
  Index_.insert(Folded(section), Sections_.size() - 1);
  return Sections_.back();
}

// Writes "key=value" with no blanks around "=". The spans are counted from the line's start:
// "Port" and "21" give the name {0, 4} and the value {5, 2}.
TProfileDocument::TLine TProfileDocument::EntryLine(QByteArrayView key, QByteArrayView value, QByteArrayView lineEnd) {
  QByteArray bytes;
  bytes.reserve(key.size() + 1 + value.size() + lineEnd.size());
  bytes.append(key).append('=').append(value).append(lineEnd);
  return {AddText(bytes), {0, key.size()}, {key.size() + 1, value.size()}};
}

void TProfileDocument::SetEntry(TSection& section, QByteArrayView key, const QByteArray& value) {
  // Only the first matching line is replaced; later duplicates stay as they are.
  for (TLine& line : section.Lines)
    if (line.Name.Size > 0 && SameName(KeyOf(line), key, TMatch::mCaseless)) {
      // The key keeps its spelling and the line its line end.
      line = EntryLine(KeyOf(line), value, LineEndOf(View(line.Raw)));
      Modified_ = true;
      return;
    }
  AppendEntry(section, key, value);
}

void TProfileDocument::AppendEntry(TSection& section, QByteArrayView key, const QByteArray& value) {
  // After the section's last entry, so blank lines between sections stay where they are.
  auto at = section.Lines.end();
  // Steps back over trailing blank lines; a comment line stops the walk, so the new entry goes
  // after it.
  while (at != section.Lines.begin() && std::prev(at)->Name.Size == 0 &&
         Content(View(std::prev(at)->Raw)).trimmed().isEmpty())
    --at;
  // The line before the new entry gets its line end first, so the two do not run together.
  EndLine(at == section.Lines.begin() ? section.Header : std::prev(at)->Raw);
  section.Lines.insert(at, EntryLine(key, value, LineEnd_));
  Modified_ = true;
}

void TProfileDocument::WriteBytes(const QString& section, const QString& key, const QByteArray& value) {
  // Checked before any change, so a throw leaves the document as it was.
  CheckWritable(section, key, value);
  SetEntry(FindOrAdd(BytesFromText(section)), BytesFromText(key), value);
}

void TProfileDocument::WriteString(const QString& section, const QString& key, const QString& value) {
  WriteBytes(section, key, BytesFromText(value));
}

void TProfileDocument::WriteInteger(const QString& section, const QString& key, int value) {
  WriteBytes(section, key, QByteArray::number(value));
}

void TProfileDocument::WriteBool(const QString& section, const QString& key, bool value) {
  // Stored as "1" or "0", which ReadBool reads back.
  WriteBytes(section, key, value ? "1" : "0");
}

void TProfileDocument::DeleteKey(const QString& section, const QString& key) {
  TSection* s = Find(BytesFromText(section));
  if (!s) return;
  const QByteArray k = BytesFromText(key);
  // Only the first matching line goes; a missing section or key leaves Modified_ as it is.
  const auto it = std::find_if(s->Lines.begin(), s->Lines.end(), [this, &k](const TLine& line) {
    return line.Name.Size > 0 && SameName(KeyOf(line), k, TMatch::mCaseless);
  });
  if (it == s->Lines.end()) return;
  s->Lines.erase(it);
  Modified_ = true;
}

void TProfileDocument::EraseSectionAt(std::size_t index) {
  Sections_.erase(Sections_.begin() + std::ptrdiff_t(index));
  // Reindexed because the sections after it move down by one.
  IndexSections();
  Modified_ = true;
}

void TProfileDocument::EraseSection(const QString& section) {
  if (const TSection* s = Find(BytesFromText(section))) EraseSectionAt(std::size_t(s - Sections_.data()));
}

void TProfileDocument::AddName(const QString& section, const QString& name) {
  CheckSection(section);
  TSection& s = FindOrAdd(BytesFromText(section));
  const QByteArray key = StoredKeyBytes(name);
  // Compared exactly with the stored key, so names that differ only in case are both kept, while a
  // repeated name is added once.
  for (const TLine& line : s.Lines)
    if (KeyOf(line) == key) return;
  AppendEntry(s, key, {});
}

bool TProfileDocument::RemoveName(const QString& section, const QString& name) {
  // The list holds one name, so the result holds one flag.
  return RemoveNames(section, {name}).front();
}

std::vector<bool> TProfileDocument::RemoveNames(const QString& section, const QStringList& names) {
  return RemoveNames(section, TStoredNames(names));
}

std::vector<bool> TProfileDocument::RemoveNames(const QString& section, const TStoredNames& names) {
  std::vector<bool> found(std::size_t(names.Count()), false);
  TSection* s = Find(BytesFromText(section));
  if (!s) return found;
  // One pass over the section, whatever the number of names.
  const auto erased = std::erase_if(s->Lines, [&](const TLine& line) {
    const qsizetype at = line.Name.Size == 0 ? -1 : names.IndexOf(KeyOf(line));
    if (at < 0) return false;
    found[std::size_t(at)] = true;
    return true;
  });
  // Nothing matched: the document stays unmodified and the section stays.
  if (erased == 0) return found;
  Modified_ = true;
  // A list without names goes, as a list written without them never stood.
  if (std::none_of(s->Lines.begin(), s->Lines.end(), [](const TLine& line) { return line.Name.Size > 0; }))
    EraseSectionAt(std::size_t(s - Sections_.data()));
  return found;
}

void TProfileDocument::WriteNames(const QString& section, const QStringList& names) {
  CheckSection(section);
  // As the list was always written: the old section goes, the new one follows the rest.
  EraseSection(section);
  for (const QString& name : names) AddName(section, name);
}

QByteArray TProfileDocument::Serialize() const {
  qsizetype size = 0;
  for (const TSection& s : Sections_) {
    size += s.Header.Size;
    for (const TLine& line : s.Lines) size += line.Raw.Size;
  }
  // Sized exactly first, then filled from Text_.
  QByteArray bytes(size, Qt::Uninitialized);
  // Lines still in file order lie one after another in Text_: copied as runs.
  char* out = bytes.data();
  TSpan run;
  const auto flush = [&] { out = std::copy_n(Text_.constData() + run.Start, run.Size, out); };
  // Pieces that follow on from each other in Text_ grow the current run; any other piece starts a
  // new run. An unchanged file is therefore one copy.
  const auto add = [&](TSpan piece) {
    if (piece.Start != run.Start + run.Size) {
      flush();
      run = {piece.Start, 0};
    }
    run.Size += piece.Size;
  };
  for (const TSection& s : Sections_) {
    add(s.Header);
    for (const TLine& line : s.Lines) add(line.Raw);
  }
  // Copies the last run.
  flush();
  return bytes;
}

void TProfileDocument::Save() {
  // An unmodified document is not written.
  if (!Modified_) return;
  // Settings may hold the FTP password: created for the owner alone, and a
  // file others could read is tightened on its next write.
  if (!WriteFileAtomically(FileName_, Serialize(), OwnerOnlyOptions())) throw EProfileWriteError(FileName_);
  Modified_ = false;
}

// ---------------------------------------------------------------- names

QString TProfileDocument::StoredKey(const QString& name) { return TextFromBytes(StoredKeyBytes(name)); }

QString TProfileDocument::StoredSection(const QString& name) {
  const QByteArray bytes = BytesFromText(name);
  // Escaped only when the format cannot hold the name as it is, or when it starts with the escape
  // character.
  return TextFromBytes(HoldsAsSection(bytes) ? bytes : Escaped(bytes));
}

QString TProfileDocument::NameOf(const QString& stored) { return NameOfBytes(BytesFromText(stored)); }

// The folded stored name, matching keys as the document does: "Port" and "PORT" give the same
// text.
QString TProfileDocument::MatchKey(const QString& stored) { return TextFromBytes(Folded(BytesFromText(stored))); }

// ---------------------------------------------------------------- one call, one operation

TProfileFile::TProfileFile(QString fileName) : FileName_(std::move(fileName)) {}

QString TProfileFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  return Load().ReadString(section, key, defaultValue);
}

int TProfileFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  return Load().ReadInteger(section, key, defaultValue);
}

bool TProfileFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return Load().ReadBool(section, key, defaultValue);
}

bool TProfileFile::KeyExists(const QString& section, const QString& key) const {
  return Load().KeyExists(section, key);
}

QStringList TProfileFile::ReadSection(const QString& section) const { return Load().ReadSection(section); }
QStringList TProfileFile::ReadSections() const { return Load().ReadSections(); }
QStringList TProfileFile::ReadNames(const QString& section) const { return Load().ReadNames(section); }

// Load, change, save: Save writes nothing when the change left the document unmodified.
void TProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
  TProfileDocument document = Load();
  document.WriteString(section, key, value);
  document.Save();
}

void TProfileFile::WriteInteger(const QString& section, const QString& key, int value) {
  // Stored as decimal text, the same bytes TProfileDocument::WriteInteger writes.
  WriteString(section, key, QString::number(value));
}

void TProfileFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileFile::DeleteKey(const QString& section, const QString& key) {
  TProfileDocument document = Load();
  // A missing key or section leaves the document unmodified, so the file is not written.
  document.DeleteKey(section, key);
  document.Save();
}

void TProfileFile::EraseSection(const QString& section) {
  TProfileDocument document = Load();
  // A missing section changes nothing, so the file is not written.
  document.EraseSection(section);
  document.Save();
}

}  // namespace vesnor
