#include "textengine/FileLease.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <map>
#include <vector>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vesnor {

namespace {

// The kernel sends SIGIO for a lease break unless told otherwise.
constexpr int LeaseSignal = SIGIO;

std::atomic<bool> BreakPending{false};
int WakeFd = -1;

void OnLeaseSignal(int) {
  const int SavedErrno = errno;
  BreakPending.store(true);
  const std::uint64_t One = 1;
  [[maybe_unused]] const ssize_t Written = ::write(WakeFd, &One, sizeof One);
  errno = SavedErrno;
}

struct TWatchState {
  std::map<int, TLeaseWatch::THandler> Leases;
  bool Dispatching = false;

  TWatchState() {
    WakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    struct sigaction Action {};
    Action.sa_handler = OnLeaseSignal;
    Action.sa_flags = SA_RESTART;
    sigemptyset(&Action.sa_mask);
    ::sigaction(LeaseSignal, &Action, nullptr);
  }
};

TWatchState& State() {
  static TWatchState S;
  return S;
}

}  // namespace

bool TLeaseWatch::Take(int Handle, THandler OnBreak) {
  TWatchState& S = State();
  if (WakeFd < 0) return false;
  // Known before the lease exists: a break may be signalled at once.
  S.Leases[Handle] = std::move(OnBreak);
  if (::fcntl(Handle, F_SETLEASE, F_RDLCK) == 0) return true;
  S.Leases.erase(Handle);
  return false;
}

void TLeaseWatch::Release(int Handle) {
  TWatchState& S = State();
  if (S.Leases.erase(Handle) == 0) return;
  ::fcntl(Handle, F_SETLEASE, F_UNLCK);
}

bool TLeaseWatch::Holds(int Handle) { return State().Leases.count(Handle) != 0; }

int TLeaseWatch::WakeHandle() {
  State();
  return WakeFd;
}

bool TLeaseWatch::Pending() { return BreakPending.load(std::memory_order_relaxed); }

void TLeaseWatch::Dispatch() {
  TWatchState& S = State();
  if (S.Dispatching) return;
  S.Dispatching = true;
  struct TBusy {
    bool& Flag;
    ~TBusy() { Flag = false; }
  } Busy{S.Dispatching};
  BreakPending.store(false);
  std::uint64_t Count = 0;
  [[maybe_unused]] const ssize_t Drained = ::read(WakeFd, &Count, sizeof Count);
  // A standard signal does not queue: one may stand for several breaks,
  // so every lease is asked. A lease being broken reads as F_UNLCK.
  std::vector<int> Broken;
  for (const auto& [Handle, Handler] : S.Leases)
    if (::fcntl(Handle, F_GETLEASE) == F_UNLCK) Broken.push_back(Handle);
  for (const int Handle : Broken) {
    const auto It = S.Leases.find(Handle);
    if (It == S.Leases.end()) continue;  // released by an earlier handler
    const THandler Handler = It->second;
    Handler();
    Release(Handle);  // the other process must not wait for the kernel
  }
}

}  // namespace vesnor
