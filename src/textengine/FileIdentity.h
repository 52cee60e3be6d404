#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vesnor {

// What tells one state of a file from another without reading it: which
// file it is (device and inode), its size, and its modification and change
// times. A write in place changes the times, a replacement by rename the
// inode; a new name changes the change time along with the link count.
struct TFileIdentity {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  std::int64_t ChangedNs = 0;
  std::uint64_t Links = 0;  // names the file has

  bool SameFile(const TFileIdentity& Other) const { return Device == Other.Device && Inode == Other.Inode; }
  friend bool operator==(const TFileIdentity&, const TFileIdentity&) = default;
};

// The file under Name, symbolic links followed; none when there is none.
std::optional<TFileIdentity> IdentityOfName(const std::string& Name);
// The file open as Handle.
std::optional<TFileIdentity> IdentityOfHandle(int Handle);

}  // namespace vesnor
