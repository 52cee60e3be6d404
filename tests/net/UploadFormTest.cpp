// The upload window as the user meets it: chosen from the main window's File
// menu, the editor window's File menu or the toolbar, driven by mouse clicks,
// uploading to a pyftpdlib server on 127.0.0.1.
#include "NetTestSupport.h"

#include "net/UploadForm.h"
#include "net/UploadSequence.h"
#include "platform/ProfileFile.h"
#include "project/BasicProject.h"
#include "project/PasswordScrambler.h"
#include "project/ProjectFileList.h"
#include "project/ProjectKeys.h"
#include "project/RootDir.h"
#include "shell/EditForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include "ScriptedPrompter.h"
#include "TestHome.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vesnor {
namespace {

using test::TScriptedPrompter;
using test::TTestHome;
using test::WaitFor;

// The most milliseconds any wait here gives a whole upload session.
constexpr int UploadWait = 30000;
// The information message that a session which stored every listed page ends with.
const QString AllUploaded = "All files have been uploaded.";

// Each test makes its own test home, FTP server, project and main window, and scripts the
// prompter's answers before the dialogs they answer are shown.
class UploadFormTest : public ::testing::Test {
 protected:
  TTestHome Home;
  TScriptedPrompter Prompter;
  std::unique_ptr<test::TFtpServerProcess> Server;
  std::unique_ptr<TFrameForm> Frame;

  // The project's root, "site" inside the test home. The test home is therefore the root's parent.
  QString Root() const { return Home.Dir() + "site"; }
  // Pages are named as in the project lists, with backslashes, e.g. "sub\\a.htm"; on disk these
  // become "/", giving Root() + "/sub/a.htm".
  QString Local(const QString& rel) const { return Root() + "/" + QString(rel).replace('\\', '/'); }
  // Where the FTP server keeps a file uploaded to that path.
  QString Remote(const QString& path) const { return Server->Root() + path; }
  // Each page's content starts with its own name, so a stored file can be matched to its page.
  static QByteArray Content(const QString& rel) { return "<p>" + rel.toUtf8() + "</p>\r\n" + test::Pattern(5000); }

  // Project 1, "Site", with the FTP account of the test server and the pages
  // given as new; each page exists with its own content.
  void MakeProject(const QStringList& newPages, const QString& password = "secret",
                   const QString& ftpAddress = "127.0.0.1", const QString& ftpDirectory = "/www",
                   const QString& fault = "none", int currentProject = 1) {
    // The fault string picks how the test server misbehaves; "none" is the default.
    Server = std::make_unique<test::TFtpServerProcess>(fault);
    ASSERT_TRUE(Server->Started()) << Server->StartError().toStdString();
    // "www" and "www/sub" exist on the server first, so changing into them can succeed.
    ASSERT_TRUE(QDir().mkpath(Remote("www/sub")));
    TProfileDocument ini(Home.Path("VESNOR.INI"));
    ini.WriteString("WebManager", "ProjectCount", "1");
    // CurrentProject 0 starts the frame with no project chosen; the opening test uses this.
    ini.WriteString("WebManager", "CurrentProject", QString::number(currentProject));
    ini.WriteString("Project1", "Name", "Site");
    ini.WriteString("Project1", "Root", Root());
    ini.WriteString("Project1", "FTPAddress", ftpAddress);
    ini.WriteString("Project1", "FTPDirectory", ftpDirectory);
    ini.WriteString("Project1", "LoginName", "user");
    // The password is stored in the form StorePassword gives, not as plain text.
    ini.WriteBytes("Project1", "Password", StorePassword(password).Password);
    ini.WriteString("Project1", "Passive", "1");
    // The port comes from the started server.
    ini.WriteInteger("Project1", "Port", Server->Port());
    ini.Save();
    // P1.INI holds project 1's lists. Each page is named in its NewHTML section and written to
    // disk with its own content.
    TProfileDocument lists(Home.Path("P1.INI"));
    for (const QString& rel : newPages) {
      lists.AddName(projectkeys::NewHTML, rel);
      QDir().mkpath(QFileInfo(Local(rel)).path());
      ASSERT_TRUE(test::WriteFile(Local(rel), Content(rel)));
    }
    lists.Save();
  }

