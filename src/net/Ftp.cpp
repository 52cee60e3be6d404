#include "net/Ftp.h"

#include "net/SockErrors.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>

namespace vesnor {

namespace {

QString Text(const QByteArray& bytes) { return QString::fromLatin1(bytes); }
QByteArray Bytes(const QString& text) { return text.toLatin1(); }

constexpr int ErrorCodeMask = 0x7F;

}  // namespace

TFtp::TFtp() : Data_(std::make_unique<TFtpData>()), QuitTimer_(std::make_unique<QTimer>()) {
  QuitTimer_->setSingleShot(true);
  QObject::connect(QuitTimer_.get(), &QTimer::timeout, [this] { QuitTimedOut(); });
  Data_->OnAccept = [this](TServSock*, int slot) { DataAccepted(slot); };
  Data_->OnWrite = [this](TServSock*, int slot) {
    if (slot == DataSlot_) SendBlocks();
  };
  Data_->OnClose = [this](TServSock*, int slot) {
    if (slot == WaitingSlot_) {
      WaitingSlot_ = 0;
    } else if (slot == DataSlot_ && Transferring_) {
      // The server ended the data connection before the whole file was sent.
      if (BufferStart_ + BlockSent_ < FileSize_) Success_ = false;
      FinishTransfer();
    }
  };
}

TFtp::~TFtp() {
  OnFtpInfo = nullptr;
  CloseData();
}

void TFtp::SetFtpServer(const QString& server) {
  FtpServer_ = server;
  if (server.isEmpty()) return;
  // A new server replaces the old one entirely: a host name left from before
  // would otherwise win over a new dotted address.
  HostName.clear();
  SetServer(server);
}

// ---------------------------------------------------------------- events

void TFtp::Info(FtpInfo info, const QString& addInfo) {
  if (OnFtpInfo) OnFtpInfo(this, info, addInfo);
}

void TFtp::RaiseError(int code) {
  Success_ = false;
  LastError_ = code;
  PostMessage(WM_FTP_ERROR, code & ErrorCodeMask);
}

void TFtp::RejectBusy() {
  // Reported, but the running operation keeps its own result.
  PostMessage(WM_FTP_ERROR, ftpErrBusy);
}

void TFtp::Ask(TFtpInfoNeeded need, QString& value) {
  if (OnFtpNeedInfo) OnFtpNeedInfo(this, need, value);
}

void TFtp::Complete() { PostMessage(WM_FTP_READY); }

void TFtp::EndSession() {
  SessionOpen_ = false;
  PostMessage(WM_FTP_QUIT);
}

void TFtp::Fail(int code) {
  CloseData();
  Close();
  ControlConnected_ = false;
  Quitting_ = false;
  QuitTimer_->stop();
  ReplyBuffer_.clear();
  Outgoing_.clear();
  if (code == ftpErrHostNotFound || code == ftpErrSocket || code == ftpErrRead) Status_ = code;
  RaiseError(code);
  Success_ = false;
  Complete();
  EndSession();
}

void TFtp::UserMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_FTP_QUIT:
      Status_ = ftpStatusAvailable;
      Info(ftpInfoAvailable, QStringLiteral("Available"));
      if (OnFtpQuit) OnFtpQuit(this);
      break;
    case WM_FTP_ERROR:
      if (OnFtpError) OnFtpError(this, static_cast<FtpInfo>(message.WParam), QStringLiteral("Error"));
      break;
    case WM_FTP_READY: {
      // Idle again only while the connection is still there.
      if (ControlConnected_) Status_ = ftpStatusLoggedIn;
      // The handler may start the next operation; the completion event
      // belongs to the one that has just ended.
      const int operation = Operation_;
      Operation_ = ftpOpNone;
      if (OnFtpReady) OnFtpReady(this);
      const TFtpNotifyEvent* completion = nullptr;
      switch (operation) {
        case ftpOpLogin: completion = &OnLoggedIn; break;
        case ftpOpChangeDirectory: completion = &OnDirectoryChanged; break;
        case ftpOpMakeDirectory: completion = &OnDirectoryCreated; break;
        case ftpOpStoreFile: completion = &OnFileStored; break;
        default: break;
      }
      if (completion && *completion) (*completion)(this);
      break;
    }
    default:
      TStarSock::UserMessage(message);
      break;
  }
}

// ---------------------------------------------------------------- operations

