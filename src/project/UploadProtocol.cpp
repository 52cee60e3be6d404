/*
 * A fixed table gives each upload protocol its stored name and default port. The lookups index the
 * table by the enum's value, so its rows must stay in the enumeration's order.
 */
#include "project/UploadProtocol.h"

#include <array>

namespace vesnor {

namespace {

struct TProtocolInfo {
  TUploadProtocol Protocol;
  const char* Name;
  quint16 Port;
};

constexpr std::array<TProtocolInfo, 3> Protocols{{
    {upFtp, "FTP", 21},
    {upFtps, "FTPS", 21},
    {upSftp, "SFTP", 22},
}};

constexpr int HighestPort = 65535;

}  // namespace

QString ProtocolName(TUploadProtocol protocol) { return QString::fromLatin1(Protocols.at(protocol).Name); }

QStringList ProtocolNames() {
  QStringList names;
  for (const TProtocolInfo& info : Protocols) names << QString::fromLatin1(info.Name);
  return names;
}

TUploadProtocol ProtocolFromName(const QString& name) {
  const QString wanted = name.trimmed();
  for (const TProtocolInfo& info : Protocols)
    if (wanted.compare(QLatin1String(info.Name), Qt::CaseInsensitive) == 0) return info.Protocol;
  // A name matching no row falls back to plain FTP.
  return upFtp;
}

quint16 DefaultPort(TUploadProtocol protocol) { return Protocols.at(protocol).Port; }

quint16 PortOrDefault(int stored, TUploadProtocol protocol) {
  // Example: a stored 0 or 70000 with SFTP gives 22, while a stored 2222 stays.
  return stored >= 1 && stored <= HighestPort ? static_cast<quint16>(stored) : DefaultPort(protocol);
}

quint16 PortAfterProtocolChange(quint16 port, TUploadProtocol from, TUploadProtocol to) {
  // Example: port 21 going from FTP to SFTP becomes 22, 2121 stays as it is, and FTP to FTPS keeps
  // 21.
  return port == DefaultPort(from) ? DefaultPort(to) : port;
}

}  // namespace vesnor