  // The main window, shown, with an editor window open on the first page.
  void MakeFrame(const QString& page = "index.htm") {
    // The window must be exposed before the tests click on it.
    Frame = std::make_unique<TFrameForm>(Prompter, StandardServices());
    Frame->resize(900, 600);
    Frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame.get()));
    // An empty page leaves no editor window open.
    if (page.isEmpty()) return;
    // Scripts the answer of the open dialog, which OpenChild then shows. The prompter's history
    // starts with this request.
    Prompter.AnswerOpen({Local(page)});
    Frame->OpenChild();
    ASSERT_NE(Frame->ActiveChild(), nullptr);
  }

  // Reads the project's list of new pages as it is now, so it shows what OK has changed.
  QStringList NewPages() const { return NewProjectPages(Frame->Project()); }
  QAction* FrameItem(const char* name) const { return Frame->findChild<QAction*>(name); }

  // Chooses the command; while its upload window is open, handle drives it.
  void WithUploadForm(const std::function<void()>& choose, const std::function<void(TUploadForm&)>& handle) {
    // The upload window is modal: choose() blocks in its event loop, and the zero-delay timer
    // fires inside that loop, where the window is the active modal widget. seen shows that the
    // timer found a window.
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* form = qobject_cast<TUploadForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      seen = true;
      // A short QUIT timeout keeps cancelled or ended sessions from holding the test.
      form->Sequence().Client().QuitTimeout = 1000;
      handle(*form);
      // A failed expectation must not leave the window open.
      if (form->isVisible()) {
        // Any session still running is cancelled and waited for before the window is closed, so
        // choose() can return.
        form->Sequence().Cancel();
        WaitFor([&] { return !form->Sequence().Running(); }, 5000);
        form->done(QDialog::Rejected);
      }
    });
    choose();
    EXPECT_TRUE(seen);
  }

  static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  // A real double click begins with a single click, so one is sent first at the row's centre.
  static void DoubleClick(QListWidget* list, int row) {
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
  }
  static void ClickRow(QListWidget* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  static QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }
  static QStringList Entries(const QComboBox* box) {
    QStringList entries;
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
    return entries;
  }
  // Presses Upload and waits until the session with the server is over.
  static void Upload(TUploadForm& form) {
    Click(form.UploadButton);
    ASSERT_TRUE(WaitFor([&] { return !form.Sequence().Running(); }, UploadWait))
        << form.LogMemo->toPlainText().toStdString();
  }
  // Keeps a picture of the window where the environment asks for one.
  static void Shoot(QWidget& window, const char* name) {
    // Pictures are kept only when VESNOR_SCREENSHOTS names a directory, as "<name>.png" there.
    const QByteArray dir = qgetenv("VESNOR_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(dir));
    window.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
  }
};