void TFtp::Connect() {
  if (Status_ != ftpStatusAvailable || SessionOpen_) {
    RejectBusy();
    return;
  }
  LastError_ = ftpErrNone;
  Success_ = true;
  SetWinsockStarted(true);
  if (!WinsockStarted()) {
    RaiseError(ftpErrWinsock);
    return;
  }
  if (FtpServer_.isEmpty()) Ask(niServer, FtpServer_);
  if (FtpServer_.isEmpty()) {
    RaiseError(ftpErrNoServer);
    return;
  }
  SetFtpServer(FtpServer_);
  if (FtpPort == 0) FtpPort = DefaultPort;
  Port = FtpPort;

  ReplyBuffer_.clear();
  Outgoing_.clear();
  MultiLine_ = false;
  HandlingLine_ = false;
  ReadMissed_ = false;
  Quitting_ = false;
  State_ = ftpStateGreeting;
  OnConnect = [this](TStarSock*) { ControlConnected(); };
  OnConnectError = [this](TStarSock*, int) { ControlConnectFailed(); };
  OnRead = [this](TStarSock*) { ControlReadable(); };
  OnWrite = [this](TStarSock*) { FlushCommands(); };
  OnDisconnect = [this](TStarSock*) { ControlClosed(); };

  SessionOpen_ = true;
  Status_ = ftpStatusBusy;
  try {
    Open();
  } catch (const EARPError&) {
    Info(ftpInfoHostNotFound);
    Fail(ftpErrHostNotFound);
  } catch (const ESockError&) {
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
  }
}

bool TFtp::BeginOperation(TFtpOperation operation) {
  if (!ControlConnected_) {
    RaiseError(ftpErrNotConnected);
    return false;
  }
  if (Status_ != ftpStatusLoggedIn) {
    RejectBusy();
    return false;
  }
  Success_ = true;
  LastError_ = ftpErrNone;
  Status_ = ftpStatusBusy;
  Operation_ = operation;
  return true;
}

void TFtp::ChangeDirectory(const QString& dir) {
  if (!BeginOperation(ftpOpChangeDirectory)) return;
  InitialDirectory = dir;
  SendCommand("CWD " + Bytes(dir), ftpStateDirectory);
}

void TFtp::MakeDirectory(const QString& dir) {
  if (!BeginOperation(ftpOpMakeDirectory)) return;
  SendCommand("MKD " + Bytes(dir), ftpStateDirectory);
}

void TFtp::StoreFile() {
  if (!ControlConnected_) {
    // Reported as a completed (failed) store, so a caller waiting for it goes on.
    Success_ = true;
    LastError_ = ftpErrNone;
    Operation_ = ftpOpStoreFile;
    RaiseError(ftpErrNotConnected);
    Complete();
    return;
  }
  if (!BeginOperation(ftpOpStoreFile)) return;
  if (RemoteFile.isEmpty()) {
    RaiseError(ftpErrNoRemoteFile);
    Complete();
    return;
  }
  File_.close();
  File_.setFileName(LocalFile);
  if (LocalFile.isEmpty() || !QFileInfo(LocalFile).isFile() || !File_.open(QIODevice::ReadOnly)) {
    RaiseError(ftpErrLocalFile);
    Complete();
    return;
  }
  FileSize_ = File_.size();
  SendCommand(TransferMode == TTransferType::BinaryTransfer ? "TYPE I" : "TYPE A", ftpStateType);
}

void TFtp::Quit() {
  if (!SessionOpen_) {
    RaiseError(ftpErrNotConnected);
    return;
  }
  if (Quitting_) {
    RejectBusy();
    return;
  }
  if (!ControlConnected_) {
    // Still connecting: there is nobody to say goodbye to.
    CloseData();
    Close();
    Success_ = false;
    Complete();
    EndSession();
    return;
  }
  if (Status_ == ftpStatusBusy) {
    // Quitting ends a running operation too, e.g. one the server never answers.
    CloseData();
    Success_ = false;
  }
  LastError_ = ftpErrNone;
  Status_ = ftpStatusBusy;
  SendQuit();
}

void TFtp::SendQuit() {
  Quitting_ = true;
  SendCommand("QUIT", ftpStateQuit);
  // A server that neither answers nor closes must not keep the session open.
  if (SessionOpen_ && ControlConnected_) QuitTimer_->start(QuitTimeout);
}

void TFtp::QuitTimedOut() {
  if (!SessionOpen_ || !ControlConnected_) return;
  ControlClosed();
  Close();
}

// ---------------------------------------------------------------- control connection

void TFtp::ControlConnected() {
  State_ = ftpStateGreeting;
  Info(ftpInfoConnected, Address);
  ControlConnected_ = true;
  ReplyBuffer_.clear();
}

