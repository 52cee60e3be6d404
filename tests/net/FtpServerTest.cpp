// The FTP client against a real FTP server (pyftpdlib) on 127.0.0.1.
#include "NetTestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::ReadFile;
using test::TFtpRecorder;
using test::TFtpServerProcess;
using test::WaitFor;

// Timeout passed to WaitFor for steps that wait on the real server, including the transfer of
// large files.
constexpr int LongWait = 20000;

class FtpServerTest : public ::testing::Test {
 protected:
  // Starts a server process with the given fault and threshold and points the client at its port;
  // an ASSERT here only leaves this helper, so the calling test continues after a failed start.
  void StartServer(const QString& fault = "none", int after = 65536) {
    server = std::make_unique<TFtpServerProcess>(fault, after);
    ASSERT_TRUE(server->Started()) << server->StartError().toStdString();
    test::UseLocalServer(ftp, server->Port());
    ftp.QuitTimeout = 500;
  }
  // Runs one operation and waits for its completion.
  void Run(const std::function<void()>& operation) {
    const int ready = log.Ready;
    operation();
    ASSERT_TRUE(WaitFor([&] { return log.Ready > ready; }, LongWait)) << Trace().toStdString();
  }
  // Lists every recorded info with its extra text, then the event order, for failure messages.
  QString Trace() const {
    QString text;
    for (const auto& [info, addInfo] : log.Infos) text += QString("%1 %2\n").arg(info).arg(addInfo);
    return text + log.Order.join(", ");
  }
  void Login() {
    Run([this] { ftp.Connect(); });
    ASSERT_EQ(ftp.Status(), ftpStatusLoggedIn);
    ASSERT_TRUE(log.SuccessAtReady);
  }
  // Compares against the quit count taken before Quit, so earlier quits in the same test do not
  // satisfy the wait.
  void QuitAndWait() {
    const int quits = log.Quits;
    ftp.Quit();
    ASSERT_TRUE(WaitFor([&] { return log.Quits > quits; }, LongWait));
    EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
  }
  QString Local(const QString& name) { return local.path() + "/" + name; }

  QTemporaryDir local;
  std::unique_ptr<TFtpServerProcess> server;
  // Declared before log so the recorder is built after the client it attaches to and destroyed
  // before it.
  TFtp ftp;
  TFtpRecorder log{ftp};
};

// One session covering login, a directory change, stores of several sizes and a quit, followed by
// a second login on the same client.
TEST_F(FtpServerTest, LogsInDetectsTheSystemChangesDirectoryStoresAndQuits) {
  StartServer();
  ASSERT_TRUE(QDir(server->Root()).mkdir("www"));
  Login();
  // The server's FEAT answer leads the client to send OPTS UTF8 ON and mark the server as UTF-8.
  EXPECT_EQ(log.Commands, (QStringList{"USER user", "PASS secret", "SYST", "FEAT", "OPTS UTF8 ON"}));
  EXPECT_TRUE(ftp.ServerUtf8());
  EXPECT_TRUE(log.HasInfo(ftpInfoConnected, "127.0.0.1"));
  EXPECT_TRUE(log.HasInfo(ftpInfoLoggedIn, "Logged in"));
  EXPECT_EQ(ftp.ServerType, ftpstUNIX);
  EXPECT_EQ(log.Order, (QStringList{"ready", "loggedin"}));

  Run([this] { ftp.ChangeDirectory("www"); });
  EXPECT_TRUE(log.SuccessAtReady);
  // A successful directory change is kept as the directory to enter at the next login.
  EXPECT_EQ(ftp.InitialDirectory, "www");
  EXPECT_EQ(log.Order.last(), "changed");

  struct Row {
    const char* name;
    qsizetype size;
  };
  const Row rows[] = {
      {"empty.htm", 0}, {"one-block.htm", 2048}, {"three-blocks.htm", 5000}, {"big.bin", 10 * 1024 * 1024}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const QByteArray bytes = test::Pattern(row.size);
    ASSERT_TRUE(test::WriteFile(Local(row.name), bytes));
    ftp.LocalFile = Local(row.name);
    ftp.RemoteFile = row.name;
    log.Clear();
    Run([this] { ftp.StoreFile(); });
    EXPECT_TRUE(log.SuccessAtReady);
    EXPECT_TRUE(log.Errors.empty());
    EXPECT_EQ(log.Order, (QStringList{"ready", "stored"}));
    ASSERT_EQ(log.Commands.size(), 3);
    EXPECT_EQ(log.Commands[0], "TYPE I");
    EXPECT_TRUE(log.Commands[1].startsWith("PORT 127,0,0,1,"));
    EXPECT_EQ(log.Commands[2], QString("STOR ") + row.name);
    EXPECT_TRUE(log.HasInfo(ftpInfoDataAccepted, QString::number(row.size)));
    EXPECT_TRUE(log.HasInfo(ftpInfoTransferDone, "Transfer done"));
    // One info 22 per block handed over, then more while the queue empties.
    EXPECT_GE(log.InfoCount(ftpInfoProgress), (row.size + 2047) / 2048);
    EXPECT_EQ(ftp.BytesTransferred(), row.size);
    // The earlier change into www means files land under that directory on the server.
    EXPECT_TRUE(ReadFile(server->Root() + "www/" + row.name) == bytes);
    EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
  }

  log.Clear();
  QuitAndWait();
  EXPECT_EQ(log.Commands, QStringList{"QUIT"});
  EXPECT_TRUE(log.HasInfo(ftpInfoDisconnected, "Disconnected"));
  EXPECT_TRUE(log.HasInfo(ftpInfoAvailable, "Available"));
  EXPECT_TRUE(log.Errors.empty());

  // And the component can log in again.
  log.Clear();
  Login();
  QuitAndWait();
}

