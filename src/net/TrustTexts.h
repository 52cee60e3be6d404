#pragma once
// The words the secure connections speak to the user: the questions about
// a server's certificate or host key, the warnings when one has changed, and
// the lines the log gets about the encryption.

#include "net/PeerIdentity.h"

#include <QString>

namespace vesnor {

// Captions of the questions and warnings.
QString CertificateQuestionCaption();
QString CertificateChangedCaption();
QString HostKeyQuestionCaption();
QString HostKeyChangedCaption();

// A certificate that cannot be verified, never trusted for this server.
QString CertificateQuestion(const TPeerIdentity& peer);
// One that cannot be verified, where the project trusted another for this server.
QString CertificateChangedQuestion(const TPeerIdentity& peer, const QString& trustedFingerprint);
// A host key known_hosts does not hold for the server.
QString HostKeyQuestion(const TPeerIdentity& peer);
// A host key other than the one known_hosts holds: the connection is refused.
QString HostKeyChangedText(const TPeerIdentity& peer);
// The name known_hosts files the server under: "host", or "[host]:port" off port 22.
QString KnownHostsName(const QString& host, quint16 port);

// The server refused AUTH TLS, PBSZ or PROT P.
QString NoTlsText();
QString TlsFailedText(const QString& host, const QString& reason);
QString TlsDataFailedText(const QString& host, const QString& reason);
QString TlsDataCertificateText(const QString& host);
// Log lines: the control connection encrypted, and a data connection.
QString SecuredText(const QString& description, bool verified);
QString DataSecuredText(const QString& description, bool resumed);

}  // namespace vesnor
