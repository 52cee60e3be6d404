// The FTP client against a scripted loopback peer that sends chosen replies.
#include "ScriptedSession.h"

#include <QMap>

#include <algorithm>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::Settle;
using test::TFtpRecorder;
using test::TScriptedPeer;
using test::WaitFor;

// Each row feeds one SYST reply and expects a server type; a non-215 reply gives the default type
// even when its text names a system ("502 UNIX …"), matching ignores case, and the rows fix
// precedence where a reply names two systems: "UNIX emulated by CHAMELEON" is Chameleon, "ULTRIX
// UNIX" is ULTRIX, and "VMS VPS" is VmsUcx rather than VMVPS.
TEST(FtpSystTest, ServerTypeFromTheSystReply) {
  struct Row {
    const char* reply;
    TFTPServerType type;
  };
  const Row rows[] = {
      {"215 UNIX Type: L8", ftpstUNIX},
      {"215 unix type: l8", ftpstUNIX},
      {"500 SYST not understood", ftpstDefault},
      {"502 UNIX is not what you think", ftpstDefault},
      {"215 Windows_NT", ftpstDefault},
      {"215 CLIX", ftpstClix},
      {"215 ULTRIX UNIX", ftpstULTRIX},
      {"215 MVS is the operating system of this server", ftpstMVS},
      {"215 QVT", ftpstQVT},
      {"215 NCSA", ftpstNCSA},
      {"215 CHAMELEON", ftpstChameleon},
      {"215 UNIX emulated by CHAMELEON", ftpstChameleon},
      {"215 VMS MULTINET", ftpstVmsMultinet},
      {"215 VMS UCX", ftpstVmsUcx},
      {"215 VM/CMS", ftpstVM},
      {"215 VM VPS", ftpstVMVPS},
      {"215 VMS VPS", ftpstVmsUcx},
      // Only the text from the fifth character is examined.
      {"UNIX", ftpstDefault},
      {"", ftpstDefault},
  };
  for (const Row& row : rows) EXPECT_EQ(TFtp::ServerTypeFromSyst(row.reply), row.type) << row.reply;
}

// PORT takes the address octets and then the port as high byte and low byte; for 1030 that is 1030
// / 256 = 4 and 1030 % 256 = 6, giving "4,6", while 255 and 256 check both sides of the byte
// boundary.
TEST(FtpPortTest, ArgumentInHostPortForm) {
  struct Row {
    const char* address;
    quint16 port;
    const char* argument;
  };
  const Row rows[] = {
      {"192.168.1.5", 1030, "192,168,1,5,4,6"},
      {"127.0.0.1", 65535, "127,0,0,1,255,255"},
      {"10.0.0.1", 255, "10,0,0,1,0,255"},
      {"10.0.0.1", 256, "10,0,0,1,1,0"},
  };
  for (const Row& row : rows) EXPECT_EQ(TFtp::PortArgument(row.address, row.port), QByteArray(row.argument));
}

// A freshly built client is idle and successful with port 21 and binary mode, and its data part
// has already started the socket layer.
TEST(FtpTest, CreatedAvailableWithItsDefaults) {
  TFtp ftp;
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
  EXPECT_EQ(ftp.FtpPort, 21);
  EXPECT_EQ(ftp.TransferMode, TTransferType::BinaryTransfer);
  EXPECT_EQ(ftp.Version(), "TFtp 1.4.1");
  EXPECT_EQ(ftp.Data().Version(), "TFtpData 1.4.1");
  EXPECT_TRUE(ftp.Data().WinsockStarted());
  EXPECT_EQ(ftp.State(), ftpStateNone);
  EXPECT_TRUE(ftp.Success());
}

class FtpScriptedTest : public test::TScriptedSessionTest {};

