// Settings files at scale: start-up with a ProjectCount of 200000, and removing
// 1,000 pages from a project's lists, each beside a plain read and write of
// the same file, interleaved in one run.
//
//   profile_bench [--dir DIR] [--runs N]
//
// Times are processor time of this process (user + system) and elapsed time;
// each figure is the best of N runs.

#include "platform/ProfileFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "project/ProjectFileList.h"
#include "project/RootDir.h"
#include "shell/EditorSettings.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>

namespace vesnor {
namespace {

// Answers every message with OK and counts them; no dialog is ever shown.
class TCountingPrompter : public TPrompter {
 public:
  // Returns mrOk whatever buttons are offered, so no call ever waits on a user; each call is
  // counted in Messages.
  TModalResult MessageDlg(const QString&, TMsgDlgType, TMsgDlgButtons, const QString&) override {
    ++Messages;
    return TModalResult::mrOk;
  }
  QStringList OpenDialog(const TFileDialogRequest&, bool) override { return {}; }
  std::optional<QString> SaveDialog(const TFileDialogRequest&) override { return {}; }
  std::optional<QString> SelectDirectory(const QString&, const QString&) override { return {}; }
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest&) override { return {}; }
  std::optional<TFontSpec> FontDialog(const TFontSpec&) override { return {}; }
  std::optional<QString> GetString(const TTextRequest&) override { return {}; }
  // Run zeroes this before each removal and exits with status 1 unless it reaches exactly 2000
  // afterwards.
  long Messages = 0;
};

// Both start at the largest double so that the first Measure always replaces them; after N runs
// each holds the smallest value seen.
struct TTimes {
  double Cpu = std::numeric_limits<double>::max();
  double Elapsed = std::numeric_limits<double>::max();
};

// This clock counts the user and system time of the whole process; seconds and nanoseconds become
// milliseconds, e.g. 2 s and 500000 ns give 2000.5 ms.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Processor time and elapsed time are each kept as their own minimum, so the best processor figure
// and the best elapsed figure may come from different runs.
void Measure(TTimes& best, const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = CpuMs();
  step();
  best.Cpu = std::min(best.Cpu, CpuMs() - cpu);
  best.Elapsed = std::min(best.Elapsed,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

// A failed open or short write ends the process, so no figure is ever measured on a file that was
// not written in full.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// The plain read and write of a file that every figure stands beside.
void PlainReadAndWrite(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) std::exit(1);
  const QByteArray bytes = file.readAll();
  file.close();
  // The baseline writes back through WriteFileAtomically, not through a bare QFile write, and it
  // exits on any failure, as WriteBytes does.
  if (!WriteFileAtomically(path, bytes)) std::exit(1);
}

// VESNOR.INI of a user with 200 projects, 20 retained files and a
// ProjectCount of 200000.
QByteArray SettingsText(const QString& root) {
  // The fixed sections come first, then 200 [ProjectN] sections and the retained-file list, all
  // with CRLF line ends.
  QByteArray text =
      "[WebManager]\r\nVersion=Beta 3e\r\nProjectCount=200000\r\nCurrentProject=1\r\nRetainOpenFiles=1\r\n"
      "OFFSETY=10\r\nOFFSETX=10\r\nHeight=600\r\nWidth=800\r\nFontName=arial\r\nFontSize=10\r\n"
      "[Editor]\r\nCase Style=2\r\nUndoLevel=10\r\n[Browsers]\r\nRunExplorer=1\r\nExplorer=/usr/bin/firefox\r\n";
  for (int n = 1; n <= 200; ++n) {
    const QByteArray dir = root.toUtf8() + "/site" + QByteArray::number(n);
    text += "[Project" + QByteArray::number(n) + "]\r\nName=Site " + QByteArray::number(n) + "\r\nRoot=" + dir +
            "\r\nHTML=Project_Root:\\pages\r\nImages=Project_Root:\\img\r\nEmail=me@example.org\r\n"
            "LoginName=me\r\nPassword=Kx7#q\r\nFTPAddress=ftp.example.org\r\nFTPDirectory=/www\r\n"
            "WWW=http://www.example.org/\r\nColorStyle=BGCOLOR=\"#FFFFFF\" \r\nImageStyle=None\r\n"
            "Palette=0000FF,00FF00,FF0000\r\n";
  }
  text += "[OpenProject1Files]\r\n";
  // Twenty keys, each a full path under site1/pages; StartUp requires exactly 20 entries in
  // OpenFiles.
  for (int i = 0; i < 20; ++i) text += root.toUtf8() + "/site1/pages/page" + QByteArray::number(i) + ".htm=\r\n";
  return text;
}

// What start-up reads from the settings file, in the main window's order.
void StartUp(const QString& settingsPath, TPrompter& prompter) {
  const TProfileDocument settings(settingsPath);
  if (IsFirstRun(settings)) std::exit(1);
  TSettings s = ReadSettings(settings);
  TRootDir project(prompter);
  project.SetSettingsFile(settings);
  const QStringList menu = ProjectNames(settings, project.ProjectCount);
  s.Browsers = ReadBrowserSettings(settings);
  // Any other count exits with status 1, so a change that drops projects or retained files fails
  // the bench instead of making it look faster.
  if (menu.size() != 200 || project.OpenFiles.size() != 20) std::exit(1);
}

// The number is padded to five digits, e.g. 42 gives pages\page00042.htm, so the 2000 names have
// equal length and sort in numeric order.
QString Page(int i) { return QStringLiteral("pages\\page%1.htm").arg(i, 5, 10, QChar('0')); }

// P1.INI: 2,000 pages of which 1,000 are new, and a file assembly definition.
QByteArray ListsText() {
  QByteArray all = "[AllHTML]\r\n", fresh = "[NewHTML]\r\n";
  for (int i = 0; i < 2000; ++i) {
    all += Page(i).toUtf8() + "=\r\n";
    // Even indices also go to NewHTML, so its 1000 entries are exactly the pages Run removes.
    if (i % 2 == 0) fresh += Page(i).toUtf8() + "=\r\n";
  }
  return all + fresh + "[Assembly]\r\nHeader=head.htm\r\nTail=tail.htm\r\n";
}

// Each ratio divides our time by the plain time, e.g. 3.0 ms against 1.5 ms prints 2.0.
void Report(const char* what, const TTimes& ours, const TTimes& plain) {
  std::printf("| %s | %.2f / %.2f ms | %.2f / %.2f ms | %.1f / %.1f |\n", what, ours.Cpu, ours.Elapsed, plain.Cpu,
              plain.Elapsed, ours.Cpu / plain.Cpu, ours.Elapsed / plain.Elapsed);
}

int Run(const QString& dir, int runs) {
  TCountingPrompter prompter;
  const QString settingsPath = dir + "/VESNOR.INI";
  WriteBytes(settingsPath, SettingsText(dir));
  // The project is built once, outside the timing; its ProjectFileName is the lists file that each
  // run rewrites.
  TRootDir project(prompter, settingsPath);
  const QString listsPath = project.ProjectFileName();
  QStringList removed;
  for (int i = 0; i < 2000; i += 2) removed << Page(i);

  TTimes startUp, startUpPlain, removal, removalPlain;
  for (int run = 0; run < runs; ++run) {
    // The plain baseline and the measured step alternate within each run, so both see a similar
    // cache and disk state.
    Measure(startUpPlain, [&] { PlainReadAndWrite(settingsPath); });
    Measure(startUp, [&] { StartUp(settingsPath, prompter); });
    // Rewritten before every run because the removal changes the file; each run then starts from
    // the same 2000 pages.
    WriteBytes(listsPath, ListsText());
    Measure(removalPlain, [&] { PlainReadAndWrite(listsPath); });
    prompter.Messages = 0;
    Measure(removal, [&] { RemoveProjectPages(project, removed, prompter); });
    if (prompter.Messages != 2000) std::exit(1);
  }
  std::printf("settings file %lld bytes, project file %lld bytes, best of %d runs\n\n",
              static_cast<long long>(QFile(settingsPath).size()), static_cast<long long>(ListsText().size()), runs);
  std::printf("| step | processor / elapsed | plain read + write of the file | ratio processor / elapsed |\n");
  std::printf("|---|---|---|---|\n");
  Report("start-up, ProjectCount 200000", startUp, startUpPlain);
  Report("remove 1,000 pages from AllHTML and NewHTML", removal, removalPlain);
  return 0;
}

}  // namespace
}  // namespace vesnor

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString dir;
  int runs = 7;
  const QStringList args = app.arguments();
  // The loop stops one short of the end so that args[i + 1] exists; unknown arguments are ignored,
  // and a --runs value below 1 or not a number becomes 1, because toInt returns 0 when it fails.
  for (int i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == "--dir") dir = args[i + 1];
    if (args[i] == "--runs") runs = std::max(1, args[i + 1].toInt());
  }
  // QTemporaryDir replaces the XXXXXX with random characters and removes the directory when it
  // goes out of scope at the end of main.
  QTemporaryDir temporary(dir.isEmpty() ? QDir::tempPath() + "/profile_bench-XXXXXX" : dir + "/profile_bench-XXXXXX");
  if (!temporary.isValid()) return 1;
  // Set before Run, so the variable is in place before any settings code runs.
  qputenv("VESNOR_HOME", temporary.path().toUtf8());
  return vesnor::Run(temporary.path(), runs);
}
