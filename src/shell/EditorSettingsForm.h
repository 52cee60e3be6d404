#pragma once
// The editor settings dialog: five pages over TEditorSettingsDialogLogic.
// The controls are loaded from the main window's fields; on OK the caller
// confirms Entered() through Logic().

#include "shell/EditorSettings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace vesnor {

class TEditorSettingsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEditorSettingsForm(const TEditorSettings& current, QWidget* parent = nullptr);

  const TEditorSettingsDialogLogic& Logic() const { return Logic_; }
  // What the controls hold now.
  TEditorSettings Entered() const;

  QTabWidget* Pages = nullptr;
  std::array<QRadioButton*, 3> ParagraphButtons{};  // by TParagraphStyle
  QLineEdit* OpenEdit = nullptr;
  QLineEdit* CloseEdit = nullptr;
  QCheckBox* StrongBox = nullptr;
  QCheckBox* EmphasisBox = nullptr;
  std::array<QRadioButton*, 3> CaseButtons{};  // by TCaseStyle
  QSpinBox* UndoSpin = nullptr;
  QCheckBox* FakeWWWBox = nullptr;
  QComboBox* NewLineEndBox = nullptr;   // by TLineEnd
  QComboBox* NewEncodingBox = nullptr;  // by TTextEncoding
  QCheckBox* ColouringBox = nullptr;
  QCheckBox* CloseTagsBox = nullptr;
  QCheckBox* KeepIndentBox = nullptr;

 private:
  QWidget* ParagraphPage();
  QWidget* BoldItalicPage();
  QWidget* CasePage();
  QWidget* MiscellaneousPage();
  QWidget* TypingPage();
  void Load(const TEditorSettings& s);

  TEditorSettingsDialogLogic Logic_;
};

}  // namespace vesnor
