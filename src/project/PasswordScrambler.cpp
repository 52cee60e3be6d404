#include "project/PasswordScrambler.h"

#include "project/ProjectKeys.h"

#include <algorithm>
#include <cctype>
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

// A profile value keeps every byte except line breaks, and it loses blanks at
// its ends (values are trimmed). The marker text that means "no password" must
// not stand there either.
bool StandsInProfile(const QByteArray& value) {
  if (value.contains('\0') || value.contains('\r') || value.contains('\n')) return false;
  if (value.trimmed().size() != value.size()) return false;
  return value != projectkeys::NoPasswordSet.toLatin1();
}

bool IsHex(const QByteArray& text) {
  if (text.size() % 2 != 0) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

QByteArray ScramblePassword(const QByteArray& plain) { return Run(plain, true); }
QByteArray UnscramblePassword(const QByteArray& scrambled) { return Run(scrambled, false); }

TStoredPassword StorePassword(const QString& plain) {
  if (plain.isEmpty()) return {};
  const QByteArray scrambled = ScramblePassword(plain.toLatin1());
  if (StandsInProfile(scrambled)) return {scrambled, {}};
  return {{}, scrambled.toHex()};
}

QString RestorePassword(const QByteArray& password, const QByteArray& passwordHex) {
  if (!passwordHex.isEmpty() && IsHex(passwordHex))
    return QString::fromLatin1(UnscramblePassword(QByteArray::fromHex(passwordHex)));
  return QString::fromLatin1(UnscramblePassword(password));
}

}  // namespace vesnor
