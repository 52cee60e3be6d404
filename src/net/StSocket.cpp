#include "net/StSocket.h"

#include "net/SockErrors.h"

#include <QDebug>
#include <QMetaObject>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

namespace vesnor {

namespace {

constexpr int ListenBacklog = 2;

int LastError() { return WsaErrorFromErrno(errno); }

}  // namespace

void TStSocket::TNotifierDeleter::operator()(QSocketNotifier* notifier) const {
  // A notifier may be dropped from inside its own activation.
  notifier->setEnabled(false);
  notifier->deleteLater();
}

TStSocket::TStSocket(TSockWindow& owner) : Owner_(owner) { Address.sin_family = AF_INET; }

TStSocket::~TStSocket() {
  Close();
  Cleanup();
}

void TStSocket::Startup() {
  if (Loaded && !WinsockStarted) WinsockStarted = true;
}

void TStSocket::Cleanup() {
  if (Loaded && WinsockStarted) WinsockStarted = false;
}

void TStSocket::SetAddress(const QString& hostName, QString& address, quint16 port) {
  if (!hostName.isEmpty()) {
    // The resolver takes names of any length; a name it cannot use is simply not found.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray name = hostName.toLatin1();
    if (name.contains('\0') || getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found)
      throw EARPError("Can't find host " + hostName);
    Address.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &Address.sin_addr, dotted, sizeof dotted);
    address = QString::fromLatin1(dotted);
  } else if (!address.isEmpty()) {
    // inet_aton reads every form inet_addr reads, and tells a bad text apart
    // from 255.255.255.255 instead of connecting to the broadcast address.
    in_addr parsed{};
    if (inet_aton(address.toLatin1().constData(), &parsed) == 0) throw EARPError("Can't find host " + address);
    Address.sin_addr = parsed;
  } else {
    throw ESockError("No address specified");
  }
  Address.sin_family = AF_INET;
  Address.sin_port = htons(port);
}

int TStSocket::CreateSocket() {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (handle < 0) throw ESockError("Can't create new socket");
  return handle;
}

