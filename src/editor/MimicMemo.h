#pragma once
// The few members of a plain memo control that the rest of the program uses
// on the editor: the selection as positions and text, the right mouse
// button handed to the owner, and typed control characters kept out.

#include "editor/FileEditor.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vesnor {

using TRightMouseDownEvent = std::function<void(QObject* Sender, std::int32_t X, std::int32_t Y)>;

namespace MimicMemoMessages {
inline constexpr const char* MiddleButton = "Hey, your mouse has got a working button in the middle!";
}  // namespace MimicMemoMessages

class TMimicMemo : public TFileEditor {
  Q_OBJECT

 public:
  // The longest SelText read.
  static constexpr std::int32_t MaxSelText = 255;

  explicit TMimicMemo(TPrompter& Prompter, QWidget* AOwner = nullptr);

  bool HasSelection() const { return EditorState() & esSelection; }
  // The selection's text positions; both the caret's without a selection.
  std::int32_t SelStart();
  std::int32_t SelEnd();
  std::int32_t SelLength() { return SelEnd() - SelStart(); }
  // 0 drops the selection, the caret staying; else the selection runs
  // N bytes from SelStart.
  void SetSelLength(std::int32_t N);
  // The selected bytes, at most MaxSelText of them; empty without a selection.
  std::string SelText();
  // S replaces the selection, or goes in at the caret; the caret ends after it.
  void SetSelText(const std::string& S);

  TRightMouseDownEvent OnRightMouseDown;

 protected:
  void mousePressEvent(QMouseEvent* Event) override;
  void KeyPressed(const QString& Text) override;
};

}  // namespace vesnor
