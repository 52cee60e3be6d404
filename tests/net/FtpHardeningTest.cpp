// The FTP client where servers and networks misbehave: replies ended by a
// bare LF, names that would smuggle in a second command, UTF-8 names, passive
// mode with its fallback, transfers the server does not confirm, and servers
// or data connections that fall silent.
#include "ScriptedSession.h"

#include <QDir>
#include <QMap>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::Settle;
using test::TFtpRecorder;
using test::TScriptedPeer;
using test::WaitFor;

// Milliseconds: the expected time-out messages below read 0.3 seconds for it.
constexpr int ShortTimeout = 300;

// Builds on the scripted session. The ftp client talks to the scripted peer, which answers each
// command from replies, and log records the client's events.
class FtpHardeningTest : public test::TScriptedSessionTest {
 protected:
  // Logs in and forgets what the login said and sent.
  void LoginQuietly(const QByteArray& greeting = "220 ready\r\n") {
    Login(greeting);
    // Clearing both the log and the peer's commands leaves the later checks seeing only the
    // operation under test.
    log.Clear();
    peer.Commands.clear();
  }
};

TEST_F(FtpHardeningTest, RepliesEndedByABareLineFeedAreUnderstood) {
  // Every scripted reply loses its CR, so each line the client reads ends in a bare LF. The
  // multi-line greeting and FEAT reply below are written the same way.
  for (auto& reply : replies) reply.replace("\r\n", "\n");
  replies["FEAT"] = "211-Features:\n UTF8\n211 End\n";
  replies["OPTS"] = "200 UTF8 on\n";
  LoginQuietly("220-two\n220 lines\n");
  // ServerUtf8 comes out true, which shows the multi-line FEAT reply was split into its lines
  // without any CR.
  EXPECT_TRUE(ftp.ServerUtf8());
  ftp.ChangeDirectory("www");
  ASSERT_TRUE(WaitFor([&] { return log.Ready == 1; }));
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(log.Replies, QStringList{"250 changed"});
}

TEST_F(FtpHardeningTest, NamesWithALineBreakAreRefusedBeforeAnythingIsSent) {
  LoginQuietly();
  const QString file = LocalFile("a.htm", "a");
  struct Row {
    const char* name;
    std::function<void(const QString&)> operation;
  };
  const Row operations[] = {
      {"CWD", [&](const QString& name) { ftp.ChangeDirectory(name); }},
      {"MKD", [&](const QString& name) { ftp.MakeDirectory(name); }},
      {"STOR",
       [&](const QString& name) {
         ftp.LocalFile = file;
         ftp.RemoteFile = name;
         ftp.StoreFile();
       }},
  };
  for (const Row& row : operations) {
    // Each operation gets three names: CR LF, LF alone and CR alone, each placed before a second
    // command.
    for (const QString& name : {QString("x\r\nDELE index.html"), QString("x\nDELE a"), QString("x\rDELE a")}) {
      SCOPED_TRACE(std::string(row.name) + " " + name.toStdString());
      log.Clear();
      row.operation(name);
      ASSERT_TRUE(WaitFor([&] { return log.Ready == 1; }));
      // The refusal is immediate: one ftpErrBadName, one failed completion, no command logged, and
      // the session stays logged in.
      EXPECT_EQ(log.Errors, std::vector<int>{ftpErrBadName});
      EXPECT_FALSE(log.SuccessAtReady);
      EXPECT_TRUE(log.Commands.isEmpty());
      EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
    }
  }
  // The pause gives any bytes that did leave time to reach the peer before its command list is
  // checked.
  Settle(50);
  EXPECT_TRUE(peer.Commands.isEmpty());

  // Login values too: the session does not even start.
  TFtp other;
  TFtpRecorder otherLog(other);
  other.SetFtpServer("127.0.0.1");
  // Nothing listens on this port, so trying to connect would fail with a different error. Getting
  // ftpErrBadName, an available status and no connected event shows the password was refused
  // before connecting.
  other.FtpPort = test::UnusedPort();
  other.UserPassword = "secret\r\nDELE index.html";
  other.Connect();
  ASSERT_TRUE(WaitFor([&] { return !otherLog.Errors.empty(); }));
  EXPECT_EQ(otherLog.Errors, std::vector<int>{ftpErrBadName});
  EXPECT_EQ(other.Status(), ftpStatusAvailable);
  EXPECT_EQ(otherLog.InfoCount(ftpInfoConnected), 0);
}

