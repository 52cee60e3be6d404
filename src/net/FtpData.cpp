/*
 * Construction marks both the listener and the passive-mode client socket started.
 */
#include "net/FtpData.h"

namespace vesnor {

TFtpData::TFtpData() {
  SetWinsockStarted(true);
  Client_.SetWinsockStarted(true);
}

}  // namespace vesnor
