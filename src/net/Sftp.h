#pragma once
// The upload client for SFTP: the operations and events of TUploadClient
// over one SSH connection (TSshSession), whose blocking calls run on a
// worker thread of the client's own, one at a time, while the event loop
// goes on. What the worker finds comes back through the event loop.
//
// Changing directory is by path: the client keeps the remote directory it
// is in and asks the server whether the new one exists (a directory that
// does not is refused, error 29, as FTP's CWD is). Files go up in pieces of
// 32 KiB, each confirmed by the server before the next, with a progress
// event after each. The host key is checked against known_hosts in the SSH
// directory: an unknown key goes to OnVerifyPeer and is added when trusted;
// a changed one ends the session (error 36) before anything is sent. The
// login tries the SSH agent and the key files first, then the password,
// asking for it (OnFtpNeedInfo) when none is given.

#include "net/SshSession.h"
#include "net/UploadClient.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QTimer;

namespace vesnor {

class TSftp : public TUploadClient {
 public:
  static constexpr quint16 DefaultPort = 22;

  TSftp();
  ~TSftp() override;

  // Where the user's keys and known_hosts file lie; empty: ~/.ssh.
  QString SshDirectory;
  QString SshDirectoryInUse() const;

  qint64 BytesTransferred() const override { return Confirmed_; }
  // Every byte counted has been confirmed by the server.
  qint64 BytesDelivered() const override { return Confirmed_; }
  qint64 ElapsedMilliseconds() const override { return Elapsed_; }
  // The remote directory the session is in.
  QString RemoteDirectory() const { return Directory_; }

  void Connect() override;
  void ChangeDirectory(const QString& dir) override;
  void MakeDirectory(const QString& dir) override;
  void StoreFile() override;
  void Quit() override;

 protected:
  void PostClientMessage(int msg, std::intptr_t wParam = 0) override;
  bool SessionConnected() const override { return LoggedIn_; }
  bool BeginOperation(TFtpOperation operation) override;
  void Complete() override;

 private:
  using TJob = std::function<void()>;
  // Work for the worker thread; what it returns runs in the event loop.
  using TWork = std::function<std::function<void()>(TSshSession& ssh)>;

  // Queues work for the session on the worker. What it returns runs in the
  // event loop afterwards, unless the session has ended meanwhile.
  void Run(TWork work);
  // From the worker: runs the step in the event loop, if the session is still generation's.
  void Deliver(int generation, std::function<void()> step);
  void WorkerLoop();

  QString RemotePath(const QString& name) const;
  void Connected(const TSshResult& result, THostKeyState state, const TPeerIdentity& peer, const QString& banner);
  void HostKeyAccepted(const TSshResult& result);
  void Authenticate();
  void KeysTried(const TSshResult& result);
  void PasswordTried(const TSshResult& result);
  void Refused();
  void OpenSftp();
  void SftpOpened(const TSshResult& result, const QString& home);
  void DirectoryEntered(const TSshResult& result, const QString& canonical);
  void OperationFailed(const TSshResult& result);
  void StoreStarted(qint64 size);
  void StoreProgress();
  void StoreDone(const TSshResult& result);
  void Lost(const TSshResult& result);
  void Fail(int code);
  void Disconnect();
  void Closed();
  void LoggedIn();
  void EndSession();
  void Arm();
  void Touch();
  void TimedOut();

  std::unique_ptr<TSockWindow> Window_;
  std::unique_ptr<QTimer> Watchdog_;
  std::unique_ptr<QTimer> QuitTimer_;

  // The worker and its queue.
  std::thread Worker_;
  std::mutex QueueMutex_;
  std::condition_variable QueueWake_;
  std::deque<TJob> Jobs_;
  bool Stopping_ = false;

  // The session: Ssh_ is used by the worker; the event loop only cuts it.
  std::shared_ptr<TSshSession> Ssh_;
  int Generation_ = 0;  // results of an earlier session are not this one's
  std::atomic<bool> Cancel_{false};
  bool SessionOpen_ = false;
  bool LoggedIn_ = false;
  bool Quitting_ = false;
  bool Transferring_ = false;
  QString Directory_;

  std::atomic<qint64> Confirmed_{0};
  std::atomic<bool> ProgressPosted_{false};
  QElapsedTimer StartTick_;
  qint64 Elapsed_ = 0;
  QString StorePath_;
};

}  // namespace vesnor
