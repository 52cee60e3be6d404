// One program per settings directory: the first start runs, a later one with
// the same directory hands its files over; real local sockets and lock files.
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace vesnor {
namespace {

using namespace std::chrono_literals;
using TStartResult = TSingleInstance::TStartResult;

// Each test gets a fresh settings directory, so no test meets another test's running program; as
// OtherSettingsDirectoriesNeverMeet shows, programs with different directories never meet.
class SingleInstanceTest : public ::testing::Test {
 protected:
  QTemporaryDir Settings;

  // A later start in a thread of its own, as another process would be, while
  // this thread's event loop serves the running program.
  static TStartResult StartLater(const QString& settingsDir, const QStringList& files,
                                 std::chrono::milliseconds answerTime = 5s, bool serve = true) {
    // The lambda captures settingsDir and files by reference. That holds because this function
    // does not return until get() has collected the result of the later start's Start call.
    auto later = std::async(std::launch::async, [&] { return TSingleInstance(settingsDir).Start(files, answerTime); });
    // With serve, this thread runs its event loop in 5 ms steps until the later start finishes, so
    // the running program here can accept the connection and read the files. Without serve, get()
    // blocks this thread and nothing is read, which is how a busy program is made.
    if (serve)
      while (later.wait_for(0ms) != std::future_status::ready) QTest::qWait(5);
    return later.get();
  }
};

// The first Start returns srRunning. Each later start with the same directory returns
// srHandedOver, and the spy records one FilesReceived whose first argument is the list.
TEST_F(SingleInstanceTest, LaterStartHandsItsFilesToTheRunningProgram) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  QSignalSpy received(&running, &TSingleInstance::FilesReceived);

  // The names hold non-ASCII letters, a blank and a newline, and the list must arrive exactly as
  // sent.
  const QStringList files{"/web/a.htm", QString::fromUtf8("/web/d\u00e9j\u00e0 vu.htm"), "/web/new\nline.htm"};
  EXPECT_EQ(StartLater(Settings.path(), files), TStartResult::srHandedOver);
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 2000));
  // takeFirst empties the spy again, so the wait for count 1 below counts only the next start's
  // signal.
  EXPECT_EQ(received.takeFirst().at(0).toStringList(), files);

  // And the next one too, with no files at all.
  EXPECT_EQ(StartLater(Settings.path(), {}), TStartResult::srHandedOver);
  // An empty file list is still delivered as one signal, carrying an empty list.
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 2000));
  EXPECT_EQ(received.takeFirst().at(0).toStringList(), QStringList());
}

// "/sub/../" spells the settings directory another way. A hand-over here means both spellings lead
// to the same running program.
TEST_F(SingleInstanceTest, SameDirectoryByAnotherNameIsTheSameProgram) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  QDir().mkdir(Settings.path() + "/sub");
  EXPECT_EQ(StartLater(Settings.path() + "/sub/../", {"/a.htm"}), TStartResult::srHandedOver);
}

TEST_F(SingleInstanceTest, OtherSettingsDirectoriesNeverMeet) {
  QTemporaryDir other;
  TSingleInstance first(Settings.path());
  TSingleInstance second(other.path());
  EXPECT_EQ(first.Start({}, 5s), TStartResult::srRunning);
  EXPECT_EQ(second.Start({}, 5s), TStartResult::srRunning);
  EXPECT_NE(first.ServerName(), second.ServerName());
}

// The server name is a path on disk: the socket file exists, its name begins with vesnor-, the
// user id and a dash, and its folder grants nothing to group or others.
TEST_F(SingleInstanceTest, SocketIsTheUsersAlone) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  const QFileInfo socket(running.ServerName());
  EXPECT_TRUE(socket.exists());
  EXPECT_TRUE(socket.fileName().startsWith(QStringLiteral("vesnor-%1-").arg(::getuid())));
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  EXPECT_EQ(QFileInfo(socket.absolutePath()).permissions() & others, QFile::Permissions());
}

