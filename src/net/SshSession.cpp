/*
 * Wraps one libssh connection and its SFTP channel in blocking calls that each return a
 * TSshResult. The calls are meant to run in order: Connect, CheckHostKey, then
 * AuthenticateWithKeys and, if needed, AuthenticateWithPassword, then OpenSftp before Directory,
 * MakeDirectory or Store. Abort is the one call meant for another thread: under SocketMutex_ it
 * marks the session aborted and shuts the socket down, so a blocked call returns, and SshFailure
 * then reports that failure as sshLost. SftpFailure separates a server's refusal from a lost link.
 */
#include "net/SshSession.h"

#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <QDeadlineTimer>
#include <QFile>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vesnor {

namespace {

// This is the longest single wait in the connect loop, so the deadline is looked at least this
// often.
constexpr int PollSlice = 100;  // milliseconds between looks at an abort while connecting
constexpr mode_t DirectoryMode = 0755;
constexpr mode_t FileMode = 0644;

// Maps SFTP status codes to short texts; any other code is shown with its number.
QString SftpErrorText(int code) {
  switch (code) {
    case SSH_FX_NO_SUCH_FILE:
    case SSH_FX_NO_SUCH_PATH:
      return QStringLiteral("No such file or directory");
    case SSH_FX_PERMISSION_DENIED:
      return QStringLiteral("Permission denied");
    case SSH_FX_FILE_ALREADY_EXISTS:
      return QStringLiteral("Already exists");
    case SSH_FX_WRITE_PROTECT:
      return QStringLiteral("Write-protected");
    case SSH_FX_OP_UNSUPPORTED:
      return QStringLiteral("Not supported by the server");
    default:
      return QStringLiteral("Failure (SFTP status %1)").arg(code);
  }
}

// "ssh-ed25519" -> "ED25519", "ecdsa-sha2-nistp256" -> "ECDSA", "ssh-rsa" -> "RSA".
QString KeyTypeName(const char* type) {
  // A null type becomes "UNKNOWN". Only the part before the first remaining dash is kept, in upper
  // case.
  QString name = QString::fromLatin1(type ? type : "unknown");
  if (name.startsWith(QLatin1String("ssh-"))) name = name.mid(4);
  return name.section(QLatin1Char('-'), 0, 0).toUpper();
}

}  // namespace

TSshSession::TSshSession() = default;

// Disconnect nulls both handles, so running it again after an earlier Disconnect does nothing.
TSshSession::~TSshSession() { Disconnect(); }

void TSshSession::Abort() {
  std::lock_guard lock(SocketMutex_);
  Aborted_ = true;
  // Shutting the socket down makes reads and writes blocked on it return, which ends whichever
  // libssh call is waiting.
  if (Socket_ >= 0) ::shutdown(Socket_, SHUT_RDWR);
}

TSshResult TSshSession::SshFailure(TSshStep step) {
  const bool aborted = [this] {
    std::lock_guard lock(SocketMutex_);
    return Aborted_;
  }();
  // After an Abort, any failure is reported as a cut connection, whatever libssh says about it.
  if (aborted) return {sshLost, QStringLiteral("the connection was cut")};
  return {step, QString::fromUtf8(ssh_get_error(Ssh_))};
}

TSshResult TSshSession::SftpFailure(const QString& path) {
  // With no channel or no connection, the failure can only be a lost link.
  if (!Sftp_ || ssh_is_connected(Ssh_) == 0) return SshFailure(sshLost);
  const int code = sftp_get_error(Sftp_);
  // A status of OK means the server sent no error, so the failure came from the transport rather
  // than from the server.
  if (code == SSH_FX_NO_CONNECTION || code == SSH_FX_CONNECTION_LOST || code == SSH_FX_OK) return SshFailure(sshLost);
  // For example, a permission error on "/srv/x" gives "Permission denied: /srv/x" as sshRefused.
  return {sshRefused, SftpErrorText(code) + QStringLiteral(": ") + path};
}

