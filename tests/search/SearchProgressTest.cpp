// The progress of a search over many files as the user sees it: the status
// panel's path field at most every 50 ms, the busy cursor while it runs and
// the normal one again after it, Escape stopping it (the files after the
// stop untouched), other keys refused meanwhile.
#include "search/FindForm.h"
#include "search/SearchCommands.h"
#include "search/SearchMenu.h"
#include "search/SearchTexts.h"

#include "FileSystemFaults.h"
#include "TestFrame.h"
#include "TestHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vesnor::test {
namespace {

bool Busy() { return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor; }

// The scripted prompter, noting whether the busy cursor showed at each message.
class TCursorNotingPrompter : public TPrompter {
 public:
  explicit TCursorNotingPrompter(TPrompter& script) : Script_(script) {}
  std::vector<bool> BusyAtMessage;

  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override {
    BusyAtMessage.push_back(Busy());
    return Script_.MessageDlg(text, type, buttons, caption);
  }
  QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) override {
    return Script_.OpenDialog(request, multiSelect);
  }
  std::optional<QString> SaveDialog(const TFileDialogRequest& request) override { return Script_.SaveDialog(request); }
  std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) override {
    return Script_.SelectDirectory(caption, startDir);
  }
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) override {
    return Script_.ColorDialog(request);
  }
  std::optional<TFontSpec> FontDialog(const TFontSpec& initial) override { return Script_.FontDialog(initial); }
  std::optional<QString> GetString(const TTextRequest& request) override { return Script_.GetString(request); }

 private:
  TPrompter& Script_;
};

// A frame without widgets that keeps every text its path field was given,
// and lets a test act the moment one is shown.
class TStatusFrame : public TTestFrame {
 public:
  std::vector<QString> Paths;
  std::function<void()> OnPath;
  TCursorNotingPrompter Noting{Script()};

  TPrompter& Prompter() override { return Noting; }

 private:
  void SetStatusText(TStatusField field, const QString& text) override {
    if (field != TStatusField::sfPathName) return;
    Paths.push_back(text);
    if (OnPath) OnPath();
  }
};

