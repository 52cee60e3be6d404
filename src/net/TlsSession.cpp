/*
 * Runs TLS as a client over an already connected non-blocking socket, with OpenSSL. TTlsContext
 * owns the shared SSL_CTX, pinned to TLS 1.2, and collects through its new-session callback the
 * sessions servers hand out, so that TakeSession can pass one to the next TTlsSession to resume.
 * Each TTlsSession binds an SSL object to the socket handle and lets the handshake finish whatever
 * the certificate check finds, recording every verification error in VerifyErrors_. Each OpenSSL
 * call's result is mapped to a TTlsStep by Outcome, and Problems turns the recorded errors into
 * ordered phrases for the user once the handshake is done.
 */
#include "net/TlsSession.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <QDate>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace vesnor {

namespace {

// True when the text parses as an IPv4 or IPv6 literal. The buffer is sized for in6_addr, the
// larger of the two binary forms inet_pton writes. The answer decides whether the peer is checked
// by IP address or by host name.
bool IsAddress(const QByteArray& name) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, name.constData(), buffer) == 1 || inet_pton(AF_INET6, name.constData(), buffer) == 1;
}

// Returns "?" when there is no time or the conversion fails. tm counts years from 1900 and months
// from 0, hence the two additions before the ISO date is formatted.
QString DateOf(const ASN1_TIME* time) {
  tm parts{};
  if (!time || ASN1_TIME_to_tm(time, &parts) != 1) return QStringLiteral("?");
  return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday).toString(Qt::ISODate);
}

// The first problem of each kind first: who issued it, then its dates, then its name.
enum TProblemRank { prIssuer, prDates, prName, prOther };

}  // namespace

// ---------------------------------------------------------------- context

TTlsContext::TTlsContext() : Context_(SSL_CTX_new(TLS_client_method())) {
  // TLS 1.2 exactly: every data connection takes up the control
  // connection's session, and a TLS 1.3 session ticket serves once only, so
  // a server that requires the take-up refuses the data connections once its
  // few tickets are spent. A TLS 1.2 session serves any number of them.
  SSL_CTX_set_min_proto_version(Context_, TLS1_2_VERSION);
  SSL_CTX_set_max_proto_version(Context_, TLS1_2_VERSION);
  // Loads the system's certificate store, which the chain check in VerifyStep runs against.
  SSL_CTX_set_default_verify_paths(Context_);
  // Writes may end part-way, and the rest is offered again from wherever the
  // caller keeps it, as with a plain socket.
  SSL_CTX_set_mode(Context_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  // A server that closes without saying goodbye in TLS has still closed.
  SSL_CTX_set_options(Context_, SSL_OP_IGNORE_UNEXPECTED_EOF);
  // OpenSSL keeps no sessions of its own, so the only copies are the ones NewSession receives into
  // Fresh_.
  SSL_CTX_set_session_cache_mode(Context_, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
  // Lets the static NewSession callback find this object. The destructor clears it again.
  SSL_CTX_set_app_data(Context_, this);
  // Called for each session a server issues, during or after the handshake.
  SSL_CTX_sess_set_new_cb(Context_, &TTlsContext::NewSession);
}

// Frees every session reference the pool holds: the fresh ones and the one taken last.
TTlsContext::~TTlsContext() {
  // Connections that outlive the context keep the settings, not the pool.
  SSL_CTX_set_app_data(Context_, nullptr);
  for (SSL_SESSION* session : Fresh_) SSL_SESSION_free(session);
  if (Taken_) SSL_SESSION_free(Taken_);
  // Drops this object's reference to the context; SSL objects still created from it keep their
  // own.
  SSL_CTX_free(Context_);
}

// Returning 1 tells OpenSSL that the callback kept the reference, which TakeSession or the
// destructor frees later. When the owner is already gone, it returns 0 and OpenSSL keeps charge of
// the session.
int TTlsContext::NewSession(SSL* ssl, SSL_SESSION* session) {
  auto* self = static_cast<TTlsContext*>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl)));
  if (!self) return 0;
  self->Fresh_.push_back(session);
  return 1;  // the reference is kept
}

// Moves the newest fresh session into Taken_, freeing the one taken before; with none fresh, it
// hands out Taken_ again. For example, with Fresh_ holding A then B, the first call returns B, the
// second returns A and frees B, and the third returns A again. The caller does not free the
// result.
SSL_SESSION* TTlsContext::TakeSession() {
  if (!Fresh_.empty()) {
    if (Taken_) SSL_SESSION_free(Taken_);
    Taken_ = Fresh_.back();
    Fresh_.pop_back();
  }
  return Taken_;
}

// ---------------------------------------------------------------- session

