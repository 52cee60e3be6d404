/*
 * Runs one upload session of a project's new pages and keeps the lists the upload window shows.
 * The constructor fills MasterList_ with the pages, Filter_ with one entry per directory after
 * "all files", and UploadList_ with the names the chosen entry shows; Add, Remove and SelectFilter
 * edit them only while no session runs. Upload connects the client, and the client's callbacks
 * drive the rest: after login each FtpReady lets Continue send one command, going directory by
 * directory through Filter_ and file by file through UploadList_, and each stored file moves from
 * MasterList_ to Stored_. Errors and quits stop the sequence, a clean finish calls Completed, and
 * every visible change reaches the window through OnChange.
 */
#include "net/UploadSequence.h"

#include "net/Sftp.h"
#include "net/TrustTexts.h"
#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "project/BasicProject.h"
#include "project/ProjectFileList.h"
#include "project/ProjectKeys.h"
#include "project/ProjectPaths.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace vesnor {

namespace {

const QString AllFiles = QStringLiteral("all files");
const QString Offline = QStringLiteral("Offline");
const QString ByteCounterAtRest = QStringLiteral("ByteCounter");
const QString MaskedPassLine = QStringLiteral("PASS You don't want to see it");
const QString PasswordMask = QStringLiteral("*****");
// Transfers shorter than this get no statistics line.
constexpr qint64 MinStatisticsMilliseconds = 1000;

void Inform(TPrompter& prompter, const QString& text) { prompter.MessageDlg(text, TMsgDlgType::mtInformation, mbOK); }

void Complain(TPrompter& prompter, const QString& text) { prompter.MessageDlg(text, TMsgDlgType::mtError, mbOK); }

// The client of the project's protocol.
std::unique_ptr<TUploadClient> MakeClient(const TBasicProject& project) {
  // FTP and FTPS share one client type and differ only in the Tls flag; SFTP takes neither the
  // passive nor the TLS setting.
  if (project.Protocol == upSftp) return std::make_unique<TSftp>();
  auto ftp = std::make_unique<TFtp>();
  ftp->Passive = project.Passive;
  ftp->Tls = project.Protocol == upFtps;
  return ftp;
}

// Takes the names given out of "NewHTML", keeping the rest in order; the
// project file is written once.
void ForgetNewPages(const TBasicProject& project, const QSet<QString>& names) {
  // A project number below 1 has no project file to write, and an empty set would change nothing,
  // so the file is not opened in either case.
  if (project.Number < 1 || names.isEmpty()) return;
  TProfileDocument lists(project.ProjectFileName());
  lists.RemoveNames(projectkeys::NewHTML, QStringList(names.begin(), names.end()));
  lists.Save();
}

}  // namespace

// Checked before a sequence is built: Number 0 means no project is selected, and an empty FTP
// address means the settings were never filled in.
bool TUploadSequence::CanUpload(const TBasicProject& project, TPrompter& prompter) {
  if (project.Number == 0) {
    Inform(prompter, QStringLiteral("Select a project first."));
    return false;
  }
  if (project.FTPAddress.isEmpty()) {
    Complain(prompter, QStringLiteral("First fill in the FTP settings with the Project Manager. Select the File "
                                      "Menu, then Project Manager."));
    return false;
  }
  return true;
}

