// Whole-file figures of the text viewer on a generated HTML-like file of
// 1 GiB (and of 64 MiB, the size the QPlainTextEdit peer can still load),
// beside peers measured in the same run:
//   open to the end of the first paint     vs  QPlainTextEdit loading 64 MiB
//   Ctrl+End (a real key event) to the end of the paint that shows the
//   last line                              vs  vim -u NONE -i NONE -n -es -c 'normal! G' -c 'q!'
//   one screen painted at the top, the middle and the end
//   open to exact line numbers by the idle background count  vs  wc -l
//   peak memory of each
//
//   editor_view_bench [--dir DIR] [--size 1G] [--peer-size 64M] [--keep]
// or, for the walk and paint by encoding (EncodingBench.cpp):
//   editor_view_bench --encodings [--dir DIR] [--size 64M] [--rounds 5] [--keep]
// Run on the offscreen platform (set here unless QT_QPA_PLATFORM says otherwise).
#include "BenchSupport.h"
#include "EncodingBench.h"
#include "editor/TextViewer.h"
#include "textengine/ByteStream.h"
#include "textengine/TextStream.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

using namespace vesnor;
using namespace vesnor::bench;
namespace fs = std::filesystem;

namespace {

using TViewer = TTimedPaint<TTextViewer>;

constexpr int PaintRepeats = 5;  // a screen's paint is the best of this many

struct TViewFigures {
  double FirstPaintMs = 0;
  double CtrlEndMs = 0;
  bool LastLineShown = false;
  bool CountDone = false;
  double PaintMs[3] = {0, 0, 0};  // top, middle, end
  double CountMs = 0;             // open to exact line numbers, the program idle otherwise
  long PeakGrowthKiB = 0;
  long PeakKiB = 0;
};

QFont FixedFont() {
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(14);
  return Font;
}

// The time of one synchronous repaint of the whole window, the best of a few.
double RepaintMs(TViewer& View) {
  double Best = 1e9;
  for (int I = 0; I < PaintRepeats; ++I) {
    const auto T0 = TClock::now();
    View.repaint();
    Best = std::min(Best, MsSince(T0));
  }
  return Best;
}

void Settle() {
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
}

TViewFigures MeasureViewer(const std::string& Path) {
  TBenchPrompter Prompter;
  TViewFigures F;
  auto View = std::make_unique<TViewer>(Prompter);
  View->setFont(FixedFont());
  View->resize(1000, 800);
  View->show();
  View->WaitForPaint(0, 5000);
  View->setFocus();
  Settle();

  ResetPeak();
  const long Before = CurrentKiB();
  int Paints = View->Paints;
  const auto T0 = TClock::now();
  auto Buffer = std::make_unique<TTextStream>();
  Buffer->SetStream(std::make_unique<TFileStream>(Path, TFileMode::fmOpenRead));
  View->SetBuffer(std::move(Buffer));
  if (View->WaitForPaint(Paints)) F.FirstPaintMs = MsSince(T0, View->LastPaintEnd);
  if (View->GetLineText(View->TopLine(), 0, 30).rfind("<p class=\"row\" id=\"r0\">", 0) != 0)
    std::cerr << "the first screen does not show the first line\n";

  Paints = View->Paints;
  const auto T1 = TClock::now();
  QTest::keyClick(View.get(), Qt::Key_End, Qt::ControlModifier);
  if (View->WaitForPaint(Paints)) F.CtrlEndMs = MsSince(T1, View->LastPaintEnd);
  F.CountDone = View->FormatDone();
  // The text ends in a line break, so the caret sits on the empty line
  // after the closing paragraph (which may wrap onto a second row); the
  // caret's row and the closing line's mark must be on the screen.
  const std::int32_t Caret = View->CaretLine();
  bool MarkShown = false;
  for (std::int32_t L = std::max(View->TopLine(), Caret - 3); L < Caret; ++L)
    MarkShown = MarkShown || View->GetLineText(L, 0, 255).find(LastLineMark) != std::string::npos;
  F.LastLineShown =
      View->CaretPosition() == View->TextSize() && MarkShown && Caret < View->TopLine() + View->VisibleRows();
  if (!F.LastLineShown)
    std::cerr << "Ctrl+End did not show the last line: caret " << View->CaretPosition() << " of " << View->TextSize()
              << ", line " << Caret << " (\"" << View->GetLineText(Caret - 1, 0, 255) << "\" before it), top line "
              << View->TopLine() << ", " << View->VisibleRows() << " rows\n";

  QTest::keyClick(View.get(), Qt::Key_Home, Qt::ControlModifier);
  Settle();
  F.PaintMs[0] = RepaintMs(*View);
  View->GotoPosition(View->TextSize() / 2, true);
  Settle();
  F.PaintMs[1] = RepaintMs(*View);
  QTest::keyClick(View.get(), Qt::Key_End, Qt::ControlModifier);
  Settle();
  F.PaintMs[2] = RepaintMs(*View);

  // The background count runs in idle slices; the program does nothing else now.
  while (!View->FormatDone()) QCoreApplication::processEvents();
  F.CountMs = MsSince(T0);

  F.PeakKiB = PeakKiB();
  F.PeakGrowthKiB = F.PeakKiB - Before;
  return F;
}

struct TPeer {
  bool Ran = false;
  double OpenMs = 0, EndMs = 0;
  long PeakKiB = 0;
};

// The QPlainTextEdit harness, a program of its own so that its memory is its own.
TPeer PlainTextEditPeer(const std::string& Harness, const std::string& Path) {
  TPeer P;
  FILE* Out = popen(("'" + Harness + "' '" + Path + "'").c_str(), "r");
  if (!Out) return P;
  P.Ran = std::fscanf(Out, "%lf %lf %ld", &P.OpenMs, &P.EndMs, &P.PeakKiB) == 3;
  pclose(Out);
  return P;
}

TPeer VimPeer(const std::string& Path) {
  TPeer P;
  if (!HaveProgram("vim")) {
    std::printf("vim is not installed: its figures are skipped\n");
    return P;
  }
  const TChildRun R = RunChild("vim -u NONE -i NONE -n -es -c 'normal! G' -c 'q!' '" + Path + "'");
  P.Ran = R.Status == 0;
  P.EndMs = R.Ms;
  P.PeakKiB = R.PeakKiB;
  if (!P.Ran) std::cerr << "vim failed with status " << R.Status << "\n";
  return P;
}

void PrintViewer(const std::string& Name, const TViewFigures& F) {
  std::printf("  %-44s %10.3f ms\n", "viewer: open to end of first paint", F.FirstPaintMs);
  std::printf("  %-44s %10.3f ms  (last line shown: %s; line count finished: %s)\n", "viewer: Ctrl+End to end of paint",
              F.CtrlEndMs, F.LastLineShown ? "yes" : "NO", F.CountDone ? "yes" : "no");
  std::printf("  %-44s %10.3f / %.3f / %.3f ms\n", "viewer: paint one screen, top / middle / end", F.PaintMs[0],
              F.PaintMs[1], F.PaintMs[2]);
  std::printf("  %-44s %10.1f ms\n", "viewer: open to exact line numbers (idle)", F.CountMs);
  std::printf("  %-44s %10ld KiB (whole process %ld KiB)\n", "viewer: peak memory growth", F.PeakGrowthKiB, F.PeakKiB);
  (void)Name;
}

void PrintPeer(const char* What, const TPeer& P, bool HasOpen) {
  if (!P.Ran) {
    std::printf("  %-44s %10s\n", What, "not run");
    return;
  }
  if (HasOpen)
    std::printf("  %-44s %10.3f ms, Ctrl+End %.3f ms, peak %ld KiB\n", What, P.OpenMs, P.EndMs, P.PeakKiB);
  else
    std::printf("  %-44s %10.3f ms, peak %ld KiB\n", What, P.EndMs, P.PeakKiB);
}

std::int64_t ParseSize(const std::string& S) {
  const char Unit = S.back();
  const std::int64_t N = std::stoll(S);
  const std::int64_t Bytes = Unit == 'G' ? N << 30 : Unit == 'M' ? N << 20 : Unit == 'K' ? N << 10 : N;
  return std::min<std::int64_t>(Bytes, (std::int64_t{1} << 31) - 1);  // text positions are 32-bit
}

void RunSize(const fs::path& Dir, const std::string& SizeName, bool WithPlainTextEdit, const std::string& Harness,
             bool Keep) {
  const std::int64_t Size = ParseSize(SizeName);
  const std::string Path = (Dir / ("editor-bench-" + SizeName + ".htm")).string();
  GenerateHtml(Path, Size);
  WarmCache(Path);
  std::printf("\n%s (%lld bytes)\n", SizeName.c_str(), static_cast<long long>(Size));
  PrintViewer(SizeName, MeasureViewer(Path));
  PrintPeer("vim: open, G, quit", VimPeer(Path), false);
  const TChildRun Wc = RunChild("wc -l '" + Path + "' > /dev/null");
  std::printf("  %-44s %10.1f ms\n", "wc -l (the line count's baseline)", Wc.Ms);
  if (WithPlainTextEdit)
    PrintPeer("QPlainTextEdit: open to end of first paint", PlainTextEditPeer(Harness, Path), true);
  std::fflush(stdout);
  if (!Keep) fs::remove(Path);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  fs::path Dir = fs::temp_directory_path();
  std::string Size, PeerSize = "64M";
  bool Keep = false, Encodings = false;
  int Rounds = 5;
  const QStringList Args = QCoreApplication::arguments();
  for (int I = 1; I < Args.size(); ++I) {
    const std::string A = Args[I].toStdString();
    if (A == "--dir" && I + 1 < Args.size())
      Dir = Args[++I].toStdString();
    else if (A == "--size" && I + 1 < Args.size())
      Size = Args[++I].toStdString();
    else if (A == "--peer-size" && I + 1 < Args.size())
      PeerSize = Args[++I].toStdString();
    else if (A == "--keep")
      Keep = true;
    else if (A == "--encodings")
      Encodings = true;
    else if (A == "--rounds" && I + 1 < Args.size())
      Rounds = std::max(1, Args[++I].toInt());
    else {
      std::cerr << "usage: editor_view_bench [--dir DIR] [--size 1G] [--peer-size 64M] [--keep]\n"
                   "       editor_view_bench --encodings [--dir DIR] [--size 64M] [--rounds 5] [--keep]\n";
      return 2;
    }
  }
  if (Encodings) return RunEncodingBench(Dir.string(), Size.empty() ? "64M" : Size, Rounds, Keep);
  if (Size.empty()) Size = "1G";
  const std::string Harness =
      (fs::path(QCoreApplication::applicationDirPath().toStdString()) / "plaintextedit_peer").string();
  std::printf("text viewer benchmark; window 1000 x 800, DejaVu Sans Mono 14 px; resident size at start %ld KiB\n",
              CurrentKiB());
  try {
    RunSize(Dir, PeerSize, true, Harness, Keep);
    RunSize(Dir, Size, false, Harness, Keep);
  } catch (const std::exception& E) {
    std::cerr << "failed: " << E.what() << "\n";
    return 1;
  }
  std::printf("\npeak resident size of the whole run: %ld KiB\n", PeakKiB());
  return 0;
}