// The greeting is only complete at a line with code 220 followed by a space, so neither a line
// with another code nor an indented line ends it; no command may go out until then, and the login
// sequence then runs once.
TEST_F(FtpScriptedTest, AMultiLineGreetingIsHandledOnceAtItsLastLine) {
  Open();
  // The third line starts with a different code, so it must be read as text inside the greeting
  // rather than as its end.
  peer.Send("220-Welcome to the scripted server\r\n220-Second line\r\n230 not the end: wrong code\r\n");
  Settle(100);
  EXPECT_TRUE(peer.Commands.isEmpty());
  peer.Send("   indented text\r\n220 Ready\r\n");
  WaitReady(1);
  EXPECT_EQ(peer.Commands, (QList<QByteArray>{"USER user", "PASS secret", "SYST", "FEAT"}));
  // Each reply line is logged on its own, so the first logged entry is the first greeting line.
  EXPECT_EQ(log.Replies.first(), "220-Welcome to the scripted server");
  EXPECT_EQ(ftp.ServerType, ftpstUNIX);
  EXPECT_TRUE(log.HasInfo(ftpInfoLoggedIn, "Logged in"));
  EXPECT_EQ(log.Order, (QStringList{"ready", "loggedin"}));
}

TEST_F(FtpScriptedTest, RepliesSplitAcrossReadsAndSeveralInOneRead) {
  // The PASS answer arrives together with the USER answer, before PASS is even sent; PASS gets no
  // scripted reply of its own, so the client must take the early 230 from its buffer.
  replies["USER"] = "331 password please\r\n230 welcome\r\n";  // the reply to PASS, early
  replies.remove("PASS");
  replies["SYST"] = "215 VMS MULTINET\r\n";
  Open();
  // The greeting is split across four reads, one of them between CR and LF; no command may be sent
  // before the last piece completes the line.
  for (const QByteArray& piece : {QByteArray("22"), QByteArray("0 rea"), QByteArray("dy\r"), QByteArray("\n")}) {
    EXPECT_TRUE(peer.Commands.isEmpty());
    peer.Send(piece);
    Settle(50);
  }
  WaitReady(1);
  EXPECT_EQ(peer.Commands, (QList<QByteArray>{"USER user", "PASS secret", "SYST", "FEAT"}));
  // The FEAT lines come from the fixture's scripted replies and show that a multi-line reply is
  // logged line by line.
  EXPECT_EQ(log.Replies, (QStringList{"220 ready", "331 password please", "230 welcome", "215 VMS MULTINET",
                                      "211-Features:", " MDTM", "211 End"}));
  EXPECT_EQ(ftp.ServerType, ftpstVmsMultinet);
  EXPECT_TRUE(log.SuccessAtReady);
}

// With no user name or password set, the client asks its handler for each; the 332 reply to PASS
// makes it ask for an account as well, and every answer is the recorder's fixed Answer.
TEST_F(FtpScriptedTest, LoginValuesThatAreMissingAreAskedFor) {
  ftp.UserName.clear();
  ftp.UserPassword.clear();
  replies["PASS"] = "332 account needed\r\n";
  log.Answer = "asked";
  Login();
  EXPECT_EQ(log.Needs, (std::vector<int>{niUser, niPassword, niAccount}));
  EXPECT_EQ(peer.Commands, (QList<QByteArray>{"USER asked", "PASS asked", "ACCT asked", "SYST", "FEAT"}));
  // What the handler gave is kept.
  EXPECT_EQ(ftp.UserName, "asked");
}

// A client with no server asks for one, and when the handler gives nothing it fails with
// ftpErrNoServer and stays available, so a second Connect is accepted.
TEST_F(FtpScriptedTest, NoServerIsAskedForAndThenError10) {
  TFtp bare;
  TFtpRecorder bareLog(bare);
  bare.Connect();
  ASSERT_TRUE(WaitFor([&] { return !bareLog.Errors.empty(); }));
  EXPECT_EQ(bareLog.Needs, std::vector<int>{niServer});
  EXPECT_EQ(bareLog.Errors, std::vector<int>{ftpErrNoServer});
  EXPECT_EQ(bare.Status(), ftpStatusAvailable);

  // A server given by the handler is used.
  bareLog.Clear();
  bareLog.Answer = "127.0.0.1";
  bare.FtpPort = peer.Port();
  bare.Connect();
  ASSERT_TRUE(WaitFor([&] { return peer.HasClient(); }));
  EXPECT_EQ(bare.FtpServer(), "127.0.0.1");
}

