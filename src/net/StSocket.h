#pragma once
// One non-blocking IPv4 TCP socket. Its readiness is watched in the event
// loop and reported to the owner's hidden window as socket notifications
// (read, write, accept, connect, close), with the same one-shot rules as
// asynchronous Windows Sockets: a read is reported again only after the
// owner has received, a write only after a send found the buffer full.
//
// A connected socket can be put under TLS (StartTls): the handshake runs on
// the socket's readiness and ends in one notification (FD_TLS, its error
// part non-zero when it failed); from then on Send, Receive and ShutdownSend
// go through the encryption and a read is reported only when plain data is
// there to receive.

#include "net/SockWindow.h"
#include "net/TlsSession.h"

#include <QByteArray>
#include <QString>

#include <netinet/in.h>

#include <memory>

class QSocketNotifier;

namespace vesnor {

class TStSocket {
 public:
  static constexpr int InvalidSocket = -1;
  static constexpr int ReceiveStringSize = 2048;

  explicit TStSocket(TSockWindow& owner);
  ~TStSocket();
  TStSocket(const TStSocket&) = delete;
  TStSocket& operator=(const TStSocket&) = delete;

  bool Connected = false;
  int BytesSent = 0;
  // The system's sockets are always there; kept for the start-up protocol.
  bool Loaded = true;
  bool WinsockStarted = false;
  // Family, port and address of the peer (client) or of the local end (listener).
  sockaddr_in Address{};

  int Handle() const { return Handle_; }

  void Startup();
  void Cleanup();
  // Client connection to the host name, or else the dotted address; a
  // resolved name writes its dotted form back into `address`.
  void Open(const QString& hostName, QString& address, quint16 port);
  void Listen(const QString& hostName, QString& address, quint16 port);
  void Close();
  int Send(const char* buffer, int length);
  int Receive(char* buffer, int length);
  void SendString(const QByteArray& text);
  QByteArray ReceiveString();
  QString LocalAddress() const;
  quint16 LocalPort() const;
  // Bytes handed to the system that have not yet been acknowledged by the
  // peer (SIOCOUTQ); 0 without a socket.
  int QueuedBytes() const;
  // Ends the sending direction: the peer sees the end of the data once the
  // queued bytes have reached it. The socket stays open for reading.
  void ShutdownSend();

  // Takes the next waiting connection of a listening socket into this
  // (closed) socket. False when there was none to take.
  bool AcceptFrom(const TStSocket& listener);

  // Starts TLS as the client on the connected socket, for the server named
  // peerName; resume is the session of another connection to that server,
  // or nullptr. The end of the handshake comes as the FD_TLS notification.
  void StartTls(TTlsContext& context, const QString& peerName, ssl_session_st* resume = nullptr);
  // The socket's TLS, or nullptr when it has none.
  TTlsSession* Tls() const { return Tls_.get(); }
  // The handshake has finished and the encrypted connection is open.
  bool Secured() const { return TlsPhase_ == TTlsPhase::Open || TlsPhase_ == TTlsPhase::ShuttingDown; }

 private:
  enum class TMode { Closed, Connecting, Connected, Listening };
  enum class TTlsPhase { None, Handshaking, Open, ShuttingDown, Failed };
  struct TNotifierDeleter {
    void operator()(QSocketNotifier* notifier) const;
  };
  using TNotifierPtr = std::unique_ptr<QSocketNotifier, TNotifierDeleter>;

  void SetAddress(const QString& hostName, QString& address, quint16 port);
  int CreateSocket();
  void Watch(TMode mode);
  void ReadReady();
  void WriteReady();
  void Notify(int event, int error);
  void FailAndClose(const QString& message);
  void ContinueHandshake();
  void SecureReadReady();
  int SecureSend(const char* buffer, int length);
  int SecureReceive(char* buffer, int length);
  void ContinueShutdown();
  // Reports the event later, from the event loop, unless the socket has been closed meanwhile.
  void NotifyLater(int event);

  TSockWindow& Owner_;
  int Handle_ = InvalidSocket;
  TMode Mode_ = TMode::Closed;
  TNotifierPtr ReadNotifier_;
  TNotifierPtr WriteNotifier_;
  std::unique_ptr<TTlsSession> Tls_;
  TTlsPhase TlsPhase_ = TTlsPhase::None;
  bool ReadWantsWrite_ = false;  // a TLS read waits for room to send
  quint64 Generation_ = 0;       // counts the closes, so late notifications find their socket gone
};

}  // namespace vesnor
