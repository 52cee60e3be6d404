/*
 * Tests the page picker dialog of a project over a temporary root and its page list P1.INI. The
 * fixture writes a settings file with one project, and each test writes P1.INI before Show, which
 * loads it. The tests cover the sorted listing, single and multiple choice, double-click, removal
 * with its messages, cancelling, adding dropped files that lie under the root, the
 * SelectProjectFiles wrapper that runs the dialog modally, and page names whose bytes are not
 * UTF-8. The page list is checked byte for byte after every action that may write it.
 */
#include "project/SelectFileForm.h"

#include "ProjectFixture.h"

#include "platform/ByteText.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace vesnor {
namespace {

// Each test gets a temporary project root and, through ProjectFixture, a settings home, a scripted
// Prompter and Open().
class SelectFileFormTest : public test::ProjectFixture {
 protected:
  // The temporary directory is asserted first because its path becomes the project Root. The
  // settings name one project as current, so Open must yield project number 1.
  void SetUp() override {
    ASSERT_TRUE(Root.isValid());
    WriteSettings("[WebManager]\nProjectCount=1\nCurrentProject=1\n[Project1]\nName=Site\nRoot=" +
                  Root.path().toLocal8Bit() + "\n");
    Project = Open();
    ASSERT_EQ(Project->Number, 1);
  }

  // P1.INI is the page list of project 1. WritePages replaces it whole, and Pages reads it back
  // whole so that tests can compare the entire file, sections and line ends included.
  void WritePages(const QByteArray& text) const { Home.WriteFile("P1.INI", text); }
  QString Pages() const { return QString(Home.ReadFile("P1.INI")); }

  // The order of these calls matters. The caption is set before loading because the tests choose
  // removal with the caption "Remove From Project". SelectFirst runs after LoadProjectPages, so
  // the edit shows the first sorted entry. An empty caption keeps the form's own title.
  std::unique_ptr<TSelectFileForm> Show(const QString& caption = {}) {
    auto form = std::make_unique<TSelectFileForm>(*Project, Prompter);
    if (!caption.isEmpty()) form->setWindowTitle(caption);
    form->LoadProjectPages();
    form->SelectFirst();
    form->show();
    return form;
  }

  // Returns the row texts in their displayed order, which is the sorted order and not the file's.
  static QStringList Entries(const TSelectFileForm& form) {
    QStringList entries;
    for (int i = 0; i < form.ListBox1->count(); ++i) entries << form.ListBox1->item(i)->text();
    return entries;
  }

  // Mouse events must go to the list's viewport at the row's centre. Passing Qt::ControlModifier
  // adds the row to the selection instead of replacing it.
  static void ClickRow(TSelectFileForm& form, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = form.ListBox1->visualItemRect(form.ListBox1->item(row));
    QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, modifiers, rect.center());
  }

  // Sends enter and then drop, as a real drag would. The enter event must be accepted before the
  // drop means anything, hence the assert.
  static void Drop(QWidget& target, const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
  }

  QTemporaryDir Root;
  std::unique_ptr<TRootDir> Project;
};

// Sorting ignores case: plain byte order would put "Alpha.htm" before "about.htm". The backslash
// in "sub\\beta.htm" is kept as stored.
TEST_F(SelectFileFormTest, ListIsSortedAndTheEditShowsTheSelectedEntry) {
  WritePages("[AllHTML]\nzeta.htm=\nAlpha.htm=\nsub\\beta.htm=\nabout.htm=\n");
  const auto form = Show();
  EXPECT_EQ(form->windowTitle(), "Select From Project");
  EXPECT_EQ(Entries(*form), QStringList({"about.htm", "Alpha.htm", "sub\\beta.htm", "zeta.htm"}));
  EXPECT_TRUE(form->Edit1->isReadOnly());
  EXPECT_EQ(form->Edit1->text(), "about.htm");
  ClickRow(*form, 2);
  EXPECT_EQ(form->Edit1->text(), "sub\\beta.htm");
  EXPECT_EQ(form->Selection(), QStringList{"sub\\beta.htm"});
}