// LogSize_ starts at the length of the heading line "Log" (3), so AppendLog's count covers every
// line the log holds.
TUploadSequence::TUploadSequence(TBasicProject& project, TPrompter& prompter)
    : Project_(project),
      Prompter_(prompter),
      Protocol_(project.Protocol),
      Client_(MakeClient(project)),
      FtpDirectory_(project.FTPDirectory),
      Log_{QStringLiteral("Log")},
      LogSize_(Log_.first().size()),
      ServerPanel_(Offline),
      ProjectPanel_(project.Name),
      ByteCounter_(ByteCounterAtRest) {
  TUploadClient& client = *Client_;
  client.UserName = project.LoginName;
  // SFTP asks for a password only when the keys were not enough; a short
  // one counts as none, as it does for FTP.
  const bool askLater = Protocol_ == upSftp && project.Password.size() < MinPasswordLength;
  client.UserPassword = askLater ? QString() : project.Password;
  client.SetFtpServer(project.FTPAddress);
  client.FtpPort = project.Port;
  // The callbacks capture this; Client_ is owned by the sequence and is destroyed with it.
  client.OnFtpReady = [this](TUploadClient*) { FtpReady(); };
  client.OnFtpError = [this](TUploadClient*, vesnor::FtpInfo code, const QString&) { FtpError(code); };
  client.OnFtpInfo = [this](TUploadClient*, vesnor::FtpInfo info, const QString& text) { FtpInfo(info, text); };
  client.OnFtpQuit = [this](TUploadClient*) { FtpQuit(); };
  client.OnFtpNeedInfo = [this](TUploadClient*, TFtpInfoNeeded need, QString& value) { NeedInfo(need, value); };
  client.OnVerifyPeer = [this](TUploadClient*, const TPeerIdentity& peer) { return TrustPeer(peer); };

  // A page named twice by NewProjectPages is listed once, as CheckInvariants requires.
  for (const QString& rel : NewProjectPages(project))
    if (!MasterList_.contains(rel)) MasterList_ << rel;
  RebuildFilter();
  Refill();
}

// ---------------------------------------------------------------- state

QString TUploadSequence::LocalRoot() const { return Project_.RootDir; }

// Upload is offered only while files are left and no session is open.
bool TUploadSequence::UploadEnabled() const { return !MasterList_.isEmpty() && !Running(); }

// Every client status other than available counts as running, so a session runs from Connect until
// the client is available again.
bool TUploadSequence::Running() const { return Client_->Status() != ftpStatusAvailable; }

void TUploadSequence::Changed() {
  if (OnChange) OnChange();
}

// Entries follow the order in which their first file appears, and the view goes back to all files.
// Example: "a\x.htm", "y.htm", "a\z.htm" give "all files", "root:\a\", "root:\".
void TUploadSequence::RebuildFilter() {
  Filter_ = QStringList{AllFiles};
  for (const QString& rel : MasterList_) {
    const QString entry = UploadFilterEntry(rel);
    if (!Filter_.contains(entry)) Filter_ << entry;
  }
  FilterIndex_ = 0;
}

// Entry 0 shows root-relative names; any other entry shows the bare file names of its directory
// only, so callers turn a shown name back into a path with UploadEntryFile.
void TUploadSequence::Refill() {
  if (FilterIndex_ == 0) {
    UploadList_ = MasterList_;
    return;
  }
  UploadList_.clear();
  const QString& entry = Filter_.at(FilterIndex_);
  for (const QString& rel : MasterList_)
    if (UploadFilterEntry(rel) == entry) UploadList_ << UploadFileName(rel);
}

// The rules every operation keeps: "all files" first, a valid index, no repeated entry or name,
// each directory entry used by a listed file, no stored file still listed, and UploadList_ exactly
// what Refill would build.
bool TUploadSequence::CheckInvariants() const {
  if (Filter_.isEmpty() || Filter_.first() != AllFiles) return false;
  if (FilterIndex_ < 0 || FilterIndex_ >= Filter_.size()) return false;
  if (QSet<QString>(Filter_.cbegin(), Filter_.cend()).size() != Filter_.size()) return false;
  if (QSet<QString>(MasterList_.cbegin(), MasterList_.cend()).size() != MasterList_.size()) return false;
  for (qsizetype i = 1; i < Filter_.size(); ++i) {
    const bool used = std::any_of(MasterList_.cbegin(), MasterList_.cend(),
                                  [&](const QString& rel) { return UploadFilterEntry(rel) == Filter_.at(i); });
    if (!used) return false;
  }
  for (const QString& rel : MasterList_)
    if (Stored_.contains(rel)) return false;
  QStringList expected;
  for (const QString& rel : MasterList_)
    if (FilterIndex_ == 0)
      expected << rel;
    else if (UploadFilterEntry(rel) == Filter_.at(FilterIndex_))
      expected << UploadFileName(rel);
  return expected == UploadList_;
}

