/*
 * Turns socket failures into exceptions and translates error numbers. WsaErrorFromErrno maps
 * system errno values onto the TWsaError numbers, and WSAErrorName gives the symbolic name of such
 * a number. Both use static tables, built once on first use, so repeated lookups cost one map
 * search.
 */
#include "net/SockErrors.h"

#include <cerrno>
#include <map>

namespace vesnor {

// The QString message is converted to std::string (UTF-8), so what() returns it for catch sites
// such as TSockWindow::customEvent.
ESockError::ESockError(const QString& message) : std::runtime_error(message.toStdString()) {}

EARPError::EARPError(const QString& message) : std::runtime_error(message.toStdString()) {}

// Only the numbers listed here have a name. For example, 10035 gives "WSAEWOULDBLOCK", while 0
// (wsaeNone) and any other value give an empty string.
QString WSAErrorName(int code) {
  static const std::map<int, const char*> names = {
      {wsaeIntr, "WSAEINTR"},
      {wsaeFault, "WSAEFAULT"},
      {wsaeInval, "WSAEINVAL"},
      {wsaeMFile, "WSAEMFILE"},
      {wsaeWouldBlock, "WSAEWOULDBLOCK"},
      {wsaeInProgress, "WSAEINPROGRESS"},
      {wsaeAlready, "WSAEALREADY"},
      {wsaeNotSock, "WSAENOTSOCK"},
      {wsaeDestAddrReq, "WSAEDESTADDRREQ"},
      {wsaeMsgSize, "WSAEMSGSIZE"},
      {wsaePrototype, "WSAEPROTOTYPE"},
      {wsaeNoProtoOpt, "WSAENOPROTOOPT"},
      {wsaeProtoNoSupport, "WSAEPROTONOSUPPORT"},
      {wsaeSocktNoSupport, "WSAESOCKTNOSUPPORT"},
      {wsaeOpNotSupp, "WSAEOPNOTSUPP"},
      {wsaePfNoSupport, "WSAEPFNOSUPPORT"},
      {wsaeAfNoSupport, "WSAEAFNOSUPPORT"},
      {wsaeAddrInUse, "WSAEADDRINUSE"},
      {wsaeAddrNotAvail, "WSAEADDRNOTAVAIL"},
      {wsaeNetDown, "WSAENETDOWN"},
      {wsaeNetUnreach, "WSAENETUNREACH"},
      {wsaeNetReset, "WSAENETRESET"},
      {wsaeConnAborted, "WSAECONNABORTED"},
      {wsaeConnReset, "WSAECONNRESET"},
      {wsaeNoBufs, "WSAENOBUFS"},
      {wsaeIsConn, "WSAEISCONN"},
      {wsaeNotConn, "WSAENOTCONN"},
      {wsaeShutdown, "WSAESHUTDOWN"},
      {wsaeTooManyRefs, "WSAETOOMANYREFS"},
      {wsaeTimedOut, "WSAETIMEDOUT"},
      {wsaeConnRefused, "WSAECONNREFUSED"},
      {wsaeLoop, "WSAELOOP"},
      {wsaeNameTooLong, "WSAENAMETOOLONG"},
      {wsaeHostDown, "WSAEHOSTDOWN"},
      {wsaeHostUnreach, "WSAEHOSTUNREACH"},
      {wsaeNotEmpty, "WSAENOTEMPTY"},
      {wsaeProcLim, "WSAEPROCLIM"},
      {wsaeUsers, "WSAEUSERS"},
      {wsaeDQuot, "WSAEDQUOT"},
      {wsaeStale, "WSAESTALE"},
      {wsaeRemote, "WSAEREMOTE"},
      {wsaSysNotReady, "WSASYSNOTREADY"},
      {wsaVerNotSupported, "WSAVERNOTSUPPORTED"},
      {wsaNotInitialised, "WSANOTINITIALISED"},
      {wsaHostNotFound, "WSAHOST_NOT_FOUND"},
      {wsaTryAgain, "WSATRY_AGAIN"},
      {wsaNoRecovery, "WSANO_RECOVERY"},
      {wsaNoData, "WSANO_DATA"},
  };
  const auto it = names.find(code);
  // Entries are narrow literals, converted as Latin-1 when found.
  return it == names.end() ? QString() : QString::fromLatin1(it->second);
}

// Several errno values share one number: EMFILE and ENFILE both give wsaeMFile, EBADF gives
// wsaeNotSock, EPIPE gives wsaeConnReset, and ENOMEM gives wsaeNoBufs.
int WsaErrorFromErrno(int errnoValue) {
  static const std::map<int, int> codes = {
      {EINTR, wsaeIntr},
      {EFAULT, wsaeFault},
      {EINVAL, wsaeInval},
      {EMFILE, wsaeMFile},
      {ENFILE, wsaeMFile},
      {EAGAIN, wsaeWouldBlock},
      {EINPROGRESS, wsaeInProgress},
      {EALREADY, wsaeAlready},
      {ENOTSOCK, wsaeNotSock},
      {EBADF, wsaeNotSock},
      {EDESTADDRREQ, wsaeDestAddrReq},
      {EMSGSIZE, wsaeMsgSize},
      {EPROTOTYPE, wsaePrototype},
      {ENOPROTOOPT, wsaeNoProtoOpt},
      {EPROTONOSUPPORT, wsaeProtoNoSupport},
      {ESOCKTNOSUPPORT, wsaeSocktNoSupport},
      {EOPNOTSUPP, wsaeOpNotSupp},
      {EPFNOSUPPORT, wsaePfNoSupport},
      {EAFNOSUPPORT, wsaeAfNoSupport},
      {EADDRINUSE, wsaeAddrInUse},
      {EADDRNOTAVAIL, wsaeAddrNotAvail},
      {ENETDOWN, wsaeNetDown},
      {ENETUNREACH, wsaeNetUnreach},
      {ENETRESET, wsaeNetReset},
      {ECONNABORTED, wsaeConnAborted},
      {ECONNRESET, wsaeConnReset},
      // A send to a peer that has gone: Windows Sockets reports a reset.
      {EPIPE, wsaeConnReset},
      {ENOBUFS, wsaeNoBufs},
      {ENOMEM, wsaeNoBufs},
      {EISCONN, wsaeIsConn},
      {ENOTCONN, wsaeNotConn},
      {ESHUTDOWN, wsaeShutdown},
      {ETOOMANYREFS, wsaeTooManyRefs},
      {ETIMEDOUT, wsaeTimedOut},
      {ECONNREFUSED, wsaeConnRefused},
      {ELOOP, wsaeLoop},
      {ENAMETOOLONG, wsaeNameTooLong},
      {EHOSTDOWN, wsaeHostDown},
      {EHOSTUNREACH, wsaeHostUnreach},
      {ENOTEMPTY, wsaeNotEmpty},
      {EUSERS, wsaeUsers},
      {EDQUOT, wsaeDQuot},
      {ESTALE, wsaeStale},
      {EREMOTE, wsaeRemote},
  };
  const auto it = codes.find(errnoValue);
  // An errno value with no entry is returned unchanged, so callers may get a plain system number
  // rather than a TWsaError one.
  return it == codes.end() ? errnoValue : it->second;
}

}  // namespace vesnor