// Upload1 is enabled here because MakeFrame left an editor window open.
TEST_F(UploadFormTest, UploadStoresTheNewPagesAndOkTakesThemOffTheList) {
  MakeProject({"index.htm", "sub\\a.htm"});
  MakeFrame();
  ASSERT_TRUE(FrameItem("Upload1")->isEnabled());
  Prompter.ExpectMessage(AllUploaded, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  WithUploadForm([&] { FrameItem("Upload1")->trigger(); },
                 [&](TUploadForm& form) {
                   EXPECT_EQ(form.windowTitle(), "Vesnor's Upload Manager");
                   EXPECT_FALSE(Frame->isVisible());
                   EXPECT_EQ(form.Pages->tabText(0), "Upload to server");
                   EXPECT_EQ(form.LocalDirectory(), Root());
                   // Only the files of the current local directory are listed: the root holds
                   // index.htm, and "sub" is a directory.
                   EXPECT_EQ(Rows(form.FileList), QStringList{"index.htm"});
                   // The filter has one entry for each directory holding new pages, named from
                   // "root:\\".
                   EXPECT_EQ(Entries(form.DirectoryFilter), (QStringList{"all files", "root:\\", "root:\\sub\\"}));
                   EXPECT_EQ(form.DirectoryFilter->currentText(), "all files");
                   EXPECT_EQ(Rows(form.UploadList), (QStringList{"index.htm", "sub\\a.htm"}));
                   EXPECT_EQ(form.LogMemo->toPlainText(), "Log");
                   EXPECT_EQ(form.ServerPanel->text(), "Offline");
                   EXPECT_EQ(form.ProjectPanel->text(), "Site");
                   EXPECT_EQ(form.ByteCounterPanel->text(), "ByteCounter");
                   EXPECT_TRUE(form.UploadButton->isEnabled());
                   EXPECT_TRUE(form.OKButton->isEnabled());
                   Shoot(form, "upload-open");

                   Upload(form);
                   EXPECT_EQ(Prompter.Messages(), QStringList{AllUploaded});
                   const QStringList log = form.LogMemo->toPlainText().split('\n');
                   EXPECT_EQ(log.first(), "Log");
                   // Each page is stored as ".html"; the password line is masked; the log changes
                   // into "/www" and then into "sub".
                   for (const char* line : {"USER user", "PASS You don't want to see it", "CWD /www", "STOR index.html",
                                            "CWD sub", "STOR a.html", "QUIT"})
                     EXPECT_TRUE(log.contains(line)) << line;
                   EXPECT_FALSE(form.LogMemo->toPlainText().contains("secret"));
                   EXPECT_TRUE(Rows(form.UploadList).isEmpty());
                   // With no pages left, only "all files" remains in the filter.
                   EXPECT_EQ(Entries(form.DirectoryFilter), QStringList{"all files"});
                   EXPECT_EQ(form.ServerPanel->text(), "Offline");
                   EXPECT_EQ(form.ByteCounterPanel->text(), "ByteCounter");
                   EXPECT_FALSE(form.UploadButton->isEnabled());
                   EXPECT_TRUE(form.AddButton->isEnabled());
                   EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
                   Shoot(form, "upload-complete");
                   // Until OK the pages are still new.
                   EXPECT_EQ(NewPages(), (QStringList{"index.htm", "sub\\a.htm"}));
                   ASSERT_TRUE(form.OKButton->isEnabled());
                   Click(form.OKButton);
                 });
  EXPECT_TRUE(Frame->isVisible());
  // The content of each ".htm" page arrives under its ".html" name.
  EXPECT_TRUE(test::ReadFile(Remote("www/index.html")) == Content("index.htm"));
  EXPECT_TRUE(test::ReadFile(Remote("www/sub/a.html")) == Content("sub\\a.htm"));
  EXPECT_TRUE(NewPages().isEmpty());
}

// Cancel and Escape both close the window and leave the list of new pages as it was.
TEST_F(UploadFormTest, TheEditorWindowAndTheToolbarOpenItAndCancelClosesItLeavingThePagesNew) {
  MakeProject({"index.htm"});
  MakeFrame(QString());
  // Upload runs on the active editor window: with none open it is off.
  EXPECT_FALSE(FrameItem("Upload1")->isEnabled());
  Prompter.AnswerOpen({Local("index.htm")});
  Frame->OpenChild();
  auto* editor = dynamic_cast<TEditForm*>(Frame->ActiveChild());
  ASSERT_NE(editor, nullptr);
  // The toolbar button opens the same window as the menu items.
  auto* button = Frame->findChild<QToolButton*>("FTPButton");
  ASSERT_TRUE(button->isVisible());
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip(), "Upload");
  QAction* editorItem = editor->findChild<QAction*>("Upload1");
  ASSERT_NE(editorItem, nullptr);
  EXPECT_TRUE(editorItem->isEnabled());

  WithUploadForm([&] { Click(button); },
                 [&](TUploadForm& form) {
                   EXPECT_FALSE(Frame->isVisible());
                   Click(form.CancelButton);
                   EXPECT_FALSE(form.isVisible());
                 });
  EXPECT_TRUE(Frame->isVisible());
  WithUploadForm([&] { editorItem->trigger(); },
                 [&](TUploadForm& form) {
                   QTest::keyClick(&form, Qt::Key_Escape);
                   EXPECT_FALSE(form.isVisible());
                 });
  EXPECT_TRUE(Frame->isVisible());
  EXPECT_EQ(NewPages(), QStringList{"index.htm"});
}

