#pragma once
// The main window's fixed texts: captions, hints and messages. Names in them
// show their bytes that are not UTF-8 marked ("\xE9").

#include "platform/ByteText.h"

#include <QString>

namespace vesnor::texts {

inline const QString AppName = QStringLiteral("Vesnor");

// "Vesnor [" + project name + "]".
inline QString FrameCaption(const QString& projectName) { return AppName + " [" + ShownText(projectName) + "]"; }

inline const QString NotOk = QStringLiteral("Not ok.");
inline const QString AddColorsHint = QStringLiteral("Try the Add item on the mouse menu and choose up to 16 colors.");
inline const QString HintEnglish = QStringLiteral(
    "The most recent version of the helpfiles can be found at the homepage. Click on Help|About and then on "
    "Vesnor. For offline use you might want to turn off Verify Documents. With Netscape this option is under "
    "Options|Network Preferences...|Cache.");
inline const QString HintDutch = QStringLiteral(
    "De laatste helpfiles staan op de homepage. Klik op Help|About en daarna op Vesnor. Voor offline gebruik is "
    "het handig om Verify Documents uit te zetten. Bij Netscape zit deze optie onder Options|Network "
    "Preferences...|Cache.");
inline const QString SaveFirstMessage = QStringLiteral(
    "Save this file first. Vesnor needs to know the filename in order to determine the relative pathname of the "
    "image you want to link.");

inline QString FileGone(const QString& fileName) {
  return ShownText(fileName) + " does not exist anymore and has been" + " removed from the projectlist.";
}

// A save of fileName was stopped after its whole new text was in leftover.
inline QString RecoverQuestion(const QString& fileName, const QString& leftover) {
  return "A save of " + fileName + " did not finish; the text it was saving is whole in " + leftover +
         ". Open it in a new window to recover it?";
}

inline QString TabBugreport(int count, int number) {
  return QStringLiteral("Bugreport: With a FileTabs count of ") + QString::number(count) + ", FileTab " +
         QString::number(number) + " does not exist.";
}

// Shown as "/" + value + "/" for each colour Add Color puts in the palette.
inline QString AddedColor(const QString& value) { return '/' + value + '/'; }

inline const QString LineCounterHint = QStringLiteral("Click right for object outline");
inline const QString PathNameHint = QStringLiteral("Click right for projects menu");
inline const QString Modified = QStringLiteral(" Modified");
inline const QString Insert = QStringLiteral("  Insert");
inline const QString Overwrite = QStringLiteral("  Overwrite");
// The insert panel of a text the user may not change: typing does nothing.
inline const QString ReadOnly = QStringLiteral("  Read only");

// "Line %d Char %d": the line counted from 1, the column from 0.
inline QString LineChar(int line, int column) { return QStringLiteral("Line %1 Char %2").arg(line).arg(column); }

inline QString AboutText() {
  return AppName + QStringLiteral(
                       "\n\nAn editor for writing small web sites by hand in HTML: projects, tag buttons, "
                       "file assembly, browser preview and upload by FTP.");
}

// Two spaces before a path shown in the path panel.
inline QString PathText(const QString& path) { return QStringLiteral("  ") + ShownText(path); }

}  // namespace vesnor::texts
