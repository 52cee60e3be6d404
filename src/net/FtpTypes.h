#pragma once
// The codes the FTP client reports and keeps.

#include <cstdint>

namespace vesnor {

enum class TTransferType { BinaryTransfer, AsciiTransfer };

enum TFTPServerType {
  ftpstDefault,
  ftpstAutoDetect,
  ftpstUNIX,
  ftpstULTRIX,
  ftpstU5000,
  ftpstSINTFTPD,
  ftpstVmsMultinet,
  ftpstVmsUcx,
  ftpstMVS,
  ftpstMacFtpd,
  ftpstClix,
  ftpstQVT,
  ftpstNCSA,
  ftpstChameleon,
  ftpstVM,
  ftpstVMVPS,
};

// Progress and traffic, with the text given alongside.
enum FtpInfo : std::uint8_t {
  ftpInfoAvailable = 0,     // "Available"
  ftpInfoConnected = 1,     // the server's dotted address
  ftpInfoDisconnected = 2,  // "Disconnected"
  ftpInfoReply = 4,         // a reply line
  ftpInfoCommand = 5,       // a command line
  ftpInfoHostNotFound = 6,
  ftpInfoSocketError = 11,
  ftpInfoWriteError = 13,    // "Write error"
  ftpInfoAccessDenied = 15,  // "AccessDenied" / "Access Denied"
  ftpInfoFileRead = 19,      // "File read"
  ftpInfoProgress = 22,
  ftpInfoTransferDone = 24,  // "Transfer done"
  ftpInfoLoggedIn = 26,      // "Logged in"
  ftpInfoDataAccepted = 27,  // the size of the local file
  ftpInfoTimeout = 31,       // what the client waited for in vain
  ftpInfoSecured = 33,       // a connection is encrypted: how, and how the server was recognised
  ftpInfoSecureFailed = 34,  // why the encryption or the server's identity failed, for the user
};

enum TFtpInfoNeeded : std::uint8_t {
  niServer = 0,
  niUser = 1,
  niPassword = 2,
  niAccount = 3,
};

enum TFtpError : int {
  ftpErrNotConnected = 2,
  ftpErrGreeting = 3,
  ftpErrHostNotFound = 6,
  ftpErrBusy = 8,
  ftpErrWinsock = 9,
  ftpErrNoServer = 10,
  ftpErrSocket = 11,
  ftpErrRead = 12,
  ftpErrWrite = 13,            // the file did not reach the server whole
  ftpErrUnexpectedReply = 14,  // to TYPE, PORT, EPSV or PASV
  ftpErrAccessDenied = 15,
  ftpErrLocalFile = 17,
  ftpErrNoRemoteFile = 21,
  ftpErrRefused = 29,
  ftpErrQuit = 30,
  ftpErrNone = 30,            // the same number marks "no error" at the start of an operation
  ftpErrTimeout = 31,         // the server or the data connection stayed silent too long
  ftpErrBadName = 32,         // a name or login value holding CR or LF; nothing was sent
  ftpErrNoTls = 33,           // the server refused AUTH TLS, PBSZ or PROT P; no login was sent
  ftpErrTls = 34,             // an encrypted connection could not be set up
  ftpErrUntrusted = 35,       // the user did not trust the server's certificate or host key
  ftpErrHostKeyChanged = 36,  // the server's host key is not the one known for it
};

enum TFtpStatus : std::uint8_t {
  ftpStatusAvailable = 0,
  ftpStatusHostNotFound = 6,
  ftpStatusBusy = 7,
  ftpStatusSocketError = 11,
  ftpStatusReadError = 12,
  ftpStatusWriteError = 13,
  ftpStatusFileRead = 19,
  ftpStatusLoggedIn = 23,
};

enum TFtpOperation : std::uint8_t {
  ftpOpNone = 0,
  ftpOpLogin = 1,
  ftpOpChangeDirectory = 2,
  ftpOpMakeDirectory = 3,
  ftpOpStoreFile = 7,
};

// The reply expected next on the control connection.
enum TFtpState : int {
  ftpStateGreeting = 0,
  ftpStateUser = 1,
  ftpStatePass = 2,
  ftpStateAcct = 3,
  ftpStateSyst = 5,
  ftpStateInitialCwd = 6,
  ftpStateFeat = 7,
  ftpStateOpts = 8,
  ftpStateAuth = 9,        // AUTH TLS
  ftpStateHandshake = 10,  // the control connection's TLS handshake
  ftpStatePbsz = 11,
  ftpStateProt = 12,
  ftpStateType = 30,
  ftpStatePort = 31,
  ftpStateStor = 32,
  ftpStateEpsv = 33,
  ftpStatePasv = 34,
  ftpStateDirectory = 50,
  ftpStateQuit = 60,
  ftpStateNone = 100,
};

// The component's own messages.
enum TFtpMessage : int {
  WM_FTP_QUIT = 0x400 + 2,   // available again
  WM_FTP_ERROR = 0x400 + 3,  // an error code in WParam
  WM_FTP_READY = 0x400 + 4,  // an operation completed
};

}  // namespace vesnor
