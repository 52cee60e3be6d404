#pragma once
// The client side of FTP (RFC 959): login, server type detection, changing
// and making remote directories, storing files over an active-mode or a
// passive-mode data connection, and quitting. Everything is asynchronous: one
// operation runs at a time and reports through events; its end is OnFtpReady
// followed by the operation's own completion event, and the end of a session
// OnFtpQuit. A server or data connection that stays silent for Timeout ends
// the session with error 31; names holding CR or LF are refused (error 32)
// before anything of them is sent.
//
// With Tls set (FTPS, explicit TLS): AUTH TLS after the greeting, the login
// only once the server's certificate is verified or trusted by the user,
// then PBSZ 0 and PROT P, so that every data connection is encrypted too;
// the data connections take up the control connection's TLS session and
// must show the same certificate. A server that refuses any of the three
// commands gets no login (error 33).

#include "net/FtpData.h"
#include "net/FtpTypes.h"
#include "net/StarSock.h"
#include "net/TlsSession.h"
#include "net/UploadClient.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace vesnor {

class TFtp : public TStarSock, public TUploadClient {
 public:
  using TFtpNotifyEvent = TUploadClient::TNotifyEvent;
  using TFtpInfoEvent = TUploadClient::TInfoEvent;
  using TFtpInfoNeededEvent = TUploadClient::TInfoNeededEvent;

  static constexpr quint16 DefaultPort = 21;
  static constexpr int BlockSize = 2048;
  // Read and sent at once: 32 blocks, so a large file costs few system calls.
  static constexpr int TransferBufferSize = 65536;
  static constexpr int DrainPollInterval = 50;

  TFtp();
  ~TFtp() override;

  // Properties set by the caller (with those of TUploadClient).
  void SetFtpServer(const QString& server) override;
  TTransferType TransferMode = TTransferType::BinaryTransfer;
  TFTPServerType ServerType = ftpstDefault;
  QString Ftp_URL;
  // Passive mode (EPSV, falling back to PASV): the client opens the data
  // connection, which works from behind address translation. Active mode
  // (PORT) lets the server connect back to this machine.
  bool Passive = false;
  // FTP over TLS, explicit (FTPS): everything but the greeting and AUTH TLS
  // goes encrypted, the data connections too.
  bool Tls = false;

  QString Version() const { return QStringLiteral("TFtp 1.4.1"); }
  int State() const { return State_; }
  qint64 BytesTransferred() const override { return BytesTransferred_; }
  // The bytes of the running (or last) transfer that have left this machine:
  // those handed to the socket less those it still holds.
  qint64 BytesDelivered() const override;
  // Whether the server listed UTF8 in its FEAT reply (names go out as UTF-8 either way).
  bool ServerUtf8() const { return ServerUtf8_; }
  qint64 ElapsedMilliseconds() const override { return Elapsed_; }
  TFtpData& Data() { return *Data_; }

  // Published for callers; no operation of this client raises them.
  TFtpNotifyEvent OnDirectoryDeleted;
  TFtpNotifyEvent OnFileDeleted;
  TFtpNotifyEvent OnFileReceived;
  TFtpNotifyEvent OnListingDone;
  TFtpNotifyEvent OnFileRenamed;

  void Connect() override;
  void ChangeDirectory(const QString& dir) override;
  void MakeDirectory(const QString& dir) override;
  void StoreFile() override;
  void Quit() override;

  // The server type a SYST reply names.
  static TFTPServerType ServerTypeFromSyst(const QByteArray& reply);
  // The argument of PORT: "h1,h2,h3,h4,p1,p2".
  static QByteArray PortArgument(const QString& address, quint16 port);
  // The data port of a reply to EPSV ("229 ... (|||port|)") or PASV
  // ("227 ... (h1,h2,h3,h4,p1,p2)"); 0 when the reply holds none.
  static quint16 EpsvPort(const QByteArray& reply);
  static quint16 PasvPort(const QByteArray& reply);
  // Whether a name or login value can go out in a command line: no CR, no LF.
  static bool SendableName(const QString& name);

