#pragma once
// Failures of the socket layer and the names of the socket error numbers.
// Errors are reported with the Windows Sockets numbers (10035 for "would
// block", 10061 for "connection refused" ...), so every message means the
// same whatever the system underneath calls the error.

#include <QString>

#include <stdexcept>

namespace vesnor {

class ESockError : public std::runtime_error {
 public:
  explicit ESockError(const QString& message);
};

// A host name that the resolver does not know.
class EARPError : public std::runtime_error {
 public:
  explicit EARPError(const QString& message);
};

enum TWsaError : int {
  wsaeNone = 0,
  wsaeIntr = 10004,
  wsaeFault = 10014,
  wsaeInval = 10022,
  wsaeMFile = 10024,
  wsaeWouldBlock = 10035,
  wsaeInProgress = 10036,
  wsaeAlready = 10037,
  wsaeNotSock = 10038,
  wsaeDestAddrReq = 10039,
  wsaeMsgSize = 10040,
  wsaePrototype = 10041,
  wsaeNoProtoOpt = 10042,
  wsaeProtoNoSupport = 10043,
  wsaeSocktNoSupport = 10044,
  wsaeOpNotSupp = 10045,
  wsaePfNoSupport = 10046,
  wsaeAfNoSupport = 10047,
  wsaeAddrInUse = 10048,
  wsaeAddrNotAvail = 10049,
  wsaeNetDown = 10050,
  wsaeNetUnreach = 10051,
  wsaeNetReset = 10052,
  wsaeConnAborted = 10053,
  wsaeConnReset = 10054,
  wsaeNoBufs = 10055,
  wsaeIsConn = 10056,
  wsaeNotConn = 10057,
  wsaeShutdown = 10058,
  wsaeTooManyRefs = 10059,
  wsaeTimedOut = 10060,
  wsaeConnRefused = 10061,
  wsaeLoop = 10062,
  wsaeNameTooLong = 10063,
  wsaeHostDown = 10064,
  wsaeHostUnreach = 10065,
  wsaeNotEmpty = 10066,
  wsaeProcLim = 10067,
  wsaeUsers = 10068,
  wsaeDQuot = 10069,
  wsaeStale = 10070,
  wsaeRemote = 10071,
  wsaSysNotReady = 10091,
  wsaVerNotSupported = 10092,
  wsaNotInitialised = 10093,
  wsaHostNotFound = 11001,
  wsaTryAgain = 11002,
  wsaNoRecovery = 11003,
  wsaNoData = 11004,
};

// The symbolic name of a Windows Sockets error number; empty for any other.
QString WSAErrorName(int code);

// The Windows Sockets number of a system errno value. Values without a
// counterpart are passed through unchanged.
int WsaErrorFromErrno(int errnoValue);

}  // namespace vesnor
