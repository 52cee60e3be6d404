/*
 * Makes an X.509 authority and the server certificates it issues, with OpenSSL, and writes them as
 * PEM files into a temporary directory. NewCertificate gives an unsigned certificate with its
 * serial, dates, key and common name; the caller then sets the issuer, adds extensions through
 * AddExtension, signs it and writes it with WritePem. TCertificateStore sets SSL_CERT_FILE for its
 * lifetime and afterwards restores the previous value, or removes the variable when there was
 * none.
 */
#include "TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QHostAddress>

#include <cstdio>

namespace vesnor::test {

namespace {

// Turns the request's day offsets into the seconds X509_gmtime_adj takes: ValidFromDays = -1 gives
// -86400, a start one day before now.
constexpr long SecondsPerDay = 24 * 60 * 60;

// Builds the extension from OpenSSL's text form, e.g. "critical,CA:TRUE". With no config database,
// the value cannot refer to config sections. The issuer is in the context for extensions that take
// data from it.
void AddExtension(X509* certificate, X509* issuer, int nid, const QString& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.toLatin1().constData());
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// Version value 2 is X.509 v3, which extensions need. The issuer is left unset and nothing is
// signed: every caller sets the issuer and signs afterwards.
X509* NewCertificate(EVP_PKEY* key, const QString& commonName, long serial, int fromDays, int toDays) {
  X509* certificate = X509_new();
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
  X509_gmtime_adj(X509_getm_notBefore(certificate), fromDays * SecondsPerDay);
  X509_gmtime_adj(X509_getm_notAfter(certificate), toDays * SecondsPerDay);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(commonName.toUtf8().constData()), -1, -1, 0);
  return certificate;
}

// Writes in the order certificate, second certificate, key, so a chain file holds the leaf first.
// The key is written without a cipher. Once one write fails, && skips the writes after it. The
// file is still closed, and the result is false.
bool WritePem(const QString& path, X509* first, X509* second, EVP_PKEY* key) {
  FILE* file = std::fopen(path.toLocal8Bit().constData(), "w");
  if (!file) return false;
  bool ok = true;
  if (first) ok = ok && PEM_write_X509(file, first) == 1;
  if (second) ok = ok && PEM_write_X509(file, second) == 1;
  if (key) ok = ok && PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

// The counter is shared by all authorities in the process, so the first one is "Vesnor Test
// Authority 1", the next "… 2". It is valid from a day ago for a year, is its own issuer, may sign
// certificates, and is written to AuthorityFile() at once.
TTestAuthority::TTestAuthority() : Key_(EVP_EC_gen("P-256")) {
  // Each authority has a name of its own: one named like the trusted one
  // would be taken for it and fail on the signature instead.
  static int made = 0;
  Certificate_ = NewCertificate(Key_, QString("Vesnor Test Authority %1").arg(++made), 1, -1, 365);
  X509_set_issuer_name(Certificate_, X509_get_subject_name(Certificate_));
  AddExtension(Certificate_, Certificate_, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(Certificate_, Certificate_, NID_key_usage, "critical,keyCertSign,cRLSign");
  X509_sign(Certificate_, Key_, EVP_sha256());
  WritePem(AuthorityFile(), Certificate_, nullptr, nullptr);
}

TTestAuthority::~TTestAuthority() {
  X509_free(Certificate_);
  EVP_PKEY_free(Key_);
}

// The serial is 100 + Made_, so the first server certificate is 101 and none repeats the
// authority's 1. The common name is the first of Names, or "server" when Names is empty.
TCertificateFiles TTestAuthority::Make(const TCertificateRequest& request) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ++Made_;
  X509* certificate =
      NewCertificate(key, request.Names.value(0, "server"), 100 + Made_, request.ValidFromDays, request.ValidToDays);
  X509* issuer = request.SelfSigned ? certificate : Certificate_;
  X509_set_issuer_name(certificate, X509_get_subject_name(issuer));
  QStringList alternatives;
  for (const QString& name : request.Names) alternatives << (QHostAddress(name).isNull() ? "DNS:" : "IP:") + name;
  if (!alternatives.isEmpty()) AddExtension(certificate, issuer, NID_subject_alt_name, alternatives.join(','));
  AddExtension(certificate, issuer, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(certificate, issuer, NID_ext_key_usage, "serverAuth");
  X509_sign(certificate, request.SelfSigned ? key : Key_, EVP_sha256());

  TCertificateFiles files;
  // Files are numbered by Made_: the first call writes server1.pem and server1.key.
  const QString base = Dir_.path() + QString("/server%1").arg(Made_);
  files.Certificate = base + ".pem";
  files.Key = base + ".key";
  // The authority's certificate follows the server's only when the authority signed it.
  WritePem(files.Certificate, certificate, request.SelfSigned ? nullptr : Certificate_, nullptr);
  WritePem(files.Key, nullptr, nullptr, key);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  X509_digest(certificate, EVP_sha256(), digest, &length);
  // The 32-byte SHA-256 becomes upper-case hex pairs joined by ':', e.g. "AB:CD:…".
  files.Fingerprint = QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex(':').toUpper();
  X509_free(certificate);
  EVP_PKEY_free(key);
  return files;
}

// Had_ keeps apart a variable that was set but empty and one that was not set, so the destructor
// can restore either.
TCertificateStore::TCertificateStore(const QString& file)
    : Old_(qgetenv("SSL_CERT_FILE")), Had_(qEnvironmentVariableIsSet("SSL_CERT_FILE")) {
  qputenv("SSL_CERT_FILE", file.toLocal8Bit());
}

TCertificateStore::~TCertificateStore() {
  if (Had_)
    qputenv("SSL_CERT_FILE", Old_);
  else
    qunsetenv("SSL_CERT_FILE");
}

}  // namespace vesnor::test
