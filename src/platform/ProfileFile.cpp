#include "platform/ProfileFile.h"

#include "platform/ByteText.h"
#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <utility>

namespace vesnor {

namespace {

// How an entry's key is matched: settings keys without regard to letter case,
// names in name lists exactly.
enum class TMatch { mCaseless, mExact };

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// ASCII letters only: folding other bytes would equate unrelated UTF-8 sequences.
char FoldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

QByteArray Folded(const QByteArray& name) {
  QByteArray folded = name;
  for (char& c : folded) c = FoldedChar(c);
  return folded;
}

bool SameName(const QByteArray& a, const QByteArray& b, TMatch match) {
  if (match == TMatch::mExact) return a == b;
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldedChar(x) == FoldedChar(y); });
}

// A piece of the file's bytes without a copy; the document keeps the bytes.
QByteArray Slice(QByteArrayView piece) { return QByteArray::fromRawData(piece.data(), piece.size()); }

// The line without its line end.
QByteArrayView Content(const QByteArray& raw) {
  qsizetype n = raw.size();
  if (n > 0 && raw[n - 1] == '\n') --n;
  if (n > 0 && raw[n - 1] == '\r') --n;
  return QByteArrayView(raw).first(n);
}

QByteArray LineEndOf(const QByteArray& raw) { return raw.sliced(Content(raw).size()); }

bool HasLineBreak(const QByteArray& bytes) { return bytes.contains('\n') || bytes.contains('\r'); }

bool BlankAtAnEnd(const QByteArray& name) { return IsBlank(name.front()) || IsBlank(name.back()); }

// Whether a key or section name stands in the file as written: a key line
// is cut at its first "=", a section name at its first "]", both are trimmed,
// and a line starting with "[" or ";" is no entry.
bool FormatHoldsKey(const QByteArray& name) {
  return !name.isEmpty() && !HasLineBreak(name) && !BlankAtAnEnd(name) && !name.contains('=') &&
         name.front() != '[' && name.front() != ';';
}

bool FormatHoldsSection(const QByteArray& name) {
  return !name.isEmpty() && !HasLineBreak(name) && !BlankAtAnEnd(name) && !name.contains(']');
}

// Whether a name is stored as it is: the format holds it and it cannot be
// taken for an escaped one.
bool HoldsAsKey(const QByteArray& name) {
  return FormatHoldsKey(name) && name.front() != TProfileDocument::NameEscape;
}

bool HoldsAsSection(const QByteArray& name) {
  return FormatHoldsSection(name) && name.front() != TProfileDocument::NameEscape;
}

QByteArray Escaped(const QByteArray& name) {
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

QByteArray StoredKeyBytes(const QString& name) {
  const QByteArray bytes = BytesFromText(name);
  return HoldsAsKey(bytes) ? bytes : Escaped(bytes);
}

QString NameOfBytes(const QByteArray& stored) {
  if (!stored.startsWith(TProfileDocument::NameEscape)) return TextFromBytes(stored);
  return TextFromBytes(QByteArray::fromPercentEncoding(stored.mid(1)));
}

}  // namespace

// ---------------------------------------------------------------- errors

EProfileWriteError::EProfileWriteError(const QString& fileName)
    : EProfileWriteError(fileName, QStringLiteral("Unable to write to %1").arg(fileName)) {}

EProfileWriteError::EProfileWriteError(const QString& fileName, const QString& message)
    : std::runtime_error(message.toStdString()), FileName(fileName) {}

EProfileFormatError::EProfileFormatError(const QString& fileName, const QString& section, const QString& key,
                                         bool lineBreak)
    : EProfileWriteError(fileName, QStringLiteral("Unable to write to %1: %2 cannot be stored in a settings file "
                                                  "([%3] %4)")
                                       .arg(fileName, lineBreak ? QStringLiteral("a line break")
                                                                : QStringLiteral("this name"),
                                            ShownText(section), ShownText(key))) {}

// ---------------------------------------------------------------- reading the file

