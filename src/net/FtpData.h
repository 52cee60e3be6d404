#pragma once
// The data side of the FTP client: listens for the server's data connection
// (active mode) and carries the file over it.

#include "net/ServSock.h"

#include <QString>

namespace vesnor {

class TFtpData : public TServSock {
 public:
  TFtpData();
  QString Version() const { return QStringLiteral("TFtpData 1.4.1"); }
};

}  // namespace vesnor
