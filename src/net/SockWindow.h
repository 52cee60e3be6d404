#pragma once
// The hidden window of a socket component: the place its notifications and
// its own posted messages arrive. Posted messages are delivered through the
// event loop in the order they were posted.

#include <QEvent>
#include <QObject>

#include <cstdint>
#include <functional>

namespace vesnor {

enum TSockMessageId : int {
  WM_USER = 0x400,
  WM_SOCKET = WM_USER + 1,      // a socket notification
  WM_USER_FIRST = WM_USER + 2,  // first message handed to the component
  WM_USER_LAST = WM_USER + 20,  // last message handed to the component
};

// The events of a socket notification (low 16 bits of LParam); the error
// number of the event is in the high 16 bits.
enum TSockEvent : int {
  FD_READ = 1,
  FD_WRITE = 2,
  FD_ACCEPT = 8,
  FD_CONNECT = 16,
  FD_CLOSE = 32,
  FD_TLS = 1024,  // the TLS handshake of the socket ended; a non-zero error part: it failed
};

struct TMessage {
  int Msg = 0;
  std::intptr_t WParam = 0;
  std::intptr_t LParam = 0;
  std::intptr_t Result = 0;
};

constexpr std::intptr_t MakeSelectReply(int event, int error) {
  return static_cast<std::intptr_t>(event & 0xFFFF) | (static_cast<std::intptr_t>(error & 0xFFFF) << 16);
}
constexpr int SelectEvent(std::intptr_t lParam) { return static_cast<int>(lParam & 0xFFFF); }
constexpr int SelectError(std::intptr_t lParam) { return static_cast<int>((lParam >> 16) & 0xFFFF); }

class TSockWindow : public QObject {
  Q_OBJECT
 public:
  using TWndProc = std::function<void(TMessage&)>;
  explicit TSockWindow(TWndProc wndProc);
  ~TSockWindow() override;

  // Handles the message at once.
  void Perform(TMessage& message);
  // Queues the message; it is handled when the event loop reaches it.
  void Post(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

 protected:
  void customEvent(QEvent* event) override;

 private:
  TWndProc WndProc_;
};

}  // namespace vesnor
