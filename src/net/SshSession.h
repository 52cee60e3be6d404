#pragma once
// One SSH connection with its SFTP channel, through libssh, in blocking
// calls: meant for a worker thread, so the event loop never waits on it.
// Another thread may cut the connection at any time (Abort): every call
// then ends soon with sshLost. Nothing here talks to the user; the caller
// decides about unknown host keys and asks for passwords.

#include "net/PeerIdentity.h"

#include <QString>

#include <atomic>
#include <functional>
#include <mutex>

struct ssh_session_struct;
struct sftp_session_struct;

namespace vesnor {

enum TSshStep {
  sshOk,
  sshHostNotFound,   // the name does not resolve
  sshConnectFailed,  // no connection, or no SSH on the other side
  sshDenied,         // the server refused the login
  sshNeedPassword,   // the keys were not enough; the server takes a password
  sshRefused,        // the server refused the operation (the text says why)
  sshLocalFile,      // the local file could not be read
  sshLost,           // the connection broke (or was cut)
};

struct TSshResult {
  TSshStep Step = sshOk;
  QString Text;
  bool Ok() const { return Step == sshOk; }
};

enum THostKeyState { hkKnown, hkUnknown, hkChanged, hkError };

class TSshSession {
 public:
  static constexpr int PieceSize = 32768;

  TSshSession();
  ~TSshSession();
  TSshSession(const TSshSession&) = delete;
  TSshSession& operator=(const TSshSession&) = delete;

  // Connects to the server and exchanges keys; sshDirectory holds the
  // user's keys and known_hosts. Gives up after timeoutMs without a connection.
  TSshResult Connect(const QString& host, quint16 port, const QString& user, const QString& sshDirectory,
                     int timeoutMs);
  // The version text the server introduced itself with.
  QString ServerBanner() const;
  // Checks the server's host key against known_hosts and fills in what it is.
  THostKeyState CheckHostKey(TPeerIdentity& peer);
  // Adds the server's host key to known_hosts.
  TSshResult AcceptHostKey();
  // Logs in with the SSH agent's keys or the key files of the SSH directory;
  // sshNeedPassword when those were not enough and a password may do.
  TSshResult AuthenticateWithKeys();
  TSshResult AuthenticateWithPassword(const QString& password);
  // Starts SFTP; home is the directory the server starts in.
  TSshResult OpenSftp(QString& home);
  // The absolute form of a path that names an existing directory.
  TSshResult Directory(const QString& path, QString& canonical);
  TSshResult MakeDirectory(const QString& path);
  // Stores the local file as remote, in pieces of PieceSize; progress gets
  // the bytes the server has confirmed so far, after each piece. cancelled
  // is asked between pieces.
  TSshResult Store(const QString& local, const QString& remote, const std::function<void(qint64 size)>& started,
                   const std::function<void(qint64 confirmed)>& progress, const std::atomic<bool>& cancelled);
  void Disconnect();

  // From any thread: cuts the connection, so a call waiting on it ends.
  void Abort();

 private:
  TSshResult SshFailure(TSshStep step);
  TSshResult SftpFailure(const QString& path);
  int OpenSocket(const QString& host, quint16 port, int timeoutMs, TSshResult& result);

  ssh_session_struct* Ssh_ = nullptr;
  sftp_session_struct* Sftp_ = nullptr;
  std::mutex SocketMutex_;
  int Socket_ = -1;  // the connection, for Abort
  bool Aborted_ = false;
};

}  // namespace vesnor
