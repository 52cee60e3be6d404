/*
 * Asks for a line number through the prompter, repeating until the answer parses as an integer,
 * then moves an editor window's caret to that line.
 */
#include "shell/GotoLine.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "platform/Prompter.h"
#include "shell/EditTexts.h"

namespace vesnor {

std::optional<int> AskLineNumber(TPrompter& prompter, int currentLine) {
  TTextRequest request;
  request.Title = edittexts::GotoLineTitle;
  request.Caption = edittexts::GotoLinePrompt;
  request.Text = QString::number(currentLine);
  request.RequireText = false;
  for (;;) {
    const std::optional<QString> answer = prompter.GetString(request);
    if (!answer) return std::nullopt;
    bool ok = false;
    const int line = answer->trimmed().toInt(&ok);
    if (ok) return line;
    prompter.MessageDlg(edittexts::NumberRequired, TMsgDlgType::mtInformation, mbOK);
    // The next prompt shows the rejected answer instead of the original number, so the user can
    // correct what they typed.
    request.Text = *answer;
  }
}

void GotoLine(TFrameContext& frame, TChildWindow& window) {
  // CaretLine() plus one gives the count from 1 that the prompt shows.
  if (const std::optional<int> line = AskLineNumber(frame.Prompter(), window.CaretLine() + 1)) window.GotoLine(*line);
}

}  // namespace vesnor
