// The upload of a project's new pages against real FTP servers on
// 127.0.0.1: pyftpdlib (login with user and password) and vsftpd (anonymous
// upload into "pub" of a read-only root), in active and passive mode.
#include "UploadFixture.h"

#include "project/ProjectFileList.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

namespace vesnor {
namespace {

using test::WaitFor;

// The two server programs the tests run against. The kind decides the account, the writable area,
// and whether a failed start skips or fails the test.
enum class TServerKind { Pyftpdlib, Vsftpd };

// One of the two servers, with what the tests need to know of it.
class TTestServer {
 public:
  // Exactly one of Py_ and Vs_ is created, so every accessor below picks its answer by testing
  // Py_. The fault string goes only to the pyftpdlib process, which the failure tests use to make
  // it misbehave.
  explicit TTestServer(TServerKind kind, const QString& fault = "none") : Kind_(kind) {
    if (kind == TServerKind::Pyftpdlib)
      Py_ = std::make_unique<test::TFtpServerProcess>(fault);
    else
      Vs_ = std::make_unique<test::TVsftpdProcess>();
  }
  bool Started() const { return Py_ ? Py_->Started() : Vs_->Started(); }
  QString StartError() const { return Py_ ? Py_->StartError() : Vs_->StartError(); }
  quint16 Port() const { return Py_ ? Py_->Port() : Vs_->Port(); }
  // The remote directory uploads may write into, and where it lies on disk.
  QString Area() const { return Py_ ? QString() : QStringLiteral("/pub"); }
  // Maps a remote path onto the file on disk: drops the root's last character, then appends the
  // remote path, which always starts with "/" here.
  QString Disk(const QString& remote) const { return (Py_ ? Py_->Root() : Vs_->Root()).chopped(1) + remote; }
  QString User() const { return Py_ ? QStringLiteral("user") : QStringLiteral("anonymous"); }
  QString Password() const { return Py_ ? QStringLiteral("secret") : QStringLiteral("guest@example.org"); }
  // A remote directory that exists and can be written (vsftpd writes as "ftp").
  bool MakeDirectory(const QString& remote) const { return test::MakeSharedDirectory(Disk(remote)); }

 private:
  TServerKind Kind_;
  std::unique_ptr<test::TFtpServerProcess> Py_;
  std::unique_ptr<test::TVsftpdProcess> Vs_;
};

// Adds a live server, a project wired to it, and log readers that cut the FTP conversation down to
// the commands the tests compare.
class UploadSequenceTest : public test::TUploadFixture {
 protected:
  // Starts the server, or skips the test where it cannot run.
  void StartServer(TServerKind kind, const QString& fault = "none") {
    // Replaces any server from an earlier loop pass, so tests that loop over rows or server kinds
    // get a fresh server each time.
    server = std::make_unique<TTestServer>(kind, fault);
    // Only vsftpd may be missing. GTEST_SKIP returns from this helper alone, which is why callers
    // test IsSkipped() right after it; a pyftpdlib start failure fails the test instead.
    if (!server->Started() && kind == TServerKind::Vsftpd)
      GTEST_SKIP() << "vsftpd cannot run here, its cases are skipped: " << server->StartError().toStdString();
    ASSERT_TRUE(server->Started()) << server->StartError().toStdString();
  }
  // Project 1 uploading by FTP to the server with its account.
  void MakeProject(const QString& ftpDirectory, const QStringList& newPages, bool passive = true) {
    // Tests that never connect have no server, so the port falls back to 21 and the account to the
    // pyftpdlib one.
    TUploadFixture::MakeProject(ftpDirectory, newPages, upFtp, server ? server->Port() : 21,
                                server ? server->User() : "user", server ? server->Password() : "secret");
    project.Passive = passive;
  }
  // The commands of the log after the login, without the data connection's.
  QStringList Commands() const {
    // Login, negotiation and data-connection commands differ between the servers and modes.
    // Dropping them leaves one sequence, such as "CWD /www", "STOR index.html", "QUIT", that both
    // servers and both modes must produce.
    static const QStringList skipped{"USER", "PASS", "SYST", "FEAT", "OPTS", "TYPE", "PORT", "EPSV", "PASV"};
    QStringList commands;
    // A command is three or four capital letters followed by a space or the end of the line.
    // Server replies begin with digits, so they never match.
    static const QRegularExpression command(R"(^[A-Z]{3,4}( |$))");
    for (const QString& line : sequence->Log())
      if (command.match(line).hasMatch() && !skipped.contains(line.section(' ', 0, 0))) commands << line;
    return commands;
  }
  // Each STOR of the log with the data command before it ("PORT", "EPSV" or "PASV").
  QStringList DataCommands() const {
    // Pairs each STOR with the latest data-connection command before it, so passive mode shows as
    // EPSV and active mode as PORT. A STOR with no such command before it records an empty string.
    QStringList pairs;
    QString last;
    for (const QString& line : sequence->Log()) {
      const QString verb = line.section(' ', 0, 0);
      if (verb == "PORT" || verb == "EPSV" || verb == "PASV") last = verb;
      if (verb == "STOR") pairs << last;
    }
    return pairs;
  }
  // Reads the uploaded file straight from the server's disk, so the check does not rely on what
  // the client reports.
  QByteArray Remote(const QString& remote) const { return test::ReadFile(server->Disk(remote)); }

