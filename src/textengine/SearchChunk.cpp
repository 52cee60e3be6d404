#include "textengine/SearchChunk.h"

#include "textengine/TextBuffer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vesnor {

namespace {
struct TByteTables {
  std::array<unsigned char, 256> Fold{};
  std::array<bool, 256> Word{};
  TByteTables() {
    for (int B = 0; B < 256; ++B) {
      Fold[static_cast<std::size_t>(B)] = static_cast<unsigned char>((B >= 'A' && B <= 'Z') ? B - 'A' + 'a' : B);
      Word[static_cast<std::size_t>(B)] = (B >= '0' && B <= '9') || (B >= 'A' && B <= 'Z') || B == '_' ||
                                          (B >= 'a' && B <= 'z') || (B >= 192 && B <= 214) || (B >= 216 && B <= 246) ||
                                          B >= 248;
    }
  }
};
const TByteTables Tables;

// How common a byte is in HTML text, roughly (higher: more common). The
// search looks for the pattern's rarest byte first, so it stops seldom.
struct TByteRanks {
  std::array<std::uint8_t, 256> Of{};
  TByteRanks() {
    Of.fill(80);
    for (int B = 'A'; B <= 'Z'; ++B) Of[static_cast<std::size_t>(B)] = 100;
    for (int B = '0'; B <= '9'; ++B) Of[static_cast<std::size_t>(B)] = 120;
    const char* Common = "etaoinsrhldcumfpgwybvk";  // most common first
    for (int I = 0; Common[I]; ++I) Of[static_cast<unsigned char>(Common[I])] = static_cast<std::uint8_t>(250 - 5 * I);
    for (unsigned char B : {' ', '<', '>', '/', '"', '=', '\r', '\n', '\t'}) Of[B] = 200;
    for (unsigned char B : {'x', 'j', 'q', 'z'}) Of[B] = 60;
  }
};
const TByteRanks Ranks;

// Copies N bytes from Src to Dst lower-casing the ASCII letters A to Z,
// eight bytes at a time: a byte gets 0x20 added when it lies in 'A'..'Z';
// every other byte stays.
void FoldAscii(const char* Src, char* Dst, std::size_t N) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, Low7 = 0x7F7F7F7F7F7F7F7Full, Highs = 0x8080808080808080ull;
  std::size_t I = 0;
  for (; I + 8 <= N; I += 8) {
    std::uint64_t W;
    std::memcpy(&W, Src + I, sizeof W);
    const std::uint64_t Heptets = W & Low7;
    const std::uint64_t AtLeastA = Heptets + Ones * (0x80 - 'A');
    const std::uint64_t AboveZ = Heptets + Ones * (0x80 - 'Z' - 1);
    const std::uint64_t Upper = AtLeastA & ~AboveZ & ~W & Highs;
    W |= Upper >> 2;
    std::memcpy(Dst + I, &W, sizeof W);
  }
  for (; I < N; ++I) Dst[I] = static_cast<char>(Tables.Fold[static_cast<unsigned char>(Src[I])]);
}

}  // namespace

TSearchChunk::TSearchChunk(const std::string& S, TFindOptions Options)
    : Pattern(S), MatchCase(Options & foMatchCase), WholeWord(Options & foWholeWord) {
  if (!MatchCase)
    for (auto& C : Pattern) C = static_cast<char>(Tables.Fold[static_cast<unsigned char>(C)]);
  for (std::size_t I = 1; I < Pattern.size(); ++I)
    if (Ranks.Of[static_cast<unsigned char>(Pattern[I])] < Ranks.Of[static_cast<unsigned char>(Pattern[Rare])])
      Rare = static_cast<std::int32_t>(I);
  CommonBytesOnly =
      Pattern.size() > 1 && Ranks.Of[static_cast<unsigned char>(Pattern[static_cast<std::size_t>(Rare)])] >= 180;
}