void TStSocket::Open(const QString& hostName, QString& address, quint16 port) {
  if (!WinsockStarted) throw ESockError("WINSOCK not started");
  if (Connected || Handle_ != InvalidSocket) throw ESockError("Can't open an open socket");
  // Resolve first, so a name that is not found leaves no socket behind.
  SetAddress(hostName, address, port);
  Handle_ = CreateSocket();
  // Even a connection that completes at once (loopback) is reported by the
  // write readiness check, like any other.
  if (::connect(Handle_, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0) {
    Watch(TMode::Connecting);
    return;
  }
  const int error = LastError();
  if (error != wsaeInProgress && error != wsaeWouldBlock) {
    Close();
    throw ESockError("Open failed: " + QString::number(error));
  }
  Watch(TMode::Connecting);
}

void TStSocket::Listen(const QString& hostName, QString& address, quint16 port) {
  if (!WinsockStarted) throw ESockError("WINSOCK not started");
  if (Handle_ != InvalidSocket) throw ESockError("Can't open an open socket");
  SetAddress(hostName, address, port);
  Handle_ = CreateSocket();
  if (::bind(Handle_, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) != 0) {
    const int error = LastError();
    Close();
    throw ESockError("Bind failed, " + WSAErrorName(error));
  }
  if (::listen(Handle_, ListenBacklog) != 0) {
    const int error = LastError();
    Close();
    throw ESockError("Listen failed, " + WSAErrorName(error));
  }
  Watch(TMode::Listening);
}

bool TStSocket::AcceptFrom(const TStSocket& listener) {
  if (Handle_ != InvalidSocket || listener.Handle_ == InvalidSocket) return false;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  // Accepted sockets are non-blocking like every other socket here.
  const int handle =
      ::accept4(listener.Handle_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (handle < 0) return false;
  Handle_ = handle;
  Address = peer;
  Connected = true;
  WinsockStarted = true;
  Watch(TMode::Connected);
  return true;
}

void TStSocket::Close() {
  ReadNotifier_.reset();
  WriteNotifier_.reset();
  Tls_.reset();
  TlsPhase_ = TTlsPhase::None;
  ReadWantsWrite_ = false;
  ++Generation_;
  if (Handle_ != InvalidSocket) ::close(Handle_);
  Mode_ = TMode::Closed;
  Connected = false;
  Handle_ = InvalidSocket;
  BytesSent = 0;
}

void TStSocket::FailAndClose(const QString& message) {
  Close();
  throw ESockError(message);
}

int TStSocket::Send(const char* buffer, int length) {
  if (Handle_ == InvalidSocket || !Connected) throw ESockError("Send error");
  if (Tls_) return SecureSend(buffer, length);
  // MSG_NOSIGNAL: a peer that has gone gives an error, not a signal that ends the program.
  const ssize_t sent = ::send(Handle_, buffer, static_cast<size_t>(length), MSG_NOSIGNAL);
  if (sent > 0) return static_cast<int>(sent);
  if (sent == 0) return 0;
  if (LastError() == wsaeWouldBlock) {
    // Report a write when there is room again.
    if (WriteNotifier_) WriteNotifier_->setEnabled(true);
    return 0;
  }
  FailAndClose("Send error");
  return 0;
}

int TStSocket::Receive(char* buffer, int length) {
  if (Handle_ == InvalidSocket || !Connected) throw ESockError("Recv error");
  if (Tls_) return SecureReceive(buffer, length);
  const ssize_t got = ::recv(Handle_, buffer, static_cast<size_t>(length), 0);
  // Receiving re-arms the read notification, as in asynchronous Windows Sockets.
  if (ReadNotifier_) ReadNotifier_->setEnabled(true);
  if (got > 0) return static_cast<int>(got);
  if (got == 0) return 0;
  const int error = LastError();
  if (error == wsaeWouldBlock) return 0;
  FailAndClose("Recv error: " + QString::number(error));
  return 0;
}

void TStSocket::SendString(const QByteArray& text) {
  BytesSent = Send(text.constData(), static_cast<int>(text.size()));
}

QByteArray TStSocket::ReceiveString() {
  char buffer[ReceiveStringSize];
  const int got = Receive(buffer, ReceiveStringSize);
  QByteArray text(buffer, got);
  const auto zero = text.indexOf('\0');
  if (zero >= 0) text.truncate(zero);
  return text;
}

QString TStSocket::LocalAddress() const {
  if (Handle_ == InvalidSocket) return {};
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::getsockname(Handle_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return {};
  char dotted[INET_ADDRSTRLEN] = {};
  if (!inet_ntop(AF_INET, &local.sin_addr, dotted, sizeof dotted)) return {};
  return QString::fromLatin1(dotted);
}

quint16 TStSocket::LocalPort() const {
  if (Handle_ == InvalidSocket) return 0;
  sockaddr_in local{};
  socklen_t length = sizeof local;
  if (::getsockname(Handle_, reinterpret_cast<sockaddr*>(&local), &length) != 0) return 0;
  return ntohs(local.sin_port);
}

int TStSocket::QueuedBytes() const {
  int queued = 0;
  if (Handle_ == InvalidSocket || ::ioctl(Handle_, SIOCOUTQ, &queued) != 0) return 0;
  // Under TLS the queue holds encrypted bytes: counted back in plain bytes.
  if (Tls_ && Tls_->RawWritten() > 0)
    return static_cast<int>((static_cast<qint64>(queued) * Tls_->PlainWritten() + Tls_->RawWritten() - 1) /
                            Tls_->RawWritten());
  return queued;
}

void TStSocket::ShutdownSend() {
  if (Handle_ == InvalidSocket) return;
  if (TlsPhase_ != TTlsPhase::Open) {
    ::shutdown(Handle_, SHUT_WR);
    return;
  }
  // The end of the encrypted data goes first, so the server knows the data is whole.
  TlsPhase_ = TTlsPhase::ShuttingDown;
  ContinueShutdown();
}

void TStSocket::ContinueShutdown() {
  if (Tls_->Shutdown() == tlsWantWrite) {
    if (WriteNotifier_) WriteNotifier_->setEnabled(true);
    return;
  }
  ::shutdown(Handle_, SHUT_WR);
}

// ---------------------------------------------------------------- TLS

void TStSocket::StartTls(TTlsContext& context, const QString& peerName, ssl_session_st* resume) {
  if (Handle_ == InvalidSocket || !Connected || Tls_) throw ESockError("Can't start TLS");
  Tls_ = std::make_unique<TTlsSession>(context, Handle_, peerName, resume);
  TlsPhase_ = TTlsPhase::Handshaking;
  // The first step goes from the event loop, like every later one.
  ReadNotifier_->setEnabled(false);
  WriteNotifier_->setEnabled(true);
}

void TStSocket::ContinueHandshake() {
  switch (Tls_->Handshake()) {
    case tlsDone:
      TlsPhase_ = TTlsPhase::Open;
      ReadNotifier_->setEnabled(true);
      Notify(FD_TLS, 0);
      break;
    case tlsWantRead:
      ReadNotifier_->setEnabled(true);
      break;
    case tlsWantWrite:
      WriteNotifier_->setEnabled(true);
      break;
    case tlsClosed:
    case tlsFailed:
      TlsPhase_ = TTlsPhase::Failed;
      Notify(FD_TLS, wsaeConnAborted);
      break;
  }
}

void TStSocket::SecureReadReady() {
  ReadNotifier_->setEnabled(false);
  // Only plain data counts as something to read; what carried none (a
  // session ticket, part of a record) waits for more.
  switch (Tls_->Peek()) {
    case tlsDone:
      Notify(FD_READ, 0);
      break;
    case tlsWantRead:
      ReadNotifier_->setEnabled(true);
      break;
    case tlsWantWrite:
      ReadWantsWrite_ = true;
      WriteNotifier_->setEnabled(true);
      break;
    case tlsClosed:
      Notify(FD_CLOSE, 0);
      break;
    case tlsFailed:
      Notify(FD_CLOSE, wsaeConnAborted);
      break;
  }
}

int TStSocket::SecureSend(const char* buffer, int length) {
  if (TlsPhase_ != TTlsPhase::Open) throw ESockError("Send error");
  TTlsStep step = tlsDone;
  const int sent = Tls_->Write(buffer, length, step);
  if (sent > 0) return sent;
  if (step == tlsWantWrite || step == tlsWantRead) {
    // Sent when the socket has room again (or once the server's bytes are read).
    if (WriteNotifier_) WriteNotifier_->setEnabled(true);
    return 0;
  }
  FailAndClose("Send error");
  return 0;
}

int TStSocket::SecureReceive(char* buffer, int length) {
  if (TlsPhase_ != TTlsPhase::Open && TlsPhase_ != TTlsPhase::ShuttingDown) return 0;
  TTlsStep step = tlsDone;
  const int got = Tls_->Read(buffer, length, step);
  if (ReadNotifier_) ReadNotifier_->setEnabled(true);
  if (got > 0) {
    // Bytes OpenSSL already holds do not show on the socket: report them.
    if (Tls_->HasPending()) NotifyLater(FD_READ);
    return got;
  }
  switch (step) {
    case tlsWantWrite:
      ReadWantsWrite_ = true;
      if (WriteNotifier_) WriteNotifier_->setEnabled(true);
      return 0;
    case tlsClosed:
      NotifyLater(FD_CLOSE);
      return 0;
    case tlsFailed:
      FailAndClose("Recv error: " + QString::number(wsaeConnAborted));
      return 0;
    default:
      return 0;
  }
}

void TStSocket::NotifyLater(int event) {
  const quint64 generation = Generation_;
  QMetaObject::invokeMethod(
      &Owner_,
      [this, generation, event] {
        if (Generation_ == generation && Handle_ != InvalidSocket) Notify(event, 0);
      },
      Qt::QueuedConnection);
}

void TStSocket::Watch(TMode mode) {
  Mode_ = mode;
  ReadNotifier_.reset(new QSocketNotifier(Handle_, QSocketNotifier::Read));
  QObject::connect(ReadNotifier_.get(), &QSocketNotifier::activated, [this] { ReadReady(); });
  WriteNotifier_.reset(new QSocketNotifier(Handle_, QSocketNotifier::Write));
  QObject::connect(WriteNotifier_.get(), &QSocketNotifier::activated, [this] { WriteReady(); });
  // Reads wait for the connection; a write is reported once it is established.
  ReadNotifier_->setEnabled(mode != TMode::Connecting);
  WriteNotifier_->setEnabled(mode != TMode::Listening);
}

void TStSocket::ReadReady() {
  if (Mode_ == TMode::Listening) {
    Notify(FD_ACCEPT, 0);
    return;
  }
  if (TlsPhase_ == TTlsPhase::Handshaking) {
    ReadNotifier_->setEnabled(false);
    ContinueHandshake();
    return;
  }
  if (TlsPhase_ == TTlsPhase::Open || TlsPhase_ == TTlsPhase::ShuttingDown) {
    SecureReadReady();
    return;
  }
  // One read notification until the owner receives again.
  ReadNotifier_->setEnabled(false);
  char probe = 0;
  const ssize_t got = ::recv(Handle_, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got > 0) {
    Notify(FD_READ, 0);
  } else if (got == 0) {
    Notify(FD_CLOSE, 0);
  } else if (LastError() == wsaeWouldBlock) {
    ReadNotifier_->setEnabled(true);
  } else {
    Notify(FD_CLOSE, LastError());
  }
}

void TStSocket::WriteReady() {
  WriteNotifier_->setEnabled(false);
  if (TlsPhase_ == TTlsPhase::Handshaking) {
    ContinueHandshake();
    return;
  }
  if (TlsPhase_ == TTlsPhase::ShuttingDown) {
    ContinueShutdown();
    return;
  }
  if (ReadWantsWrite_) {
    ReadWantsWrite_ = false;
    Notify(FD_READ, 0);
    if (Handle_ == InvalidSocket) return;
  }
  if (Mode_ != TMode::Connecting) {
    Notify(FD_WRITE, 0);
    return;
  }
  // A finished non-blocking connect: SO_ERROR tells success from failure.
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(Handle_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error != 0) {
    Notify(FD_CONNECT, WsaErrorFromErrno(error));
    return;
  }
  Mode_ = TMode::Connected;
  ReadNotifier_->setEnabled(true);
  const int handle = Handle_;
  Notify(FD_CONNECT, 0);
  // A handshake the owner started on the connection has the write readiness to itself.
  if (Handle_ == handle && Mode_ == TMode::Connected && TlsPhase_ == TTlsPhase::None) Notify(FD_WRITE, 0);
}

void TStSocket::Notify(int event, int error) {
  TMessage message;
  message.Msg = WM_SOCKET;
  message.WParam = Handle_;
  message.LParam = MakeSelectReply(event, error);
  try {
    Owner_.Perform(message);
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
  }
}

}  // namespace vesnor
