#include "textengine/LinesBuffer.h"

#include "textengine/TextCanvas.h"
#include "textengine/TextErrors.h"
#include "textengine/Utf8.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesnor {

namespace {
constexpr std::uint8_t AllFontInfo = fiCanvas | fiWidths | fiTabs;

enum TByteClass : std::uint8_t { bcOrdinary, bcLineFeed, bcFormFeed, bcReturn, bcTab, bcBreak };

struct TByteClasses {
  std::array<std::uint8_t, 256> Of{};
  // Bytes that end a run when there is no width limit (break points do not matter then).
  std::array<bool, 256> StopsRun{};
  TByteClasses() {
    for (unsigned char B : {'\n', '\f', '\r', '\t'}) StopsRun[B] = true;
    Of['\n'] = bcLineFeed;
    Of['\f'] = bcFormFeed;
    Of['\r'] = bcReturn;
    Of['\t'] = bcTab;
    Of[' '] = bcBreak;
    Of['-'] = bcBreak;
  }
};
const TByteClasses Classes;

#if defined(__SSE2__)
// Bit i is set when P[i] is below 14, for the sixteen bytes from P.
unsigned Below14Mask(const unsigned char* P) {
  const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(V, _mm_set1_epi8(13)), V)));
}
#endif

}  // namespace

// First index in [I, Last] holding a byte that ends a run without a width
// limit (LF, FF, CR, TAB), or Last + 1. Those bytes are all below 14, so
// eight bytes at a time are tested for any byte below 14 first.
std::int32_t FindRunStop(const unsigned char* Base, std::int32_t I, std::int32_t Last) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
#if defined(__SSE2__)
  for (; I + 16 <= Last + 1; I += 16)
    for (unsigned Mask = Below14Mask(Base + I); Mask; Mask &= Mask - 1)
      if (const std::int32_t J = I + std::countr_zero(Mask); Classes.StopsRun[Base[J]]) return J;
#endif
  while (I + 8 <= Last + 1) {
    std::uint64_t Word;
    std::memcpy(&Word, Base + I, sizeof Word);
    const std::uint64_t Below14 = (Word - Ones * 14) & ~Word & Highs;
    if (Below14 == 0) {
      I += 8;
      continue;
    }
    // The lowest flagged byte is exact (a borrow only disturbs the bytes after it).
    I += std::countr_zero(Below14) / 8;
    if (Classes.StopsRun[Base[I]]) return I;
    ++I;  // another control byte: an ordinary one
  }
  while (I <= Last && !Classes.StopsRun[Base[I]]) ++I;
  return I;
}

std::int64_t SumWidths(const unsigned char* P, std::int32_t N, const std::int32_t* Widths) {
  std::int64_t A = 0, B = 0, C = 0, D = 0;
  std::int32_t I = 0;
  for (; I + 4 <= N; I += 4) {
    A += Widths[P[I]];
    B += Widths[P[I + 1]];
    C += Widths[P[I + 2]];
    D += Widths[P[I + 3]];
  }
  for (; I < N; ++I) A += Widths[P[I]];
  return A + B + C + D;
}