 protected:
  void UserMessage(TMessage& message) override;
  void PostClientMessage(int msg, std::intptr_t wParam = 0) override { PostMessage(msg, wParam); }
  bool SessionConnected() const override { return ControlConnected_; }
  bool BeginOperation(TFtpOperation operation) override;
  void Complete() override;

 private:
  void Fail(int code);
  void EndSession();

  bool RefuseBadName(const QString& name);
  void Arm();
  void Touch();
  void TimedOut();

  void ControlConnected();
  void ControlConnectFailed();
  void ControlReadable();
  void ControlClosed();
  void HandleLine(const QByteArray& line);
  void HandleReply(const QByteArray& line);
  void LoginReply(char kind, const QByteArray& line);
  void SendUser();
  void Authenticated();
  void RefuseUnencrypted();
  void StartControlTls();
  void ControlSecured(int error);
  void SecureFailed(const QString& text);
  void LoggedIn();
  void AfterSystem();
  void TransferReply(char kind, const QByteArray& line);
  void RequestDataPort();
  void SendStor();
  void SendCommand(const QByteArray& command, int nextState, const QString& shown = {});
  void SendLoginValue(const char* verb, const QString& value, int nextState);
  void FlushCommands();
  void WriteFailed();
  void SendQuit();
  void QuitTimedOut();

  bool ListenForData();
  void ConnectForData(quint16 port);
  void DataAccepted(int slot);
  void ActiveReady(int slot);
  void PassiveConnected();
  void PassiveReady();
  void SecureDataWhenDue();
  void StartDataTls(TStSocket& socket);
  bool DataSecured(TStSocket& socket, int error);
  void DataClosedByServer();
  void StartTransfer();
  void SendBlocks();
  void AllHandedOver();
  void ReportDelivery();
  void TransferFailed();
  void FileReadFailed();
  void CloseData();
  void DataSideDone();
  void ConfirmTransfer();

  int State_ = ftpStateNone;
  bool ControlConnected_ = false;
  bool SessionOpen_ = false;
  bool Quitting_ = false;

  QByteArray ReplyBuffer_;
  QByteArray Outgoing_;
  bool HandlingLine_ = false;
  bool ReadMissed_ = false;
  bool MultiLine_ = false;
  QByteArray MultiLineCode_;
  QList<QByteArray> MultiLineText_;  // the lines of the open multi-line reply
  bool ServerUtf8_ = false;
  bool EpsvRefused_ = false;  // this session goes straight to PASV
  bool Preliminary_ = false;  // the server has answered STOR with 1xx

  std::unique_ptr<TFtpData> Data_;
  QFile File_;
  qint64 FileSize_ = 0;
  int DataSlot_ = 0;  // active mode: the accepted connection
  int WaitingSlot_ = 0;
  int SecuringSlot_ = 0;           // active mode: the connection to be secured, or in its TLS handshake
  bool PassiveUnsecured_ = false;  // passive mode: connected, its TLS handshake not started yet
  std::unique_ptr<TTlsContext> TlsContext_;
  QString ControlFingerprint_;       // the certificate every data connection must show too
  bool PassiveOpen_ = false;         // passive mode: the data connection is up
  TStSocket* DataSocket_ = nullptr;  // the connection the file goes over
  bool Transferring_ = false;
  bool Draining_ = false;    // all handed over; the queue empties
  bool HandedOver_ = false;  // every byte of the file went to the socket
  qint64 ReportedDelivered_ = -1;
  bool Confirmed_ = false;
  bool SendingBlocks_ = false;
  QByteArray Block_;  // the transfer buffer: up to 32 blocks
  qint64 BlockSent_ = 0;
  qint64 BytesTransferred_ = 0;  // bytes of the blocks sent completely
  qint64 BytesRead_ = 0;
  qint64 BytesHanded_ = 0;  // bytes the socket has taken
  qint64 BufferStart_ = 0;  // file offset of Block_
  QElapsedTimer StartTick_;
  qint64 Elapsed_ = 0;
  bool DataDone_ = false;
  bool ControlDone_ = false;
  std::unique_ptr<QTimer> QuitTimer_;
  std::unique_ptr<QTimer> Watchdog_;
  std::unique_ptr<QTimer> DrainTimer_;
};

}  // namespace vesnor
