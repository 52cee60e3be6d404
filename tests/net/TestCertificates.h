#pragma once
// Certificates for the FTPS tests, made on the spot with OpenSSL: a test
// authority, and server certificates that it signs or that sign themselves,
// for chosen names and dates.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct evp_pkey_st;
struct x509_st;

namespace vesnor::test {

struct TCertificateFiles {
  QString Certificate;  // PEM: the certificate, then the authority's when it signed it
  QString Key;          // PEM: its private key
  QString Fingerprint;  // SHA-256 of the certificate, "AB:CD:..."
};

struct TCertificateRequest {
  QStringList Names{"localhost", "127.0.0.1"};  // DNS names and addresses it is issued for
  bool SelfSigned = false;
  int ValidFromDays = -1;  // from now
  int ValidToDays = 30;
};

class TTestAuthority {
 public:
  TTestAuthority();
  ~TTestAuthority();
  TTestAuthority(const TTestAuthority&) = delete;
  TTestAuthority& operator=(const TTestAuthority&) = delete;

  // The authority's certificate, to be trusted through SSL_CERT_FILE.
  QString AuthorityFile() const { return Dir_.path() + "/authority.pem"; }
  TCertificateFiles Make(const TCertificateRequest& request);

 private:
  QTemporaryDir Dir_;
  evp_pkey_st* Key_ = nullptr;
  x509_st* Certificate_ = nullptr;
  int Made_ = 0;
};

// SSL_CERT_FILE pointed at a file for as long as it lives: the system's
// certificate store, as OpenSSL finds it, is then that file alone.
class TCertificateStore {
 public:
  explicit TCertificateStore(const QString& file);
  ~TCertificateStore();
  TCertificateStore(const TCertificateStore&) = delete;
  TCertificateStore& operator=(const TCertificateStore&) = delete;

 private:
  QByteArray Old_;
  bool Had_;
};

}  // namespace vesnor::test