void TFtp::ControlConnectFailed() {
  Info(ftpInfoSocketError);
  Fail(ftpErrSocket);
}

void TFtp::ControlClosed() {
  if (!SessionOpen_) return;
  Info(ftpInfoDisconnected, QStringLiteral("Disconnected"));
  // The connection went away under a running operation: that operation failed.
  if (Status_ == ftpStatusBusy && !Quitting_) RaiseError(ftpErrNotConnected);
  CloseData();
  QuitTimer_->stop();
  Quitting_ = false;
  Outgoing_.clear();
  Complete();
  EndSession();
  ControlConnected_ = false;
}

void TFtp::ControlReadable() {
  if (HandlingLine_) {
    ReadMissed_ = true;
    return;
  }
  if (!ControlConnected_) return;
  char buffer[TStSocket::ReceiveStringSize];
  int got = 0;
  try {
    got = Socket().Receive(buffer, sizeof buffer);
  } catch (const ESockError&) {
    Fail(ftpErrRead);
    return;
  }
  if (got <= 0) return;
  ReplyBuffer_.append(buffer, got);

  HandlingLine_ = true;
  qsizetype end = 0;
  while (ControlConnected_ && (end = ReplyBuffer_.indexOf("\r\n")) >= 0) {
    const QByteArray line = ReplyBuffer_.left(end);
    ReplyBuffer_.remove(0, end + 2);
    Info(ftpInfoReply, Text(line));
    HandleLine(line);
  }
  HandlingLine_ = false;
  if (ReadMissed_) {
    ReadMissed_ = false;
    QMetaObject::invokeMethod(&Window(), [this] { ControlReadable(); }, Qt::QueuedConnection);
  }
}

void TFtp::HandleLine(const QByteArray& line) {
  if (MultiLine_) {
    // Only the closing line of an open multi-line reply counts.
    if (!(line.size() >= 4 && line.startsWith(MultiLineCode_) && line.at(3) == ' ')) return;
    MultiLine_ = false;
    HandleReply(line);
    return;
  }
  if (line.size() >= 4 && line.at(3) == '-') {
    MultiLine_ = true;
    MultiLineCode_ = line.left(3);
    return;
  }
  HandleReply(line);
}

void TFtp::HandleReply(const QByteArray& line) {
  const char kind = line.isEmpty() ? '\0' : line.at(0);
  switch (State_) {
    case ftpStateGreeting:
    case ftpStateUser:
    case ftpStatePass:
    case ftpStateAcct:
    case ftpStateSyst:
    case ftpStateInitialCwd:
      LoginReply(kind, line);
      break;
    case ftpStateType:
    case ftpStatePort:
    case ftpStateStor:
      TransferReply(kind);
      break;
    case ftpStateDirectory:
      if (kind != '2') RaiseError(ftpErrRefused);
      State_ = ftpStateNone;
      Complete();
      break;
    case ftpStateQuit:
      if (kind != '2') Fail(ftpErrQuit);
      State_ = ftpStateNone;
      break;
    default:
      break;
  }
}

void TFtp::LoginReply(char kind, const QByteArray& line) {
  const auto refuse = [this](const QString& text) {
    RaiseError(ftpErrAccessDenied);
    Info(ftpInfoAccessDenied, text);
    SendQuit();
  };
  const auto loggedIn = [this] {
    Info(ftpInfoLoggedIn, QStringLiteral("Logged in"));
    State_ = ftpStateNone;
    Complete();
  };
  switch (State_) {
    case ftpStateGreeting:
      if (kind != '2') {
        Fail(ftpErrGreeting);
        break;
      }
      if (UserName.isEmpty()) Ask(niUser, UserName);
      SendCommand("USER " + Bytes(UserName), ftpStateUser);
      break;
    case ftpStateUser:
      if (kind == '2') {
        SendCommand("SYST", ftpStateSyst);
      } else if (kind == '3') {
        if (UserPassword.isEmpty()) Ask(niPassword, UserPassword);
        SendCommand("PASS " + Bytes(UserPassword), ftpStatePass);
      } else {
        refuse(QStringLiteral("AccessDenied"));
      }
      break;
    case ftpStatePass:
      if (kind == '2') {
        SendCommand("SYST", ftpStateSyst);
      } else if (kind == '3') {
        if (UserAccount.isEmpty()) Ask(niAccount, UserAccount);
        SendCommand("ACCT " + Bytes(UserAccount), ftpStateAcct);
      } else {
        refuse(QStringLiteral("Access Denied"));
      }
      break;
    case ftpStateAcct:
      if (kind == '2')
        SendCommand("SYST", ftpStateSyst);
      else
        refuse(QStringLiteral("Access Denied"));
      break;
    case ftpStateSyst:
      Operation_ = ftpOpLogin;
      ServerType = ServerTypeFromSyst(line);
      if (!InitialDirectory.isEmpty())
        SendCommand("CWD " + Bytes(InitialDirectory), ftpStateInitialCwd);
      else
        loggedIn();
      break;
    case ftpStateInitialCwd:
      if (kind != '2') RaiseError(ftpErrRefused);
      loggedIn();
      break;
    default:
      break;
  }
}

