/*
 * Hands the markup commands a settings copy taken fresh from the frame's settings on each call,
 * together with the save-first text and the dialog factory.
 */
#include "shell/MarkupSources.h"

#include "editor/FrameContext.h"
#include "shell/FrameTexts.h"
#include "shell/Settings.h"

namespace vesnor {

TMarkupSettings MarkupSettingsOf(const TSettings& settings) {
  const TEditorSettings& editor = settings.Editor;
  TMarkupSettings markup;
  markup.CaseStyle = editor.CaseStyle;
  markup.ParagraphStyle = editor.ParagraphStyle;
  markup.ParagraphOpen = editor.ParagraphOpen;
  markup.ParagraphClose = editor.ParagraphClose;
  markup.Strong = editor.Strong;
  markup.Emphasis = editor.Emphasis;
  markup.URLDialog = settings.URLDialog;
  markup.ImageDialog = settings.ImageDialog;
  return markup;
}

TMarkupSources MarkupSources(TMarkupDialogsFactory dialogs) {
  // The lambda captures nothing and reads frame.Settings() each time it runs, so changes made
  // after MarkupSources returns are still seen.
  return {[](TFrameContext& frame) { return MarkupSettingsOf(frame.Settings()); }, texts::SaveFirstMessage,
          std::move(dialogs)};
}

}  // namespace vesnor
