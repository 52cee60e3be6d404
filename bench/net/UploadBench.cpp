// Uploads every file of a directory as a project's new pages, the way the
// upload window does (TUploadSequence: one login, a STOR per file, QUIT),
// to a local server, by FTP, FTPS or SFTP (FTP when not given). The server's
// certificate or host key must be known already (SSL_CERT_FILE,
// ~/.ssh/known_hosts): a question about it is answered no. Exits 0 when all
// of the files were stored.
//   ftp_upload_bench <port> <project root> <FTP directory> <user> <password> <active|passive> [FTP|FTPS|SFTP]
#include "net/UploadSequence.h"
#include "platform/Prompter.h"
#include "project/BasicProject.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace vesnor;

namespace {

// Answers every message with OK and reports it; asks nothing else.
class TBenchPrompter : public TPrompter {
 public:
  int Messages = 0;
  bool Uploaded = false;
  TModalResult MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons buttons, const QString&) override {
    ++Messages;
    Uploaded = text == "All files have been uploaded.";
    if (!Uploaded) std::fprintf(stderr, "%s\n", qPrintable(text));
    // A question about the server's identity is no: the bench trusts nothing it was not told to.
    return buttons == mbYesNo ? TModalResult::mrNo : TModalResult::mrOk;
  }
  QStringList OpenDialog(const TFileDialogRequest&, bool) override { return {}; }
  std::optional<QString> SaveDialog(const TFileDialogRequest&) override { return {}; }
  std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest&) override { return {}; }
  std::optional<TFontSpec> FontDialog(const TFontSpec&) override { return {}; }
  std::optional<QString> GetString(const TTextRequest&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 7) {
    std::fprintf(stderr,
                 "usage: %s <port> <project root> <FTP directory> <user> <password> <active|passive> [FTP|FTPS|SFTP]\n",
                 argv[0]);
    return 2;
  }
  QTemporaryDir home;
  TBenchPrompter prompter;
  TBasicProject project(prompter);
  project.SettingsFile = home.path() + "/VESNOR.INI";
  project.Number = 1;
  project.Root = QString::fromLocal8Bit(argv[2]);
  project.RootDir = RootDirOf(project.Root);
  project.FTPAddress = "127.0.0.1";
  project.FTPDirectory = QString::fromLocal8Bit(argv[3]);
  project.LoginName = argv[4];
  project.Password = argv[5];
  project.Passive = std::strcmp(argv[6], "passive") == 0;
  project.Protocol = ProtocolFromName(argc > 7 ? argv[7] : "FTP");
  {
    // Written in one piece: a profile write per key would make the set-up
    // cost more than the upload it prepares.
    QByteArray text = "[" + projectkeys::NewHTML.toUtf8() + "]\r\n";
    for (const QString& name : QDir(project.Root).entryList(QDir::Files, QDir::Name))
      text += QFile::encodeName(name) + "=\r\n";
    QFile file(project.ProjectFileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) return 1;
  }

  TUploadSequence upload(project, prompter);
  upload.Client().FtpPort = static_cast<quint16>(QByteArray(argv[1]).toUInt());
  const qsizetype count = upload.MasterList().size();
  upload.OnChange = [&] {
    if (!upload.Running() && upload.OkEnabled()) app.quit();
  };
  QTimer::singleShot(0, [&] { upload.Upload(); });
  QTimer::singleShot(600000, [&] {
    std::fprintf(stderr, "timed out\n");
    app.exit(1);
  });
  app.exec();
  if (!prompter.Uploaded || upload.Stored().size() != count) {
    std::fprintf(stderr, "stored %lld of %lld files\n", static_cast<long long>(upload.Stored().size()),
                 static_cast<long long>(count));
    // The end of the log tells why.
    const QStringList& log = upload.Log();
    for (qsizetype i = std::max<qsizetype>(0, log.size() - 12); i < log.size(); ++i)
      std::fprintf(stderr, "  %s\n", qPrintable(log.at(i)));
    return 1;
  }
  return 0;
}
