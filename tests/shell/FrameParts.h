/*
 * Looks up the widgets and actions of the main window and of an editor window by object name. Each
 * helper fixes the expected type and name and goes through Named, which reports a missing part as
 * a test failure rather than stopping the test.
 */
#pragma once
// The parts of the main window and of an editor window as a test reaches
// them: by the names they carry, as a user finds them by their place.

#include "editor/HTMLEditor.h"
#include "shell/ColorBar.h"
#include "shell/StatusPanel.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace vesnor::test {

template <typename T>
T* Named(const QObject& window, const QString& name) {
  T* part = window.findChild<T*>(name);
  // EXPECT rather than ASSERT: the test goes on after a missing part, so callers can still receive
  // nullptr. The name is appended to the failure message.
  EXPECT_NE(part, nullptr) << name.toStdString();
  return part;
}

inline QAction* Item(const QObject& window, const char* name) { return Named<QAction>(window, name); }
inline QMenu* Menu(const QObject& window, const char* name) { return Named<QMenu>(window, name); }
inline QToolBar* Section(const QObject& frame, const char* name) { return Named<QToolBar>(frame, name); }
inline QToolButton* Button(const QObject& frame, const char* name) { return Named<QToolButton>(frame, name); }
inline QToolButton* UserButton(const QObject& frame, int index) {
  // The index is zero-based while the object names start at 1, so index 0 finds "UserButton1".
  return Named<QToolButton>(frame, QStringLiteral("UserButton%1").arg(index + 1));
}
inline TStatusLabel* Panel(const QObject& frame, const char* name) { return Named<TStatusLabel>(frame, name); }
inline QTabBar* TabSet(const QObject& frame) { return Named<QTabBar>(frame, "TabSet"); }
inline QMdiArea* MdiArea(const QObject& frame) { return Named<QMdiArea>(frame, "ClientArea"); }
inline TColorBar* PaintBox1(const QObject& frame) { return Named<TColorBar>(frame, "PaintBox1"); }
inline TStatusPanel* StatusPanel(const QObject& frame) { return Named<TStatusPanel>(frame, "StatusPanel"); }
inline THTMLEditor* Memo(const QObject& form) { return Named<THTMLEditor>(form, "Memo"); }

}  // namespace vesnor::test