TProfileDocument::TProfileDocument(QString fileName) : FileName_(std::move(fileName)) {
  QFile file(FileName_);
  Parse(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

void TProfileDocument::Parse(const QByteArray& bytes) {
  // The lines refer to the bytes read; only lines that change get bytes of their own.
  Bytes_ = bytes;
  Sections_.assign(1, TSection{});  // the lines before the first section
  bool lineEndSeen = false;
  for (qsizetype start = 0; start < Bytes_.size();) {
    qsizetype end = Bytes_.indexOf('\n', start);
    end = end < 0 ? Bytes_.size() : end + 1;
    TLine line{Slice(QByteArrayView(Bytes_).sliced(start, end - start)), {}, {}};
    start = end;
    const QByteArrayView content = QByteArrayView(line.Raw).first(Content(line.Raw).size());
    if (!lineEndSeen && content.size() < line.Raw.size()) {
      // New lines follow the file's first line end.
      LineEnd_ = LineEndOf(line.Raw);
      lineEndSeen = true;
    }
    const QByteArrayView trimmed = content.trimmed();
    if (trimmed.startsWith('[')) {
      const qsizetype close = trimmed.indexOf(']');
      const QByteArrayView name = close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1);
      Sections_.push_back({true, line.Raw, Slice(name.trimmed()), {}});
      continue;
    }
    const qsizetype eq = content.indexOf('=');
    if (!trimmed.startsWith(';') && eq > 0) {
      line.Name = Slice(content.first(eq).trimmed());
      line.Value = Slice(content.sliced(eq + 1).trimmed());
    }
    Sections_.back().Lines.push_back(std::move(line));
  }
  IndexSections();
}

void TProfileDocument::IndexSections() {
  Index_.clear();
  // From the last to the first, so a name repeated in the file finds its first section.
  for (std::size_t i = Sections_.size(); i-- > 1;) Index_[Folded(Sections_[i].Name)] = i;
}

const TProfileDocument::TSection* TProfileDocument::Find(const QByteArray& section) const {
  const auto it = Index_.constFind(Folded(section));
  return it == Index_.constEnd() ? nullptr : &Sections_[*it];
}

TProfileDocument::TSection* TProfileDocument::Find(const QByteArray& section) {
  return const_cast<TSection*>(std::as_const(*this).Find(section));
}

const TProfileDocument::TLine* TProfileDocument::FindEntry(const TSection& section, const QByteArray& key) const {
  for (const TLine& line : section.Lines)
    if (!line.Name.isEmpty() && SameName(line.Name, key, TMatch::mCaseless)) return &line;
  return nullptr;
}

// ---------------------------------------------------------------- reads

QByteArray TProfileDocument::ReadBytes(const QString& section, const QString& key,
                                       const QByteArray& defaultValue) const {
  const TSection* s = Find(BytesFromText(section));
  const TLine* line = s ? FindEntry(*s, BytesFromText(key)) : nullptr;
  return (line ? line->Value : defaultValue).left(MaxValueLength);
}

QString TProfileDocument::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  return TextFromBytes(ReadBytes(section, key, BytesFromText(defaultValue)));
}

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
  return line ? ParseInteger(line->Value.left(MaxValueLength), defaultValue) : defaultValue;
}

bool TProfileDocument::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TProfileDocument::KeyExists(const QString& section, const QString& key) const {
  const TSection* s = Find(BytesFromText(section));
  return s && FindEntry(*s, BytesFromText(key));
}

bool TProfileDocument::SectionExists(const QString& section) const { return Find(BytesFromText(section)); }

QStringList TProfileDocument::ReadSection(const QString& section) const {
  QStringList keys;
  const TSection* s = Find(BytesFromText(section));
  if (!s) return keys;
  std::vector<QByteArray> seen;
  for (const TLine& line : s->Lines) {
    if (line.Name.isEmpty()) continue;
    const QByteArray folded = Folded(line.Name);
    if (std::find(seen.begin(), seen.end(), folded) != seen.end()) continue;
    seen.push_back(folded);
    keys << TextFromBytes(line.Name);
  }
  return keys;
}

QStringList TProfileDocument::ReadSections() const {
  QStringList sections;
  for (std::size_t i = 1; i < Sections_.size(); ++i)
    if (Index_.value(Folded(Sections_[i].Name)) == i) sections << TextFromBytes(Sections_[i].Name);
  return sections;
}

QStringList TProfileDocument::ReadNames(const QString& section) const {
  QStringList names;
  const TSection* s = Find(BytesFromText(section));
  if (!s) return names;
  QSet<QByteArray> seen;
  for (const TLine& line : s->Lines) {
    if (line.Name.isEmpty() || seen.contains(line.Name)) continue;
    seen.insert(line.Name);
    names << NameOfBytes(line.Name);
  }
  return names;
}

// ---------------------------------------------------------------- changes

void TProfileDocument::CheckWritable(const QString& section, const QString& key, const QByteArray& value) const {
  const QByteArray s = BytesFromText(section), k = BytesFromText(key);
  if (HasLineBreak(s) || HasLineBreak(k) || HasLineBreak(value)) throw EProfileFormatError(FileName_, section, key, true);
  if (!FormatHoldsSection(s) || !FormatHoldsKey(k)) throw EProfileFormatError(FileName_, section, key, false);
}

void TProfileDocument::CheckSection(const QString& section) const {
  const QByteArray s = BytesFromText(section);
  if (!FormatHoldsSection(s)) throw EProfileFormatError(FileName_, section, {}, HasLineBreak(s));
}

TProfileDocument::TSection& TProfileDocument::FindOrAdd(const QByteArray& section) {
  if (TSection* s = Find(section)) return *s;
  // The file's last line gets its line end before anything follows it.
  for (auto it = Sections_.rbegin(); it != Sections_.rend(); ++it) {
    QByteArray& last = it->Lines.empty() ? it->Header : it->Lines.back().Raw;
    if (last.isEmpty() && !it->HasHeader) continue;
    if (LineEndOf(last).isEmpty()) last += LineEnd_;
    break;
  }
  Sections_.push_back({true, '[' + section + ']' + LineEnd_, section, {}});
  Index_.insert(Folded(section), Sections_.size() - 1);
  return Sections_.back();
}