namespace {

// Adds the widths of Base[I ..] up to the first byte that ends a run without
// a width limit (or up to Last) to Width and returns that byte's index, or
// Last + 1. One pass: a word of eight bytes without any byte below 14 has its
// widths added straight from the register, two bytes per look-up in Pairs
// (the width of byte pair b0 + 256 * b1); otherwise it is finished byte by
// byte. With SSE2, sixteen bytes are tested at a time first.
std::int32_t SumToRunStop(const unsigned char* Base, std::int32_t I, std::int32_t Last, const std::int32_t* Widths,
                          const std::uint16_t* Pairs, std::int64_t& Width) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  std::int64_t A = 0, B = 0;
#if defined(__SSE2__)
  while (I + 16 <= Last + 1) {
    if (const unsigned Mask = Below14Mask(Base + I)) {
      const std::int32_t J = I + std::countr_zero(Mask);
      for (; I < J; ++I) A += Widths[Base[I]];
      if (Classes.StopsRun[Base[J]]) {
        Width += A + B;
        return J;
      }
      A += Widths[Base[J]];
      I = J + 1;
      continue;
    }
    std::uint64_t Low, High;
    std::memcpy(&Low, Base + I, sizeof Low);
    std::memcpy(&High, Base + I + 8, sizeof High);
    A += Pairs[Low & 0xFFFF] + Pairs[(Low >> 16) & 0xFFFF] + Pairs[(Low >> 32) & 0xFFFF] + Pairs[Low >> 48];
    B += Pairs[High & 0xFFFF] + Pairs[(High >> 16) & 0xFFFF] + Pairs[(High >> 32) & 0xFFFF] + Pairs[High >> 48];
    I += 16;
  }
#endif
  while (I + 8 <= Last + 1) {
    std::uint64_t Word;
    std::memcpy(&Word, Base + I, sizeof Word);
    const std::uint64_t Below14 = (Word - Ones * 14) & ~Word & Highs;
    if (Below14 == 0) {
      A += Pairs[Word & 0xFFFF] + Pairs[(Word >> 16) & 0xFFFF];
      B += Pairs[(Word >> 32) & 0xFFFF] + Pairs[Word >> 48];
      I += 8;
      continue;
    }
    const std::int32_t J = I + std::countr_zero(Below14) / 8;  // exact, as in FindRunStop
    for (; I < J; ++I) A += Widths[Base[I]];
    if (Classes.StopsRun[Base[J]]) {
      Width += A + B;
      return J;
    }
    A += Widths[Base[J]];
    I = J + 1;
  }
  for (; I <= Last && !Classes.StopsRun[Base[I]]; ++I) A += Widths[Base[I]];
  Width += A + B;
  return I;
}

// Width of eight bytes held in Word (no LF, FF, CR or TAB among them).
std::int64_t WordWidth(std::uint64_t Word, const TLayoutMetrics& M) {
  if (M.UniformWidth) return std::int64_t{8} * M.UniformWidth;
  if (M.PairWidths)
    return M.PairWidths[Word & 0xFFFF] + M.PairWidths[(Word >> 16) & 0xFFFF] + M.PairWidths[(Word >> 32) & 0xFFFF] +
           M.PairWidths[Word >> 48];
  std::int64_t W = 0;
  for (int Shift = 0; Shift < 64; Shift += 8) W += M.Widths[(Word >> Shift) & 0xFF];
  return W;
}

// Under a width limit: takes words of eight bytes from Base[I] while none of
// their bytes is below 14 (LF, FF, CR and TAB are) and the whole word fits.
// No width is negative, so each byte of such a word fits on its own as well,
// and spaces and hyphens can wait: only the last one taken matters for the
// break point. Returns the index of the first byte not taken.
std::int32_t TakeFittingWords(const unsigned char* Base, std::int32_t BasePos, std::int32_t I, std::int32_t Last,
                              std::int64_t Limit, const TLayoutMetrics& M, TScanState& St) {
  constexpr std::uint64_t Ones = 0x0101010101010101ull, Highs = 0x8080808080808080ull;
  const std::int32_t Run = I;
  std::int64_t Width = St.Width;
  while (I + 8 <= Last + 1) {
    std::uint64_t Word;
    std::memcpy(&Word, Base + I, sizeof Word);
    if ((Word - Ones * 14) & ~Word & Highs) break;
    const std::int64_t Next = Width + WordWidth(Word, M);
    if (Next > Limit) break;
    Width = Next;
    I += 8;
  }
  if (I == Run) return I;
  St.Count += I - Run;
  St.Width = Width;
  std::int32_t K = I - 1;
  while (K >= Run && Classes.Of[Base[K]] != bcBreak) --K;
  if (K >= Run) {
    St.BreakPos = BasePos + K + 1;
    St.BreakCount = St.Count - (I - 1 - K);
    St.BreakWidth = St.Width - SumWidths(Base + K + 1, I - 1 - K, M.Widths);
  }
  return I;
}
}  // namespace

std::int64_t TLinesBuffer::NextTabStop(std::int64_t Width, std::int32_t& TabIndex, std::int32_t DefaultTab,
                                       std::int32_t TabCount, const std::int32_t* TabStops) {
  while (TabIndex < TabCount) {
    const std::int32_t Stop = TabStops[TabIndex++];
    if (Stop > Width) return Stop;
  }
  const std::int64_t Step = std::max(DefaultTab, 1);
  return (Width / Step + 1) * Step;
}

TLinesBuffer::~TLinesBuffer() {
  if (Canvas_) Canvas_->SetFontChangeHandler(nullptr);
}

