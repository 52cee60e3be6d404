#include "net/SockWindow.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

namespace vesnor {

namespace {

class TMessageEvent : public QEvent {
 public:
  static QEvent::Type EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  explicit TMessageEvent(const TMessage& message) : QEvent(EventType()), Message(message) {}
  TMessage Message;
};

}  // namespace

TSockWindow::TSockWindow(TWndProc wndProc) : WndProc_(std::move(wndProc)) {}

TSockWindow::~TSockWindow() = default;

void TSockWindow::Perform(TMessage& message) {
  if (WndProc_) WndProc_(message);
}

void TSockWindow::Post(int msg, std::intptr_t wParam, std::intptr_t lParam) {
  TMessage message;
  message.Msg = msg;
  message.WParam = wParam;
  message.LParam = lParam;
  QCoreApplication::postEvent(this, new TMessageEvent(message));
}

void TSockWindow::customEvent(QEvent* event) {
  if (event->type() != TMessageEvent::EventType()) return;
  // A failure inside a handler must not unwind through the event loop; it
  // ends that message's handling and the program goes on.
  try {
    Perform(static_cast<TMessageEvent*>(event)->Message);
  } catch (const std::exception& e) {
    qWarning("%s", e.what());
  }
}

}  // namespace vesnor
