// The socket layer against real loopback connections.
#include "NetTestSupport.h"

#include "net/ServSock.h"
#include "net/SockErrors.h"
#include "net/StarSock.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace vesnor {
namespace {

using test::Settle;
using test::WaitFor;

// Only numbers in the table have names. 0, negatives, 10000, 10072 and 12345 all give an empty
// string.
TEST(WSAErrorNameTest, NamesTheWindowsSocketsNumbersAndNothingElse) {
  struct Row {
    int code;
    const char* name;
  };
  const Row rows[] = {
      {10004, "WSAEINTR"},
      {10035, "WSAEWOULDBLOCK"},
      {10048, "WSAEADDRINUSE"},
      {10049, "WSAEADDRNOTAVAIL"},
      {10054, "WSAECONNRESET"},
      {10061, "WSAECONNREFUSED"},
      {10071, "WSAEREMOTE"},
      {10093, "WSANOTINITIALISED"},
      {11001, "WSAHOST_NOT_FOUND"},
      {11004, "WSANO_DATA"},
      {12345, ""},
      {0, ""},
      {10000, ""},
      {10072, ""},
      {-1, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(WSAErrorName(row.code), QString(row.name)) << row.code;
}

// EPIPE and ECONNRESET both become 10054, the number named WSAECONNRESET above. EAGAIN becomes
// 10035, WSAEWOULDBLOCK.
TEST(WSAErrorNameTest, SystemErrorsAreReportedWithWindowsSocketsNumbers) {
  struct Row {
    int errnoValue;
    int code;
  };
  const Row rows[] = {
      {ECONNREFUSED, 10061}, {EAGAIN, 10035}, {EINPROGRESS, 10036}, {EADDRINUSE, 10048},
      {ECONNRESET, 10054},   {EPIPE, 10054},  {ETIMEDOUT, 10060},   {EHOSTUNREACH, 10065},
  };
  for (const Row& row : rows) EXPECT_EQ(WsaErrorFromErrno(row.errnoValue), row.code) << row.errnoValue;
}

// A value starting with a digit is taken as an address even when it is a name: "3com.example" goes
// into Address and leaves HostName alone. A name goes into HostName and leaves Address alone. An
// empty value changes neither.
TEST(StarSockTest, SetServerTellsAddressesFromHostNames) {
  struct Row {
    const char* name;
    const char* server;
    const char* host;
    const char* address;
  };
  const Row rows[] = {
      {"address", "192.168.1.5", "old.host", "192.168.1.5"},
      {"name", "ftp.example.com", "ftp.example.com", "10.0.0.1"},
      {"empty", "", "old.host", "10.0.0.1"},
      {"digit first name", "3com.example", "old.host", "3com.example"},
  };
  for (const Row& row : rows) {
    TStarSock sock;
    sock.HostName = "old.host";
    sock.Address = "10.0.0.1";
    sock.SetServer(row.server);
    EXPECT_EQ(sock.Server, QString(row.server)) << row.name;
    EXPECT_EQ(sock.HostName, QString(row.host)) << row.name;
    EXPECT_EQ(sock.Address, QString(row.address)) << row.name;
  }
  TStarSock fresh;
  EXPECT_EQ(fresh.Address, "0.0.0.0");
  EXPECT_TRUE(fresh.HostName.isEmpty());
}

// Runs the action and reports which of the two socket exceptions it raised, with its text, or
// "nothing". Any other exception passes through.
QString RaisedBy(const std::function<void()>& action) {
  try {
    action();
  } catch (const ESockError& e) {
    return "ESockError: " + QString::fromStdString(e.what());
  } catch (const EARPError& e) {
    return "EARPError: " + QString::fromStdString(e.what());
  }
  return "nothing";
}

TEST(StarSockTest, OpenAndListenRefuseWithTheirMessages) {
  TStarSock client;
  client.Address = "127.0.0.1";
  client.Port = test::UnusedPort();
  // Both kinds of socket refuse to do anything until SetWinsockStarted(true).
  EXPECT_EQ(RaisedBy([&] { client.Open(); }), "ESockError: WINSOCK not started");
  TServSock server;
  server.Address = "127.0.0.1";
  EXPECT_EQ(RaisedBy([&] { server.Listen(); }), "ESockError: WINSOCK not started");

  client.SetWinsockStarted(true);
  server.SetWinsockStarted(true);
  client.Address.clear();
  // With neither an address nor a host name there is nothing to connect to, and no handle is left
  // open afterwards.
  EXPECT_EQ(RaisedBy([&] { client.Open(); }), "ESockError: No address specified");
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);

  // Names of any length reach the resolver whole and come back in the message whole.
  for (const QString& name : {QString("no-such-host.invalid"), QString(300, 'a') + ".invalid"}) {
    client.HostName = name;
    EXPECT_EQ(RaisedBy([&] { client.Open(); }), "EARPError: Can't find host " + name);
    EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
  }
  client.HostName.clear();
  client.Address = "999.1.2.3";
  EXPECT_EQ(RaisedBy([&] { client.Open(); }), "EARPError: Can't find host 999.1.2.3");

  // A port in use cannot be bound twice.
  server.Listen();
  TServSock second;
  second.SetWinsockStarted(true);
  second.Address = "127.0.0.1";
  second.Port = server.LocalPort();
  // 10048 is reported by name in the bind error, and the failed listener keeps no handle.
  EXPECT_EQ(RaisedBy([&] { second.Listen(); }), "ESockError: Bind failed, WSAEADDRINUSE");
  EXPECT_EQ(second.Listener().Handle(), TStSocket::InvalidSocket);
}

// No connection exists: sending and receiving raise, and the local address and port are empty and
// 0.
TEST(StarSockTest, SendAndReceiveRequireAConnection) {
  TStarSock client;
  client.SetWinsockStarted(true);
  char buffer[8];
  EXPECT_EQ(RaisedBy([&] { client.SendString("x"); }), "ESockError: Send error");
  EXPECT_EQ(RaisedBy([&] { client.Socket().Receive(buffer, 8); }), "ESockError: Recv error");
  EXPECT_EQ(client.LocalAddress(), "");
  EXPECT_EQ(client.Socket().LocalPort(), 0);
}

// A listening server and one client connected to it.
class ConnectionTest : public ::testing::Test {
 protected:
  // Port 0 lets the system pick a free port, read back through LocalPort. The callbacks record
  // slot numbers and received text for the tests to wait on.
  void SetUp() override {
    server.SetWinsockStarted(true);
    server.Address = "127.0.0.1";
    server.Port = 0;
    server.OnAccept = [this](TServSock*, int slot) { accepted.push_back(slot); };
    server.OnRead = [this](TServSock* sender, int slot) { serverGot += sender->ReceiveString(slot); };
    server.OnClose = [this](TServSock*, int slot) { closedSlots.push_back(slot); };
    server.Listen();
    ASSERT_NE(server.LocalPort(), 0);
    EXPECT_EQ(server.LocalAddress(), "127.0.0.1");

    client.SetWinsockStarted(true);
    client.SetServer("127.0.0.1");
    client.Port = server.LocalPort();
    client.OnConnect = [this](TStarSock*) { ++connects; };
    client.OnRead = [this](TStarSock* sender) { clientGot += sender->ReceiveString(); };
    client.OnDisconnect = [this](TStarSock*) { ++disconnects; };
  }
  // Waits for both sides: the client's OnConnect and the server's accept.
  void Connect() {
    client.Open();
    ASSERT_TRUE(WaitFor([this] { return connects == 1 && accepted.size() == 1; }));
  }

  TServSock server;
  TStarSock client;
  std::vector<int> accepted, closedSlots;
  int connects = 0, disconnects = 0;
  QByteArray serverGot, clientGot;
};

TEST_F(ConnectionTest, ConnectsExchangesAndCloses) {
  client.Open();
  // The connection completes later, through the event loop.
  EXPECT_FALSE(client.Socket().Connected);
  ASSERT_TRUE(WaitFor([this] { return connects == 1 && accepted.size() == 1; }));
  EXPECT_TRUE(client.Socket().Connected);
  // Slots count from 1, so the first connection takes slot 1.
  EXPECT_EQ(accepted[0], 1);
  EXPECT_EQ(client.LocalAddress(), "127.0.0.1");
  EXPECT_EQ(RaisedBy([&] { client.Open(); }), "ESockError: Can't open an open socket");

  // Accepted sockets are non-blocking like every other.
  TStSocket* slot = server.Slot(1);
  ASSERT_NE(slot, nullptr);
  EXPECT_TRUE(slot->Connected);
  EXPECT_TRUE(::fcntl(slot->Handle(), F_GETFL) & O_NONBLOCK);

  client.SendString("hello server");
  // 12 is the length of "hello server".
  EXPECT_EQ(client.BytesSent(), 12);
  ASSERT_TRUE(WaitFor([this] { return serverGot == "hello server"; }));
  const char reply[] = "hello client";
  EXPECT_EQ(server.Send(1, reply, 12), 12);
  ASSERT_TRUE(WaitFor([this] { return clientGot == "hello client"; }));

  // Slot numbers outside 1 to 64 are ignored.
  EXPECT_EQ(server.Send(0, reply, 12), 0);
  EXPECT_EQ(server.Send(65, reply, 12), 0);
  EXPECT_EQ(server.Receive(65, nullptr, 0), 0);

  client.Close();
  EXPECT_FALSE(client.Socket().Connected);
  // Closing resets the sent byte count.
  EXPECT_EQ(client.BytesSent(), 0);
  ASSERT_TRUE(WaitFor([this] { return closedSlots.size() == 1; }));
  EXPECT_EQ(closedSlots[0], 1);
  EXPECT_EQ(server.Slot(1)->Handle(), TStSocket::InvalidSocket);
  // A close the client makes itself raises no OnDisconnect; only the server sees it, on slot 1.
  EXPECT_EQ(disconnects, 0);

  // The socket may be opened again.
  client.Open();
  ASSERT_TRUE(WaitFor([this] { return connects == 2 && accepted.size() == 2; }));
  // The freed slot 1 is taken again.
  EXPECT_EQ(accepted[1], 1);
}

// The data sent before the close still arrives, and it arrives before the disconnect.
TEST_F(ConnectionTest, ServerClosingIsADisconnectAfterTheLastData) {
  Connect();
  const char bye[] = "bye";
  server.Send(1, bye, 3);
  server.CloseClient(1);
  ASSERT_TRUE(WaitFor([this] { return disconnects == 1; }));
  EXPECT_EQ(clientGot, "bye");
  EXPECT_FALSE(client.Socket().Connected);
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
}

TEST_F(ConnectionTest, ASendThatWouldBlockReturnsZeroAndLeavesTheSocketOpen) {
  server.OnRead = nullptr;  // the server does not read: the buffers fill
  Connect();
  int writes = 0;
  client.OnWrite = [&](TStarSock*) { ++writes; };
  // The write notification that follows the connect is let through and then cleared, so only later
  // ones count.
  Settle(50);
  writes = 0;
  const QByteArray chunk(65536, 'x');
  int sent = 0;
  // At most 1000 chunks of 65536 bytes are sent, until a send returns 0 because the buffers are
  // full.
  for (int i = 0; i < 1000; ++i) {
    sent = client.Socket().Send(chunk.constData(), static_cast<int>(chunk.size()));
    if (sent == 0) break;
  }
  EXPECT_EQ(sent, 0);
  EXPECT_TRUE(client.Socket().Connected);
  Settle(50);
  // A full buffer raises no write notification by itself.
  EXPECT_EQ(writes, 0);

  // Once the server drains the data there is room again, and that is reported.
  char buffer[65536];
  EXPECT_TRUE(WaitFor(
      [&] {
        // Empties slot 1 on each poll until Receive returns 0 or less, so the client's buffers
        // free up.
        while (server.Receive(1, buffer, sizeof buffer) > 0) {}
        return writes > 0;
      },
      5000));
  EXPECT_TRUE(client.Socket().Connected);
}

TEST_F(ConnectionTest, SendingToAResetPeerRaisesAndClosesWithoutEndingTheProgram) {
  Connect();
  // An abortive close by the server resets the connection.
  linger hard{1, 0};
  ::setsockopt(server.Slot(1)->Handle(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  server.CloseClient(1);
  // No event loop in between: the client learns of the reset from send itself,
  // which must raise instead of ending the program with a signal.
  QString raised;
  // The first sends may still succeed before the reset is seen, so up to 100 sends of 1000 bytes
  // are tried.
  for (int i = 0; i < 100 && raised.isEmpty(); ++i) {
    try {
      client.SendString(QByteArray(1000, 'x'));
    } catch (const ESockError& e) {
      raised = e.what();
    }
  }
  EXPECT_EQ(raised, "Send error");
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
  EXPECT_FALSE(client.Socket().Connected);
}

TEST_F(ConnectionTest, ReceivingFromAResetConnectionRaisesWithTheErrorNumber) {
  Connect();
  linger hard{1, 0};
  ::setsockopt(server.Slot(1)->Handle(), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  server.CloseClient(1);
  char buffer[16];
  // 10054 is the number the reset is given, as in the errno table above.
  EXPECT_EQ(RaisedBy([&] { client.Socket().Receive(buffer, sizeof buffer); }), "ESockError: Recv error: 10054");
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
}

TEST(StSocketTest, NoSocketLeftToCreateIsReported) {
  TStarSock client;
  client.SetWinsockStarted(true);
  client.Address = "127.0.0.1";
  client.Port = test::UnusedPort();
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit none = old;
  // Only the soft limit drops to 0, so socket() fails. The hard limit stays as it was, which lets
  // the restore raise the soft limit back.
  none.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  // The limit comes back as the exception leaves Open, before anything reads
  // it: a checker that tests memory through a pipe needs a descriptor too.
  struct TLimitBack {
    const rlimit& Old;
    ~TLimitBack() { ::setrlimit(RLIMIT_NOFILE, &Old); }
  };
  const QString raised = RaisedBy([&] {
    TLimitBack back{old};
    client.Open();
  });
  EXPECT_EQ(raised, "ESockError: Can't create new socket");
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
}

TEST_F(ConnectionTest, NotificationsForUnknownSocketsAreIgnored) {
  Connect();
  TMessage message;
  // Handle 9999 belongs to no slot. MakeSelectReply packs the event with error 0.
  message.Msg = WM_SOCKET;
  message.WParam = 9999;
  message.LParam = MakeSelectReply(FD_CLOSE, 0);
  server.Perform(message);
  message.LParam = MakeSelectReply(FD_READ, 0);
  server.Perform(message);
  EXPECT_TRUE(closedSlots.empty());
  EXPECT_TRUE(server.Slot(1)->Connected);
  client.Perform(message);
  // The same message sent to the client is ignored as well.
  EXPECT_TRUE(client.Socket().Connected);
}

TEST_F(ConnectionTest, UserMessagesReachTheComponentInOrder) {
  std::vector<int> got;
  // Each message is recorded as Msg * 100 + WParam, so the order and the pairing can be checked in
  // one list.
  client.OnUserMessage = [&](TMessage& message) { got.push_back(message.Msg * 100 + int(message.WParam)); };
  client.PostMessage(WM_USER + 3, 1);
  client.PostMessage(WM_USER + 21, 9);  // beyond the component's range
  client.PostMessage(WM_USER + 2, 2);
  client.PostMessage(WM_USER + 20, 3);
  ASSERT_TRUE(WaitFor([&] { return got.size() == 3; }));
  // Allows time for a late fourth message to show up if the out-of-range one were delivered.
  Settle(20);
  EXPECT_EQ(got, (std::vector<int>{(WM_USER + 3) * 100 + 1, (WM_USER + 2) * 100 + 2, (WM_USER + 20) * 100 + 3}));
}

TEST(ServSockTest, AConnectionFindingNoFreeSlotIsRefused) {
  TServSock server;
  server.SetWinsockStarted(true);
  server.Address = "127.0.0.1";
  std::vector<int> accepted;
  server.OnAccept = [&](TServSock*, int slot) { accepted.push_back(slot); };
  server.Listen();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(server.LocalPort());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

  std::vector<int> clients;
  const auto connectOne = [&] {
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
    clients.push_back(handle);
  };
  // Each connection is waited for before the next one is made, so slots are handed out in order, 1
  // to SlotCount.
  for (int i = 0; i < TServSock::SlotCount; ++i) {
    connectOne();
    ASSERT_TRUE(WaitFor([&] { return accepted.size() == clients.size(); }, 5000)) << i;
  }
  for (int i = 0; i < TServSock::SlotCount; ++i) EXPECT_EQ(accepted[size_t(i)], i + 1);

  // The 65th is accepted into nothing: it is closed at once.
  connectOne();
  char byte = 0;
  ssize_t got = -1;
  EXPECT_TRUE(WaitFor(
      [&] {
        got = ::recv(clients.back(), &byte, 1, 0);
        // The refused connection is seen either as an orderly end (0) or as an error other than
        // EAGAIN, such as a reset.
        return got == 0 || (got < 0 && errno != EAGAIN);
      },
      5000));
  EXPECT_EQ(accepted.size(), size_t(TServSock::SlotCount));

  // A freed slot is taken again by the next connection.
  server.CloseClient(7);
  connectOne();
  ASSERT_TRUE(WaitFor([&] { return accepted.size() == size_t(TServSock::SlotCount) + 1; }, 5000));
  EXPECT_EQ(accepted.back(), 7);
  for (int handle : clients) ::close(handle);
}

TEST(StarSockTest, ARefusedConnectionIsAFailureNotAConnection) {
  TStarSock client;
  client.SetWinsockStarted(true);
  client.Address = "127.0.0.1";
  client.Port = test::UnusedPort();
  int connects = 0;
  std::vector<int> errors;
  client.OnConnect = [&](TStarSock*) { ++connects; };
  client.OnConnectError = [&](TStarSock*, int error) { errors.push_back(error); };
  QString raised;
  // Depending on the system, a refusal either comes at once from Open or arrives later through
  // OnConnectError.
  try {
    client.Open();
  } catch (const ESockError& e) {
    raised = e.what();  // a refusal the system reports at once
  }
  if (raised.isEmpty()) {
    ASSERT_TRUE(WaitFor([&] { return !errors.empty(); }, 5000));
    EXPECT_EQ(errors, std::vector<int>{wsaeConnRefused});
  } else {
    EXPECT_EQ(raised, "Open failed: 10061");
  }
  Settle(50);
  // In neither case does OnConnect fire or a handle stay open.
  EXPECT_EQ(connects, 0);
  EXPECT_FALSE(client.Socket().Connected);
  EXPECT_EQ(client.Socket().Handle(), TStSocket::InvalidSocket);
}

}  // namespace
}  // namespace vesnor
