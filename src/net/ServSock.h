/*
 * Owns one message window that carries every socket event, one listening socket and a fixed array
 * of slot sockets, all created in the constructor. Callers set HostName, Address and Port before
 * Listen and assign the slot events. Each accepted connection is then addressed by the slot number
 * the events pass in. Posted messages in the user range reach UserMessage, which subclasses can
 * override; by default it raises OnUserMessage.
 */
#pragma once
// A server socket component: one listening socket and 64 connection slots.

#include "net/SockWindow.h"
#include "net/StSocket.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace vesnor {

class TServSock {
 public:
  static constexpr int SlotCount = 64;
  using TSlotEvent = std::function<void(TServSock* Sender, int Slot)>;
  using TMessageEvent = std::function<void(TMessage& Message)>;

  TServSock();
  virtual ~TServSock();
  // Copying is ruled out because the window's handler captures this, so a copy would still route
  // events to the original.
  TServSock(const TServSock&) = delete;
  TServSock& operator=(const TServSock&) = delete;

  QString HostName;
  // The default address listens on every IPv4 interface.
  QString Address = QStringLiteral("0.0.0.0");
  quint16 Port = 0;

  // OnAccept fires once a connection fills a slot, and OnClose fires before that slot is closed.
  TSlotEvent OnAccept;
  TSlotEvent OnClose;
  TSlotEvent OnRead;
  TSlotEvent OnWrite;
  // The TLS handshake started on a slot's connection ended, with error 0 when it succeeded.
  std::function<void(TServSock* Sender, int Slot, int Error)> OnSecure;
  TMessageEvent OnUserMessage;

  void Listen();
  void Close();
  void CloseClient(int slot);
  QByteArray ReceiveString(int slot);
  int Receive(int slot, char* buffer, int length);
  int Send(int slot, const char* buffer, int length);
  QString LocalAddress() const { return Listener_.LocalAddress(); }
  quint16 LocalPort() const { return Listener_.LocalPort(); }
  bool WinsockStarted() const { return Listener_.WinsockStarted; }
  void SetWinsockStarted(bool started);

  TStSocket& Listener() { return Listener_; }
  // Slots are numbered 1 to 64; nullptr for any other number.
  TStSocket* Slot(int slot);
  void Perform(TMessage& message) { Window_->Perform(message); }
  void PostMessage(int msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

 protected:
  virtual void UserMessage(TMessage& message);

 private:
  void WndProc(TMessage& message);
  void SocketMessage(const TMessage& message);
  void AcceptConnection();
  int SlotOf(std::intptr_t handle) const;

  // Declared before Listener_ and Slots_, so it is built first and destroyed last.
  std::unique_ptr<TSockWindow> Window_;
  TStSocket Listener_;
  std::array<std::unique_ptr<TStSocket>, SlotCount> Slots_;
};

}  // namespace vesnor
