// What the project-wide Find and Replace cost beside the shell's tools on
// copies of the same files: a find of a string no file holds beside
// `grep -rlF`, and a replace without prompt beside `sed -i` followed by
// `sync`. A project of generated pages (the text of the other benchmarks)
// is searched and replaced through the search commands as the main window
// runs them, with no editor window open. Ours and the baseline alternate,
// each figure is the best of the runs (which of the two replaces goes first
// alternates), and the ratio to trust is that of
// processor time (user + system; for the baseline, of its processes).
//
//   project_search_bench [--dir DIR] [--files 1000] [--size 100K] [--hits 100] [--runs 3] [--keep]
#include "BenchFiles.h"
#include "BenchSupport.h"
#include "project/RootDir.h"
#include "search/OpenDocuments.h"
#include "search/SearchCommands.h"

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <time.h>

using namespace vesnor;
namespace fs = std::filesystem;

namespace {

const std::string Absent = "zzqq-nowhere";
const std::string Old = "qzvxmark";
const std::string New = "replaced-mark";

// Elapsed and processor seconds, the best seen so far.
struct TTimes {
  double Wall = 1e9, Cpu = 1e9;
};

double CpuSeconds(bool children) {
  rusage u{};
  getrusage(children ? RUSAGE_CHILDREN : RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs work once; children: the time to count is that of the processes it starts.
void Time(TTimes& best, bool children, const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuSeconds(children);
  work();
  best.Cpu = std::min(best.Cpu, CpuSeconds(children) - c0);
  best.Wall = std::min(best.Wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
}

void Shell(const std::string& line) {
  // grep says 1 when it finds nothing, which is what it is asked here.
  if (const int status = std::system(("(" + line + ") > /dev/null").c_str()); status != 0 && line.rfind("grep", 0) != 0)
    std::fprintf(stderr, "failed (%d): %s\n", status, line.c_str());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// No editor window is open.
class TNoWindows : public TOpenDocuments {
 public:
  int Count() const override { return 0; }
  int Active() const override { return -1; }
  QString FileName(int) const override { return {}; }
  TLineEnd LineEnd(int) const override { return TLineEnd::leCRLF; }
  void StartAtTop(int) override {}
  bool Search(int, const std::string&, TFindOptions, const std::string&) override { return false; }
  std::int32_t ReplaceAll(int, const std::string&, TFindOptions, const std::string&) override { return 0; }
  int Open(const QString&) override { return -1; }
};

// The project over Site with every page in its list, its settings in Home.
void WriteProject(const fs::path& home, const fs::path& site, int files) {
  std::ofstream(home / "VESNOR.INI", std::ios::binary)
      << "[WebManager]\r\nCurrentProject=1\r\nProjectCount=1\r\n[Project1]\r\nName=Bench\r\nRoot=" << site.string()
      << "\r\n";
  std::ofstream list(home / "P1.INI", std::ios::binary);
  list << "[AllHTML]\r\n";
  for (int i = 0; i < files; ++i) list << "page" << i << ".htm=\r\n";
}

void Print(const char* step, const char* baseline, const TTimes& ours, const TTimes& base) {
  std::printf("%-44s ours %8.1f / %7.1f ms   %-22s %8.1f / %7.1f ms   ratio %.2f / %.2f\n", step, ours.Wall * 1e3,
              ours.Cpu * 1e3, baseline, base.Wall * 1e3, base.Cpu * 1e3, ours.Wall / base.Wall, ours.Cpu / base.Cpu);
  std::fflush(stdout);
}

std::int64_t ParseSize(const std::string& s) {
  const std::int64_t n = std::stoll(s);
  return s.back() == 'M' ? n << 20 : s.back() == 'K' ? n << 10 : n;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = fs::temp_directory_path();
  int files = 1000, hits = 100, runs = 3;
  std::string sizeName = "100K";
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--keep") keep = true;
    if (i + 1 == argc) break;
    if (option == "--dir") dir = argv[++i];
    if (option == "--files") files = std::stoi(argv[++i]);
    if (option == "--size") sizeName = argv[++i];
    if (option == "--hits") hits = std::stoi(argv[++i]);
    if (option == "--runs") runs = std::stoi(argv[++i]);
  }
  const fs::path root = dir / "project-search-bench";
  const fs::path master = root / "master", home = root / "home";
  fs::path site, copies;
  fs::remove_all(root);
  for (const fs::path& p : {master, home}) fs::create_directories(p);
  bench::GenerateHtml((master / "page0.htm").string(), ParseSize(sizeName), hits, Old);
  for (int i = 1; i < files; ++i) fs::copy_file(master / "page0.htm", master / ("page" + std::to_string(i) + ".htm"));
  // Every round gets copies of its own: files deleted meanwhile would make
  // the file system look longer for free inodes for whichever comes next.
  int round = 0;
  auto freshCopies = [&] {
    ++round;
    site = root / ("site" + std::to_string(round));
    copies = root / ("copies" + std::to_string(round));
    WriteProject(home, site, files);
    Shell("cp -r " + Quoted(master) + " " + Quoted(site) + " && cp -r " + Quoted(master) + " " + Quoted(copies) +
          " && cat " + Quoted(site) + "/* " + Quoted(copies) + "/* && sync");
  };

  bench::TBenchPrompter prompter;
  TNoWindows windows;
  TSearchState state;
  const QString settings = QString::fromStdString((home / "VESNOR.INI").string());
  auto project = [&] { return std::make_unique<TRootDir>(prompter, settings); };
  auto latin1 = [](const QString& text) { return text.toLatin1().toStdString(); };
  auto command = [&](const std::unique_ptr<TRootDir>& p) {
    return TSearchCommands(state, {prompter, windows, p.get(), latin1, TLineEnd::leCRLF, {}, {}});
  };
  std::printf("%d files of %s, %d hits of \"%s\" in each; elapsed / processor time, best of %d, alternating\n", files,
              sizeName.c_str(), hits, Old.c_str(), runs);

  TTimes findOurs, findGrep, replaceOurs, replaceSed;
  freshCopies();
  for (int run = 0; run < runs; ++run) {
    Time(findOurs, false, [&] {
      const auto p = project();
      command(p).FindInProject({QString::fromStdString(Absent), true, TSearchMode::smProjectFiles, false});
    });
    Time(findGrep, true, [&] { Shell("grep -rlF '" + Absent + "' " + Quoted(copies)); });
  }
  Print("find a string no file holds (match case)", "grep -rlF", findOurs, findGrep);

  // Which of the two goes first alternates.
  for (int run = 0; run < runs; ++run) {
    freshCopies();
    auto ours = [&] {
      Time(replaceOurs, false, [&] {
        const auto p = project();
        command(p).ReplaceInProject(
            {QString::fromStdString(Old), QString::fromStdString(New), TSearchMode::smProjectFiles, false, false});
      });
    };
    auto sed = [&] {
      Time(replaceSed, true,
           [&] { Shell("sed -i 's/" + Old + "/" + New + "/g' " + Quoted(copies) + "/*.htm && sync"); });
    };
    run % 2 == 0 ? ours() : sed();
    Shell("sync");
    run % 2 == 0 ? sed() : ours();
  }
  Print("replace without prompt (each file's .BAK kept)", "sed -i && sync", replaceOurs, replaceSed);

  const bool same = ReadAll(site / "page0.htm") == ReadAll(copies / "page0.htm") &&
                    ReadAll(site / ("page" + std::to_string(files - 1) + ".htm")) == ReadAll(copies / "page0.htm") &&
                    ReadAll(site / "page0.BAK") == ReadAll(master / "page0.htm");
  std::printf("files replaced as sed replaced them, backups as the originals: %s\n", same ? "yes" : "NO");
  if (!keep) fs::remove_all(root);
  return same ? 0 : 1;
}
