// FTP over TLS against real servers on 127.0.0.1: pyftpdlib's TLS handler,
// which requires TLS on the control and the data connections, and vsftpd,
// which in addition requires every data connection to take up the control
// connection's TLS session. The certificates are made by the tests; the
// certificate store is the test authority alone.
#include "TestCertificates.h"
#include "UploadFixture.h"

#include "ScriptedSession.h"

#include "net/TrustTexts.h"
#include "project/ProjectFileList.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vesnor {
namespace {

using test::TCertificateFiles;
using test::TCertificateRequest;
using test::WaitFor;

class FtpsTest : public test::TUploadFixture {
 protected:
  // pyftpdlib with TLS and a log of what it was told; port 0: the system's choice.
  void StartServer(const TCertificateFiles& certificate, quint16 port = 0) {
    // The old server is destroyed before a new one starts, so a restart on the same port (as in
    // the changed-certificate test) finds that port free, and the log is removed so that ServerLog
    // shows only the new server's lines.
    server.reset();
    QFile::remove(ServerLogFile());
    // These options go to the server script unchanged; "--log" makes the server write the lines
    // that ServerLog and Has read later.
    QStringList options{"--tls", certificate.Certificate, certificate.Key, "--log", ServerLogFile()};
    if (port != 0) options << "--port" << QString::number(port);
    // "none" and 65536 are the constructor's own defaults; they are written out here only so that
    // the options can follow them.
    server = std::make_unique<test::TFtpServerProcess>("none", 65536, options);
    ASSERT_TRUE(server->Started()) << server->StartError().toStdString();
  }
  QString ServerLogFile() const { return home.Path("server.log"); }
  // Splitting on '\n' leaves an empty last line when the log ends in a newline; a log that cannot
  // be opened reads as the single line "<missing>".
  QStringList ServerLog() const { return QString::fromUtf8(test::ReadFile(ServerLogFile())).split('\n'); }
  // Project 1 uploading by FTPS to the server, with the record on disk.
  void MakeFtpsProject(const QString& ftpDirectory, const QStringList& pages, bool passive = true) {
    // "user" and "secret" are the login that TFtpServerProcess serves, so only a deliberate change
    // (as in the wrong-password test) makes the login fail.
    MakeProject(ftpDirectory, pages, upFtps, server->Port(), "user", "secret");
    project.Passive = passive;
    // The project is saved after Passive is set so that the record on disk holds the chosen mode.
    project.SaveProject();
  }
  void AddNewPage(const QString& rel) {
    // Listing rel under the project file's NewHTML key is what marks the page as new for the next
    // upload.
    TProfileFile(project.ProjectFileName()).WriteString(projectkeys::NewHTML, rel, QString());
    AddLocal(rel);
  }
  // Builds the identity the certificate question is expected to show, with the project's address,
  // the live server port and the certificate's fingerprint.
  TPeerIdentity Peer(const TCertificateFiles& certificate, const QStringList& problems) const {
    TPeerIdentity peer;
    peer.Host = project.FTPAddress;
    peer.Port = server->Port();
    peer.Fingerprint = certificate.Fingerprint;
    peer.Problems = problems;
    return peer;
  }
  QString Trusted() const {
    // Reads the remembered trust entry, which the tests expect as "host:port fingerprint"; an
    // unset entry reads as an empty string.
    return TProfileFile(project.SettingsFile).ReadString("Project1", "TrustedCertificate", "");
  }
  // Root() ends in '/', and remote paths start with '/', so one slash is dropped: Root "/tmp/r/"
  // with "/www/index.html" gives "/tmp/r/www/index.html".
  QByteArray Remote(const QString& remote) const { return test::ReadFile(server->Root().chopped(1) + remote); }
  // Whether the log holds a line that starts so.
  static bool Has(const QStringList& log, const QString& start) {
    return std::any_of(log.cbegin(), log.cend(), [&](const QString& line) { return line.startsWith(start); });
  }

