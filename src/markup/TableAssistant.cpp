/*
 * Runs the table form for one editor window and inserts the resulting lines at that window's
 * caret. This happens only when the user pressed OK and the window is still open.
 */
#include "markup/TableAssistant.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "markup/TableForm.h"
#include "platform/HiddenWindow.h"

#include <QWidget>

#include <algorithm>
#include <optional>

namespace vesnor {

void RunTableAssistant(TFrameContext& frame, TChildWindow& window) {
  QWidget* parent = frame.DialogParent();
  std::optional<QStringList> lines;
  {
    // The hider and the form both end with this block, before anything is inserted. Without a
    // dialog parent the hider gets null.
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
