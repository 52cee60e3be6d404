#pragma once
// A window out of sight for as long as this object lives: the main window
// while a dialog that takes its place is open. It comes back however the
// dialog ends; a window that was not shown stays as it was.

#include <QWidget>

namespace vesnor {

class THiddenWindow {
 public:
  explicit THiddenWindow(QWidget* window) : Window_(window && window->isVisible() ? window : nullptr) {
    if (Window_) Window_->hide();
  }
  ~THiddenWindow() {
    if (Window_) Window_->show();
  }
  THiddenWindow(const THiddenWindow&) = delete;
  THiddenWindow& operator=(const THiddenWindow&) = delete;

 private:
  QWidget* Window_;
};

}  // namespace vesnor
