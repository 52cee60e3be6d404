// The text viewer's walk and paint on an ASCII file and on a UTF-8 file
// with 30 % non-ASCII characters, each in the encodings a document can
// have, the cases interleaved round by round (processor time, best of the
// rounds):
//   walk: NextLine from the start to the end of the text, unwrapped and
//         wrapped at 80 average characters, in a fixed-pitch and a
//         proportional font;
//   paint: one synchronous repaint of the window at the top, the middle and
//         the end of the text.
// It uses the viewer's public operations only, so the same source also
// measures an earlier build of the viewer.
#include "EncodingBench.h"

#include "BenchSupport.h"
#include "editor/TextViewer.h"
#include "textengine/ByteStream.h"
#include "textengine/TextStream.h"

#include <QApplication>
#include <QFont>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vesnor::bench {
namespace {

namespace fs = std::filesystem;

constexpr int WrapColumns = 80;  // the wrapped walk's width, in average characters

// Lines of about 100 characters, CR LF ends; with NonAscii, words of
// Cyrillic, Greek, CJK and accented Latin make up about 30 % of the
// characters (an emoji now and then).
void GenerateText(const std::string& Path, std::int64_t Size, bool NonAscii) {
  static const char* Ascii[] = {"alpha",  "table",  "cell",  "river",  "stone",  "link",   "image",  "north",
                                "garden", "window", "paper", "silver", "market", "orange", "bridge", "castle"};
  static const char* Other[] = {"река", "камень", "λίθος", "κήπος", "中文字", "日本語", "café", "straße", "ёлка", "😀"};
  std::ofstream Out(Path, std::ios::binary);
  std::string Block;
  std::int64_t Written = 0;
  std::uint32_t Seed = 12345;
  for (std::int64_t Line = 0; Written < Size; ++Line) {
    std::string L = "<p class=\"row\" id=\"r" + std::to_string(Line) + "\">";
    std::size_t Chars = L.size();
    while (Chars < 94) {
      Seed = Seed * 1103515245u + 12345u;
      const bool Foreign = NonAscii && (Seed >> 8) % 10 < 7;
      const std::string Word = Foreign ? Other[(Seed >> 16) % 10] : Ascii[(Seed >> 16) % 16];
      L += Word + " ";
      Chars += static_cast<std::size_t>(QString::fromStdString(Word).size()) + 1;
    }
    L += "</p>\r\n";
    Block += L;
    if (Block.size() > (1 << 20) || Written + static_cast<std::int64_t>(Block.size()) >= Size) {
      Out << Block;
      Written += static_cast<std::int64_t>(Block.size());
      Block.clear();
    }
  }
}

// The share of characters beyond ASCII in a file's first MiB.
double NonAsciiShare(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  std::string Head(1 << 20, '\0');
  In.read(Head.data(), static_cast<std::streamsize>(Head.size()));
  Head.resize(static_cast<std::size_t>(In.gcount()));
  const QString Text = QString::fromUtf8(Head.data(), static_cast<qsizetype>(Head.size()));
  std::int64_t All = 0, Beyond = 0;
  for (qsizetype I = 0; I < Text.size(); ++I) {
    if (Text[I].isLowSurrogate()) continue;
    ++All;
    Beyond += Text[I].unicode() >= 0x80;
  }
  return All ? double(Beyond) / double(All) : 0;
}

double CpuMs() {
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return double(T.tv_sec) * 1e3 + double(T.tv_nsec) / 1e6;
}

struct TCase {
  const char* Name;
  std::string Path;
  TTextEncoding Encoding;
  double Walk[2][2];  // [font: fixed, proportional][unwrapped, wrapped], ms
  double Paint[3];    // top, middle, end, ms
};

QFont CaseFont(int Proportional) {
  QFont Font(Proportional ? "Liberation Sans" : "DejaVu Sans Mono");
  Font.setPixelSize(14);
  return Font;
}

void Open(TTextViewer& View, const TCase& Case) {
  View.SetEncoding(Case.Encoding);
  auto Buffer = std::make_unique<TTextStream>();
  Buffer->SetStream(std::make_unique<TFileStream>(Case.Path, TFileMode::fmOpenRead));
  View.SetBuffer(std::move(Buffer));
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
}

double WalkMs(TTextViewer& View) {
  TLinesBuffer& Buffer = *View.Buffer();
  const double T0 = CpuMs();
  std::int32_t Pos = 0, Count = 0;
  std::int64_t Width = 0;
  while (Buffer.NextLine(Pos, Width, Count)) {}
  return CpuMs() - T0;
}

double RepaintMs(TTextViewer& View) {
  const double T0 = CpuMs();
  View.repaint();
  return CpuMs() - T0;
}

void Measure(TTextViewer& View, TCase& Case) {
  for (int Proportional = 0; Proportional < 2; ++Proportional) {
    View.setFont(CaseFont(Proportional));
    Open(View, Case);
    TLinesBuffer& Buffer = *View.Buffer();
    const std::int32_t Layout = Buffer.MaxWidth();
    for (int Wrapped = 0; Wrapped < 2; ++Wrapped) {
      Buffer.SetMaxWidth(Wrapped ? WrapColumns * View.AveCharWidth() : 0);
      Case.Walk[Proportional][Wrapped] = std::min(Case.Walk[Proportional][Wrapped], WalkMs(View));
    }
    Buffer.SetMaxWidth(Layout);
  }
  View.setFont(CaseFont(0));
  Open(View, Case);
  const std::int32_t Places[3] = {0, View.TextSize() / 2, View.TextSize()};
  for (int P = 0; P < 3; ++P) {
    View.GotoPosition(Places[P], true);
    for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
    for (int R = 0; R < 3; ++R) Case.Paint[P] = std::min(Case.Paint[P], RepaintMs(View));
  }
}

}  // namespace

