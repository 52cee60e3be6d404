#include "NetTestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vesnor::test {

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QDeadlineTimer deadline(milliseconds);
  // done is checked before the deadline, so a condition that already holds returns true even with
  // zero milliseconds.
  while (!done()) {
    if (deadline.hasExpired()) return false;
    // WaitForMoreEvents blocks for at most 20 ms, so the loop does not spin while nothing happens.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
  }
  return true;
}

void Settle(int milliseconds) {
  // The condition never holds, so this always runs for the full time.
  WaitFor([] { return false; }, milliseconds);
}

quint16 UnusedPort() {
  const int handle = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the kernel to choose a free one, which getsockname then reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(handle);
  // The socket is closed first, so the port is free only at that moment; another process could
  // take it before it is used.
  return ntohs(address.sin_port);
}

void UseLocalServer(TFtp& ftp, quint16 port) {
  ftp.SetFtpServer("127.0.0.1");
  ftp.FtpPort = port;
  ftp.UserName = "user";
  ftp.UserPassword = "secret";
}

// ---------------------------------------------------------------- server process

TFtpServerProcess::TFtpServerProcess(const QString& fault, int after, const QStringList& options) {
  // VESNOR_NET_TEST_DIR is joined to the script name at compile time by literal concatenation.
  const QString script = QStringLiteral(VESNOR_NET_TEST_DIR "/ftp_server.py");
  Process_.setProcessChannelMode(QProcess::SeparateChannels);
  // Only standard output is read: its first line carries the port.
  Process_.setStandardErrorFile(QProcess::nullDevice());
  Process_.start(
      "/usr/bin/python3",
      QStringList{script, "--root", Root_.path(), "--fault", fault, "--after", QString::number(after)} + options);
  if (!Process_.waitForStarted(5000)) {
    Error_ = "cannot start /usr/bin/python3: " + Process_.errorString();
    return;
  }
  QByteArray output;
  QDeadlineTimer deadline(15000);
  // Reads until a whole line has arrived or 15 s have passed; a failed wait ends the loop early.
  while (!output.contains('\n') && !deadline.hasExpired()) {
    if (!Process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
    output += Process_.readAllStandardOutput();
  }
  // The first line must be "PORT <n>", for example "PORT 40123\n": mid(5) gives "40123\n", and
  // trimming and toUInt give 40123.
  if (!output.startsWith("PORT ")) {
    Error_ = "the FTP server did not start: " + QString::fromLatin1(output);
    return;
  }
  // A port that does not parse gives 0, which leaves Started() false.
  Port_ = static_cast<quint16>(output.mid(5).trimmed().toUInt());
}

TFtpServerProcess::~TFtpServerProcess() {
  if (Process_.state() == QProcess::NotRunning) return;
  // Closing the child's standard input is the first request to stop; the process is killed if it
  // is still running after 3 s.
  Process_.closeWriteChannel();
  if (!Process_.waitForFinished(3000)) {
    Process_.kill();
    Process_.waitForFinished(3000);
  }
}

// ---------------------------------------------------------------- vsftpd

bool Accepts(quint16 port) {
  const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A blocking connect to loopback: it succeeds only if something is listening, and the socket is
  // closed right away.
  const bool ok = ::connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(handle);
  return ok;
}

namespace {

const char* const VsftpdProgram = "/usr/sbin/vsftpd";

}  // namespace

TVsftpdProcess::TVsftpdProcess(const QString& certificate, const QString& key) {
  if (!QFile::exists(VsftpdProgram)) {
    // Port_ stays 0, so Started() is false and this text is the reason.
    Error_ = QString("%1 is not installed (scripts/setup installs it)").arg(VsftpdProgram);
    return;
  }
  const QString dir = Dir_.path();
  // The anonymous root may not be writable by the anonymous user; its "pub" is.
  QDir().mkpath(dir + "/root");
  QDir().mkpath(dir + "/empty");
  // The temporary directory and "root" get mode 0755, so other users can pass through them but
  // cannot write into the root; only "pub" below is shared.
  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                 QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  QFile::setPermissions(dir + "/root", QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner | QFile::ReadOther |
                                           QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
  MakeSharedDirectory(dir + "/root/pub");
  // The port is chosen here and written into the configuration; it is free only at the moment it
  // is chosen.
  const quint16 port = UnusedPort();
  // background=NO keeps vsftpd in the foreground as QProcess's child, so the destructor can stop
  // it.
  QByteArray config =
      QString(
          "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=%1\nbackground=NO\n"
          "anonymous_enable=YES\nlocal_enable=NO\nno_anon_password=YES\nanon_root=%2/root\n"
          "write_enable=YES\nanon_upload_enable=YES\nanon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
          "anon_umask=022\nsecure_chroot_dir=%2/empty\nconnect_from_port_20=NO\npasv_enable=YES\n"
          "port_enable=YES\nutf8_filesystem=YES\nseccomp_sandbox=NO\nisolate=NO\nisolate_network=NO\n"
          "xferlog_enable=NO\nsyslog_enable=NO\nvsftpd_log_file=%2/vsftpd.log\n")
          .arg(port)
          .arg(dir)
          .toUtf8();
  // TLS is configured only when a certificate is given; require_ssl_reuse makes vsftpd demand that
  // each data connection reuse the control connection's TLS session.
  if (!certificate.isEmpty())
    config += QString(
                  "ssl_enable=YES\nrsa_cert_file=%1\nrsa_private_key_file=%2\nallow_anon_ssl=YES\n"
                  "force_anon_logins_ssl=YES\nforce_anon_data_ssl=YES\nrequire_ssl_reuse=YES\n"
                  "ssl_ciphers=HIGH\n")
                  .arg(certificate, key)
                  .toUtf8();
  QFile file(dir + "/vsftpd.conf");
  // A missing or short write leaves the server unstarted, with the file name as the reason.
  if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size()) {
    Error_ = "cannot write " + file.fileName();
    return;
  }
  file.close();
  // Merged channels let readAll below report anything vsftpd printed before it failed.
  Process_.setProcessChannelMode(QProcess::MergedChannels);
  Process_.start(VsftpdProgram, {file.fileName()});
  if (!Process_.waitForStarted(5000)) {
    Error_ = "cannot start vsftpd: " + Process_.errorString();
    return;
  }
  QDeadlineTimer deadline(10000);
  // waitForFinished(50) works as a 50 ms pause that ends early if vsftpd exits; polling stops when
  // the port accepts, the process ends, or 10 s pass.
  while (!deadline.hasExpired() && Process_.state() == QProcess::Running && !Accepts(port))
    Process_.waitForFinished(50);
  // The check is repeated because the loop also ends when the deadline passes or the process
  // exits.
  if (Process_.state() != QProcess::Running || !Accepts(port)) {
    Error_ = "vsftpd did not start: " + QString::fromLocal8Bit(Process_.readAll());
    return;
  }
  // Port_ is set only after vsftpd accepts connections, so Started() means the server is
  // reachable.
  Port_ = port;
}

TVsftpdProcess::~TVsftpdProcess() {
  if (Process_.state() == QProcess::NotRunning) return;
  // Asks vsftpd to end; it is killed if it has not finished within 3 s.
  Process_.terminate();
  if (!Process_.waitForFinished(3000)) {
    Process_.kill();
    Process_.waitForFinished(3000);
  }
}

// ---------------------------------------------------------------- recorder

TFtpRecorder::TFtpRecorder(TUploadClient& ftp) {
  // Every info goes into Infos; progress infos also record the byte count at that moment, and
  // command and reply texts are copied to their own lists.
  ftp.OnFtpInfo = [this](TUploadClient* sender, FtpInfo info, const QString& text) {
    Infos.emplace_back(info, text);
    if (info == ftpInfoProgress) Delivered.push_back(sender->BytesDelivered());
    if (info == ftpInfoCommand) Commands << text;
    if (info == ftpInfoReply) Replies << text;
  };
  ftp.OnFtpError = [this](TUploadClient*, FtpInfo code, const QString& text) {
    Errors.push_back(code);
    Order << QString("error %1 %2").arg(int(code)).arg(text);
  };
  // Each request is recorded and answered with whatever Answer holds at that moment.
  ftp.OnFtpNeedInfo = [this](TUploadClient*, TFtpInfoNeeded need, QString& value) {
    Needs.push_back(need);
    value = Answer;
  };
  ftp.OnFtpReady = [this](TUploadClient* sender) {
    ++Ready;
    // Captures the client's success and last error at the ready moment, since later events may
    // change them.
    SuccessAtReady = sender->Success();
    LastErrorAtReady = sender->LastError();
    Order << "ready";
  };
  ftp.OnFtpQuit = [this](TUploadClient*) {
    ++Quits;
    Order << "quit";
  };
  ftp.OnLoggedIn = [this](TUploadClient*) { Order << "loggedin"; };
  ftp.OnDirectoryChanged = [this](TUploadClient*) { Order << "changed"; };
  ftp.OnDirectoryCreated = [this](TUploadClient*) { Order << "created"; };
  ftp.OnFileStored = [this](TUploadClient*) { Order << "stored"; };
}

bool TFtpRecorder::HasInfo(int code, const QString& text) const {
  // Matches on both the code and the exact text.
  for (const auto& [info, addInfo] : Infos)
    if (info == code && addInfo == text) return true;
  return false;
}

int TFtpRecorder::InfoCount(int code) const {
  int count = 0;
  for (const auto& entry : Infos)
    if (entry.first == code) ++count;
  return count;
}

// Restores every field to the value it is declared with.
void TFtpRecorder::Clear() {
  Errors.clear();
  Infos.clear();
  Commands.clear();
  Replies.clear();
  Delivered.clear();
  Order.clear();
  Ready = 0;
  Quits = 0;
  SuccessAtReady = true;
  LastErrorAtReady = 0;
  Needs.clear();
}

// ---------------------------------------------------------------- scripted peer

TScriptedPeer::TScriptedPeer() {
  // A non-blocking listener on a kernel-chosen loopback port, with a backlog of 4.
  Listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(Listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(Listener_, 4);
  socklen_t length = sizeof address;
  ::getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length);
  Port_ = ntohs(address.sin_port);
  ListenNotifier_ = std::make_unique<QSocketNotifier>(Listener_, QSocketNotifier::Read);
  QObject::connect(ListenNotifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
}

TScriptedPeer::~TScriptedPeer() {
  ListenNotifier_.reset();
  ClientNotifier_.reset();
  DataNotifier_.reset();
  // The notifiers are dropped before the descriptors close, so none watches a closed descriptor;
  // -1 marks a socket that was never opened.
  for (int handle : {Listener_, Client_, Data_})
    if (handle >= 0) ::close(handle);
}

void TScriptedPeer::Accept() {
  const int handle = ::accept4(Listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (handle < 0) return;
  // Only one control client at a time: a second one is closed at once, until CloseClient resets
  // Client_ to -1.
  if (Client_ >= 0) {
    ::close(handle);
    return;
  }
  Client_ = handle;
  ClientNotifier_ = std::make_unique<QSocketNotifier>(Client_, QSocketNotifier::Read);
  QObject::connect(ClientNotifier_.get(), &QSocketNotifier::activated, [this] { ReadClient(); });
}

void TScriptedPeer::ReadClient() {
  char buffer[4096];
  const ssize_t got = ::recv(Client_, buffer, sizeof buffer, 0);
  if (got <= 0) {
    // EAGAIN means no data yet; 0 or any other error means the client closed, and the notifier is
    // disabled so it stops firing.
    if (got < 0 && errno == EAGAIN) return;
    ClientClosed_ = true;
    ClientNotifier_->setEnabled(false);
    return;
  }
  Buffer_.append(buffer, got);
  qsizetype end = 0;
  // Partial lines stay in Buffer_: "AUTH TLS\r\nPB" records "AUTH TLS" and keeps "PB" until its
  // CRLF arrives; the CRLF is not part of a command.
  while ((end = Buffer_.indexOf("\r\n")) >= 0) {
    const QByteArray line = Buffer_.left(end);
    Buffer_.remove(0, end + 2);
    Commands << line;
    if (OnCommand) OnCommand(line);
  }
}

void TScriptedPeer::Send(const QByteArray& bytes) {
  // Without a client the bytes are dropped; MSG_NOSIGNAL turns a closed client into an error
  // return instead of SIGPIPE.
  if (Client_ < 0) return;
  ::send(Client_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

void TScriptedPeer::CloseClient() {
  if (Client_ < 0) return;
  ClientNotifier_.reset();
  ::close(Client_);
  Client_ = -1;
}

bool TScriptedPeer::ConnectData(const QByteArray& portArgument) {
  const QList<QByteArray> parts = portArgument.split(',');
  if (parts.size() != 6) return false;
  const QByteArray host = parts[0] + '.' + parts[1] + '.' + parts[2] + '.' + parts[3];
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<quint16>(parts[4].toInt() * 256 + parts[5].toInt()));
  if (inet_pton(AF_INET, host.constData(), &address.sin_addr) != 1) return false;
  Data_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The receive buffer is set before connect, so the small window applies to the connection from
  // the start.
  if (!ReadsData) {
    // A small window: the client's side fills up soon.
    const int size = 4096;
    ::setsockopt(Data_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  }
  // The connect blocks; only afterwards is the socket made non-blocking for reading.
  if (::connect(Data_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return false;
  ::fcntl(Data_, F_SETFL, ::fcntl(Data_, F_GETFL) | O_NONBLOCK);
  // A peer that does not read gets no notifier, so the client's sends back up.
  if (!ReadsData) return true;
  DataNotifier_ = std::make_unique<QSocketNotifier>(Data_, QSocketNotifier::Read);
  QObject::connect(DataNotifier_.get(), &QSocketNotifier::activated, [this] { ReadData(); });
  return true;
}

void TScriptedPeer::ReadData() {
  char buffer[65536];
  const ssize_t got = ::recv(Data_, buffer, sizeof buffer, 0);
  // Each chunk of up to 64 KiB is appended; the end of the stream (0) marks DataClosed.
  if (got > 0) {
    DataReceived.append(buffer, got);
    return;
  }
  if (got < 0 && errno == EAGAIN) return;
  DataClosed = true;
  DataNotifier_->setEnabled(false);
}

// ---------------------------------------------------------------- files

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, '\0');
  // Since 131 is odd, i*131 alone would repeat every 256 bytes; the i/251 term breaks that repeat,
  // so a shift of 256 bytes also shows (i = 251 gives (32881 + 1) & 0xFF = 114).
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
  return bytes;
}

bool MakeSharedDirectory(const QString& path) {
  // Mode 0777 is set on the last component only, and the result is false if creating or setting
  // permissions fails.
  return QDir().mkpath(path) && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                                QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // True only when the file opens and every byte is written.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An unreadable file reads as "<missing>", so comparing it with expected content fails visibly.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace vesnor::test
