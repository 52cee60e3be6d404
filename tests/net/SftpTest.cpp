// Uploads over SFTP against OpenSSH's sshd on 127.0.0.1, started by the
// tests with a host key and a user of their own. The client's known_hosts
// and keys lie in a temporary HOME; skipped, with the reason, where sshd
// cannot run.
#include "SshdProcess.h"
#include "UploadFixture.h"

#include "net/SshSession.h"
#include "net/TrustTexts.h"
#include "project/ProjectFileList.h"

#include <QRegularExpression>

#include <algorithm>

namespace vesnor {
namespace {

using test::TSshdProcess;

// Each test gets its own server through the sshd member. Its constructor points HOME at a
// temporary client directory and starts sshd before SetUp runs, so SetUp only looks at the
// outcome.
class SftpTest : public test::TUploadFixture {
 protected:
  void SetUp() override {
    // StartError holds the first step that failed while the server was being prepared, such as a
    // missing program or not running as root.
    if (!sshd.Started()) GTEST_SKIP() << "sshd cannot run here: " << sshd.StartError().toStdString();
  }
  // Project 1 uploading by SFTP to the test user; the FTP directory is relative to the user's home.
  void MakeSftpProject(const QString& ftpDirectory, const QStringList& pages, const QString& password) {
    // The project uploads by upSftp to the started server's port as the test user. An empty
    // password leaves the login to a key or to a prompt.
    MakeProject(ftpDirectory, pages, upSftp, sshd.Port(), TSshdProcess::User, password);
    project.SaveProject();
  }
  // Paths are taken under the test user's home as sshd sees it, so "www/index.html" is the file
  // the upload wrote there.
  QByteArray Remote(const QString& path) const { return test::ReadFile(sshd.Home() + path); }
  // The identity the client is expected to show in host key questions. HostKeyQuestion and
  // HostKeyChangedText turn it into the exact texts the prompter compares, fingerprint and key
  // type included.
  TPeerIdentity Peer() const {
    TPeerIdentity peer;
    peer.Kind = pkHostKey;
    peer.Host = "127.0.0.1";
    peer.Port = sshd.Port();
    peer.Fingerprint = sshd.HostKeyFingerprint();
    peer.KeyType = sshd.HostKeyType();
    peer.KnownHosts = sshd.KnownHosts();
    return peer;
  }
  QString KnownHosts() const { return QString::fromUtf8(test::ReadFile(sshd.KnownHosts())); }
  // sshd appends its log to this file with -e, so lines from before a ChangeHostKey restart are
  // still in it.
  QString ServerLog() const { return QString::fromUtf8(test::ReadFile(sshd.Home() + "../sshd.log")); }

