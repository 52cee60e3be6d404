#pragma once
// A client socket component: one socket and the events of its connection.

#include "net/SockWindow.h"
#include "net/StSocket.h"

#include <QString>

#include <functional>
#include <memory>

namespace vesnor {

class TStarSock {
 public:
  using TNotifyEvent = std::function<void(TStarSock* Sender)>;
  using TErrorEvent = std::function<void(TStarSock* Sender, int Error)>;
  using TMessageEvent = std::function<void(TMessage& Message)>;

  TStarSock();
  virtual ~TStarSock();
  TStarSock(const TStarSock&) = delete;
  TStarSock& operator=(const TStarSock&) = delete;

  QString HostName;
  QString Address = QStringLiteral("0.0.0.0");
  QString Server;
  quint16 Port = 0;

  TMessageEvent OnUserMessage;
  TNotifyEvent OnConnect;
  TNotifyEvent OnDisconnect;
  TNotifyEvent OnRead;
  TNotifyEvent OnWrite;
  // A connection attempt that failed (refused, unreachable, timed out), with
  // the Windows Sockets error number. The socket is closed before the event.
  TErrorEvent OnConnectError;
  // The TLS handshake started on the socket ended: error 0 when the
  // connection is now encrypted; otherwise the socket's Tls() tells why not.
  TErrorEvent OnSecure;

  void Open();
  void Close();
  void SendString(const QByteArray& text);
  QByteArray ReceiveString();
  QString LocalAddress() const;
  int BytesSent() const { return Socket_.BytesSent; }
  bool WinsockStarted() const { return Socket_.WinsockStarted; }
  void SetWinsockStarted(bool started);
  // A text starting with a digit is an address, any other non-empty text a host name.
  void SetServer(const QString& server);

  TStSocket& Socket() { return Socket_; }
  const TStSocket& Socket() const { return Socket_; }
  TSockWindow& Window() { return *Window_; }
  // Handles a message as the hidden window would.
  void Perform(TMessage& message) { Window_->Perform(message); }
  void PostMessage(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

 protected:
  // Messages WM_USER+2 to WM_USER+20; by default they go to OnUserMessage.
  virtual void UserMessage(TMessage& message);

 private:
  void WndProc(TMessage& message);
  void SocketMessage(const TMessage& message);

  std::unique_ptr<TSockWindow> Window_;
  TStSocket Socket_;
};

}  // namespace vesnor
