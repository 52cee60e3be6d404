#include "project/PasswordScrambler.h"

#include "project/ProjectKeys.h"

#include <cstdint>

namespace vesnor {

namespace {

constexpr std::uint16_t StartKey = 59273;
constexpr std::uint16_t KeyFactor = 29153;
constexpr std::uint16_t KeyIncrement = 47311;

// The running key moves on with the scrambled byte in both directions.
QByteArray Run(const QByteArray& input, bool scrambling) {
  QByteArray output(input.size(), '\0');
  std::uint16_t key = StartKey;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const auto in = static_cast<std::uint8_t>(input[i]);
    const auto out = static_cast<std::uint8_t>(in ^ (key >> 8));
    output[i] = static_cast<char>(out);
    const std::uint8_t scrambled = scrambling ? out : in;
    key = static_cast<std::uint16_t>((scrambled + key) * KeyFactor + KeyIncrement);
  }
  return output;
}

// A profile value keeps every character 1..255 except line breaks, and it
// loses blanks at its ends (values are trimmed). The marker text that means
// "no password" must not stand there either.
bool StandsInProfile(const QString& value) {
  for (const QChar c : value)
    if (c == QChar('\0') || c == QChar('\r') || c == QChar('\n')) return false;
  if (value.front().isSpace() || value.back().isSpace()) return false;
  return value != projectkeys::NoPasswordSet;
}

bool IsHex(const QString& text) {
  if (text.size() % 2 != 0) return false;
  for (const QChar c : text)
    if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c)) return false;
  return true;
}

}  // namespace

QByteArray ScramblePassword(const QByteArray& plain) { return Run(plain, true); }
QByteArray UnscramblePassword(const QByteArray& scrambled) { return Run(scrambled, false); }

TStoredPassword StorePassword(const QString& plain) {
  if (plain.isEmpty()) return {};
  const QByteArray scrambled = ScramblePassword(plain.toLatin1());
  const QString value = QString::fromLatin1(scrambled);
  if (StandsInProfile(value)) return {value, {}};
  return {{}, QString::fromLatin1(scrambled.toHex())};
}

QString RestorePassword(const QString& password, const QString& passwordHex) {
  if (!passwordHex.isEmpty() && IsHex(passwordHex))
    return QString::fromLatin1(UnscramblePassword(QByteArray::fromHex(passwordHex.toLatin1())));
  // A value from an older file holds the scrambled bytes themselves; the
  // profile layer hands them over as one character per byte unless they
  // formed UTF-8, which characters beyond 255 betray.
  bool wide = false;
  for (const QChar c : password) wide = wide || c.unicode() > 0xFF;
  const QByteArray bytes = wide ? password.toUtf8() : password.toLatin1();
  return QString::fromLatin1(UnscramblePassword(bytes));
}

}  // namespace vesnor
