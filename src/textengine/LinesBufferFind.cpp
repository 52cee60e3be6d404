// Find of TLinesBuffer: the text is searched in large chunks that overlap
// by the string's length, so occurrences across chunk (and window) borders
// are found in both directions.
#include "textengine/LinesBuffer.h"

#include "textengine/TextErrors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace vesnor {

namespace {
constexpr std::int32_t ChunkSize = 1 << 16;

struct TByteTables {
    std::array<unsigned char, 256> Fold{};
    std::array<bool, 256> Word{};
    TByteTables()
    {
        for (int B = 0; B < 256; ++B) {
            Fold[static_cast<std::size_t>(B)] =
                static_cast<unsigned char>((B >= 'A' && B <= 'Z') ? B - 'A' + 'a' : B);
            Word[static_cast<std::size_t>(B)] = (B >= '0' && B <= '9') || (B >= 'A' && B <= 'Z') || B == '_' ||
                                                (B >= 'a' && B <= 'z') || (B >= 192 && B <= 214) ||
                                                (B >= 216 && B <= 246) || B >= 248;
        }
    }
};
const TByteTables Tables;

// How common a byte is in HTML text, roughly (higher: more common). The
// search looks for the pattern's rarest byte first, so it stops seldom.
struct TByteRanks {
    std::array<std::uint8_t, 256> Of{};
    TByteRanks()
    {
        Of.fill(80);
        for (int B = 'A'; B <= 'Z'; ++B) Of[static_cast<std::size_t>(B)] = 100;
        for (int B = '0'; B <= '9'; ++B) Of[static_cast<std::size_t>(B)] = 120;
        const char* Common = "etaoinsrhldcumfpgwybvk"; // most common first
        for (int I = 0; Common[I]; ++I) Of[static_cast<unsigned char>(Common[I])] = static_cast<std::uint8_t>(250 - 5 * I);
        for (unsigned char B : {' ', '<', '>', '/', '"', '=', '\r', '\n', '\t'}) Of[B] = 200;
        for (unsigned char B : {'x', 'j', 'q', 'z'}) Of[B] = 60;
    }
};
const TByteRanks Ranks;

// Lower-cases the ASCII letters A to Z, eight bytes at a time: a byte gets
// 0x20 added when it lies in 'A'..'Z'; every other byte stays.
void FoldAscii(char* P, std::size_t N)
{
    constexpr std::uint64_t Ones = 0x0101010101010101ull, Low7 = 0x7F7F7F7F7F7F7F7Full,
                            Highs = 0x8080808080808080ull;
    std::size_t I = 0;
    for (; I + 8 <= N; I += 8) {
        std::uint64_t W;
        std::memcpy(&W, P + I, sizeof W);
        const std::uint64_t Heptets = W & Low7;
        const std::uint64_t AtLeastA = Heptets + Ones * (0x80 - 'A');
        const std::uint64_t AboveZ = Heptets + Ones * (0x80 - 'Z' - 1);
        const std::uint64_t Upper = AtLeastA & ~AboveZ & ~W & Highs;
        if (!Upper) continue;
        W |= Upper >> 2;
        std::memcpy(P + I, &W, sizeof W);
    }
    for (; I < N; ++I) P[I] = static_cast<char>(Tables.Fold[static_cast<unsigned char>(P[I])]);
}

// One chunk of text with a byte of context on each side.
class TSearchChunk {
public:
    TSearchChunk(const std::string& S, TFindOptions Options)
        : Pattern(S), MatchCase(Options & foMatchCase), WholeWord(Options & foWholeWord)
    {
        if (!MatchCase)
            for (auto& C : Pattern) C = static_cast<char>(Tables.Fold[static_cast<unsigned char>(C)]);
        for (std::size_t I = 1; I < Pattern.size(); ++I)
            if (Ranks.Of[static_cast<unsigned char>(Pattern[I])] < Ranks.Of[static_cast<unsigned char>(Pattern[Rare])])
                Rare = static_cast<std::int32_t>(I);
        CommonBytesOnly = Pattern.size() > 1 && Ranks.Of[static_cast<unsigned char>(Pattern[static_cast<std::size_t>(Rare)])] >= 180;
    }

    // Loads the text From .. To - 1 (clamped to the text) for the search.
    void Load(TTextBuffer& Text, std::int32_t From, std::int32_t To)
    {
        From = std::max(From, 0);
        To = std::min(To, Text.Size());
        Start = From;
        Bytes.resize(static_cast<std::size_t>(std::max(To - From, 0)));
        Bytes.resize(static_cast<std::size_t>(Text.ReadBuffer(Bytes.data(), From, To - From)));
        if (!MatchCase) FoldAscii(Bytes.data(), Bytes.size());
        TextSize = Text.Size();
    }

