#pragma once
// Tells the user something once per action of theirs: a command that meets
// the same refusal several times, or a key held down whose repeats meet it
// again and again, tells once. A key pressed anew or a mouse button starts
// the next action.

#include <QObject>

#include <functional>

namespace vesnor {

class TOncePerAction : public QObject {
 public:
  ~TOncePerAction() override;
  // Runs Telling unless something was told since the user's last action began.
  void Tell(const std::function<void()>& Telling);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void Forget();

  bool FTold = false;
};

}  // namespace vesnor