// A preset InitialDirectory is entered with CWD as the last step of the login.
TEST_F(FtpServerTest, InitialDirectoryIsEnteredAtLogin) {
  StartServer();
  ASSERT_TRUE(QDir(server->Root()).mkdir("site"));
  ftp.InitialDirectory = "site";
  Login();
  EXPECT_EQ(log.Commands.last(), "CWD site");
  EXPECT_TRUE(log.Errors.empty());
  QuitAndWait();
}

// Changing into a missing directory completes with ftpErrRefused; after MakeDirectory the same
// change succeeds and later stores land in it.
TEST_F(FtpServerTest, ARefusedDirectoryIsMadeAndThenEntered) {
  StartServer();
  Login();
  Run([this] { ftp.ChangeDirectory("pages"); });
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(log.LastErrorAtReady, ftpErrRefused);
  EXPECT_TRUE(WaitFor([&] { return !log.Errors.empty(); }));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrRefused});
  EXPECT_EQ(log.Order.mid(log.Order.size() - 3), (QStringList{"error 29 Error", "ready", "changed"}));

  Run([this] { ftp.MakeDirectory("pages"); });
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(log.Order.last(), "created");
  Run([this] { ftp.ChangeDirectory("pages"); });
  EXPECT_TRUE(log.SuccessAtReady);
  // The first five commands are the login's (USER, PASS, SYST, FEAT, OPTS UTF8 ON).
  EXPECT_EQ(log.Commands.mid(5), (QStringList{"CWD pages", "MKD pages", "CWD pages"}));

  ASSERT_TRUE(test::WriteFile(Local("a.htm"), "<p>a</p>"));
  ftp.LocalFile = Local("a.htm");
  ftp.RemoteFile = "a.html";
  Run([this] { ftp.StoreFile(); });
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(ReadFile(server->Root() + "pages/a.html"), "<p>a</p>");
  QuitAndWait();
}

// A wrong password is denied, the client sends QUIT itself and becomes available, and the right
// password then logs in on the same client.
TEST_F(FtpServerTest, AWrongPasswordIsDeniedAndTheSessionQuits) {
  StartServer();
  ftp.UserPassword = "wrong";
  ftp.Connect();
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }, LongWait));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrAccessDenied});
  EXPECT_TRUE(log.HasInfo(ftpInfoAccessDenied, "Access Denied"));
  EXPECT_EQ(log.Commands, (QStringList{"USER user", "PASS wrong", "QUIT"}));
  EXPECT_EQ(log.Order, (QStringList{"error 15 Error", "ready", "quit"}));
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);

  // Available again: the right password logs in.
  log.Clear();
  ftp.UserPassword = "secret";
  Login();
  QuitAndWait();
}

// No server is started; the .invalid name never resolves, so the lookup fails with
// ftpErrHostNotFound and the session ends.
TEST_F(FtpServerTest, AnUnknownHostIsError6) {
  ftp.SetFtpServer("no-such-host.invalid");
  ftp.Connect();
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrHostNotFound});
  EXPECT_EQ(log.InfoCount(ftpInfoHostNotFound), 1);
  EXPECT_EQ(log.Order, (QStringList{"error 6 Error", "ready", "quit"}));
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
}

// Nothing listens on the port, so the connection is refused with ftpErrSocket before any connected
// info or command.
TEST_F(FtpServerTest, ARefusedConnectionIsError11AndNeverConnected) {
  ftp.SetFtpServer("127.0.0.1");
  ftp.FtpPort = test::UnusedPort();
  ftp.Connect();
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrSocket});
  EXPECT_EQ(log.InfoCount(ftpInfoSocketError), 1);
  EXPECT_EQ(log.InfoCount(ftpInfoConnected), 0);
  EXPECT_TRUE(log.Commands.isEmpty());
  EXPECT_EQ(log.Order, (QStringList{"error 11 Error", "ready", "quit"}));
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
}

