#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <unistd.h>

namespace vesnor {

namespace {

// A request is this line, then the list of files; the answer is one line.
const QByteArray RequestLine = QByteArrayLiteral("vesnor-open 1\n");
const QByteArray Answer = QByteArrayLiteral("ok\n");
constexpr auto StreamVersion = QDataStream::Qt_6_0;
// A request larger than this is no start of ours.
constexpr qint64 MaxRequestBytes = 4 << 20;
// A peer that connects and says nothing is dropped after this time.
constexpr int IdlePeerMs = 10000;
// How often a start looks again for a program that has locked but not yet listens.
constexpr unsigned long RetryMs = 50;

QString ServerNameFor(const QString& settingsDir) {
  const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtimeDir.isEmpty()) return {};
  const QFileInfo dir(settingsDir);
  const QString path = dir.exists() ? dir.canonicalFilePath() : QDir::cleanPath(dir.absoluteFilePath());
  const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256).toHex();
  return QStringLiteral("%1/vesnor-%2-%3").arg(runtimeDir).arg(::getuid()).arg(QString::fromLatin1(hash.left(16)));
}

int Remaining(const QDeadlineTimer& deadline) { return int(std::max<qint64>(0, deadline.remainingTime())); }

}  // namespace

TSingleInstance::TSingleInstance(const QString& settingsDir, QObject* parent)
    : QObject(parent), ServerName_(ServerNameFor(settingsDir)) {}

TSingleInstance::~TSingleInstance() = default;

TSingleInstance::TStartResult TSingleInstance::Start(const QStringList& files, std::chrono::milliseconds answerTime) {
  if (ServerName_.isEmpty()) return TStartResult::srAlone;
  Lock_ = std::make_unique<QLockFile>(ServerName_ + QStringLiteral(".lock"));
  // Only a lock whose process is gone is stale, however old it is.
  Lock_->setStaleLockTime(0);
  if (Lock_->tryLock(0)) {
    Listen();
    return TStartResult::srRunning;
  }
  const bool held = Lock_->error() == QLockFile::LockFailedError;
  Lock_.reset();
  return held ? HandOver(files, answerTime) : TStartResult::srAlone;
}

void TSingleInstance::Listen() {
  // Holding the lock, a socket still there is one a vanished program left.
  QLocalServer::removeServer(ServerName_);
  Server_ = new QLocalServer(this);
  Server_->setSocketOptions(QLocalServer::UserAccessOption);
  connect(Server_, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
  // Without the socket this program still runs; later starts then find no
  // answer and say so.
  Server_->listen(ServerName_);
}

TSingleInstance::TStartResult TSingleInstance::HandOver(const QStringList& files,
                                                        std::chrono::milliseconds answerTime) {
  const QDeadlineTimer deadline(answerTime);
  QLocalSocket socket;
  // The running program may be starting still: it locks before it listens.
  for (;;) {
    socket.connectToServer(ServerName_);
    if (socket.waitForConnected(Remaining(deadline))) break;
    if (deadline.hasExpired()) return TStartResult::srNoAnswer;
    QThread::msleep(RetryMs);
  }
  QByteArray request;
  QDataStream out(&request, QIODevice::WriteOnly);
  out.setVersion(StreamVersion);
  out << files;
  socket.write(RequestLine + request);
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(Remaining(deadline))) return TStartResult::srNoAnswer;
  QByteArray reply;
  while (!reply.endsWith('\n') && socket.waitForReadyRead(Remaining(deadline))) reply += socket.readAll();
  reply += socket.readAll();
  return reply == Answer ? TStartResult::srHandedOver : TStartResult::srNoAnswer;
}

void TSingleInstance::Accept() {
  while (QLocalSocket* socket = Server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    QTimer::singleShot(IdlePeerMs, socket, &QLocalSocket::abort);
    Read(socket);
  }
}

void TSingleInstance::Read(QLocalSocket* socket) {
  // Anyone else on the socket is sent away at once.
  const QByteArray head = socket->peek(RequestLine.size());
  if (!RequestLine.startsWith(head) || socket->bytesAvailable() > MaxRequestBytes) {
    socket->abort();
    return;
  }
  if (head.size() < RequestLine.size()) return;  // more to come
  QDataStream in(socket);
  in.setVersion(StreamVersion);
  in.startTransaction();
  in.skipRawData(int(RequestLine.size()));
  QStringList files;
  in >> files;
  if (!in.commitTransaction()) return;  // more to come
  files.removeIf([](const QString& file) { return !QDir::isAbsolutePath(file); });
  socket->write(Answer);
  socket->flush();
  socket->disconnectFromServer();
  // The start that sent them is answered before anything here may ask the user.
  QMetaObject::invokeMethod(
      this, [this, files] { emit FilesReceived(files); }, Qt::QueuedConnection);
}

}  // namespace vesnor
