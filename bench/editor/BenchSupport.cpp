/*
 * Runs baseline commands as child processes and stands in for the editor's dialogs during
 * benchmarks. RunChild starts /bin/sh -c with standard input and output on /dev/null, waits for it
 * and reports elapsed milliseconds, the child's peak resident size and its exit status; WarmCache
 * uses it to read a file through cat. TBenchPrompter answers every dialog as cancelled or empty
 * and counts the prompts, so a benchmark can tell whether the editor asked anything.
 */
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
  // When no child was started, Result returns without any figure set by this function.
  if (posix_spawn(&Pid, "/bin/sh", &Actions, nullptr, Argv, environ) != 0) {
    posix_spawn_file_actions_destroy(&Actions);
    return Result;
  }
  int Status = 0;
  rusage Usage{};
  // wait4 is retried after a signal so the child is reaped and its resource usage, including
  // ru_maxrss in KiB on Linux, is not lost.
  while (wait4(Pid, &Status, 0, &Usage) < 0 && errno == EINTR) {}
  Result.Ms = MsSince(T0);
  Result.PeakKiB = Usage.ru_maxrss;
  // A child ended by a signal reports -1.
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