void TSearchChunk::Load(TTextBuffer& Text, std::int32_t From, std::int32_t To) {
  From = std::max(From, 0);
  To = std::min(To, Text.Size());
  Start_ = From;
  Raw_.resize(static_cast<std::size_t>(std::max(To - From, 0)));
  Raw_.resize(static_cast<std::size_t>(Text.ReadBuffer(Raw_.data(), From, To - From)));
  if (!MatchCase) {
    Folded_.resize(Raw_.size());
    FoldAscii(Raw_.data(), Folded_.data(), Raw_.size());
  }
  TextSize = Text.Size();
}

std::int32_t TSearchChunk::FirstIn(std::int32_t Lo, std::int32_t Hi) const {
  const auto L = static_cast<std::int32_t>(Pattern.size());
  const char* B = Bytes();
  std::int32_t I = std::max(Lo - Start_, 0);
  const std::int32_t LastI = std::min(Hi - Start_, Length() - L);
  while (I <= LastI) {
    // A common rarest byte would stop the byte search too often: search for the whole string.
    const void* Hit = CommonBytesOnly
                          ? memmem(B + I, static_cast<std::size_t>(LastI - I + L), Pattern.data(), Pattern.size())
                          : std::memchr(B + I + Rare, Pattern[static_cast<std::size_t>(Rare)],
                                        static_cast<std::size_t>(LastI - I + 1));
    if (!Hit) return -1;
    I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - B) - (CommonBytesOnly ? 0 : Rare);
    if (MatchesAt(I, L)) return Start_ + I;
    ++I;
  }
  return -1;
}

std::int32_t TSearchChunk::LastIn(std::int32_t Lo, std::int32_t Hi) const {
  const auto L = static_cast<std::int32_t>(Pattern.size());
  const char* B = Bytes();
  const std::int32_t FirstI = std::max(Lo - Start_, 0);
  std::int32_t I = std::min(Hi - Start_, Length() - L);
  while (I >= FirstI) {
    const void* Hit =
        memrchr(B + FirstI + Rare, Pattern[static_cast<std::size_t>(Rare)], static_cast<std::size_t>(I - FirstI + 1));
    if (!Hit) return -1;
    I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - B) - Rare;
    if (MatchesAt(I, L)) return Start_ + I;
    --I;
  }
  return -1;
}

void TSearchChunk::SetByteBefore(std::int32_t Pos, int Byte) {
  BeforePos = Pos;
  BeforeByte = Byte;
}

void TSearchChunk::SetByteAfter(std::int32_t Pos, int Byte) {
  AfterPos = Pos;
  AfterByte = Byte;
}

int TSearchChunk::ByteBefore(std::int32_t Pos) const {
  if (Pos == BeforePos) return BeforeByte;
  if (Pos == 0) return NoByte;
  return static_cast<unsigned char>(Raw_[static_cast<std::size_t>(Pos - 1 - Start_)]);
}

int TSearchChunk::ByteAt(std::int32_t Pos) const {
  if (Pos == AfterPos) return AfterByte;
  if (Pos == TextSize) return NoByte;
  return static_cast<unsigned char>(Raw_[static_cast<std::size_t>(Pos - Start_)]);
}

bool TSearchChunk::MatchesAt(std::int32_t I, std::int32_t L) const {
  return std::memcmp(Bytes() + I, Pattern.data(), Pattern.size()) == 0 && (!WholeWord || IsWholeWord(I, L));
}

// The bytes around the occurrence (when the text has them) are no word characters.
bool TSearchChunk::IsWholeWord(std::int32_t I, std::int32_t L) const {
  auto Outside = [this](std::int32_t Pos, bool Before) {
    const std::int32_t Index = Before ? Pos - 1 : Pos;
    const bool Known =
        Pos == (Before ? BeforePos : AfterPos) || Pos == (Before ? 0 : TextSize) || (Index >= Start_ && Index < End());
    if (!Known) return false;
    const int Byte = Before ? ByteBefore(Pos) : ByteAt(Pos);
    return Byte == NoByte || !Tables.Word[static_cast<std::size_t>(Byte)];
  };
  return Outside(Start_ + I, true) && Outside(Start_ + I + L, false);
}

}  // namespace vesnor
