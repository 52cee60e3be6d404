/*
 * Connects the markup commands to the command table. Each handler builds a TMarkupContext from the
 * frame, the child window and TMarkupSources, runs RunMarkupCommand, and applies the result to the
 * window. Settings and dialogs are made afresh for every run. When a source is empty, default
 * settings or cancelling dialogs take its place.
 */
#include "markup/MarkupCommandTable.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "markup/MarkupMenus.h"
#include "platform/Prompter.h"

#include <algorithm>
#include <vector>

namespace vesnor {

namespace {

// Each dialog answers as if cancelled, so commands that need one insert nothing.
class TCancelledMarkupDialogs : public TMarkupDialogs {
 public:
  bool URLForm(TURLFormLogic&) override { return false; }
  bool ImageForm(TImageFormLogic&) override { return false; }
  bool HRForm(THRFormLogic&) override { return false; }
  bool FontColorForm(TFontColorFormLogic&) override { return false; }
  bool FormsInputForm(TFormsInputFormLogic&) override { return false; }
  bool ExtendedForm(TExtendedFormLogic&) override { return false; }
  std::optional<QString> SelectProjectFile(const QString&) override { return std::nullopt; }
};

// Each kind maps to one window call. A refused text becomes an error box with OK and changes
// nothing.
void Apply(const TMarkupInsert& insert, TChildWindow& window, TPrompter& prompter) {
  switch (insert.Kind) {
    case TInsertKind::ikNone:
      break;
    case TInsertKind::ikWrap:
      window.InsertTags(insert.Open, insert.Close, insert.CaretOffset);
      break;
    case TInsertKind::ikReplace:
      window.InsertText(insert.Open);
      break;
    case TInsertKind::ikSetBodyTag:
      window.SetBodyTag(insert.Open);
      break;
    case TInsertKind::ikList:
      window.InsertList(insert.Ordered);
      break;
    case TInsertKind::ikDefinitionList:
      window.InsertDefinitionList();
      break;
    case TInsertKind::ikRefused:
      prompter.MessageDlg(insert.Message, TMsgDlgType::mtError, mbOK);
      break;
  }
}

}  // namespace

std::unique_ptr<TMarkupDialogs> CancelledMarkupDialogs(TFrameContext&) {
  return std::make_unique<TCancelledMarkupDialogs>();
}

void RunMarkupOn(TMarkupCommand command, TFrameContext& frame, TChildWindow& window, const TMarkupSources& sources) {
  // The editor window composes markup through the same object it is.
  auto* markupWindow = dynamic_cast<TMarkupWindow*>(&window);
  if (!markupWindow) return;
  // This is a local copy because the context keeps only a reference to the settings for the whole
  // run.
  const TMarkupSettings settings = sources.Settings ? sources.Settings(frame) : TMarkupSettings();
  const std::unique_ptr<TMarkupDialogs> dialogs =
      sources.Dialogs ? sources.Dialogs(frame) : CancelledMarkupDialogs(frame);
  TMarkupContext context{settings,      frame.Project(),       frame.Prompter(),        *dialogs,
                         *markupWindow, frame.FontColorText(), sources.SaveFirstMessage};
  const TMarkupInsert insert = RunMarkupCommand(command, context);
  // A dialog may have outlived the window it was shown for.
  const std::vector<TChildWindow*> open = frame.Children();
  // Compares addresses against the children as they are after the command has run, so a closed
  // window is left alone.
  if (std::find(open.begin(), open.end(), &window) == open.end()) return;
  Apply(insert, window, frame.Prompter());
}

void InstallMarkupCommands(TCommandTable& table, const TMarkupSources& sources) {
  for (const TMarkupMenuItem& item : MarkupMenuItems()) {
    // The table assistant gets no handler here.
    if (item.Command == TMarkupCommand::mcTableAssistant) continue;
    table.SetHandler(MarkupCommandId(item.Command),
                     [command = item.Command, sources](TFrameContext& frame, TChildWindow* window) {
                       if (window) RunMarkupOn(command, frame, *window, sources);
                     });
  }
}

}  // namespace vesnor