void TFtp::TransferReply(char kind) {
  switch (State_) {
    case ftpStateType:
      if (kind != '2') {
        Fail(ftpErrUnexpectedReply);
        break;
      }
      DataDone_ = false;
      ControlDone_ = false;
      if (ListenForData()) SendCommand("PORT " + PortArgument(Data_->LocalAddress(), Data_->LocalPort()), ftpStatePort);
      break;
    case ftpStatePort:
      if (kind != '2') {
        Fail(ftpErrUnexpectedReply);
        break;
      }
      SendCommand("STOR " + Bytes(RemoteFile), ftpStateStor);
      // The server may have connected already, before its reply to PORT.
      if (WaitingSlot_ != 0)
        QMetaObject::invokeMethod(&Window(), [this] { StartTransfer(); }, Qt::QueuedConnection);
      break;
    case ftpStateStor:
      if (kind == '1') break;
      if (kind == '2') {
        ControlDone_ = true;
        if (DataDone_) {
          State_ = ftpStateNone;
          Complete();
        }
        break;
      }
      CloseData();
      RaiseError(ftpErrRefused);
      State_ = ftpStateNone;
      Complete();
      break;
    default:
      break;
  }
}

void TFtp::SendCommand(const QByteArray& command, int nextState) {
  Info(ftpInfoCommand, Text(command));
  Outgoing_ += command + "\r\n";
  State_ = nextState;
  FlushCommands();
}

void TFtp::FlushCommands() {
  while (!Outgoing_.isEmpty()) {
    int sent = 0;
    try {
      sent = Socket().Send(Outgoing_.constData(), static_cast<int>(Outgoing_.size()));
    } catch (const ESockError&) {
      WriteFailed();
      return;
    }
    if (sent == 0) return;  // the rest goes when the socket can take it
    Outgoing_.remove(0, sent);
  }
}

void TFtp::WriteFailed() {
  Outgoing_.clear();
  if (!SessionOpen_) return;
  Info(ftpInfoWriteError, QStringLiteral("Write error"));
  Status_ = ftpStatusWriteError;
  CloseData();
  Close();
  ControlConnected_ = false;
  Quitting_ = false;
  QuitTimer_->stop();
  Success_ = false;
  EndSession();
}

// ---------------------------------------------------------------- data connection

bool TFtp::ListenForData() {
  Data_->Close();  // a listener left from an unfinished store gives way to the new one
  Data_->HostName.clear();
  Data_->Address = LocalAddress();
  Data_->Port = 0;
  try {
    Data_->Listen();
  } catch (const EARPError&) {
    Fail(ftpErrHostNotFound);
    return false;
  } catch (const ESockError&) {
    Fail(ftpErrSocket);
    return false;
  }
  return true;
}

void TFtp::DataAccepted(int slot) {
  const bool expected = Operation_ == ftpOpStoreFile && File_.isOpen() && !Transferring_ && WaitingSlot_ == 0;
  if (!expected) {
    Data_->CloseClient(slot);
    return;
  }
  WaitingSlot_ = slot;
  // Before STOR has gone out, the file waits for it.
  if (State_ == ftpStateStor) StartTransfer();
}

void TFtp::StartTransfer() {
  if (WaitingSlot_ == 0 || Transferring_) return;
  DataSlot_ = WaitingSlot_;
  WaitingSlot_ = 0;
  BytesTransferred_ = 0;
  BytesRead_ = 0;
  BufferStart_ = 0;
  StartTick_.start();
  Elapsed_ = 0;
  Block_.clear();
  BlockSent_ = 0;
  Transferring_ = true;
  Info(ftpInfoDataAccepted, QString::number(FileSize_));
  SendBlocks();
}

