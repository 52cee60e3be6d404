// The lexer is one state machine over bytes. Where text runs on (text,
// values, comments, code) it looks for the next byte that matters many
// bytes at a time; elsewhere it takes one byte per step.
//
// Some bytes get their kind only from what follows them: "<" is a tag
// before a letter and text before a blank, "<!DOC" is a doctype only when
// "TYPE" follows. Such a stretch is pending: the state says how long it is
// (PendingLength), it keeps the kind of what came before it, and when the
// byte that decides arrives the stretch is marked with its kind, back from
// where it began. Marks are kind changes ("from here on, kind K"), never
// one per byte.
#include "syntax/HTMLLexer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vesnor {

namespace {

using TPos = std::ptrdiff_t;  // a mark may fall before the range (a stretch pending from before it)

enum TByteClass : std::uint8_t {
  ccSpace = 1,  // HTML's blanks: tab, line feed, form feed, carriage return, space
  ccAlpha = 2,  // ASCII letters
  ccDigit = 4,
  ccHex = 8,
  ccTagNameStop = 16,   // ends a tag name: a blank, "/", ">"
  ccAttrNameStop = 32,  // ends an attribute name: a blank, "/", ">", "="
  ccUnquotedStop = 64,  // ends an unquoted value or stops in it: a blank, "&", ">"
};

constexpr std::array<std::uint8_t, 256> MakeClasses() {
  std::array<std::uint8_t, 256> T{};
  for (const unsigned char C : {'\t', '\n', '\f', '\r', ' '})
    T[C] |= ccSpace | ccTagNameStop | ccAttrNameStop | ccUnquotedStop;
  for (int C = 'a'; C <= 'z'; ++C) T[C] |= ccAlpha;
  for (int C = 'A'; C <= 'Z'; ++C) T[C] |= ccAlpha;
  for (int C = '0'; C <= '9'; ++C) T[C] |= ccDigit | ccHex;
  for (int C = 'a'; C <= 'f'; ++C) T[C] |= ccHex;
  for (int C = 'A'; C <= 'F'; ++C) T[C] |= ccHex;
  T['/'] |= ccTagNameStop | ccAttrNameStop;
  T['>'] |= ccTagNameStop | ccAttrNameStop | ccUnquotedStop;
  T['='] |= ccAttrNameStop;
  T['&'] |= ccUnquotedStop;
  return T;
}
constexpr std::array<std::uint8_t, 256> Classes = MakeClasses();

bool Is(unsigned char C, std::uint8_t Class) { return (Classes[C] & Class) != 0; }

// The first index from I below End whose byte has one of Class, or End.
std::size_t SkipUntil(const unsigned char* P, std::size_t I, std::size_t End, std::uint8_t Class) {
  while (I < End && !Is(P[I], Class)) ++I;
  return I;
}

std::size_t SkipWhile(const unsigned char* P, std::size_t I, std::size_t End, std::uint8_t Class) {
  while (I < End && Is(P[I], Class)) ++I;
  return I;
}

std::size_t FindByte(const unsigned char* P, std::size_t I, std::size_t End, unsigned char B) {
  const void* Hit = std::memchr(P + I, B, End - I);
  return Hit ? static_cast<std::size_t>(static_cast<const unsigned char*>(Hit) - P) : End;
}

// Eight bytes at a time: a byte of W ^ (B repeated) is zero where W holds B,
// and the lowest flag of ZeroBytes marks the first such byte exactly.
constexpr std::uint64_t Ones = 0x0101010101010101ull;
std::uint64_t ZeroBytes(std::uint64_t W) { return (W - Ones) & ~W & (Ones << 7); }

// The first index from I below End whose byte is A or B, or End.
inline std::size_t FindEither(const unsigned char* P, std::size_t I, std::size_t End, unsigned char A,
                              unsigned char B) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t RepA = Ones * A, RepB = Ones * B;
    auto Hits = [&](std::size_t At) {
      std::uint64_t W;
      std::memcpy(&W, P + At, 8);
      return ZeroBytes(W ^ RepA) | ZeroBytes(W ^ RepB);
    };
    for (; I + 8 <= End; I += 8)
      if (const std::uint64_t Hit = Hits(I)) return I + static_cast<std::size_t>(std::countr_zero(Hit) >> 3);
  }
  while (I < End && P[I] != A && P[I] != B) ++I;
  return I;
}