  // The authority is declared before store because members are initialised in declaration order,
  // and store's initialiser reads the authority's file.
  test::TTestAuthority authority;
  test::TCertificateStore store{authority.AuthorityFile()};
  // Stays empty until StartServer runs or a test assigns a server itself.
  std::unique_ptr<test::TFtpServerProcess> server;
};

// ---------------------------------------------------------------- upload in both modes

class FtpsModeTest : public FtpsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FtpsModeTest, UploadsEncryptedByteForByteWithTheLoginOnlyAfterTheHandshake) {
  StartServer(authority.Make({}));
  ASSERT_TRUE(QDir(server->Root()).mkpath("www/sub"));
  MakeFtpsProject("/www", {"index.htm", "sub\\a.htm"}, GetParam());
  project.FTPAddress = "localhost";  // checked against the certificate's names
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  // The upload renames .htm to .html and backslashes to directories: "sub\a.htm" arrives as
  // "/www/sub/a.html".
  EXPECT_TRUE(Remote("/www/index.html") == Content("index.htm"));
  EXPECT_TRUE(Remote("/www/sub/a.html") == Content("sub\\a.htm"));

  const QStringList log = sequence->Log();
  // indexOf gives -1 for a missing line, so each comparison below also fails when its later line
  // is absent: for example, a missing USER makes secured < -1 false.
  const qsizetype auth = log.indexOf("AUTH TLS");
  const qsizetype secured = log.indexOf(QRegularExpression("^Encrypted \\(TLSv1\\.[23], .*\\), certificate verified$"));
  const qsizetype user = log.indexOf("USER user");
  ASSERT_GE(auth, 0) << LogText().toStdString();
  EXPECT_LT(auth, secured);
  EXPECT_LT(secured, user);
  EXPECT_LT(user, log.indexOf("PBSZ 0"));
  EXPECT_LT(log.indexOf("PBSZ 0"), log.indexOf("PROT P"));
  // One encrypted data connection for each of the two files.
  EXPECT_EQ(log.filter(QRegularExpression("^Data connection encrypted \\(TLSv1\\.[23], .*\\)$")).size(), 2);
  // Passive mode must use EPSV; active mode must send PORT with the loopback host bytes 127,0,0,1.
  EXPECT_TRUE(GetParam() ? log.contains("EPSV") : Has(log, "PORT 127,0,0,1,"));
  EXPECT_FALSE(LogText().contains("secret"));

  // The server saw the data protected, and every file come over TLS.
  const QStringList seen = ServerLog();
  EXPECT_TRUE(seen.contains("AUTH TLS"));
  EXPECT_TRUE(seen.contains("PROT P"));
  // Server paths are absolute, and Root() already ends in '/', so "www/index.html" is appended
  // directly.
  EXPECT_TRUE(Has(seen, "RECEIVED " + server->Root() + "www/index.html TLS=True")) << seen.join("\n").toStdString();
  EXPECT_TRUE(Has(seen, "RECEIVED " + server->Root() + "www/sub/a.html TLS=True"));
  EXPECT_FALSE(seen.join("\n").contains("secret"));
  sequence->Ok();
  // After a full upload no page of the project is left marked as new.
  EXPECT_TRUE(NewProjectPages(project).isEmpty());
}

// A data connection the server opens (active mode) is secured only once the
// server has answered STOR: a server that sees bytes on a data connection
// before it was told what it is for may close it. Many connections in one
// session, so that a handshake started too early shows.
TEST_F(FtpsTest, ManyPagesInActiveModeEachGetTheirDataConnectionSecuredAfterTheGoAhead) {
  StartServer(authority.Make({}));
  QStringList pages;
  // The number is padded to two digits with '0', so 7 gives "p07.htm" and the pages run from p01
  // to p30.
  for (int i = 1; i <= 30; ++i) pages << QString("p%1.htm").arg(i, 2, 10, QChar('0'));
  MakeFtpsProject("", pages, false);
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  for (const QString& page : pages)
    EXPECT_TRUE(Remote("/" + page + "l") == Content(page)) << page.toStdString() << "\n" << LogText().toStdString();
  // One encrypted data connection for each page, thirty in all.
  EXPECT_EQ(sequence->Log().filter(QRegularExpression("^Data connection encrypted ")).size(), pages.size());
}