TEST_F(SingleInstanceTest, ProgramThatDoesNotAnswerInTimeIsReported) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  // This thread is busy and reads nothing meanwhile.
  const auto before = std::chrono::steady_clock::now();
  // The running program is never read, so the later start reports srNoAnswer. The 3 s bound checks
  // that it gives up after roughly its 300 ms answer time.
  EXPECT_EQ(StartLater(Settings.path(), {"/a.htm"}, 300ms, false), TStartResult::srNoAnswer);
  EXPECT_LT(std::chrono::steady_clock::now() - before, 3s);
}

TEST_F(SingleInstanceTest, ProgramThatHoldsTheLockButNeverListensIsReported) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  // Its socket gone, as if it had never got to listen.
  QLocalServer::removeServer(running.ServerName());
  // The lock is still held by running, but with the socket file removed the later start has
  // nothing to connect to. It reports srNoAnswer rather than taking over.
  EXPECT_EQ(StartLater(Settings.path(), {"/a.htm"}, 300ms), TStartResult::srNoAnswer);
}

TEST_F(SingleInstanceTest, LockAndSocketOfAVanishedProgramAreTakenOver) {
  // This instance is never started; it only yields the server name, so the lock file and socket
  // path can be laid down before any program runs.
  const QString name = TSingleInstance(Settings.path()).ServerName();
  // A lock naming a process that is gone, and the socket it listened on,
  // left behind as by a program that was killed.
  QFile lock(name + ".lock");
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  // Three lines go into the lock: a process number, the program's name and this machine's host
  // name.
  lock.write("2147483646\nvesnor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  lock.close();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(name);
  // sun_path needs room for the terminating zero, which address{} already zeroed, hence the strict
  // less-than.
  ASSERT_LT(std::size_t(path.size()), sizeof(address.sun_path));
  std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
  // Binding without listening and then closing leaves a socket file on disk that nobody answers
  // on.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(fd);
  ASSERT_TRUE(QFileInfo::exists(name));

  TSingleInstance running(Settings.path());
  // Start must take over both the stale lock and the stale socket file; the hand-over that follows
  // shows it really listens.
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  EXPECT_EQ(StartLater(Settings.path(), {"/a.htm"}), TStartResult::srHandedOver);
}

// A client sending 64 bytes that are not a hand-over is disconnected, no files are reported, and a
// proper start afterwards is still served.
TEST_F(SingleInstanceTest, StrangerOnTheSocketIsDroppedAndTheNextStartServed) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  QSignalSpy received(&running, &TSingleInstance::FilesReceived);
  QLocalSocket stranger;
  stranger.connectToServer(running.ServerName());
  ASSERT_TRUE(stranger.waitForConnected(2000));
  stranger.write(QByteArray(64, 'x'));
  stranger.flush();
  EXPECT_TRUE(QTest::qWaitFor([&] { return stranger.state() == QLocalSocket::UnconnectedState; }, 2000));
  EXPECT_EQ(received.count(), 0);
  EXPECT_EQ(StartLater(Settings.path(), {"/a.htm"}), TStartResult::srHandedOver);
}

TEST_F(SingleInstanceTest, RelativeNamesAreNotTaken) {
  TSingleInstance running(Settings.path());
  ASSERT_EQ(running.Start({}, 5s), TStartResult::srRunning);
  QSignalSpy received(&running, &TSingleInstance::FilesReceived);
  EXPECT_EQ(StartLater(Settings.path(), {"a.htm", "/b.htm"}), TStartResult::srHandedOver);
  ASSERT_TRUE(QTest::qWaitFor([&] { return received.count() == 1; }, 2000));
  // Only absolute names are passed on: "a.htm" is dropped and "/b.htm" arrives.
  EXPECT_EQ(received.takeFirst().at(0).toStringList(), QStringList{"/b.htm"});
}

}  // namespace
}  // namespace vesnor
