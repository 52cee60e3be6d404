#include "textengine/SearchChunk.h"

#include "textengine/TextBuffer.h"
#include "textengine/UnicodeTables.h"
#include "textengine/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <utility>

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

// The folding of the one- and two-byte characters (ASCII, Latin, Greek,
// Cyrillic, ...), looked up at once.
struct TSmallFolds {
  std::array<char32_t, 0x800> Of{};
  TSmallFolds() {
    for (char32_t Cp = 0; Cp < Of.size(); ++Cp) Of[Cp] = FoldedCodePoint(Cp);
  }
};
const TSmallFolds SmallFolds;

char32_t FoldedCharacter(char32_t Cp) { return Cp < SmallFolds.Of.size() ? SmallFolds.Of[Cp] : FoldedCodePoint(Cp); }

// Where the run of ASCII bytes from Src[I] ends, eight bytes at a time.
std::size_t AsciiRunEnd(const char* Src, std::size_t I, std::size_t N) {
  constexpr std::uint64_t Highs = 0x8080808080808080ull;
  for (std::uint64_t W; I + 8 <= N; I += 8) {
    std::memcpy(&W, Src + I, sizeof W);
    if (W & Highs) break;
  }
  while (I < N && static_cast<unsigned char>(Src[I]) < 0x80) ++I;
  return I;
}

bool IsWordByte(unsigned char Byte) { return Tables.Word[Byte]; }

// Whether the character that starts at T[I] (of N bytes) is a word character.
bool WordUnitAt(const char* T, std::size_t N, std::size_t I, bool Utf8) {
  const auto Byte = static_cast<unsigned char>(T[I]);
  if (!Utf8 || Byte < 0x80) return IsWordByte(Byte);
  const int L = Utf8SequenceLength(T + I, N - I);
  return L > 1 && IsWordCodePoint(Utf8CodePoint(T + I, L));
}

// Whether the character that ends right before T[I] is a word character;
// in UTF-8 it starts at most MaxUtf8Length bytes before.
bool WordUnitBefore(const char* T, std::size_t N, std::size_t I, bool Utf8) {
  const auto Byte = static_cast<unsigned char>(T[I - 1]);
  if (!Utf8 || Byte < 0x80) return IsWordByte(Byte);
  for (std::size_t J = I; J-- > 0 && I - J <= MaxUtf8Length;) {
    if (IsUtf8Continuation(static_cast<unsigned char>(T[J]))) continue;
    const int L = Utf8SequenceLength(T + J, N - J);
    return L > 1 && static_cast<std::size_t>(L) == I - J && IsWordCodePoint(Utf8CodePoint(T + J, L));
  }
  return false;
}

// Whether T[I] (of N bytes) continues a well-formed sequence that starts
// before it.
bool InsideCharacter(const char* T, std::size_t N, std::size_t I) {
  if (I >= N || !IsUtf8Continuation(static_cast<unsigned char>(T[I]))) return false;
  for (std::size_t J = I; J-- > 0 && I - J < MaxUtf8Length;)
    if (!IsUtf8Continuation(static_cast<unsigned char>(T[J])))
      return static_cast<std::size_t>(Utf8SequenceLength(T + J, N - J)) > I - J;
  return false;
}

// Each character of S by its simple case folding; a byte that starts no
// well-formed sequence stays.
std::string FoldedUtf8(const std::string& S) {
  std::string Folded;
  for (std::size_t I = 0; I < S.size();) {
    const int L = Utf8SequenceLength(S.data() + I, S.size() - I);
    if (L == 1) {
      Folded += static_cast<char>(Tables.Fold[static_cast<unsigned char>(S[I])]);
    } else {
      char Sequence[MaxUtf8Length];
      Folded.append(Sequence,
                    static_cast<std::size_t>(EncodeUtf8(FoldedCodePoint(Utf8CodePoint(S.data() + I, L)), Sequence)));
    }
    I += static_cast<std::size_t>(L);
  }
  return Folded;
}

// The lengths a character of the text may have that folds to one of
// Length bytes: ASCII letters fold from KELVIN SIGN (three bytes) and LONG S
// as well, two-byte letters from three-byte signs (OHM, ANGSTROM), and
// three-byte letters from two-byte ones (U+023A to U+2C65).
std::pair<std::int32_t, std::int32_t> RawLengths(int Length) {
  switch (Length) {
    case 1:
      return {1, 3};
    case 2:
      return {2, 3};
    case 3:
      return {2, 3};
    default:
      return {Length, Length};
  }
}

}  // namespace

