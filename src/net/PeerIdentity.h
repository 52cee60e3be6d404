#pragma once
// What a server showed to prove who it is, when that proof needs the user:
// an FTPS certificate that could not be verified, or an SSH host key this
// computer does not know (or knows as another key).

#include <QString>
#include <QStringList>

namespace vesnor {

enum TPeerIdentityKind { pkCertificate, pkHostKey };

struct TPeerIdentity {
  TPeerIdentityKind Kind = pkCertificate;
  QString Host;  // as the user wrote it
  quint16 Port = 0;
  // SHA-256: "AB:CD:..." of the certificate; "SHA256:..." (base64) of the host key.
  QString Fingerprint;
  // Why a certificate could not be verified, each as a phrase ("it is self-signed").
  QStringList Problems;
  QString KeyType;     // of a host key: "ED25519", "RSA", ...
  QString KnownHosts;  // the known_hosts file a host key is checked against

  bool IsEmpty() const { return Fingerprint.isEmpty(); }
  // "host:port", the server the identity belongs to.
  QString HostPort() const { return Host + QLatin1Char(':') + QString::number(Port); }
};

}  // namespace vesnor
