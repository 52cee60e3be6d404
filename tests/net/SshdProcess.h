#pragma once
// OpenSSH's sshd as a test server: on a free port of 127.0.0.1, with a
// configuration, a host key and a user of its own in a temporary directory,
// serving SFTP from inside sshd. The user ("vesnor", password "letmein", and
// a key of the test's) exists only for this sshd: nss_wrapper and
// pam_wrapper are preloaded into it, so the machine's accounts and its own
// ssh service are not touched. Started() is false, with the reason in
// StartError(), where sshd or the wrappers are missing or sshd cannot run.
//
// Alongside, a client side for the tests: an SSH directory of its own (the
// client's known_hosts and key files), and HOME pointed at a temporary
// directory while the object lives, with no SSH agent, so the user's real
// ~/.ssh is never read or written.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vesnor::test {

class TSshdProcess {
 public:
  static constexpr const char* User = "vesnor";
  static constexpr const char* Password = "letmein";

  TSshdProcess();
  ~TSshdProcess();
  TSshdProcess(const TSshdProcess&) = delete;
  TSshdProcess& operator=(const TSshdProcess&) = delete;

  bool Started() const { return Port_ != 0; }
  QString StartError() const { return Error_; }
  quint16 Port() const { return Port_; }
  // The user's home, where an SFTP session starts; ends in "/".
  QString Home() const { return Dir_.path() + "/home/"; }
  // The SHA-256 fingerprint of the host key, "SHA256:...", and its type ("ED25519").
  QString HostKeyFingerprint() const { return Fingerprint_; }
  QString HostKeyType() const { return QStringLiteral("ED25519"); }
  // Starts the server again on the same port with a new host key.
  bool ChangeHostKey();

  // The client's SSH directory (under the temporary HOME): "known_hosts"
  // and the key files there are the client's.
  QString ClientSshDir() const { return Client_.path() + "/.ssh"; }
  QString KnownHosts() const { return ClientSshDir() + "/known_hosts"; }
  // Puts the key sshd accepts for the user into the client's SSH directory.
  bool GiveClientKey();
  // Writes the current host key into the client's known_hosts, as ssh would.
  bool KnowHostKey();

 private:
  bool Start();
  bool MakeHostKey();
  void Stop();

  QTemporaryDir Dir_;
  QTemporaryDir Client_;
  QProcess Process_;
  quint16 Port_ = 0;
  quint16 WantedPort_ = 0;
  QString Error_;
  QString Fingerprint_;
  QByteArray OldHome_;
  QByteArray OldAgent_;
  bool HadAgent_ = false;
};

}  // namespace vesnor::test
