// What HTML in colour costs on a generated 1 GiB page, colouring on beside
// colouring off in the same run, interleaved, processor time of the main
// thread, best of several:
//   one screen painted at places spread over the page, each a paint the
//   colour source starts afresh (no state kept from the paint before)
//   a typed key to the end of the paint that shows it, at the top, at each
//   of those places, in the middle and at the end; colouring off is the
//   editor without the layer of lexer states (switched between rounds, the
//   states recomputed in between); each letter is taken back by Backspace
//   (not timed), so every key meets the same row with colouring on and off;
//   beside it the idle work the key leaves (the states after the edit lexed
//   again until one comes out as before)
//   the background count, and the lexer states it keeps, once each
//
//   editor_colour_bench [--dir DIR] [--size 1G] [--places 12] [--rounds 5] [--keys 20] [--keep]
// Run on the offscreen platform (set here unless QT_QPA_PLATFORM says otherwise).
#include "BenchSupport.h"
#include "editor/HTMLEditor.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace vesnor;
using namespace vesnor::bench;
namespace fs = std::filesystem;

namespace {

double CpuMs() { return ClockSeconds(CLOCK_THREAD_CPUTIME_ID) * 1000.0; }

// Notes the processor time at the end of each paint: what the program does
// after it (the background count, the lexer states recomputed after an
// edit) is idle work, not the key's.
class TEditor : public TTimedPaint<THTMLEditor> {
 public:
  using TTimedPaint<THTMLEditor>::TTimedPaint;
  double LastPaintCpu = 0;

