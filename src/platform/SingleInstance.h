#pragma once
// One program per settings directory. The first program started with a
// settings directory holds a lock for it and listens on a local socket named
// after the user and the directory; a later start with the same directory
// hands its files to that program and ends, so that the settings files are
// written by one program only. Starts with other settings directories (tests
// with their own VESNOR_HOME) never meet.
//
// The socket and its lock lie in the user's runtime directory, which no other
// user may enter. A program that ended without removing them leaves a lock
// naming a process that is gone; the next start takes it over.

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace vesnor {

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  enum class TStartResult {
    srRunning,     // this is the running program; later starts reach it
    srHandedOver,  // the running program took the files: this start is done
    srNoAnswer,    // a program runs but did not answer in time
    srAlone,       // nothing could be locked (no runtime directory): no one to meet
  };

  explicit TSingleInstance(const QString& settingsDir, QObject* parent = nullptr);
  ~TSingleInstance() override;

  // Becomes the running program, or hands the files (absolute paths) to the
  // one that runs and waits at most answerTime for it to take them.
  TStartResult Start(const QStringList& files, std::chrono::milliseconds answerTime);

  // The full path of the local socket; empty without a runtime directory.
  QString ServerName() const { return ServerName_; }

 signals:
  // Files handed over by a later start, absolute paths in their order; sent
  // after that start has had its answer.
  void FilesReceived(const QStringList& files);

 private:
  void Listen();
  TStartResult HandOver(const QStringList& files, std::chrono::milliseconds answerTime);
  void Accept();
  void Read(QLocalSocket* socket);

  QString ServerName_;
  std::unique_ptr<QLockFile> Lock_;
  QLocalServer* Server_ = nullptr;
};

}  // namespace vesnor