TTlsSession::TTlsSession(TTlsContext& context, int handle, const QString& peerName, SSL_SESSION* resume)
    : Ssl_(SSL_new(context.Handle())), PeerName_(peerName) {
  // Lets VerifyStep reach this object from the SSL it is handed.
  SSL_set_app_data(Ssl_, this);
  SSL_set_fd(Ssl_, handle);
  // Client side, so the first SSL_do_handshake sends the ClientHello.
  SSL_set_connect_state(Ssl_);
  // The handshake goes on whatever the check finds; the caller decides
  // afterwards, knowing every problem the check found.
  SSL_set_verify(Ssl_, SSL_VERIFY_NONE, &TTlsSession::VerifyStep);
  const QByteArray name = peerName.toUtf8();
  // An address is checked against the certificate's IP entries, and no SNI is sent, because SNI
  // carries host names only.
  if (IsAddress(name)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(Ssl_), name.constData());
  } else {
    // SNI tells the server which certificate to show.
    SSL_set_tlsext_host_name(Ssl_, name.constData());
    SSL_set_hostflags(Ssl_, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // A mismatch shows up in VerifyStep as X509_V_ERR_HOSTNAME_MISMATCH and becomes a problem, not
    // a failed handshake.
    SSL_set1_host(Ssl_, name.constData());
  }
  // Only offered; Resumed tells whether the server took it up.
  if (resume) SSL_set_session(Ssl_, resume);
}

// SSL_set_fd attaches the socket without the close flag, so the handle stays open for the socket's
// owner.
TTlsSession::~TTlsSession() { SSL_free(Ssl_); }

// OpenSSL calls this for each certificate of the chain, with ok 0 for each failure. The set keeps
// one entry per distinct error code, and returning 1 means the handshake never fails on the check.
int TTlsSession::VerifyStep(int ok, X509_STORE_CTX* store) {
  if (!ok) {
    SSL* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    if (auto* self = ssl ? static_cast<TTlsSession*>(SSL_get_app_data(ssl)) : nullptr)
      self->VerifyErrors_.insert(X509_STORE_CTX_get_error(store));
  }
  // Go on to find every problem of the chain.
  return 1;
}

// SSL_ERROR_WANT_READ and SSL_ERROR_WANT_WRITE ask the caller to retry when the socket is readable
// or writable. SSL_ERROR_ZERO_RETURN means the server sent close_notify. ErrorText_ is set only
// for tlsClosed and tlsFailed.
TTlsStep TTlsSession::Outcome(int result) {
  const int error = SSL_get_error(Ssl_, result);
  switch (error) {
    case SSL_ERROR_WANT_READ:
      return tlsWantRead;
    case SSL_ERROR_WANT_WRITE:
      return tlsWantWrite;
    case SSL_ERROR_ZERO_RETURN:
      ErrorText_ = QStringLiteral("the server closed the connection");
      return tlsClosed;
    case SSL_ERROR_SYSCALL:
      // An I/O error with an empty error queue: a nonzero errno is a real system failure, while
      // zero is a bare end of stream, counted as closed. Callers zero errno before each call so
      // that a stale value cannot turn a close into a failure.
      if (ERR_peek_error() == 0) {
        ErrorText_ = errno != 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                : QStringLiteral("the server closed the connection");
        ERR_clear_error();
        return errno != 0 ? tlsFailed : tlsClosed;
      }
      [[fallthrough]];
    // Uses the reason of the newest queued error. Without one, it falls back to "TLS error N",
    // where N is the SSL_get_error code. The queue is cleared so that the next call starts empty.
    default: {
      const unsigned long code = ERR_peek_last_error();
      const char* reason = ERR_reason_error_string(code);
      ErrorText_ = reason ? QString::fromUtf8(reason) : QStringLiteral("TLS error %1").arg(error);
      ERR_clear_error();
      return tlsFailed;
    }
  }
}

// Called again on each readiness the previous step asked for, until tlsDone or a failure. The
// queue and errno are cleared first because Outcome reads both.
TTlsStep TTlsSession::Handshake() {
  ERR_clear_error();
  errno = 0;
  const int result = SSL_do_handshake(Ssl_);
  return result == 1 ? tlsDone : Outcome(result);
}

// With partial writes enabled, the result may be less than length; the caller offers the rest
// again. PlainWritten_ counts only bytes OpenSSL accepted.
int TTlsSession::Write(const char* buffer, int length, TTlsStep& step) {
  ERR_clear_error();
  errno = 0;
  const int result = SSL_write(Ssl_, buffer, length);
  if (result > 0) {
    PlainWritten_ += result;
    step = tlsDone;
    return result;
  }
  step = Outcome(result);
  return 0;
}

// A 0 with tlsWantRead means the bytes that came were TLS records carrying no application data.
int TTlsSession::Read(char* buffer, int length, TTlsStep& step) {
  ERR_clear_error();
  errno = 0;
  const int result = SSL_read(Ssl_, buffer, length);
  if (result > 0) {
    step = tlsDone;
    return result;
  }
  step = Outcome(result);
  return 0;
}

// Looks at one byte without taking it; the probe's value is not used.
TTlsStep TTlsSession::Peek() {
  ERR_clear_error();
  errno = 0;
  char probe = 0;
  const int result = SSL_peek(Ssl_, &probe, 1);
  return result > 0 ? tlsDone : Outcome(result);
}