    // First occurrence starting in [Lo, Hi]; -1 when none.
    std::int32_t FirstIn(std::int32_t Lo, std::int32_t Hi) const
    {
        const auto L = static_cast<std::int32_t>(Pattern.size());
        std::int32_t I = std::max(Lo - Start, 0);
        const std::int32_t LastI = std::min(Hi - Start, static_cast<std::int32_t>(Bytes.size()) - L);
        while (I <= LastI) {
            // A common rarest byte would stop the byte search too often: search for the whole string.
            const void* Hit = CommonBytesOnly
                                  ? memmem(Bytes.data() + I, static_cast<std::size_t>(LastI - I + L), Pattern.data(),
                                           Pattern.size())
                                  : std::memchr(Bytes.data() + I + Rare, Pattern[static_cast<std::size_t>(Rare)],
                                                static_cast<std::size_t>(LastI - I + 1));
            if (!Hit) return -1;
            I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - Bytes.data()) - (CommonBytesOnly ? 0 : Rare);
            if (MatchesAt(I, L)) return Start + I;
            ++I;
        }
        return -1;
    }

    // Last occurrence starting in [Lo, Hi]; -1 when none.
    std::int32_t LastIn(std::int32_t Lo, std::int32_t Hi) const
    {
        const auto L = static_cast<std::int32_t>(Pattern.size());
        const std::int32_t FirstI = std::max(Lo - Start, 0);
        std::int32_t I = std::min(Hi - Start, static_cast<std::int32_t>(Bytes.size()) - L);
        while (I >= FirstI) {
            const void* Hit = memrchr(Bytes.data() + FirstI + Rare, Pattern[static_cast<std::size_t>(Rare)],
                                      static_cast<std::size_t>(I - FirstI + 1));
            if (!Hit) return -1;
            I = static_cast<std::int32_t>(static_cast<const char*>(Hit) - Bytes.data()) - Rare;
            if (MatchesAt(I, L)) return Start + I;
            --I;
        }
        return -1;
    }

private:
    bool MatchesAt(std::int32_t I, std::int32_t L) const
    {
        return std::memcmp(Bytes.data() + I, Pattern.data(), Pattern.size()) == 0 && (!WholeWord || IsWholeWord(I, L));
    }
    bool IsWordByte(std::int32_t I) const
    {
        return Tables.Word[static_cast<unsigned char>(Bytes[static_cast<std::size_t>(I)])];
    }
    // The bytes around the occurrence (when the text has them) are no word characters.
    bool IsWholeWord(std::int32_t I, std::int32_t L) const
    {
        const bool BeforeOk = Start + I == 0 || (I > 0 && !IsWordByte(I - 1));
        const bool AfterOk = Start + I + L == TextSize ||
                             (I + L < static_cast<std::int32_t>(Bytes.size()) && !IsWordByte(I + L));
        return BeforeOk && AfterOk;
    }

    std::string Pattern;
    std::int32_t Rare = 0; // index of the pattern's rarest byte
    bool CommonBytesOnly = false;
    bool MatchCase;
    bool WholeWord;
    std::vector<char> Bytes;
    std::int32_t Start = 0;
    std::int32_t TextSize = 0;
};
} // namespace

bool TLinesBuffer::Find(std::int32_t& Pos, const std::string& S, TFindOptions Options)
{
    if (static_cast<std::int32_t>(S.size()) > MaxFindLength) throw EFindStringError(TextMessages::FindStringTooLong);
    if (S.empty() || static_cast<std::int32_t>(S.size()) > Size_) return false;
    return (Options & foDown) ? FindForward(Pos, S, Options) : FindBackward(Pos, S, Options);
}

bool TLinesBuffer::FindForward(std::int32_t& Pos, const std::string& S, TFindOptions Options)
{
    TSearchChunk Chunk(S, Options);
    const auto L = static_cast<std::int32_t>(S.size());
    const std::int32_t LastStart = Size_ - L;
    for (std::int64_t Lo = std::max(Pos, 0); Lo <= LastStart; Lo += ChunkSize) {
        const auto From = static_cast<std::int32_t>(Lo);
        const auto Hi = static_cast<std::int32_t>(std::min<std::int64_t>(Lo + ChunkSize - 1, LastStart));
        // One byte of context before and after for the whole-word test.
        Chunk.Load(*this, From - 1, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Hi} + L + 1, Size_)));
        if (const std::int32_t Found = Chunk.FirstIn(From, Hi); Found >= 0) {
            Pos = Found;
            return true;
        }
        if (DoSearchStatus(Hi)) return false;
    }
    return false;
}

bool TLinesBuffer::FindBackward(std::int32_t& Pos, const std::string& S, TFindOptions Options)
{
    TSearchChunk Chunk(S, Options);
    const auto L = static_cast<std::int32_t>(S.size());
    // An occurrence ends at or before Pos.
    for (std::int64_t Hi = std::min<std::int64_t>(std::int64_t{Pos} - L + 1, Size_ - L); Hi >= 0; Hi -= ChunkSize) {
        const auto To = static_cast<std::int32_t>(Hi);
        const auto Lo = static_cast<std::int32_t>(std::max<std::int64_t>(Hi - ChunkSize + 1, 0));
        Chunk.Load(*this, Lo - 1, static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{To} + L + 1, Size_)));
        if (const std::int32_t Found = Chunk.LastIn(Lo, To); Found >= 0) {
            Pos = Found;
            return true;
        }
        if (DoSearchStatus(Lo)) return false;
    }
    return false;
}

} // namespace vesnor