constexpr std::string_view DoctypeWord = "doctype";  // after "<!", any case
constexpr std::string_view CDataWord = "[CDATA[";    // after "<!", exactly
constexpr std::string_view ScriptWord = "script";

bool IsCharRefMode(THTMLMode M) { return M >= hmCharRef && M <= hmHexRef; }
bool IsValueMode(THTMLMode M) { return M == hmValueDouble || M == hmValueSingle || M == hmValueUnquoted; }
bool IsScriptMode(THTMLMode M) { return M >= hmScript && M <= hmScriptDoubleEnd; }

// The kind of the bytes a content or value mode holds.
THTMLKind BodyKind(THTMLMode M, THTMLRawElement Element) {
  if (IsValueMode(M)) return hkAttrValue;
  if (M == hmScript || M == hmScriptEscaped) return hkCode;
  if (M == hmRawText) return Element == reStyle ? hkCode : hkText;
  return hkText;
}

// How many bytes before the next one are pending (see above).
std::size_t PendingLength(const THTMLLexState& S) {
  switch (S.Mode) {
    case hmTagOpen:
    case hmCharRef:
    case hmRawLessThan:
      return 1;
    case hmEndTagOpen:
    case hmDeclOpen:
    case hmNumRef:
      return 2;
    case hmDeclDash:
    case hmHexRefStart:
      return 3;
    case hmDeclDoctype:
    case hmDeclCData:
    case hmRawEndTag:
      return 2u + S.Match;
    default:
      return 0;
  }
}

// Marks become runs: a mark where the last run begins replaces its kind,
// and a mark of the kind already running adds nothing.
class TRunSink {
 public:
  explicit TRunSink(std::vector<THTMLRun>& Runs) : Runs(Runs) {}
  void Mark(TPos Pos, THTMLKind Kind) {
    const auto At = static_cast<std::int32_t>(std::max<TPos>(Pos, 0));
    if (!Runs.empty() && Runs.back().Start == At) {
      Runs.back().Kind = Kind;
      if (Runs.size() > 1 && Runs[Runs.size() - 2].Kind == Kind) Runs.pop_back();
      return;
    }
    if (Runs.empty() || Runs.back().Kind != Kind) Runs.push_back({At, 0, Kind});
  }
  void TagStart(TPos, bool) {}
  void TagNameEnd(TPos) {}
  void TagEnd(TPos, bool) {}
  // Runs end where the next begins; what begins at or after End goes.
  void Finish(std::size_t End) {
    const auto Limit = static_cast<std::int32_t>(End);
    while (!Runs.empty() && Runs.back().Start >= Limit) Runs.pop_back();
    for (std::size_t I = 0; I < Runs.size(); ++I)
      Runs[I].Length = (I + 1 < Runs.size() ? Runs[I + 1].Start : Limit) - Runs[I].Start;
  }

 private:
  std::vector<THTMLRun>& Runs;
};

// Looking past a range's end: only marks inside the range count.
class TAheadSink {
 public:
  TAheadSink(TRunSink& Out, std::size_t End) : Out(Out), End(static_cast<TPos>(End)) {}
  void Mark(TPos Pos, THTMLKind Kind) {
    if (Pos < End) Out.Mark(Pos, Kind);
  }
  void TagStart(TPos, bool) {}
  void TagNameEnd(TPos) {}
  void TagEnd(TPos, bool) {}

 private:
  TRunSink& Out;
  TPos End;
};