// ---------------------------------------------------------------- the lists

void TUploadSequence::SelectFilter(int index) {
  // The running upload shows the directory it works in; the user does not choose it.
  if (index == FilterIndex_ || index < 0 || index >= Filter_.size() || Running()) return;
  FilterIndex_ = index;
  Refill();
  Changed();
}

// Only a file below the project root is accepted; it is kept root-relative and the filter switches
// to its directory so the user sees it listed.
void TUploadSequence::Add(const QString& fullName) {
  if (Running()) return;
  if (!UnderRoot(Project_.RootDir, fullName) || QFileInfo(fullName).isDir()) {
    Complain(Prompter_, QStringLiteral("Sorry, not in the root"));
    return;
  }
  const QString rel = SplitRoot(Project_.RootDir, fullName);
  // A re-added file no longer counts as taken out, so Ok marks it only once it is stored.
  Removed_.remove(rel);
  // Listed once: the file goes up once.
  if (!MasterList_.contains(rel)) MasterList_ << rel;
  const QString entry = UploadFilterEntry(rel);
  if (!Filter_.contains(entry)) Filter_ << entry;
  FilterIndex_ = static_cast<int>(Filter_.indexOf(entry));
  Refill();
  Changed();
}

// The index points into UploadList_; under a directory entry the shown name is bare, so the
// root-relative name is rebuilt from the entry before it is removed.
void TUploadSequence::Remove(int index) {
  if (Running()) return;
  if (index < 0 || index >= UploadList_.size()) {
    Complain(Prompter_, QStringLiteral("Select a file first."));
    return;
  }
  const QString rel =
      FilterIndex_ == 0 ? UploadList_.at(index) : UploadEntryFile(Filter_.at(FilterIndex_), UploadList_.at(index));
  MasterList_.removeAll(rel);
  // Ok treats a page taken out of the list like a stored one.
  Removed_.insert(rel);
  const QString entry = UploadFilterEntry(rel);
  const bool emptied = std::none_of(MasterList_.cbegin(), MasterList_.cend(),
                                    [&](const QString& other) { return UploadFilterEntry(other) == entry; });
  // The directory's last file is gone; its entry leaves the filter and the view falls back to all
  // files, since every entry must keep a file.
  if (emptied) {
    Filter_.removeAll(entry);
    FilterIndex_ = 0;
  }
  Refill();
  Changed();
}

// ---------------------------------------------------------------- buttons

void TUploadSequence::Upload() {
  if (MasterList_.isEmpty() || Running()) return;
  // LastFile_ starts true so that the first Continue heads for the first directory instead of
  // storing a file; every other step flag starts clear.
  DirNo_ = 0;
  LastFile_ = true;
  LastDir_ = ChangingDir_ = DirDone_ = MakeDirPending_ = MakeDirToSend_ = RemovePending_ = false;
  LoggedIn_ = Finishing_ = false;
  // Directories whose files were all stored by an earlier attempt are not visited again.
  RebuildFilter();
  Refill();
  // FTP and FTPS need the password before connecting, and a cancelled prompt leaves the session
  // unstarted; SFTP asks later through NeedInfo.
  if (Protocol_ != upSftp && Client_->UserPassword.size() < MinPasswordLength) {
    const std::optional<QString> password = AskPassword();
    if (!password) {
      Changed();
      return;
    }
    Client_->UserPassword = *password;
  }
  // OK stays off until Completed, FtpQuit or an error after the client stopped turns it on again.
  OkEnabled_ = false;
  Busy_ = true;
  Client_->InitialDirectory.clear();
  Client_->Connect();
  Changed();
}

