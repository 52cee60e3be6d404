/*
 * Builds the texts the secure connections show the user, from a TPeerIdentity or plain strings:
 * certificate and host-key questions, warnings when either has changed, error texts and log lines
 * about encryption. Server formats the host with its port, Listed joins problem phrases into one
 * English list, and shared sentences are reused across messages. The functions are pure and keep
 * no state.
 */
#include "net/TrustTexts.h"

namespace vesnor {

namespace {

// The only port known_hosts writes without brackets.
constexpr quint16 SshPort = 22;

// For example, host "h" on port 21 gives "h (port 21)".
QString Server(const TPeerIdentity& peer) {
  return peer.Host + QStringLiteral(" (port ") + QString::number(peer.Port) + QLatin1Char(')');
}

// "a", "a and b", "a, b and c".
QString Listed(const QStringList& phrases) {
  // No phrases give an empty string, and one phrase gives itself; three give "a, b and c".
  if (phrases.size() < 2) return phrases.join(QString());
  return phrases.mid(0, phrases.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + phrases.last();
}

// Shared by the two first-time questions.
const QString OnlyIfProviderSays =
    QStringLiteral("Trust it only if this is the fingerprint your provider gives for the server.");
// Opens a sentence in both changed-identity warnings.
const QString SomeoneListening = QStringLiteral("Someone may be listening in on the connection");

}  // namespace

QString CertificateQuestionCaption() { return QStringLiteral("Unverified certificate"); }
QString CertificateChangedCaption() { return QStringLiteral("Certificate changed"); }
QString HostKeyQuestionCaption() { return QStringLiteral("Unknown host key"); }
QString HostKeyChangedCaption() { return QStringLiteral("Host key changed"); }

// The problems join into one clause: two phrases give "…cannot be verified: it is self-signed and
// it expired on …". A multi-argument arg fills %1 to %4 in one pass, so a % inside a host name or
// phrase is not substituted again.
QString CertificateQuestion(const TPeerIdentity& peer) {
  return QStringLiteral(
             "The certificate of %1 cannot be verified: %2.\n\nSHA-256 fingerprint:\n%3\n\n%4 "
             "Trust this certificate for this project?")
      .arg(Server(peer), Listed(peer.Problems), peer.Fingerprint, OnlyIfProviderSays);
}

// The trusted fingerprint is %2 and the new one %4, so the user sees both for comparison.
QString CertificateChangedQuestion(const TPeerIdentity& peer, const QString& trustedFingerprint) {
  return QStringLiteral(
             "WARNING: THE SERVER'S CERTIFICATE HAS CHANGED!\n\n"
             "The certificate this project trusted for %1 had the SHA-256 fingerprint\n%2\n"
             "The server now shows another one, which cannot be verified either (%3), with the "
             "fingerprint\n%4\n\n"
             "%5, or your provider has installed a new certificate. Ask your provider before you trust "
             "it. Trust the new certificate?")
      .arg(Server(peer), trustedFingerprint, Listed(peer.Problems), peer.Fingerprint, SomeoneListening);
}

QString HostKeyQuestion(const TPeerIdentity& peer) {
  return QStringLiteral(
             "The host key of %1 is not known on this computer.\n\nKey type %2, fingerprint:\n%3\n\n%4 "
             "Trust this key and add it to %5?")
      .arg(Server(peer), peer.KeyType, peer.Fingerprint, OnlyIfProviderSays, peer.KnownHosts);
}

// %4 appears twice, so the file path is shown in the text and in the command. %6 uses the
// known_hosts form of the name, so the ssh-keygen command matches the stored entry.
QString HostKeyChangedText(const TPeerIdentity& peer) {
  return QStringLiteral(
             "WARNING: THE SERVER'S HOST KEY HAS CHANGED!\n\n"
             "%1 shows a key of type %2 with the fingerprint\n%3\n"
             "which is not the key %4 holds for it. %5, or the server has been set up again. The "
             "connection was refused; nothing was sent to the server.\n\n"
             "Ask your provider for the server's key fingerprint. If the new key is the right one, "
             "remove the old one with\nssh-keygen -R \"%6\" -f \"%4\"\nand upload again.")
      .arg(Server(peer), peer.KeyType, peer.Fingerprint, peer.KnownHosts, SomeoneListening,
           KnownHostsName(peer.Host, peer.Port));
}

// For example, host "h" on port 2222 gives "[h]:2222", and on port 22 just "h".
QString KnownHostsName(const QString& host, quint16 port) {
  if (port == SshPort) return host;
  return QLatin1Char('[') + host + QStringLiteral("]:") + QString::number(port);
}

QString NoTlsText() { return QStringLiteral("The server does not offer encrypted FTP"); }

QString TlsFailedText(const QString& host, const QString& reason) {
  return QStringLiteral("The encrypted connection to %1 failed: %2.").arg(host, reason);
}

QString TlsDataFailedText(const QString& host, const QString& reason) {
  return QStringLiteral("The encrypted data connection to %1 failed: %2.").arg(host, reason);
}

QString TlsDataCertificateText(const QString& host) {
  return QStringLiteral(
             "The data connection to %1 showed another certificate than the server itself; nothing was "
             "sent over it.")
      .arg(host);
}

// An unverified certificate reaches this line only after the user trusted it, hence the wording.
QString SecuredText(const QString& description, bool verified) {
  return QStringLiteral("Encrypted (%1), certificate %2")
      .arg(description, verified ? QStringLiteral("verified") : QStringLiteral("trusted for this project"));
}

// The suffix is appended only when the data connection resumed the session.
QString DataSecuredText(const QString& description, bool resumed) {
  return QStringLiteral("Data connection encrypted (%1%2)")
      .arg(description, resumed ? QStringLiteral(", session reused") : QString());
}

}  // namespace vesnor