TEST_F(FtpHardeningTest, Utf8IsSwitchedOnWhereTheServerListsItAndNamesGoOutAsUtf8) {
  struct Row {
    const char* name;
    QByteArray feat;
    QByteArray opts;
    bool utf8;
    QList<QByteArray> login;
  };
  // The second row lists utf8 in lower case and gets a 501 for OPTS, yet ServerUtf8 is still true;
  // it follows the FEAT listing, not the OPTS reply. When FEAT lacks UTF8 or is refused, no OPTS
  // is sent.
  const Row rows[] = {
      {"listed",
       "211-Features:\r\n MDTM\r\n UTF8\r\n211 End\r\n",
       "200 ok\r\n",
       true,
       {"USER user", "PASS secret", "SYST", "FEAT", "OPTS UTF8 ON"}},
      {"listed, option refused",
       "211-Features:\r\n utf8\r\n211 End\r\n",
       "501 no\r\n",
       true,
       {"USER user", "PASS secret", "SYST", "FEAT", "OPTS UTF8 ON"}},
      {"not listed", "211-Features:\r\n MDTM\r\n211 End\r\n", "", false, {"USER user", "PASS secret", "SYST", "FEAT"}},
      {"FEAT unknown", "500 what\r\n", "", false, {"USER user", "PASS secret", "SYST", "FEAT"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row has its own peer and client, so every row goes through a full login after its own
    // greeting.
    TScriptedPeer rowPeer;
    TFtp rowFtp;
    TFtpRecorder rowLog(rowFtp);
    test::UseLocalServer(rowFtp, rowPeer.Port());
    QMap<QByteArray, QByteArray> rowReplies = replies;
    rowReplies["FEAT"] = row.feat;
    rowReplies["OPTS"] = row.opts;
    // Replies are looked up by the command's first word, so "OPTS UTF8 ON" gets the row's OPTS
    // reply.
    rowPeer.OnCommand = [&](const QByteArray& line) { rowPeer.Send(rowReplies.value(line.split(' ').first())); };
    rowFtp.Connect();
    ASSERT_TRUE(WaitFor([&] { return rowPeer.HasClient(); }));
    rowPeer.Send("220 hi\r\n");
    ASSERT_TRUE(WaitFor([&] { return rowLog.Ready == 1; }));
    EXPECT_TRUE(rowLog.SuccessAtReady);
    EXPECT_EQ(rowPeer.Commands, row.login);
    EXPECT_EQ(rowFtp.ServerUtf8(), row.utf8);

    // In every row the name goes out as UTF-8 bytes, even where the server did not list UTF8. The
    // log keeps the text as characters.
    rowFtp.ChangeDirectory(QString::fromUtf8("Übung ñ"));
    ASSERT_TRUE(WaitFor([&] { return rowLog.Ready == 2; }));
    EXPECT_EQ(rowPeer.Commands.last(), QByteArray("CWD \xC3\x9C"
                                                  "bung \xC3\xB1"));
    EXPECT_EQ(rowLog.Commands.last(), QString::fromUtf8("CWD Übung ñ"));
  }
}

TEST_F(FtpHardeningTest, OnlyATransferTheServerConfirmsIsDone) {
  struct Row {
    const char* name;
    QByteArray finalReply;
    bool done;
    std::vector<int> errors;
  };
  const Row rows[] = {
      {"confirmed", "226 complete\r\n", true, {}},
      {"refused after the data", "451 local error\r\n", false, {ftpErrRefused}},
  };
  LoginQuietly();
  ftp.LocalFile = LocalFile("page.htm", test::Pattern(50000));
  ftp.RemoteFile = "page.html";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    // Reset for each row, so the size check counts only this store's data.
    peer.DataReceived.clear();
    peer.DataClosed = false;
    ftp.StoreFile();
    ASSERT_TRUE(WaitFor([&] { return peer.DataReceived.size() == 50000; }));
    // The short pause would let an early completion show up before the expectations run.
    Settle(50);
    // Everything has left, but the server has not said so yet.
    EXPECT_FALSE(log.HasInfo(ftpInfoTransferDone, "Transfer done"));
    EXPECT_EQ(log.Ready, 0);
    peer.Send(row.finalReply);
    ASSERT_TRUE(WaitFor([&] { return log.Ready == 1; }));
    EXPECT_EQ(log.HasInfo(ftpInfoTransferDone, "Transfer done"), row.done);
    EXPECT_EQ(log.SuccessAtReady, row.done);
    // This lets an error that arrives just after the completion still be counted.
    Settle(20);
    EXPECT_EQ(log.Errors, row.errors);
    // Either way the session stays logged in: a refused transfer ends only the operation.
    EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
  }
}

// Each silent party ends the session after the time-out with error 31 and
// says what it waited for.
enum class TSilence { Greeting, Command, DataNeverOpens, DataStops };

struct TSilenceRow {
  const char* name;
  TSilence silence;
  const char* text;
};

void PrintTo(const TSilenceRow& row, std::ostream* os) { *os << row.name; }

// Runs the four silences against the hardening fixture's peer and client.
class FtpTimeoutTest : public FtpHardeningTest, public ::testing::WithParamInterface<TSilenceRow> {};

TEST_P(FtpTimeoutTest, EndsTheSessionWithError31) {
  const TSilenceRow& row = GetParam();
  ftp.Timeout = ShortTimeout;
  // With no CWD reply, the peer stays silent after CWD, which the Command row relies on. The other
  // rows never send CWD.
  replies.remove("CWD");
  switch (row.silence) {
    case TSilence::Greeting:
      ftp.Connect();
      break;
    case TSilence::Command:
      LoginQuietly();
      ftp.ChangeDirectory("www");
      break;
    case TSilence::DataNeverOpens:
      // Turned off before logging in, for the row whose expected text is that the data connection
      // never opened.
      connectOnStor = false;
      LoginQuietly();
      ftp.LocalFile = LocalFile("a.htm", "a");
      ftp.RemoteFile = "a.htm";
      ftp.StoreFile();
      break;
    case TSilence::DataStops:
      // The peer stops reading, so the 16 MiB file fills the buffers and the data connection
      // stands still.
      peer.ReadsData = false;
      LoginQuietly();
      ftp.LocalFile = LocalFile("big.bin", test::Pattern(16 * 1024 * 1024));
      ftp.RemoteFile = "big.bin";
      ftp.StoreFile();
      break;
  }
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  // The message names the time-out: 300 ms appears as 0.3 seconds.
  EXPECT_TRUE(log.HasInfo(ftpInfoTimeout, row.text)) << log.Infos.back().second.toStdString();
  // Error, completion (with the operation's own event), available: as for any failure.
  ASSERT_GE(log.Order.size(), 3);
  EXPECT_EQ(log.Order.mid(0, 2), (QStringList{"error 31 Error", "ready"}));
  EXPECT_EQ(log.Order.last(), "quit");
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
  if (row.silence == TSilence::DataStops) {
    // Much was handed to the socket; only what left this machine counts as delivered.
    EXPECT_GT(ftp.BytesTransferred(), 0);
    EXPECT_LT(ftp.BytesDelivered(), ftp.BytesTransferred());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Silences, FtpTimeoutTest,
    ::testing::Values(
        TSilenceRow{"Greeting", TSilence::Greeting, "The server has not answered for 0.3 seconds."},
        TSilenceRow{"Command", TSilence::Command, "The server has not answered for 0.3 seconds."},
        TSilenceRow{"DataNeverOpens", TSilence::DataNeverOpens, "The data connection did not open within 0.3 seconds."},
        TSilenceRow{"DataStops", TSilence::DataStops, "The data connection has not moved for 0.3 seconds."}),
    [](const auto& info) { return std::string(info.param.name); });

// Passive mode against the real server: EPSV, or PASV where EPSV is not understood.
TEST(FtpPassiveTest, StoresOverEpsvOrFallsBackToPasvForTheSession) {
  // The first and second lists are the commands of two stores in one session. Once EPSV is
  // refused, the second store goes straight to PASV.
  struct Row {
    const char* fault;
    QStringList first;
    QStringList second;
  };
  const Row rows[] = {
      {"none", {"TYPE I", "EPSV", "STOR one.htm"}, {"TYPE I", "EPSV", "STOR two.htm"}},
      {"refuse_epsv", {"TYPE I", "EPSV", "PASV", "STOR one.htm"}, {"TYPE I", "PASV", "STOR two.htm"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    // The server process plays the named fault, and "none" plays none.
    test::TFtpServerProcess server(row.fault);
    ASSERT_TRUE(server.Started()) << server.StartError().toStdString();
    QTemporaryDir local;
    TFtp ftp;
    TFtpRecorder log(ftp);
    test::UseLocalServer(ftp, server.Port());
    ftp.Passive = true;
    ftp.Connect();
    ASSERT_TRUE(WaitFor([&] { return log.Ready == 1; }));
    for (const auto& [name, commands] : {std::pair{"one.htm", row.first}, std::pair{"two.htm", row.second}}) {
      const QByteArray bytes = test::Pattern(300000);
      ASSERT_TRUE(test::WriteFile(local.path() + "/" + name, bytes));
      ftp.LocalFile = local.path() + "/" + name;
      ftp.RemoteFile = name;
      log.Commands.clear();
      const int ready = log.Ready;
      ftp.StoreFile();
      // Each 300000-byte store to a real server process is allowed up to 20000 ms.
      ASSERT_TRUE(WaitFor([&] { return log.Ready > ready; }, 20000));
      EXPECT_TRUE(log.SuccessAtReady);
      EXPECT_EQ(log.Commands, commands);
      EXPECT_TRUE(test::ReadFile(server.Root() + name) == bytes);
    }
    // After both stores the data socket is closed, so its handle is invalid.
    EXPECT_EQ(ftp.Data().Client().Socket().Handle(), TStSocket::InvalidSocket);
    ftp.QuitTimeout = 500;
    ftp.Quit();
    ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  }
}

TEST(FtpPassiveTest, DataPortsAreReadFromEpsvAndPasvReplies) {
  struct Row {
    const char* reply;
    quint16 epsv;
    quint16 pasv;
  };
  // In EPSV replies the port sits between the last two of the delimiters, any character serving as
  // delimiter; it must fit 16 bits, so 99999 gives 0. In PASV replies the last two of six numbers
  // are the port's high and low bytes: 4*256+6 = 1030 and 255*256+255 = 65535, with or without
  // parentheses. A number over 255, or fewer than six numbers, gives 0. Each parser also gives 0
  // for the other kind of reply.
  const Row rows[] = {
      {"229 Entering Extended Passive Mode (|||6446|)", 6446, 0},
      {"229 Entering Extended Passive Mode (!!!21!)", 21, 0},
      {"229 Entering Extended Passive Mode (|||99999|)", 0, 0},
      {"229 no port here", 0, 0},
      {"227 Entering Passive Mode (192,168,1,5,4,6)", 0, 1030},
      {"227 Entering Passive Mode 10,0,0,1,255,255", 0, 65535},
      {"227 Entering Passive Mode (10,0,0,1,256,1)", 0, 0},
      {"227 (1,2,3,4)", 0, 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(TFtp::EpsvPort(row.reply), row.epsv) << row.reply;
    EXPECT_EQ(TFtp::PasvPort(row.reply), row.pasv) << row.reply;
  }
}

}  // namespace
}  // namespace vesnor
