// A first start from an empty settings directory: the getting-started
// assistant comes before the main window, and what it writes is the project
// the main window then works with; cancelled, it writes nothing.
#include "shell/FrameForm.h"

#include "platform/ProfileFile.h"
#include "platform/SettingsDirectory.h"
#include "preview/InstallForm.h"
#include "preview/ProcessStarter.h"
#include "project/RootDir.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vesnor {
namespace {

// Each test builds the main window with a getting-started service that runs the real install form.
// Shown is set from inside that form's event loop. Frame is still null there, because the frame's
// constructor has not returned yet.
class FirstStart : public ::testing::Test {
 protected:
  // The assistant is given UserHome(), and the tests expect the site folder to appear inside it,
  // so the folder must exist before any frame is built.
  void SetUp() override { QDir().mkpath(UserHome()); }
  QString UserHome() const { return Home.Path("home/ann"); }

  // The assistant as the program runs it, with a browser found and the
  // user's home folder of the test; drive works it while it is shown.
  TFrameServices Assistant(std::function<void(TInstallForm&)> drive) {
    TFrameServices s;
    // The frame calls this service while it is being constructed. It returns true only when the
    // form ends accepted; a cancelled form returns false.
    s.GettingStarted = [this, drive](TPrompter& prompter, QWidget* parent) {
      TBrowserDetection found;
      // The chained assignment sets both ExplorerFound and RunExplorer. That is why the written
      // INI has RunExplorer=1 and Explorer set to the path below.
      found.ExplorerFound = found.Browsers.RunExplorer = true;
      found.Browsers.ExplorerPath = "/usr/bin/firefox";
      TInstallBrowsers browsers(prompter, DefaultProcessStarter());
      browsers.SetDetection(found);
      TInstallForm form(prompter, SettingsFileName(), browsers, UserHome(), parent);
      // A zero timer fires only after form.exec() has started its modal loop, so drive acts on the
      // shown form. Shown is true only if the form is visible and the frame's unique_ptr is still
      // empty at that moment.
      QTimer::singleShot(0, &form, [&] {
        Shown = form.isVisible() && !Frame;
        drive(form);
      });
      // exec blocks until drive's clicks accept or cancel the form, so the reference captures of
      // form in the timer lambda outlive their use.
      return form.exec() == QDialog::Accepted;
    };
    return s;
  }

  // Near the left edge: a check or radio button takes clicks on its box and caption only.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }
  // selectAll first makes the typed text replace whatever the form filled in, instead of being
  // added to it.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  test::TTestHome Home;
  test::TScriptedPrompter Prompter;
  // Frame stays null until TFrameForm's constructor returns, which the Shown check depends on.
  std::unique_ptr<TFrameForm> Frame;
  // Shown is true only when drive ran while the form was visible and before the frame existed.
  bool Shown = false;
};

TEST_F(FirstStart, GoingThroughTheAssistantMakesProjectOneCurrent) {
  auto drive = [this](TInstallForm& form) {
    Type(form.NameEdit, "Ann's Site");
    Click(form.NextButton);
    Type(form.DomainEdit, "provider.nl");
    Type(form.UploadEdit, "/www");
    Type(form.LoginEdit, "ann");
    Type(form.EmailEdit, "ann@provider.nl");
    Click(form.NextButton);
    Click(form.FinishButton);
  };
  // Building the frame runs the whole assistant synchronously, so every expectation below sees its
  // results.
  Frame = std::make_unique<TFrameForm>(Prompter, Assistant(drive));
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Frame->Project().Number, 1);
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [Ann's Site]");
  EXPECT_TRUE(QFileInfo(UserHome() + "/Ann's Site").isDir());
  // The INI is written with CRLF line ends and its sections in the order WebManager, Browsers,
  // Project1. Root is the new site folder under the user's home.
  EXPECT_EQ(Home.ReadFile("VESNOR.INI"),
            "[WebManager]\r\nVersion=Beta 3e\r\nCurrentProject=1\r\nProjectCount=1\r\n"
            "[Browsers]\r\nRunNetscape=0\r\nRunMosaic=0\r\nRunExplorer=1\r\n"
            "Netscape=None\r\nMosaic=None\r\nExplorer=/usr/bin/firefox\r\n"
            "[Project1]\r\nName=Ann's Site\r\nRoot=" +
                (UserHome() + "/Ann's Site").toUtf8() +
                "\r\nEmail=ann@provider.nl\r\nFTPAddress=provider.nl\r\nFTPDirectory=/www\r\nLoginName=ann\r\n");
  // "No, I can finish now.": no files registered.
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
}

// Two Next clicks keep the default name ("My First Homepage"). Yes then asks to register files,
// and Import adds two of them. P1.INI lists each file relative to the site root with a backslash
// separator, so sub/page.htm becomes sub\page.htm.
TEST_F(FirstStart, RegisteredFilesGoIntoTheProjectFile) {
  const QString site = UserHome() + "/My First Homepage";
  // The site folder and its files must exist before the assistant imports them. Each QFile
  // temporary creates an empty file and closes it on destruction.
  QDir().mkpath(site + "/sub");
  QFile(site + "/index.htm").open(QIODevice::WriteOnly);
  QFile(site + "/sub/page.htm").open(QIODevice::WriteOnly);
  // Capturing site by reference is sound because drive runs inside Make, within this test's scope.
  auto drive = [&](TInstallForm& form) {
    Click(form.NextButton);
    Click(form.NextButton);
    Click(form.YesButton);
    Click(form.NextButton);
    form.Logic().Import({site + "/index.htm", site + "/sub/page.htm"});
    Click(form.FinishButton);
  };
  Frame = std::make_unique<TFrameForm>(Prompter, Assistant(drive));
  EXPECT_EQ(Frame->windowTitle(), "Vesnor [My First Homepage]");
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nindex.htm=\r\nsub\\page.htm=\r\n");
}

TEST_F(FirstStart, CancelWritesNothingAndSaysNotOk) {
  // Expectations are consumed in order: first the "Not ok." notice, then the no-default-project
  // message the frame shows when no project loads.
  Prompter.ExpectMessage("Not ok.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Prompter.ExpectMessage("No default project available.");
  Frame = std::make_unique<TFrameForm>(Prompter, Assistant([](TInstallForm& form) {
                                         // Next is clicked before Cancel, so cancelling from a
                                         // later page must also leave no files behind.
                                         QTest::mouseClick(form.NextButton, Qt::LeftButton);
                                         QTest::mouseClick(form.CancelButton, Qt::LeftButton);
                                       }));
  EXPECT_TRUE(Shown);
  EXPECT_EQ(Frame->windowTitle(), "Vesnor");
  EXPECT_FALSE(QFile::exists(Home.Path("VESNOR.INI")));
  EXPECT_FALSE(QFile::exists(Home.Path("P1.INI")));
  // Even the default site folder the form proposes is not created on cancel.
  EXPECT_FALSE(QFile::exists(UserHome() + "/My First Homepage"));
}

}  // namespace
}  // namespace vesnor
