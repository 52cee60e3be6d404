#pragma once
// The upload of a project's new pages: the lists the user edits, and the
// sequence that logs in, moves directory by directory to the matching remote
// directory (making it when the server refuses to enter it) and stores each
// file there, driven by the events of its client: FTP, FTP over TLS or SFTP,
// as the project chooses, all with the same events.
//
// The questions about a server's identity are asked here: an FTPS
// certificate that cannot be verified (its trust is remembered in the
// project record, and a changed one is asked about again, as a warning), an
// SSH host key not yet in known_hosts.
//
// The upload window only shows this object's state (the lists, the log, the
// three panels, which buttons are enabled, whether it is busy) and forwards
// its buttons to it; OnChange tells it when to look again.
//
// Invariants, checked by CheckInvariants():
// - Filter() begins with "all files"; each further entry is the filter entry
//   of at least one file of MasterList(), and each appears once;
// - MasterList() holds each root-relative name once;
// - UploadList() is MasterList() under "all files", and under a directory
//   entry the file names of MasterList() in that directory, in order;
// - Stored files are no longer in MasterList().

#include "net/Ftp.h"
#include "net/UploadClient.h"
#include "net/UploadPaths.h"
#include "project/UploadProtocol.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vesnor {

class TBasicProject;
class TPrompter;

class TUploadSequence {
 public:
  // A password shorter than this is asked for before connecting.
  static constexpr int MinPasswordLength = 3;
  // The log holds at most this many characters; a line that does not fit
  // empties it first (the capacity of the multi-line text it is shown in).
  static constexpr int LogCapacity = 32767;

  // The opening checks of the upload command: a current project with an FTP
  // server. False, after telling the user why, when there is none.
  static bool CanUpload(const TBasicProject& project, TPrompter& prompter);

  // Takes the project's new pages ("NewHTML") as the list to upload, and its
  // FTP account, directory, protocol, port and mode. A certificate the user
  // trusts is written into the project's record.
  TUploadSequence(TBasicProject& project, TPrompter& prompter);
  TUploadSequence(const TUploadSequence&) = delete;
  TUploadSequence& operator=(const TUploadSequence&) = delete;

  // ---- what the window shows
  const QStringList& MasterList() const { return MasterList_; }
  const QStringList& Filter() const { return Filter_; }
  int FilterIndex() const { return FilterIndex_; }
  const QStringList& UploadList() const { return UploadList_; }
  const QStringList& Log() const { return Log_; }
  const QString& ServerPanel() const { return ServerPanel_; }
  const QString& ProjectPanel() const { return ProjectPanel_; }
  const QString& ByteCounter() const { return ByteCounter_; }
  // Where the local directory tree starts: the project root.
  QString LocalRoot() const;
  bool UploadEnabled() const;
  bool OkEnabled() const { return OkEnabled_; }
  // The mouse cursor shows that the upload is working.
  bool Busy() const { return Busy_; }
  // A session with the server is open; the lists cannot be changed meanwhile.
  bool Running() const;
  // Files stored in this run of the window, root-relative.
  const QSet<QString>& Stored() const { return Stored_; }

  // Called after every change of the state above.
  std::function<void()> OnChange;

  // ---- the window's controls
  // Shows the directory of filter entry index (0: all files).
  void SelectFilter(int index);
  // Adds a local file (full path) to the upload; it must lie under the root.
  void Add(const QString& fullName);
  // Takes entry index of UploadList() out of the upload; -1 when none is selected.
  void Remove(int index);
  void Upload();
  // The Cancel button: ends a running session.
  void Cancel();
  // The OK button: the pages stored, and those taken out of the list, are no
  // longer new; a page still in the list stays new.
  void Ok();

  TUploadClient& Client() { return *Client_; }
  bool CheckInvariants() const;

 private:
  void Changed();
  void Refill();
  void RebuildFilter();
  void AppendLog(const QString& line);
  QString Masked(const QString& line) const;
  void StatisticsLine();

  void FtpReady();
  void FtpError(int code);
  void FtpInfo(int info, const QString& text);
  void FtpQuit();
  void NeedInfo(TFtpInfoNeeded need, QString& value);
  bool TrustPeer(const TPeerIdentity& peer);
  bool TrustCertificate(const TPeerIdentity& peer);
  std::optional<QString> AskPassword();
  void Continue();
  void NextDir();
  bool SetDirectory();
  void NextFile();
  void FileStored();
  void Completed();

  TBasicProject& Project_;
  TPrompter& Prompter_;
  TUploadProtocol Protocol_;
  std::unique_ptr<TUploadClient> Client_;
  QString FtpDirectory_;

  QStringList MasterList_;
  QStringList Filter_;
  int FilterIndex_ = 0;
  QStringList UploadList_;
  QStringList Log_;
  qsizetype LogSize_ = 0;
  QString ServerPanel_;
  QString ProjectPanel_;
  QString ByteCounter_;
  bool OkEnabled_ = true;
  bool Busy_ = false;
  QSet<QString> Stored_;
  QSet<QString> Removed_;  // taken out of the list by the user
  QString TimeoutText_;
  QString SecureFailedText_;   // why the encryption or the server's identity failed
  QString ConnectFailedText_;  // why the connection could not be made, where the client says

  // The upload state.
  int DirNo_ = 0;
  bool LastFile_ = true;
  bool LastDir_ = false;
  bool ChangingDir_ = false;
  bool DirDone_ = false;
  bool MakeDirPending_ = false;
  bool MakeDirToSend_ = false;  // a refused CWD: MKD goes out at the completion
  bool RemovePending_ = false;
  bool LoggedIn_ = false;
  bool Finishing_ = false;  // QUIT sent after the last file was stored
  TRemoteDirectoryChange Change_;
  QString StepDirectory_;
};

}  // namespace vesnor
