#include "editor/OncePerAction.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vesnor {

TOncePerAction::~TOncePerAction() { Forget(); }

void TOncePerAction::Tell(const std::function<void()>& Telling) {
  if (FTold) return;
  FTold = true;
  // Watched only once told (also when telling failed): the keys and clicks
  // that answer a message box shown meanwhile belong to this action.
  struct TWatch {
    TOncePerAction* Self;
    ~TWatch() {
      if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(Self);
    }
  } watch{this};
  Telling();
}

bool TOncePerAction::eventFilter(QObject*, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(Event)->isAutoRepeat()) Forget();
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      Forget();
      break;
    default:
      break;
  }
  return false;
}

void TOncePerAction::Forget() {
  if (!FTold) return;
  FTold = false;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

}  // namespace vesnor