 protected:
  void paintEvent(QPaintEvent* Event) override {
    TTimedPaint<THTMLEditor>::paintEvent(Event);
    LastPaintCpu = CpuMs();
  }
};

constexpr TEditorAids Colouring{true, false, false};

void Settle(TEditor& Editor) {
  while (!Editor.LineIndex().Finished()) QCoreApplication::processEvents();
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
}

double Median(std::vector<double> V) {
  if (V.empty()) return 0;
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

struct TPair {
  double On = 1e9, Off = 1e9;
};

// Repaints of the same screen, colour source on and off in turn; the
// source forgets what it met, so each coloured paint starts at the
// checkpoint before the screen.
TPair PaintPair(TEditor& Editor, int Rounds) {
  TPair Best;
  for (int R = 0; R < Rounds; ++R) {
    Editor.Colouring().TextChanged(0);
    Editor.SetRunSource(&Editor.Colouring());
    double T0 = CpuMs();
    Editor.repaint();
    Best.On = std::min(Best.On, CpuMs() - T0);
    Editor.SetRunSource(nullptr);
    T0 = CpuMs();
    Editor.repaint();
    Best.Off = std::min(Best.Off, CpuMs() - T0);
  }
  Editor.SetRunSource(&Editor.Colouring());
  return Best;
}

// The best of Keys typed letters, each from the key event to the end of
// its paint, and the best of the idle work each left (until the count and
// the states are done again). Backspace takes each letter back, untimed:
// a row that grew from key to key (and wrapped at last) would make the
// keys with colouring on and off paint different rows.
TPair TypeBest(TEditor& Editor, int Keys) {
  TPair Best;  // On: the key, Off: the idle work after it
  for (int I = 0; I < Keys; ++I) {
    int Before = Editor.Paints;
    const double T0 = CpuMs();
    QTest::keyClick(&Editor, static_cast<char>('a' + I % 26));
    Editor.WaitForPaint(Before, 2000);
    const double Painted = Editor.LastPaintCpu;
    Settle(Editor);
    Best.On = std::min(Best.On, Painted - T0);
    Best.Off = std::min(Best.Off, CpuMs() - Painted);
    Before = Editor.Paints;
    QTest::keyClick(&Editor, Qt::Key_Backspace);
    Editor.WaitForPaint(Before, 2000);
    Settle(Editor);
  }
  return Best;
}

void Run(const std::string& Path, std::int64_t Size, int Places, int Rounds, int Keys) {
  TBenchPrompter Prompter;
  auto Editor = std::make_unique<TEditor>(Prompter);
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(14);
  Editor->setFont(Font);
  Editor->resize(1000, 800);
  Editor->show();
  Editor->WaitForPaint(0, 5000);
  Editor->setFocus();

  // The count alone, then the lexer states added to it.
  double Wall0 = ClockSeconds(CLOCK_MONOTONIC), Cpu0 = CpuMs();
  Editor->SetFileName(Path);
  Settle(*Editor);
  const double CountWall = (ClockSeconds(CLOCK_MONOTONIC) - Wall0) * 1000, CountCpu = CpuMs() - Cpu0;
  Wall0 = ClockSeconds(CLOCK_MONOTONIC);
  Cpu0 = CpuMs();
  Editor->SetAids(Colouring);
  Settle(*Editor);
  const double StatesWall = (ClockSeconds(CLOCK_MONOTONIC) - Wall0) * 1000, StatesCpu = CpuMs() - Cpu0;
  std::printf(
      "background count: %.0f ms processor (%.0f ms elapsed); the lexer states at its %zu checkpoints: "
      "%.0f ms processor (%.0f ms elapsed)\n",
      CountCpu, CountWall, Editor->LineIndex().Checkpoints().size(), StatesCpu, StatesWall);

  std::printf("\none screen (1000 x 800) painted at %d places, best of %d each, processor time:\n", Places, Rounds);
  std::vector<double> On, Off, Ratios;
  for (int P = 0; P < Places; ++P) {
    const auto Pos = static_cast<std::int32_t>((Size - 200) * P / std::max(1, Places - 1));
    Editor->GotoPosition(Pos, true);
    Settle(*Editor);
    const TPair Pair = PaintPair(*Editor, Rounds);
    On.push_back(Pair.On);
    Off.push_back(Pair.Off);
    Ratios.push_back(Pair.On / Pair.Off);
    std::printf("  at %11d (line %9d): on %.3f ms, off %.3f ms, %.2f x\n", Pos, Editor->TopLine(), Pair.On, Pair.Off,
                Pair.On / Pair.Off);
  }
  std::printf("  median: on %.3f ms, off %.3f ms; ratio median %.2f x, highest %.2f x\n", Median(On), Median(Off),
              Median(Ratios), *std::max_element(Ratios.begin(), Ratios.end()));

  std::printf("\na typed key to the end of its paint, best of %d keys in each of %d rounds, processor time:\n", Keys,
              Rounds);
  struct TPlace {
    std::string Name;
    std::int64_t Pos;
  };
  std::vector<TPlace> KeyPlaces{{"top (line 10)", 1000}};
  for (int P = 1; P + 1 < Places; ++P) {
    const std::int64_t Pos = (Size - 200) * P / (Places - 1);
    if (Pos > Size / 2 && KeyPlaces.back().Pos < Size / 2) KeyPlaces.push_back({"middle", Size / 2});
    KeyPlaces.push_back({"at " + std::to_string(Pos), Pos});
  }
  if (KeyPlaces.back().Pos < Size / 2) KeyPlaces.push_back({"middle", Size / 2});
  KeyPlaces.push_back({"end (last line)", -20});
  std::vector<TPair> Best(KeyPlaces.size()), Idle(KeyPlaces.size());
  // Round by round, every place with colouring on, then every place with
  // it off: switching recomputes the states of the whole page.
  for (int R = 0; R < Rounds; ++R) {
    for (const bool On : {true, false}) {
      Editor->SetAids(On ? Colouring : TEditorAids::None());
      Settle(*Editor);
      for (std::size_t P = 0; P < KeyPlaces.size(); ++P) {
        const std::int64_t Pos = KeyPlaces[P].Pos;
        Editor->GotoPosition(static_cast<std::int32_t>(Pos >= 0 ? Pos : Editor->TextSize() + Pos), true);
        Settle(*Editor);
        const TPair T = TypeBest(*Editor, Keys);
        (On ? Best[P].On : Best[P].Off) = std::min(On ? Best[P].On : Best[P].Off, T.On);
        (On ? Idle[P].On : Idle[P].Off) = std::min(On ? Idle[P].On : Idle[P].Off, T.Off);
      }
    }
  }
  std::vector<double> KeyRatios;
  for (std::size_t P = 0; P < KeyPlaces.size(); ++P) {
    KeyRatios.push_back(Best[P].On / Best[P].Off);
    std::printf("  %-16s on %.3f ms, off %.3f ms, %.2f x; idle work after it: on %.3f ms, off %.3f ms\n",
                KeyPlaces[P].Name.c_str(), Best[P].On, Best[P].Off, KeyRatios.back(), Idle[P].On, Idle[P].Off);
  }
  std::printf("  ratio median %.2f x, highest %.2f x\n", Median(KeyRatios),
              *std::max_element(KeyRatios.begin(), KeyRatios.end()));
  std::printf("\npeak resident size %ld KiB\n", PeakKiB());
  std::fflush(stdout);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  fs::path Dir = fs::temp_directory_path();
  std::string SizeName = "1G";
  int Places = 12, Rounds = 5, Keys = 20;
  bool Keep = false;
  const QStringList Args = QCoreApplication::arguments();
  for (int I = 1; I < Args.size(); ++I) {
    const std::string A = Args[I].toStdString();
    const bool HasValue = I + 1 < Args.size();
    if (A == "--dir" && HasValue)
      Dir = Args[++I].toStdString();
    else if (A == "--size" && HasValue)
      SizeName = Args[++I].toStdString();
    else if (A == "--places" && HasValue)
      Places = Args[++I].toInt();
    else if (A == "--rounds" && HasValue)
      Rounds = Args[++I].toInt();
    else if (A == "--keys" && HasValue)
      Keys = Args[++I].toInt();
    else if (A == "--keep")
      Keep = true;
    else {
      std::cerr << "usage: editor_colour_bench [--dir DIR] [--size 1G] [--places 12] [--rounds 5] [--keys 20] "
                   "[--keep]\n";
      return 2;
    }
  }
  const std::int64_t Size = std::min<std::int64_t>(ParseSize(SizeName), (std::int64_t{1} << 31) - 1);
  const std::string Path = (Dir / ("editor-colour-bench-" + SizeName + ".htm")).string();
  if (!fs::exists(Path) || static_cast<std::int64_t>(fs::file_size(Path)) != Size) GenerateHtml(Path, Size);
  WarmCache(Path);
  std::printf("HTML colouring benchmark, %s (%lld bytes); window 1000 x 800, DejaVu Sans Mono 14 px\n",
              SizeName.c_str(), static_cast<long long>(Size));
  try {
    Run(Path, Size, Places, Rounds, Keys);
  } catch (const std::exception& E) {
    std::cerr << "failed: " << E.what() << "\n";
    return 1;
  }
  if (!Keep) fs::remove(Path);
  return 0;
}