// The parameter only selects passive (true) or active (false) mode; the generator names the
// instances "Passive" and "Active".
INSTANTIATE_TEST_SUITE_P(Modes, FtpsModeTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Passive" : "Active"); });

// ---------------------------------------------------------------- trust

TEST_F(FtpsTest, ASelfSignedCertificateIsAskedForOnceAndThenRemembered) {
  const TCertificateFiles certificate = authority.Make({.Names = {"127.0.0.1"}, .SelfSigned = true});
  StartServer(certificate);
  MakeFtpsProject("", {"index.htm"});
  Open();
  prompter
      .ExpectMessage(CertificateQuestion(Peer(certificate, {"it is self-signed"})), TMsgDlgType::mtWarning, mbYesNo,
                     TModalResult::mrYes)
      .ExpectMessage("All files have been uploaded.");
  Upload();
  // The first prompt is the certificate question; the upload message comes after it.
  EXPECT_EQ(prompter.History().front().Caption, "Unverified certificate");
  EXPECT_EQ(prompter.History().front().DefaultButton, mbNo);  // Enter does not trust
  EXPECT_TRUE(Remote("/index.html") == Content("index.htm"));
  // The answer Yes stored the entry under the address and port the client used.
  EXPECT_EQ(Trusted(), QString("127.0.0.1:%1 %2").arg(server->Port()).arg(certificate.Fingerprint));
  EXPECT_TRUE(LogText().contains("certificate trusted for this project"));
  sequence->Ok();

  // The next upload of the project: no question.
  project.LoadProject(1, false);
  // A fresh page gives the second upload something to send.
  AddNewPage("next.htm");
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_TRUE(Remote("/next.html") == Content("next.htm"));
}

TEST_F(FtpsTest, AChangedCertificateIsAskedAgainAsAWarningAndNoLoginGoesOutUntilTrusted) {
  const TCertificateFiles first = authority.Make({.Names = {"127.0.0.1"}, .SelfSigned = true});
  StartServer(first);
  const quint16 port = server->Port();
  MakeFtpsProject("", {"index.htm"});
  // The trust is seeded with the first certificate before the server is swapped.
  project.TrustedCertificate = QString("127.0.0.1:%1 %2").arg(port).arg(first.Fingerprint);
  project.SaveProject();

  // The same server, another certificate.
  const TCertificateFiles second = authority.Make({.Names = {"127.0.0.1"}, .SelfSigned = true});
  // The same port keeps the stored host:port key, so only the fingerprint differs from the
  // remembered one.
  StartServer(second, port);
  Open();
  prompter.ExpectMessage(CertificateChangedQuestion(Peer(second, {"it is self-signed"}), first.Fingerprint),
                         TMsgDlgType::mtWarning, mbYesNo, TModalResult::mrNo);
  Upload();
  EXPECT_EQ(prompter.History().back().Caption, "Certificate changed");
  EXPECT_TRUE(prompter.History().back().Text.startsWith("WARNING: THE SERVER'S CERTIFICATE HAS CHANGED!"));
  // Refusing the changed certificate must stop the session before USER in both the server's log
  // and the client's log.
  EXPECT_FALSE(Has(ServerLog(), "USER")) << ServerLog().join("\n").toStdString();
  EXPECT_FALSE(Has(sequence->Log(), "USER"));
  EXPECT_EQ(Trusted(), QString("127.0.0.1:%1 %2").arg(port).arg(first.Fingerprint));
  // The page stays pending and OK stays enabled, so the user can retry, as the second Upload below
  // does.
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());

  // Trusted after all: the upload goes on and the new certificate is the one remembered.
  prompter
      .ExpectMessage(CertificateChangedQuestion(Peer(second, {"it is self-signed"}), first.Fingerprint),
                     TMsgDlgType::mtWarning, mbYesNo, TModalResult::mrYes)
      .ExpectMessage("All files have been uploaded.");
  Upload();
  EXPECT_EQ(Trusted(), QString("127.0.0.1:%1 %2").arg(port).arg(second.Fingerprint));
  EXPECT_TRUE(Remote("/index.html") == Content("index.htm"));
}