void TFtp::SendBlocks() {
  if (!Transferring_ || SendingBlocks_) return;
  SendingBlocks_ = true;
  while (Transferring_) {
    if (BlockSent_ == Block_.size()) {
      // Up to four blocks are read and sent at once; each block is still
      // reported on its own once all of it has been sent.
      Block_.resize(TransferBufferSize);
      const qint64 got = File_.read(Block_.data(), TransferBufferSize);
      if (got < 0) {
        SendingBlocks_ = false;
        FileReadFailed();
        return;
      }
      if (got == 0) {
        Block_.clear();
        BlockSent_ = 0;
        SendingBlocks_ = false;
        FinishTransfer();
        return;
      }
      BufferStart_ = BytesRead_;
      BytesRead_ += got;
      Block_.resize(got);
      BlockSent_ = 0;
    }
    int sent = 0;
    try {
      sent = Data_->Send(DataSlot_, Block_.constData() + BlockSent_, static_cast<int>(Block_.size() - BlockSent_));
    } catch (const ESockError&) {
      SendingBlocks_ = false;
      TransferFailed();
      return;
    }
    if (sent == 0) break;  // resumed by the slot's write notification
    const qint64 before = BlockSent_;
    BlockSent_ += sent;
    for (qint64 end = (before / BlockSize + 1) * BlockSize; Transferring_; end += BlockSize) {
      const qint64 blockEnd = std::min<qint64>(end, Block_.size());
      if (blockEnd > BlockSent_) break;
      BytesTransferred_ = BufferStart_ + blockEnd;
      Elapsed_ = StartTick_.elapsed();
      Info(ftpInfoProgress);
      if (blockEnd == Block_.size()) break;
    }
  }
  SendingBlocks_ = false;
}

void TFtp::FinishTransfer() {
  Transferring_ = false;
  Data_->CloseClient(DataSlot_);
  Data_->Close();
  DataSlot_ = 0;
  File_.close();
  Elapsed_ = StartTick_.elapsed();
  Info(ftpInfoTransferDone, QStringLiteral("Transfer done"));
  DataSideDone();
}

void TFtp::TransferFailed() {
  File_.close();
  Data_->CloseClient(DataSlot_);
  Transferring_ = false;
  Info(ftpInfoWriteError, QStringLiteral("Write error"));
  Success_ = false;
  Data_->Close();
  DataSlot_ = 0;
  DataSideDone();
}

void TFtp::FileReadFailed() {
  Info(ftpInfoFileRead, QStringLiteral("File read"));
  Status_ = ftpStatusFileRead;
  File_.close();
  Data_->CloseClient(DataSlot_);
  Transferring_ = false;
  Success_ = false;
  // The server now holds a cut file: report it as an error of the local file.
  RaiseError(ftpErrLocalFile);
  Data_->Close();
  DataSlot_ = 0;
  DataSideDone();
}

void TFtp::DataSideDone() {
  // The store completes when both the data side and the server's reply are done.
  DataDone_ = true;
  if (ControlDone_ && State_ == ftpStateStor) {
    State_ = ftpStateNone;
    Complete();
  }
}

void TFtp::CloseData() {
  Transferring_ = false;
  if (DataSlot_ != 0) Data_->CloseClient(DataSlot_);
  if (WaitingSlot_ != 0) Data_->CloseClient(WaitingSlot_);
  DataSlot_ = 0;
  WaitingSlot_ = 0;
  Data_->Close();
  File_.close();
}

// ---------------------------------------------------------------- server type and port argument

TFTPServerType TFtp::ServerTypeFromSyst(const QByteArray& reply) {
  if (reply.startsWith('5')) return ftpstDefault;
  const QByteArray text = reply.mid(4).toUpper();
  TFTPServerType type = ftpstDefault;
  // Later matches win over earlier ones.
  if (text.contains("UNIX")) type = ftpstUNIX;
  if (text.contains("CLIX")) type = ftpstClix;
  if (text.contains("ULTRIX")) type = ftpstULTRIX;
  if (text.contains("MVS")) type = ftpstMVS;
  if (text.contains("QVT")) type = ftpstQVT;
  if (text.contains("NCSA")) type = ftpstNCSA;
  if (text.contains("CHAMELEON")) type = ftpstChameleon;
  if (text.contains("VMS"))
    type = text.contains("MULTINET") ? ftpstVmsMultinet : ftpstVmsUcx;
  else if (text.contains("VM"))
    type = text.contains("VPS") ? ftpstVMVPS : ftpstVM;
  return type;
}

QByteArray TFtp::PortArgument(const QString& address, quint16 port) {
  QByteArray argument = Bytes(address);
  argument.replace('.', ',');
  return argument + ',' + QByteArray::number(port / 256) + ',' + QByteArray::number(port % 256);
}

}  // namespace vesnor