// Each row refuses a different login step with 530; the other steps move the login on (USER gets
// 331, PASS gets 332 to ask for an account), so the refused step is always reached, and the client
// then reports the denial, completes and sends QUIT.
TEST_F(FtpScriptedTest, RefusedLoginStepsAreDeniedAndQuit) {
  struct Row {
    const char* name;
    const char* verb;
    const char* text;
  };
  for (const Row row : {Row{"user", "USER", "AccessDenied"}, Row{"password", "PASS", "Access Denied"},
                        Row{"account", "ACCT", "Access Denied"}}) {
    SCOPED_TRACE(row.name);
    // Each row gets its own peer and client, so one row's refused session cannot leave state
    // behind for the next.
    TScriptedPeer rowPeer;
    TFtp rowFtp;
    TFtpRecorder rowLog(rowFtp);
    rowFtp.SetFtpServer("127.0.0.1");
    rowFtp.FtpPort = rowPeer.Port();
    rowFtp.UserName = "user";
    rowFtp.UserPassword = "pw";
    rowFtp.UserAccount = "acct";
    rowPeer.OnCommand = [&](const QByteArray& line) {
      if (line.startsWith(row.verb))
        rowPeer.Send("530 not you\r\n");
      else if (line.startsWith("USER"))
        rowPeer.Send("331 pw\r\n");
      else if (line.startsWith("PASS"))
        rowPeer.Send("332 account\r\n");
      else if (line.startsWith("QUIT"))
        rowPeer.CloseClient();
    };
    rowFtp.Connect();
    ASSERT_TRUE(WaitFor([&] { return rowPeer.HasClient(); }));
    rowPeer.Send("220 hi\r\n");
    ASSERT_TRUE(WaitFor([&] { return rowLog.Quits == 1; }));
    EXPECT_TRUE(rowLog.HasInfo(ftpInfoAccessDenied, row.text));
    EXPECT_EQ(rowLog.Errors, std::vector<int>{ftpErrAccessDenied});
    EXPECT_EQ(rowPeer.Commands.last(), "QUIT");
    // The error is reported before the completion, and the quit event comes last.
    EXPECT_EQ(rowLog.Order, (QStringList{"error 15 Error", "ready", "quit"}));
  }
}

// A 421 greeting is not positive, so the session fails before any login command, completes without
// success, closes the control connection and becomes available again.
TEST_F(FtpScriptedTest, AGreetingThatIsNotPositiveFailsWithError3) {
  Open();
  peer.Send("421 too many users\r\n");
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Order, (QStringList{"error 3 Error", "ready", "quit"}));
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_TRUE(WaitFor([&] { return peer.ClientClosed(); }));
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
}

// The server may connect for data as soon as it has the PORT command (and
// before it answers it), or only after STOR; the file goes only after STOR.
class FtpScriptedStoreTest : public FtpScriptedTest, public ::testing::WithParamInterface<bool> {};

