#pragma once
// The tag library as text for tests, one row a line, two blanks of indent per
// menu level: a menu "Headings/", a tag "Bold = <B>|</B>".

#include "usertags/UserTagTree.h"

#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace vesnor::test {

inline void DumpRows(const TUserTagLibrary& library, const TUserTagNode& menu, const QString& indent,
                     QStringList& lines) {
  for (int i = 0; i < menu.Count(); ++i) {
    const TUserTagNode& n = menu.Child(i);
    if (n.IsMenu()) {
      lines << indent + n.Caption() + "/";
      DumpRows(library, n, indent + "  ", lines);
    } else {
      lines << indent + n.Caption() + " = " + library.OpenTag(n) + "|" + library.CloseTag(n);
    }
  }
}

inline QString Dump(const TUserTagLibrary& library) {
  QStringList lines;
  DumpRows(library, library.Root(), {}, lines);
  return lines.join('\n');
}

// Builds the rows of tree (in the form Dump writes) with the tag editor's
// insert command; the prompter must expect no message.
inline void Build(TUserTagLibrary& library, const QString& tree) {
  std::vector<TUserTagNode*> menus{nullptr};  // the menu of each indent level
  for (const QString& line : tree.split('\n', Qt::SkipEmptyParts)) {
    qsizetype text = 0;
    while (line[text] == ' ') ++text;
    const std::size_t level = std::size_t(text / 2);
    menus.resize(level + 1);
    const QString row = line.mid(text);
    if (row.endsWith('/')) {
      menus.push_back(library.AddMenu(TUserTagPlace::tpInsert, menus[level], row.chopped(1)));
    } else {
      const qsizetype eq = row.indexOf(" = "), bar = row.lastIndexOf('|');
      library.AddTag(TUserTagPlace::tpInsert, menus[level], row.left(eq), row.mid(eq + 3, bar - eq - 3),
                     row.mid(bar + 1));
    }
  }
}

// The first row with that caption, in display order.
inline TUserTagNode& Row(TUserTagLibrary& library, const QString& caption) {
  for (int row = 1; TUserTagNode* n = library.NodeAt(row); ++row)
    if (n->Caption() == caption) return *n;
  throw std::logic_error("no row " + caption.toStdString());
}

}  // namespace vesnor::test