int RunEncodingBench(const std::string& Dir, const std::string& SizeName, int Rounds, bool Keep) {
  const std::int64_t Size = ParseSize(SizeName);
  const std::string AsciiPath = (fs::path(Dir) / ("encoding-bench-ascii-" + SizeName + ".htm")).string();
  const std::string Utf8Path = (fs::path(Dir) / ("encoding-bench-utf8-" + SizeName + ".htm")).string();
  GenerateText(AsciiPath, Size, false);
  GenerateText(Utf8Path, Size, true);
  WarmCache(AsciiPath);
  WarmCache(Utf8Path);
  std::vector<TCase> Cases = {
      {"ASCII file, Windows-1252", AsciiPath, TTextEncoding::teWindows1252, {{1e9, 1e9}, {1e9, 1e9}}, {1e9, 1e9, 1e9}},
      {"ASCII file, UTF-8", AsciiPath, TTextEncoding::teUTF8, {{1e9, 1e9}, {1e9, 1e9}}, {1e9, 1e9, 1e9}},
      {"UTF-8 file, UTF-8", Utf8Path, TTextEncoding::teUTF8, {{1e9, 1e9}, {1e9, 1e9}}, {1e9, 1e9, 1e9}},
      {"UTF-8 file, Windows-1252", Utf8Path, TTextEncoding::teWindows1252, {{1e9, 1e9}, {1e9, 1e9}}, {1e9, 1e9, 1e9}},
  };
  TBenchPrompter Prompter;
  TTextViewer View(Prompter);
  View.SetWrapMode(opWrapScreenWidth);
  View.resize(1000, 800);
  View.show();
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
  std::printf(
      "walk and paint by encoding; %s files (UTF-8 file: %.0f %% of its characters beyond ASCII), %d rounds, "
      "processor time, best of the rounds\n",
      SizeName.c_str(), 100 * NonAsciiShare(Utf8Path), Rounds);
  for (int Round = 0; Round < Rounds; ++Round)
    for (TCase& Case : Cases) Measure(View, Case);
  std::printf("  %-26s %12s %12s %12s %12s %22s\n", "case", "walk fixed", "wrapped", "walk prop.", "wrapped",
              "paint top/mid/end");
  for (const TCase& C : Cases)
    std::printf("  %-26s %9.2f ms %9.2f ms %9.2f ms %9.2f ms %8.2f/%.2f/%.2f ms\n", C.Name, C.Walk[0][0], C.Walk[0][1],
                C.Walk[1][0], C.Walk[1][1], C.Paint[0], C.Paint[1], C.Paint[2]);
  std::printf("  ratios to the ASCII file in Windows-1252:\n");
  const TCase& Base = Cases[0];
  for (std::size_t I = 1; I < Cases.size(); ++I) {
    const TCase& C = Cases[I];
    std::printf("  %-26s %12.2f %12.2f %12.2f %12.2f %8.2f/%.2f/%.2f\n", C.Name, C.Walk[0][0] / Base.Walk[0][0],
                C.Walk[0][1] / Base.Walk[0][1], C.Walk[1][0] / Base.Walk[1][0], C.Walk[1][1] / Base.Walk[1][1],
                C.Paint[0] / Base.Paint[0], C.Paint[1] / Base.Paint[1], C.Paint[2] / Base.Paint[2]);
  }
  std::fflush(stdout);
  if (!Keep) {
    fs::remove(AsciiPath);
    fs::remove(Utf8Path);
  }
  return 0;
}

}  // namespace vesnor::bench