TSearchChunk::TSearchChunk(const std::string& S, TFindOptions Options)
    : Pattern(S),
      MatchCase(Options & foMatchCase),
      WholeWord(Options & foWholeWord),
      Utf8(Options & foUtf8),
      Folding(Utf8 && !MatchCase),
      MinLength_(static_cast<std::int32_t>(S.size())),
      MaxLength_(MinLength_) {
  if (Folding) {
    Pattern = FoldedUtf8(S);
    MinLength_ = MaxLength_ = 0;
    for (std::size_t I = 0; I < Pattern.size();) {
      const int L = Utf8SequenceLength(Pattern.data() + I, Pattern.size() - I);
      const bool Stray = L == 1 && static_cast<unsigned char>(Pattern[I]) >= 0x80;
      const auto [Min, Max] = Stray ? std::pair{1, 1} : RawLengths(L);
      MinLength_ += Min;
      MaxLength_ += Max;
      I += static_cast<std::size_t>(L);
    }
  } else if (!MatchCase) {
    for (auto& C : Pattern) C = static_cast<char>(Tables.Fold[static_cast<unsigned char>(C)]);
  }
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
  if (Folding) {
    FoldUtf8();
  } else if (!MatchCase) {
    Folded_.resize(Raw_.size());
    FoldAscii(Raw_.data(), Folded_.data(), Raw_.size());
  }
  TextSize = Text.Size();
}

// ASCII runs fold eight bytes at a time; every other character is decoded,
// folded and written again, and where that changes its length the copy's
// positions shift against Raw's from the next character on.
void TSearchChunk::FoldUtf8() {
  const std::size_t N = Raw_.size();
  Folded_.resize(N + N / 2 + MaxUtf8Length);  // a two-byte character may fold to three
  Shifts.clear();
  Strays.clear();
  const char* Src = Raw_.data();
  char* Dst = Folded_.data();
  std::size_t I = 0, K = 0;
  while (I < N) {
    const std::size_t Ascii = AsciiRunEnd(Src, I, N);
    FoldAscii(Src + I, Dst + K, Ascii - I);
    K += Ascii - I;
    if ((I = Ascii) == N) break;
    const int L = Utf8SequenceLength(Src + I, N - I);
    if (L == 1) {
      if (IsUtf8Continuation(static_cast<unsigned char>(Src[I]))) Strays.push_back(static_cast<std::int32_t>(K));
      Dst[K++] = Src[I++];
      continue;
    }
    const int F = EncodeUtf8(FoldedCharacter(Utf8CodePoint(Src + I, L)), Dst + K);
    I += static_cast<std::size_t>(L);
    K += static_cast<std::size_t>(F);
    if (F != L) Shifts.push_back({static_cast<std::int32_t>(K), static_cast<std::int32_t>(I - K)});
  }
  Folded_.resize(K);
}

std::int32_t TSearchChunk::RawOf(std::int32_t K) const {
  const auto It = std::upper_bound(Shifts.begin(), Shifts.end(), K,
                                   [](std::int32_t Folded, const TShift& S) { return Folded < S.Folded; });
  return K + (It == Shifts.begin() ? 0 : std::prev(It)->Delta);
}

std::int32_t TSearchChunk::FoldedOf(std::int32_t I) const {
  const auto It = std::upper_bound(Shifts.begin(), Shifts.end(), I,
                                   [](std::int32_t Raw, const TShift& S) { return Raw < S.Folded + S.Delta; });
  return std::clamp(I - (It == Shifts.begin() ? 0 : std::prev(It)->Delta), 0, FoldedLength());
}

bool TSearchChunk::IsFoldedBoundary(std::int32_t K) const {
  return K >= FoldedLength() || !IsUtf8Continuation(static_cast<unsigned char>(Folded_[static_cast<std::size_t>(K)])) ||
         std::binary_search(Strays.begin(), Strays.end(), K);
}

bool TSearchChunk::IsRawBoundary(std::int32_t I) const {
  return !InsideCharacter(Raw_.data(), Raw_.size(), static_cast<std::size_t>(I));
}

bool TSearchChunk::FoldedHit(std::int32_t K, std::int32_t& I, std::int32_t& L) const {
  const auto End = K + static_cast<std::int32_t>(Pattern.size());
  if (!IsFoldedBoundary(K) || !IsFoldedBoundary(End)) return false;
  I = RawOf(K);
  L = RawOf(End) - I;
  return !WholeWord || IsWholeWord(I, L);
}