void TLinesBuffer::SetCanvas(TTextCanvas* C) {
  if (Canvas_) Canvas_->SetFontChangeHandler(nullptr);
  FontInfo_ = 0;
  Canvas_ = C;
  CodePointWidths_.SetCanvas(C);
  if (C) {
    FontInfo_ = fiCanvas;
    C->SetFontChangeHandler([this] { FontChanged(); });
  }
}

void TLinesBuffer::FontChanged() {
  InvalidateFontInfo();
  CodePointWidths_.Clear();
}

void TLinesBuffer::SetMode(TlbModes M) {
  Mode_ = M;
  InvalidateFontInfo();
}

void TLinesBuffer::SetOutputDevice(TOutputDevice D) {
  OutputDevice_ = D;
  InvalidateFontInfo();
}

void TLinesBuffer::SetTabPositions(const std::vector<double>& Inches) {
  TabCount_ = static_cast<std::int32_t>(std::min<std::size_t>(Inches.size(), MaxTabStops));
  std::copy_n(Inches.begin(), TabCount_, TabPositions_.begin());
  FontInfo_ &= static_cast<std::uint8_t>(~fiTabs);
}

bool TLinesBuffer::EnsureFontInfo(std::uint8_t Needed) {
  const auto Missing = static_cast<std::uint8_t>(Needed & ~FontInfo_);
  if (Missing == 0) return true;
  if ((Missing & fiCanvas) || !Canvas_) return false;
  if ((Missing & fiWidths) || ((Missing & fiTabs) && !(FontInfo_ & fiWidths))) {
    if (!Canvas_->GetCharWidths(DisplayWidths_)) throw ECharWidthError(TextMessages::CharWidthFailed);
    DisplayAverageWidth_ = Canvas_->AverageCharWidth();
    // No printer on this platform: the display values are the active ones.
    ActiveWidths_ = DisplayWidths_;
    ActiveAverageWidth_ = DisplayAverageWidth_;
    UniformWidth_ = ActiveWidths_['a'];
    for (int B = 0; B < 256; ++B)
      if (!Classes.StopsRun[static_cast<std::size_t>(B)] && ActiveWidths_[static_cast<std::size_t>(B)] != UniformWidth_)
        UniformWidth_ = 0;
    NoNegativeWidth_ = std::none_of(ActiveWidths_.begin(), ActiveWidths_.end(), [](std::int32_t W) { return W < 0; });
    BuildPairWidths();
    FontInfo_ |= fiWidths;
  }
  if (Missing & fiTabs) {
    const std::int32_t Dpi = Canvas_->PixelsPerInchX();
    for (std::int32_t I = 0; I < TabCount_; ++I)
      DisplayTabStops_[static_cast<std::size_t>(I)] =
          static_cast<std::int32_t>(std::lround(TabPositions_[static_cast<std::size_t>(I)] * Dpi));
    DisplayDefaultTab_ = Canvas_->DefaultTabWidth();
    ActiveTabStops_ = DisplayTabStops_;
    ActiveDefaultTab_ = DisplayDefaultTab_;
    FontInfo_ |= fiTabs;
  }
  return true;
}

void TLinesBuffer::BuildPairWidths() {
  // Worth its 128 KiB only for a proportional font whose widths all fit
  // in 15 bits, so that a pair's sum fits in 16.
  const bool Small =
      std::all_of(ActiveWidths_.begin(), ActiveWidths_.end(), [](std::int32_t W) { return W >= 0 && W < 0x8000; });
  if (UniformWidth_ || !Small) {
    PairWidths_ = {};
    return;
  }
  if (!PairWidths_.empty() && PairSource_ == ActiveWidths_) return;  // a new text in the same font
  PairSource_ = ActiveWidths_;
  PairWidths_.resize(256 * 256);
  for (std::size_t Hi = 0; Hi < 256; ++Hi)
    for (std::size_t Lo = 0; Lo < 256; ++Lo)
      PairWidths_[Hi * 256 + Lo] = static_cast<std::uint16_t>(ActiveWidths_[Lo] + ActiveWidths_[Hi]);
}

void TLinesBuffer::RequireFontInfo(std::uint8_t Needed) {
  if (!EnsureFontInfo(Needed)) throw EFontInfoError(TextMessages::FontInfoMissing);
}