// The data connection may open as soon as PORT arrives or only after STOR; in both cases no file
// bytes may arrive before STOR, and the store only completes on the server's final 226.
TEST_P(FtpScriptedStoreTest, StoresAfterPreliminaryReplyInBlocksWithProgress) {
  connectOnPort = GetParam();
  Login();
  QTemporaryDir dir;
  const QByteArray bytes = test::Pattern(5000);
  ASSERT_TRUE(test::WriteFile(dir.path() + "/page.htm", bytes));
  ftp.LocalFile = dir.path() + "/page.htm";
  ftp.RemoteFile = "page.html";
  log.Clear();
  ftp.StoreFile();
  ASSERT_TRUE(WaitFor([&] { return peer.DataClosed; }));
  // Filled by the fixture with any data bytes received before STOR was seen.
  EXPECT_TRUE(dataBeforeStor.isEmpty());
  EXPECT_TRUE(peer.DataReceived == bytes);
  Settle(50);
  // All data has arrived and the data connection is closed, but the store must not complete before
  // the control reply.
  EXPECT_EQ(log.Ready, 0);  // the server's final reply is still missing
  peer.Send("226 transfer complete\r\n");
  WaitReady(1);
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(log.Order, (QStringList{"ready", "stored"}));
  EXPECT_EQ(log.Commands, (QStringList{"TYPE I", "PORT " + QString::fromLatin1(portArgument), "STOR page.html"}));
  // The data listener is announced on the loopback address the control connection uses.
  EXPECT_TRUE(portArgument.startsWith("127,0,0,1,"));

  // Info 27 with the size, then one info 22 per block (2048, 2048, 904) and
  // more while the bytes leave the socket, then done once the server confirmed.
  std::vector<int> transfer;
  for (const auto& [info, text] : log.Infos)
    if (info == ftpInfoDataAccepted || info == ftpInfoProgress || info == ftpInfoTransferDone) transfer.push_back(info);
  // At least five events: one data-accepted, at least three progress events for the three blocks,
  // and one transfer-done.
  ASSERT_GE(transfer.size(), 5u);
  EXPECT_EQ(transfer.front(), ftpInfoDataAccepted);
  EXPECT_EQ(transfer.back(), ftpInfoTransferDone);
  // Together with the first and last checks, this leaves only progress events between them, so
  // data-accepted and transfer-done occur once each.
  EXPECT_EQ(std::count(transfer.begin(), transfer.end(), int(ftpInfoProgress)), int(transfer.size()) - 2);
  // Delivered byte counts never go down and end at the file size of 5000.
  EXPECT_TRUE(std::is_sorted(log.Delivered.begin(), log.Delivered.end())) << testing::PrintToString(log.Delivered);
  EXPECT_EQ(log.Delivered.back(), 5000);
  EXPECT_TRUE(log.HasInfo(ftpInfoDataAccepted, "5000"));
  EXPECT_EQ(ftp.BytesTransferred(), 5000);
  EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
  // The data listener is closed once the store is over.
  EXPECT_EQ(ftp.Data().Listener().Handle(), TStSocket::InvalidSocket);
}

// Runs the store test once with the peer connecting on PORT and once connecting only after STOR.
INSTANTIATE_TEST_SUITE_P(DataConnection, FtpScriptedStoreTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "OnPort" : "AfterStor"); });

// Ascii mode sends TYPE A; the scripted 504 refusal fails the whole session, so STOR is never
// sent, yet the store still reports its completion before the quit.
TEST_F(FtpScriptedTest, StoreInAsciiModeAsksForTypeA) {
  ftp.TransferMode = TTransferType::AsciiTransfer;
  replies["TYPE"] = "504 no such type\r\n";
  Login();
  QTemporaryDir dir;
  ASSERT_TRUE(test::WriteFile(dir.path() + "/a.htm", "a"));
  ftp.LocalFile = dir.path() + "/a.htm";
  ftp.RemoteFile = "a.htm";
  log.Clear();
  ftp.StoreFile();
  // A refused TYPE is an unexpected reply: the session fails.
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Commands, QStringList{"TYPE A"});
  EXPECT_EQ(log.Order, (QStringList{"error 14 Error", "ready", "stored", "quit"}));
}

// A 553 refusal of STOR fails only this store with ftpErrRefused: the listener and the already
// opened data connection are closed, the client stays logged in, and a following ChangeDirectory
// succeeds.
TEST_F(FtpScriptedTest, ARefusedStoreIsError29AndTheSessionGoesOn) {
  replies["STOR"] = "553 not allowed\r\n";
  Login();
  QTemporaryDir dir;
  ASSERT_TRUE(test::WriteFile(dir.path() + "/a.htm", test::Pattern(100000)));
  ftp.LocalFile = dir.path() + "/a.htm";
  ftp.RemoteFile = "a.htm";
  // The peer opens the data connection on PORT, so the refusal arrives while a data connection is
  // open.
  connectOnPort = true;
  ftp.StoreFile();
  // The count includes the login's completion, so two means the store has finished.
  WaitReady(2);
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(log.LastErrorAtReady, ftpErrRefused);
  EXPECT_EQ(ftp.Data().Listener().Handle(), TStSocket::InvalidSocket);
  EXPECT_TRUE(WaitFor([&] { return peer.DataClosed; }));
  EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
  ftp.ChangeDirectory("next");
  WaitReady(3);
  EXPECT_TRUE(log.SuccessAtReady);
}