TEST_F(FtpsTest, EveryReasonACertificateFailsIsNamedAndARefusalSendsNoLogin) {
  test::TTestAuthority stranger;
  // Both dates are the UTC date a day away, written as YYYY-MM-DD to match the wording of the
  // problems.
  const QString yesterday = QDateTime::currentDateTimeUtc().addDays(-1).date().toString(Qt::ISODate);
  const QString tomorrow = QDateTime::currentDateTimeUtc().addDays(1).date().toString(Qt::ISODate);
  struct Row {
    const char* name;
    TCertificateFiles certificate;
    QStringList problems;
  };
  // The last row expects two problems, in this order: self-signed first, then the name.
  const Row rows[] = {
      {"expired", authority.Make({.ValidFromDays = -30, .ValidToDays = -1}), {"it expired on " + yesterday}},
      {"not yet valid",
       authority.Make({.ValidFromDays = 1, .ValidToDays = 30}),
       {"it is not valid before " + tomorrow}},
      {"another name",
       authority.Make({.Names = {"other.example"}}),
       {"it was issued for other.example, not for 127.0.0.1"}},
      {"unknown authority", stranger.Make({}), {"it was not issued by an authority this computer knows"}},
      {"self-signed for another name",
       authority.Make({.Names = {"other.example"}, .SelfSigned = true}),
       {"it is self-signed", "it was issued for other.example, not for 127.0.0.1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row restarts the server with its own certificate and remakes the project, so no trust
    // or pending state carries over between rows.
    StartServer(row.certificate);
    MakeFtpsProject("", {"index.htm"});
    Open();
    prompter.ExpectMessage(CertificateQuestion(Peer(row.certificate, row.problems)), TMsgDlgType::mtWarning, mbYesNo,
                           TModalResult::mrNo);
    Upload();
    // All expected messages were shown; no further prompt appeared after the refusal.
    EXPECT_TRUE(prompter.Done());
    EXPECT_FALSE(Has(ServerLog(), "USER"));
    EXPECT_TRUE(Trusted().isEmpty());
    EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  }
}

// ---------------------------------------------------------------- refusals

TEST_F(FtpsTest, AServerWithoutTlsIsRefusedBeforeTheLogin) {
  // A server started without options, so it offers no TLS.
  server = std::make_unique<test::TFtpServerProcess>();
  ASSERT_TRUE(server->Started());
  MakeFtpsProject("", {"index.htm"});
  Open();
  prompter.ExpectMessage("The server does not offer encrypted FTP", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  // Only command-shaped lines (three or four capitals followed by a space or the end) are kept;
  // exactly AUTH TLS and then QUIT means neither USER nor PASS went out.
  EXPECT_EQ(sequence->Log().filter(QRegularExpression("^[A-Z]{3,4}( |$)")), (QStringList{"AUTH TLS", "QUIT"}));
  EXPECT_FALSE(LogText().contains("secret"));
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
}

TEST_F(FtpsTest, AWrongPasswordIsDeniedOverTls) {
  StartServer(authority.Make({}));
  MakeFtpsProject("", {"index.htm"});
  project.Password = "wrong password";
  Open();
  prompter.ExpectMessage("Access denied to FTP server.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  EXPECT_TRUE(sequence->OkEnabled());
  // The refused password must appear in neither the client's log nor the server's log.
  EXPECT_FALSE(LogText().contains("wrong password"));
  EXPECT_FALSE(ServerLog().join("\n").contains("wrong password"));
}

// ---------------------------------------------------------------- vsftpd

class VsftpdTlsTest : public FtpsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(VsftpdTlsTest, TakesUpTheSessionOnEveryDataConnection) {
  const TCertificateFiles certificate = authority.Make({});
  test::TVsftpdProcess vsftpd(certificate.Certificate, certificate.Key);
  // Machines without vsftpd skip the test instead of failing it.
  if (!vsftpd.Started()) GTEST_SKIP() << "vsftpd cannot run here: " << vsftpd.StartError().toStdString();
  // MakeSharedDirectory sets permissions only on its last component, and mkpath creates "www" with
  // default permissions, so "www" needs a call of its own.
  ASSERT_TRUE(test::MakeSharedDirectory(vsftpd.Root() + "pub/www/sub"));
  ASSERT_TRUE(test::MakeSharedDirectory(vsftpd.Root() + "pub/www"));
  // More files than a server hands out session tickets at the login: every
  // data connection must still take up the session.
  const QStringList pages{"index.htm", "b.htm", "c.htm", "d.htm", "e.htm", "sub\\a.htm"};
  // vsftpd's anonymous login accepts any password.
  MakeProject("/pub/www", pages, upFtps, vsftpd.Port(), "anonymous", "guest@example.org");
  project.Passive = GetParam();
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  for (const QString& page : pages)
    EXPECT_TRUE(test::ReadFile(vsftpd.Root() + "pub/www/" + QString(page).replace('\\', '/') + "l") == Content(page))
        << page.toStdString() << "\n"
        << LogText().toStdString();
  // Each of the six data connections must report that the TLS session was reused.
  EXPECT_EQ(sequence->Log().filter(QRegularExpression("^Data connection encrypted \\(.*, session reused\\)$")).size(),
            pages.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, VsftpdTlsTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Passive" : "Active"); });

// ---------------------------------------------------------------- broken handshakes

class FtpsHandshakeTest : public test::TScriptedSessionTest {
 protected:
  void SetUp() override {
    TScriptedSessionTest::SetUp();
    ftp.Tls = true;
    // 500 ms is what the timeout message below reports as 0.5 seconds.
    ftp.Timeout = 500;
  }
};

TEST_F(FtpsHandshakeTest, AnAnswerThatIsNoTlsEndsTheSessionWithTheReason) {
  // The peer agrees to TLS and then sends plain text, so the client's handshake receives bytes
  // that are not TLS.
  replies["AUTH"] = "234 go ahead\r\nthis is not TLS at all\r\n";
  Open();
  // The 220 greeting starts the dialogue; the peer answers AUTH from replies.
  peer.Send("220 hi\r\n");
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrTls});
  // The immediately called lambda keeps only the texts of handshake-failure infos.
  const QStringList texts = [&] {
    QStringList found;
    for (const auto& [info, text] : log.Infos)
      if (info == ftpInfoSecureFailed) found << text;
    return found;
  }();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_TRUE(texts.first().startsWith("The encrypted connection to 127.0.0.1 failed: "))
      << texts.first().toStdString();
  // Nothing after AUTH TLS reached the peer once the handshake failed.
  EXPECT_EQ(peer.Commands, QList<QByteArray>{"AUTH TLS"});
}

TEST_F(FtpsHandshakeTest, AServerSilentAfterAgreeingToTlsTimesOut) {
  // The peer agrees to TLS and then stays silent, so only the 500 ms timeout can end the
  // handshake.
  replies["AUTH"] = "234 go ahead\r\n";
  Open();
  peer.Send("220 hi\r\n");
  ASSERT_TRUE(WaitFor([&] { return log.Quits == 1; }));
  EXPECT_EQ(log.Errors, std::vector<int>{ftpErrTimeout});
  EXPECT_TRUE(log.HasInfo(ftpInfoTimeout, "The server has not answered for 0.5 seconds."));
}

}  // namespace
}  // namespace vesnor