void TUploadSequence::Cancel() {
  // The completion that the quit brings must not be taken for a stored file.
  LoggedIn_ = false;
  if (Running()) Client_->Quit();
}

// Pages still listed stay new; stored pages and pages taken out are both dropped from NewHTML.
void TUploadSequence::Ok() {
  QSet<QString> published = Stored_;
  published.unite(Removed_);
  ForgetNewPages(Project_, published);
}

// ---------------------------------------------------------------- the sequence

void TUploadSequence::FtpReady() {
  if (MakeDirToSend_) {
    // The server refused to enter the directory: make it; the next completion enters it.
    MakeDirToSend_ = false;
    Client_->MakeDirectory(StepDirectory_);
    return;
  }
  // Before login, after Cancel or an error has cleared LoggedIn_, and after a failed command,
  // completions do nothing; this is what freezes a stopped sequence.
  if (!LoggedIn_ || Client_->LastError() != ftpErrNone) return;
  Continue();
  Changed();
}

void TUploadSequence::Continue() {
  // Each turn sends one command, or finds that there is none to send and goes on.
  for (;;) {
    // MakeDirectory has completed, so the directory that was refused is entered again.
    if (MakeDirPending_) {
      MakeDirPending_ = false;
      ChangingDir_ = true;
      Client_->ChangeDirectory(StepDirectory_);
      return;
    }
    // The last step of a directory change has completed, so the directory is reached.
    if (DirDone_) DirDone_ = ChangingDir_ = false;
    // The StoreFile sent on the previous turn has completed, so its file now counts as stored.
    if (RemovePending_) {
      FileStored();
      RemovePending_ = false;
    }
    if (!LastFile_) {
      NextFile();
      Client_->StoreFile();
      return;
    }
    // Every file of the last directory is stored: quit, and the disconnect that follows calls
    // Completed.
    if (LastDir_ && !ChangingDir_) {
      LoggedIn_ = false;
      Finishing_ = true;
      Client_->Quit();
      return;
    }
    // ChangingDir_ stays true between the steps of one change, so a new plan is made only once a
    // directory has been reached.
    if (!ChangingDir_) NextDir();
    if (!SetDirectory()) return;
    // Nothing to change (no FTP directory, files in the root): the files go
    // to the login directory.
    if (StepDirectory_.isEmpty()) continue;
    Client_->ChangeDirectory(StepDirectory_);
    return;
  }
}

// Moves to the next entry, skipping entry 0 because DirNo_ starts at 0, and plans the way from the
// previous entry's directory. Example with FTP directory "www": from "root:\a\b\" to "root:\c\",
// the paths "www\a\b\" and "www\c\" share "www\", which leaves UpCount 2 and Target "c\", so Steps
// is 3.
void TUploadSequence::NextDir() {
  const QString previous = DirNo_ == 0 ? QString() : Filter_.at(DirNo_);
  ++DirNo_;
  LastDir_ = DirNo_ == Filter_.size() - 1;
  ChangingDir_ = true;
  Change_ = PlanRemoteDirectoryChange(FtpDirectory_, previous, Filter_.at(DirNo_));
  // The list now shows this directory's bare names, which NextFile and FileStored take from the
  // front.
  FilterIndex_ = DirNo_;
  Refill();
}

// Takes one step from Change_ into StepDirectory_: first each "..", then each component of Target.
// On the last step DirDone_ is set and LastFile_ cleared, so the completion after it starts
// storing files. The example above gives "..", "..", then "c".
bool TUploadSequence::SetDirectory() {
  StepDirectory_.clear();
  if (Change_.UpCount > 0) {
    --Change_.UpCount;
    --Change_.Steps;
    StepDirectory_ = QStringLiteral("..");
    if (Change_.Steps < 1) {
      DirDone_ = true;
      LastFile_ = false;
    }
  } else if (Change_.Steps > 0) {
    const qsizetype slash = Change_.Target.indexOf(QLatin1Char('\\'));
    StepDirectory_ = Change_.Target.left(slash);
    Change_.Target.remove(0, slash + 1);
    if (--Change_.Steps == 0) {
      DirDone_ = true;
      LastFile_ = false;
    }
  } else if (DirNo_ == 1) {
    DirDone_ = true;
    LastFile_ = false;
  } else {
    Prompter_.ShowMessage(QStringLiteral("Unexpected error in TUploadForm.SetDirectory"));
    Busy_ = false;
    return false;
  }
  return true;
}