// Each bad pair of files ends the store with its own error and a completion, without sending any
// command and without leaving the logged-in state.
TEST_F(FtpScriptedTest, StoreArgumentsAreCheckedBeforeAnythingIsSent) {
  Login();
  QTemporaryDir dir;
  struct Row {
    const char* name;
    QString local;
    QString remote;
    int error;
  };
  const Row rows[] = {
      {"no remote file", dir.path() + "/x", "", ftpErrNoRemoteFile},
      {"no local file", "", "x.htm", ftpErrLocalFile},
      {"missing local file", dir.path() + "/missing.htm", "x.htm", ftpErrLocalFile},
      {"local directory", dir.path(), "x.htm", ftpErrLocalFile},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    ftp.LocalFile = row.local;
    ftp.RemoteFile = row.remote;
    ftp.StoreFile();
    WaitReady(1);
    EXPECT_EQ(log.Order, (QStringList{QString("error %1 Error").arg(row.error), "ready", "stored"}));
    EXPECT_FALSE(log.SuccessAtReady);
    EXPECT_TRUE(log.Commands.isEmpty());
    EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
  }
}

// CWD is left unanswered so the first operation stays running; each later call is refused with
// ftpErrBusy and sends nothing, and when the CWD answer finally arrives the running operation
// completes with no error of its own.
TEST_F(FtpScriptedTest, AnOperationWhileAnotherRunsIsError8AndLeavesItUndisturbed) {
  replies.remove("CWD");
  Login();
  log.Clear();
  ftp.ChangeDirectory("slow");
  ftp.StoreFile();
  ftp.MakeDirectory("other");
  ftp.Connect();
  Settle(100);
  EXPECT_EQ(log.Errors, (std::vector<int>{ftpErrBusy, ftpErrBusy, ftpErrBusy}));
  EXPECT_EQ(log.Commands, QStringList{"CWD slow"});
  EXPECT_EQ(ftp.Operation(), ftpOpChangeDirectory);
  peer.Send("250 there\r\n");
  WaitReady(1);
  EXPECT_TRUE(log.SuccessAtReady);
  EXPECT_EQ(log.LastErrorAtReady, ftpErrNone);
  // The first three entries are the busy errors; what follows is the completion of the directory
  // change only.
  EXPECT_EQ(log.Order.mid(3), (QStringList{"ready", "changed"}));
}

// Without a connection, ChangeDirectory, MakeDirectory and Quit only report ftpErrNotConnected and
// never complete.
TEST_F(FtpScriptedTest, OperationsWithoutAConnectionAreError2) {
  ftp.ChangeDirectory("x");
  ftp.MakeDirectory("x");
  ftp.Quit();
  Settle(50);
  EXPECT_EQ(log.Errors, (std::vector<int>{ftpErrNotConnected, ftpErrNotConnected, ftpErrNotConnected}));
  EXPECT_EQ(log.Ready, 0);
  // A store reports its end too, so a caller waiting for it goes on; the
  // component stays available rather than claiming to be logged in.
  ftp.StoreFile();
  WaitReady(1);
  // The first three entries are the earlier errors; the store adds its own error, its completion
  // and its stored event.
  EXPECT_EQ(log.Order.mid(3), (QStringList{"error 2 Error", "ready", "stored"}));
  EXPECT_FALSE(log.SuccessAtReady);
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
  log.Clear();
  // The refused calls leave nothing behind, so a normal login still works.
  Login();
}

