/*
 * Forks child processes for steps that must run apart from the test, and mounts a throwaway tmpfs.
 * RunInChild returns the child's report through a pipe, while RunChild returns only how the child
 * ended. Both children leave with _exit, so they run none of the test process's exit handlers or
 * static destructors.
 */
#include "FileSystemFaults.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vesnor::test {

std::string RunInChild(const std::function<std::string()>& Step) {
  int Pipe[2];
  if (::pipe(Pipe) != 0) return "pipe failed";
  const pid_t Child = ::fork();
  if (Child == 0) {
    ::close(Pipe[0]);
    std::string Report;
    try {
      Report = Step();
    } catch (const std::exception& E) {
      Report = std::string("exception: ") + E.what();
    }
    if (::write(Pipe[1], Report.data(), Report.size()) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(Pipe[1]);
  std::string Report;
  char Buffer[512];
  // End of file comes only once the child has exited, because the parent closed its own write end
  // above; a report of any length is gathered piece by piece.
  for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Report.append(Buffer, static_cast<std::size_t>(N));
  ::close(Pipe[0]);
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  return Report;
}

bool BecomeNobody() {
  // The supplementary groups go first and the group ids before the user id, because once the user
  // id stops being root the other calls would be refused.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(Nobody, Nobody, Nobody) == 0 &&
         ::setresuid(Nobody, Nobody, Nobody) == 0;
}

TChildEnd RunChild(const std::function<void()>& Step) {
  const pid_t Child = ::fork();
  if (Child == 0) {
    try {
      Step();
    } catch (...) {
      ::_exit(3);
    }
    ::_exit(0);
  }
  int Status = 0;
  ::waitpid(Child, &Status, 0);
  TChildEnd End;
  End.Killed = WIFSIGNALED(Status);
  End.Signal = End.Killed ? WTERMSIG(Status) : 0;
  // This is -1 when the child did not exit normally, as when a signal killed it.
  End.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  return End;
}

TSmallFileSystem::TSmallFileSystem(const std::string& Options) : Options_(Options) {
  std::string Pattern = (std::filesystem::temp_directory_path() / "vesnor-fs-XXXXXX").string();
  // mkdtemp replaces the Xs in place, so Pattern then holds the new directory's name.
  if (!::mkdtemp(Pattern.data())) throw std::runtime_error("mkdtemp failed");
  Path_ = Pattern;
  Mounted_ = ::mount("tmpfs", Path_.c_str(), "tmpfs", 0, Options_.c_str()) == 0;
  // Other users may work in it (a step may run as one).
  if (Mounted_) ::chmod(Path_.c_str(), 0777);
}

TSmallFileSystem::~TSmallFileSystem() {
  // This is a lazy detach, so the unmount goes through even while the mount is still in use; the
  // directory is removed either way.
  if (Mounted_) ::umount2(Path_.c_str(), MNT_DETACH);
  std::error_code Ignored;
  std::filesystem::remove_all(Path_, Ignored);
}

bool TSmallFileSystem::MakeReadOnly() {
  // Remounting with the same options keeps the size limit.
  return Mounted_ && ::mount("tmpfs", Path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, Options_.c_str()) == 0;
}

}  // namespace vesnor::test
