// Loading and saving USER.INI: the tag library's members that meet the file.

#include "usertags/UserTagTree.h"

#include "platform/ByteText.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "usertags/UserTagRules.h"
#include "usertags/UserTagTexts.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <exception>
#include <vector>

namespace vesnor {

namespace {

constexpr char kItem[] = "Item";
constexpr char kOpen[] = "Open";
constexpr char kClose[] = "Close";

// What the message about entries left out names at most.
constexpr qsizetype ShownSections = 10;
constexpr qsizetype ShownKeys = 12;

QString Numbered(const char* key, int n) { return QString::fromLatin1(key) + QString::number(n); }

// A missing entry reads as "None", as the file writes nothing else for it.
QString ReadEntry(const TProfileDocument& file, const QString& storedSection, const QString& key) {
  return file.ReadString(storedSection, key, UserTagNone);
}

// Whether a text read can be written back as it is (a lone CR in a line
// reads as part of the value, but no value may hold one).
bool Writable(const QString& text) { return !ValueRefusal(text, {}, {}); }

// The keys the loading placed in the tree, as the file matches them.
class TPlacedKeys {
 public:
  void Add(const QString& storedSection, const QStringList& keys) {
    for (const QString& key : keys) Keys_.insert(Key(storedSection, key));
  }
  bool Has(const QString& storedSection, const QString& key) const { return Keys_.contains(Key(storedSection, key)); }

