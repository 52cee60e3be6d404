/*
 * Tests how TLinesViewer saves through the text layer and how a find dialog is kept off a search
 * hit. Each save test gets a fresh temporary directory and a viewer holding "first" and "second".
 * The tests check the written bytes, the progress reports, the busy state, the permissions and
 * that no other file is left in the directory, including after a failed write or a path that
 * cannot be created. The last test shows a real widget and dialog and checks where
 * KeepClearOfCaret places the dialog when the search hit has room above it, has no room above it,
 * or is not found.
 */
#include "LinesOnlyViewer.h"

#include "ScriptedPrompter.h"
#include "editor/SearchDialogPlace.h"
#include "platform/SafeFileWriter.h"
#include "textengine/TextErrors.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace vesnor {
namespace {

using test::TLinesOnlyViewer;

QByteArray ReadAll(const QString& name) {
  QFile file(name);
  // A file that cannot be opened reads as "<missing>", so a comparison fails with a visible value
  // instead of matching empty content.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& name, const QByteArray& bytes) {
  QFile file(name);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class LinesViewerSaveTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so Prompter exists before the viewer that takes it,
  // and the viewer is destroyed first.
  LinesViewerSaveTest() : View(std::make_unique<TLinesOnlyViewer>(Prompter)) { View->SetLines({"first", "second"}); }
  QString Path(const QString& name) const { return Dir.filePath(name); }
  std::string Std(const QString& s) const { return s.toStdString(); }

  QTemporaryDir Dir;
  test::TScriptedPrompter Prompter;
  std::unique_ptr<TLinesOnlyViewer> View;
};

TEST_F(LinesViewerSaveTest, WritesTheTextInBusyMode) {
  std::vector<std::pair<int, int>> progress;
  View->OnProgressEvent = [&](TLinesViewer*, std::int32_t done, std::int32_t total, bool&) {
    progress.emplace_back(done, total);
  };
  View->SaveToFile(Std(Path("new.htm")));
  EXPECT_EQ(ReadAll(Path("new.htm")), "first\r\nsecond");
  EXPECT_TRUE(View->BusyDuringSave);
  EXPECT_FALSE(View->EditorState() & esBusy);
  // Progress runs from 0 to the text size, 13 = 5 + 2 + 6 characters for "first\r\nsecond".
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 13}, {13, 13}}));
  // Only the target remains in the directory, so no working file is left behind by the save.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"new.htm"});
}

TEST_F(LinesViewerSaveTest, ReplacesAnExistingFileKeepingItsPermissions) {
  WriteAll(Path("page.htm"), "old content that is longer than the new");
  QFile::setPermissions(Path("page.htm"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
  const auto before = QFile::permissions(Path("page.htm"));
  View->SaveToFile(Std(Path("page.htm")));
  EXPECT_EQ(ReadAll(Path("page.htm")), "first\r\nsecond");
  // The mode bits set before the save must come through the replacement unchanged.
  EXPECT_EQ(QFile::permissions(Path("page.htm")), before);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"page.htm"});
}

TEST_F(LinesViewerSaveTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteAll(Path("page.htm"), "old content");
  View->FailSave = true;
  // The write fails after part of the text has gone out, yet the old content must survive whole
  // and busy mode must have been left.
  EXPECT_THROW(View->SaveToFile(Std(Path("page.htm"))), EWriteError);
  EXPECT_EQ(ReadAll(Path("page.htm")), "old content");
  EXPECT_FALSE(View->EditorState() & esBusy);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{"page.htm"});
}

TEST_F(LinesViewerSaveTest, AnImpossibleNameNamesTheFileTheDirectoryAndTheReason) {
  // "plain" is a regular file, so the directory part of "plain/page.htm" cannot hold a new file.
  WriteAll(Path("plain"), "a file, not a directory");
  try {
    View->SaveToFile(Std(Path("plain/page.htm")));
    FAIL();
  } catch (const ESaveError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot save \"" + Std(Path("plain/page.htm")) +
                                         "\": no file can be created in the directory \"" + Std(Path("plain")) +
                                         "\" (Not a directory)");
  }
  EXPECT_FALSE(View->EditorState() & esBusy);
}

// A search tells where the caret's row is; a find dialog over it moves out of the way.
TEST(LinesViewerSearchDialog, MovesOffTheFoundText) {
  test::TScriptedPrompter prompter;
  TLinesOnlyViewer view(prompter);
  // 400 pixels wide and twenty rows of 16 pixels at global position (100, 100).
  view.setGeometry(100, 100, 400, 20 * 16);
  view.show();
  std::vector<std::string> lines(40, "filler");
  lines[5] = "find me";
  view.SetLines(lines);
  view.SetSearchText("me");
  view.SetSearchOptions(1);

  QDialog dialog;
  dialog.setGeometry(110, 100 + 5 * view.LineHeight() - 20, 200, 60);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const TSearchHit hit = view.SearchAgain();
  ASSERT_TRUE(hit.Found);
  const QPoint caret = view.mapToGlobal(QPoint(view.CaretX(), view.CaretRow() * view.LineHeight()));
  // The hit reports the caret as a one-pixel-wide rectangle one row high, in global coordinates.
  EXPECT_EQ(hit.Caret, QRect(caret, QSize(1, view.LineHeight())));
  KeepClearOfCaret(dialog, hit);
  EXPECT_FALSE(dialog.frameGeometry().contains(caret));
  // There is room above the row, so the dialog is moved just above it and keeps its size.
  EXPECT_EQ(dialog.frameGeometry().bottom(), caret.y() - 1);  // just above the row
  EXPECT_EQ(dialog.size(), QSize(200, 60));

  // A dialog taller than the room above the row goes just below it.
  view.MoveCaretToLine(0);
  view.SetCaretColumn(0);
  dialog.setGeometry(110, 100, 200, 300);
  const TSearchHit first = view.SearchAgain();
  ASSERT_TRUE(first.Found);
  KeepClearOfCaret(dialog, first);
  EXPECT_EQ(dialog.frameGeometry().top(), caret.y() + view.LineHeight() + 1);

  // Nothing found: the dialog stays where it is, over the caret.
  dialog.setGeometry(110, 100, 200, 300);
  const QRect before = dialog.frameGeometry();
  // A hit that was not found leaves the dialog where it is, even though it covers the caret.
  KeepClearOfCaret(dialog, TSearchHit{false, first.Caret});
  EXPECT_EQ(dialog.frameGeometry(), before);
}

}  // namespace
}  // namespace vesnor