class TNoSink {
 public:
  void Mark(TPos, THTMLKind) {}
  void TagStart(TPos, bool) {}
  void TagNameEnd(TPos) {}
  void TagEnd(TPos, bool) {}
};

class TTagSink {
 public:
  explicit TTagSink(THTMLTagListener& Listener) : Listener(Listener) {}
  void Mark(TPos, THTMLKind) {}
  void TagStart(TPos NamePos, bool Closing) { Listener.TagStart(NamePos, Closing); }
  void TagNameEnd(TPos Pos) { Listener.TagNameEnd(Pos); }
  void TagEnd(TPos Pos, bool SelfClosing) { Listener.TagEnd(Pos, SelfClosing); }

 private:
  THTMLTagListener& Listener;
};

template <class TSink>
class TMachine {
 public:
  TMachine(const unsigned char* Text, THTMLLexState& State, TSink& Out) : P(Text), S(State), Out(Out) {}

  // Consumes the bytes from I up to End.
  void Run(std::size_t I, std::size_t End);
  // Marks a stretch still pending at End as if the text ended there.
  void ResolveAtEnd(std::size_t End) {
    if (S.Mode == hmDeclOpen || S.Mode == hmDeclDash || S.Mode == hmDeclDoctype || S.Mode == hmDeclCData)
      Out.Mark(static_cast<TPos>(End - PendingLength(S)), hkComment);
  }

 private:
  void EnterData(std::size_t Pos) {
    S = THTMLLexState{};
    Out.Mark(static_cast<TPos>(Pos), hkText);
  }
  void BeginTagName(TPos NamePos, bool Closing) {
    Out.Mark(NamePos - (Closing ? 2 : 1), hkTag);
    Out.Mark(NamePos, hkTagName);
    Out.TagStart(NamePos, Closing);
    S = THTMLLexState{hmTagName, hmData, reNone, 0};
  }
  // The ">" at I ends the tag; a start tag's element decides what follows.
  void CloseTag(std::size_t I, bool SelfClosing);
  // A blank, "/" or ">" at I after a part of a tag.
  void AfterTagPart(std::size_t I, unsigned char C) {
    if (C == '>')
      CloseTag(I, false);
    else
      S.Mode = C == '/' ? hmSelfClosing : hmBeforeAttrName;
  }
  void BeginBogusComment(std::size_t Start) {
    Out.Mark(static_cast<TPos>(Start), hkComment);
    S = THTMLLexState{hmBogusComment, hmData, reNone, 0};
  }
  void StartCharRef(THTMLMode Context) {
    S.Mode = hmCharRef;
    S.Return = Context;
  }
  // The reference ends before I: what follows is of its context's kind again.
  void EndCharRef(std::size_t I) {
    Out.Mark(static_cast<TPos>(I), BodyKind(S.Return, S.Element));
    FallBack();
  }
  // Back to the mode in Return; the pending bytes keep its kind.
  void FallBack() {
    S.Mode = S.Return;
    S.Return = hmData;
    S.Match = 0;
  }
  void RawEndTag(std::size_t& I, unsigned char C);
  // One byte decides: when Taken it is read and Then follows, else it is
  // read again in Otherwise.
  void Either(std::size_t& I, bool Taken, THTMLMode Then, THTMLMode Otherwise) {
    if (Taken) {
      S.Mode = Then;
      ++I;
    } else {
      S.Mode = Otherwise;
    }
  }

  const unsigned char* P;
  THTMLLexState& S;
  TSink& Out;
};

template <class TSink>
void TMachine<TSink>::CloseTag(std::size_t I, bool SelfClosing) {
  Out.TagEnd(static_cast<TPos>(I + 1), SelfClosing);
  const auto After = static_cast<TPos>(I + 1);
  switch (S.Element) {
    case reScript:
      S = THTMLLexState{hmScript, hmData, reScript, 0};
      Out.Mark(After, hkCode);
      break;
    case reStyle:
    case reXmp:
      S = THTMLLexState{hmRawText, hmData, S.Element, 0};
      Out.Mark(After, S.Element == reStyle ? hkCode : hkText);
      break;
    case reTitle:
    case reTextarea:
      S = THTMLLexState{hmRCData, hmData, S.Element, 0};
      Out.Mark(After, hkText);
      break;
    case rePlaintext:
      S = THTMLLexState{hmPlainText, hmData, reNone, 0};
      Out.Mark(After, hkText);
      break;
    case reNone:
      EnterData(I + 1);
      break;
  }
}

