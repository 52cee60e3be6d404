#pragma once
// The fixed texts of the tag library: the questions of the tag manager, the
// messages of the tag editor and the user button dialog, and why a name or a
// tag is refused. Names in them show their bytes that are not UTF-8 marked.

#include "platform/ByteText.h"

#include <QString>
#include <QStringList>

namespace vesnor::tagtexts {

inline const QString NameMissing = QStringLiteral("Please give the name of the new item.");
inline const QString DeleteMenuQuestion = QStringLiteral("You are about to delete a menu. Are you sure?");
inline QString DeleteItemQuestion(const QString& caption) {
  return "You are about to delete the item \"" + ShownText(caption) + "\". Are you sure?";
}

// What a refused text is, at the start of its message.
inline const QString TheName = QStringLiteral("The name");
inline const QString TheOpeningTag = QStringLiteral("The opening tag");
inline const QString TheClosingTag = QStringLiteral("The closing tag");
inline const QString TheHint = QStringLiteral("The hint");

// A value the profile file cannot keep as typed.
inline QString HoldsLineBreak(const QString& what, const QString& file) {
  return what + " cannot hold a line break: " + file + " keeps one line per entry.";
}
inline QString BlankAtEnd(const QString& what, const QString& file) {
  return what + " cannot begin or end with a blank: " + file + " would drop it.";
}
inline QString TooLong(const QString& what, const QString& file, int maxBytes) {
  return what + " can be at most " + QString::number(maxBytes) + " bytes long: " + file + " would cut it.";
}

inline const QString NameIsNone = QStringLiteral(
    "A menu or tag cannot be called \"None\": USER.INI would read it as the end of its menu and lose the entries "
    "after it.");
inline QString TagIsNone(const QString& what) { return what + " cannot be \"None\": USER.INI would read it as empty."; }
inline const QString MenuNameBackslash =
    QStringLiteral("A menu name cannot hold a backslash: USER.INI joins menu names with it.");
inline QString SameMenuName(const QString& other) {
  return "This menu holds a menu called \"" + ShownText(other) +
         "\" already: names that differ only in letter case would share their entries in USER.INI.";
}
inline QString MenuTooDeep(int maxMenus) {
  return "A menu cannot go here: menus nest at most " + QString::number(maxMenus) + " deep.";
}
inline QString DropTooDeep(int maxMenus) {
  return "The menu cannot go here: its menus would nest more than " + QString::number(maxMenus) + " deep.";
}
inline const QString DropIntoItself = QStringLiteral("A menu cannot go inside itself.");

// Loading met entries it could not place: each line names a section and its keys.
inline QString NotLoaded(const QString& file, const QString& backup, const QStringList& lines) {
  return "Some entries of " + file +
         " were not loaded: they follow a gap in the numbering or an entry called \"None\", lie in a section no "
         "menu leads to or nested too deep, repeat a menu's name or hold a line break.\n\n" +
         lines.join('\n') + "\n\nSaving the tags leaves them out; the first save keeps the present file as " + backup +
         ".";
}
inline QString MoreSections(qsizetype count) { return "... and " + QString::number(count) + " more sections"; }

}  // namespace vesnor::tagtexts
