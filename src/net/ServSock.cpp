/*
 * Routes every socket event arriving at one message window to the listener or to one of 64 slot
 * sockets, and turns it into slot-numbered events. WndProc sends WM_SOCKET messages to
 * SocketMessage and messages in the user range to UserMessage. SocketMessage hands accept events
 * to AcceptConnection, which fills the first free slot. Other events are matched to a slot by
 * socket handle before the matching event is raised. Calls that take a slot number do nothing, or
 * return empty or zero, for a number outside 1 to 64.
 */
#include "net/ServSock.h"

#include <sys/socket.h>
#include <unistd.h>

namespace vesnor {

// Window_ is declared before Listener_, so Listener_(*Window_) always receives a window that is
// already built; the lambda captures this and sends each message to WndProc.
TServSock::TServSock()
    : Window_(std::make_unique<TSockWindow>([this](TMessage& message) { WndProc(message); })), Listener_(*Window_) {
  for (auto& slot : Slots_) slot = std::make_unique<TStSocket>(*Window_);
}

TServSock::~TServSock() {
  // Slots before the listener and the window they report to.
  for (auto& slot : Slots_) slot.reset();
}

// Slot numbers are 1-based: slot 1 is Slots_[0] and slot 64 is Slots_[63], while 0 or 65 gives
// nullptr.
TStSocket* TServSock::Slot(int slot) {
  if (slot < 1 || slot > SlotCount) return nullptr;
  return Slots_[static_cast<size_t>(slot - 1)].get();
}

void TServSock::Listen() { Listener_.Listen(HostName, Address, Port); }

void TServSock::Close() { Listener_.Close(); }

void TServSock::CloseClient(int slot) {
  if (TStSocket* socket = Slot(slot)) socket->Close();
}

// A slot number outside 1 to 64 touches no socket and gives an empty array.
QByteArray TServSock::ReceiveString(int slot) {
  TStSocket* socket = Slot(slot);
  return socket ? socket->ReceiveString() : QByteArray();
}

int TServSock::Receive(int slot, char* buffer, int length) {
  TStSocket* socket = Slot(slot);
  return socket ? socket->Receive(buffer, length) : 0;
}

int TServSock::Send(int slot, const char* buffer, int length) {
  TStSocket* socket = Slot(slot);
  return socket ? socket->Send(buffer, length) : 0;
}

// Does nothing until the listener reports Loaded, and then starts or cleans up through the
// listener alone; the slots are not touched.
void TServSock::SetWinsockStarted(bool started) {
  if (!Listener_.Loaded) return;
  if (started)
    Listener_.Startup();
  else
    Listener_.Cleanup();
}

void TServSock::PostMessage(int msg, std::intptr_t wParam, std::intptr_t lParam) { Window_->Post(msg, wParam, lParam); }

void TServSock::UserMessage(TMessage& message) {
  if (OnUserMessage) OnUserMessage(message);
}

// Messages that are neither WM_SOCKET nor in the user range are dropped.
void TServSock::WndProc(TMessage& message) {
  if (message.Msg == WM_SOCKET)
    SocketMessage(message);
  else if (message.Msg >= WM_USER_FIRST && message.Msg <= WM_USER_LAST)
    UserMessage(message);
}

// The invalid handle returns 0 at once, so it is never matched against a free slot, whose handle
// is also invalid.
int TServSock::SlotOf(std::intptr_t handle) const {
  if (handle == TStSocket::InvalidSocket) return 0;
  for (int i = 0; i < SlotCount; ++i)
    if (Slots_[static_cast<size_t>(i)]->Handle() == handle) return i + 1;
  return 0;
}

// Takes the lowest-numbered slot whose handle is invalid. OnAccept fires only when AcceptFrom
// succeeds, and a failed accept still ends the search without trying later slots.
void TServSock::AcceptConnection() {
  for (int i = 0; i < SlotCount; ++i) {
    if (Slots_[static_cast<size_t>(i)]->Handle() != TStSocket::InvalidSocket) continue;
    if (Slots_[static_cast<size_t>(i)]->AcceptFrom(Listener_) && OnAccept) OnAccept(this, i + 1);
    return;
  }
  // Every slot is taken: the connection is refused (taken and closed at once).
  const int refused = ::accept4(Listener_.Handle(), nullptr, nullptr, SOCK_CLOEXEC);
  if (refused >= 0) ::close(refused);
}

void TServSock::SocketMessage(const TMessage& message) {
  const int event = SelectEvent(message.LParam);
  // Accept events count only when they come from the listener's own handle.
  if (event == FD_ACCEPT) {
    if (message.WParam == Listener_.Handle()) AcceptConnection();
    return;
  }
  const int slot = SlotOf(message.WParam);
  // Events from a handle that no slot holds, such as one already closed, are dropped.
  if (slot == 0) return;
  switch (event) {
    case FD_READ:
      if (OnRead) OnRead(this, slot);
      break;
    case FD_WRITE:
      if (OnWrite) OnWrite(this, slot);
      break;
    case FD_TLS:
      if (OnSecure) OnSecure(this, slot, SelectError(message.LParam));
      break;
    // OnClose runs while the slot still holds the socket. The slot is closed afterwards only if it
    // still holds that same handle, so a slot the handler already closed or refilled is left
    // alone.
    case FD_CLOSE:
      if (OnClose) OnClose(this, slot);
      if (Slot(slot)->Handle() == message.WParam) Slot(slot)->Close();
      break;
    default:
      break;
  }
}

}  // namespace vesnor