std::int32_t TLinesBuffer::ActualCharWidth() {
  if (!EnsureFontInfo(fiCanvas | fiWidths)) throw EInternalError(TextMessages::ActualWidthMissing);
  return ActiveAverageWidth_;
}

std::int32_t TLinesBuffer::AverageCharWidth() {
  if (!EnsureFontInfo(fiCanvas | fiWidths)) throw EInternalError(TextMessages::AverageWidthMissing);
  return DisplayAverageWidth_;
}

std::int32_t TLinesBuffer::PrinterAverageCharWidth() {
  if (!EnsureFontInfo(fiCanvas | fiWidths)) throw EInternalError(TextMessages::PrinterWidthMissing);
  return ActiveAverageWidth_;  // the display stands in for the absent printer
}

std::int32_t TLinesBuffer::CharWidth(unsigned char Ch) {
  if (!EnsureFontInfo(fiCanvas | fiWidths)) return 1;
  return std::max(1, DisplayWidths_[Ch]);
}

bool TLinesBuffer::ScanLine(const unsigned char* Base, std::int32_t BasePos, std::int32_t& Offset, std::int32_t Last,
                            std::int64_t Limit, bool WordWrap, TScanState& St, const TLayoutMetrics& M) {
  const std::int32_t* Widths = M.Widths;
  // The state lives in a local copy while scanning and is stored once on the way out.
  TScanState S = St;
  auto Finish = [&](std::int32_t NewOffset, bool Ended) {
    St = S;
    Offset = NewOffset;
    return Ended;
  };
  for (std::int32_t I = Offset; I <= Last; ++I) {
    if (Limit == 0) {
      // Without a limit ordinary bytes need no test: measure a whole run at once.
      const std::int32_t Run = I;
      if (M.UniformWidth) {
        I = FindRunStop(Base, I, Last);
        S.Width += std::int64_t{I - Run} * M.UniformWidth;
      } else if (M.PairWidths) {
        I = SumToRunStop(Base, I, Last, Widths, M.PairWidths, S.Width);
      } else {
        I = FindRunStop(Base, I, Last);
        S.Width += SumWidths(Base + Run, I - Run, Widths);
      }
      S.Count += I - Run;
    } else {
      // Whole words that fit need no test per byte; then ordinary
      // bytes that fit, and the first that does not goes the long way below.
      if (M.NoNegativeWidth) I = TakeFittingWords(Base, BasePos, I, Last, Limit, M, S);
      const std::int32_t Run = I;
      for (; I <= Last && Classes.Of[Base[I]] == bcOrdinary; ++I) {
        const std::int64_t Next = S.Width + Widths[Base[I]];
        if (Next > Limit) break;
        S.Width = Next;
      }
      S.Count += I - Run;
    }
    if (I > Last) break;
    const unsigned char B = Base[I];
    const std::uint8_t Class = Classes.Of[B];
    if (Class == bcLineFeed) return Finish(I + 1, true);
    if (Class == bcFormFeed) {
      if (S.Count > 0) return Finish(I, true);
      S.Count = 1;  // a form feed alone forms a line
      S.Width += Widths[B];
      return Finish(I + 1, true);
    }
    if (Class == bcReturn && I < Last && Base[I + 1] == '\n') return Finish(I + 2, true);
    const std::int64_t Before = S.Width;
    ++S.Count;
    bool Test = true;
    if (Class == bcBreak) {
      S.Width += Widths[B];
      S.BreakPos = BasePos + I + 1;
      S.BreakWidth = S.Width;
      S.BreakCount = S.Count;
      Test = !WordWrap;
    } else if (Class == bcTab) {
      S.Width = NextTabStop(S.Width, S.TabIndex, M.DefaultTab, M.TabCount, M.TabStops);
    } else {
      S.Width += Widths[B];
    }
    if (Test && Limit != 0 && S.Width > Limit) {
      // The first byte of a line is taken even when it does not fit;
      // otherwise a narrow width would make empty lines forever.
      if (WordWrap && S.Count == 1) return Finish(I + 1, true);
      S.Width = Before;
      --S.Count;
      if (WordWrap && S.BreakPos >= 0) {
        S.Width = S.BreakWidth;
        S.Count = S.BreakCount;
        return Finish(S.BreakPos - BasePos, true);
      }
      return Finish(I, true);
    }
  }
  return Finish(Last + 1, false);
}

