// Layout and drawing of a UTF-8 text: stretches of ASCII go through the
// byte scanner unchanged; each multi-byte character is measured, wrapped
// and drawn as one, and a byte that starts no valid sequence as one
// replacement mark. Columns stay byte offsets, always at a character's start.

#include "textengine/LinesBuffer.h"
#include "textengine/TextCanvas.h"
#include "textengine/Utf8.h"

#include <algorithm>
#include <bit>
#include <climits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesnor {
namespace {

// The first index in [I, Last] holding a byte of a multi-byte sequence or
// an LF, or Last + 1. Stopping at an LF keeps a short line from making the
// search run on through the rest of the window.
std::int32_t FindHighOrLineFeed(const unsigned char* Base, std::int32_t I, std::int32_t Last) {
#if defined(__SSE2__)
  const __m128i LineFeed = _mm_set1_epi8('\n');
  for (; I + 16 <= Last + 1; I += 16) {
    const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Base + I));
    const auto Mask = static_cast<unsigned>(_mm_movemask_epi8(V) | _mm_movemask_epi8(_mm_cmpeq_epi8(V, LineFeed)));
    if (Mask) return I + std::countr_zero(Mask);
  }
#endif
  while (I <= Last && Base[I] < 0x80 && Base[I] != '\n') ++I;
  return I;
}

}  // namespace

namespace {

// Stretches of plain bytes at least this long go to the byte scanner, which
// measures them many bytes at a time; shorter ones (the words between
// multi-byte ones) are taken here, where a call would cost more.
constexpr std::int32_t LongStretch = 24;

// One character of Length bytes and Width pixels onto the line; false when
// it ends the line instead (Offset then is the next line's start), as the
// byte scanner ends it: the first character of a line is taken even when
// it does not fit (a narrow width would make empty lines forever), a wrap
// goes back to the last space or hyphen, a character of no width (a mark on
// the one before) never wraps, and a space or hyphen never wraps itself.
inline bool TakeCharacter(TScanState& S, std::int32_t BasePos, std::int32_t I, std::int32_t Length, std::int32_t Width,
                          bool Break, std::int64_t Limit, bool WordWrap, std::int32_t& Offset) {
  if (Limit != 0 && (Width > 0 || Length == 1) && S.Width + Width > Limit && !(Break && WordWrap)) {
    if (WordWrap && S.Count == 0) {
      S.Width += Width;
      S.Count += Length;
      Offset = I + Length;
    } else if (WordWrap && S.BreakPos >= 0) {
      S.Width = S.BreakWidth;
      S.Count = S.BreakCount;
      Offset = S.BreakPos - BasePos;
    } else {
      Offset = I;
    }
    return false;
  }
  S.Width += Width;
  S.Count += Length;
  if (Break) {
    S.BreakPos = BasePos + I + 1;
    S.BreakWidth = S.Width;
    S.BreakCount = S.Count;
  }
  return true;
}

// The first index in [I, Last] holding a byte of a multi-byte sequence, or Last + 1.
std::int32_t FindHigh(const unsigned char* Base, std::int32_t I, std::int32_t Last) {
#if defined(__SSE2__)
  for (; I + 16 <= Last + 1; I += 16) {
    const auto Mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Base + I))));
    if (Mask) return I + std::countr_zero(Mask);
  }
#endif
  while (I <= Last && Base[I] < 0x80) ++I;
  return I;
}

// The width of Base[From .. To) (no LF, FF, CR or TAB among them): plain
// bytes by their widths, many at a time, each character beyond ASCII by its own.
std::int64_t StretchWidth(const unsigned char* Base, std::int32_t From, std::int32_t To, const TLayoutMetrics& M) {
  std::int64_t Width = 0;
  for (std::int32_t I = From; I < To;) {
    const std::int32_t High = FindHigh(Base, I, To - 1);
    Width += M.UniformWidth ? std::int64_t{High - I} * M.UniformWidth : SumWidths(Base + I, High - I, M.Widths);
    for (I = High; I < To && Base[I] >= 0x80;) {
      const auto* Text = reinterpret_cast<const char*>(Base + I);
      const int Length = Utf8SequenceLength(Text, static_cast<std::size_t>(To - I));
      Width += M.CodePoints->Width(Length > 1 ? Utf8CodePoint(Text, Length) : ReplacementCharacter);
      I += Length;
    }
  }
  return Width;
}

// ScanLineUtf8 without a width limit: nothing wraps and no break point
// matters, so a stretch between two control bytes is measured at once.
bool ScanUnlimited(const unsigned char* Base, std::int32_t BasePos, std::int32_t& Offset, std::int32_t Last,
                   TScanState& St, const TLayoutMetrics& M) {
  TScanState S = St;
  std::int32_t I = Offset;
  while (I <= Last) {
    const std::int32_t Stop = FindRunStop(Base, I, Last);
    S.Width += StretchWidth(Base, I, Stop, M);
    S.Count += Stop - I;
    if (Stop > Last) break;
    // The control byte (with the LF after a CR) goes through the byte scanner.
    const std::int32_t End = Base[Stop] == '\r' && Stop < Last && Base[Stop + 1] == '\n' ? Stop + 1 : Stop;
    std::int32_t Next = Stop;
    if (TLinesBuffer::ScanLine(Base, BasePos, Next, End, 0, true, S, M)) {
      St = S;
      Offset = Next;
      return true;
    }
    I = End + 1;
  }
  St = S;
  Offset = Last + 1;
  return false;
}

}  // namespace