// Faults of the server during a store: each ends in a clean error, nothing
// hangs, and the component can start a new session after OnFtpQuit.
struct TFaultRow {
  const char* name;
  const char* fault;
  int expectedError;
};

class FtpServerFaultTest : public FtpServerTest, public ::testing::WithParamInterface<TFaultRow> {};

// The fault strikes after 256 KiB of a 4 MiB store; the store must fail with the row's error and
// no transfer-done, after which the client must become available with its listener closed and a
// new session must store a small file.
TEST_P(FtpServerFaultTest, EndsCleanlyAndIsUsableAgain) {
  const TFaultRow& row = GetParam();
  StartServer(row.fault, 256 * 1024);
  Login();
  ASSERT_TRUE(test::WriteFile(Local("big.bin"), test::Pattern(4 * 1024 * 1024)));
  ftp.LocalFile = Local("big.bin");
  ftp.RemoteFile = "big.bin";
  Run([this] { ftp.StoreFile(); });
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(log.LastErrorAtReady, row.expectedError);
  ASSERT_TRUE(WaitFor([&] { return !log.Errors.empty(); }));
  EXPECT_EQ(log.Errors.front(), row.expectedError);
  // The file did not arrive whole: no transfer is reported done.
  EXPECT_FALSE(log.HasInfo(ftpInfoTransferDone, "Transfer done"));

  // A dropped control connection may already have ended the session; otherwise Quit ends it.
  if (ftp.Status() != ftpStatusAvailable) QuitAndWait();
  ASSERT_TRUE(WaitFor([&] { return log.Quits >= 1 && ftp.Status() == ftpStatusAvailable; }, LongWait));
  EXPECT_EQ(ftp.Data().Listener().Handle(), TStSocket::InvalidSocket);

  // A new session works (the fault only strikes large transfers).
  log.Clear();
  Login();
  ASSERT_TRUE(test::WriteFile(Local("small.htm"), "small"));
  ftp.LocalFile = Local("small.htm");
  ftp.RemoteFile = "small.htm";
  Run([this] { ftp.StoreFile(); });
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(ReadFile(server->Root() + "small.htm"), "small");
  QuitAndWait();
}

// Dropping the data connection is reported as a refused store, dropping the control connection as
// a lost connection.
INSTANTIATE_TEST_SUITE_P(Faults, FtpServerFaultTest,
                         ::testing::Values(TFaultRow{"DataConnectionClosedEarly", "drop_data", ftpErrRefused},
                                           TFaultRow{"ControlConnectionDropped", "drop_control", ftpErrNotConnected}),
                         [](const auto& info) { return std::string(info.param.name); });

// Replies that arrive in unusual ways still make a whole session.
class FtpServerReplyTest : public FtpServerTest, public ::testing::WithParamInterface<const char*> {};

// Runs a full login, store and quit with the server in each reply mode named below, and expects it
// to succeed without errors.
TEST_P(FtpServerReplyTest, ASessionStillWorks) {
  StartServer(GetParam());
  Login();
  EXPECT_EQ(ftp.ServerType, ftpstUNIX);
  ASSERT_TRUE(test::WriteFile(Local("page.htm"), test::Pattern(5000)));
  ftp.LocalFile = Local("page.htm");
  ftp.RemoteFile = "page.html";
  Run([this] { ftp.StoreFile(); });
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_TRUE(ReadFile(server->Root() + "page.html") == test::Pattern(5000));
  QuitAndWait();
  EXPECT_TRUE(log.Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, FtpServerReplyTest, ::testing::Values("byte_replies", "slow_replies"));

// The server ignores QUIT in one row and CWD in the other; Quit must still end the session through
// QuitTimeout, even while the unanswered CWD keeps the client busy.
TEST_F(FtpServerTest, QuitEndsTheSessionWhenTheServerGoesSilent) {
  struct Row {
    const char* fault;
    bool busy;
  };
  for (const Row row : {Row{"silent_quit", false}, Row{"silent_cwd", true}}) {
    SCOPED_TRACE(row.fault);
    StartServer(row.fault);
    log.Clear();
    Login();
    if (row.busy) {
      ftp.ChangeDirectory("nowhere");
      test::Settle(200);
      ASSERT_EQ(ftp.Status(), ftpStatusBusy);  // the server never answers
    }
    QuitAndWait();
    EXPECT_EQ(log.Commands.last(), "QUIT");
    EXPECT_TRUE(log.HasInfo(ftpInfoDisconnected, "Disconnected"));
    // Available again (ChangeDirectory recorded its directory for the next login).
    log.Clear();
    // The unanswered CWD was still recorded as the next login's directory, which would send a CWD
    // to a missing directory.
    ftp.InitialDirectory.clear();
    Login();
    // Stopping the server before this quit makes it end against a server that is gone.
    server.reset();
    ftp.QuitTimeout = 500;
    QuitAndWait();
  }
}

}  // namespace
}  // namespace vesnor