template <class TSink>
void TMachine<TSink>::RawEndTag(std::size_t& I, unsigned char C) {
  const std::string_view Name = RawElementName(S.Element);
  if (S.Match == Name.size() && Is(C, ccTagNameStop)) {
    // The element's own end tag: "</" and its name were pending as its content.
    const auto NamePos = static_cast<TPos>(I - S.Match);
    BeginTagName(NamePos, true);  // the tag name mode takes the blank, "/" or ">"
  } else if (S.Match < Name.size() && LowerAscii(C) == static_cast<unsigned char>(Name[S.Match])) {
    ++S.Match;
    ++I;
  } else {
    FallBack();
  }
}

template <class TSink>
void TMachine<TSink>::Run(std::size_t I, const std::size_t End) {
  while (I < End) {
    const unsigned char C = P[I];
    switch (S.Mode) {
      case hmData:
        I = FindEither(P, I, End, '<', '&');
        if (I == End) return;
        if (P[I] == '<')
          S.Mode = hmTagOpen;
        else
          StartCharRef(hmData);
        ++I;
        break;
      case hmTagOpen:
        if (Is(C, ccAlpha)) {
          BeginTagName(static_cast<TPos>(I), false);
          S.Element = NextRawCandidate(reNone, 0, C);
          S.Match = S.Element != reNone ? 1 : 0;
          ++I;
        } else if (C == '/') {
          S.Mode = hmEndTagOpen;
          ++I;
        } else if (C == '!') {
          S.Mode = hmDeclOpen;
          ++I;
        } else if (C == '?') {
          BeginBogusComment(I - 1);
          ++I;
        } else {
          S.Mode = hmData;  // the "<" was text
        }
        break;
      case hmEndTagOpen:
        if (Is(C, ccAlpha)) {
          BeginTagName(static_cast<TPos>(I), true);
          ++I;
        } else if (C == '>') {
          // "</>": a browser drops it; it shows as a tag.
          Out.Mark(static_cast<TPos>(I - 2), hkTag);
          EnterData(++I);
        } else {
          BeginBogusComment(I - 2);
        }
        break;
      case hmTagName: {
        std::size_t J = I;
        while (S.Element != reNone && J < End && !Is(P[J], ccTagNameStop)) {
          S.Element = NextRawCandidate(S.Element, S.Match, P[J++]);
          S.Match = S.Element != reNone ? static_cast<std::uint8_t>(S.Match + 1) : 0;
        }
        I = SkipUntil(P, J, End, ccTagNameStop);
        if (I == End) return;
        Out.TagNameEnd(static_cast<TPos>(I));
        if (S.Element != reNone && S.Match != RawElementName(S.Element).size()) S.Element = reNone;
        S.Match = 0;
        Out.Mark(static_cast<TPos>(I), hkTag);
        AfterTagPart(I, P[I]);
        ++I;
        break;
      }
      case hmBeforeAttrName:
      case hmAfterAttrName:
        I = SkipWhile(P, I, End, ccSpace);
        if (I == End) return;
        if (P[I] == '=' && S.Mode == hmAfterAttrName) {
          S.Mode = hmBeforeAttrValue;
        } else if (P[I] == '/' || P[I] == '>') {
          AfterTagPart(I, P[I]);
        } else {
          Out.Mark(static_cast<TPos>(I), hkAttrName);  // before a name, even "=" begins one
          S.Mode = hmAttrName;
        }
        ++I;
        break;
      case hmAttrName:
        I = SkipUntil(P, I, End, ccAttrNameStop);
        if (I == End) return;
        Out.Mark(static_cast<TPos>(I), hkTag);
        if (P[I] == '=')
          S.Mode = hmBeforeAttrValue;
        else if (Is(P[I], ccSpace))
          S.Mode = hmAfterAttrName;
        else
          AfterTagPart(I, P[I]);
        ++I;
        break;
      case hmBeforeAttrValue:
        I = SkipWhile(P, I, End, ccSpace);
        if (I == End) return;
        if (P[I] == '>') {
          CloseTag(I++, false);
        } else {
          Out.Mark(static_cast<TPos>(I), hkAttrValue);
          if (P[I] == '"' || P[I] == '\'')
            S.Mode = P[I++] == '"' ? hmValueDouble : hmValueSingle;
          else
            S.Mode = hmValueUnquoted;  // which takes this byte
        }
        break;
      case hmValueDouble:
      case hmValueSingle: {
        const unsigned char Quote = S.Mode == hmValueDouble ? '"' : '\'';
        I = FindEither(P, I, End, Quote, '&');
        if (I == End) return;
        if (P[I] == '&') {
          StartCharRef(S.Mode);
        } else {
          S.Mode = hmAfterValue;
          Out.Mark(static_cast<TPos>(I + 1), hkTag);
        }
        ++I;
        break;
      }
      case hmValueUnquoted:
        I = SkipUntil(P, I, End, ccUnquotedStop);
        if (I == End) return;
        if (P[I] == '&') {
          StartCharRef(hmValueUnquoted);
        } else {
          Out.Mark(static_cast<TPos>(I), hkTag);
          AfterTagPart(I, P[I]);
        }
        ++I;
        break;
      case hmAfterValue:
        if (Is(C, ccSpace) || C == '/' || C == '>')
          AfterTagPart(I++, C);
        else
          S.Mode = hmBeforeAttrName;  // an attribute name right after the quote
        break;
      case hmSelfClosing:
        if (C == '>')
          CloseTag(I++, true);
        else
          S.Mode = hmBeforeAttrName;
        break;
      case hmDeclOpen:
        if (C == '-') {
          S.Mode = hmDeclDash;
        } else if (LowerAscii(C) == 'd' || C == '[') {
          S.Mode = C == '[' ? hmDeclCData : hmDeclDoctype;
          S.Match = 1;
        } else {
          BeginBogusComment(I - 2);
          break;
        }
        ++I;
        break;
      case hmDeclDash:
        if (C != '-') {
          BeginBogusComment(I - 3);
          break;
        }
        Out.Mark(static_cast<TPos>(I - 3), hkComment);
        S.Mode = hmCommentStart;
        ++I;
        break;
      case hmDeclDoctype:
      case hmDeclCData: {
        const bool Doctype = S.Mode == hmDeclDoctype;
        const std::string_view Word = Doctype ? DoctypeWord : CDataWord;
        if ((Doctype ? LowerAscii(C) : C) != static_cast<unsigned char>(Word[S.Match])) {
          BeginBogusComment(I - 2 - S.Match);
          break;
        }
        ++I;
        if (++S.Match == Word.size()) {
          Out.Mark(static_cast<TPos>(I - 2 - Word.size()), Doctype ? hkDoctype : hkCData);
          S = THTMLLexState{Doctype ? hmDoctype : hmCData, hmData, reNone, 0};
        }
        break;
      }
      case hmCommentStart:
      case hmCommentStartDash:
        if (C == '>') {
          EnterData(++I);  // "<!-->" and "<!--->" are whole comments
        } else if (C == '-') {
          S.Mode = S.Mode == hmCommentStart ? hmCommentStartDash : hmCommentEnd;
          ++I;
        } else {
          S.Mode = hmComment;
        }
        break;
      case hmComment:
        I = FindByte(P, I, End, '-');
        if (I == End) return;
        S.Mode = hmCommentEndDash;
        ++I;
        break;
      case hmCommentEndDash:
        Either(I, C == '-', hmCommentEnd, hmComment);
        break;
      case hmCommentEnd:
      case hmCommentEndBang:
        if (C == '>') {
          EnterData(++I);
        } else if (C == '!' && S.Mode == hmCommentEnd) {
          S.Mode = hmCommentEndBang;
          ++I;
        } else if (C == '-') {
          S.Mode = S.Mode == hmCommentEnd ? hmCommentEnd : hmCommentEndDash;
          ++I;
        } else {
          S.Mode = hmComment;  // "--" inside a comment ends nothing
        }
        break;
      case hmBogusComment:
      case hmDoctype:
        I = FindByte(P, I, End, '>');
        if (I == End) return;
        EnterData(++I);
        break;
      case hmCData:
        if (C == ']') {
          S.Match = static_cast<std::uint8_t>(std::min(S.Match + 1, 2));
          ++I;
        } else if (C == '>' && S.Match == 2) {
          EnterData(++I);
        } else {
          S.Match = 0;
          I = FindByte(P, I, End, ']');
        }
        break;
      case hmCharRef:
        if (Is(C, ccAlpha)) {
          Out.Mark(static_cast<TPos>(I - 1), hkEntity);
          S.Mode = hmNamedRef;
          ++I;
        } else if (C == '#') {
          S.Mode = hmNumRef;
          ++I;
        } else {
          FallBack();  // a "&" that starts nothing
        }
        break;
      case hmNumRef:
      case hmHexRefStart: {
        const bool Hex = S.Mode == hmHexRefStart;
        if (Is(C, Hex ? ccHex : ccDigit)) {
          Out.Mark(static_cast<TPos>(I - (Hex ? 3 : 2)), hkEntity);
          S.Mode = Hex ? hmHexRef : hmDecRef;
          ++I;
        } else if (!Hex && (C == 'x' || C == 'X')) {
          S.Mode = hmHexRefStart;
          ++I;
        } else {
          FallBack();
        }
        break;
      }
      case hmNamedRef:
      case hmDecRef:
      case hmHexRef: {
        const std::uint8_t Class = S.Mode == hmNamedRef ? ccAlpha | ccDigit : S.Mode == hmDecRef ? ccDigit : ccHex;
        I = SkipWhile(P, I, End, Class);
        if (I == End) return;
        if (P[I] == ';') ++I;
        EndCharRef(I);
        break;
      }
      case hmRCData:
        I = FindEither(P, I, End, '<', '&');
        if (I == End) return;
        if (P[I++] == '&') {
          StartCharRef(hmRCData);
        } else {
          S.Mode = hmRawLessThan;
          S.Return = hmRCData;
        }
        break;
      case hmRawText:
      case hmScript:
        I = FindByte(P, I, End, '<');
        if (I == End) return;
        S.Return = S.Mode;
        S.Mode = hmRawLessThan;
        ++I;
        break;
      case hmPlainText:
        return;
      case hmRawLessThan:
        if (C == '/') {
          S.Mode = hmRawEndTag;
          ++I;
        } else if (C == '!' && S.Return == hmScript) {
          S.Mode = hmScriptBang;
          S.Return = hmData;
          ++I;
        } else if (Is(C, ccAlpha) && S.Return == hmScriptEscaped) {
          S.Mode = hmScriptDoubleStart;  // which reads the letter
          S.Return = hmData;
        } else {
          FallBack();
        }
        break;
      case hmRawEndTag:
        RawEndTag(I, C);
        break;
      case hmScriptBang:
      case hmScriptBangDash:
        Either(I, C == '-', S.Mode == hmScriptBang ? hmScriptBangDash : hmScriptEscapedDashDash, hmScript);
        break;
      case hmScriptEscaped:
      case hmScriptDouble: {
        const bool Double = S.Mode == hmScriptDouble;
        I = FindEither(P, I, End, '-', '<');
        if (I == End) return;
        if (P[I] == '-') {
          S.Mode = Double ? hmScriptDoubleDash : hmScriptEscapedDash;
        } else if (Double) {
          S.Mode = hmScriptDoubleLessThan;
        } else {
          S.Mode = hmRawLessThan;
          S.Return = hmScriptEscaped;
        }
        ++I;
        break;
      }
      case hmScriptEscapedDash:
      case hmScriptEscapedDashDash:
      case hmScriptDoubleDash:
      case hmScriptDoubleDashDash: {
        const bool Double = S.Mode == hmScriptDoubleDash || S.Mode == hmScriptDoubleDashDash;
        const bool DashDash = S.Mode == hmScriptEscapedDashDash || S.Mode == hmScriptDoubleDashDash;
        if (C == '-') {
          S.Mode = Double ? hmScriptDoubleDashDash : hmScriptEscapedDashDash;
        } else if (C == '<') {
          S.Mode = Double ? hmScriptDoubleLessThan : hmRawLessThan;
          if (!Double) S.Return = hmScriptEscaped;
        } else if (C == '>' && DashDash) {
          S.Mode = hmScript;  // "-->" ends the escape
        } else {
          S.Mode = Double ? hmScriptDouble : hmScriptEscaped;
        }
        ++I;
        break;
      }
      case hmScriptDoubleLessThan:
        Either(I, C == '/', hmScriptDoubleEnd, hmScriptDouble);
        break;
      case hmScriptDoubleStart:
      case hmScriptDoubleEnd: {
        // "<script" inside "<!--" in a script starts a stretch that its
        // "</script" ends, and neither ends the element.
        const bool Start = S.Mode == hmScriptDoubleStart;
        if (Is(C, ccTagNameStop)) {
          const bool Whole = S.Match == ScriptWord.size();
          S.Mode = Start == Whole ? hmScriptDouble : hmScriptEscaped;
          S.Match = 0;
          ++I;
        } else if (S.Match < ScriptWord.size() && LowerAscii(C) == static_cast<unsigned char>(ScriptWord[S.Match])) {
          ++S.Match;
          ++I;
        } else {
          S.Mode = Start ? hmScriptEscaped : hmScriptDouble;
          S.Match = 0;
        }
        break;
      }
    }
  }
}

}  // namespace

