/*
 * Checks the password scrambler and how a scrambled password is stored in a settings value. Fixed
 * hex pins ScramblePassword and UnscramblePassword to known bytes and shows they undo each other
 * on all 256 byte values. StorePassword either keeps the scrambled bytes as they are in Password
 * or moves them to PasswordHex. RestorePassword must give the plain text back from either value.
 * The cases are built backwards through PlainFor, so each one chooses exactly which scrambled
 * bytes StorePassword meets.
 */
#include "project/PasswordScrambler.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

// The expected hex fixes the scheme exactly, so any change to it fails here. The empty case shows
// that empty input gives an empty array.
TEST(PasswordScrambler, GivesTheStoredBytesOfTheOriginalScheme) {
  EXPECT_EQ(ScramblePassword("a").toHex(), "86");
  EXPECT_EQ(ScramblePassword("secret").toHex(), "94e2d472b2cc");
  EXPECT_EQ(UnscramblePassword(QByteArray::fromHex("94e2d472b2cc")), "secret");
  EXPECT_EQ(ScramblePassword({}), QByteArray());
}

// Bytes 0 to 255 in ascending order, so a round trip covers zero, the control bytes and the high
// half.
QByteArray AllBytes() {
  QByteArray bytes;
  for (int b = 0; b < 256; ++b) bytes.append(char(b));
  return bytes;
}

// Both orders are checked, so each function is the inverse of the other on every byte, not only
// unscramble after scramble.
TEST(PasswordScrambler, UnscramblingRestoresEveryByte) {
  const QByteArray all = AllBytes();
  EXPECT_EQ(UnscramblePassword(ScramblePassword(all)), all);
  EXPECT_EQ(ScramblePassword(UnscramblePassword(all)), all);
}

struct TStoreCase {
  const char* Name;
  QByteArray Plain;
  // When false, the bytes go to PasswordHex and Password stays empty.
  bool AsIs;  // stored in "Password" itself
};
void PrintTo(const TStoreCase& c, std::ostream* os) { *os << c.Name; }

class StoredPassword : public ::testing::TestWithParam<TStoreCase> {};

TEST_P(StoredPassword, RestoresThePlainPassword) {
  const TStoreCase& c = GetParam();
  // fromLatin1 maps each byte to the code point of the same value, so any byte array, UTF-8 or
  // not, becomes a password text without loss.
  const QString plain = QString::fromLatin1(c.Plain);
  const TStoredPassword stored = StorePassword(plain);
  // Exactly one value is filled: Password when AsIs, PasswordHex otherwise.
  EXPECT_EQ(stored.PasswordHex.isEmpty(), c.AsIs);
  EXPECT_EQ(stored.Password.isEmpty(), !c.AsIs);
  // Trimming the value, as the next check does, would cut a scrambled form that starts or ends
  // with a blank. That is why those cases expect PasswordHex.
  if (c.AsIs) {
    EXPECT_EQ(stored.Password, ScramblePassword(c.Plain));
  }
  // What the profile layer hands back: the value trimmed.
  EXPECT_EQ(RestorePassword(stored.Password.trimmed(), stored.PasswordHex), plain);
}

// Plain texts whose scrambled form begins or ends with a given byte.
QByteArray PlainFor(const QByteArray& scrambled) { return UnscramblePassword(scrambled); }

// Each row names the scrambled bytes, and PlainFor finds the plain text that yields them. In
// PasswordHex: a line feed, carriage return or zero byte inside, a blank or tab at either end, the
// no-password marker, and all 256 bytes. As they are: high bytes, control bytes inside, and A0 at
// the start.
INSTANTIATE_TEST_SUITE_P(Cases, StoredPassword,
                         ::testing::Values(TStoreCase{"printable_scrambled_form_stays_as_is", PlainFor("Kx7#q"), true},
                                           TStoreCase{"scrambled_line_feed", PlainFor("ab\ncd"), false},
                                           TStoreCase{"scrambled_carriage_return", PlainFor("ab\rcd"), false},
                                           TStoreCase{"scrambled_zero_byte", PlainFor(QByteArray("ab\0cd", 5)), false},
                                           TStoreCase{"scrambled_leading_blank", PlainFor(" abc"), false},
                                           TStoreCase{"scrambled_trailing_blank", PlainFor("abc "), false},
                                           TStoreCase{"scrambled_high_bytes", PlainFor("\x80\xE9\xFF"), true},
                                           TStoreCase{"scrambled_control_bytes_inside",
                                                      PlainFor("a\x01\t\x1F"
                                                               "b"),
                                                      true},
                                           TStoreCase{"scrambled_tab_at_the_end", PlainFor("ab\t"), false},
                                           // Values are trimmed of ASCII blanks only: byte A0 stands as it is.
                                           TStoreCase{"scrambled_no_break_space_at_the_start",
                                                      PlainFor("\xA0"
                                                               "ab"),
                                                      true},
                                           // Read back as "no password" if it stood there as it is.
                                           TStoreCase{"scrambled_equals_the_no_password_marker",
                                                      PlainFor("NoPasswordSet"), false},
                                           TStoreCase{"scrambled_every_byte", PlainFor(AllBytes()), false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An empty password fills neither value, and restoring from two empty values gives an empty text.
TEST(StoredPassword, EmptyPasswordStoresNothing) {
  const TStoredPassword stored = StorePassword({});
  EXPECT_TRUE(stored.Password.isEmpty());
  EXPECT_TRUE(stored.PasswordHex.isEmpty());
  EXPECT_EQ(RestorePassword({}, {}), QString());
}

// The value must be read as raw scrambled bytes, never decoded as UTF-8. E2 82 AC is valid UTF-8
// yet still counts as three scrambled bytes, each mapped one to one by fromLatin1.
TEST(StoredPassword, TheStoredValueIsTheScrambledBytesThemselves) {
  // High bytes that are not UTF-8, and high bytes that happen to form UTF-8:
  // either way the value's bytes are the scrambled ones.
  for (const QByteArray& scrambled : {ScramblePassword("p\xE4ss"), QByteArray("\xE2\x82\xAC")})
    EXPECT_EQ(RestorePassword(scrambled, {}), QString::fromLatin1(UnscramblePassword(scrambled)));
}

}  // namespace
}  // namespace vesnor