TLayoutMetrics TLinesBuffer::Metrics() {
  return {ActiveWidths_.data(),
          ActiveDefaultTab_,
          TabCount_,
          ActiveTabStops_.data(),
          UniformWidth_,
          NoNegativeWidth_,
          PairWidths_.empty() ? nullptr : PairWidths_.data(),
          Utf8_ ? &CodePointWidths_ : nullptr};
}

bool TLinesBuffer::ScanText(std::int32_t& Pos, std::int32_t End, std::int64_t Limit, bool WordWrap, TScanState& St) {
  const TLayoutMetrics Metrics = this->Metrics();
  while (Pos < End) {
    // The current window serves without a call when it holds Pos.
    const auto* P = reinterpret_cast<const unsigned char*>(WindowStart_ && Pos >= WindowPos_ &&
                                                                   Pos <= WindowPos_ + (WindowEnd_ - WindowStart_)
                                                               ? WindowStart_ + (Pos - WindowPos_)
                                                               : GetCharPtr(Pos));
    const auto Available = static_cast<std::int32_t>(reinterpret_cast<const unsigned char*>(WindowEnd_) - P) + 1;
    std::int32_t Last = std::min(Available, End - Pos) - 1;
    if (Utf8_ && Last + 1 < End - Pos) {
      // A UTF-8 character the window's end cuts is read whole on its own.
      const auto Cut = static_cast<std::int32_t>(Utf8CutStart(reinterpret_cast<const char*>(P), std::size_t(Last) + 1));
      if (Cut == 0) {
        if (ScanCutCharacter(Pos, End, Limit, WordWrap, St, Metrics)) return true;
        continue;
      }
      Last = Cut - 1;
    }
    // A CR that ends the window is decided with the byte after it in view:
    // where the window happens to end must not change the layout.
    const bool CrAtEdge = P[Last] == '\r' && Pos + Last + 1 < End;
    const std::int32_t ScanLast = CrAtEdge ? Last - 1 : Last;
    std::int32_t Offset = 0;
    if (ScanLast >= 0 && (Utf8_ ? ScanLineUtf8(P, Pos, Offset, ScanLast, Limit, WordWrap, St, Metrics)
                                : ScanLine(P, Pos, Offset, ScanLast, Limit, WordWrap, St, Metrics))) {
      Pos += Offset;
      return true;
    }
    Pos += ScanLast + 1;
    if (CrAtEdge && ScanEdgeReturn(Pos, Limit, WordWrap, St, Metrics)) return true;
  }
  return false;
}

// The CR at Pos, the last byte of a window, with more text after it: with a
// LF it ends the line, else it is laid out as any byte. True: the line ends
// at Pos.
bool TLinesBuffer::ScanEdgeReturn(std::int32_t& Pos, std::int64_t Limit, bool WordWrap, TScanState& St,
                                  const TLayoutMetrics& Metrics) {
  if (ByteAt(Pos + 1) == '\n') {
    Pos += 2;
    return true;
  }
  static constexpr unsigned char Return = '\r';
  std::int32_t Offset = 0;
  const bool Ended = ScanLine(&Return, Pos, Offset, 0, Limit, WordWrap, St, Metrics);
  Pos += Ended ? Offset : 1;
  return Ended;
}

bool TLinesBuffer::NextLine(std::int32_t& Pos, std::int64_t& Width, std::int32_t& Count) {
  Width = 0;
  Count = 0;
  if (Pos >= Size_) return false;
  if ((FontInfo_ & AllFontInfo) != AllFontInfo) RequireFontInfo(AllFontInfo);
  TScanState St;
  Pos = std::max(Pos, 0);
  const bool Ended = ScanText(Pos, Size_, MaxWidth_, true, St);
  Width = St.Width;
  Count = St.Count;
  if (!Ended) Pos = Size_;
  return Ended;
}

void TLinesBuffer::LineStart(std::int32_t& Pos) {
  // The line holding the byte before Pos begins after the nearest LF
  // before that byte (the LF that ends it does not count).
  std::int32_t P = std::min(Pos, Size_) - 2;
  while (P >= 0) {
    const char* W = GetCharPtr(P);
    const auto Back = static_cast<std::int32_t>(W - WindowStart_);
    for (std::int32_t I = 0; I <= Back; ++I, --P, --W)
      if (*W == '\n') {
        Pos = P + 1;
        return;
      }
  }
  Pos = 0;
}

