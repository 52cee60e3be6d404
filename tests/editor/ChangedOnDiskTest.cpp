// A file that another program changes while it is open: written in place,
// truncated, replaced by a rename, deleted. The text shown stays the one
// the user sees until the user chooses otherwise, the change is told once,
// and nothing typed is lost. The other program is a real second process.
#include "FileEditorFixture.h"

#include "FileSystemFaults.h"

#include <QElapsedTimer>
#include <QProcess>

namespace vesnor {
namespace {

class ChangedOnDiskTest : public test::FileEditorTest {
 protected:
  // A page large enough to be read from its file piece by piece.
  static QByteArray Page() {
    QByteArray Bytes;
    for (int I = 0; Bytes.size() < 300000; ++I) Bytes += "<P>line " + QByteArray::number(I) + " of the page\r\n";
    return Bytes;
  }
  std::string Open(const QByteArray& Bytes = Page()) {
    const std::string Name = Write("page.htm", Bytes);
    Age("page.htm");
    Editor->SetFileName(Name);
    return Name;
  }
  void ExpectChangedQuestion(TModalResult Answer) {
    Prompter.ExpectMessage(QString::fromStdString(Path("page.htm")) +
                               " has been changed by another program.\nReload it from disk? Yes shows the file as "
                               "it is now and drops the changes made here; No keeps the text shown here, and the "
                               "next save writes it over the file.",
                           TMsgDlgType::mtConfirmation, mbYesNo, Answer);
  }
  void ExpectGoneMessage() {
    Prompter.ExpectMessage(QString::fromStdString(Path("page.htm")) +
                               " has been deleted or renamed by another program.\nThe text shown here is kept; "
                               "saving writes it under this name again.",
                           TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk);
  }
  void Reset() {
    Editor->Document().SetModified(false);
    Editor->SetFileName("");
    for (const QString& Name : Files()) QFile::remove(Dir.filePath(Name));
  }
};

// Written in place while open: the other program waits for the lease,
// the text keeps the bytes it was loaded with, and the next save asks
// first. Kept, the user's version is saved and the other program's goes
// to the backup; reloaded, the other program's version is shown.
TEST_F(ChangedOnDiskTest, InPlaceWritesLeaveTheTextAsLoadedAndTheSaveAsksFirst) {
  const QByteArray Theirs = [] {
    QByteArray B = Page();
    B.replace(150000, 4, "XXXX");
    return B;
  }();
  struct TRow {
    const char* Name;
    QString Command;
    QByteArray OnDisk;  // the other program's version
    TModalResult Answer;
  };
  const TRow Rows[] = {
      {"dd into the middle", "printf XXXX | dd of=page.htm bs=1 seek=150000 conv=notrunc status=none", Theirs,
       TModalResult::mrNo},
      {"dd, reloaded", "printf XXXX | dd of=page.htm bs=1 seek=150000 conv=notrunc status=none", Theirs,
       TModalResult::mrYes},
      {"a shell redirect", "printf theirs > page.htm", "theirs", TModalResult::mrNo},
      {"truncated", "dd of=page.htm bs=1 seek=10 count=0 status=none", Page().left(10), TModalResult::mrNo},
      {"truncated, reloaded", "dd of=page.htm bs=1 seek=10 count=0 status=none", Page().left(10), TModalResult::mrYes},
      {"cp over it", "printf copied > other.htm && cp other.htm page.htm", "copied", TModalResult::mrNo},
  };
  for (const TRow& Row : Rows) {
    Reset();
    Open();
    Type("mine ", 0);
    EXPECT_TRUE(RunOther(Row.Command)) << Row.Name;
    EXPECT_TRUE(ReadsPrivateCopy()) << Row.Name;
    EXPECT_TRUE(SameText(Read("page.htm").toStdString(), Row.OnDisk.toStdString())) << Row.Name;
    EXPECT_TRUE(SameText(Text(), "mine " + Page().toStdString())) << Row.Name;
    ExpectChangedQuestion(Row.Answer);
    Editor->Save();
    if (Row.Answer == TModalResult::mrNo) {
      EXPECT_TRUE(SameText(Read("page.htm").toStdString(), "mine " + Page().toStdString())) << Row.Name;
      EXPECT_TRUE(SameText(Read("page.BAK").toStdString(), Row.OnDisk.toStdString())) << Row.Name;
      EXPECT_FALSE(Editor->Document().Modified()) << Row.Name;
    } else {
      EXPECT_TRUE(SameText(Text(), Row.OnDisk.toStdString())) << Row.Name;
      EXPECT_TRUE(SameText(Read("page.htm").toStdString(), Row.OnDisk.toStdString())) << Row.Name;
      EXPECT_FALSE(Files().contains("page.BAK")) << Row.Name;
      EXPECT_FALSE(Editor->Document().Modified()) << Row.Name;
    }
  }
}

// A rename breaks no lease: only the identity of the file under the name
// tells. The text never changed; the save asks before it overwrites.
TEST_F(ChangedOnDiskTest, AFileReplacedByARenameIsNoticedBeforeTheSave) {
  struct TRow {
    const char* Name;
    QString Command;
    TModalResult Answer;
  };
  const TRow Rows[] = {
      {"sed -i", "sed -i s/line/LINE/ page.htm", TModalResult::mrNo},
      {"another editor's save", "printf theirs > page.new && mv page.new page.htm", TModalResult::mrNo},
      {"another editor's save, reloaded", "printf theirs > page.new && mv page.new page.htm", TModalResult::mrYes},
  };
  for (const TRow& Row : Rows) {
    Reset();
    Open();
    Type("mine ", 0);
    ASSERT_TRUE(RunOther(Row.Command)) << Row.Name;
    EXPECT_FALSE(ReadsPrivateCopy()) << Row.Name << ": no lease was broken";
    const std::string Theirs = Read("page.htm").toStdString();
    EXPECT_TRUE(SameText(Text(), "mine " + Page().toStdString())) << Row.Name;
    ExpectChangedQuestion(Row.Answer);
    Editor->Save();
    if (Row.Answer == TModalResult::mrNo) {
      EXPECT_TRUE(SameText(Read("page.htm").toStdString(), "mine " + Page().toStdString())) << Row.Name;
      EXPECT_TRUE(SameText(Read("page.BAK").toStdString(), Theirs)) << Row.Name;
    } else {
      EXPECT_TRUE(SameText(Text(), Theirs)) << Row.Name;
      EXPECT_TRUE(SameText(Read("page.htm").toStdString(), Theirs)) << Row.Name;
    }
    EXPECT_FALSE(Editor->Document().Modified()) << Row.Name;
  }
}

// Told once per change: a kept version is not asked about again, the
// next change is; an unmodified text that is kept becomes modified, so
// closing offers to save what would otherwise be lost.
TEST_F(ChangedOnDiskTest, EachChangeIsToldOnce) {
  Open();
  EXPECT_TRUE(Editor->CheckFileOnDisk());
  ASSERT_TRUE(RunOther("printf one > page.new && mv page.new page.htm"));
  ExpectChangedQuestion(TModalResult::mrNo);
  EXPECT_TRUE(Editor->CheckFileOnDisk());
  EXPECT_TRUE(Editor->Document().Modified());
  EXPECT_TRUE(Editor->CheckFileOnDisk());
  Editor->Save();
  EXPECT_TRUE(SameText(Read("page.htm").toStdString(), Page().toStdString()));

  ASSERT_TRUE(RunOther("printf two > page.new && mv page.new page.htm"));
  ExpectChangedQuestion(TModalResult::mrYes);
  EXPECT_FALSE(Editor->CheckFileOnDisk());
  EXPECT_EQ(Text(), "two");
  EXPECT_FALSE(Editor->Document().Modified());
  EXPECT_TRUE(Editor->CheckFileOnDisk());
}

// Written in place after a save, when the text reads the old file and the
// saved one is only locked: reloading shows what the other program wrote.
TEST_F(ChangedOnDiskTest, AFileWrittenAfterASaveCanBeReloaded) {
  Open("old");
  Type("mine ", 0);
  Editor->Save();
  ASSERT_TRUE(RunOther("printf ' and theirs' >> page.htm"));
  ExpectChangedQuestion(TModalResult::mrYes);
  EXPECT_FALSE(Editor->CheckFileOnDisk());
  EXPECT_EQ(Text(), "mine old and theirs");
  Type("more ", 0);
  Editor->Save();
  EXPECT_EQ(Read("page.htm"), "more mine old and theirs");
}

// Deleted while open: the text stays, the user is told once, and the save
// writes the file again.
TEST_F(ChangedOnDiskTest, ADeletedFileIsToldOnceAndSavedAgain) {
  Open();
  Type("mine ", 0);
  ASSERT_TRUE(RunOther("rm page.htm"));
  EXPECT_TRUE(SameText(Text(), "mine " + Page().toStdString()));
  ExpectGoneMessage();
  EXPECT_TRUE(Editor->CheckFileOnDisk());
  EXPECT_TRUE(Editor->CheckFileOnDisk());
  Editor->Save();
  EXPECT_TRUE(SameText(Read("page.htm").toStdString(), "mine " + Page().toStdString()));
  EXPECT_FALSE(Editor->Document().Modified());
  EXPECT_TRUE(Editor->CheckFileOnDisk());
}

// Another program that had the file open for writing before it was opened
// here leaves no lease to take; it then cuts the file short. The lost part
// is reported once, not after every paint, and the text, typing included,
// can still be saved under another name.
TEST_F(ChangedOnDiskTest, WithoutALeaseATruncatedFileIsReportedOnceAndCanBeSavedElsewhere) {
  const std::string Name = Write("page.htm", Page());
  QProcess Holder;
  Holder.setWorkingDirectory(Dir.path());
  Holder.start("/bin/sh", {"-c", "exec 3<>page.htm; echo ready; exec sleep 60"});
  ASSERT_TRUE(Holder.waitForReadyRead(10000));
  Editor->SetFileName(Name);
  Type("mine ", 0);
  Prompter.ExpectMessage("Cannot read file \"" + QString::fromStdString(Name) +
                             "\". It has been shortened by another program.\nThe part of the text that could not be "
                             "read shows as zero bytes; please save the text under another name.",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  ASSERT_TRUE(RunOther("truncate -s 10 page.htm"));
  // Both ends of the text are shown; the background count reads the rest.
  QApplication::setActiveWindow(Editor.get());
  Editor->setFocus();
  for (const Qt::Key Key : {Qt::Key_End, Qt::Key_Home, Qt::Key_End}) {
    QTest::keyClick(Editor.get(), Key, Qt::ControlModifier);
    QTest::qWait(20);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return Prompter.Done(); }, 5000));
  for (int I = 0; I < 20; ++I) {
    Editor->update();
    QTest::qWait(20);
  }
  EXPECT_EQ(Prompter.History().size(), 1u) << "told once";
  Editor->SaveToFile(Path("rescued.htm"));
  // Bytes read before the cut may still be had; the rest are zero bytes.
  const QByteArray Rescued = Read("rescued.htm"), Original = Page();
  ASSERT_EQ(Rescued.size(), 5 + Original.size());
  EXPECT_EQ(Rescued.left(15), "mine " + Original.left(10));
  for (qsizetype I = 10; I < Original.size(); ++I)
    if (Rescued[5 + I] != Original[I]) {
      ASSERT_EQ(Rescued[5 + I], '\0') << "at " << I;
    }
  EXPECT_EQ(Rescued.right(1000), QByteArray(1000, '\0'));
  Holder.kill();
  Holder.waitForFinished();
}

// With no room anywhere for a private copy, the lease is given up at once
// (the other program does not wait for the kernel) and the user is told
// plainly what may now be shown.
TEST_F(ChangedOnDiskTest, WithoutRoomForAPrivateCopyTheUserIsTold) {
  test::TSmallFileSystem Small("size=256k");
  if (!Small.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QByteArray OldCache = qgetenv("XDG_CACHE_HOME");
  struct TRestore {
    QByteArray Old;
    ~TRestore() { qputenv("XDG_CACHE_HOME", Old); }
  } Restore{OldCache};
  Write("blocker", "a file, not a directory");
  qputenv("XDG_CACHE_HOME", Dir.filePath("blocker/cache").toLocal8Bit());

  const std::string Name = Small.File("page.htm");
  const QString Quoted = "'" + QString::fromStdString(Name) + "'";
  ASSERT_TRUE(RunOther("head -c 100000 /dev/zero | tr '\\0' x > " + Quoted));
  RunOther("dd if=/dev/zero of='" + QString::fromStdString(Small.File("filler")) + "' bs=4k status=none || true");
  Editor->SetFileName(Name);
  Prompter.ExpectMessage("The text of " + QString::fromStdString(Name) +
                             " is read from a file that another program is changing, and no private copy of it "
                             "could be made (No space left on device).\nThis window may show the other program's "
                             "bytes; please save the text under another name.",
                         TMsgDlgType::mtWarning, mbOK, TModalResult::mrOk);
  QElapsedTimer Clock;
  Clock.start();
  EXPECT_TRUE(RunOther("printf XXXX | dd of=" + Quoted + " bs=1 seek=50000 conv=notrunc status=none"));
  EXPECT_LT(Clock.elapsed(), 10000);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Prompter.Done(); }, 5000));
}

}  // namespace
}  // namespace vesnor
