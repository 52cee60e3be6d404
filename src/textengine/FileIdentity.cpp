/*
 * Turns stat results, taken by name with symbolic links followed or by open descriptor, into a
 * TFileIdentity through one shared conversion.
 */
#include "textengine/FileIdentity.h"

#include <sys/stat.h>

namespace vesnor {

namespace {

// Whole seconds scaled plus the fraction: 2 s and 5 ns give 2000000005.
std::int64_t Nanoseconds(const timespec& T) { return static_cast<std::int64_t>(T.tv_sec) * 1000000000 + T.tv_nsec; }

TFileIdentity IdentityOf(const struct stat& St) {
  return {static_cast<std::uint64_t>(St.st_dev),
          static_cast<std::uint64_t>(St.st_ino),
          static_cast<std::int64_t>(St.st_size),
          Nanoseconds(St.st_mtim),
          Nanoseconds(St.st_ctim),
          static_cast<std::uint64_t>(St.st_nlink)};
}

}  // namespace

std::optional<TFileIdentity> IdentityOfName(const std::string& Name) {
  struct stat St {};
  // Any failure, such as a missing name, yields no identity.
  if (::stat(Name.c_str(), &St) != 0) return std::nullopt;
  return IdentityOf(St);
}

std::optional<TFileIdentity> IdentityOfHandle(int Handle) {
  struct stat St {};
  if (::fstat(Handle, &St) != 0) return std::nullopt;
  return IdentityOf(St);
}

}  // namespace vesnor