// Bytes buffered inside OpenSSL do not make the socket readable again, so a reader has to ask here
// too.
bool TTlsSession::HasPending() const { return SSL_has_pending(Ssl_) != 0; }

// A result of 1 means both close_notify messages have passed.
TTlsStep TTlsSession::Shutdown() {
  ERR_clear_error();
  errno = 0;
  const int result = SSL_shutdown(Ssl_);
  // 0: ours is sent, the server's has not come (nor need it).
  return result >= 0 ? tlsDone : Outcome(result);
}

// Meaningful only after the handshake, since the protocol and cipher are negotiated there.
QString TTlsSession::Description() const {
  return QString::fromLatin1(SSL_get_version(Ssl_)) + QStringLiteral(", ") +
         QString::fromLatin1(SSL_get_cipher_name(Ssl_));
}

// A SHA-256 digest is 32 bytes, so the text is 32 uppercase hex pairs with colons between them. It
// is empty when the server showed no certificate.
QString TTlsSession::Fingerprint() const {
  const X509* certificate = SSL_get0_peer_certificate(Ssl_);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
  return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex(':').toUpper();
}

// Lists the DNS and IP alternative names in certificate order; a 4-byte IP entry prints as IPv4,
// any other length as IPv6. The subject's common name is used only when no alternative name was
// found. The result is joined with ", ".
QString TTlsSession::CertificateNames() const {
  X509* certificate = SSL_get0_peer_certificate(Ssl_);
  QStringList names;
  auto* alternatives =
      static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr));
  for (int i = 0; alternatives && i < sk_GENERAL_NAME_num(alternatives); ++i) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(alternatives, i);
    if (name->type == GEN_DNS) {
      names << QString::fromUtf8(reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName)),
                                 ASN1_STRING_length(name->d.dNSName));
    } else if (name->type == GEN_IPADD) {
      const int size = ASN1_STRING_length(name->d.iPAddress);
      char text[INET6_ADDRSTRLEN] = {};
      if (inet_ntop(size == 4 ? AF_INET : AF_INET6, ASN1_STRING_get0_data(name->d.iPAddress), text, sizeof text))
        names << QString::fromLatin1(text);
    }
  }
  GENERAL_NAMES_free(alternatives);
  if (names.isEmpty()) {
    char common[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, common, sizeof common) > 0)
      names << QString::fromUtf8(common);
  }
  return names.join(QStringLiteral(", "));
}

// Maps each recorded code to a ranked phrase. The stable sort groups the phrases as issuer, dates,
// name, other, keeping ascending code order within a rank. Equal phrases are then dropped, since
// several codes share the issuer phrase. For example, UNABLE_TO_GET_ISSUER_CERT_LOCALLY together
// with UNABLE_TO_VERIFY_LEAF_SIGNATURE gives a single line.
QStringList TTlsSession::Problems() const {
  X509* certificate = SSL_get0_peer_certificate(Ssl_);
  // Having no certificate counts as a problem, so Verified is false.
  if (!certificate) return {QStringLiteral("the server showed no certificate")};
  std::vector<std::pair<TProblemRank, QString>> found;
  for (const int code : VerifyErrors_) {
    switch (code) {
      case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        found.emplace_back(prIssuer, QStringLiteral("it is self-signed"));
        break;
      // A chain that ends in an authority of its own making.
      case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
      case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
      case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        found.emplace_back(prIssuer, QStringLiteral("it was not issued by an authority this computer knows"));
        break;
      case X509_V_ERR_CERT_HAS_EXPIRED:
        found.emplace_back(prDates, QStringLiteral("it expired on ") + DateOf(X509_get0_notAfter(certificate)));
        break;
      case X509_V_ERR_CERT_NOT_YET_VALID:
        found.emplace_back(prDates,
                           QStringLiteral("it is not valid before ") + DateOf(X509_get0_notBefore(certificate)));
        break;
      case X509_V_ERR_HOSTNAME_MISMATCH:
      case X509_V_ERR_IP_ADDRESS_MISMATCH:
        found.emplace_back(prName,
                           QStringLiteral("it was issued for %1, not for %2").arg(CertificateNames(), PeerName_));
        break;
      default:
        found.emplace_back(prOther, QString::fromLatin1(X509_verify_cert_error_string(code)));
        break;
    }
  }
  // Stable, so the order of phrases within one rank stays that of VerifyErrors_.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList problems;
  for (const auto& [rank, text] : found)
    if (!problems.contains(text)) problems << text;
  return problems;
}

// Compares with 1, so it is false for a full handshake.
bool TTlsSession::Resumed() const { return SSL_session_reused(Ssl_) == 1; }

// Counts what went to the socket's write BIO: the encrypted records, the handshake included, to
// set against PlainWritten.
qint64 TTlsSession::RawWritten() const { return static_cast<qint64>(BIO_number_written(SSL_get_wbio(Ssl_))); }

}  // namespace vesnor