// A key press waiting in the queue for Target, as a user's key does.
void PostKey(QWidget& Target, Qt::Key key, const QString& text = {}) {
  QCoreApplication::postEvent(&Target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(&Target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

TEST(SearchProgressPump, ShowsWhereTheSearchIsAtMostEvery50MsAndStopsAtEscape) {
  TStatusFrame frame;
  QLineEdit typing;
  typing.show();
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    TSearchProgressPump pump(frame);
    // A search shorter than the interval shows nothing.
    EXPECT_TRUE(pump({"/site/a.htm", 1, 3, 0, 0}));
    EXPECT_TRUE(frame.Paths.empty());
    EXPECT_FALSE(Busy());

    QTest::qSleep(TSearchProgressPump::Interval + 10);
    EXPECT_TRUE(pump({"/site/b.htm", 2, 3, 4096, 10240}));
    EXPECT_EQ(frame.Paths, std::vector<QString>{"Searching /site/b.htm (2 of 3) 40%"});
    EXPECT_TRUE(Busy());
    // Not again before the interval has passed, whatever the file.
    EXPECT_TRUE(pump({"/site/c.htm", 3, 3, 0, 0}));
    EXPECT_EQ(frame.Paths.size(), 1u);

    // Before a message box the normal cursor, until the next report.
    pump.Pause();
    EXPECT_FALSE(Busy());

    // Keys pressed meanwhile: typing is refused, Escape stops the search.
    PostKey(typing, Qt::Key_X, "x");
    PostKey(typing, Qt::Key_Escape);
    QTest::qSleep(TSearchProgressPump::Interval + 10);
    EXPECT_FALSE(pump({"/site/c.htm", 3, 3, 0, 0}));
    EXPECT_EQ(frame.Paths.back(), "Searching /site/c.htm (3 of 3)");
    EXPECT_TRUE(Busy());
    EXPECT_EQ(typing.text(), "");
    // Stopped for good, nothing more shown.
    QTest::qSleep(TSearchProgressPump::Interval + 10);
    EXPECT_FALSE(pump({"/site/d.htm", 4, 4, 0, 0}));
    EXPECT_EQ(frame.Paths.size(), 2u);
  }
  // The path field is given back (no editor window is active) and the cursor restored.
  EXPECT_EQ(frame.Paths.back(), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The main window's Replace over a project of many pages, stopped by Escape
// at the first progress it shows.
class ProjectReplaceProgress : public ::testing::Test {
 protected:
  static constexpr int Pages = 1500;

  // The pages on a file system of their own where one can be mounted: a
  // disk that discards freed blocks takes milliseconds to delete each file.
  void SetUp() override {
    const QString site = Pages_.Mounted() ? QString::fromStdString(Pages_.Path()) : Home.Path("site");
    QDir().mkpath(site);
    Home.WriteFile("VESNOR.INI",
                   "[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Site\r\nRoot=" +
                       site.toUtf8() + "\r\n");
    QByteArray list = "[AllHTML]\r\n";
    const QByteArray text = QByteArray("<p>cat and dog</p>\r\n").repeated(200);
    for (int i = 0; i < Pages; ++i) {
      const QString name = QStringLiteral("page%1.htm").arg(i, 4, 10, QLatin1Char('0'));
      QFile page(site + "/" + name);
      ASSERT_TRUE(page.open(QIODevice::WriteOnly));
      page.write(text);
      list += name.toUtf8() + "=\r\n";
    }
    Home.WriteFile("P1.INI", list);
    Frame.Project().SetSettingsFile(Home.Path("VESNOR.INI"));
    Original = text;
  }

  QString PageName(int i) {
    return Frame.Project().FullPath(QStringLiteral("page%1.htm").arg(i, 4, 10, QLatin1Char('0')));
  }

  // The main window's Replace of cat by cow, without prompt.
  void Replace() {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TReplaceForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      seen = true;
      QTest::keyClicks(dialog->ComboBox1->lineEdit(), "cat");
      QTest::keyClicks(dialog->Edit2, "cow");
      dialog->CheckBox3->setChecked(false);
      QTest::keyClick(dialog->Edit2, Qt::Key_Return);
    });
    ProjectReplace1Click(Frame);
    EXPECT_TRUE(seen);
  }

  TTestHome Home;
  TSmallFileSystem Pages_{"size=64m"};
  TStatusFrame Frame;
  QByteArray Original;
};

TEST_F(ProjectReplaceProgress, EscapeStopsTheRunAndTheFilesAfterItStayUntouched) {
  QLineEdit typing;
  typing.show();
  bool busyWhileShown = false;
  Frame.OnPath = [&] {
    if (Frame.Paths.size() != 1) return;
    busyWhileShown = Busy();
    PostKey(typing, Qt::Key_Escape);
  };
  Replace();
  ASSERT_GE(Frame.Paths.size(), 1u) << "the run ended before its first report";
  EXPECT_TRUE(busyWhileShown);
  // Stopped with no closing message (the scripted prompter fails on any).
  EXPECT_TRUE(Frame.Script().Done());

  // The pages before the stop are replaced with their backups, the rest untouched.
  int replaced = 0;
  while (replaced < Pages && QFile::exists(PageName(replaced).chopped(4) + ".BAK")) ++replaced;
  ASSERT_LT(replaced, Pages);
  for (int i = 0; i < Pages; ++i) {
    QFile page(PageName(i));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray now = page.readAll();
    if (i < replaced) {
      EXPECT_EQ(now, QByteArray(Original).replace("cat", "cow")) << i;
    } else {
      EXPECT_EQ(now, Original) << i;
      EXPECT_FALSE(QFile::exists(PageName(i).chopped(4) + ".BAK")) << i;
    }
    EXPECT_FALSE(QFile::exists(PageName(i).chopped(4) + ".$$$")) << i;
  }
  // The report that stopped it named the first page left untouched.
  EXPECT_TRUE(Frame.Paths.front().startsWith(searchtexts::Progress(PageName(replaced), replaced + 1, Pages, 0, 0)))
      << Frame.Paths.front().toStdString();
  EXPECT_EQ(Frame.Paths.back(), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ProjectReplaceProgress, ARunShowsItsProgressNotOnEveryFile) {
  Frame.Script().ExpectMessage(searchtexts::NotFound("cat", TSearchMode::smProjectFiles), TMsgDlgType::mtInformation,
                               mbOK, TModalResult::mrOk);
  QElapsedTimer clock;
  clock.start();
  Replace();
  const qint64 elapsed = clock.elapsed();
  EXPECT_TRUE(Frame.Script().Done());
  // One report per interval at most, the first after one interval.
  EXPECT_LE(static_cast<qint64>(Frame.Paths.size()), elapsed / TSearchProgressPump::Interval + 1);
  ASSERT_GE(Frame.Paths.size(), 2u) << "the run ended before its first report";
  EXPECT_LT(Frame.Paths.size(), static_cast<std::size_t>(Pages) / 10);
  for (std::size_t i = 0; i + 1 < Frame.Paths.size(); ++i)
    EXPECT_TRUE(Frame.Paths[i].startsWith("Searching " + Frame.Project().RootDir)) << Frame.Paths[i].toStdString();
  EXPECT_EQ(Frame.Paths.back(), "");
  // The closing message shows with the normal cursor.
  EXPECT_EQ(Frame.Noting.BusyAtMessage, std::vector<bool>{false});
  QFile last(PageName(Pages - 1));
  ASSERT_TRUE(last.open(QIODevice::ReadOnly));
  EXPECT_EQ(last.readAll(), QByteArray(Original).replace("cat", "cow"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vesnor::test