void THTMLLexState::CheckInvariants() const {
  auto Require = [](bool Condition, const char* What) {
    if (!Condition) throw std::logic_error(std::string("HTML lexer state invariant broken: ") + What);
  };
  Require(Mode < HTMLModeCount && Return < HTMLModeCount && Element < RawElementCount, "fields in range");
  const bool CharRef = IsCharRefMode(Mode);
  const bool RawFallback = Mode == hmRawLessThan || Mode == hmRawEndTag;
  if (CharRef)
    Require(Return == hmData || Return == hmRCData || IsValueMode(Return), "a reference stands in text or a value");
  else if (RawFallback)
    Require(Return == hmRCData || Return == hmRawText || Return == hmScript || Return == hmScriptEscaped,
            "a raw text's tag falls back to it");
  else
    Require(Return == hmData, "Return is unused");

  const THTMLMode Content = CharRef || RawFallback ? Return : Mode;
  const bool TagMode = (Mode >= hmTagName && Mode <= hmSelfClosing) || (CharRef && IsValueMode(Return));
  if (Content == hmRCData)
    Require(Element == reTitle || Element == reTextarea, "title and textarea hold text");
  else if (Content == hmRawText)
    Require(Element == reStyle || Element == reXmp, "style and xmp hold raw text");
  else if (IsScriptMode(Content))
    Require(Element == reScript, "script modes know their element");
  else if (!TagMode)
    Require(Element == reNone, "no element outside tags and raw text");

  std::size_t MaxMatch = 0;
  switch (Mode) {
    case hmTagName:
      MaxMatch = RawElementName(Element).size();
      Require((Element == reNone) == (Match == 0), "a candidate name has matched a letter");
      break;
    case hmDeclDoctype:
    case hmDeclCData:
      MaxMatch = DoctypeWord.size() - 1;
      Require(Match >= 1, "a keyword has begun");
      break;
    case hmCData:
      MaxMatch = 2;
      break;
    case hmRawEndTag:
      MaxMatch = RawElementName(Element).size();
      break;
    case hmScriptDoubleStart:
    case hmScriptDoubleEnd:
      MaxMatch = ScriptWord.size();
      break;
    default:
      break;
  }
  Require(Match <= MaxMatch, "Match within its word");
}

