#pragma once
// The main window with one project whose pages live in site/pages, the
// fake browser as "Explorer", its questions answered by a scripted
// prompter; editor windows opened and driven as a user would.

#include "shell/EditForm.h"

#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "FakeBrowser.h"
#include "FrameParts.h"
#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vesnor::test {

class EditFormTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<TFrameForm> Frame;

  QString Root() const { return Home.Dir() + "site"; }
  QString Page(const QString& name) const { return Root() + "/pages/" + name; }
  QString Arguments() const { return Home.Dir() + "args.txt"; }

  // One project with its pages in site/pages; the fake browser as "Explorer".
  void SetUp() override {
    QDir().mkpath(Root() + "/pages");
    test::WriteFakeBrowser(Home.Dir() + "browser", Arguments());
    WriteSettings();
  }

  void WriteSettings(const QByteArray& webManager = {}, const QByteArray& more = {}) {
    Home.WriteFile("VESNOR.INI", "[WebManager]\r\nProjectCount=1\r\nCurrentProject=1\r\n" + webManager +
                                     "[Project1]\r\nName=Home\r\nRoot=" + Root().toUtf8() +
                                     "\r\nHTML=Project_Root:\\pages\r\n[Browsers]\r\nRunExplorer=1\r\nExplorer=" +
                                     Home.Dir().toUtf8() + "browser\r\n" + more);
  }

  void Make() {
    Frame = std::make_unique<TFrameForm>(Prompter, StandardServices());
    Frame->resize(900, 600);
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
  }

  QAction* FrameItem(const char* name) const { return Frame->findChild<QAction*>(name); }
  TEditForm* Active() const { return dynamic_cast<TEditForm*>(Frame->ActiveChild()); }
  std::vector<TEditForm*> Forms() const {
    std::vector<TEditForm*> forms;
    for (TChildWindow* c : Frame->Children()) forms.push_back(dynamic_cast<TEditForm*>(c));
    return forms;
  }

  // Open File with the name answered in the open dialog.
  TEditForm* OpenFile(const QString& fileName) {
    Prompter.AnswerOpen({fileName});
    Frame->OpenChild();
    return Active();
  }

  // The whole document as its bytes.
  static std::string Text(TEditForm* form) { return Memo(*form)->Buffer()->GetText(0, Memo(*form)->TextSize()); }
  static QByteArray FileText(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  static void Type(TEditForm* form, const char* text) { QTest::keyClicks(Memo(*form), text); }
  // Ctrl+Home: the caret to the start of the text.
  static void TextStart(TEditForm* form) { QTest::keyClick(Memo(*form), Qt::Key_Home, Qt::ControlModifier); }
  static void SelectRight(TEditForm* form, int count) {
    for (int i = 0; i < count; ++i) QTest::keyClick(Memo(*form), Qt::Key_Right, Qt::ShiftModifier);
  }
  // The control reports caret and state when the program falls idle.
  static void Idle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  static void ProcessDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  template <typename T>
  static void WithDialog(QAction* action, std::function<void(T&)> handle) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      handle(*dialog);
    });
    action->trigger();
    EXPECT_TRUE(seen);
  }
};

}  // namespace vesnor::test
