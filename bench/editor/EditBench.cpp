// Editing figures of the file editor, each beside peers measured in the
// same run:
//   keystroke to repaint: a typed key (a real key event) to the end of the
//   paint that shows it, with the caret at the top, in the middle and at the
//   end of a generated 1 GiB file
//   replace all of a literal with 1,000,000 hits in 100 MiB, its one-step
//   undo, redo, and the save of the result   vs  sed 's/../../g' and
//   vim -u NONE -es -c '%s/../../g' -c 'w! out'; the saved file must equal
//   sed's output byte for byte.
//
//   editor_edit_bench [--dir DIR] [--size 1G] [--replace-size 100M] [--keys 300] [--keep]
// Run on the offscreen platform (set here unless QT_QPA_PLATFORM says otherwise).
#include "BenchSupport.h"
#include "editor/FileEditor.h"
#include "textengine/FindOptions.h"

#include <QApplication>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace vesnor;
using namespace vesnor::bench;
namespace fs = std::filesystem;

namespace {

using TEditor = TTimedPaint<TFileEditor>;

// GenerateHtml plants this word HitCount times in the replace file, so a correct replace all
// reports exactly HitCount hits; the check after the report compares against that.
const std::string HitWord = "qzvx";       // no generated word holds it
const std::string Replacement = "fixed";  // one byte longer: the text moves
// With every hit replaced, the text grows by 1,000,000 bytes, one per hit.
constexpr std::int64_t HitCount = 1000000;

// std::stoll reads the leading digits and stops at the unit letter; the last character picks the
// scale. "100M" gives 100 << 20 = 104,857,600 bytes, and "3G" gives 3,221,225,472, which is cut to
// 2,147,483,647. Without a unit the last character is a digit and N is taken as bytes.
std::int64_t ParseSize(const std::string& S) {
  const char Unit = S.back();
  const std::int64_t N = std::stoll(S);
  const std::int64_t Bytes = Unit == 'G' ? N << 30 : Unit == 'M' ? N << 20 : Unit == 'K' ? N << 10 : N;
  return std::min<std::int64_t>(Bytes, (std::int64_t{1} << 31) - 1);  // text positions are 32-bit
}

// The file name is set before show, so the paint waited for is the open file's first screen;
// ReplaceFigures times this whole call as the editor's open.
std::unique_ptr<TEditor> OpenEditor(TPrompter& Prompter, const std::string& Path) {
  auto Editor = std::make_unique<TEditor>(Prompter);
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(14);
  Editor->setFont(Font);
  Editor->resize(1000, 800);
  Editor->SetFileName(Path);
  Editor->show();
  Editor->WaitForPaint(0, 5000);
  Editor->setFocus();
  for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
  return Editor;
}

struct TSpread {
  double Median = 0, P99 = 0, Max = 0;
};
// The sorted copy gives the percentiles by index. With 300 times the median is element 150 and the
// 99th percentile element 297; a single value serves as all three.
TSpread Spread(std::vector<double> V) {
  if (V.empty()) return {};
  std::sort(V.begin(), V.end());
  return {V[V.size() / 2], V[std::min(V.size() - 1, V.size() * 99 / 100)], V.back()};
}

// Types Keys letters at the caret, each timed from the key event to the end
// of the paint it causes.
std::vector<double> TypeTimed(TEditor& Editor, int Keys) {
  std::vector<double> Times;
  int Missed = 0;
  for (int I = 0; I < Keys; ++I) {
    const int Before = Editor.Paints;
    const auto T0 = TClock::now();
    QTest::keyClick(&Editor, static_cast<char>('a' + I % 26));
    // Each time runs to LastPaintEnd, not to the moment the wait returns, so the polling after the
    // paint is left out. A key with no paint within 2 s is counted as missed and gives no time, so
    // Spread may see fewer than Keys values.
    if (Editor.WaitForPaint(Before, 2000))
      Times.push_back(MsSince(T0, Editor.LastPaintEnd));
    else
      ++Missed;
  }
  if (Missed) std::cerr << Missed << " keys caused no paint\n";
  return Times;
}

// The file is generated afresh on every run. The three places share one editor, so the letters
// typed at one place stay in the text for the next.
void KeystrokeFigures(const fs::path& Dir, const std::string& SizeName, int Keys, bool Keep) {
  const std::int64_t Size = ParseSize(SizeName);
  const std::string Path = (Dir / ("editor-bench-keys-" + SizeName + ".htm")).string();
  GenerateHtml(Path, Size);
  WarmCache(Path);
  TBenchPrompter Prompter;
  auto Editor = OpenEditor(Prompter, Path);
  std::printf("\nkeystroke to repaint, %s (%lld bytes), %d keys at each place\n", SizeName.c_str(),
              static_cast<long long>(Size), Keys);
  // Places as distances from the start or (negative) from the current end.
  struct TPlace {
    const char* Name;
    std::int64_t Pos;
  } const Places[] = {{"top (line 10)", 1000}, {"middle", Size / 2}, {"end (last line)", -20}};
  for (const TPlace& P : Places) {
    // A negative place is resolved against the current size, which already holds the 2 x Keys
    // letters typed at the top and in the middle.
    const auto Want = static_cast<std::int32_t>(P.Pos >= 0 ? P.Pos : Editor->TextSize() + P.Pos);
    Editor->GotoPosition(Want, true);
    // Lets the paint caused by the jump pass before the first key's count of paints is taken.
    for (int I = 0; I < 3; ++I) QCoreApplication::processEvents();
    if (Editor->CaretPosition() != Want)
      std::cerr << "GotoPosition(" << Want << ") put the caret at " << Editor->CaretPosition() << " (line "
                << Editor->CaretLine() << ", column " << Editor->CaretColumn() << ")\n";
    const std::int32_t SizeBefore = Editor->TextSize();
    const TSpread S = Spread(TypeTimed(*Editor, Keys));
    // Each key should add one byte; 300 keys at a place should grow the text by 300.
    if (Editor->TextSize() != SizeBefore + Keys)
      std::cerr << Keys << " keys changed the size by " << Editor->TextSize() - SizeBefore << "\n";
    std::printf("  %-18s median %.3f ms, 99th percentile %.3f ms, max %.3f ms\n", P.Name, S.Median, S.P99, S.Max);
  }
  std::printf("  peak resident size %ld KiB\n", PeakKiB());
  std::fflush(stdout);
  Editor.reset();
  if (!Keep) fs::remove(Path);
}

// Elapsed time from the start of Work until a new paint has ended. If none comes within 60 s, the
// figure is just the time to the timeout and nothing marks it.
double Timed(TEditor& Editor, const std::function<void()>& Work) {
  const int Before = Editor.Paints;
  const auto T0 = TClock::now();
  Work();
  Editor.WaitForPaint(Before, 60000);
  return MsSince(T0);
}

void ReplaceFigures(const fs::path& Dir, const std::string& SizeName, bool Keep) {
  const std::int64_t Size = ParseSize(SizeName);
  const std::string Path = (Dir / ("editor-bench-replace-" + SizeName + ".htm")).string();
  const std::string SedOut = Path + ".sed", VimOut = Path + ".vim";
  // The peers run first on the untouched file; the editor then opens, replaces and saves over that
  // same path.
  GenerateHtml(Path, Size, HitCount, HitWord);
  WarmCache(Path);
  std::printf("\nreplace all \"%s\" by \"%s\", %lld hits, %s (%lld bytes)\n", HitWord.c_str(), Replacement.c_str(),
              static_cast<long long>(HitCount), SizeName.c_str(), static_cast<long long>(Size));

  // Sed's output is the reference for the byte comparison after the save; vim's output is only
  // timed.
  const TChildRun Sed = RunChild("sed 's/" + HitWord + "/" + Replacement + "/g' '" + Path + "' > '" + SedOut + "'");
  std::printf("  %-40s %10.1f ms, peak %ld KiB\n", "sed (read, replace, write)", Sed.Ms, Sed.PeakKiB);
  TChildRun Vim;
  if (HaveProgram("vim")) {
    Vim = RunChild("vim -u NONE -es -c '%s/" + HitWord + "/" + Replacement + "/g' -c 'w! " + VimOut + "' -c 'q!' '" +
                   Path + "'");
    std::printf("  %-40s %10.1f ms, peak %ld KiB\n", "vim (open, replace, write)", Vim.Ms, Vim.PeakKiB);
  } else {
    std::printf("vim is not installed: its figures are skipped\n");
  }

  TBenchPrompter Prompter;
  // The peak growths are PeakKiB after this reset, less the resident size measured just before the
  // open.
  ResetPeak();
  const long Before = CurrentKiB();
  const auto TOpen = TClock::now();
  auto Editor = OpenEditor(Prompter, Path);
  const double OpenMs = MsSince(TOpen);
  Editor->SetBackupFiles(false);  // sed and vim keep no copy of the old file either
  std::int32_t Count = -1;
  // Count stays -1 if the callback never fires, which the hit check after the report then shows.
  Editor->OnReplaceAll = [&](QObject*, std::int32_t N) { Count = N; };
  Editor->GotoPosition(0, true);
  const double ReplaceMs =
      Timed(*Editor, [&] { Editor->StartReplace(HitWord, foDown | foMatchCase | foReplaceAll, Replacement); });
  const long ReplacePeak = PeakKiB() - Before;
  const std::int64_t Replaced = Editor->TextSize();
  const double UndoMs = Timed(*Editor, [&] { Editor->CmdUndo(); });
  // After undo the text must be as long as the generated file; after redo, as long as it was right
  // after the replace.
  const bool UndoOk = Editor->TextSize() == Size;
  const double RedoMs = Timed(*Editor, [&] { Editor->CmdRedo(); });
  const bool RedoOk = Editor->TextSize() == Replaced;
  const auto TSave = TClock::now();
  Editor->Save();
  const double SaveMs = MsSince(TSave);
  const long RunPeak = PeakKiB() - Before;
  Editor.reset();
  // Save wrote the replaced text over Path, so this compares the editor's result with sed's. Only
  // cmp's exit status 0 counts as equal; -1 or any other status reads as different.
  const bool SameAsSed = RunChild("cmp -s '" + Path + "' '" + SedOut + "'").Status == 0;

  // A peer time of zero, as for a skipped vim, gives 0 instead of a division by zero.
  auto Ratio = [](double A, const TChildRun& B) { return B.Ms > 0 ? A / B.Ms : 0.0; };
  std::printf("  %-40s %10.1f ms\n", "editor: open (first screen)", OpenMs);
  std::printf("  %-40s %10.1f ms, %d hits; %.2f x sed, %.2f x vim; peak growth %ld KiB\n",
              "editor: replace all to end of paint", ReplaceMs, Count, Ratio(ReplaceMs, Sed), Ratio(ReplaceMs, Vim),
              ReplacePeak);
  std::printf("  %-40s %10.1f ms (size restored: %s)\n", "editor: undo of the replace, one step", UndoMs,
              UndoOk ? "yes" : "NO");
  std::printf("  %-40s %10.1f ms (%s)\n", "editor: redo", RedoMs, RedoOk ? "ok" : "WRONG SIZE");
  std::printf("  %-40s %10.1f ms (fsync included; same bytes as sed: %s)\n", "editor: save", SaveMs,
              SameAsSed ? "yes" : "NO");
  std::printf("  %-40s %10.1f ms; %.2f x sed, %.2f x vim; peak growth %ld KiB\n", "editor: replace all + save",
              ReplaceMs + SaveMs, Ratio(ReplaceMs + SaveMs, Sed), Ratio(ReplaceMs + SaveMs, Vim), RunPeak);
  if (Count != HitCount) std::cerr << "replace all reported " << Count << " hits\n";
  std::fflush(stdout);
  // fs::remove on a file that does not exist returns false without throwing, so each of these
  // names can be missing.
  for (const std::string& F : {SedOut, VimOut, fs::path(Path).replace_extension(".BAK").string()}) fs::remove(F);
  if (!Keep) fs::remove(Path);
}

}  // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  fs::path Dir = fs::temp_directory_path();
  std::string Size = "1G", ReplaceSize = "100M";
  int Keys = 300;
  // Each --only option switches off the other part, so giving both runs neither.
  bool Keep = false, DoKeys = true, DoReplace = true;
  const QStringList Args = QCoreApplication::arguments();
  for (int I = 1; I < Args.size(); ++I) {
    const std::string A = Args[I].toStdString();
    if (A == "--dir" && I + 1 < Args.size())
      Dir = Args[++I].toStdString();
    else if (A == "--size" && I + 1 < Args.size())
      Size = Args[++I].toStdString();
    else if (A == "--replace-size" && I + 1 < Args.size())
      ReplaceSize = Args[++I].toStdString();
    else if (A == "--keys" && I + 1 < Args.size())
      Keys = Args[++I].toInt();
    else if (A == "--keep")
      Keep = true;
    else if (A == "--only-keys")
      DoReplace = false;
    else if (A == "--only-replace")
      DoKeys = false;
    else {
      // A flag that needs a value but comes last, and any unknown argument, end up here.
      std::cerr << "usage: editor_edit_bench [--dir DIR] [--size 1G] [--replace-size 100M] [--keys 300] "
                   "[--only-keys | --only-replace] [--keep]\n";
      return 2;
    }
  }
  std::printf("file editor benchmark; window 1000 x 800, DejaVu Sans Mono 14 px\n");
  try {
    // An exception from either part ends the run with status 1, for example std::stoll throwing on
    // a size with no leading digits.
    if (DoKeys) KeystrokeFigures(Dir, Size, Keys, Keep);
    if (DoReplace) ReplaceFigures(Dir, ReplaceSize, Keep);
  } catch (const std::exception& E) {
    std::cerr << "failed: " << E.what() << "\n";
    return 1;
  }
  // The process's peak over both parts, which the per-part figures do not show.
  std::printf("\npeak resident size of the whole run: %ld KiB\n", PeakKiB());
  return 0;
}
