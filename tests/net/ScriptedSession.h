#pragma once
// A TFtp in a session with a scripted loopback peer.

#include "NetTestSupport.h"

#include <QMap>

#include <gtest/gtest.h>

namespace vesnor::test {

// A session with the scripted peer: replies come from a table keyed by the
// command's verb; a verb missing from the table gets no reply at all.
class TScriptedSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::UseLocalServer(ftp, peer.Port());
    ftp.QuitTimeout = 300;
    peer.OnCommand = [this](const QByteArray& line) {
      const QByteArray verb = line.split(' ').first();
      if (verb == "PORT") portArgument = line.mid(5);
      if (verb == "PORT" && connectOnPort) {
        ASSERT_TRUE(peer.ConnectData(portArgument));
        Settle(100);
        dataBeforeStor = peer.DataReceived;
      }
      if (verb == "STOR" && !connectOnPort) {
        dataBeforeStor = peer.DataReceived;
        peer.Send(replies.value(verb));
        if (connectOnStor) {
          ASSERT_TRUE(peer.ConnectData(portArgument));
        }
        return;
      }
      if (replies.contains(verb)) peer.Send(replies.value(verb));
      if (verb == "QUIT" && closeOnQuit) peer.CloseClient();
    };
  }
  // Connects and waits for the peer to take the connection.
  void Open() {
    ftp.Connect();
    ASSERT_TRUE(WaitFor([this] { return peer.HasClient(); }));
  }
  void Login(const QByteArray& greeting = "220 scripted ready\r\n") {
    Open();
    peer.Send(greeting);
    ASSERT_TRUE(WaitFor([this] { return log.Ready == 1; }));
    ASSERT_EQ(ftp.Status(), ftpStatusLoggedIn);
  }
  void WaitReady(int count) {
    ASSERT_TRUE(WaitFor([&] { return log.Ready >= count; }))
        << log.Replies.join("|").toStdString() << " / " << log.Commands.join("|").toStdString();
  }

  TScriptedPeer peer;
  TFtp ftp;
  TFtpRecorder log{ftp};
  QMap<QByteArray, QByteArray> replies{
      {"USER", "331 password please\r\n"},
      {"PASS", "230 welcome\r\n"},
      {"ACCT", "230 account ok\r\n"},
      {"SYST", "215 UNIX Type: L8\r\n"},
      {"CWD", "250 changed\r\n"},
      {"MKD", "257 made\r\n"},
      {"TYPE", "200 type set\r\n"},
      {"PORT", "200 port ok\r\n"},
      {"STOR", "150 opening\r\n"},
      {"QUIT", "221 goodbye\r\n"},
      {"FEAT", "211-Features:\r\n MDTM\r\n211 End\r\n"},
  };
  // A local file of the test's own.
  QString LocalFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + "/" + name;
    EXPECT_TRUE(WriteFile(path, bytes));
    return path;
  }

  QTemporaryDir dir;
  bool connectOnPort = false;  // the server connects for data on PORT, else after STOR
  bool connectOnStor = true;   // false: after STOR the server never connects
  bool closeOnQuit = true;
  QByteArray portArgument;
  QByteArray dataBeforeStor;
};

}  // namespace vesnor::test
