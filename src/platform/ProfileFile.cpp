#include "platform/ProfileFile.h"

#include "platform/SafeFileWriter.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>
#include <vector>

namespace vesnor {

namespace {

// One line of the file as it stands; only section and key lines are interpreted,
// everything else (comments, blank lines) is kept as it was.
struct TProfileLine {
  enum class Kind { Other, Section, Entry } Kind = Kind::Other;
  QString Raw;    // the line without its line end
  QString Name;   // section name, or key
  QString Value;  // entries only
};

struct TProfileText {
  std::vector<TProfileLine> Lines;
  bool CrLf = true;  // new files use CR LF, as profile files always have
};

QString DecodeLine(const QByteArray& bytes) {
  // UTF-8 where the bytes are UTF-8; otherwise one character per byte, so a
  // file written by another program still reads without loss.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = decoder(bytes);
  if (decoder.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

TProfileLine ParseLine(const QString& raw) {
  TProfileLine line;
  line.Raw = raw;
  const QString trimmed = raw.trimmed();
  if (trimmed.startsWith('[')) {
    const qsizetype close = trimmed.indexOf(']');
    line.Kind = TProfileLine::Kind::Section;
    line.Name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return line;
  }
  if (trimmed.startsWith(';')) return line;
  const qsizetype eq = raw.indexOf('=');
  if (eq <= 0) return line;
  line.Kind = TProfileLine::Kind::Entry;
  line.Name = raw.left(eq).trimmed();
  line.Value = raw.mid(eq + 1).trimmed();
  if (line.Name.isEmpty()) line.Kind = TProfileLine::Kind::Other;
  return line;
}

TProfileText Load(const QString& fileName) {
  TProfileText text;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return text;
  const QByteArray all = file.readAll();
  text.CrLf = all.isEmpty() || all.contains("\r\n");
  for (QByteArray line : all.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    text.Lines.push_back(ParseLine(DecodeLine(line)));
  }
  // split() leaves one empty piece after the last line end.
  if (!text.Lines.empty() && text.Lines.back().Raw.isEmpty()) text.Lines.pop_back();
  return text;
}

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The range of lines [first, last) that belong to the first section of that name.
struct TSectionRange {
  std::size_t Header = 0, First = 0, Last = 0;
};

std::optional<TSectionRange> FindSection(const TProfileText& text, const QString& section) {
  const auto& lines = text.Lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Kind != TProfileLine::Kind::Section || !SameName(lines[i].Name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].Kind != TProfileLine::Kind::Section) ++end;
    return TSectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const TProfileText& text, const TSectionRange& range, const QString& key) {
  for (std::size_t i = range.First; i < range.Last; ++i)
    if (text.Lines[i].Kind == TProfileLine::Kind::Entry && SameName(text.Lines[i].Name, key)) return i;
  return std::nullopt;
}

void Save(const QString& fileName, const TProfileText& text) {
  QByteArray bytes;
  const char* eol = text.CrLf ? "\r\n" : "\n";
  for (const TProfileLine& line : text.Lines) {
    bytes += line.Raw.toUtf8();
    bytes += eol;
  }
  if (!WriteFileAtomically(fileName, bytes)) throw EProfileWriteError(fileName);
}

TProfileLine MakeEntry(const QString& key, const QString& value) {
  return ParseLine(key + '=' + value);
}

}  // namespace

EProfileWriteError::EProfileWriteError(const QString& fileName)
    : std::runtime_error(QString("Unable to write to %1").arg(fileName).toStdString()), FileName(fileName) {}

TProfileFile::TProfileFile(QString fileName) : FileName_(std::move(fileName)) {}

QString TProfileFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  const TProfileText text = Load(FileName_);
  const auto range = FindSection(text, section);
  if (!range) return defaultValue.left(MaxValueLength);
  const auto index = FindKey(text, *range, key);
  if (!index) return defaultValue.left(MaxValueLength);
  return text.Lines[*index].Value.left(MaxValueLength);
}

int TProfileFile::ParseInteger(const QString& text, int defaultValue) {
  const QString t = text.trimmed();
  bool ok = false;
  int value = 0;
  if (t.startsWith("0x", Qt::CaseInsensitive))
    value = static_cast<int>(t.mid(2).toUInt(&ok, 16));
  else
    value = t.toInt(&ok, 10);
  return ok ? value : defaultValue;
}

int TProfileFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const QString sentinel = QStringLiteral("\x01");
  const QString value = ReadString(section, key, sentinel);
  return value == sentinel ? defaultValue : ParseInteger(value, defaultValue);
}

bool TProfileFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TProfileFile::KeyExists(const QString& section, const QString& key) const {
  const TProfileText text = Load(FileName_);
  const auto range = FindSection(text, section);
  return range && FindKey(text, *range, key).has_value();
}

QStringList TProfileFile::ReadSection(const QString& section) const {
  const TProfileText text = Load(FileName_);
  QStringList keys;
  const auto range = FindSection(text, section);
  if (!range) return keys;
  for (std::size_t i = range->First; i < range->Last; ++i) {
    const TProfileLine& line = text.Lines[i];
    if (line.Kind == TProfileLine::Kind::Entry && !keys.contains(line.Name, Qt::CaseInsensitive)) keys << line.Name;
  }
  return keys;
}

QStringList TProfileFile::ReadSections() const {
  QStringList sections;
  for (const TProfileLine& line : Load(FileName_).Lines)
    if (line.Kind == TProfileLine::Kind::Section && !sections.contains(line.Name, Qt::CaseInsensitive))
      sections << line.Name;
  return sections;
}

void TProfileFile::WriteString(const QString& section, const QString& key, const QString& value) {
  TProfileText text = Load(FileName_);
  const auto range = FindSection(text, section);
  if (!range) {
    TProfileLine header = ParseLine('[' + section + ']');
    text.Lines.push_back(header);
    text.Lines.push_back(MakeEntry(key, value));
  } else if (const auto index = FindKey(text, *range, key)) {
    // Keep the key's spelling as it stands in the file.
    text.Lines[*index] = MakeEntry(text.Lines[*index].Name, value);
  } else {
    // After the section's last entry, so blank lines between sections stay put.
    std::size_t at = range->Last;
    while (at > range->First && text.Lines[at - 1].Kind == TProfileLine::Kind::Other &&
           text.Lines[at - 1].Raw.trimmed().isEmpty())
      --at;
    text.Lines.insert(text.Lines.begin() + static_cast<std::ptrdiff_t>(at), MakeEntry(key, value));
  }
  Save(FileName_, text);
}

void TProfileFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TProfileFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TProfileFile::DeleteKey(const QString& section, const QString& key) {
  TProfileText text = Load(FileName_);
  const auto range = FindSection(text, section);
  if (!range) return;
  const auto index = FindKey(text, *range, key);
  if (!index) return;
  text.Lines.erase(text.Lines.begin() + static_cast<std::ptrdiff_t>(*index));
  Save(FileName_, text);
}

void TProfileFile::EraseSection(const QString& section) {
  TProfileText text = Load(FileName_);
  const auto range = FindSection(text, section);
  if (!range) return;
  text.Lines.erase(text.Lines.begin() + static_cast<std::ptrdiff_t>(range->Header),
                   text.Lines.begin() + static_cast<std::ptrdiff_t>(range->Last));
  Save(FileName_, text);
}

}  // namespace vesnor