std::int64_t TLinesBuffer::TextWidth(std::int32_t FromPos, std::int32_t ToPos) {
  RequireFontInfo(AllFontInfo);
  TScanState St;
  std::int32_t Pos = std::max(FromPos, 0);
  ScanText(Pos, std::min(ToPos, Size_), 0, false, St);
  return St.Width;
}

bool TLinesBuffer::AdvanceToWidth(std::int32_t& Pos, std::int64_t Limit, std::int64_t& Width) {
  Width = 0;
  if (Limit == 0) return true;
  RequireFontInfo(AllFontInfo);
  TScanState St;
  const std::int32_t Start = std::max(Pos, 0);
  std::int32_t P = Start;
  ScanText(P, Size_, Limit, false, St);
  if (St.Count == 1 && Start < Size_ && ByteAt(Start) == '\f') St.Count = 0;  // a page break is not text
  Pos = Start + St.Count;
  Width = St.Width;
  return true;
}

void TLinesBuffer::DrawText(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos) {
  static const std::vector<TStyleRun> Plain;
  DrawText(X, Y, Count, Pos, Plain);
}

void TLinesBuffer::DrawText(std::int64_t X, std::int32_t Y, std::int32_t Count, std::int32_t Pos,
                            const std::vector<TStyleRun>& Styles) {
  RequireFontInfo(AllFontInfo);
  const std::int64_t Origin = X;  // tabs align to the line's starting X in every piece
  const std::int64_t Right = Canvas_->DrawWidth();
  std::int32_t TabIndex = 0;
  if (Pos < 0) return;
  Count = std::min(Count, Size_ - Pos);
  if (Utf8_) return DrawTextUtf8(X, Y, Count, Pos, Styles);
  // The style of each byte of a piece, from the run holding it on.
  const auto PieceStyles = [&](std::int32_t From, std::int32_t N) {
    PieceStyles_.resize(static_cast<std::size_t>(N));
    auto Run = std::upper_bound(Styles.begin(), Styles.end(), From,
                                [](std::int32_t P, const TStyleRun& R) { return P < R.End; });
    for (std::int32_t I = 0; I < N; ++I) {
      while (Run != Styles.end() && Run->End <= From + I) ++Run;
      PieceStyles_[static_cast<std::size_t>(I)] = Run == Styles.end() ? 0 : Run->Style;
    }
    return PieceStyles_.data();
  };
  // Runs left of the canvas are only measured; the first run right of it
  // ends the drawing (a long line is not drawn whole for one row).
  const auto Draw = [&](std::int64_t RunX, std::int64_t RunEnd, const char* Text, std::int32_t N, std::int32_t At) {
    if (N <= 0 || RunEnd <= 0 || RunX >= Right) return;
    const auto Left = static_cast<std::int32_t>(std::max<std::int64_t>(RunX, INT32_MIN));
    if (Styles.empty())
      Canvas_->DrawText(Left, Y, Text, N);
    else
      Canvas_->DrawStyledText(Left, Y, Text, N, PieceStyles(At, N));
  };
  while (Count > 0 && X < Right) {
    const char* P = GetCharPtr(Pos);
    const auto Piece = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(Count, WindowEnd_ - P + 1));
    std::int32_t RunStart = 0;
    std::int64_t RunX = X;
    for (std::int32_t I = 0; I < Piece; ++I) {
      const auto B = static_cast<unsigned char>(P[I]);
      if (B != '\t') {
        X += DisplayWidths_[B];
        continue;
      }
      Draw(RunX, X, P + RunStart, I - RunStart, Pos + RunStart);
      X = Origin + NextTabStop(X - Origin, TabIndex, DisplayDefaultTab_, TabCount_, DisplayTabStops_.data());
      RunStart = I + 1;
      RunX = X;
    }
    Draw(RunX, X, P + RunStart, Piece - RunStart, Pos + RunStart);
    Pos += Piece;
    Count -= Piece;
  }
}

bool TLinesBuffer::DoSearchStatus(std::int32_t Done) {
  bool Cancelled = false;
  if (OnSearchStatus) OnSearchStatus(Done, Cancelled);
  return Cancelled;
}

bool TLinesBuffer::IsBreakByte(char B) { return Classes.Of[static_cast<unsigned char>(B)] == bcBreak; }

}  // namespace vesnor
