// Logs in to a local FTP server, stores one file with the FTP client and
// quits; prints the time the store took (from StoreFile to its completion),
// in seconds. The whole run is what ftp_vs_curl.sh measures beside curl.
//   ftp_store_bench <port> <local file> <remote name> [user] [password] [active|passive]
#include "net/Ftp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <cstring>

using namespace vesnor;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <port> <local file> <remote name> [user] [password] [active|passive]\n", argv[0]);
    return 2;
  }
  TFtp ftp;
  ftp.SetFtpServer("127.0.0.1");
  ftp.FtpPort = static_cast<quint16>(QByteArray(argv[1]).toUInt());
  ftp.LocalFile = QString::fromLocal8Bit(argv[2]);
  ftp.RemoteFile = QString::fromLocal8Bit(argv[3]);
  ftp.UserName = argc > 4 ? argv[4] : "user";
  ftp.UserPassword = argc > 5 ? argv[5] : "secret";
  ftp.Passive = argc > 6 && std::strcmp(argv[6], "passive") == 0;

  QElapsedTimer clock;
  double seconds = -1;
  int failures = 0;
  ftp.OnFtpError = [&](TUploadClient*, FtpInfo code, const QString&) {
    std::fprintf(stderr, "FTP error %d\n", int(code));
    ++failures;
  };
  ftp.OnLoggedIn = [&](TUploadClient* sender) {
    clock.start();
    sender->StoreFile();
  };
  ftp.OnFileStored = [&](TUploadClient* sender) {
    seconds = clock.nsecsElapsed() / 1e9;
    if (!sender->Success()) ++failures;
    sender->Quit();
  };
  ftp.OnFtpQuit = [&](TUploadClient*) { app.quit(); };
  QTimer::singleShot(0, [&] { ftp.Connect(); });
  QTimer::singleShot(600000, [&] {
    std::fprintf(stderr, "timed out\n");
    app.exit(1);
  });
  app.exec();
  if (failures != 0 || seconds < 0) return 1;
  std::printf("%.6f\n", seconds);
  return 0;
}
