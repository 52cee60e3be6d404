#pragma once
// What the upload asks of a client, whatever the protocol: log in, change
// and make remote directories, store files, quit, and the events that tell
// how each step went. TFtp speaks FTP, also over TLS; TSftp speaks SFTP.
//
// One operation runs at a time. Its end is OnFtpReady, followed by the
// operation's own completion event; an error is reported through OnFtpError
// before that; the end of a session is OnFtpQuit. These three arrive through
// the client's own posted messages, in the order they were raised.

#include "net/FtpTypes.h"
#include "net/PeerIdentity.h"
#include "net/SockWindow.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace vesnor {

class TUploadClient {
 public:
  using TNotifyEvent = std::function<void(TUploadClient* Sender)>;
  using TInfoEvent = std::function<void(TUploadClient* Sender, FtpInfo Info, const QString& AddInfo)>;
  using TInfoNeededEvent = std::function<void(TUploadClient* Sender, TFtpInfoNeeded Need, QString& Value)>;
  // Whether to go on with a server whose identity the client could not
  // establish by itself (Peer() tells what it showed). Without a handler
  // the answer is no.
  using TVerifyPeerEvent = std::function<bool(TUploadClient* Sender, const TPeerIdentity& Peer)>;

  static constexpr int DefaultQuitTimeout = 5000;
  static constexpr int DefaultTimeout = 30000;

  explicit TUploadClient(quint16 defaultPort) : FtpPort(defaultPort) {}
  virtual ~TUploadClient() = default;
  TUploadClient(const TUploadClient&) = delete;
  TUploadClient& operator=(const TUploadClient&) = delete;

  QString FtpServer() const { return FtpServer_; }
  virtual void SetFtpServer(const QString& server) { FtpServer_ = server; }
  quint16 FtpPort;
  QString UserName;
  QString UserPassword;
  QString UserAccount;
  QString LocalFile;
  QString RemoteFile;
  QString InitialDirectory;
  // How long a session waits for the server to close after it said goodbye, in milliseconds.
  int QuitTimeout = DefaultQuitTimeout;
  // How long the server may keep the client waiting for an answer or for the
  // next bytes of a transfer, in milliseconds.
  int Timeout = DefaultTimeout;

  bool Success() const { return Success_; }
  int Status() const { return Status_; }
  int Operation() const { return Operation_; }
  int LastError() const { return LastError_; }
  // Bytes of the running (or last) transfer: those sent completely, those
  // that have reached the server, and the milliseconds it has taken.
  virtual qint64 BytesTransferred() const = 0;
  virtual qint64 BytesDelivered() const = 0;
  virtual qint64 ElapsedMilliseconds() const = 0;
  // What the server showed of its identity, once the client needed the
  // user's word on it (or found it changed).
  const TPeerIdentity& Peer() const { return Peer_; }

  TInfoEvent OnFtpInfo;
  TInfoEvent OnFtpError;
  TInfoNeededEvent OnFtpNeedInfo;
  TNotifyEvent OnFtpReady;
  TNotifyEvent OnFtpQuit;
  TNotifyEvent OnLoggedIn;
  TNotifyEvent OnDirectoryChanged;
  TNotifyEvent OnDirectoryCreated;
  TNotifyEvent OnFileStored;
  TVerifyPeerEvent OnVerifyPeer;

  virtual void Connect() = 0;
  virtual void ChangeDirectory(const QString& dir) = 0;
  virtual void MakeDirectory(const QString& dir) = 0;
  virtual void StoreFile() = 0;
  virtual void Quit() = 0;

 protected:
  // Posts WM_FTP_QUIT, WM_FTP_ERROR or WM_FTP_READY to the client's own window.
  virtual void PostClientMessage(int msg, std::intptr_t wParam = 0) = 0;
  // Whether the session is still there when an operation completes.
  virtual bool SessionConnected() const = 0;
  // Starts an operation: false (and the reason reported) when none may start now.
  virtual bool BeginOperation(TFtpOperation operation) = 0;
  // Ends the running operation: OnFtpReady follows.
  virtual void Complete() = 0;
  // The checks every StoreFile makes first: a session, no other operation,
  // a remote name. False when the store ends there, reported.
  bool BeginStore();
  // Handles the three messages above; false for any other.
  bool ClientMessage(const TMessage& message);

  void Info(FtpInfo info, const QString& addInfo = {});
  void RaiseError(int code);
  // Reported, but the running operation keeps its own result.
  void RejectBusy();
  void Ask(TFtpInfoNeeded need, QString& value);
  // Asks OnVerifyPeer about Peer_.
  bool VerifyPeer();

  QString FtpServer_;
  bool Success_ = true;
  int Status_ = ftpStatusAvailable;
  int Operation_ = ftpOpNone;
  int LastError_ = ftpErrNone;
  TPeerIdentity Peer_;
};

}  // namespace vesnor
