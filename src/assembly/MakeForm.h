#pragma once
// The assembly dialog ("Assembly Assistent"): the project's definitions in a
// list with New and Rename, the edits of the shown one with their pickers,
// Run, Run and Test, OK and Close. It only collects input: before each
// operation the edits go into the logic's fields, the logic's operation
// runs, and the list and the edits show the logic again afterwards.
//
// The header, tail and body directory edits take no typing: a click or a key
// (Tab aside) opens their picker. The target edit is typed into; its pop-up
// menu picks a project page, and leaving it checks it.

#include "assembly/MakeFormLogic.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace vesnor {

class TFrameContext;

class TMakeForm : public QDialog {
  Q_OBJECT
 public:
  // The definitions of the frame's project; Run and Test previews through the frame.
  explicit TMakeForm(TFrameContext& frame, QWidget* parent = nullptr);
  ~TMakeForm() override;

  const TMakeFormLogic& Logic() const { return Logic_; }

  QComboBox* ComboBox1 = nullptr;
  QPushButton* NewButton = nullptr;
  QPushButton* RenameButton = nullptr;
  QLineEdit* HeaderEdit = nullptr;
  QLineEdit* DirectoryEdit = nullptr;
  QLineEdit* FromEdit = nullptr;
  QLineEdit* ExtensionEdit = nullptr;
  QLineEdit* ToEdit = nullptr;
  // Read-only: the extension again, beside the last body file.
  QLineEdit* ExtensionMirror = nullptr;
  QLineEdit* TailEdit = nullptr;
  QLineEdit* TargetEdit = nullptr;
  // The target edit's pop-up menu and its one entry, "Project File".
  QMenu* TargetMenu = nullptr;
  QAction* ProjectFile1 = nullptr;
  QPushButton* RunButton = nullptr;
  QPushButton* RunTestButton = nullptr;
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* CloseButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The list, its selection and the edits, as the logic has them.
  void ShowLogic();
  void ShowFields();
  // The edits into the logic's fields.
  void Collect();
  // Collects, runs an operation of the logic, shows the logic again.
  void Apply(const std::function<void()>& operation);

  void ComboBox1Change(int index);
  void RunButtonClick(TAssemblySender sender);
  void BitBtn1Click();
  void ChooseDirectory();
  void PickProjectPage();
  // A picker edit's mouse and key events: whether the event was taken.
  bool PickerEvent(QLineEdit* edit, QEvent* event);
  void OpenPicker(QLineEdit* edit);

  TFrameContext& Frame_;
  TMakeFormLogic Logic_;
};

// File Assembly: with a project current, the dialog runs modally while the
// main window is hidden; the main window comes back when it closes.
void ShowMakeForm(TFrameContext& frame);

}  // namespace vesnor
