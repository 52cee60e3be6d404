/*
 * Tests the Qt prompter against real modal dialogs and its filter conversion. Before each prompt,
 * a zero-delay timer is queued; it runs once the dialog's event loop starts, acts on the active
 * modal widget, and so lets the call return without a user. QtFilter turns "caption|patterns|…"
 * strings into Qt's ";;"-separated filters, writing each extension letter by letter as a
 * case-blind bracket class.
 */
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(QtPrompter, EnterPressesTheNamedDefaultButton) {
  struct TCase {
    const char* Name;
    TMsgDlgBtn Default;
    TModalResult Expected;
  };
  // TMsgDlgBtn(0) names no default; Return then yields Yes, the button the dialog picks by itself.
  const TCase cases[] = {
      {"the toolkit's choice", TMsgDlgBtn(0), TModalResult::mrYes},
      {"No named", mbNo, TModalResult::mrNo},
      {"Yes named", mbYes, TModalResult::mrYes},
  };
  for (const TCase& c : cases) {
    TQtPrompter prompter;
    // Queued before the dialog opens, so it runs inside the dialog's own event loop and presses
    // Return there.
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(prompter.MessageDlgDefault("Trust it?", TMsgDlgType::mtWarning, mbYesNo, c.Default), c.Expected)
        << c.Name;
  }
}

TEST(QtPrompter, FiltersBecomeQtFilters) {
  struct Case {
    const char* Filter;
    const char* Expected;
  };
  // Each caption|patterns pair becomes "caption (patterns)". Patterns split on ; and blanks,
  // extensions become [xX] classes, and *.* is left alone. Patterns differing only in case merge,
  // and one already holding a bracket class stays as written. An empty filter gives an empty one.
  const Case cases[] = {
      {"HTML Files (*.html)|*.html|All Files (*.*)|*.*",
       "HTML Files (*.html) (*.[hH][tT][mM][lL]);;All Files (*.*) (*.*)"},
      {"Images|*.gif; *.jpg", "Images (*.[gG][iI][fF] *.[jJ][pP][gG])"},
      // Patterns listed in both cases become one.
      {"Images|*.gif;*.GIF;*.Jpeg", "Images (*.[gG][iI][fF] *.[jJ][pP][eE][gG])"},
      {"Pages|page[0-9].htm", "Pages (page[0-9].htm)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TQtPrompter::QtFilter(c.Filter).toStdString(), c.Expected) << c.Filter;
}

// The patterns as the file dialogs match them (wildcards, letter case
// counting as it does in this system's file names).
TEST(QtPrompter, ImageFiltersMatchExtensionsInAnyLetterCase) {
  QTemporaryDir dir;
  for (const char* name : {"a.gif", "B.GIF", "c.Gif", "d.jpg", "E.JPG", "f.png", "gif"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString filter = TQtPrompter::QtFilter("Gif (*.gif)|*.gif|JPeg (*.jpg)|*.jpg|All Files (*.*)|*.*");
  const QStringList entries = filter.split(";;");
  ASSERT_EQ(entries.size(), 3);
  // Takes the patterns from the entry's last parentheses and lists files case-sensitively, so only
  // the bracket classes let B.GIF and c.Gif match. The file "gif" has no dot and matches none of
  // the entries; the six files with a dot are matched by *.*.
  const auto matching = [&](const QString& entry) {
    const QString patterns = entry.mid(entry.lastIndexOf('(') + 1).chopped(1);
    return QDir(dir.path()).entryList(patterns.split(' '), QDir::Files | QDir::CaseSensitive, QDir::Name);
  };
  EXPECT_EQ(matching(entries[0]), QStringList({"B.GIF", "a.gif", "c.Gif"}));
  EXPECT_EQ(matching(entries[1]), QStringList({"E.JPG", "d.jpg"}));
  EXPECT_EQ(matching(entries[2]).size(), 6);
}

// What a user reads in the file type list of a dialog the prompter opens:
// each filter's own caption, once, and no pattern list after it.
TEST(QtPrompter, FileDialogsShowEachFilterByItsCaption) {
  struct Case {
    const char* Filter;
    QStringList Shown;
  };
  const Case cases[] = {
      {"HTML Files (*.htm)(*.html)|*.htm; *.html|Text Files (*.txt)|*.txt|Component Files (*.cmp)|*.cmp|All Files "
       "(*.*)|*.*",
       {"HTML Files (*.htm)(*.html)", "Text Files (*.txt)", "Component Files (*.cmp)", "All Files (*.*)"}},
      {"Gif (*.gif)|*.gif|JPeg (*.jpg)|*.jpg|All Files (*.*)|*.*", {"Gif (*.gif)", "JPeg (*.jpg)", "All Files (*.*)"}},
      {"Images (*.gif)|*.GIF|Images (*.jpg)|*.jpg", {"Images (*.gif)", "Images (*.jpg)"}},
      {"Programs (*)|*|Execute Files (*.exe)|*.exe", {"Programs (*)", "Execute Files (*.exe)"}},
      // A caption without patterns of its own stays as it is.
      {"Images|*.gif; *.jpg", {"Images"}},
  };
  QTemporaryDir dir;
  TQtPrompter prompter;
  for (const Case& c : cases) {
    QStringList shown;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // The file type list is found by this object name; without it the case fails.
      const auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      ASSERT_NE(types, nullptr);
      for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      // Rejecting the dialog makes OpenDialog return an empty result.
      dialog->reject();
    });
    EXPECT_TRUE(prompter.OpenDialog({"Open", c.Filter, dir.path(), {}}).isEmpty());
    EXPECT_EQ(shown, c.Shown) << c.Filter;
  }
}

}  // namespace
}  // namespace vesnor