// Resolves the host, then tries each address in turn with a non-blocking connect. All addresses
// share one deadline of timeoutMs. Returns the connected handle, or -1 with result filled in.
int TSshSession::OpenSocket(const QString& host, quint16 port, int timeoutMs, TSshResult& result) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const QByteArray name = host.toUtf8();
  const int status = getaddrinfo(name.constData(), QByteArray::number(port).constData(), &hints, &found);
  if (status != 0 || !found) {
    result = {sshHostNotFound, QString::fromLocal8Bit(gai_strerror(status))};
    return -1;
  }
  // Created once, before the loop, so the later addresses get only the time that is left.
  QDeadlineTimer deadline(timeoutMs);
  // If no socket can be made for any address, this value is what gets reported.
  int error = ETIMEDOUT;
  for (const addrinfo* address = found; address; address = address->ai_next) {
    const int handle = ::socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle < 0) continue;
    {
      std::lock_guard lock(SocketMutex_);
      // Recording the handle under the lock lets an Abort from now on reach it, and an Abort that
      // came earlier is applied here.
      Socket_ = handle;
      if (Aborted_) ::shutdown(handle, SHUT_RDWR);
    }
    error = ::connect(handle, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
    // Polls in slices of at most PollSlice ms. Once the socket is writable, SO_ERROR gives the
    // outcome, 0 or an errno, which ends the loop unless it is still EINPROGRESS. At the deadline,
    // EINPROGRESS is left in error.
    while (error == EINPROGRESS && !deadline.hasExpired()) {
      pollfd wait{handle, POLLOUT, 0};
      if (::poll(&wait, 1, PollSlice) > 0) {
        socklen_t length = sizeof error;
        if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
      }
    }
    if (error == 0) {
      // Each piece waits for the server's confirmation: a piece held back for
      // the delayed acknowledgement of the one before would cost 40 ms each.
      const int on = 1;
      ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
      break;
    }
    std::lock_guard lock(SocketMutex_);
    // A failed handle is forgotten before it is closed, so Abort cannot shut a descriptor number
    // that has been reused.
    Socket_ = -1;
    ::close(handle);
  }
  freeaddrinfo(found);
  if (error != 0) {
    // A connect still in progress at the deadline is reported as a timeout.
    result = {sshConnectFailed, QString::fromLocal8Bit(std::strerror(error == EINPROGRESS ? ETIMEDOUT : error))};
    return -1;
  }
  return Socket_;
}

