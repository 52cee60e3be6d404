#pragma once
// Real failures of the file system for tests that run as root, whom
// permission bits do not stop: a step run as an unprivileged user in a child
// process, a child killed at a chosen moment, and a small tmpfs that fills up
// or is mounted read-only.

#include <sys/types.h>

#include <functional>
#include <string>

namespace vesnor::test {

inline constexpr uid_t Nobody = 65534;

// Runs Step in a child process and returns what it reports; an exception
// reports "exception: " and its text. The child may change its user.
std::string RunInChild(const std::function<std::string()>& Step);

// In a child process: becomes the unprivileged user; false when it cannot.
bool BecomeNobody();

// How a child process ended.
struct TChildEnd {
  bool Killed = false;  // by a signal
  int Signal = 0;
  int ExitCode = 0;
};
// Runs Step in a child process, which ends with code 0 after it (code 3
// after an exception) unless Step kills it first.
TChildEnd RunChild(const std::function<void()>& Step);

// A tmpfs of a given size on a fresh directory under the system's temporary
// directory, unmounted and removed with the object. Mounted() is false where
// mounting is not allowed; the test then skips.
class TSmallFileSystem {
 public:
  explicit TSmallFileSystem(const std::string& Options = "size=64k");
  ~TSmallFileSystem();
  TSmallFileSystem(const TSmallFileSystem&) = delete;
  TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;

  bool Mounted() const { return Mounted_; }
  const std::string& Path() const { return Path_; }
  std::string File(const std::string& Name) const { return Path_ + "/" + Name; }
  // Mounted again read-only: nothing in it can be created or changed.
  bool MakeReadOnly();

 private:
  std::string Path_;
  std::string Options_;
  bool Mounted_ = false;
};

}  // namespace vesnor::test
