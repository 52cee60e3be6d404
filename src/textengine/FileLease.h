#pragma once

#include <functional>

namespace vesnor {

// Read leases on open files (F_SETLEASE). When another process opens a
// leased file for writing or truncates it, the kernel makes that process
// wait (/proc/sys/fs/lease-break-time, 45 s by default) and signals the
// holder. The signal handler only marks the break as pending and wakes
// WakeHandle(); Dispatch() then runs, outside the handler, the break
// handler of every lease being broken. The event loop calls Dispatch when
// WakeHandle becomes readable, and every read of a file calls it while a
// break is pending, so that a long operation cannot let the wait run out.
// Used from one thread only (the one that takes the leases).
class TLeaseWatch {
 public:
  using THandler = std::function<void()>;

  // Takes a read lease on the file open as Handle; OnBreak runs from
  // Dispatch when the lease is to be broken and must end with Release.
  // False when no lease can be had: the file is open for writing
  // somewhere, its file system has no leases, or it belongs to another
  // user and this process lacks the capability.
  static bool Take(int Handle, THandler OnBreak);
  // Gives the lease on Handle up and forgets it; nothing when none.
  static void Release(int Handle);
  static bool Holds(int Handle);

  // Becomes readable when a break is pending.
  static int WakeHandle();
  // A break signal came that Dispatch has not handled yet.
  static bool Pending();
  // Runs the handler of every lease being broken; does nothing when
  // called again from inside a handler.
  static void Dispatch();
};

}  // namespace vesnor
