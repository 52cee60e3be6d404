#include "net/Ftp.h"

#include "net/SockErrors.h"
#include "net/TrustTexts.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>

namespace vesnor {

namespace {

// A reply line as text: UTF-8 where it is valid (names the server echoes),
// else one character per byte.
QString Text(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}
// Login values go out one byte per character, as they always have.
QByteArray Bytes(const QString& text) { return text.toLatin1(); }
// Names go out as the bytes of the local file name.
QByteArray NameBytes(const QString& name) { return QFile::encodeName(name); }

QString Seconds(int milliseconds) { return QString::number(milliseconds / 1000.0); }

}  // namespace

TFtp::TFtp()
    : TUploadClient(DefaultPort),
      Data_(std::make_unique<TFtpData>()),
      QuitTimer_(std::make_unique<QTimer>()),
      Watchdog_(std::make_unique<QTimer>()),
      DrainTimer_(std::make_unique<QTimer>()) {
  QuitTimer_->setSingleShot(true);
  QObject::connect(QuitTimer_.get(), &QTimer::timeout, [this] { QuitTimedOut(); });
  Watchdog_->setSingleShot(true);
  QObject::connect(Watchdog_.get(), &QTimer::timeout, [this] { TimedOut(); });
  DrainTimer_->setInterval(DrainPollInterval);
  QObject::connect(DrainTimer_.get(), &QTimer::timeout, [this] { ReportDelivery(); });
  Data_->OnAccept = [this](TServSock*, int slot) { DataAccepted(slot); };
  Data_->OnWrite = [this](TServSock*, int slot) {
    if (slot == DataSlot_) SendBlocks();
  };
  Data_->OnSecure = [this](TServSock*, int slot, int error) {
    if (slot != SecuringSlot_) return;
    SecuringSlot_ = 0;
    if (DataSecured(*Data_->Slot(slot), error)) ActiveReady(slot);
  };
  Data_->OnClose = [this](TServSock*, int slot) {
    if (slot == SecuringSlot_)
      SecuringSlot_ = 0;
    else if (slot == WaitingSlot_)
      WaitingSlot_ = 0;
    else if (slot == DataSlot_)
      DataClosedByServer();
  };
  TStarSock& client = Data_->Client();
  client.OnConnect = [this](TStarSock*) { PassiveConnected(); };
  client.OnSecure = [this](TStarSock*, int error) {
    if (DataSecured(Data_->Client().Socket(), error)) PassiveReady();
  };
  client.OnConnectError = [this](TStarSock*, int) {
    if (State_ != ftpStateStor && State_ != ftpStateEpsv && State_ != ftpStatePasv) return;
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
  };
  client.OnWrite = [this](TStarSock*) {
    if (PassiveOpen_) SendBlocks();
  };
  client.OnDisconnect = [this](TStarSock*) {
    if (PassiveOpen_) DataClosedByServer();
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

void TFtp::Complete() {
  Watchdog_->stop();
  PostMessage(WM_FTP_READY);
}

void TFtp::EndSession() {
  SessionOpen_ = false;
  Watchdog_->stop();
  PostMessage(WM_FTP_QUIT);
}

// ---------------------------------------------------------------- time-outs

// Starts waiting for the server: a reply, the data connection, or room to send.
void TFtp::Arm() { Watchdog_->start(Timeout); }

// Something moved: the wait starts again, if there is one.
void TFtp::Touch() {
  if (Watchdog_->isActive()) Watchdog_->start(Timeout);
}

void TFtp::TimedOut() {
  if (!SessionOpen_) return;
  QString what;
  const bool dataOpen =
      DataSocket_ != nullptr || PassiveOpen_ || WaitingSlot_ != 0 || SecuringSlot_ != 0 || PassiveUnsecured_;
  if (Transferring_ && (!Draining_ || BytesDelivered() < FileSize_))
    what = QStringLiteral("The data connection has not moved for %1 seconds.");
  else if (State_ == ftpStateStor && !dataOpen && (Preliminary_ || Passive))
    what = QStringLiteral("The data connection did not open within %1 seconds.");
  else
    what = QStringLiteral("The server has not answered for %1 seconds.");
  Info(ftpInfoTimeout, what.arg(Seconds(Timeout)));
  Fail(ftpErrTimeout);
}

bool TFtp::RefuseBadName(const QString& name) {
  if (SendableName(name)) return false;
  RaiseError(ftpErrBadName);
  Complete();
  return true;
}

bool TFtp::SendableName(const QString& name) {
  return !name.contains(QLatin1Char('\r')) && !name.contains(QLatin1Char('\n'));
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
  if (!ClientMessage(message)) TStarSock::UserMessage(message);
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
  // A line break would let a value carry a second command: refuse the session.
  for (const QString* value : {&InitialDirectory, &UserName, &UserPassword, &UserAccount}) {
    if (!SendableName(*value)) {
      RaiseError(ftpErrBadName);
      return;
    }
  }
  SetFtpServer(FtpServer_);
  if (FtpPort == 0) FtpPort = DefaultPort;
  Port = FtpPort;

  ReplyBuffer_.clear();
  Outgoing_.clear();
  MultiLine_ = false;
  MultiLineText_.clear();
  HandlingLine_ = false;
  ReadMissed_ = false;
  Quitting_ = false;
  ServerUtf8_ = false;
  EpsvRefused_ = false;
  Peer_ = {};
  ControlFingerprint_.clear();
  TlsContext_.reset();
  if (Tls) TlsContext_ = std::make_unique<TTlsContext>();
  State_ = ftpStateGreeting;
  OnConnect = [this](TStarSock*) { ControlConnected(); };
  OnConnectError = [this](TStarSock*, int) { ControlConnectFailed(); };
  OnRead = [this](TStarSock*) { ControlReadable(); };
  OnWrite = [this](TStarSock*) { FlushCommands(); };
  OnDisconnect = [this](TStarSock*) { ControlClosed(); };
  OnSecure = [this](TStarSock*, int error) { ControlSecured(error); };

  SessionOpen_ = true;
  Status_ = ftpStatusBusy;
  Arm();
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
  if (RefuseBadName(dir)) return;
  InitialDirectory = dir;
  SendCommand("CWD " + NameBytes(dir), ftpStateDirectory, "CWD " + dir);
}

void TFtp::MakeDirectory(const QString& dir) {
  if (!BeginOperation(ftpOpMakeDirectory)) return;
  if (RefuseBadName(dir)) return;
  SendCommand("MKD " + NameBytes(dir), ftpStateDirectory, "MKD " + dir);
}

void TFtp::StoreFile() {
  if (!BeginStore()) return;
  if (RefuseBadName(RemoteFile)) return;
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
  if (!ControlConnected_ || State_ == ftpStateHandshake) {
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
  // The quit has a wait of its own, which ends the session without an error.
  Watchdog_->stop();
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
  Touch();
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
  Touch();

  HandlingLine_ = true;
  qsizetype end = 0;
  // Lines end in CR LF; a server that ends them in a bare LF is understood too.
  while (ControlConnected_ && (end = ReplyBuffer_.indexOf('\n')) >= 0) {
    QByteArray line = ReplyBuffer_.left(end);
    ReplyBuffer_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    Info(ftpInfoReply, Text(line));
    HandleLine(line);
  }
  HandlingLine_ = false;
  if (ReadMissed_) {
    ReadMissed_ = false;
    QMetaObject::invokeMethod(
        &Window(), [this] { ControlReadable(); }, Qt::QueuedConnection);
  }
}

void TFtp::HandleLine(const QByteArray& line) {
  if (MultiLine_) {
    // Only the closing line of an open multi-line reply counts; the lines
    // before it are kept for the replies that list something (FEAT).
    if (!(line.size() >= 4 && line.startsWith(MultiLineCode_) && line.at(3) == ' ')) {
      MultiLineText_ << line;
      return;
    }
    MultiLine_ = false;
    HandleReply(line);
    MultiLineText_.clear();
    return;
  }
  MultiLineText_.clear();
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
    case ftpStateFeat:
    case ftpStateOpts:
    case ftpStateInitialCwd:
    case ftpStateAuth:
    case ftpStatePbsz:
    case ftpStateProt:
      LoginReply(kind, line);
      break;
    case ftpStateType:
    case ftpStatePort:
    case ftpStateEpsv:
    case ftpStatePasv:
    case ftpStateStor:
      TransferReply(kind, line);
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
  switch (State_) {
    case ftpStateGreeting:
      if (kind != '2') {
        Fail(ftpErrGreeting);
        break;
      }
      if (Tls)
        SendCommand("AUTH TLS", ftpStateAuth);
      else
        SendUser();
      break;
    case ftpStateAuth:
      if (kind == '2')
        StartControlTls();
      else
        RefuseUnencrypted();
      break;
    case ftpStatePbsz:
      if (kind == '2')
        SendCommand("PROT P", ftpStateProt);
      else
        RefuseUnencrypted();
      break;
    case ftpStateProt:
      if (kind == '2')
        SendCommand("SYST", ftpStateSyst);
      else
        RefuseUnencrypted();
      break;
    case ftpStateUser:
      if (kind == '2') {
        Authenticated();
      } else if (kind == '3') {
        if (UserPassword.isEmpty()) Ask(niPassword, UserPassword);
        SendLoginValue("PASS", UserPassword, ftpStatePass);
      } else {
        refuse(QStringLiteral("AccessDenied"));
      }
      break;
    case ftpStatePass:
      if (kind == '2') {
        Authenticated();
      } else if (kind == '3') {
        if (UserAccount.isEmpty()) Ask(niAccount, UserAccount);
        SendLoginValue("ACCT", UserAccount, ftpStateAcct);
      } else {
        refuse(QStringLiteral("Access Denied"));
      }
      break;
    case ftpStateAcct:
      if (kind == '2')
        Authenticated();
      else
        refuse(QStringLiteral("Access Denied"));
      break;
    case ftpStateSyst:
      Operation_ = ftpOpLogin;
      ServerType = ServerTypeFromSyst(line);
      // Whether the server takes UTF-8 names is asked once per session.
      SendCommand("FEAT", ftpStateFeat);
      break;
    case ftpStateFeat:
      ServerUtf8_ = kind == '2' && std::any_of(MultiLineText_.cbegin(), MultiLineText_.cend(),
                                               [](const QByteArray& l) { return l.trimmed().toUpper() == "UTF8"; });
      if (ServerUtf8_)
        SendCommand("OPTS UTF8 ON", ftpStateOpts);
      else
        AfterSystem();
      break;
    case ftpStateOpts:
      // Some servers always speak UTF-8 and refuse the option: names go out as UTF-8 anyway.
      AfterSystem();
      break;
    case ftpStateInitialCwd:
      if (kind != '2') RaiseError(ftpErrRefused);
      LoggedIn();
      break;
    default:
      break;
  }
}

void TFtp::SendUser() {
  if (UserName.isEmpty()) Ask(niUser, UserName);
  SendLoginValue("USER", UserName, ftpStateUser);
}

void TFtp::Authenticated() {
  // Under TLS the data connections are to be encrypted too, before anything goes over them.
  if (Tls)
    SendCommand("PBSZ 0", ftpStatePbsz);
  else
    SendCommand("SYST", ftpStateSyst);
}

void TFtp::RefuseUnencrypted() {
  Info(ftpInfoSecureFailed, NoTlsText());
  RaiseError(ftpErrNoTls);
  SendQuit();
}

void TFtp::StartControlTls() {
  State_ = ftpStateHandshake;
  // Nothing received before the encryption may count as said after it; and a
  // server that goes on in plain text after agreeing is not starting TLS.
  const bool plainAfterAgreeing = !ReplyBuffer_.isEmpty();
  ReplyBuffer_.clear();
  MultiLine_ = false;
  if (plainAfterAgreeing) {
    SecureFailed(TlsFailedText(FtpServer_, QStringLiteral("the server went on without encryption")));
    return;
  }
  try {
    Socket().StartTls(*TlsContext_, FtpServer_);
  } catch (const ESockError&) {
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
  }
}

void TFtp::ControlSecured(int error) {
  if (State_ != ftpStateHandshake) return;
  const TTlsSession& tls = *Socket().Tls();
  if (error != 0) {
    SecureFailed(TlsFailedText(FtpServer_, tls.ErrorText()));
    return;
  }
  const bool verified = tls.Verified();
  if (!verified) {
    Peer_ = TPeerIdentity{pkCertificate, FtpServer_, FtpPort, tls.Fingerprint(), tls.Problems(), {}, {}};
    // The user takes the time the question needs; the server is not to blame for it.
    Watchdog_->stop();
    const bool trusted = VerifyPeer();
    if (!SessionOpen_ || State_ != ftpStateHandshake) return;  // ended while the question was open
    if (!trusted) {
      Fail(ftpErrUntrusted);
      return;
    }
    Arm();
  }
  ControlFingerprint_ = tls.Fingerprint();
  Info(ftpInfoSecured, SecuredText(tls.Description(), verified));
  SendUser();
}

void TFtp::SecureFailed(const QString& text) {
  Info(ftpInfoSecureFailed, text);
  Fail(ftpErrTls);
}

void TFtp::AfterSystem() {
  if (!InitialDirectory.isEmpty())
    SendCommand("CWD " + NameBytes(InitialDirectory), ftpStateInitialCwd, "CWD " + InitialDirectory);
  else
    LoggedIn();
}

void TFtp::LoggedIn() {
  Info(ftpInfoLoggedIn, QStringLiteral("Logged in"));
  State_ = ftpStateNone;
  Complete();
}

void TFtp::TransferReply(char kind, const QByteArray& line) {
  switch (State_) {
    case ftpStateType:
      if (kind != '2') {
        Fail(ftpErrUnexpectedReply);
        break;
      }
      DataDone_ = false;
      ControlDone_ = false;
      Preliminary_ = false;
      RequestDataPort();
      break;
    case ftpStatePort:
      if (kind != '2') {
        Fail(ftpErrUnexpectedReply);
        break;
      }
      SendStor();
      break;
    case ftpStateEpsv:
      if (kind == '2') {
        if (const quint16 port = EpsvPort(line); port != 0) {
          ConnectForData(port);
          break;
        }
        Fail(ftpErrUnexpectedReply);
        break;
      }
      // A server that does not know EPSV gets PASV, for the rest of the session too.
      EpsvRefused_ = true;
      SendCommand("PASV", ftpStatePasv);
      break;
    case ftpStatePasv: {
      const quint16 port = kind == '2' ? PasvPort(line) : 0;
      if (port == 0) {
        Fail(ftpErrUnexpectedReply);
        break;
      }
      ConnectForData(port);
      break;
    }
    case ftpStateStor:
      if (kind == '1') {
        Preliminary_ = true;
        SecureDataWhenDue();
        break;
      }
      if (kind == '2') {
        ControlDone_ = true;
        // The server has all of it: what is still counted as queued has arrived.
        if (Draining_)
          DataSideDone();
        else if (DataDone_)
          ConfirmTransfer();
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

void TFtp::RequestDataPort() {
  if (!Passive) {
    if (ListenForData()) SendCommand("PORT " + PortArgument(Data_->LocalAddress(), Data_->LocalPort()), ftpStatePort);
    return;
  }
  SendCommand(EpsvRefused_ ? "PASV" : "EPSV", EpsvRefused_ ? ftpStatePasv : ftpStateEpsv);
}

void TFtp::SendStor() {
  SendCommand("STOR " + NameBytes(RemoteFile), ftpStateStor, "STOR " + RemoteFile);
  // The data connection may be there already: before the reply to PORT
  // (active), or opened at once (passive).
  if (WaitingSlot_ != 0 || PassiveOpen_)
    QMetaObject::invokeMethod(
        &Window(), [this] { StartTransfer(); }, Qt::QueuedConnection);
}

void TFtp::SendCommand(const QByteArray& command, int nextState, const QString& shown) {
  Info(ftpInfoCommand, shown.isEmpty() ? Text(command) : shown);
  Outgoing_ += command + "\r\n";
  State_ = nextState;
  Arm();
  FlushCommands();
}

void TFtp::SendLoginValue(const char* verb, const QString& value, int nextState) {
  // A value the caller's handler has just given is checked like the others.
  if (!SendableName(value)) {
    Fail(ftpErrBadName);
    return;
  }
  SendCommand(QByteArray(verb) + ' ' + Bytes(value), nextState);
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

void TFtp::ConnectForData(quint16 port) {
  // The data port lies on the server we talk to, whatever address a PASV
  // reply names: a server behind address translation often names its private one.
  TStarSock& client = Data_->Client();
  client.Close();
  client.HostName.clear();
  client.Address = Address;
  client.Port = port;
  PassiveOpen_ = false;
  PassiveUnsecured_ = false;
  try {
    client.Open();
  } catch (const ESockError&) {
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
    return;
  } catch (const EARPError&) {
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
    return;
  }
  SendStor();
}

void TFtp::PassiveConnected() {
  const bool expected = Operation_ == ftpOpStoreFile && File_.isOpen() && !Transferring_;
  if (!expected) {
    Data_->Client().Close();
    return;
  }
  if (Tls) {
    // Secured when the server says go, and goes on once the handshake is done.
    PassiveUnsecured_ = true;
    SecureDataWhenDue();
  } else {
    PassiveReady();
  }
}

void TFtp::PassiveReady() {
  PassiveOpen_ = true;
  Touch();
  if (State_ == ftpStateStor) StartTransfer();
}

void TFtp::DataAccepted(int slot) {
  const bool expected =
      Operation_ == ftpOpStoreFile && File_.isOpen() && !Transferring_ && WaitingSlot_ == 0 && SecuringSlot_ == 0;
  if (!expected) {
    Data_->CloseClient(slot);
    return;
  }
  if (Tls) {
    // The server connected, but this side is the TLS client all the same.
    SecuringSlot_ = slot;
    SecureDataWhenDue();
    return;
  }
  ActiveReady(slot);
}

void TFtp::ActiveReady(int slot) {
  WaitingSlot_ = slot;
  Touch();
  // Before STOR has gone out, the file waits for it.
  if (State_ == ftpStateStor) StartTransfer();
}

void TFtp::SecureDataWhenDue() {
  // The handshake waits for the server's go-ahead for the transfer (1xx to
  // STOR): a server may take bytes on a data connection it has not been told
  // to use yet for a broken connection, and close it.
  if (!Preliminary_) return;
  if (SecuringSlot_ != 0 && !Data_->Slot(SecuringSlot_)->Tls()) StartDataTls(*Data_->Slot(SecuringSlot_));
  if (PassiveUnsecured_) {
    PassiveUnsecured_ = false;
    StartDataTls(Data_->Client().Socket());
  }
}

void TFtp::StartDataTls(TStSocket& socket) {
  // The data connection takes up the control connection's session: the
  // server knows it is talking to the client that logged in.
  try {
    socket.StartTls(*TlsContext_, FtpServer_, TlsContext_->TakeSession());
  } catch (const ESockError&) {
    Info(ftpInfoSocketError);
    Fail(ftpErrSocket);
    return;
  }
  Touch();
}

bool TFtp::DataSecured(TStSocket& socket, int error) {
  if (!SessionOpen_ || !socket.Tls()) return false;
  const TTlsSession& tls = *socket.Tls();
  if (error != 0) {
    SecureFailed(TlsDataFailedText(FtpServer_, tls.ErrorText()));
    return false;
  }
  if (tls.Fingerprint() != ControlFingerprint_) {
    SecureFailed(TlsDataCertificateText(FtpServer_));
    return false;
  }
  Info(ftpInfoSecured, DataSecuredText(tls.Description(), tls.Resumed()));
  Touch();
  return true;
}

void TFtp::DataClosedByServer() {
  if (Draining_) {
    // The server has read to the end of the data.
    DataSideDone();
    return;
  }
  if (!Transferring_) return;
  // The server ended the data connection before the whole file was sent.
  Success_ = false;
  CloseData();
  DataSideDone();
}

void TFtp::StartTransfer() {
  if (Transferring_ || Draining_) return;
  if (WaitingSlot_ != 0) {
    DataSlot_ = WaitingSlot_;
    WaitingSlot_ = 0;
    DataSocket_ = Data_->Slot(DataSlot_);
  } else if (PassiveOpen_) {
    DataSocket_ = &Data_->Client().Socket();
  } else {
    return;
  }
  BytesTransferred_ = 0;
  BytesHanded_ = 0;
  BytesRead_ = 0;
  BufferStart_ = 0;
  StartTick_.start();
  Elapsed_ = 0;
  Block_.clear();
  BlockSent_ = 0;
  HandedOver_ = false;
  Confirmed_ = false;
  ReportedDelivered_ = -1;
  Transferring_ = true;
  Arm();
  Info(ftpInfoDataAccepted, QString::number(FileSize_));
  SendBlocks();
}

void TFtp::SendBlocks() {
  if (!Transferring_ || SendingBlocks_ || Draining_) return;
  SendingBlocks_ = true;
  while (Transferring_) {
    if (BlockSent_ == Block_.size()) {
      // Many blocks are read and sent at once; each block is still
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
        AllHandedOver();
        return;
      }
      BufferStart_ = BytesRead_;
      BytesRead_ += got;
      Block_.resize(got);
      BlockSent_ = 0;
    }
    int sent = 0;
    try {
      sent = DataSocket_->Send(Block_.constData() + BlockSent_, static_cast<int>(Block_.size() - BlockSent_));
    } catch (const ESockError&) {
      SendingBlocks_ = false;
      TransferFailed();
      return;
    }
    if (sent == 0) break;  // resumed by the connection's write notification
    BytesHanded_ += sent;
    Touch();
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

qint64 TFtp::BytesDelivered() const {
  if (Confirmed_) return BytesTransferred_;
  qint64 queued = DataSocket_ ? DataSocket_->QueuedBytes() : 0;
  // Once the sending side is shut, the end-of-data mark takes a place in the queue too.
  if (HandedOver_ && queued > 0) --queued;
  return std::max<qint64>(0, BytesHanded_ - queued);
}

void TFtp::AllHandedOver() {
  // The end of the data goes to the server behind the queued bytes; the
  // connection stays open until the server has read them, so the counter
  // can follow them out.
  File_.close();
  HandedOver_ = true;
  Draining_ = true;
  ReportedDelivered_ = -1;
  DataSocket_->ShutdownSend();
  ReportDelivery();
  if (Draining_) DrainTimer_->start();
}

void TFtp::ReportDelivery() {
  if (!Draining_) return;
  const qint64 delivered = BytesDelivered();
  if (delivered == ReportedDelivered_) return;
  ReportedDelivered_ = delivered;
  Touch();
  Info(ftpInfoProgress);
}

void TFtp::TransferFailed() {
  Info(ftpInfoWriteError, QStringLiteral("Write error"));
  Success_ = false;
  CloseData();
  DataSideDone();
}

void TFtp::FileReadFailed() {
  Info(ftpInfoFileRead, QStringLiteral("File read"));
  Status_ = ftpStatusFileRead;
  Success_ = false;
  // The server now holds a cut file: report it as an error of the local file.
  RaiseError(ftpErrLocalFile);
  CloseData();
  DataSideDone();
}

void TFtp::DataSideDone() {
  if (Draining_) CloseData();
  DataDone_ = true;
  // The store completes when both the data side and the server's reply are done.
  if (ControlDone_ && State_ == ftpStateStor) ConfirmTransfer();
}

void TFtp::ConfirmTransfer() {
  State_ = ftpStateNone;
  Elapsed_ = StartTick_.isValid() ? StartTick_.elapsed() : 0;
  if (HandedOver_ && Success_) {
    // Only a file the server has taken whole is a transfer done.
    Confirmed_ = true;
    if (ReportedDelivered_ != BytesTransferred_) {
      ReportedDelivered_ = BytesTransferred_;
      Info(ftpInfoProgress);
    }
    Info(ftpInfoTransferDone, QStringLiteral("Transfer done"));
  } else if (LastError_ == ftpErrNone) {
    // The server confirmed a file that did not reach it whole.
    RaiseError(ftpErrWrite);
  }
  Complete();
}

void TFtp::CloseData() {
  DrainTimer_->stop();
  // What the socket still held when it closed never left this machine.
  if (DataSocket_ && !Confirmed_) BytesHanded_ = BytesDelivered();
  Transferring_ = false;
  Draining_ = false;
  if (DataSlot_ != 0) Data_->CloseClient(DataSlot_);
  if (WaitingSlot_ != 0) Data_->CloseClient(WaitingSlot_);
  DataSlot_ = 0;
  WaitingSlot_ = 0;
  if (SecuringSlot_ != 0) Data_->CloseClient(SecuringSlot_);
  SecuringSlot_ = 0;
  PassiveUnsecured_ = false;
  Data_->Client().Close();
  PassiveOpen_ = false;
  DataSocket_ = nullptr;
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

quint16 TFtp::EpsvPort(const QByteArray& reply) {
  // "229 Entering Extended Passive Mode (|||6446|)": the delimiter is the
  // character after the opening parenthesis, whatever it is.
  static const QRegularExpression form(QStringLiteral(R"(\((.)\1\1(\d{1,5})\1\))"));
  const QRegularExpressionMatch match = form.match(QString::fromLatin1(reply));
  if (!match.hasMatch()) return 0;
  const uint port = match.captured(2).toUInt();
  return port <= 0xFFFF ? static_cast<quint16>(port) : 0;
}

quint16 TFtp::PasvPort(const QByteArray& reply) {
  // "227 Entering Passive Mode (h1,h2,h3,h4,p1,p2)", with or without the parentheses.
  static const QRegularExpression form(
      QStringLiteral(R"((\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}),(\d{1,3}))"));
  const QRegularExpressionMatch match = form.match(QString::fromLatin1(reply.mid(4)));
  if (!match.hasMatch()) return 0;
  const uint high = match.captured(5).toUInt();
  const uint low = match.captured(6).toUInt();
  if (high > 255 || low > 255) return 0;
  return static_cast<quint16>(high * 256 + low);
}

}  // namespace vesnor
