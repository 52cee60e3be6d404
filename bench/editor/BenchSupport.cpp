#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vesnor::bench {

const char* const LastLineMark = "zqxj";

void GenerateHtml(const std::string& Path, std::int64_t Size, std::int64_t Hits, const std::string& HitWord) {
  static const char* Words[] = {"alpha", "table", "cell",   "river",  "stone",  "link",   "image",  "north",
                                "garden", "window", "paper", "silver", "market", "orange", "bridge", "castle"};
  std::ofstream Out(Path, std::ios::binary);
  std::string Block;
  std::int64_t Written = 0;
  std::uint32_t Seed = 12345;
  std::int64_t Line = 0;
  const std::string Last =
      std::string("<p class=\"end\">closing line ") + LastLineMark + "-finale of the generated page</p>\r\n";
  for (;;) {
    std::string L = "<p class=\"row\" id=\"r" + std::to_string(Line) + "\">";
    if (Line < Hits) L += HitWord + " ";
    ++Line;
    while (L.size() < 88) {
      Seed = Seed * 1103515245u + 12345u;
      L += Words[(Seed >> 16) % 16];
      L += (Seed >> 8) % 7 == 0 ? " <b>bold</b> " : " ";
    }
    L += "</p>\r\n";
    if (Written + static_cast<std::int64_t>(Block.size() + L.size() + Last.size()) > Size) break;
    Block += L;
    if (Block.size() > (1 << 20)) {
      Out << Block;
      Written += static_cast<std::int64_t>(Block.size());
      Block.clear();
    }
  }
  Out << Block;
  Written += static_cast<std::int64_t>(Block.size());
  const std::int64_t Fill = Size - Written - static_cast<std::int64_t>(Last.size());
  Out << std::string(static_cast<std::size_t>(std::max<std::int64_t>(Fill, 0)), ' ') << Last;
  if (Line <= Hits) std::cerr << "the file is too small for " << Hits << " hits\n";
}

namespace {
long StatusKiB(const char* Key) {
  std::ifstream Status("/proc/self/status");
  std::string Line;
  const std::string Prefix = std::string(Key) + ":";
  while (std::getline(Status, Line))
    if (Line.rfind(Prefix, 0) == 0) return std::stol(Line.substr(Prefix.size()));
  return -1;
}
}  // namespace

long PeakKiB() { return StatusKiB("VmHWM"); }
long CurrentKiB() { return StatusKiB("VmRSS"); }
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool HaveProgram(const std::string& Name) {
  return std::system(("command -v '" + Name + "' > /dev/null 2>&1").c_str()) == 0;
}

TChildRun RunChild(const std::string& CommandLine) {
  TChildRun Result;
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
  std::string Shell = "/bin/sh", Dash = "-c", Line = CommandLine;
  char* Argv[] = {Shell.data(), Dash.data(), Line.data(), nullptr};
  const auto T0 = TClock::now();
  pid_t Pid = 0;
  if (posix_spawn(&Pid, "/bin/sh", &Actions, nullptr, Argv, environ) != 0) {
    posix_spawn_file_actions_destroy(&Actions);
    return Result;
  }
  int Status = 0;
  rusage Usage{};
  while (wait4(Pid, &Status, 0, &Usage) < 0 && errno == EINTR) {
  }
  Result.Ms = MsSince(T0);
  Result.PeakKiB = Usage.ru_maxrss;
  Result.Status = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  posix_spawn_file_actions_destroy(&Actions);
  return Result;
}

void WarmCache(const std::string& Path) { RunChild("cat '" + Path + "'"); }

TModalResult TBenchPrompter::MessageDlg(const QString& text, TMsgDlgType, TMsgDlgButtons, const QString&) {
  ++Prompts;
  std::cerr << "prompt: " << text.toStdString() << "\n";
  return TModalResult::mrCancel;
}
QStringList TBenchPrompter::OpenDialog(const TFileDialogRequest&, bool) {
  ++Prompts;
  return {};
}
std::optional<QString> TBenchPrompter::SaveDialog(const TFileDialogRequest&) {
  ++Prompts;
  return std::nullopt;
}
std::optional<QString> TBenchPrompter::SelectDirectory(const QString&, const QString&) {
  ++Prompts;
  return std::nullopt;
}
std::optional<TColorDialogResult> TBenchPrompter::ColorDialog(const TColorDialogRequest&) {
  ++Prompts;
  return std::nullopt;
}
std::optional<TFontSpec> TBenchPrompter::FontDialog(const TFontSpec&) {
  ++Prompts;
  return std::nullopt;
}
std::optional<QString> TBenchPrompter::GetString(const TTextRequest& request) {
  ++Prompts;
  std::cerr << "question: " << request.Caption.toStdString() << "\n";
  return std::nullopt;
}

}  // namespace vesnor::bench
