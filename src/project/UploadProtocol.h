#pragma once
// How a project's pages travel to its server: plain FTP, FTP over TLS
// (explicit: AUTH TLS on the FTP port) or SFTP over SSH, and the port each
// one uses unless the project names another. The project manager's FTP page
// offers these choices; the upload picks its client by them.

#include <QString>
#include <QStringList>

namespace vesnor {

enum TUploadProtocol { upFtp, upFtps, upSftp };

// "FTP", "FTPS", "SFTP": the stored value of the key "Protocol", and the
// choice as the FTP page shows it.
QString ProtocolName(TUploadProtocol protocol);
// The choices in the order of the enumeration.
QStringList ProtocolNames();
// A stored value back into a protocol, letter case and blanks aside. A
// project without the key, or with a value not known here, uploads by FTP.
TUploadProtocol ProtocolFromName(const QString& name);

// 21, 21, 22.
quint16 DefaultPort(TUploadProtocol protocol);
// A stored port, or the protocol's default where none (or no valid one) is stored.
quint16 PortOrDefault(int stored, TUploadProtocol protocol);
// The port once the protocol changes from `from` to `to`: a port left at the
// old protocol's default follows to the new default; one the user chose stays.
quint16 PortAfterProtocolChange(quint16 port, TUploadProtocol from, TUploadProtocol to);

}  // namespace vesnor