namespace HTMLLexer {

void Lex(const char* Text, std::size_t Count, std::size_t Available, THTMLLexState& State,
         std::vector<THTMLRun>& Runs) {
  Runs.clear();
  if (Count == 0) return;
  const auto* P = reinterpret_cast<const unsigned char*>(Text);
  TRunSink Sink(Runs);
  Sink.Mark(0, KindAt(State));
  TMachine<TRunSink>(P, State, Sink).Run(0, Count);
  if (PendingLength(State) > 0) {
    // Decide the pending bytes before Count from the bytes after it,
    // on a copy: State after Count stays as it is.
    THTMLLexState Ahead = State;
    TAheadSink AheadSink(Sink, Count);
    TMachine<TAheadSink> Look(P, Ahead, AheadSink);
    std::size_t J = Count;
    auto Undecided = [&] { return PendingLength(Ahead) > 0 && J < Count + PendingLength(Ahead); };
    for (; J < Available && Undecided(); ++J) Look.Run(J, J + 1);
    if (Undecided()) Look.ResolveAtEnd(J);
  }
  Sink.Finish(Count);
}

void Advance(const char* Text, std::size_t Count, THTMLLexState& State) {
  TNoSink Sink;
  TMachine<TNoSink>(reinterpret_cast<const unsigned char*>(Text), State, Sink).Run(0, Count);
}

void LexTags(const char* Text, std::size_t Count, THTMLLexState& State, THTMLTagListener& Listener) {
  TTagSink Sink(Listener);
  TMachine<TTagSink>(reinterpret_cast<const unsigned char*>(Text), State, Sink).Run(0, Count);
}

THTMLKind KindAt(const THTMLLexState& State) {
  switch (State.Mode) {
    case hmTagName:
      return hkTagName;
    case hmBeforeAttrName:
    case hmAfterAttrName:
    case hmBeforeAttrValue:
    case hmAfterValue:
    case hmSelfClosing:
      return hkTag;
    case hmAttrName:
      return hkAttrName;
    case hmDeclOpen:
    case hmDeclDash:
    case hmDeclDoctype:
    case hmDeclCData:
    case hmCommentStart:
    case hmCommentStartDash:
    case hmComment:
    case hmCommentEndDash:
    case hmCommentEnd:
    case hmCommentEndBang:
    case hmBogusComment:
      return hkComment;
    case hmDoctype:
      return hkDoctype;
    case hmCData:
      return hkCData;
    case hmNamedRef:
    case hmDecRef:
    case hmHexRef:
      return hkEntity;
    case hmCharRef:
    case hmNumRef:
    case hmHexRefStart:
    case hmRawLessThan:
    case hmRawEndTag:
      return BodyKind(State.Return, State.Element);
    default:
      return IsScriptMode(State.Mode) ? hkCode : BodyKind(State.Mode, State.Element);
  }
}

bool IsSafeLineStart(const char* Line, std::size_t Count) {
  std::size_t I = 0;
  while (I < Count && (Line[I] == ' ' || Line[I] == '\t')) ++I;
  if (I + 1 >= Count || Line[I] != '<') return false;
  const auto Next = static_cast<unsigned char>(Line[I + 1]);
  return Is(Next, ccAlpha) || Next == '/' || Next == '!';
}

}  // namespace HTMLLexer

}  // namespace vesnor
