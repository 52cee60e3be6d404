#pragma once
// The FTP password as it is stored in a project section: a byte-wise stream
// scrambler with a 16-bit running key. Passwords are byte strings held one
// byte per character (the characters 0..255).

#include <QByteArray>
#include <QString>

namespace vesnor {

QByteArray ScramblePassword(const QByteArray& plain);
QByteArray UnscramblePassword(const QByteArray& scrambled);

// How a password goes into the settings file: the bytes of the two values.
struct TStoredPassword {
  QByteArray Password;     // value of "Password"
  QByteArray PasswordHex;  // value of "PasswordHex"; empty when not needed
};

// Plain password (one character per byte) -> stored values. The scrambled
// bytes go into "Password" as they are when a profile value holds them
// unchanged; otherwise "Password" stays empty and "PasswordHex" holds them as
// hexadecimal digits.
TStoredPassword StorePassword(const QString& plain);

// Stored values -> plain password. A non-empty "PasswordHex" wins; else the
// bytes of "Password" (already cut to their 80) are unscrambled.
QString RestorePassword(const QByteArray& password, const QByteArray& passwordHex);

}  // namespace vesnor