// Starting ChangeDirectory from inside the ready handler must not swallow the login's loggedin
// event, and the new operation later completes with its own changed event.
TEST_F(FtpScriptedTest, TheNextOperationStartedFromOnFtpReadyKeepsItsCompletion) {
  Open();
  // The handler replaces the recorder's own, so it counts and logs the completion itself.
  ftp.OnFtpReady = [&](TUploadClient* sender) {
    ++log.Ready;
    log.Order << "ready";
    if (log.Ready == 1) sender->ChangeDirectory("www");
  };
  peer.Send("220 hi\r\n");
  WaitReady(2);
  EXPECT_EQ(log.Order, (QStringList{"ready", "loggedin", "ready", "changed"}));
  EXPECT_EQ(ftp.Status(), ftpStatusLoggedIn);
}

// When the server closes an idle session, the client reports a disconnect and a quit without any
// error and becomes available.
TEST_F(FtpScriptedTest, TheServerClosingAnIdleSessionMakesItAvailable) {
  Login();
  log.Clear();
  peer.CloseClient();
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_TRUE(log.HasInfo(ftpInfoDisconnected, "Disconnected"));
  EXPECT_EQ(log.Order, (QStringList{"ready", "quit"}));
  EXPECT_TRUE(log.Errors.empty());
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
}

// Quit ends the session once whether the server answers and closes, answers and stays open, stays
// silent or refuses; only the refusal gives an error (ftpErrQuit), and the silent case ends
// through QuitTimeout.
TEST_F(FtpScriptedTest, QuitEndsTheSessionEvenWhenTheServerNeverAnswers) {
  struct Row {
    const char* name;
    QByteArray quitReply;
    bool close;
    std::vector<int> errors;
  };
  const Row rows[] = {
      {"answers and closes", "221 bye\r\n", true, {}},
      {"answers, stays open", "221 bye\r\n", false, {}},
      {"silent", "", false, {}},
      {"refuses", "500 no\r\n", false, {ftpErrQuit}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TScriptedPeer rowPeer;
    TFtp rowFtp;
    TFtpRecorder rowLog(rowFtp);
    rowFtp.SetFtpServer("127.0.0.1");
    rowFtp.FtpPort = rowPeer.Port();
    rowFtp.UserName = "u";
    // Short enough that the silent row ends well within the wait below.
    rowFtp.QuitTimeout = 200;
    rowPeer.OnCommand = [&](const QByteArray& line) {
      // 230 right after USER skips the password step, and the 500 reply to FEAT does not stop the
      // login.
      if (line.startsWith("USER")) rowPeer.Send("230 in\r\n");
      if (line.startsWith("SYST")) rowPeer.Send("215 UNIX\r\n");
      if (line.startsWith("FEAT")) rowPeer.Send("500 unknown\r\n");
      if (line.startsWith("QUIT")) {
        rowPeer.Send(row.quitReply);
        if (row.close) rowPeer.CloseClient();
      }
    };
    rowFtp.Connect();
    ASSERT_TRUE(WaitFor([&] { return rowPeer.HasClient(); }));
    rowPeer.Send("220 hi\r\n");
    ASSERT_TRUE(WaitFor([&] { return rowLog.Ready == 1; }));
    rowFtp.Quit();
    ASSERT_TRUE(WaitFor([&] { return rowLog.Quits == 1; }));
    // Waits longer than QuitTimeout so that a second quit event, from the timer after the reply,
    // would be caught.
    Settle(300);
    EXPECT_EQ(rowLog.Quits, 1);
    EXPECT_EQ(rowLog.Errors, row.errors);
    EXPECT_EQ(rowFtp.Status(), ftpStatusAvailable);
    EXPECT_TRUE(WaitFor([&] { return rowPeer.ClientClosed() || !rowPeer.HasClient(); }));
  }
}

// Quit before the server has greeted ends the session at once, with a completion and a quit event.
TEST_F(FtpScriptedTest, QuitWhileConnectingEndsAtOnce) {
  ftp.Connect();  // the peer never greets
  ASSERT_TRUE(WaitFor([this] { return peer.HasClient(); }));
  ftp.Quit();
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(ftp.Status(), ftpStatusAvailable);
  EXPECT_EQ(log.Order, (QStringList{"ready", "quit"}));
}

}  // namespace
}  // namespace vesnor
