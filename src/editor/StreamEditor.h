#pragma once
// The editing control with a text of its own: an edit stream that any byte
// stream can be loaded into.

#include "editor/BigEditor.h"
#include "textengine/EditStream.h"

#include <memory>

namespace vesnor {

// The control the stream editor builds on.
using TStreamEditorBase = TBigEditor;

class TStreamEditor : public TStreamEditorBase {
  Q_OBJECT

 public:
  explicit TStreamEditor(TPrompter& Prompter, QWidget* AOwner = nullptr);

  // The text: always the edit stream this control created.
  TEditStream& Document() const { return static_cast<TEditStream&>(*Buffer()); }

  // Resets the control and takes S over as its text, laid out anew from the
  // top. Nothing is loaded when the reset was refused (changes kept).
  void LoadFromStream(std::unique_ptr<TStream> S);
};

}  // namespace vesnor