// Prepares the front name without taking it off the list; FileStored takes it once the store
// completes. A single remaining name sets LastFile_, so after its store Continue turns to the next
// directory.
void TUploadSequence::NextFile() {
  if (UploadList_.size() == 1) LastFile_ = true;
  const QString& name = UploadList_.first();
  Client_->RemoteFile = UploadRemoteName(name);
  Client_->LocalFile = Project_.FullPath(UploadEntryFile(Filter_.at(DirNo_), name));
  RemovePending_ = true;
}

// Relies on NextFile having prepared the same front name in the same directory.
void TUploadSequence::FileStored() {
  const QString rel = UploadEntryFile(Filter_.at(DirNo_), UploadList_.takeFirst());
  MasterList_.removeAll(rel);
  Stored_.insert(rel);
}

// Every file is stored, so the lists are emptied down to "all files"; Changed runs before the
// message, so the window shows the final state while the message is open.
void TUploadSequence::Completed() {
  ServerPanel_ = Offline;
  MasterList_.clear();
  Filter_ = QStringList{AllFiles};
  FilterIndex_ = 0;
  Refill();
  OkEnabled_ = true;
  Busy_ = false;
  Changed();
  Inform(Prompter_, QStringLiteral("All files have been uploaded."));
}

// ---------------------------------------------------------------- the client's events

void TUploadSequence::FtpError(int code) {
  // Each error is reported first, and the sequence is stopped below; only a refused change of
  // directory goes on, by making the directory.
  switch (code) {
    case ftpErrSocket:
      // Plain FTP says nothing here, as it always has; the secure ways tell
      // what went wrong, since a wrong protocol or port shows here first.
      if (Protocol_ != upFtp)
        Complain(Prompter_,
                 QStringLiteral("Could not connect to %1 on port %2%3. Check the address, the protocol "
                                "and the port in the Project Manager.")
                     .arg(Project_.FTPAddress)
                     .arg(Client_->FtpPort)
                     .arg(ConnectFailedText_.isEmpty() ? QString() : QStringLiteral(": ") + ConnectFailedText_));
      break;
    case ftpErrNoTls:
    case ftpErrTls:
      Complain(Prompter_, SecureFailedText_);
      break;
    case ftpErrHostKeyChanged:
      Prompter_.MessageDlg(SecureFailedText_, TMsgDlgType::mtError, mbOK, HostKeyChangedCaption());
      break;
    case ftpErrHostNotFound:
      Complain(Prompter_, QStringLiteral("Invalid Server: ") + Project_.FTPAddress);
      break;
    // The message for this case comes through ftpInfoAccessDenied; here the session is only marked
    // offline and OK is freed.
    case ftpErrAccessDenied:
      ServerPanel_ = Offline;
      OkEnabled_ = true;
      break;
    case ftpErrRefused:
      // A refused CWD: the next completion sends MakeDirectory (MakeDirToSend_), and the
      // completion after that retries the CWD (MakeDirPending_).
      if (ChangingDir_) {
        ChangingDir_ = false;
        MakeDirPending_ = true;
        MakeDirToSend_ = true;
        Changed();
        Inform(Prompter_, QStringLiteral("Permission denied while trying to change to \"") + StepDirectory_ +
                              QStringLiteral("\" . Directory wil be created."));
        return;  // still working
      }
      // A refusal while MakeDirPending_ is still set belongs to the MakeDirectory itself.
      if (MakeDirPending_) Complain(Prompter_, QStringLiteral("Big %$#@: MakeDirectory failed!"));
      break;
    case ftpErrTimeout:
      Complain(Prompter_, TimeoutText_);
      break;
    case ftpErrBadName:
      // Before login the line break is in the user name or the password; after login it is in the
      // file being stored or in the directory being entered.
      if (!LoggedIn_)
        Complain(Prompter_, QStringLiteral("A line break in the login data cannot be sent to the server."));
      else
        Complain(Prompter_, QStringLiteral("A line break in a name cannot be sent to the server: \"") +
                                (RemovePending_ ? Client_->RemoteFile : StepDirectory_) + QStringLiteral("\"."));
      break;
    case ftpErrWrite:
      Complain(Prompter_, Client_->RemoteFile + QStringLiteral(" did not reach the server whole."));
      break;
    default:
      break;
  }
  // The sequence stops here: no later completion (the quit's, a closed
  // connection's) may go on with it or take the pending file for stored.
  LoggedIn_ = false;
  Busy_ = false;
  // A session that has already ended leaves the window free to close.
  if (!Running()) OkEnabled_ = true;
  Changed();
}

