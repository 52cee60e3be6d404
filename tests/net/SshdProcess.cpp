/*
 * Runs a private OpenSSH server for the tests. Construction first points HOME at a temporary
 * client directory and removes the agent variable. It then checks for the programs, the wrapper
 * libraries and root, makes a user key, and writes account, group, PAM and password files in its
 * own temporary directory. Finally it picks a port, makes a host key and starts sshd. The NSS and
 * PAM wrappers are preloaded into sshd only, so the test user and its password exist for that
 * process alone. Error_ keeps the first failure. Port_ is non-zero only while sshd is accepting
 * connections.
 */
#include "SshdProcess.h"

#include "NetTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <unistd.h>

namespace vesnor::test {

namespace {

const char* const SshdProgram = "/usr/sbin/sshd";
const char* const KeygenProgram = "/usr/bin/ssh-keygen";
const char* const NssWrapper = "/usr/lib/x86_64-linux-gnu/libnss_wrapper.so";
const char* const PamWrapper = "/usr/lib/x86_64-linux-gnu/libpam_wrapper.so";
const char* const PamMatrix = "/usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so";
// In milliseconds: the limit for a helper program to finish, for sshd to start, and for it to
// begin accepting.
constexpr int StartWait = 10000;

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Runs a helper program to its end; its output, or an empty array when it failed.
QByteArray RunTool(const QString& program, const QStringList& arguments, bool* ok) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  *ok = process.waitForFinished(StartWait) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return process.readAll();
}

}  // namespace

TSshdProcess::TSshdProcess()
    : OldHome_(qgetenv("HOME")),
      OldAgent_(qgetenv("SSH_AUTH_SOCK")),
      HadAgent_(qEnvironmentVariableIsSet("SSH_AUTH_SOCK")) {
  // The client side first: whatever happens to the server, the real ~/.ssh stays out of reach.
  qputenv("HOME", QFile::encodeName(Client_.path()));
  // Keys can then come only from the temporary HOME, not from an agent. The variable is put back
  // in the destructor only if it was set before.
  qunsetenv("SSH_AUTH_SOCK");
  QDir().mkpath(ClientSshDir());

  for (const char* needed : {SshdProgram, KeygenProgram, NssWrapper, PamWrapper, PamMatrix}) {
    if (!QFile::exists(needed)) {
      Error_ = QString("%1 is not installed (scripts/setup installs it)").arg(needed);
      return;
    }
  }
  if (::geteuid() != 0) {
    Error_ = "sshd needs to run as root to log a user in";
    return;
  }
  const QString dir = Dir_.path();
  QDir().mkpath(dir + "/home");
  QDir().mkpath(dir + "/pam");
  // sshd wants its privilege separation directory, as its package's service would make it.
  QDir().mkpath("/run/sshd");
  bool ok = false;
  // -N "" gives the key an empty passphrase. Its public half becomes authorized_keys, which
  // GiveClientKey later makes usable.
  RunTool(KeygenProgram, {"-q", "-t", "ed25519", "-N", "", "-C", "vesnor-test-user", "-f", dir + "/userkey"}, &ok);
  if (!ok || !QFile::copy(dir + "/userkey.pub", dir + "/authorized_keys")) {
    Error_ = "cannot make the user's key with ssh-keygen";
    return;
  }
  // The machine's accounts (sshd's own privilege separation user among them) and the test user, root's ids.
  QFile accounts("/etc/passwd");
  QByteArray passwd = accounts.open(QIODevice::ReadOnly) ? accounts.readAll() : QByteArray();
  // A trailing newline is added first, so the test user's line starts a line of its own.
  if (!passwd.endsWith('\n')) passwd += '\n';
  // The test user gets uid and gid 0 and the home "<dir>/home".
  passwd += QString("%1:x:0:0:Vesnor test user:%2/home:/bin/sh\n").arg(User, dir).toUtf8();
  QFile groups("/etc/group");
  // Without a readable group file, a root group alone is used.
  const QByteArray group = groups.open(QIODevice::ReadOnly) ? groups.readAll() : QByteArray("root:x:0:\n");
  // Every PAM stack for sshd uses pam_matrix with the passdb file. Its one line is
  // user:password:sshd.
  const QByteArray pam = QString(
                             "auth required %1 passdb=%2/passdb\naccount required %1 passdb=%2/passdb\n"
                             "password required %1 passdb=%2/passdb\nsession required %1 passdb=%2/passdb\n")
                             .arg(PamMatrix, dir)
                             .toUtf8();
  if (!Write(dir + "/passwd", passwd) || !Write(dir + "/group", group) ||
      !Write(dir + "/passdb", QString("%1:%2:sshd\n").arg(User, Password).toUtf8()) || !Write(dir + "/pam/sshd", pam)) {
    Error_ = "cannot write the test user's files in " + dir;
    return;
  }
  // The port is chosen once. Every restart reuses it, so a known_hosts entry names the same host
  // and port after ChangeHostKey.
  WantedPort_ = UnusedPort();
  if (MakeHostKey()) Start();
}

