// The markup menus: every command has one item, no key or accelerator is
// claimed twice.
#include "markup/MarkupMenus.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <map>

namespace vesnor {
namespace {

// The mnemonic letter of a caption, lower case; none without "&".
QChar Mnemonic(const char* caption) {
  const QString text = QString::fromLatin1(caption);
  const qsizetype at = text.indexOf('&');
  // Takes the letter after the first "&" in lower case, so "Fo&rms" gives 'r'; with no "&", or
  // with "&" as the last character, it returns a null QChar.
  return at < 0 || at + 1 >= text.size() ? QChar() : text[at + 1].toLower();
}

TEST(MarkupMenus, EveryCommandHasOneItem) {
  // Commands are counted from 0 through mcTableAssistant, so the test takes that enumerator as the
  // last one.
  const int count = int(TMarkupCommand::mcTableAssistant) + 1;
  std::map<int, int> items;
  for (const TMarkupMenuItem& item : MarkupMenuItems()) ++items[int(item.Command)];
  // operator[] inserts 0 for a command that has no item, so a missing command fails here just as a
  // doubled one does.
  for (int command = 0; command < count; ++command) EXPECT_EQ(items[command], 1) << "command " << command;
  // Each counted command has been seen exactly once, so an equal size also rules out items whose
  // command lies outside that range.
  EXPECT_EQ(int(MarkupMenuItems().size()), count);
}

TEST(MarkupMenus, ShortcutsAreTheDescribedOnesAndUnique) {
  std::map<QString, QString> shortcuts;
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    // An empty shortcut string means the item has no key.
    if (*item.Shortcut == '\0') continue;
    const QString key = QString::fromLatin1(item.Shortcut);
    // emplace reports false when the key is already in the map, so a second item with the same
    // shortcut fails.
    EXPECT_TRUE(shortcuts.emplace(key, QString::fromLatin1(item.Name)).second) << item.Shortcut;
  }
  const std::map<QString, QString> described{{"Ctrl+B", "Bold1"},
                                             {"Ctrl+I", "Italic1"},
                                             {"Ctrl+L", "LineBreak1"},
                                             {"Ctrl+H", "HorizontalRule1"},
                                             {"Ctrl+P", "Paragraph2"},
                                             {"Ctrl+U", "URL1"},
                                             {"Ctrl+E", "Characters1"},
                                             {"Ctrl+F8", "FontColor1"},
                                             {"Shift+F8", "DocumentColors1"},
                                             {"F5", "Table1"}};
  // Comparing the whole maps fails on a shortcut missing from the list, on an extra one, and on
  // one bound to another item name.
  EXPECT_EQ(shortcuts, described);
}

TEST(MarkupMenus, MnemonicsAreUniqueInEachMenu) {
  std::map<QString, QSet<QChar>> taken;  // menu path -> letters
  const auto take = [&taken](const QString& menu, const char* caption) {
    const QChar letter = Mnemonic(caption);
    EXPECT_FALSE(letter.isNull()) << caption;
    EXPECT_FALSE(taken[menu].contains(letter)) << menu.toStdString() << ": " << caption;
    taken[menu].insert(letter);
  };
  QSet<QString> submenus;
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    const QString menu = QString::fromLatin1(item.Menu);
    // An item without a submenu takes its letter in its top menu.
    if (*item.Submenu == '\0') {
      take(menu, item.Caption);
      continue;
    }
    const QString path = menu + '/' + QString::fromLatin1(item.Submenu);
    // A submenu's own caption takes a letter in its parent menu only once, on its first item; the
    // set of paths keeps later items of that submenu from claiming it again.
    if (!submenus.contains(path)) take(menu, item.Submenu);
    submenus.insert(path);
    take(path, item.Caption);
  }
  // The editor window's own menus take these letters of the menu bar.
  QSet<QChar> bar{'f', 'e', 's', 'o', 'w', 'h'};
  // Each of the four markup menus must differ from the window's letters and from the menus before
  // it.
  for (const char* menu : {"&Tags", "&Links", "Fo&rms", "&Assistants"}) {
    EXPECT_FALSE(bar.contains(Mnemonic(menu))) << menu;
    bar.insert(Mnemonic(menu));
  }
}

TEST(MarkupMenus, ItemsAreFoundByCommand) {
  EXPECT_STREQ(MarkupMenuItem(TMarkupCommand::mcOption).Hint, "Only as part of a box");
  EXPECT_STREQ(MarkupMenuItem(TMarkupCommand::mcBodyBackground).Caption, "With &Background");
  EXPECT_STREQ(MarkupMenuItem(TMarkupCommand::mcTableAssistant).Menu, "&Assistants");
}

}  // namespace
}  // namespace vesnor