// One case in which Upload opens no window: the current project, the FTP address and the message
// expected.
struct TOpeningRow {
  const char* name;
  int currentProject;
  const char* ftpAddress;
  const char* message;
  TMsgDlgType type;
};

// Prints the case's name when gtest reports a failure.
void PrintTo(const TOpeningRow& row, std::ostream* os) { *os << row.name; }

class UploadOpeningTest : public UploadFormTest, public ::testing::WithParamInterface<TOpeningRow> {};

// Done() is true only when every scripted answer has been used, here the expected message.
TEST_P(UploadOpeningTest, OpensNoWindowAndSaysWhy) {
  const TOpeningRow& row = GetParam();
  MakeProject({"index.htm"}, "secret", row.ftpAddress, "/www", "none", row.currentProject);
  // The start already tells of the missing project.
  if (row.currentProject == 0) Prompter.ExpectMessage("No default project available.");
  MakeFrame();
  ASSERT_TRUE(FrameItem("Upload1")->isEnabled());
  Prompter.ExpectMessage(row.message, row.type, mbOK, TModalResult::mrOk);
  FrameItem("Upload1")->trigger();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Frame->isVisible());
  EXPECT_EQ(Frame->findChild<TUploadForm*>(), nullptr);
}

// Each case's test is named after its name field.
INSTANTIATE_TEST_SUITE_P(
    Checks, UploadOpeningTest,
    ::testing::Values(TOpeningRow{"NoProject", 0, "127.0.0.1", "Select a project first.", TMsgDlgType::mtInformation},
                      TOpeningRow{"NoFtpServer", 1, "",
                                  "First fill in the FTP settings with the Project Manager. Select the File Menu, "
                                  "then Project Manager.",
                                  TMsgDlgType::mtError}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UploadFormTest, AddAndRemoveWorkOnTheListsAndOkForgetsOnlyWhatWasTakenOut) {
  MakeProject({"index.htm", "sub\\a.htm"});
  // b.htm is on disk but is not a new page, so it can be added.
  ASSERT_TRUE(test::WriteFile(Local("sub\\b.htm"), Content("sub\\b.htm")));
  MakeFrame();
  WithUploadForm([&] { FrameItem("Upload1")->trigger(); },
                 [&](TUploadForm& form) {
                   // The user opens "sub" in the tree and double-clicks b.htm.
                   QTreeWidgetItem* site = form.DirectoryTree->currentItem();
                   ASSERT_NE(site, nullptr);
                   site->setExpanded(true);
                   // The root's only subdirectory is "sub".
                   ASSERT_EQ(site->childCount(), 1);
                   const QRect sub = form.DirectoryTree->visualItemRect(site->child(0));
                   QTest::mouseClick(form.DirectoryTree->viewport(), Qt::LeftButton, {}, sub.center());
                   EXPECT_EQ(form.LocalDirectory(), Root() + "/sub");
                   ASSERT_EQ(Rows(form.FileList), (QStringList{"a.htm", "b.htm"}));
                   // Adding b.htm switches the filter to b.htm's directory, and the list shows
                   // only that directory's pages, as bare names.
                   DoubleClick(form.FileList, 1);
                   EXPECT_EQ(form.DirectoryFilter->currentText(), "root:\\sub\\");
                   EXPECT_EQ(Rows(form.UploadList), (QStringList{"a.htm", "b.htm"}));

                   // Nothing chosen to remove.
                   Prompter.ExpectMessage("Select a file first.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
                   Click(form.RemoveButton);
                   EXPECT_TRUE(Prompter.Done());
                   ClickRow(form.UploadList, 0);
                   Click(form.RemoveButton);
                   EXPECT_EQ(Rows(form.UploadList), QStringList{"b.htm"});

                   // A file beside the root, not under it.
                   form.SelectLocalDirectory(Home.Dir());
                   const int ini = static_cast<int>(Rows(form.FileList).indexOf("VESNOR.INI"));
                   ASSERT_GE(ini, 0);
                   Prompter.ExpectMessage("Sorry, not in the root", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
                   DoubleClick(form.FileList, ini);
                   EXPECT_TRUE(Prompter.Done());

                   // Back to all files through the filter box.
                   form.DirectoryFilter->setFocus();
                   // Home selects the filter's first entry, "all files", where pages show with
                   // their paths from the root.
                   QTest::keyClick(form.DirectoryFilter, Qt::Key_Home);
                   EXPECT_EQ(form.DirectoryFilter->currentText(), "all files");
                   EXPECT_EQ(Rows(form.UploadList), (QStringList{"index.htm", "sub\\b.htm"}));
                   // A double click takes the page out, too.
                   DoubleClick(form.UploadList, 1);
                   EXPECT_EQ(Rows(form.UploadList), QStringList{"index.htm"});
                   // With no pages left in "sub", its filter entry is gone.
                   EXPECT_EQ(Entries(form.DirectoryFilter), (QStringList{"all files", "root:\\"}));
                   Click(form.OKButton);
                 });
  // Taken out of the list: no longer new. Never uploaded but still listed: still new.
  EXPECT_EQ(NewPages(), QStringList{"index.htm"});
  EXPECT_TRUE(QDir(Remote("www")).entryList(QDir::Files).isEmpty());
}

// A two-letter stored password is not used: the password is asked for before connecting.
TEST_F(UploadFormTest, AShortPasswordIsAskedForMaskedAndCancellingItSendsNothing) {
  MakeProject({"index.htm"}, "se");
  MakeFrame();
  // The first question is cancelled, so the first Upload click sends nothing. The second question
  // is answered and the upload then logs in.
  Prompter.AnswerText(std::nullopt, "Password");
  Prompter.AnswerText(QString("secret"), "Password");
  Prompter.ExpectMessage(AllUploaded, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  WithUploadForm([&] { FrameItem("Upload1")->trigger(); },
                 [&](TUploadForm& form) {
                   Click(form.UploadButton);
                   EXPECT_FALSE(form.Sequence().Running());
                   EXPECT_EQ(form.LogMemo->toPlainText(), "Log");
                   EXPECT_TRUE(form.UploadButton->isEnabled());
                   EXPECT_TRUE(form.OKButton->isEnabled());
                   Upload(form);
                   EXPECT_TRUE(Rows(form.UploadList).isEmpty());
                   EXPECT_FALSE(form.LogMemo->toPlainText().contains("secret"));
                   Click(form.OKButton);
                 });
  // Index 0 is the open dialog from MakeFrame; 1 and 2 are the password questions.
  ASSERT_EQ(Prompter.History().size(), 4u);  // the open dialog, two questions, the message
  for (int i : {1, 2}) {
    const TTextRequest& asked = Prompter.History()[i].TextRequest;
    EXPECT_TRUE(asked.Masked);
    EXPECT_FALSE(asked.RequireText);
  }
  EXPECT_TRUE(test::ReadFile(Remote("www/index.html")) == Content("index.htm"));
  EXPECT_TRUE(NewPages().isEmpty());
}

TEST_F(UploadFormTest, CancelEndsARunningUploadAndThePagesNotStoredStayNew) {
  // The server never answers CWD: the root's page goes up, the one in "sub" waits.
  MakeProject({"index.htm", "sub\\a.htm"}, "secret", "127.0.0.1", "", "silent_cwd");
  MakeFrame();
  WithUploadForm([&] { FrameItem("Upload1")->trigger(); },
                 [&](TUploadForm& form) {
                   Click(form.UploadButton);
                   // While the session runs, OK, Upload and Add are disabled and the cursor is a
                   // wait cursor.
                   EXPECT_FALSE(form.OKButton->isEnabled());
                   EXPECT_FALSE(form.UploadButton->isEnabled());
                   EXPECT_FALSE(form.AddButton->isEnabled());
                   EXPECT_EQ(form.cursor().shape(), Qt::WaitCursor);
                   ASSERT_TRUE(WaitFor([&] { return form.LogMemo->toPlainText().endsWith("CWD sub"); }, UploadWait))
                       << form.LogMemo->toPlainText().toStdString();
                   EXPECT_EQ(form.ServerPanel->text(), "Logged in with 127.0.0.1");
                   // The filter follows the directory being uploaded, and the list shows what is
                   // left in it.
                   EXPECT_EQ(form.DirectoryFilter->currentText(), "root:\\sub\\");
                   EXPECT_EQ(Rows(form.UploadList), QStringList{"a.htm"});
                   Click(form.CancelButton);
                   ASSERT_TRUE(WaitFor([&] { return !form.Sequence().Running(); }, UploadWait));
                   // The window stays, showing how the session ended.
                   EXPECT_TRUE(form.isVisible());
                   EXPECT_EQ(form.ServerPanel->text(), "Offline");
                   EXPECT_TRUE(form.OKButton->isEnabled());
                   EXPECT_TRUE(form.UploadButton->isEnabled());
                   EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
                   Click(form.OKButton);
                 });
  EXPECT_TRUE(test::ReadFile(Remote("index.html")) == Content("index.htm"));
  // Only the stored page stops being new; the one in "sub" stays new.
  EXPECT_EQ(NewPages(), QStringList{"sub\\a.htm"});
}

TEST_F(UploadFormTest, ATransferOfASecondOrMoreGetsItsStatisticsLine) {
  // The server confirms each transfer late, so it lasts more than a second.
  MakeProject({"index.htm", "sub\\a.htm"}, "secret", "127.0.0.1", "/www", "late_226");
  MakeFrame();
  Prompter.ExpectMessage(AllUploaded, TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  WithUploadForm([&] { FrameItem("Upload1")->trigger(); },
                 [&](TUploadForm& form) {
                   Upload(form);
                   // A transfer of a second or more logs its size, its seconds to two decimals and
                   // its kilobytes per second. The size comes from index.htm's content.
                   const QRegularExpression statistics(
                       QString(R"(^%1 bytes transferred in \d+\.\d\d seconds \(\d+\.\dK per second\)$)")
                           .arg(Content("index.htm").size()));
                   const QStringList log = form.LogMemo->toPlainText().split('\n');
                   const qsizetype line = log.indexOf(statistics);
                   ASSERT_GE(line, 0) << form.LogMemo->toPlainText().toStdString();
                   // line is at least 1, since the log always starts with "Log"; the line before
                   // it is the server's 226 reply.
                   EXPECT_TRUE(log.at(line - 1).startsWith("226")) << "after the server's final reply";
                   EXPECT_EQ(form.ByteCounterPanel->text(), "ByteCounter");
                   Shoot(form, "upload-statistics");
                   Click(form.OKButton);
                 });
  EXPECT_TRUE(NewPages().isEmpty());
}

}  // namespace
}  // namespace vesnor
