// Shows the questions about a server's identity as the upload asks them,
// through the Qt prompter, and saves a picture of each (under Xvfb):
//   trust_question_shot <directory for the PNG files>
// certificate-question.png: a self-signed certificate for another name;
// certificate-changed.png: another certificate than the one the project trusted;
// host-key-question.png: an SSH host key known_hosts does not hold.
#include "net/TrustTexts.h"
#include "platform/QtPrompter.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

using namespace vesnor;

namespace {

constexpr int ShowTime = 400;  // milliseconds for the box to be laid out and drawn

// Shows one question; a moment later saves it and answers it with No.
bool Photograph(TQtPrompter& prompter, const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                const QString& caption, const QString& file) {
  bool saved = false;
  QTimer::singleShot(ShowTime, [&] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      saved = box->grab().save(file);
      box->close();
    }
  });
  prompter.MessageDlg(text, type, buttons, caption);
  std::printf("%s: %s\n", qPrintable(file), saved ? "saved" : "NOT saved");
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  TQtPrompter prompter;

  TPeerIdentity certificate;
  certificate.Host = "ftp.example.org";
  certificate.Port = 21;
  certificate.Fingerprint =
      "3F:A2:91:0C:7B:55:E8:14:D6:20:9A:C3:41:BF:08:6E:92:5D:17:AA:C0:3B:E4:79:61:F8:2C:05:9D:B3:4E:71";
  certificate.Problems = {"it is self-signed", "it was issued for localhost, not for ftp.example.org"};
  const QString trusted =
      "8C:11:5E:F0:23:9B:47:D2:6A:E1:0F:B8:74:39:C5:2D:90:6B:E3:18:4F:A7:52:DC:01:9E:36:C4:7A:B5:E8:20";

  TPeerIdentity hostKey;
  hostKey.Kind = pkHostKey;
  hostKey.Host = "sftp.example.org";
  hostKey.Port = 22;
  hostKey.Fingerprint = "SHA256:2Jq1m0pY0S8XQ6o7vXk3r9n5mFz4aB8cD1eG7hK2LwE";
  hostKey.KeyType = "ED25519";
  hostKey.KnownHosts = "/home/user/.ssh/known_hosts";

  bool ok = Photograph(prompter, CertificateQuestion(certificate), TMsgDlgType::mtWarning, mbYesNo,
                       CertificateQuestionCaption(), dir + "/certificate-question.png");
  ok = Photograph(prompter, CertificateChangedQuestion(certificate, trusted), TMsgDlgType::mtWarning, mbYesNo,
                  CertificateChangedCaption(), dir + "/certificate-changed.png") &&
       ok;
  ok = Photograph(prompter, HostKeyQuestion(hostKey), TMsgDlgType::mtConfirmation, mbYesNo, HostKeyQuestionCaption(),
                  dir + "/host-key-question.png") &&
       ok;
  return ok ? 0 : 1;
}