TSshResult TSshSession::Connect(const QString& host, quint16 port, const QString& user, const QString& sshDirectory,
                                int timeoutMs) {
  TSshResult result;
  const int socket = OpenSocket(host, port, timeoutMs, result);
  if (socket < 0) return result;
  // Ssh_ exists only once a socket is open. ServerBanner therefore allows it to be null.
  Ssh_ = ssh_new();
  const QByteArray hostBytes = host.toUtf8();
  // The port option is passed by address as an unsigned int, so the quint16 is widened first.
  const unsigned int portValue = port;
  const QByteArray userBytes = user.toUtf8();
  const QByteArray directory = QFile::encodeName(sshDirectory);
  const QByteArray knownHosts = QFile::encodeName(sshDirectory + QStringLiteral("/known_hosts"));
  // The user's ssh_config is not read: the project's settings say where to go.
  const bool processConfig = false;
  ssh_options_set(Ssh_, SSH_OPTIONS_HOST, hostBytes.constData());
  ssh_options_set(Ssh_, SSH_OPTIONS_PORT, &portValue);
  // With no user given, the user name is left at libssh's default.
  if (!userBytes.isEmpty()) ssh_options_set(Ssh_, SSH_OPTIONS_USER, userBytes.constData());
  ssh_options_set(Ssh_, SSH_OPTIONS_SSH_DIR, directory.constData());
  ssh_options_set(Ssh_, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
  ssh_options_set(Ssh_, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
  // libssh takes the connection over and closes it in the end.
  socket_t handle = socket;
  ssh_options_set(Ssh_, SSH_OPTIONS_FD, &handle);
  // Through SshFailure, a connect that failed after an Abort is reported as sshLost.
  if (ssh_connect(Ssh_) != SSH_OK) return SshFailure(sshConnectFailed);
  return {};
}

QString TSshSession::ServerBanner() const {
  const char* banner = Ssh_ ? ssh_get_serverbanner(Ssh_) : nullptr;
  return banner ? QString::fromUtf8(banner) : QString();
}

// Fills in the peer's known_hosts path, key type and SHA-256 fingerprint for the messages, then
// classifies the key. The path is filled even when the key cannot be read.
THostKeyState TSshSession::CheckHostKey(TPeerIdentity& peer) {
  char* knownHosts = nullptr;
  if (ssh_options_get(Ssh_, SSH_OPTIONS_KNOWNHOSTS, &knownHosts) == SSH_OK) {
    peer.KnownHosts = QFile::decodeName(knownHosts);
    ssh_string_free_char(knownHosts);
  }
  ssh_key key = nullptr;
  if (ssh_get_server_publickey(Ssh_, &key) != SSH_OK) return hkError;
  peer.KeyType = KeyTypeName(ssh_key_type_to_char(ssh_key_type(key)));
  unsigned char* hash = nullptr;
  size_t length = 0;
  if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == SSH_OK) {
    char* text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
    peer.Fingerprint = QString::fromLatin1(text);
    ssh_string_free_char(text);
    ssh_clean_pubkey_hash(&hash);
  }
  ssh_key_free(key);
  switch (ssh_session_is_known_server(Ssh_)) {
    case SSH_KNOWN_HOSTS_OK:
      return hkKnown;
    case SSH_KNOWN_HOSTS_CHANGED:
    // A changed key and a known key of another type both count as changed.
    case SSH_KNOWN_HOSTS_OTHER:  // a key of another type was known: as suspicious as a changed one
      return hkChanged;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
      return hkUnknown;
    default:
      return hkError;
  }
}

TSshResult TSshSession::AcceptHostKey() {
  // Writes the server's current key to known_hosts. A failure here is returned as sshRefused, and
  // the caller only reports it.
  if (ssh_session_update_known_hosts(Ssh_) != SSH_OK) return SshFailure(sshRefused);
  return {};
}

TSshResult TSshSession::AuthenticateWithKeys() {
  // Trying "none" first lets a server that needs no credentials log in. It also makes the server's
  // list of methods available.
  int result = ssh_userauth_none(Ssh_, nullptr);
  if (result == SSH_AUTH_SUCCESS) return {};
  if (result == SSH_AUTH_ERROR) return SshFailure(sshLost);
  if (ssh_userauth_list(Ssh_, nullptr) & SSH_AUTH_METHOD_PUBLICKEY) {
    // The automatic public-key attempt tries the agent and the key files in the configured SSH
    // directory.
    result = ssh_userauth_publickey_auto(Ssh_, nullptr, nullptr);
    if (result == SSH_AUTH_SUCCESS) return {};
    if (result == SSH_AUTH_ERROR) return SshFailure(sshLost);
  }
  // A password is asked for only if the server offers password or keyboard-interactive login;
  // otherwise the login is denied.
  if (ssh_userauth_list(Ssh_, nullptr) & (SSH_AUTH_METHOD_PASSWORD | SSH_AUTH_METHOD_INTERACTIVE))
    return {sshNeedPassword, {}};
  return {sshDenied, QStringLiteral("the server takes keys only, and none of yours was accepted")};
}

TSshResult TSshSession::AuthenticateWithPassword(const QString& password) {
  QByteArray secret = password.toUtf8();
  int result = SSH_AUTH_DENIED;
  // The password method is preferred. If neither method is offered, result stays SSH_AUTH_DENIED
  // and the call reports sshDenied.
  const int methods = ssh_userauth_list(Ssh_, nullptr);
  if (methods & SSH_AUTH_METHOD_PASSWORD) {
    result = ssh_userauth_password(Ssh_, nullptr, secret.constData());
  } else if (methods & SSH_AUTH_METHOD_INTERACTIVE) {
    // Keyboard-interactive: the password answers every prompt that hides what is typed.
    result = ssh_userauth_kbdint(Ssh_, nullptr, nullptr);
    // The server may send several rounds of prompts; each round is answered until it returns
    // something other than SSH_AUTH_INFO.
    while (result == SSH_AUTH_INFO) {
      const int prompts = ssh_userauth_kbdint_getnprompts(Ssh_);
      for (int i = 0; i < prompts; ++i) {
        char echo = 0;
        ssh_userauth_kbdint_getprompt(Ssh_, static_cast<unsigned int>(i), &echo);
        // Prompts that echo what is typed get an empty answer, so the password is never sent where
        // it would be shown.
        ssh_userauth_kbdint_setanswer(Ssh_, static_cast<unsigned int>(i), echo ? "" : secret.constData());
      }
      result = ssh_userauth_kbdint(Ssh_, nullptr, nullptr);
    }
  }
  // Overwrites this UTF-8 copy of the password once it is no longer needed.
  secret.fill('\0');
  if (result == SSH_AUTH_SUCCESS) return {};
  if (result == SSH_AUTH_ERROR) return SshFailure(sshLost);
  return {sshDenied, QStringLiteral("the server refused the password")};
}

TSshResult TSshSession::OpenSftp(QString& home) {
  Sftp_ = sftp_new(Ssh_);
  if (!Sftp_) return SshFailure(sshLost);
  // A channel that fails to start is freed and nulled, so SftpFailure and Disconnect never touch
  // it.
  if (sftp_init(Sftp_) != SSH_OK) {
    sftp_free(Sftp_);
    Sftp_ = nullptr;
    return SshFailure(sshConnectFailed);
  }
  // Canonicalizing "." gives the absolute directory the server starts the session in.
  char* start = sftp_canonicalize_path(Sftp_, ".");
  if (!start) return SftpFailure(QStringLiteral("."));
  home = QFile::decodeName(start);
  ssh_string_free_char(start);
  return {};
}

// The server resolves the path to its absolute form, which is then checked by stat. canonical is
// set only on success and is otherwise left as it was.
TSshResult TSshSession::Directory(const QString& path, QString& canonical) {
  const QByteArray name = QFile::encodeName(path);
  char* absolute = sftp_canonicalize_path(Sftp_, name.constData());
  if (!absolute) return SftpFailure(path);
  sftp_attributes attributes = sftp_stat(Sftp_, absolute);
  const QString found = QFile::decodeName(absolute);
  ssh_string_free_char(absolute);
  if (!attributes) return SftpFailure(path);
  const bool directory = attributes->type == SSH_FILEXFER_TYPE_DIRECTORY;
  sftp_attributes_free(attributes);
  // An existing entry that is not a directory is refused, like a missing one, without ending the
  // session.
  if (!directory) return {sshRefused, QStringLiteral("Not a directory: ") + path};
  canonical = found;
  return {};
}

TSshResult TSshSession::MakeDirectory(const QString& path) {
  if (sftp_mkdir(Sftp_, QFile::encodeName(path).constData(), DirectoryMode) != 0) return SftpFailure(path);
  return {};
}

// Opens the local file before anything remote, so a read failure there never creates a remote
// file. The remote file is created or truncated with FileMode, and then written in pieces of
// PieceSize. Each piece must be written completely before the next one is read.
TSshResult TSshSession::Store(const QString& local, const QString& remote, const std::function<void(qint64)>& started,
                              const std::function<void(qint64)>& progress, const std::atomic<bool>& cancelled) {
  QFile file(local);
  if (!file.open(QIODevice::ReadOnly)) return {sshLocalFile, file.errorString()};
  sftp_file target = sftp_open(Sftp_, QFile::encodeName(remote).constData(), O_WRONLY | O_CREAT | O_TRUNC, FileMode);
  if (!target) return SftpFailure(remote);
  // started receives the local file's size once the remote file is open.
  started(file.size());
  QByteArray piece(PieceSize, '\0');
  qint64 confirmed = 0;
  TSshResult result;
  while (result.Ok()) {
    // Cancellation is checked before each piece, so a Quit stops the upload at a piece boundary.
    if (cancelled) {
      result = {sshLost, QStringLiteral("cancelled")};
      break;
    }
    const qint64 got = file.read(piece.data(), PieceSize);
    if (got < 0) {
      result = {sshLocalFile, file.errorString()};
    } else if (got == 0) {
      break;
    } else if (sftp_write(target, piece.constData(), static_cast<size_t>(got)) != got) {
      result = SftpFailure(remote);
    } else {
      // progress gets the running total. With a 70000-byte file and 32768-byte pieces, it reports
      // 32768, then 65536, then 70000, and the next read returns 0 and ends the loop.
      confirmed += got;
      progress(confirmed);
    }
  }
  // Closing is where a server reports what it could not write.
  if (sftp_close(target) != SSH_NO_ERROR && result.Ok()) result = SftpFailure(remote);
  return result;
}

void TSshSession::Disconnect() {
  {
    std::lock_guard lock(SocketMutex_);
    // Forgetting the handle first keeps Abort from shutting a descriptor that libssh is about to
    // close.
    Socket_ = -1;  // libssh closes it
  }
  // The SFTP channel is freed before the SSH session it runs on.
  if (Sftp_) sftp_free(Sftp_);
  Sftp_ = nullptr;
  if (Ssh_) {
    ssh_disconnect(Ssh_);
    ssh_free(Ssh_);
  }
  Ssh_ = nullptr;
}

}  // namespace vesnor