  TSshdProcess sshd;
};

// The page is 5 * 32768 + 1234 = 165074 bytes: five whole pieces and a last one of 1234.
TEST_F(SftpTest, UploadsTwoDirectoriesByteForByteWithThePasswordInPiecesOfThirtyTwoKilobytes) {
  ASSERT_TRUE(sshd.KnowHostKey());
  MakeSftpProject("www", {"index.htm", "sub\\a.htm", "sub\\b.HTM"}, TSshdProcess::Password);
  // A page of several pieces, the last one short.
  const QByteArray big = test::Pattern(5 * 32768 + 1234);
  ASSERT_TRUE(test::WriteFile(project.FullPath("index.htm"), big));
  Open();
  QStringList counters;
  // Only changes are kept: a counter text equal to the last one recorded is skipped, so counters
  // lists each distinct value once in turn.
  sequence->OnChange = [&] {
    if (counters.isEmpty() || counters.last() != sequence->ByteCounter()) counters << sequence->ByteCounter();
  };
  // The home starts empty, so changing to "www" and then "sub" fails before each is made.
  prompter.ExpectMessage("Permission denied while trying to change to \"www\" . Directory wil be created.")
      .ExpectMessage("Permission denied while trying to change to \"sub\" . Directory wil be created.")
      .ExpectMessage("All files have been uploaded.");
  Upload();

  // Pages ending in ".htm" arrive as ".html", while "b.HTM" keeps its name and case.
  EXPECT_TRUE(Remote("www/index.html") == big) << LogText().toStdString();
  EXPECT_TRUE(Remote("www/sub/a.html") == Content("sub\\a.htm"));
  EXPECT_TRUE(Remote("www/sub/b.HTM") == Content("sub\\b.HTM"));
  // The missing directories were refused, made and entered, as over FTP.
  const QStringList commands = sequence->Log().filter(QRegularExpression("^(cd|mkdir|put|bye) "));
  EXPECT_EQ(commands, (QStringList{"cd www", "mkdir www", "cd www", "put index.html", "cd sub", "mkdir sub", "cd sub",
                                   "put a.html", "put b.HTM"}))
      << LogText().toStdString();
  EXPECT_TRUE(sequence->Log().contains("Logged in with the password"));
  // The password goes to the server but must never reach the visible log.
  EXPECT_FALSE(LogText().contains(TSshdProcess::Password));
  // The byte counter went up by whole pieces (a count the event loop had
  // not shown yet gives way to the next), reached the whole page, and came back to rest.
  QList<qint64> counts;
  // "ByteCounter" is the caption at rest, not a count, so it is left out of the numbers.
  for (const QString& counter : counters)
    if (counter != "ByteCounter") counts << counter.toLongLong();
  ASSERT_TRUE(counts.contains(big.size())) << counters.join(" ").toStdString();
  // Only counts up to the first full-size one must rise; after that the counter returns to rest.
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.begin() + counts.indexOf(big.size())));
  // Every count before the total is a multiple of PieceSize, such as 32768 or 65536. The short
  // 1234-byte piece shows only inside the total 165074.
  for (qint64 count : counts.mid(0, counts.indexOf(big.size()))) EXPECT_EQ(count % TSshSession::PieceSize, 0) << count;
  EXPECT_EQ(sequence->ByteCounter(), "ByteCounter");
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  EXPECT_TRUE(sequence->OkEnabled());
  sequence->Ok();
  // After Ok, the uploaded pages are no longer listed as new.
  EXPECT_TRUE(NewProjectPages(project).isEmpty());
}

TEST_F(SftpTest, LogsInWithTheUsersKeyWithoutAPassword) {
  ASSERT_TRUE(sshd.KnowHostKey());
  // GiveClientKey puts the key that authorized_keys accepts into the temporary HOME. With no
  // password set, only the key can log in.
  ASSERT_TRUE(sshd.GiveClientKey());
  MakeSftpProject("", {"index.htm"}, "");
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_TRUE(Remote("index.html") == Content("index.htm")) << LogText().toStdString();
  EXPECT_TRUE(sequence->Log().contains("Logged in with a key"));
  // The server's own log confirms that the key, not a password, let the user in.
  EXPECT_TRUE(ServerLog().contains("Accepted publickey for vesnor"));
}

TEST_F(SftpTest, AShortPasswordIsAskedForOnlyWhenNoKeyLetsTheUserIn) {
  ASSERT_TRUE(sshd.KnowHostKey());
  MakeSftpProject("", {"index.htm"}, "");
  Open();
  // No key is given and no password is stored, so the only way in is the answer to the Password
  // question.
  prompter.AnswerText(QString(TSshdProcess::Password), "Password").ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_TRUE(prompter.Done());
  EXPECT_TRUE(Remote("index.html") == Content("index.htm")) << LogText().toStdString();
  EXPECT_FALSE(LogText().contains(TSshdProcess::Password));
}