 private:
  // A stored section name never holds "]", so it ends where the key begins.
  static QString Key(const QString& storedSection, const QString& key) {
    return TProfileDocument::MatchKey(storedSection) + ']' + TProfileDocument::MatchKey(key);
  }
  QSet<QString> Keys_;
};

// What the file holds that the loading left out: "[section] key, key".
QStringList Unplaced(const TProfileDocument& file, const TPlacedKeys& placed) {
  QStringList lines;
  for (const QString& section : file.ReadSections()) {
    QStringList keys;
    for (const QString& key : file.ReadSection(section))
      if (!placed.Has(section, key)) keys << ShownText(key);
    if (keys.isEmpty()) continue;
    const qsizetype all = keys.size();
    if (all > ShownKeys) keys = keys.first(ShownKeys) << "... (" + QString::number(all) + " in all)";
    lines << "[" + ShownText(TProfileDocument::NameOf(section)) + "] " + keys.join(", ");
  }
  return lines;
}

// The name of the file a save keeps: "USER.BAK" beside "USER.INI".
QString BackupName(const QString& fileName) {
  return TextFromBytes(QByteArray::fromStdString(ChangeFileExt(BytesFromText(fileName).toStdString(), ".BAK")));
}

// The message about what the loading left out, naming the first sections.
QString NotLoadedMessage(const QString& fileName, const QStringList& lines) {
  QStringList shown = lines.first(std::min(lines.size(), ShownSections));
  if (lines.size() > ShownSections) shown << tagtexts::MoreSections(lines.size() - ShownSections);
  const QString name = QFileInfo(fileName).fileName();
  return tagtexts::NotLoaded(name, BackupName(name), shown);
}

TSafeWriteOptions UserTagWriteOptions() {
  TSafeWriteOptions options = OwnerOnlyOptions();
  options.BackupExt = ".BAK";
  options.Backup = TBackupPolicy::bpKeep;
  return options;
}

}  // namespace

void TUserTagLibrary::Load(const QString& fileName) {
  const TProfileDocument file(fileName);
  Clear();
  TPlacedKeys placed;
  // The sections of the menus loaded: a second menu of the same section
  // (names that differ only in case) would load its entries twice.
  QSet<QString> menus;
  // One counter per menu level, never more than the sections have levels.
  struct TLevel {
    TUserTagNode* Menu;
    QString Stored;  // the section as the file names it
    int Counter;
  };
  std::vector<TLevel> levels;
  levels.reserve(MaxMenuLevels);
  levels.push_back({&Root_, TProfileDocument::StoredSection(Root_.Section()), 1});
  menus.insert(TProfileDocument::MatchKey(levels.back().Stored));
  while (!levels.empty()) {
    TLevel& level = levels.back();
    const int n = level.Counter++;
    const QStringList keys{Numbered(kItem, n), Numbered(kOpen, n), Numbered(kClose, n)};
    const QString caption = ReadEntry(file, level.Stored, keys[0]);
    Trace_ << keys[0] + ": " + caption;
    // A section ends at its first missing entry.
    if (caption == UserTagNone) {
      levels.pop_back();
      continue;
    }
    const QString openTag = ReadEntry(file, level.Stored, keys[1]);
    const QString closeTag = ReadEntry(file, level.Stored, keys[2]);
    if (!Writable(caption) || !Writable(openTag) || !Writable(closeTag)) continue;
    const QString levelText = "Level " + QString::number(levels.size());
    if (openTag == UserTagNone && closeTag == UserTagNone) {
      const QString stored = TProfileDocument::StoredSection(level.Menu->Section() + '\\' + caption);
      // Deeper than the counters, or a second menu of one section: left out, and named below.
      if (levels.size() == std::size_t(MaxMenuLevels) || menus.contains(TProfileDocument::MatchKey(stored))) continue;
      TUserTagNode& menu = AppendMenu(*level.Menu, caption);
      Trace_ << levelText + " AddNewMenu(): " + caption;
      placed.Add(level.Stored, keys);
      menus.insert(TProfileDocument::MatchKey(stored));
      levels.push_back({&menu, stored, 1});
    } else {
      AppendTag(*level.Menu, caption, openTag == UserTagNone ? QString() : openTag,
                closeTag == UserTagNone ? QString() : closeTag);
      Trace_ << levelText + " AddNewItem(): " + caption;
      placed.Add(level.Stored, keys);
    }
  }
  NotLoaded_ = Unplaced(file, placed);
  // The tree shows first, so the message stands before what was loaded.
  if (Events.OnReset) Events.OnReset();
  if (!NotLoaded_.isEmpty()) Prompter_.MessageDlg(NotLoadedMessage(fileName, NotLoaded_), TMsgDlgType::mtWarning, mbOK);
}

void TUserTagLibrary::WriteMenu(TProfileDocument& file, const TUserTagNode& menu) const {
  // Entries numbered from 1 in display order; a menu without entries writes no section.
  const QString section = TProfileDocument::StoredSection(menu.Section());
  for (int i = 0; i < menu.Count(); ++i) {
    const TUserTagNode& entry = menu.Child(i);
    file.WriteString(section, Numbered(kItem, i + 1), entry.Caption());
    if (entry.IsMenu()) continue;
    file.WriteString(section, Numbered(kOpen, i + 1), OpenTag(entry));
    file.WriteString(section, Numbered(kClose, i + 1), CloseTag(entry));
  }
  for (int i = 0; i < menu.Count(); ++i)
    if (menu.Child(i).IsMenu()) WriteMenu(file, menu.Child(i));
}

bool TUserTagLibrary::Save(const QString& fileName) {
  try {
    // Written from scratch: nothing of the old file stays but its backup.
    TProfileDocument file{QString()};
    WriteMenu(file, Root_);
    const QByteArray bytes = file.Bytes();
    TSafeFileWriter::Save(
        FileSystemName(fileName).toStdString(), UserTagWriteOptions(),
        [&bytes](TSafeFileWriter& writer) { writer.Write(bytes.constData(), std::size_t(bytes.size())); });
    return true;
  } catch (const std::exception& e) {  // ESaveError, EProfileWriteError
    Prompter_.MessageDlg(ShownText(TextFromBytes(QByteArray(e.what()))), TMsgDlgType::mtError, mbOK);
    return false;
  }
}

}  // namespace vesnor
