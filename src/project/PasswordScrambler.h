#pragma once
// The FTP password as it is stored in a project section: a byte-wise stream
// scrambler with a 16-bit running key. Passwords are byte strings held one
// byte per character (the characters 0..255).

#include <QByteArray>
#include <QString>

namespace vesnor {

QByteArray ScramblePassword(const QByteArray& plain);
QByteArray UnscramblePassword(const QByteArray& scrambled);

// How a password goes into the settings file.
struct TStoredPassword {
  QString Password;      // value of "Password"
  QString PasswordHex;   // value of "PasswordHex"; empty when not needed
};

// Plain password -> stored values. The scrambled bytes go into "Password" as
// they are (one character per byte) when a profile value holds them unchanged;
// otherwise "Password" stays empty and "PasswordHex" holds them as
// hexadecimal digits.
TStoredPassword StorePassword(const QString& plain);

// Stored values -> plain password. A non-empty "PasswordHex" wins; else the
// "Password" value (already cut to its 80 characters) is unscrambled.
QString RestorePassword(const QString& password, const QString& passwordHex);

}  // namespace vesnor