void TProfileDocument::SetEntry(TSection& section, const QByteArray& key, const QByteArray& value) {
  for (TLine& line : section.Lines)
    if (!line.Name.isEmpty() && SameName(line.Name, key, TMatch::mCaseless)) {
      // The key keeps its spelling and the line its line end.
      line = {line.Name + '=' + value + LineEndOf(line.Raw), line.Name, value};
      Modified_ = true;
      return;
    }
  AppendEntry(section, key, value);
}

void TProfileDocument::AppendEntry(TSection& section, const QByteArray& key, const QByteArray& value) {
  // After the section's last entry, so blank lines between sections stay where they are.
  auto at = section.Lines.end();
  while (at != section.Lines.begin() && std::prev(at)->Name.isEmpty() &&
         Content(std::prev(at)->Raw).trimmed().isEmpty())
    --at;
  QByteArray& before = at == section.Lines.begin() ? section.Header : std::prev(at)->Raw;
  if (LineEndOf(before).isEmpty()) before += LineEnd_;
  section.Lines.insert(at, TLine{key + '=' + value + LineEnd_, key, value});
  Modified_ = true;
}

void TProfileDocument::WriteBytes(const QString& section, const QString& key, const QByteArray& value) {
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
  WriteBytes(section, key, value ? "1" : "0");
}

void TProfileDocument::DeleteKey(const QString& section, const QString& key) {
  TSection* s = Find(BytesFromText(section));
  if (!s) return;
  const QByteArray k = BytesFromText(key);
  const auto it = std::find_if(s->Lines.begin(), s->Lines.end(), [&k](const TLine& line) {
    return !line.Name.isEmpty() && SameName(line.Name, k, TMatch::mCaseless);
  });
  if (it == s->Lines.end()) return;
  s->Lines.erase(it);
  Modified_ = true;
}

void TProfileDocument::EraseSection(const QString& section) {
  const TSection* s = Find(BytesFromText(section));
  if (!s) return;
  Sections_.erase(Sections_.begin() + (s - Sections_.data()));
  IndexSections();
  Modified_ = true;
}

void TProfileDocument::AddName(const QString& section, const QString& name) {
  CheckSection(section);
  TSection& s = FindOrAdd(BytesFromText(section));
  const QByteArray key = StoredKeyBytes(name);
  for (const TLine& line : s.Lines)
    if (line.Name == key) return;
  AppendEntry(s, key, {});
}

bool TProfileDocument::RemoveName(const QString& section, const QString& name) {
  return RemoveNames(section, {name}).front();
}

std::vector<bool> TProfileDocument::RemoveNames(const QString& section, const QStringList& names) {
  std::vector<bool> found(std::size_t(names.size()), false);
  TSection* s = Find(BytesFromText(section));
  if (!s) return found;
  QHash<QByteArray, qsizetype> wanted;  // stored key -> position in names
  wanted.reserve(names.size());
  for (qsizetype i = 0; i < names.size(); ++i) wanted.insert(StoredKeyBytes(names[i]), i);
  // One pass over the section, whatever the number of names.
  const auto erased = std::erase_if(s->Lines, [&](const TLine& line) {
    const auto it = line.Name.isEmpty() ? wanted.constEnd() : wanted.constFind(line.Name);
    if (it == wanted.constEnd()) return false;
    found[std::size_t(*it)] = true;
    return true;
  });
  if (erased == 0) return found;
  Modified_ = true;
  // A list without names goes, as a list written without them never stood.
  if (std::none_of(s->Lines.begin(), s->Lines.end(), [](const TLine& line) { return !line.Name.isEmpty(); }))
    EraseSection(section);
  return found;
}

void TProfileDocument::WriteNames(const QString& section, const QStringList& names) {
  CheckSection(section);
  // As the list was always written: the old section goes, the new one follows the rest.
  EraseSection(section);
  for (const QString& name : names) AddName(section, name);
}

QByteArray TProfileDocument::Serialize() const {
  QByteArray bytes;
  bytes.reserve(Bytes_.size() + 4096);
  for (const TSection& s : Sections_) {
    bytes += s.Header;
    for (const TLine& line : s.Lines) bytes += line.Raw;
  }
  return bytes;
}

void TProfileDocument::Save() {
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
  return TextFromBytes(HoldsAsSection(bytes) ? bytes : Escaped(bytes));
}

QString TProfileDocument::NameOf(const QString& stored) { return NameOfBytes(BytesFromText(stored)); }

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

void TProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
  TProfileDocument document = Load();
  document.WriteString(section, key, value);
  document.Save();
}

void TProfileFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TProfileFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileFile::DeleteKey(const QString& section, const QString& key) {
  TProfileDocument document = Load();
  document.DeleteKey(section, key);
  document.Save();
}

void TProfileFile::EraseSection(const QString& section) {
  TProfileDocument document = Load();
  document.EraseSection(section);
  document.Save();
}

}  // namespace vesnor
