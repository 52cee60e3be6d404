#pragma once
// TLS on one of the socket layer's non-blocking sockets, with OpenSSL, as
// the client: the handshake is driven step by step by the socket's
// readiness, then the bytes go through the encryption. The server's
// certificate is verified against the system's certificate store and the
// name the user gave; every problem found is kept, so that the user can be
// told all of them at once, and the connection goes on only if the caller
// decides so (the verdict is taken after the handshake, before anything
// secret is sent).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <set>

struct ssl_ctx_st;
struct ssl_st;
struct ssl_session_st;
struct x509_store_ctx_st;

namespace vesnor {

// What a step of the handshake, a read, a write or the shutdown came to.
enum TTlsStep { tlsDone, tlsWantRead, tlsWantWrite, tlsClosed, tlsFailed };

// The settings every connection of one client session shares: the
// system's certificate store, TLS 1.2; and the sessions its servers
// gave, to be taken up by the next connections.
class TTlsContext {
 public:
  TTlsContext();
  ~TTlsContext();
  TTlsContext(const TTlsContext&) = delete;
  TTlsContext& operator=(const TTlsContext&) = delete;
  ssl_ctx_st* Handle() const { return Context_; }

  // The session for the next connection to take up: the newest one a
  // server gave that no connection took yet (a TLS 1.3 ticket may serve only
  // once), else the one taken last; nullptr before any came. Owned here.
  ssl_session_st* TakeSession();

 private:
  static int NewSession(ssl_st* ssl, ssl_session_st* session);

  ssl_ctx_st* Context_;
  std::deque<ssl_session_st*> Fresh_;
  ssl_session_st* Taken_ = nullptr;
};

class TTlsSession {
 public:
  // TLS over the connected socket `handle`, for the server named `peerName`
  // (a host name or a dotted address). `resume`, when given, is the session
  // of another connection to the same server, taken up again.
  TTlsSession(TTlsContext& context, int handle, const QString& peerName, ssl_session_st* resume);
  ~TTlsSession();
  TTlsSession(const TTlsSession&) = delete;
  TTlsSession& operator=(const TTlsSession&) = delete;

  TTlsStep Handshake();
  // Bytes written (> 0), or 0 with the step saying why none were.
  int Write(const char* buffer, int length, TTlsStep& step);
  // Bytes read (> 0), or 0 with the step saying why none were.
  int Read(char* buffer, int length, TTlsStep& step);
  // Whether application data is there to read, without taking it: tlsDone
  // when it is; tlsWantRead when the bytes that came carried none.
  TTlsStep Peek();
  // Decrypted bytes or received bytes OpenSSL holds that the socket no longer shows.
  bool HasPending() const;
  // Sends the end of the encrypted data (close_notify).
  TTlsStep Shutdown();

  // Why the last step failed, in OpenSSL's words.
  QString ErrorText() const { return ErrorText_; }
  // After the handshake: the protocol and cipher ("TLSv1.3, TLS_AES_256_GCM_SHA384").
  QString Description() const;
  // After the handshake: the SHA-256 fingerprint of the server's certificate, "AB:CD:...".
  QString Fingerprint() const;
  // After the handshake: what kept the certificate from being verified, one
  // phrase each ("it is self-signed"); empty when it was verified.
  QStringList Problems() const;
  bool Verified() const { return Problems().isEmpty(); }
  // Whether the handshake took up the session it was given.
  bool Resumed() const;
  // Bytes of the plain text written, and of the encrypted stream they made.
  qint64 PlainWritten() const { return PlainWritten_; }
  qint64 RawWritten() const;

 private:
  static int VerifyStep(int ok, x509_store_ctx_st* store);
  TTlsStep Outcome(int result);
  QString CertificateNames() const;

  ssl_st* Ssl_;
  QString PeerName_;
  std::set<int> VerifyErrors_;  // X509_V_ERR_... of the certificate chain
  QString ErrorText_;
  qint64 PlainWritten_ = 0;
};

}  // namespace vesnor
