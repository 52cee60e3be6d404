#include "net/FtpData.h"

namespace vesnor {

TFtpData::TFtpData() { SetWinsockStarted(true); }

}  // namespace vesnor