void TUploadSequence::FtpInfo(int info, const QString& text) {
  switch (info) {
    case ftpInfoReply:
    case ftpInfoCommand:
      // Commands and replies go into the log with the password hidden.
      AppendLog(Masked(text));
      break;
    case ftpInfoAccessDenied:
      Complain(Prompter_, Protocol_ == upSftp ? QStringLiteral("Access denied to SFTP server.")
                                              : QStringLiteral("Access denied to FTP server."));
      break;
    case ftpInfoSecured:
      AppendLog(text);
      break;
    case ftpInfoSecureFailed:
      // The full text is kept for the error message that may follow; the log gets only its first
      // line.
      SecureFailedText_ = text;
      AppendLog(text.section(QLatin1Char('\n'), 0, 0));
      break;
    case ftpInfoSocketError:
      // Kept for the socket error message; an empty text adds no log line.
      ConnectFailedText_ = text;
      if (!text.isEmpty()) AppendLog(text);
      break;
    case ftpInfoProgress:
      ByteCounter_ = QString::number(Client_->BytesDelivered());
      break;
    case ftpInfoTransferDone:
      StatisticsLine();
      ByteCounter_ = ByteCounterAtRest;
      break;
    case ftpInfoLoggedIn:
      ServerPanel_ = QStringLiteral("Logged in with ") + Project_.FTPAddress;
      LoggedIn_ = true;
      break;
    case ftpInfoTimeout:
      TimeoutText_ = text;
      AppendLog(text);
      break;
    case ftpInfoDisconnected:
      // Complete only when the sequence itself quit after the last stored file.
      if (Finishing_ && LastFile_ && LastDir_ && !ChangingDir_) {
        Finishing_ = false;
        Completed();
        return;
      }
      break;
    // Other notices change nothing that is shown, so the window is not told.
    default:
      return;
  }
  Changed();
}

// Only a password request is answered; on a cancelled prompt value stays as the client passed it.
void TUploadSequence::NeedInfo(TFtpInfoNeeded need, QString& value) {
  if (need != niPassword) return;
  if (const std::optional<QString> password = AskPassword()) value = *password;
}

// An empty answer is allowed and typing is masked; std::nullopt from the prompter means it was
// cancelled.
std::optional<QString> TUploadSequence::AskPassword() {
  TTextRequest request;
  request.Caption = QStringLiteral("Password");
  request.RequireText = false;
  request.Masked = true;
  return Prompter_.GetString(request);
}

// Certificates are checked against the remembered one; any other peer key is asked about each time
// it is offered, with No as the default.
bool TUploadSequence::TrustPeer(const TPeerIdentity& peer) {
  if (peer.Kind == pkCertificate) return TrustCertificate(peer);
  return Prompter_.MessageDlgDefault(HostKeyQuestion(peer), TMsgDlgType::mtConfirmation, mbYesNo, mbNo,
                                     HostKeyQuestionCaption()) == TModalResult::mrYes;
}