std::int32_t TSearchChunk::FirstIn(std::int32_t Lo, std::int32_t Hi, std::int32_t& MatchLength) const {
  const auto L = static_cast<std::int32_t>(Pattern.size());
  const char* B = Bytes();
  // The copy's positions for Lo and Hi are known only roughly: each hit's
  // place in the text decides.
  std::int32_t I = Folding ? std::max(FoldedOf(Lo - Start_) - MaxUtf8Length, 0) : std::max(Lo - Start_, 0);
  const std::int32_t LastI = Folding ? std::min(FoldedOf(Hi - Start_) + MaxUtf8Length, FoldedLength() - L)
                                     : std::min(Hi - Start_, Length() - L);
  while (I <= LastI) {
    // A common rarest byte would stop the byte search too often: search for the whole string.
    const void* Hit = CommonBytesOnly
                          ? memmem(B + I, static_cast<std::size_t>(LastI - I + L), Pattern.data(), Pattern.size())
                          : std::memchr(B + I + Rare, Pattern[static_cast<std::size_t>(Rare)],
                                        static_cast<std::size_t>(LastI - I + 1));
    if (!Hit) return -1;
    I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - B) - (CommonBytesOnly ? 0 : Rare);
    if (std::memcmp(B + I, Pattern.data(), Pattern.size()) == 0) {
      std::int32_t At = I, Span = L;
      if (Folding ? FoldedHit(I, At, Span) : MatchesAt(I, L)) {
        if (Start_ + At > Hi) return -1;
        if (Start_ + At >= Lo) {
          MatchLength = Span;
          return Start_ + At;
        }
      }
    }
    ++I;
  }
  return -1;
}

std::int32_t TSearchChunk::LastIn(std::int32_t Lo, std::int32_t Hi, std::int32_t EndLimit,
                                  std::int32_t& MatchLength) const {
  const auto L = static_cast<std::int32_t>(Pattern.size());
  const char* B = Bytes();
  const std::int32_t FirstI = Folding ? std::max(FoldedOf(Lo - Start_) - MaxUtf8Length, 0) : std::max(Lo - Start_, 0);
  std::int32_t I = Folding ? std::min(FoldedOf(std::min(Hi, EndLimit) - Start_) + MaxUtf8Length, FoldedLength() - L)
                           : std::min(std::min(Hi, EndLimit - L) - Start_, Length() - L);
  while (I >= FirstI) {
    const void* Hit =
        memrchr(B + FirstI + Rare, Pattern[static_cast<std::size_t>(Rare)], static_cast<std::size_t>(I - FirstI + 1));
    if (!Hit) return -1;
    I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - B) - Rare;
    if (std::memcmp(B + I, Pattern.data(), Pattern.size()) == 0) {
      std::int32_t At = I, Span = L;
      if (Folding ? FoldedHit(I, At, Span) : MatchesAt(I, L)) {
        if (Start_ + At < Lo) return -1;
        if (Start_ + At <= Hi && Start_ + At + Span <= EndLimit) {
          MatchLength = Span;
          return Start_ + At;
        }
      }
    }
    --I;
  }
  return -1;
}

void TSearchChunk::SetWordBefore(std::int32_t Pos, bool Word) {
  BeforePos = Pos;
  BeforeWord = Word;
}

void TSearchChunk::SetWordAfter(std::int32_t Pos, bool Word) {
  AfterPos = Pos;
  AfterWord = Word;
}

bool TSearchChunk::WordBefore(std::int32_t Pos) const {
  if (Pos == BeforePos) return BeforeWord;
  if (Pos == 0 || Pos <= Start_) return false;
  return WordUnitBefore(Raw_.data(), Raw_.size(), static_cast<std::size_t>(Pos - Start_), Utf8);
}

bool TSearchChunk::WordAt(std::int32_t Pos) const {
  if (Pos == AfterPos) return AfterWord;
  if (Pos == TextSize) return false;
  return WordUnitAt(Raw_.data(), Raw_.size(), static_cast<std::size_t>(Pos - Start_), Utf8);
}

bool TSearchChunk::WordAtEdge(const std::string& Text, bool Last) const {
  if (Text.empty()) return false;
  return Last ? WordUnitBefore(Text.data(), Text.size(), Text.size(), Utf8)
              : WordUnitAt(Text.data(), Text.size(), 0, Utf8);
}

// Without folding the bytes compared equal; with UTF-8 the occurrence must
// not cut a character at either end.
bool TSearchChunk::MatchesAt(std::int32_t I, std::int32_t L) const {
  return (!Utf8 || (IsRawBoundary(I) && IsRawBoundary(I + L))) && (!WholeWord || IsWholeWord(I, L));
}

// Whether the text around a position is known: the override, the text's
// edge, or the chunk's bytes.
bool TSearchChunk::Known(std::int32_t Pos, bool Before) const {
  const std::int32_t Index = Before ? Pos - 1 : Pos;
  return Pos == (Before ? BeforePos : AfterPos) || Pos == (Before ? 0 : TextSize) || (Index >= Start_ && Index < End());
}

// The characters around the occurrence (when the text has them) are no word characters.
bool TSearchChunk::IsWholeWord(std::int32_t I, std::int32_t L) const {
  const std::int32_t From = Start_ + I, To = From + L;
  return Known(From, true) && !WordBefore(From) && Known(To, false) && !WordAt(To);
}

}  // namespace vesnor
