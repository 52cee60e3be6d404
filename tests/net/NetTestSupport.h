#pragma once
// What the network tests share: bounded waiting in the event loop, a real
// FTP server in a child process, a scripted FTP peer on a loopback socket,
// and a recorder of everything a TFtp reports.

#include "net/Ftp.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include <ostream>

class QSocketNotifier;

// Readable QString values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace vesnor::test {

// Runs the event loop until `done` holds or `milliseconds` have passed.
bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000);
// Runs the event loop for a while (to let things that should not happen show).
void Settle(int milliseconds = 100);

// A port on 127.0.0.1 that nobody listens on.
quint16 UnusedPort();
// Whether a server takes connections on the port of 127.0.0.1.
bool Accepts(quint16 port);

// Points the client at a test server on 127.0.0.1 with its user "user" and password "secret".
void UseLocalServer(TFtp& ftp, quint16 port);

// pyftpdlib serving a temporary root to user "user" with password "secret".
// options go to the server script as they are ("--tls", "--log", "--port").
class TFtpServerProcess {
 public:
  explicit TFtpServerProcess(const QString& fault = "none", int after = 65536, const QStringList& options = {});
  ~TFtpServerProcess();
  bool Started() const { return Port_ != 0; }
  quint16 Port() const { return Port_; }
  QString Root() const { return Root_.path() + "/"; }
  QString StartError() const { return Error_; }

 private:
  QTemporaryDir Root_;
  QProcess Process_;
  quint16 Port_ = 0;
  QString Error_;
};

// vsftpd, a second and stricter server: anonymous login (any password) to a
// read-only root that holds one writable directory, "pub". Its own
// configuration file lies in a temporary directory; the port is free when
// the server starts. Started() is false, with the reason in StartError(),
// where vsftpd is missing or cannot run. Given a certificate and its key, it
// requires TLS for the login and every data connection, and that the data
// connections take up the control connection's TLS session.
class TVsftpdProcess {
 public:
  explicit TVsftpdProcess(const QString& certificate = {}, const QString& key = {});
  ~TVsftpdProcess();
  bool Started() const { return Port_ != 0; }
  quint16 Port() const { return Port_; }
  QString Root() const { return Dir_.path() + "/root/"; }
  QString StartError() const { return Error_; }

 private:
  QTemporaryDir Dir_;
  QProcess Process_;
  quint16 Port_ = 0;
  QString Error_;
};

// Records what a TFtp reports, in order.
class TFtpRecorder {
 public:
  explicit TFtpRecorder(TUploadClient& ftp);
  std::vector<int> Errors;
  std::vector<std::pair<int, QString>> Infos;
  QStringList Commands;           // info 5 lines
  QStringList Replies;            // info 4 lines
  std::vector<qint64> Delivered;  // BytesDelivered at each info 22
  QStringList Order;              // "error N", "ready", "quit", completion event names
  int Ready = 0;
  int Quits = 0;
  bool SuccessAtReady = true;
  int LastErrorAtReady = 0;
  QString Answer;  // filled in for OnFtpNeedInfo
  std::vector<int> Needs;

  bool HasInfo(int code, const QString& text) const;
  int InfoCount(int code) const;
  void Clear();
};

// A loopback FTP peer that answers with chosen replies.
class TScriptedPeer {
 public:
  TScriptedPeer();
  ~TScriptedPeer();
  quint16 Port() const { return Port_; }
  bool HasClient() const { return Client_ >= 0; }
  // Called with each complete command line the client sends.
  std::function<void(const QByteArray& line)> OnCommand;
  QList<QByteArray> Commands;
  void Send(const QByteArray& bytes);
  void CloseClient();
  bool ClientClosed() const { return ClientClosed_; }

  // The data side: connect to the address of a PORT argument and collect
  // what arrives until the client closes it.
  bool ConnectData(const QByteArray& portArgument);
  // Whether the peer reads what arrives on the data connection (a peer that
  // does not lets the client's socket fill up).
  bool ReadsData = true;
  QByteArray DataReceived;
  bool DataClosed = false;

 private:
  void Accept();
  void ReadClient();
  void ReadData();

  int Listener_ = -1;
  int Client_ = -1;
  int Data_ = -1;
  bool ClientClosed_ = false;
  quint16 Port_ = 0;
  QByteArray Buffer_;
  std::unique_ptr<QSocketNotifier> ListenNotifier_;
  std::unique_ptr<QSocketNotifier> ClientNotifier_;
  std::unique_ptr<QSocketNotifier> DataNotifier_;
};

// Bytes of a recognisable pattern, so shifted or lost bytes show.
QByteArray Pattern(qsizetype size);
// Makes a directory that any user may write into (vsftpd writes as "ftp").
bool MakeSharedDirectory(const QString& path);
bool WriteFile(const QString& path, const QByteArray& bytes);
QByteArray ReadFile(const QString& path);

}  // namespace vesnor::test
