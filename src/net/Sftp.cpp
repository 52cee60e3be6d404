/*
 * Runs an SFTP upload session as a chain of steps. Each public operation checks the state in the
 * event loop and hands one blocking TSshSession call to the worker thread through Run. The step
 * that call returns comes back through Deliver and runs the next handler: Connect, Connected,
 * Authenticate, KeysTried or PasswordTried, OpenSftp, SftpOpened, LoggedIn, or an operation's
 * result handler. Generation_ ties each result to the session that asked for it, and EndSession
 * bumps it so late results are dropped. Watchdog_ is armed per operation and restarted on each
 * result, while QuitTimer_ bounds the goodbye.
 */
#include "net/Sftp.h"

#include "net/TrustTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

namespace vesnor {

namespace {

// Formats milliseconds as seconds for messages: 30000 gives "30" and 1500 gives "1.5".
QString Seconds(int milliseconds) { return QString::number(milliseconds / 1000.0); }

}  // namespace

// Window_ is the event-loop target of both the posted client messages and the worker's results.
// Both timers are single-shot, so each fires once per start. The worker starts in the body, after
// every member it uses has been built.
TSftp::TSftp()
    : TUploadClient(DefaultPort),
      Window_(std::make_unique<TSockWindow>([this](TMessage& message) { ClientMessage(message); })),
      Watchdog_(std::make_unique<QTimer>()),
      QuitTimer_(std::make_unique<QTimer>()) {
  Watchdog_->setSingleShot(true);
  QObject::connect(Watchdog_.get(), &QTimer::timeout, [this] { TimedOut(); });
  QuitTimer_->setSingleShot(true);
  // A server that does not take the goodbye is cut off.
  QObject::connect(QuitTimer_.get(), &QTimer::timeout, [this] {
    // Abort shuts the socket down. The Disconnect already queued then still ends in Closed, and
    // EndSession stops this timer.
    if (Ssh_) Ssh_->Abort();
  });
  Worker_ = std::thread([this] { WorkerLoop(); });
}

// The order matters. Clearing OnFtpInfo keeps reports from reaching the owner during teardown, and
// Cancel_ and Abort make a running store loop or blocking call on the worker return. Only then is
// the worker told to stop and joined. Jobs still queued are not run, because WorkerLoop returns on
// Stopping_ before taking another.
TSftp::~TSftp() {
  OnFtpInfo = nullptr;
  Cancel_ = true;
  if (Ssh_) Ssh_->Abort();
  {
    std::lock_guard lock(QueueMutex_);
    Stopping_ = true;
  }
  QueueWake_.notify_all();
  Worker_.join();
}

// An empty SshDirectory gives the home directory plus "/.ssh"; any other value is used as it
// stands.
QString TSftp::SshDirectoryInUse() const {
  return SshDirectory.isEmpty() ? QDir::homePath() + QStringLiteral("/.ssh") : SshDirectory;
}

// ---------------------------------------------------------------- the worker

void TSftp::WorkerLoop() {
  // Jobs run one at a time in queue order, so calls on a TSshSession never overlap. Each job runs
  // outside the lock, so Run can queue more while it blocks.
  for (;;) {
    TJob job;
    {
      std::unique_lock lock(QueueMutex_);
      QueueWake_.wait(lock, [this] { return Stopping_ || !Jobs_.empty(); });
      // Stopping_ is checked before the queue, so pending jobs are abandoned on shutdown.
      if (Stopping_) return;
      job = std::move(Jobs_.front());
      Jobs_.pop_front();
    }
    job();
  }
}

// Copies Ssh_ and Generation_ at queue time. The job keeps this session object alive even if a
// later Connect replaces Ssh_, and its result is tagged with the session that asked for it.
void TSftp::Run(TWork work) {
  const std::shared_ptr<TSshSession> ssh = Ssh_;
  const int generation = Generation_;
  {
    std::lock_guard lock(QueueMutex_);
    Jobs_.push_back([this, ssh, generation, work = std::move(work)] { Deliver(generation, work(*ssh)); });
  }
  QueueWake_.notify_one();
}

// The queued invocation runs in the window's event loop. The generation is compared there, on the
// thread that changes Generation_, so a result from an ended session is dropped. An empty step,
// such as the one from Fail's disconnect, does nothing.
void TSftp::Deliver(int generation, std::function<void()> step) {
  QMetaObject::invokeMethod(
      Window_.get(),
      [this, generation, step = std::move(step)] {
        if (generation == Generation_ && step) step();
      },
      Qt::QueuedConnection);
}

// The message is handled by ClientMessage in the event loop, after any messages posted before it.
void TSftp::PostClientMessage(int msg, std::intptr_t wParam) { Window_->Post(msg, wParam); }

// ---------------------------------------------------------------- time-outs

void TSftp::Arm() { Watchdog_->start(Timeout); }

// Restarts only a running watchdog. While it is stopped for a question to the user, results do not
// re-arm it; Arm does that.
void TSftp::Touch() {
  if (Watchdog_->isActive()) Watchdog_->start(Timeout);
}

// Ignores a timeout that fires after the session has ended. With Timeout 30000 during a transfer,
// the report reads "...has not moved for 30 seconds.", and Fail then ends the session with
// ftpErrTimeout.
void TSftp::TimedOut() {
  if (!SessionOpen_) return;
  const QString what = Transferring_ ? QStringLiteral("The data connection has not moved for %1 seconds.")
                                     : QStringLiteral("The server has not answered for %1 seconds.");
  Info(ftpInfoTimeout, what.arg(Seconds(Timeout)));
  Fail(ftpErrTimeout);
}

// ---------------------------------------------------------------- session

void TSftp::Complete() {
  // Stopping the watchdog first keeps a late timeout from failing an operation that is already
  // reported done.
  Watchdog_->stop();
  PostClientMessage(WM_FTP_READY);
}

// Clears the per-session flags, so Connect, which refuses while SessionOpen_ is set, can start
// again. WM_FTP_QUIT arrives after any WM_FTP_READY posted before it.
void TSftp::EndSession() {
  SessionOpen_ = false;
  LoggedIn_ = false;
  Quitting_ = false;
  Transferring_ = false;
  // Whatever the worker still reports belongs to a session that is over.
  ++Generation_;
  Watchdog_->stop();
  QuitTimer_->stop();
  PostClientMessage(WM_FTP_QUIT);
}

// Abort comes first, so a blocking call on the worker returns. The disconnect is then queued with
// nothing to deliver. The caller learns of the failure at once through RaiseError, Complete and
// EndSession, and that makes any result still coming from the worker stale.
void TSftp::Fail(int code) {
  Ssh_->Abort();
  Run([](TSshSession& ssh) {
    ssh.Disconnect();
    return std::function<void()>();
  });
  RaiseError(code);
  Success_ = false;
  Complete();
  EndSession();
}

// The returned step runs Closed, so the session ends only once the worker has disconnected.
void TSftp::Disconnect() {
  Run([this](TSshSession& ssh) {
    ssh.Disconnect();
    return [this] { Closed(); };
  });
}

void TSftp::Closed() {
  Info(ftpInfoDisconnected, QStringLiteral("Disconnected"));
  // The connection went away under a running operation: that operation failed.
  if (Status_ == ftpStatusBusy && !Quitting_) RaiseError(ftpErrNotConnected);
  Complete();
  EndSession();
}

// Shows any text the failure carried, cuts the socket, and ends the session through Disconnect and
// Closed. Closed raises ftpErrNotConnected if an operation was running and no quit was under way.
void TSftp::Lost(const TSshResult& result) {
  if (!result.Text.isEmpty()) Info(ftpInfoReply, result.Text);
  Ssh_->Abort();
  Disconnect();
}

// ---------------------------------------------------------------- login

void TSftp::Connect() {
  // One session at a time: the call is refused while the client is busy or a session is already
  // open.
  if (Status_ != ftpStatusAvailable || SessionOpen_) {
    RejectBusy();
    return;
  }
  LastError_ = ftpErrNone;
  Success_ = true;
  // Asks the owner once for a missing server name; if it is still empty, the call fails before
  // anything is opened.
  if (FtpServer_.isEmpty()) Ask(niServer, FtpServer_);
  if (FtpServer_.isEmpty()) {
    RaiseError(ftpErrNoServer);
    return;
  }
  if (FtpPort == 0) FtpPort = DefaultPort;
  if (UserName.isEmpty()) Ask(niUser, UserName);

  // Each connection gets a fresh TSshSession, and Run copies this pointer into every job.
  Ssh_ = std::make_shared<TSshSession>();
  Cancel_ = false;
  Peer_ = {};
  Directory_.clear();
  SessionOpen_ = true;
  Status_ = ftpStatusBusy;
  Info(ftpInfoCommand, QStringLiteral("open %1@%2 port %3").arg(UserName, FtpServer_).arg(FtpPort));
  Arm();
  // These members are copied to locals so the worker never reads fields that the event loop may
  // change meanwhile.
  const QString host = FtpServer_;
  const quint16 port = FtpPort;
  const QString user = UserName;
  const QString directory = SshDirectoryInUse();
  const int timeout = Timeout;
  Run([host, port, user, directory, timeout, this](TSshSession& ssh) {
    const TSshResult result = ssh.Connect(host, port, user, directory, timeout);
    TPeerIdentity peer;
    peer.Kind = pkHostKey;
    peer.Host = host;
    peer.Port = port;
    // The host key is read only after a successful connect. Otherwise hkError stands in, and
    // Connected never looks at it because it checks the result first.
    const THostKeyState state = result.Ok() ? ssh.CheckHostKey(peer) : hkError;
    const QString banner = ssh.ServerBanner();
    return [=, this] { Connected(result, state, peer, banner); };
  });
}

void TSftp::Connected(const TSshResult& result, THostKeyState state, const TPeerIdentity& peer, const QString& banner) {
  // Touch keeps the watchdog running for the next step.
  Touch();
  if (!result.Ok()) {
    if (result.Step == sshHostNotFound) {
      Info(ftpInfoHostNotFound);
      Fail(ftpErrHostNotFound);
    } else {
      Info(ftpInfoSocketError, result.Text);
      Fail(ftpErrSocket);
    }
    return;
  }
  Info(ftpInfoConnected, FtpServer_);
  Info(ftpInfoReply, banner);
  Peer_ = peer;
  const QString key = QStringLiteral("Host key %1 %2").arg(peer.KeyType, peer.Fingerprint);
  // A known key goes on to authentication. A changed key fails before any credentials are tried.
  // An unknown key goes to the user. An error reports the known_hosts path that was used.
  switch (state) {
    case hkKnown:
      Info(ftpInfoReply, key + QStringLiteral(" is known"));
      Authenticate();
      break;
    case hkChanged:
      Info(ftpInfoSecureFailed, HostKeyChangedText(Peer_));
      Fail(ftpErrHostKeyChanged);
      break;
    case hkUnknown: {
      // The user takes the time the question needs; the server is not to blame for it.
      Watchdog_->stop();
      const bool trusted = VerifyPeer();
      if (!SessionOpen_ || Quitting_) return;  // ended while the question was open
      if (!trusted) {
        Fail(ftpErrUntrusted);
        return;
      }
      Info(ftpInfoReply, key + QStringLiteral(" trusted"));
      // The watchdog was stopped for the question, so it is re-armed before the worker writes to
      // known_hosts.
      Arm();
      Run([this](TSshSession& ssh) {
        const TSshResult added = ssh.AcceptHostKey();
        return [=, this] { HostKeyAccepted(added); };
      });
      break;
    }
    case hkError:
      Info(ftpInfoSocketError, QStringLiteral("The host key could not be checked: ") + peer.KnownHosts);
      Fail(ftpErrSocket);
      break;
  }
}

void TSftp::HostKeyAccepted(const TSshResult& result) {
  // Not remembered, the key is asked about again next time; this session goes on.
  Info(ftpInfoReply, result.Ok() ? QStringLiteral("Added to ") + Peer_.KnownHosts
                                 : QStringLiteral("Could not add it to %1: %2").arg(Peer_.KnownHosts, result.Text));
  Authenticate();
}

void TSftp::Authenticate() {
  Touch();
  Run([this](TSshSession& ssh) {
    const TSshResult result = ssh.AuthenticateWithKeys();
    return [=, this] { KeysTried(result); };
  });
}

// The outcomes are checked in this order: success, then denied, then any failure other than a
// request for a password (which is treated as a lost link), then the password.
void TSftp::KeysTried(const TSshResult& result) {
  Touch();
  if (result.Ok()) {
    Info(ftpInfoReply, QStringLiteral("Logged in with a key"));
    OpenSftp();
    return;
  }
  if (result.Step == sshDenied) {
    Info(ftpInfoReply, result.Text);
    Refused();
    return;
  }
  if (result.Step != sshNeedPassword) {
    Lost(result);
    return;
  }
  // A given password is used as it stands. Otherwise the user is asked, with the watchdog stopped
  // while the question is open.
  if (UserPassword.isEmpty()) {
    Watchdog_->stop();
    Ask(niPassword, UserPassword);
    if (!SessionOpen_ || Quitting_) return;
    if (UserPassword.isEmpty()) {
      // Asked and not given: the user has called the login off.
      Quitting_ = true;
      RaiseError(ftpErrAccessDenied);
      Disconnect();
      return;
    }
    Arm();
  }
  // The password is copied so the worker never reads UserPassword.
  const QString password = UserPassword;
  Run([this, password](TSshSession& ssh) {
    const TSshResult tried = ssh.AuthenticateWithPassword(password);
    return [=, this] { PasswordTried(tried); };
  });
}

// Handles the same outcomes as KeysTried, except that the password was the last method to try.
void TSftp::PasswordTried(const TSshResult& result) {
  Touch();
  if (result.Ok()) {
    Info(ftpInfoReply, QStringLiteral("Logged in with the password"));
    OpenSftp();
  } else if (result.Step == sshDenied) {
    Info(ftpInfoReply, result.Text);
    Refused();
  } else {
    Lost(result);
  }
}

// Setting Quitting_ keeps Closed from raising ftpErrNotConnected on top of ftpErrAccessDenied.
void TSftp::Refused() {
  RaiseError(ftpErrAccessDenied);
  Info(ftpInfoAccessDenied, QStringLiteral("Access Denied"));
  Quitting_ = true;
  Disconnect();
}

void TSftp::OpenSftp() {
  Run([this](TSshSession& ssh) {
    QString home;
    const TSshResult result = ssh.OpenSftp(home);
    return [=, this] { SftpOpened(result, home); };
  });
}

void TSftp::SftpOpened(const TSshResult& result, const QString& home) {
  if (!result.Ok()) {
    Lost(result);
    return;
  }
  // The server's starting directory becomes the base that RemotePath resolves relative names
  // against.
  Directory_ = home;
  LoggedIn_ = true;
  Operation_ = ftpOpLogin;
  // A refused initial directory raises ftpErrRefused but still completes the login; only a lost
  // link ends the session.
  if (InitialDirectory.isEmpty()) {
    LoggedIn();
    return;
  }
  Info(ftpInfoCommand, QStringLiteral("cd ") + InitialDirectory);
  const QString path = RemotePath(InitialDirectory);
  Run([this, path](TSshSession& ssh) {
    QString canonical;
    const TSshResult entered = ssh.Directory(path, canonical);
    return [=, this] {
      if (entered.Ok()) {
        Directory_ = canonical;
        Info(ftpInfoReply, canonical);
      } else if (entered.Step == sshRefused) {
        Info(ftpInfoReply, entered.Text);
        RaiseError(ftpErrRefused);
      } else {
        Lost(entered);
        return;
      }
      LoggedIn();
    };
  });
}

void TSftp::LoggedIn() {
  Info(ftpInfoLoggedIn, QStringLiteral("Logged in"));
  Complete();
}

// ---------------------------------------------------------------- operations

bool TSftp::BeginOperation(TFtpOperation operation) {
  // Not logged in raises ftpErrNotConnected. A running operation or a quit under way is refused as
  // busy.
  if (!LoggedIn_) {
    RaiseError(ftpErrNotConnected);
    return false;
  }
  if (Status_ != ftpStatusLoggedIn || Quitting_) {
    RejectBusy();
    return false;
  }
  // The per-operation results are reset before the watchdog is armed for this operation.
  Success_ = true;
  LastError_ = ftpErrNone;
  Status_ = ftpStatusBusy;
  Operation_ = operation;
  Arm();
  return true;
}

// With Directory_ "/home/u", "a" becomes "/home/u/a"; with "/" it becomes "/a". A name that starts
// with "/" is used as it stands.
QString TSftp::RemotePath(const QString& name) const {
  if (name.startsWith(QLatin1Char('/'))) return name;
  return Directory_.endsWith(QLatin1Char('/')) ? Directory_ + name : Directory_ + QLatin1Char('/') + name;
}

void TSftp::ChangeDirectory(const QString& dir) {
  if (!BeginOperation(ftpOpChangeDirectory)) return;
  // Kept before the server answers, so a later Connect enters this directory through SftpOpened.
  InitialDirectory = dir;
  Info(ftpInfoCommand, QStringLiteral("cd ") + dir);
  const QString path = RemotePath(dir);
  Run([this, path](TSshSession& ssh) {
    QString canonical;
    const TSshResult result = ssh.Directory(path, canonical);
    return [=, this] { DirectoryEntered(result, canonical); };
  });
}

void TSftp::DirectoryEntered(const TSshResult& result, const QString& canonical) {
  if (!result.Ok()) {
    OperationFailed(result);
    return;
  }
  // The server's canonical form replaces the base used for later relative names.
  Directory_ = canonical;
  Info(ftpInfoReply, canonical);
  Complete();
}

void TSftp::MakeDirectory(const QString& dir) {
  if (!BeginOperation(ftpOpMakeDirectory)) return;
  Info(ftpInfoCommand, QStringLiteral("mkdir ") + dir);
  const QString path = RemotePath(dir);
  Run([this, path](TSshSession& ssh) {
    const TSshResult result = ssh.MakeDirectory(path);
    return [=, this] {
      if (!result.Ok()) {
        OperationFailed(result);
        return;
      }
      Info(ftpInfoReply, QStringLiteral("OK"));
      Complete();
    };
  });
}

// A refusal keeps the session and only fails this operation; anything else is handled as a lost
// link.
void TSftp::OperationFailed(const TSshResult& result) {
  if (result.Step != sshRefused) {
    Lost(result);
    return;
  }
  Info(ftpInfoReply, result.Text);
  RaiseError(ftpErrRefused);
  Complete();
}

void TSftp::StoreFile() {
  if (!BeginStore()) return;
  // The local file is checked here, so a missing file fails the operation without any remote work.
  if (LocalFile.isEmpty() || !QFileInfo(LocalFile).isFile()) {
    RaiseError(ftpErrLocalFile);
    Complete();
    return;
  }
  Info(ftpInfoCommand, QStringLiteral("put ") + RemoteFile);
  // The counters are reset before the worker starts reporting, so BytesTransferred and
  // ElapsedMilliseconds show this file only.
  Confirmed_ = 0;
  Elapsed_ = 0;
  ProgressPosted_ = false;
  Transferring_ = false;
  const QString local = LocalFile;
  const QString remote = RemotePath(RemoteFile);
  // Store's callbacks run on the worker. They tag their events with this session's generation,
  // just as Run does.
  const int generation = Generation_;
  Run([this, local, remote, generation](TSshSession& ssh) {
    const TSshResult result = ssh.Store(
        local, remote, [this, generation](qint64 size) { Deliver(generation, [this, size] { StoreStarted(size); }); },
        [this, generation](qint64 confirmed) {
          // Confirmed_ is written on the worker and read in the event loop, which is why it is
          // atomic.
          Confirmed_ = confirmed;
          // One progress report waits in the event loop at a time; it shows the latest count.
          if (!ProgressPosted_.exchange(true)) Deliver(generation, [this] { StoreProgress(); });
        },
        Cancel_);
    return [=, this] { StoreDone(result); };
  });
}

// From here on, a timeout names the data connection, and StoreDone knows the remote file was
// opened.
void TSftp::StoreStarted(qint64 size) {
  Transferring_ = true;
  StartTick_.start();
  Touch();
  Info(ftpInfoDataAccepted, QString::number(size));
}

void TSftp::StoreProgress() {
  // The flag is cleared before the count is read, so a count that arrives during this handler
  // posts a fresh report.
  ProgressPosted_ = false;
  Elapsed_ = StartTick_.elapsed();
  Touch();
  Info(ftpInfoProgress);
}

void TSftp::StoreDone(const TSshResult& result) {
  // started is true only if StoreStarted ran. Without it, nothing was written, and the elapsed
  // time stays 0.
  const bool started = Transferring_;
  Transferring_ = false;
  Elapsed_ = started ? StartTick_.elapsed() : 0;
  switch (result.Step) {
    case sshOk:
      Info(ftpInfoReply, QStringLiteral("OK"));
      Info(ftpInfoTransferDone, QStringLiteral("Transfer done"));
      Complete();
      break;
    case sshRefused:
      Info(ftpInfoReply, result.Text);
      // Refused before any byte went: as a refused STOR; after: the file is not whole there.
      RaiseError(started ? ftpErrWrite : ftpErrRefused);
      Complete();
      break;
    case sshLocalFile:
      Info(ftpInfoFileRead, QStringLiteral("File read"));
      RaiseError(ftpErrLocalFile);
      Complete();
      break;
    // A lost link, a cancellation, or any other failure ends the session.
    default:
      Lost(result);
      break;
  }
}

void TSftp::Quit() {
  // Quitting without a session raises ftpErrNotConnected; a second Quit while one is under way is
  // refused as busy.
  if (!SessionOpen_) {
    RaiseError(ftpErrNotConnected);
    return;
  }
  if (Quitting_) {
    RejectBusy();
    return;
  }
  if (Status_ == ftpStatusBusy) {
    // Quitting ends a running operation too.
    Success_ = false;
    // Cancel_ makes a running Store stop at its next piece.
    Cancel_ = true;
  }
  // Still logging in: nobody to say goodbye to yet.
  if (!LoggedIn_) Ssh_->Abort();
  LastError_ = ftpErrNone;
  Status_ = ftpStatusBusy;
  Quitting_ = true;
  Info(ftpInfoCommand, QStringLiteral("bye"));
  Watchdog_->stop();
  // If the disconnect has not ended the session within QuitTimeout, the timer aborts the socket.
  QuitTimer_->start(QuitTimeout);
  Disconnect();
}

}  // namespace vesnor
