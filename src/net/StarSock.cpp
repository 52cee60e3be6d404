/*
 * Routes the notifications of one TStSocket to callbacks. The socket reports to a hidden window
 * whose messages come back into WndProc: WM_SOCKET messages go to SocketMessage, which drops those
 * from an old handle and calls the On callback for the event, and messages in the user range go to
 * OnUserMessage. Open connects to HostName, else Address, on Port; SetServer fills one of the two.
 */
#include "net/StarSock.h"

namespace vesnor {

TStarSock::TStarSock()
    : Window_(std::make_unique<TSockWindow>([this](TMessage& message) { WndProc(message); })), Socket_(*Window_) {}

TStarSock::~TStarSock() = default;

void TStarSock::Open() { Socket_.Open(HostName, Address, Port); }

void TStarSock::Close() { Socket_.Close(); }

void TStarSock::SendString(const QByteArray& text) { Socket_.SendString(text); }

QByteArray TStarSock::ReceiveString() { return Socket_.ReceiveString(); }

QString TStarSock::LocalAddress() const { return Socket_.LocalAddress(); }

void TStarSock::SetWinsockStarted(bool started) {
  if (started)
    Socket_.Startup();
  else
    Socket_.Cleanup();
}

void TStarSock::SetServer(const QString& server) {
  Server = server;
  if (server.isEmpty()) return;
  if (server.at(0) >= '0' && server.at(0) <= '9')
    Address = server;
  else
    HostName = server;
}

void TStarSock::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) { Window_->Post(msg, wParam, lParam); }

void TStarSock::UserMessage(TMessage& message) {
  if (OnUserMessage) OnUserMessage(message);
}

void TStarSock::WndProc(TMessage& message) {
  if (message.Msg == WM_SOCKET)
    SocketMessage(message);
  else if (message.Msg >= WM_USER_FIRST && message.Msg <= WM_USER_LAST)
    UserMessage(message);
}

void TStarSock::SocketMessage(const TMessage& message) {
  // A notification left over from a socket that has since been closed.
  if (message.WParam != Socket_.Handle() || Socket_.Handle() == TStSocket::InvalidSocket) return;
  switch (SelectEvent(message.LParam)) {
    case FD_READ:
      if (OnRead) OnRead(this);
      break;
    case FD_WRITE:
      if (OnWrite) OnWrite(this);
      break;
    case FD_CONNECT:
      // A failed connection is not a connection: close and report the error.
      if (const int error = SelectError(message.LParam); error != 0) {
        // Closed before the callback, so the handler may Open again; Open throws on a socket still
        // open.
        Socket_.Close();
        if (OnConnectError) OnConnectError(this, error);
        break;
      }
      // Send and Receive throw until Connected is set.
      Socket_.Connected = true;
      if (OnConnect) OnConnect(this);
      break;
    case FD_TLS:
      if (OnSecure) OnSecure(this, SelectError(message.LParam));
      break;
    case FD_CLOSE:
      if (OnDisconnect) OnDisconnect(this);
      // The OnDisconnect handler may have closed or reopened the socket; the handle check leaves a
      // new connection alone.
      if (Socket_.Handle() == message.WParam) Socket_.Close();
      break;
    default:
      break;
  }
}

}  // namespace vesnor
