#pragma once
// The markup commands as rows of the command table: a menu item, its key and
// its toolbar button run RunMarkupCommand on the editor window the command
// is for, and the window applies the result as one undo step.

#include "editor/CommandTable.h"
#include "markup/MarkupCommand.h"
#include "markup/MarkupSettings.h"

#include <QString>

#include <functional>
#include <memory>

namespace vesnor {

class TChildWindow;
class TFrameContext;

// A markup command as a command of the table.
constexpr TCommand MarkupCommandId(TMarkupCommand command) { return TCommand(int(TCommand::cmMarkup) + int(command)); }

// Makes the dialogs one command shows, over the frame's window.
using TMarkupDialogsFactory = std::function<std::unique_ptr<TMarkupDialogs>(TFrameContext& frame)>;

// Dialogs that are cancelled at once: the commands that need one insert
// nothing while no real dialogs are plugged in.
std::unique_ptr<TMarkupDialogs> CancelledMarkupDialogs(TFrameContext& frame);

// What the commands read of the main window beyond the frame context.
struct TMarkupSources {
  // The user's markup settings as they are now.
  std::function<TMarkupSettings(TFrameContext& frame)> Settings;
  // Why a command that needs the document's name saves it first.
  QString SaveFirstMessage;
  // Empty: every dialog is cancelled.
  TMarkupDialogsFactory Dialogs;
};

// Runs command on window and applies what it gives: a wrap, a replacement,
// the body tag, a list, each as one undo step; a refused text is told
// through the prompter. A window that composes no markup gets nothing.
void RunMarkupOn(TMarkupCommand command, TFrameContext& frame, TChildWindow& window, const TMarkupSources& sources);

// Gives every markup command's row its handler, except the table
// assistant's, which runs its own window.
void InstallMarkupCommands(TCommandTable& table, const TMarkupSources& sources);

}  // namespace vesnor
