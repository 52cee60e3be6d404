#pragma once
// The data side of the FTP client: listens for the server's data connection
// (active mode) or connects to the server's data port (passive mode), and
// carries the file over it.

#include "net/ServSock.h"
#include "net/StarSock.h"

#include <QString>

namespace vesnor {

class TFtpData : public TServSock {
 public:
  TFtpData();
  QString Version() const { return QStringLiteral("TFtpData 1.4.1"); }
  // Passive mode: the connection to the port the server opened for the data.
  TStarSock& Client() { return Client_; }

 private:
  TStarSock Client_;
};

}  // namespace vesnor