TEST_F(SftpTest, AWrongPasswordIsDeniedAndNothingIsStored) {
  ASSERT_TRUE(sshd.KnowHostKey());
  MakeSftpProject("", {"index.htm"}, "wrong password");
  Open();
  // The one OK answer dismisses the error. The page stays in the master list because nothing was
  // sent.
  prompter.ExpectMessage("Access denied to SFTP server.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  EXPECT_TRUE(prompter.Done());
  EXPECT_FALSE(QFile::exists(sshd.Home() + "index.html"));
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  // The wrong password is kept out of the log just like a right one.
  EXPECT_FALSE(LogText().contains("wrong password"));
}

// KnowHostKey is not called, so known_hosts does not exist and the server's key is unknown.
TEST_F(SftpTest, AnUnknownHostKeyIsAskedForOnceAndAddedToKnownHosts) {
  MakeSftpProject("", {"index.htm"}, TSshdProcess::Password);
  Open();
  // Refused: nothing goes to the server, and known_hosts stays as it was.
  prompter.ExpectMessage(HostKeyQuestion(Peer()), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrNo);
  Upload();
  EXPECT_EQ(prompter.History().back().Caption, "Unknown host key");
  // The question's default button is No.
  EXPECT_EQ(prompter.History().back().DefaultButton, mbNo);  // Enter does not trust
  EXPECT_FALSE(ServerLog().contains("Accepted password"));
  EXPECT_FALSE(QFile::exists(sshd.KnownHosts()));
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());

  // Trusted: the key is added, the upload goes on, and the next upload asks no more.
  prompter.ExpectMessage(HostKeyQuestion(Peer()), TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes)
      .ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_TRUE(Remote("index.html") == Content("index.htm")) << LogText().toStdString();
  // The entry uses the bracketed host:port form with the key type of the server's ed25519 host
  // key.
  EXPECT_TRUE(KnownHosts().startsWith(QString("[127.0.0.1]:%1 ssh-ed25519 ").arg(sshd.Port())))
      << KnownHosts().toStdString();

  // next.htm is written under NewHTML in the project file and added locally, so a third upload has
  // a page to send. No host key question is scripted for it.
  TProfileFile(project.ProjectFileName()).WriteString(projectkeys::NewHTML, "next.htm", QString());
  AddLocal("next.htm");
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_TRUE(Remote("next.html") == Content("next.htm"));
}

TEST_F(SftpTest, AChangedHostKeyIsRefusedWithAWarningBeforeAnyLogin) {
  ASSERT_TRUE(sshd.KnowHostKey());
  const QString known = KnownHosts();
  // ChangeHostKey restarts sshd on the same port with a fresh key, so the known_hosts line made
  // above no longer matches.
  ASSERT_TRUE(sshd.ChangeHostKey()) << sshd.StartError().toStdString();
  MakeSftpProject("", {"index.htm"}, TSshdProcess::Password);
  Open();
  prompter.ExpectMessage(HostKeyChangedText(Peer()), TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(prompter.History().back().Caption, "Host key changed");
  EXPECT_TRUE(prompter.History().back().Text.startsWith("WARNING: THE SERVER'S HOST KEY HAS CHANGED!"));
  EXPECT_FALSE(ServerLog().contains("Accepted password"));
  // known_hosts must stay exactly as it was: a changed key is never written over the old one.
  EXPECT_EQ(KnownHosts(), known);
  EXPECT_FALSE(QFile::exists(sshd.Home() + "index.html"));
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());
}

TEST_F(SftpTest, CancelEndsARunningTransfer) {
  ASSERT_TRUE(sshd.KnowHostKey());
  MakeSftpProject("", {"big.htm"}, TSshdProcess::Password);
  // 64 MiB (67108864 bytes) is big enough that the transfer is still going when the counter first
  // moves.
  const QByteArray big = test::Pattern(64 * 1024 * 1024);
  ASSERT_TRUE(test::WriteFile(project.FullPath("big.htm"), big));
  Open();
  sequence->Upload();
  ASSERT_TRUE(test::WaitFor([&] { return sequence->ByteCounter() != "ByteCounter"; }, UploadWait))
      << LogText().toStdString();
  sequence->Cancel();
  ASSERT_TRUE(test::WaitFor([&] { return !sequence->Running(); }, 5000)) << LogText().toStdString();
  // Only part of the page reached the server, and the page remains in the master list to be sent
  // again.
  EXPECT_LT(QFileInfo(sshd.Home() + "big.html").size(), big.size());
  EXPECT_EQ(sequence->MasterList(), QStringList{"big.htm"});
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
}

}  // namespace
}  // namespace vesnor