// TrustedCertificate holds the host and port, one space, then the fingerprint; a record without a
// fingerprint counts as none, and a matching server with another fingerprint gets the
// changed-certificate question.
bool TUploadSequence::TrustCertificate(const TPeerIdentity& peer) {
  // The project remembers one certificate, with the server it belongs to.
  const QString trustedServer = Project_.TrustedCertificate.section(QLatin1Char(' '), 0, 0);
  const QString trustedFingerprint = Project_.TrustedCertificate.section(QLatin1Char(' '), 1);
  const bool sameServer = trustedServer == peer.HostPort() && !trustedFingerprint.isEmpty();
  if (sameServer && trustedFingerprint == peer.Fingerprint) return true;
  // Enter answers No: trusting takes a deliberate choice.
  const TModalResult answer =
      sameServer ? Prompter_.MessageDlgDefault(CertificateChangedQuestion(peer, trustedFingerprint),
                                               TMsgDlgType::mtWarning, mbYesNo, mbNo, CertificateChangedCaption())
                 : Prompter_.MessageDlgDefault(CertificateQuestion(peer), TMsgDlgType::mtWarning, mbYesNo, mbNo,
                                               CertificateQuestionCaption());
  if (answer != TModalResult::mrYes) return false;
  // A yes replaces the one remembered certificate, both in memory and in the project file.
  Project_.TrustedCertificate = peer.HostPort() + QLatin1Char(' ') + peer.Fingerprint;
  try {
    Project_.SaveTrustedCertificate();
  } catch (const EProfileWriteError& e) {
    // Trusted for this upload all the same; the question comes again next time.
    Complain(Prompter_, QString::fromUtf8(e.what()));
  }
  return true;
}

// Returns the session to rest whatever ended it and frees OK; a completed upload has already been
// reported through ftpInfoDisconnected.
void TUploadSequence::FtpQuit() {
  ServerPanel_ = Offline;
  ByteCounter_ = ByteCounterAtRest;
  LoggedIn_ = false;
  Finishing_ = false;
  Busy_ = false;
  OkEnabled_ = true;
  Changed();
}

// ---------------------------------------------------------------- the log

QString TUploadSequence::Masked(const QString& line) const {
  // Any PASS command becomes one fixed line, so neither the password nor its length reaches the
  // log.
  if (line.startsWith(QStringLiteral("PASS "), Qt::CaseInsensitive)) return MaskedPassLine;
  // A server that repeats the password in a reply does not get it into the log either.
  const QString& password = Client_->UserPassword;
  if (password.isEmpty() || !line.contains(password)) return line;
  QString masked = line;
  return masked.replace(password, PasswordMask);
}

// When the line and its line break would pass LogCapacity, the whole log is dropped and starts
// again with this line, which keeps the log's size bounded.
void TUploadSequence::AppendLog(const QString& line) {
  if (LogSize_ + line.size() + 1 > LogCapacity) {
    Log_.clear();
    LogSize_ = 0;
  }
  Log_ << line;
  LogSize_ += line.size() + 1;
}

// Example: 2048000 bytes in 2500 ms give "2048000 bytes transferred in 2.50 seconds (800.0K per
// second)", because 2048000 / 1024 / 2.5 = 800.
void TUploadSequence::StatisticsLine() {
  const qint64 milliseconds = Client_->ElapsedMilliseconds();
  if (milliseconds < MinStatisticsMilliseconds) return;
  const double seconds = milliseconds / 1000.0;
  const double kilobytesPerSecond = Client_->BytesTransferred() / 1024.0 / seconds;
  AppendLog(QString::number(Client_->BytesTransferred()) + QStringLiteral(" bytes transferred in ") +
            QString::number(seconds, 'f', 2) + QStringLiteral(" seconds (") +
            QString::number(kilobytesPerSecond, 'f', 1) + QStringLiteral("K per second)"));
}

}  // namespace vesnor