bool TLinesBuffer::ScanLineUtf8(const unsigned char* Base, std::int32_t BasePos, std::int32_t& Offset,
                                std::int32_t Last, std::int64_t Limit, bool WordWrap, TScanState& St,
                                const TLayoutMetrics& M) {
  if (Limit == 0) return ScanUnlimited(Base, BasePos, Offset, Last, St, M);
  // The state lives in a local copy while scanning (the bytes may alias it).
  TScanState S = St;
  const auto Finish = [&](std::int32_t NewOffset, bool Ended) {
    St = S;
    Offset = NewOffset;
    return Ended;
  };
  // The byte scanner from I over plain bytes up to End (an LF included).
  const auto Bytes = [&](std::int32_t I, std::int32_t End, std::int32_t& Next) {
    Next = I;
    const bool Ended = ScanLine(Base, BasePos, Next, End, Limit, WordWrap, S, M);
    return Ended;
  };
  std::int32_t I = Offset;
  while (I <= Last) {
    const std::int32_t Stop = FindHighOrLineFeed(Base, I, Last);
    if (Stop > Last || Base[Stop] == '\n') {
      // Plain bytes up to the LF that ends the line (or the range).
      std::int32_t Next = I;
      const bool Ended = Bytes(I, std::min(Stop, Last), Next);
      return Finish(Next, Ended);
    }
    if (Stop - I >= LongStretch) {
      std::int32_t Next = I;
      if (Bytes(I, Stop - 1, Next)) return Finish(Next, true);
      I = Stop;
    }
    for (; I < Stop; ++I) {
      const unsigned char B = Base[I];
      if (B < 14 && (B == '\f' || B == '\r' || B == '\t')) {
        // Page breaks, returns and tabs: the byte scanner's, to the stretch's end.
        std::int32_t Next = I;
        if (Bytes(I, Stop - 1, Next)) return Finish(Next, true);
        I = Stop;
        break;
      }
      std::int32_t Next = 0;
      if (!TakeCharacter(S, BasePos, I, 1, M.Widths[B], B == ' ' || B == '-', Limit, WordWrap, Next))
        return Finish(Next, true);
    }
    while (I <= Last && Base[I] >= 0x80) {
      const auto* Text = reinterpret_cast<const char*>(Base + I);
      const int Length = Utf8SequenceLength(Text, static_cast<std::size_t>(Last - I + 1));
      const std::int32_t Width = M.CodePoints->Width(Length > 1 ? Utf8CodePoint(Text, Length) : ReplacementCharacter);
      std::int32_t Next = 0;
      if (!TakeCharacter(S, BasePos, I, Length, Width, false, Limit, WordWrap, Next)) return Finish(Next, true);
      I += Length;
    }
  }
  return Finish(Last + 1, false);
}

bool TLinesBuffer::ScanCutCharacter(std::int32_t& Pos, std::int32_t End, std::int64_t Limit, bool WordWrap,
                                    TScanState& St, const TLayoutMetrics& Metrics) {
  char Whole[4];
  const std::int32_t Read = ReadBuffer(Whole, Pos, std::min(4, End - Pos));
  const std::int32_t Length = Utf8SequenceLength(Whole, static_cast<std::size_t>(std::max(Read, 1)));
  std::int32_t Offset = 0;
  const bool Ended = ScanLineUtf8(reinterpret_cast<const unsigned char*>(Whole), Pos, Offset, Length - 1, Limit,
                                  WordWrap, St, Metrics);
  Pos += Ended ? Offset : Length;
  return Ended;
}

void TLinesBuffer::DrawTextUtf8(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos,
                                const std::vector<TStyleRun>& Styles) {
  const std::int64_t Origin = X;  // tabs align to the line's starting X
  const std::int64_t Right = Canvas_->DrawWidth();
  const std::int32_t End = Pos + Count;
  std::int32_t TabIndex = 0;
  auto Run =
      std::upper_bound(Styles.begin(), Styles.end(), Pos, [](std::int32_t P, const TStyleRun& R) { return P < R.End; });
  Placed_.clear();
  // Characters left of the canvas are only measured; the first one right
  // of it ends the drawing (a long line is not drawn whole for one row).
  while (Pos < End && X < Right) {
    const char* P = GetCharPtr(Pos);
    char Whole[4];
    if (WindowEnd_ - P + 1 < std::min(4, End - Pos)) {
      // The window's end may cut the character: read it whole.
      ReadBuffer(Whole, Pos, std::min(4, End - Pos));
      P = Whole;
    }
    const auto Byte = static_cast<unsigned char>(P[0]);
    const int Length = Byte < 0x80 ? 1 : Utf8SequenceLength(P, static_cast<std::size_t>(std::min(4, End - Pos)));
    if (Byte == '\t') {
      X = Origin + NextTabStop(X - Origin, TabIndex, DisplayDefaultTab_, TabCount_, DisplayTabStops_.data());
      ++Pos;
      continue;
    }
    const char32_t Cp = Byte < 0x80 ? Byte : Length > 1 ? Utf8CodePoint(P, Length) : ReplacementCharacter;
    const std::int32_t Width = Byte < 0x80 ? DisplayWidths_[Byte] : CodePointWidths_.Width(Cp);
    while (Run != Styles.end() && Run->End <= Pos) ++Run;
    if (X + Width > 0 || (Width == 0 && X > 0))
      Placed_.push_back({Cp, static_cast<std::int32_t>(std::max<std::int64_t>(X, INT32_MIN)), Width,
                         Run == Styles.end() ? std::uint8_t{0} : Run->Style});
    X += Width;
    Pos += Length;
  }
  Canvas_->DrawCharacters(Y, Placed_.data(), static_cast<std::int32_t>(Placed_.size()));
}

}  // namespace vesnor