TSshdProcess::~TSshdProcess() {
  Stop();
  qputenv("HOME", OldHome_);
  if (HadAgent_) qputenv("SSH_AUTH_SOCK", OldAgent_);
}

bool TSshdProcess::MakeHostKey() {
  const QString key = Dir_.path() + "/hostkey";
  // Old key files are removed so ssh-keygen does not stop to ask about overwriting them.
  QFile::remove(key);
  QFile::remove(key + ".pub");
  bool ok = false;
  RunTool(KeygenProgram, {"-q", "-t", "ed25519", "-N", "", "-C", "vesnor-test-host", "-f", key}, &ok);
  // "256 SHA256:... comment (ED25519)"
  const QByteArray listed = ok ? RunTool(KeygenProgram, {"-l", "-E", "sha256", "-f", key + ".pub"}, &ok) : QByteArray();
  // The fingerprint is the second space-separated field of the listing. If it is empty, the key
  // counts as not made.
  Fingerprint_ = ok ? QString::fromLatin1(listed.split(' ').value(1)) : QString();
  if (Fingerprint_.isEmpty()) Error_ = "cannot make a host key with ssh-keygen";
  return !Fingerprint_.isEmpty();
}

bool TSshdProcess::Start() {
  const QString dir = Dir_.path();
  const QByteArray config =
      QString(
          "Port %1\nListenAddress 127.0.0.1\nHostKey %2/hostkey\nPidFile none\n"
          "UsePAM yes\nPasswordAuthentication yes\nKbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
          "AuthorizedKeysFile %2/authorized_keys\nStrictModes no\nPermitRootLogin yes\n"
          "Subsystem sftp internal-sftp\nLogLevel VERBOSE\n")
          .arg(WantedPort_)
          .arg(dir)
          .toUtf8();
  if (!Write(dir + "/sshd_config", config)) {
    Error_ = "cannot write " + dir + "/sshd_config";
    return false;
  }
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LD_PRELOAD", QString("%1 %2").arg(PamWrapper, NssWrapper));
  environment.insert("PAM_WRAPPER", "1");
  environment.insert("PAM_WRAPPER_SERVICE_DIR", dir + "/pam");
  environment.insert("NSS_WRAPPER_PASSWD", dir + "/passwd");
  environment.insert("NSS_WRAPPER_GROUP", dir + "/group");
  Process_.setProcessEnvironment(environment);
  Process_.setProcessChannelMode(QProcess::SeparateChannels);
  Process_.setStandardOutputFile(QProcess::nullDevice());
  Process_.setStandardErrorFile(dir + "/sshd.log", QIODevice::Append);
  // -D: in the foreground, ended with the test; -e: its log to the file.
  Process_.start(SshdProgram, {"-D", "-e", "-f", dir + "/sshd_config"});
  if (!Process_.waitForStarted(StartWait)) {
    Error_ = "cannot start sshd: " + Process_.errorString();
    return false;
  }
  QDeadlineTimer deadline(StartWait);
  // Polls every 50 ms until sshd accepts on the port, exits, or StartWait runs out.
  while (!deadline.hasExpired() && Process_.state() == QProcess::Running && !Accepts(WantedPort_))
    Process_.waitForFinished(50);
  if (Process_.state() != QProcess::Running || !Accepts(WantedPort_)) {
    QFile log(dir + "/sshd.log");
    // The error carries sshd's own log, which explains why it did not start.
    Error_ = "sshd did not start: " + QString::fromLocal8Bit(log.open(QIODevice::ReadOnly) ? log.readAll() : "");
    Stop();
    return false;
  }
  // Port_ is set only once connections are accepted, so Port() is 0 after any failure.
  Port_ = WantedPort_;
  return true;
}

// Port_ drops to 0 first. Terminate gets three seconds before a kill, and the kill gets three
// more.
void TSshdProcess::Stop() {
  Port_ = 0;
  if (Process_.state() == QProcess::NotRunning) return;
  Process_.terminate();
  if (!Process_.waitForFinished(3000)) {
    Process_.kill();
    Process_.waitForFinished(3000);
  }
}

bool TSshdProcess::ChangeHostKey() {
  Stop();
  return MakeHostKey() && Start();
}

bool TSshdProcess::GiveClientKey() {
  const QString target = ClientSshDir() + "/id_ed25519";
  QFile::remove(target);
  QFile::remove(target + ".pub");
  // The private key is made readable by its owner only, since ssh will not use a private key that
  // others can read.
  return QFile::copy(Dir_.path() + "/userkey", target) && QFile::copy(Dir_.path() + "/userkey.pub", target + ".pub") &&
         QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

bool TSshdProcess::KnowHostKey() {
  QFile key(Dir_.path() + "/hostkey.pub");
  if (!key.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> parts = key.readAll().trimmed().split(' ');
  // The bracketed "[host]:port keytype key" form is used because the port is not 22. Port_ is
  // used, so this needs a running server. The file is replaced by this single line.
  const QByteArray line =
      "[127.0.0.1]:" + QByteArray::number(Port_) + ' ' + parts.value(0) + ' ' + parts.value(1) + '\n';
  return Write(KnownHosts(), line);
}

}  // namespace vesnor::test
