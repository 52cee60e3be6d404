#include "markup/TableAssistant.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "markup/TableForm.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace vesnor {

namespace {

// Hides a window until it goes out of scope, also when an exception ends
// the run.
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

}  // namespace

void RunTableAssistant(TFrameContext& frame, TChildWindow& window) {
  QWidget* parent = frame.DialogParent();
  std::optional<QStringList> lines;
  {
    const THiddenWindow hidden(parent ? parent->window() : nullptr);
    TTableForm form(frame, parent);
    if (form.exec() == QDialog::Accepted) lines = form.Lines();
  }
  // A window closed meanwhile gets nothing.
  const std::vector<TChildWindow*> open = frame.Children();
  if (!lines || std::find(open.begin(), open.end(), &window) == open.end()) return;
  window.InsertAtCaret(TableInsertText(*lines, window.LineEnd()));
}

TCommandTable::THandler TableAssistantCommand() {
  return [](TFrameContext& frame, TChildWindow* window) {
    if (window) RunTableAssistant(frame, *window);
  };
}

}  // namespace vesnor
