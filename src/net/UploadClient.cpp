/*
 * Holds the protocol-independent part of the upload client: errors reported through posted
 * messages, the checks before a store, the question about the peer's identity, and the handling of
 * the three posted messages. Subclasses post and complete, while ClientMessage turns the messages
 * into events. The completion event is chosen from the operation that has just ended.
 */
#include "net/UploadClient.h"

namespace vesnor {

namespace {

// Only the masked bits travel in WParam; LastError_ keeps the full code.
constexpr int ErrorCodeMask = 0x7F;

}  // namespace

void TUploadClient::Info(FtpInfo info, const QString& addInfo) {
  if (OnFtpInfo) OnFtpInfo(this, info, addInfo);
}

// Because the error is posted, OnFtpError arrives later through ClientMessage, ahead of the
// WM_FTP_READY that Complete posts afterwards.
void TUploadClient::RaiseError(int code) {
  Success_ = false;
  LastError_ = code;
  PostClientMessage(WM_FTP_ERROR, code & ErrorCodeMask);
}

// Leaves Success_ and LastError_ alone, so the running operation's result stands.
void TUploadClient::RejectBusy() { PostClientMessage(WM_FTP_ERROR, ftpErrBusy); }

void TUploadClient::Ask(TFtpInfoNeeded need, QString& value) {
  if (OnFtpNeedInfo) OnFtpNeedInfo(this, need, value);
}

// When not connected, Operation_ is set to the store so that WM_FTP_READY fires OnFileStored.
// Success_ and LastError_ are reset first, and RaiseError then marks the failure.
bool TUploadClient::BeginStore() {
  if (!SessionConnected()) {
    // Reported as a completed (failed) store, so a caller waiting for it goes on.
    Success_ = true;
    LastError_ = ftpErrNone;
    Operation_ = ftpOpStoreFile;
    RaiseError(ftpErrNotConnected);
    Complete();
    return false;
  }
  if (!BeginOperation(ftpOpStoreFile)) return false;
  if (RemoteFile.isEmpty()) {
    RaiseError(ftpErrNoRemoteFile);
    Complete();
    return false;
  }
  return true;
}

// False when no handler is set.
bool TUploadClient::VerifyPeer() { return OnVerifyPeer && OnVerifyPeer(this, Peer_); }

bool TUploadClient::ClientMessage(const TMessage& message) {
  switch (message.Msg) {
    case WM_FTP_QUIT:
      Status_ = ftpStatusAvailable;
      Info(ftpInfoAvailable, QStringLiteral("Available"));
      if (OnFtpQuit) OnFtpQuit(this);
      return true;
    case WM_FTP_ERROR:
      if (OnFtpError) OnFtpError(this, static_cast<FtpInfo>(message.WParam), QStringLiteral("Error"));
      return true;
    case WM_FTP_READY: {
      // Idle again only while the connection is still there.
      if (SessionConnected()) Status_ = ftpStatusLoggedIn;
      // The handler may start the next operation; the completion event
      // belongs to the one that has just ended.
      const int operation = Operation_;
      // Cleared before the handlers run, so that OnFtpReady may start a new operation. The saved
      // value still picks the event of the one that ended.
      Operation_ = ftpOpNone;
      if (OnFtpReady) OnFtpReady(this);
      const TNotifyEvent* completion = nullptr;
      switch (operation) {
        case ftpOpLogin:
          completion = &OnLoggedIn;
          break;
        case ftpOpChangeDirectory:
          completion = &OnDirectoryChanged;
          break;
        case ftpOpMakeDirectory:
          completion = &OnDirectoryCreated;
          break;
        case ftpOpStoreFile:
          completion = &OnFileStored;
          break;
        default:
          break;
      }
      if (completion && *completion) (*completion)(this);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vesnor