  std::unique_ptr<TTestServer> server;
};

// ---------------------------------------------------------------- both servers, both modes

struct TModeRow {
  const char* name;
  TServerKind kind;
  bool passive;
};

// Makes gtest print a row by its name instead of its raw bytes.
void PrintTo(const TModeRow& row, std::ostream* os) { *os << row.name; }

class UploadModeTest : public UploadSequenceTest, public ::testing::WithParamInterface<TModeRow> {};

TEST_P(UploadModeTest, StoresTheNewPagesDirectoryByDirectoryAndOkClearsThem) {
  const TModeRow& row = GetParam();
  StartServer(row.kind);
  // StartServer may have skipped the test. The test has to stop here rather than go on with a
  // server that never started.
  if (IsSkipped()) return;
  const QString www = server->Area() + "/www";
  // Both remote directories exist beforehand, so every CWD succeeds and no MKD appears among the
  // commands.
  ASSERT_TRUE(server->MakeDirectory(www));
  ASSERT_TRUE(server->MakeDirectory(www + "/sub"));
  MakeProject(www, {"index.htm", "sub\\a.htm"}, row.passive);
  Open();
  EXPECT_EQ(sequence->MasterList(), (QStringList{"index.htm", "sub\\a.htm"}));
  // The filter holds "all files" first, then one entry for each directory that holds a new page.
  EXPECT_EQ(sequence->Filter(), (QStringList{"all files", "root:\\", "root:\\sub\\"}));
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  EXPECT_EQ(sequence->ProjectPanel(), "Site");
  EXPECT_EQ(sequence->ByteCounter(), "ByteCounter");
  EXPECT_EQ(sequence->Log(), QStringList{"Log"});
  EXPECT_TRUE(sequence->UploadEnabled());

  prompter.ExpectMessage("All files have been uploaded.", TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk);
  Upload();
  // The first CWD uses the full FTP directory and the next one only the relative step "sub". Each
  // page ending in ".htm" is stored as ".html".
  EXPECT_EQ(Commands(), (QStringList{"CWD " + www, "STOR index.html", "CWD sub", "STOR a.html", "QUIT"}));
  const QString data = row.passive ? "EPSV" : "PORT";
  EXPECT_EQ(DataCommands(), (QStringList{data, data}));
  EXPECT_TRUE(Remote(www + "/index.html") == Content("index.htm"));
  EXPECT_TRUE(Remote(www + "/sub/a.html") == Content("sub\\a.htm"));

  // A complete upload empties the lists and the filter, yet the project keeps the pages as new
  // until Ok is called below.
  EXPECT_TRUE(sequence->MasterList().isEmpty());
  EXPECT_EQ(sequence->Filter(), QStringList{"all files"});
  EXPECT_TRUE(sequence->UploadList().isEmpty());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  EXPECT_EQ(sequence->ByteCounter(), "ByteCounter");
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_FALSE(sequence->Busy());
  // The password never reaches the log.
  EXPECT_FALSE(sequence->Log().join("\n").contains(server->Password()));
  if (row.kind == TServerKind::Pyftpdlib) {
    // The PASS line is logged with a fixed text in place of the password.
    EXPECT_TRUE(sequence->Log().contains("PASS You don't want to see it"));
  }

  EXPECT_EQ(NewProjectPages(project), (QStringList{"index.htm", "sub\\a.htm"}));
  // Ok is what clears the uploaded pages from the project's new pages.
  sequence->Ok();
  EXPECT_TRUE(NewProjectPages(project).isEmpty());
}

// Four runs: each server in active and in passive mode. The lambda names each run after its row.
INSTANTIATE_TEST_SUITE_P(Servers, UploadModeTest,
                         ::testing::Values(TModeRow{"PyftpdlibActive", TServerKind::Pyftpdlib, false},
                                           TModeRow{"PyftpdlibPassive", TServerKind::Pyftpdlib, true},
                                           TModeRow{"VsftpdActive", TServerKind::Vsftpd, false},
                                           TModeRow{"VsftpdPassive", TServerKind::Vsftpd, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- remote directories

TEST_F(UploadSequenceTest, MovesBetweenRemoteDirectoriesStepByStep) {
  struct Row {
    const char* name;
    QString ftpDirectory;
    QStringList pages;
    QStringList existing;  // remote directories already there
    QStringList commands;
  };
  // "across" leaves sub with one "CWD .." and then enters other, instead of changing to a full
  // path. In "down two, up two", every level is a separate CWD. Reaching z.htm in the root from c
  // takes a single "CWD ..", and no second "CWD /site" is sent.
  const Row rows[] = {
      {"across",
       "",
       {"sub\\a.htm", "other\\b.htm"},
       {"/sub", "/other"},
       {"CWD sub", "STOR a.html", "CWD ..", "CWD other", "STOR b.html", "QUIT"}},
      {"down two, up two",
       "/site",
       {"a\\b\\x.htm", "c\\y.htm", "z.htm"},
       {"/site/a/b", "/site/c"},
       {"CWD /site", "CWD a", "CWD b", "STOR x.html", "CWD ..", "CWD ..", "CWD c", "STOR y.html", "CWD ..",
        "STOR z.html", "QUIT"}},
      // Without an FTP directory the root's files go to the login directory: no CWD.
      {"root into the login directory",
       "",
       {"index.htm", "more.htm"},
       {},
       {"STOR index.html", "STOR more.html", "QUIT"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    StartServer(TServerKind::Pyftpdlib);
    // The directories already exist, so every CWD succeeds and no MKD enters the command list.
    for (const QString& dir : row.existing) ASSERT_TRUE(server->MakeDirectory(dir));
    MakeProject(row.ftpDirectory, row.pages);
    Open();
    prompter.ExpectMessage("All files have been uploaded.");
    Upload();
    EXPECT_EQ(Commands(), row.commands);
    for (const QString& rel : row.pages) {
      // Builds the remote path the way the upload names it: backslashes become slashes and the
      // ending is renamed. With an empty FTP directory the path starts with "/", as Disk expects.
      const QString remote = row.ftpDirectory + "/" + UploadRemoteName(QString(rel).replace('\\', '/'));
      EXPECT_TRUE(Remote(remote) == Content(rel)) << remote.toStdString();
    }
  }
}

// Expected order: the full-path CWD is refused, one MKD is sent with the same path, the CWD is
// repeated, and only then is the page stored.
TEST_F(UploadSequenceTest, ARefusedDirectoryIsMadeAndEntered) {
  for (const TServerKind kind : {TServerKind::Pyftpdlib, TServerKind::Vsftpd}) {
    SCOPED_TRACE(kind == TServerKind::Vsftpd ? "vsftpd" : "pyftpdlib");
    StartServer(kind);
    // If vsftpd cannot run, this return ends the test after the pyftpdlib pass has already run.
    if (IsSkipped()) return;
    const QString fresh = server->Area() + "/fresh";
    MakeProject(fresh, {"index.htm"});
    Open();
    prompter
        .ExpectMessage("Permission denied while trying to change to \"" + fresh + "\" . Directory wil be created.",
                       TMsgDlgType::mtInformation, mbOK, TModalResult::mrOk)
        .ExpectMessage("All files have been uploaded.");
    Upload();
    EXPECT_EQ(Commands(), (QStringList{"CWD " + fresh, "MKD " + fresh, "CWD " + fresh, "STOR index.html", "QUIT"}));
    EXPECT_TRUE(Remote(fresh + "/index.html") == Content("index.htm"));
  }
}

TEST_F(UploadSequenceTest, ARefusedMakeDirectoryStopsTheUploadAndKeepsThePagesNew) {
  // vsftpd's root is read-only: neither entering nor making "/locked" works.
  StartServer(TServerKind::Vsftpd);
  if (IsSkipped()) return;
  MakeProject("/locked", {"index.htm"});
  Open();
  prompter.ExpectMessage("Permission denied while trying to change to \"/locked\" . Directory wil be created.")
      .ExpectMessage("Big %$#@: MakeDirectory failed!", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // The fixture's Upload() is not used here. The wait ends once the error has been answered and
  // the sequence is idle, while the session is still running.
  sequence->Upload();
  ASSERT_TRUE(WaitFor([&] { return prompter.Done() && !sequence->Busy(); }, UploadWait));
  // The extra 200 ms gives any stray command time to arrive, so the command check below would
  // catch it.
  test::Settle(200);
  EXPECT_EQ(Commands(), (QStringList{"CWD /locked", "MKD /locked"}));
  EXPECT_TRUE(sequence->Running());  // nothing more is sent; Cancel ends the session
  sequence->Cancel();
  ASSERT_TRUE(WaitFor([&] { return !sequence->Running(); }, UploadWait));
  EXPECT_EQ(Commands().last(), "QUIT");
  EXPECT_TRUE(sequence->OkEnabled());
  // The page stays in the master list, and after Ok it is still new in the project.
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
  sequence->Ok();
  EXPECT_EQ(NewProjectPages(project), QStringList{"index.htm"});
}

// ---------------------------------------------------------------- names

TEST_F(UploadSequenceTest, OnlyALowerCaseHtmEndingBecomesHtml) {
  StartServer(TServerKind::Pyftpdlib);
  MakeProject("", {"A.HTM", "b.htm", "c.html", "d.Htm", "e.htm.txt"});
  Open();
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  for (const char* remote : {"A.HTM", "b.html", "c.html", "d.Htm", "e.htm.txt"})
    EXPECT_TRUE(QFileInfo::exists(server->Disk(QString("/") + remote))) << remote;
  // The lower-case page exists only under its renamed name.
  EXPECT_FALSE(QFileInfo::exists(server->Disk("/b.htm")));
}

TEST_F(UploadSequenceTest, AUtf8NameIsStoredByteForByte) {
  const QString dir = QString::fromUtf8("übung");
  const QString name = QString::fromUtf8("straße ñ.htm");
  for (const TServerKind kind : {TServerKind::Pyftpdlib, TServerKind::Vsftpd}) {
    SCOPED_TRACE(kind == TServerKind::Vsftpd ? "vsftpd" : "pyftpdlib");
    StartServer(kind);
    if (IsSkipped()) return;
    ASSERT_TRUE(server->MakeDirectory(server->Area() + "/" + dir));
    MakeProject(server->Area(), {dir + "\\" + name});
    Open();
    prompter.ExpectMessage("All files have been uploaded.");
    Upload();
    // UTF-8 is switched on during negotiation. OPTS is filtered out of Commands(), so the raw log
    // is searched.
    EXPECT_TRUE(sequence->Log().contains("OPTS UTF8 ON"));
    EXPECT_TRUE(Commands().contains("STOR " + UploadRemoteName(name)));
    // The directory entry on the server holds exactly the UTF-8 bytes of the local name.
    const QByteArray expected = QByteArray(
        "stra\xC3\x9F"
        "e \xC3\xB1.html");
    const QStringList entries = QDir(server->Disk(server->Area() + "/" + dir)).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1);
    // encodeName turns the listed entry back into file-system bytes, so the comparison is byte by
    // byte.
    EXPECT_EQ(QFile::encodeName(entries.first()), expected);
    EXPECT_TRUE(Remote(server->Area() + "/" + dir + "/" + UploadRemoteName(name)) == Content(dir + "\\" + name));
  }
}

TEST_F(UploadSequenceTest, ANameWithALineBreakIsRefusedAndNothingOfItIsSent) {
  StartServer(TServerKind::Pyftpdlib);
  MakeProject("", {"index.htm"});
  // The name holds CR LF pairs and a DELE line. Sent as is, its line breaks would split it into
  // separate command lines.
  const QString evil = AddLocal("evil\r\nDELE index.html\r\nX.htm");
  Open();
  sequence->Add(evil);
  // The message shows the ".html" name, so the check runs on the remote name after renaming.
  prompter.ExpectMessage("A line break in a name cannot be sent to the server: \"evil\r\nDELE index.html\r\nX.html\".",
                         TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  sequence->Upload();
  ASSERT_TRUE(WaitFor([&] { return prompter.Done() && !sequence->Busy(); }, UploadWait));
  sequence->Cancel();
  ASSERT_TRUE(WaitFor([&] { return !sequence->Running(); }, UploadWait));
  // Only index.html was stored before the refused page; the QUIT comes from Cancel.
  EXPECT_EQ(Commands(), (QStringList{"STOR index.html", "QUIT"}));
  EXPECT_TRUE(QFileInfo::exists(server->Disk("/index.html")));
  // The refused page stays listed for a later upload. On failure, the log is printed joined by
  // "|".
  EXPECT_EQ(sequence->MasterList(), QStringList{"evil\r\nDELE index.html\r\nX.htm"})
      << sequence->Log().join("|").toStdString();
}

// ---------------------------------------------------------------- login

struct TPasswordRow {
  const char* name;
  QString stored;
  bool asked;
  // std::nullopt means the dialog is cancelled.
  std::optional<QString> answer;
  bool connects;
};

void PrintTo(const TPasswordRow& row, std::ostream* os) { *os << row.name; }

class UploadPasswordTest : public UploadSequenceTest, public ::testing::WithParamInterface<TPasswordRow> {};

TEST_P(UploadPasswordTest, AShortPasswordIsAskedForBeforeConnecting) {
  const TPasswordRow& row = GetParam();
  StartServer(TServerKind::Pyftpdlib);
  MakeProject("", {"index.htm"});
  project.Password = row.stored;
  Open();
  if (row.asked) prompter.AnswerText(row.answer, "Password");
  if (row.connects) prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  if (row.asked) {
    const TTextRequest& request = prompter.History().front().TextRequest;
    EXPECT_EQ(request.Caption, "Password");
    EXPECT_TRUE(request.Masked);
    EXPECT_FALSE(request.RequireText);
  }
  // The log holds more than its first line "Log" only when a connection was made.
  EXPECT_EQ(sequence->Log().size() > 1, row.connects);
  // Ok is never called, so the page stays new whatever the outcome.
  EXPECT_EQ(NewProjectPages(project), QStringList{"index.htm"});
  EXPECT_TRUE(sequence->OkEnabled());
}

// A stored "se" or an empty password brings up the masked password dialog. "secret" is used as
// stored, without asking. Cancelling the dialog means no connection is made.
INSTANTIATE_TEST_SUITE_P(Passwords, UploadPasswordTest,
                         ::testing::Values(TPasswordRow{"TwoCharactersAnswered", "se", true, QString("secret"), true},
                                           TPasswordRow{"EmptyAnswered", "", true, QString("secret"), true},
                                           TPasswordRow{"TwoCharactersCancelled", "se", true, std::nullopt, false},
                                           TPasswordRow{"ThreeCharactersNotAsked", "secret", false, std::nullopt,
                                                        true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UploadSequenceTest, AWrongPasswordGivesTheAccessDeniedMessage) {
  StartServer(TServerKind::Pyftpdlib);
  MakeProject("/www", {"index.htm"});
  project.Password = "wrong password";
  Open();
  prompter.ExpectMessage("Access denied to FTP server.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_FALSE(sequence->Busy());
  // USER and PASS are filtered out, so after the refused login only QUIT remains.
  EXPECT_EQ(Commands(), QStringList{"QUIT"});
  EXPECT_FALSE(sequence->Log().join("\n").contains("wrong password"));
  EXPECT_EQ(sequence->MasterList(), QStringList{"index.htm"});
}

TEST_F(UploadSequenceTest, AnUnknownServerIsInvalid) {
  MakeProject("", {"index.htm"});
  // A name under the reserved ".invalid" domain never resolves, so the upload fails before any
  // server is reached.
  project.FTPAddress = "no-such-host.invalid";
  Open();
  prompter.ExpectMessage("Invalid Server: no-such-host.invalid", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  Upload();
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
}

// ---------------------------------------------------------------- failures

TEST_F(UploadSequenceTest, TheServerVanishingMidUploadLeavesTheRestNew) {
  // The server drops the control connection 256 KiB into the second file.
  StartServer(TServerKind::Pyftpdlib, "drop_control");
  MakeProject("", {"a.htm", "big.htm", "c.htm"});
  // The 4 MiB file makes sure the drop at 256 KiB falls inside the second page.
  ASSERT_TRUE(test::WriteFile(project.FullPath("big.htm"), test::Pattern(4 * 1024 * 1024)));
  Open();
  Upload();
  // Losing the server shows no dialog at all.
  EXPECT_TRUE(prompter.History().empty());
  // Only the first, fully stored page counts. The interrupted page and the one never started stay
  // in the list and stay new.
  EXPECT_EQ(sequence->Stored(), QSet<QString>{"a.htm"});
  EXPECT_EQ(sequence->MasterList(), (QStringList{"big.htm", "c.htm"}));
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_EQ(sequence->ServerPanel(), "Offline");
  sequence->Ok();
  EXPECT_EQ(NewProjectPages(project), (QStringList{"big.htm", "c.htm"}));
}

TEST_F(UploadSequenceTest, AServerThatStopsAnsweringEndsWithTheTimeOutMessage) {
  StartServer(TServerKind::Pyftpdlib, "silent_cwd");
  MakeProject("/www", {"index.htm"});
  Open();
  // The timeout is in milliseconds: 500 gives "0.5 seconds" in the message.
  sequence->Client().Timeout = 500;
  prompter.ExpectMessage("The server has not answered for 0.5 seconds.", TMsgDlgType::mtError, mbOK,
                         TModalResult::mrOk);
  Upload();
  // The silent server stops the sequence at the very first CWD.
  EXPECT_EQ(Commands(), QStringList{"CWD /www"});
  EXPECT_TRUE(sequence->Log().contains("The server has not answered for 0.5 seconds."));
  EXPECT_TRUE(sequence->OkEnabled());
  EXPECT_FALSE(sequence->Busy());
  sequence->Ok();
  EXPECT_EQ(NewProjectPages(project), QStringList{"index.htm"});
}

// ---------------------------------------------------------------- progress

TEST_F(UploadSequenceTest, TheByteCounterFollowsTheTransferAndTheStatisticsComeAfterTheFinalReply) {
  // The server confirms each transfer 1.2 s late, so the statistics line is written.
  StartServer(TServerKind::Pyftpdlib, "late_226");
  MakeProject("", {"big.htm"});
  const QByteArray bytes = test::Pattern(3 * 1024 * 1024);
  ASSERT_TRUE(test::WriteFile(project.FullPath("big.htm"), bytes));
  Open();
  QList<qint64> counts;
  // Records each distinct numeric value the byte counter shows. The label "ByteCounter" is not a
  // number, so it is skipped.
  sequence->OnChange = [&] {
    bool number = false;
    const qint64 count = sequence->ByteCounter().toLongLong(&number);
    if (number && (counts.isEmpty() || counts.last() != count)) counts << count;
  };
  prompter.ExpectMessage("All files have been uploaded.");
  Upload();
  ASSERT_FALSE(counts.isEmpty());
  // The counter never goes back, and it ends at the file size of 3 MiB, which is 3145728 bytes.
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_EQ(counts.last(), bytes.size());
  // Once the transfer is over, the counter shows its label again.
  EXPECT_EQ(sequence->ByteCounter(), "ByteCounter");

  const QStringList log = sequence->Log();
  const QRegularExpression statistics(
      R"(^3145728 bytes transferred in (\d+\.\d\d) seconds \((\d+\.\d)K per second\)$)");
  const qsizetype line = log.indexOf(statistics);
  ASSERT_GE(line, 0) << log.join("\n").toStdString();
  // The statistics line comes directly after the 226 reply, not before it.
  EXPECT_TRUE(log.at(line - 1).startsWith("226")) << log.at(line - 1).toStdString();
  // The 226 reply arrives 1.2 s late, and the measured time includes that wait.
  EXPECT_GE(statistics.match(log.at(line)).captured(1).toDouble(), 1.2);
}

// ---------------------------------------------------------------- the lists

TEST_F(UploadSequenceTest, OpeningNeedsAProjectWithAnFtpServer) {
  struct Row {
    const char* name;
    int number;
    QString address;
    QString message;
    TMsgDlgType type;
  };
  const Row rows[] = {
      {"no project", 0, "ftp.example.org", "Select a project first.", TMsgDlgType::mtInformation},
      {"no server", 1, "",
       "First fill in the FTP settings with the Project Manager. Select the File Menu, then Project Manager.",
       TMsgDlgType::mtError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A project number of 0 counts as no project selected.
    project.Number = row.number;
    project.FTPAddress = row.address;
    prompter.ExpectMessage(row.message, row.type, mbOK, TModalResult::mrOk);
    // CanUpload is static. It reports the problem through the prompter and returns false.
    EXPECT_FALSE(TUploadSequence::CanUpload(project, prompter));
  }
  project.Number = 1;
  project.FTPAddress = "ftp.example.org";
  // With a project and a server both set, no message is expected and the result is true.
  EXPECT_TRUE(TUploadSequence::CanUpload(project, prompter));
}

TEST_F(UploadSequenceTest, AddAndRemoveKeepTheListsAndTheFilterInStep) {
  MakeProject("", {"index.htm", "sub\\a.htm", "sub\\b.htm"});
  Open();
  ASSERT_TRUE(sequence->CheckInvariants());
  int changes = 0;
  sequence->OnChange = [&] { ++changes; };

  // Outside the root: refused, nothing changes.
  QTemporaryDir elsewhere;
  // A temporary directory lies outside the project root.
  const QString outside = elsewhere.path() + "/x.htm";
  ASSERT_TRUE(test::WriteFile(outside, "x"));
  prompter.ExpectMessage("Sorry, not in the root", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  sequence->Add(outside);
  // A refused Add never fires OnChange.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(sequence->MasterList(), (QStringList{"index.htm", "sub\\a.htm", "sub\\b.htm"}));

  // A file of a new directory: listed, its directory added to the filter and shown.
  sequence->Add(AddLocal("new\\page.htm"));
  EXPECT_EQ(sequence->Filter(), (QStringList{"all files", "root:\\", "root:\\sub\\", "root:\\new\\"}));
  // The new directory's entry, at index 3, becomes the selected filter.
  EXPECT_EQ(sequence->FilterIndex(), 3);
  // With a directory selected, the upload list shows bare file names only.
  EXPECT_EQ(sequence->UploadList(), QStringList{"page.htm"});
  EXPECT_TRUE(sequence->CheckInvariants());
  // The same file again is not listed twice.
  sequence->Add(project.FullPath("new\\page.htm"));
  // Adding a listed file again leaves a single entry.
  EXPECT_EQ(sequence->MasterList().count("new\\page.htm"), 1);

  // Index 2 is "root:\\sub\\".
  sequence->SelectFilter(2);
  EXPECT_EQ(sequence->UploadList(), (QStringList{"a.htm", "b.htm"}));
  prompter.ExpectMessage("Select a file first.", TMsgDlgType::mtError, mbOK, TModalResult::mrOk);
  // Remove(-1) has no selection and gives the message. Remove(0) takes out the first shown file,
  // "a.htm".
  sequence->Remove(-1);
  sequence->Remove(0);
  EXPECT_EQ(sequence->UploadList(), QStringList{"b.htm"});
  EXPECT_EQ(sequence->FilterIndex(), 2);
  // The last file of a directory takes its filter entry along and shows all files.
  sequence->Remove(0);
  EXPECT_EQ(sequence->Filter(), (QStringList{"all files", "root:\\", "root:\\new\\"}));
  EXPECT_EQ(sequence->FilterIndex(), 0);
  EXPECT_EQ(sequence->UploadList(), (QStringList{"index.htm", "new\\page.htm"}));
  EXPECT_TRUE(sequence->CheckInvariants());
  sequence->Remove(0);
  sequence->Remove(0);
  // All four pages are now removed, so the upload list is empty and Upload is disabled.
  EXPECT_FALSE(sequence->UploadEnabled());

  // OK: the pages taken out are no longer new; one added back stays new.
  sequence->Add(project.FullPath("sub\\b.htm"));
  sequence->Ok();
  EXPECT_EQ(NewProjectPages(project), QStringList{"sub\\b.htm"});
}

TEST_F(UploadSequenceTest, TheLogMasksThePasswordAndStartsAgainWhenFull) {
  MakeProject("", {});
  Open();
  // Feeds log lines through the client's info callback directly, with no server involved.
  TUploadClient& ftp = sequence->Client();
  ftp.UserPassword = "hunter2";
  ASSERT_TRUE(ftp.OnFtpInfo);
  // A command or reply starting with "PASS " is replaced by a fixed text. Elsewhere the password
  // becomes five asterisks, not one per character: "hunter2" has seven.
  ftp.OnFtpInfo(&ftp, ftpInfoCommand, "PASS hunter2");
  ftp.OnFtpInfo(&ftp, ftpInfoReply, "PASS hunter2");
  ftp.OnFtpInfo(&ftp, ftpInfoReply, "530 Login incorrect for hunter2.");
  EXPECT_EQ(sequence->Log(), (QStringList{"Log", "PASS You don't want to see it", "PASS You don't want to see it",
                                          "530 Login incorrect for *****."}));
  const QString line(1000, 'x');
  // Each line is counted here as 1001 units. LogCapacity / 1001 such lines stay within capacity,
  // so the "Log" header survives.
  for (int i = 0; i < TUploadSequence::LogCapacity / 1001; ++i) ftp.OnFtpInfo(&ftp, ftpInfoReply, line);
  EXPECT_EQ(sequence->Log().first(), "Log");
  // The next line overflows the log, which then restarts holding only that line, without the "Log"
  // header.
  ftp.OnFtpInfo(&ftp, ftpInfoReply, "overflow " + line);
  EXPECT_EQ(sequence->Log(), QStringList{"overflow " + line});
}

}  // namespace
}  // namespace vesnor