// Row 0 is already selected by SelectFirst, so the two Ctrl-clicks make three entries. With the
// default caption, OK only returns the choice and P1.INI stays byte for byte the same.
TEST_F(SelectFileFormTest, SeveralEntriesAreChosenAndOKLeavesTheListsAlone) {
  const QByteArray pages = "[NewHTML]\nb.htm=\n[AllHTML]\na.htm=\nb.htm=\nc.htm=\n";
  WritePages(pages);
  const auto form = Show();
  ClickRow(*form, 1, Qt::ControlModifier);
  ClickRow(*form, 2, Qt::ControlModifier);
  QTest::mouseClick(form->OKButton, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->Selection(), QStringList({"a.htm", "b.htm", "c.htm"}));
  EXPECT_EQ(Pages(), QString(pages));
}

// A single click first selects row 1. The double click then accepts and hides the dialog with that
// entry.
TEST_F(SelectFileFormTest, DoubleClickClosesWithThatEntry) {
  WritePages("[AllHTML]\na.htm=\nb.htm=\n");
  const auto form = Show();
  const QRect rect = form->ListBox1->visualItemRect(form->ListBox1->item(1));
  QTest::mouseClick(form->ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
  QTest::mouseDClick(form->ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Selection(), QStringList{"b.htm"});
}

// a.htm is in both NewHTML and AllHTML, so it draws two messages, the New one first. c.htm draws
// only the All message. Selection still returns the removed names after they have left the list.
TEST_F(SelectFileFormTest, RemoveTakesEverySelectedPageOutOfBothListsWithItsMessages) {
  WritePages("[NewHTML]\na.htm=\nb.htm=\n[AllHTML]\na.htm=\nb.htm=\nc.htm=\n");
  const auto form = Show("Remove From Project");
  // Sorted rows are a, b, c, so row 2 is c.htm. It is added to a.htm, which SelectFirst already
  // chose.
  ClickRow(*form, 2, Qt::ControlModifier);  // a.htm (selected first) and c.htm
  Prompter.ExpectMessage("a.htm has been been removed from the New List.")
      .ExpectMessage("a.htm has been been removed from the All List.")
      .ExpectMessage("c.htm has been been removed from the All List.");  // c.htm was not new
  QTest::mouseClick(form->OKButton, Qt::LeftButton);
  EXPECT_EQ(Pages(), "[NewHTML]\nb.htm=\n[AllHTML]\nb.htm=\n");
  EXPECT_EQ(Entries(*form), QStringList{"b.htm"});
  EXPECT_EQ(form->Selection(), QStringList({"a.htm", "c.htm"}));
  for (const auto& r : Prompter.History()) EXPECT_EQ(r.Buttons, mbOK);
}

// Cancel in removal mode must neither write P1.INI nor drop any row.
TEST_F(SelectFileFormTest, RemoveCancelledRemovesNothing) {
  const QByteArray pages = "[NewHTML]\na.htm=\n[AllHTML]\na.htm=\n";
  WritePages(pages);
  const auto form = Show("Remove From Project");
  QTest::mouseClick(form->CancelButton, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_EQ(Pages(), QString(pages));
  EXPECT_EQ(Entries(*form), QStringList{"a.htm"});
}

// Of four dropped paths, only the file under the root joins, stored relative with a backslash and
// its space kept. The file outside the root draws the one error message. The directory and the
// already listed index.htm add nothing.
TEST_F(SelectFileFormTest, DroppedFilesUnderTheRootJoinTheProject) {
  WritePages("[AllHTML]\nindex.htm=\n");
  QDir(Root.path()).mkpath("sub");
  const QString inside = Root.path() + "/sub/new page.htm";
  // Opening a temporary QFile for writing creates an empty file, which is closed at the end of the
  // statement.
  QFile(inside).open(QIODevice::WriteOnly);
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.path() + "/other.htm";
  QFile(outside).open(QIODevice::WriteOnly);
  const auto form = Show();
  Prompter.ExpectMessage("Not in the Project Root Directory!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Drop(*form, {inside, outside, Root.path() + "/sub", Root.path() + "/index.htm"});
  EXPECT_EQ(Entries(*form), QStringList({"index.htm", "sub\\new page.htm"}));
  EXPECT_EQ(Pages(), "[AllHTML]\nindex.htm=\nsub\\new page.htm=\n");
}

// SelectProjectFiles runs the dialog modally, so the work happens in a zero-delay timer inside the
// modal loop. The dialog's width comes from *width (320). The width the user leaves it at (400) is
// written back through the pointer. The result is the first sorted entry, which SelectFirst chose.
TEST_F(SelectFileFormTest, SelectProjectFilesRunsTheDialogAndKeepsItsWidth) {
  WritePages("[AllHTML]\nb.htm=\na.htm=\n");
  int width = 320;
  // An ASSERT inside the lambda only returns from the lambda. The EXPECTs after it still report.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TSelectFileForm*>(QApplication::activeModalWidget());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Pick A File");
    EXPECT_EQ(form->width(), 320);
    form->resize(400, form->height());
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(SelectProjectFiles(nullptr, *Project, Prompter, "Pick A File", false, &width), QStringList{"a.htm"});
  EXPECT_EQ(width, 400);
}

// The names hold a raw 0xE9 byte and the file uses CRLF. The list shows such a byte as the escaped
// text "\\xE9", while the file keeps the raw byte.
TEST_F(SelectFileFormTest, NamesThatAreNotUtf8AreShownMarkedAndRemovedByTheirBytes) {
  WritePages("[AllHTML]\r\nlat\xE9.htm=\r\nIndex.htm=\r\nindex.htm=\r\n[NewHTML]\r\nlat\xE9.htm=\r\n");
  // A file dropped from the desktop keeps its bytes too.
  const QByteArray dropped = Root.path().toUtf8() + "/caf\xE9.htm";
  // POSIX open takes the name's bytes unchanged. Going through QString would re-encode them.
  const int fd = ::open(dropped.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const auto form = Show("Remove From Project");
  QMimeData data;
  // The URL is built from percent-encoded bytes, with '/' kept, so the drop carries the raw byte
  // and not a converted character.
  data.setUrls({QUrl::fromEncoded("file://" + dropped.toPercentEncoding("/"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &enter);
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &drop);
  EXPECT_EQ(Entries(*form), QStringList({"caf\\xE9.htm", "Index.htm", "index.htm", "lat\\xE9.htm"}));
  // The dropped name is appended at the end of the AllHTML section, before NewHTML, keeping CRLF
  // and its raw byte.
  EXPECT_EQ(Home.ReadFile("P1.INI"),
            "[AllHTML]\r\nlat\xE9.htm=\r\nIndex.htm=\r\nindex.htm=\r\ncaf\xE9.htm=\r\n[NewHTML]\r\nlat\xE9.htm=\r\n");

  // lat is clicked first and index second. The edit shows the last click, but messages and
  // Selection below follow row order (index, then lat).
  ClickRow(*form, 3);
  ClickRow(*form, 2, Qt::ControlModifier);
  EXPECT_EQ(form->Edit1->text(), "index.htm");
  Prompter.ExpectMessage("index.htm has been been removed from the All List.");
  Prompter.ExpectMessage("lat\\xE9.htm has been been removed from the New List.");
  Prompter.ExpectMessage("lat\\xE9.htm has been been removed from the All List.");
  QTest::mouseClick(form->OKButton, Qt::LeftButton);
  // Selection gives lat's real name rebuilt from its bytes, not the escaped text shown in the
  // list.
  EXPECT_EQ(form->Selection(), QStringList({"index.htm", TextFromBytes("lat\xE9.htm")}));
  EXPECT_EQ(Entries(*form), QStringList({"caf\\xE9.htm", "Index.htm"}));
  // NewHTML lost its only entry, so the whole section is gone from the file.
  EXPECT_EQ(Home.ReadFile("P1.INI"), "[AllHTML]\r\nIndex.htm=\r\ncaf\xE9.htm=\r\n");
  // Done confirms every queued message was shown.
  EXPECT_TRUE(Prompter.Done());
  ::unlink(dropped.constData());
}

}  // namespace
}  // namespace vesnor
