/*
 * Implements TMarkupDialogs with Qt forms. Each method builds its form on the logic object the
 * command passes, parents it to the frame's dialog parent, runs it modally and answers whether the
 * user accepted. The project file chooser answers the first chosen file, or nothing.
 */
#include "markup/QtMarkupDialogs.h"

#include "editor/FrameContext.h"
#include "markup/ExtendedForm.h"
#include "markup/FontColorForm.h"
#include "markup/FormsInputForm.h"
#include "markup/HRForm.h"
#include "markup/ImageForm.h"
#include "markup/URLForm.h"
#include "project/RootDir.h"
#include "project/SelectFileForm.h"

namespace vesnor {

namespace {

// Runs a dialog modally; true for OK. The dialog is gone afterwards.
template <typename TForm, typename... TArgs>
bool Run(TFrameContext& frame, TArgs&... args) {
  // The form's constructor takes the forwarded arguments in order, with the parent last. The form
  // lives on the stack only for this call.
  TForm form(args..., frame.DialogParent());
  return form.exec() == QDialog::Accepted;
}

}  // namespace

bool TQtMarkupDialogs::URLForm(TURLFormLogic& form) { return Run<TURLForm>(Frame_, form); }

bool TQtMarkupDialogs::ImageForm(TImageFormLogic& form) { return Run<TImageForm>(Frame_, form); }

bool TQtMarkupDialogs::HRForm(THRFormLogic& form) { return Run<THRForm>(Frame_, form); }

bool TQtMarkupDialogs::FontColorForm(TFontColorFormLogic& form) {
  // The project's palette is at hand in Chart as the custom colours.
  const QStringList customColors = CustomColorsOf(Frame_.Project().Palette);
  return Run<TFontColorForm>(Frame_, form, Frame_.Prompter(), customColors);
}

bool TQtMarkupDialogs::FormsInputForm(TFormsInputFormLogic& form) { return Run<TFormsInputForm>(Frame_, form); }

bool TQtMarkupDialogs::ExtendedForm(TExtendedFormLogic& form) { return Run<TExtendedForm>(Frame_, form); }

std::optional<QString> TQtMarkupDialogs::SelectProjectFile(const QString& caption) {
  const QStringList chosen =
      SelectProjectFiles(Frame_.DialogParent(), Frame_.Project(), Frame_.Prompter(), caption, false, FileListWidth_);
  // An empty list means the user picked nothing; otherwise only the first file counts.
  // FileListWidth_ is handed on as it is, null included.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

std::unique_ptr<TMarkupDialogs> MakeMarkupDialogs(TFrameContext& frame, int* fileListWidth) {
  return std::make_unique<TQtMarkupDialogs>(frame, fileListWidth);
}

}  // namespace vesnor
