#pragma once
// The markup commands' dialogs as windows: each runs modally over the main
// window's dialog parent on the logic object the command hands it.

#include "markup/MarkupCommand.h"

#include <memory>

namespace vesnor {

class TFrameContext;

class TQtMarkupDialogs : public TMarkupDialogs {
 public:
  TQtMarkupDialogs(TFrameContext& frame, int* fileListWidth) : Frame_(frame), FileListWidth_(fileListWidth) {}

  bool URLForm(TURLFormLogic& form) override;
  bool ImageForm(TImageFormLogic& form) override;
  bool HRForm(THRFormLogic& form) override;
  bool FontColorForm(TFontColorFormLogic& form) override;
  bool FormsInputForm(TFormsInputFormLogic& form) override;
  bool ExtendedForm(TExtendedFormLogic& form) override;
  std::optional<QString> SelectProjectFile(const QString& caption) override;

 private:
  TFrameContext& Frame_;
  int* FileListWidth_;
};

// The one way the main window makes them. fileListWidth: the project file
// list's width, kept in the settings, or null.
std::unique_ptr<TMarkupDialogs> MakeMarkupDialogs(TFrameContext& frame, int* fileListWidth = nullptr);

}  // namespace vesnor
