#pragma once
// "Find" and "Find and Replace": the two small dialogs of the search
// commands. They only collect a request; TSearchCommands runs it. Both are
// preset from the search state (the last text typed, its scope, the case
// choice) and open where the last one was moved to.

#include "search/SearchCommands.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vesnor {

struct TSearchState;

// The "Target files" group: one radio button per scope, numbered as the
// scopes are (RadioThis 0, RadioOpen 1, RadioProject 2).
class TTargetFiles : public QWidget {
  Q_OBJECT
 public:
  explicit TTargetFiles(QWidget* parent = nullptr);

  // Checks the button of mode.
  void SetMode(TSearchMode mode);
  TSearchMode Mode() const;
  // The main window's commands search the whole project: only that scope.
  void ProjectOnly();

  QGroupBox* Group = nullptr;
  QRadioButton* RadioThis = nullptr;
  QRadioButton* RadioOpen = nullptr;
  QRadioButton* RadioProject = nullptr;
};

// Shared by both dialogs: the text fields where Enter closes the dialog
// with OK (the key itself is dropped), and the place they open at.
class TSearchForm : public QDialog {
  Q_OBJECT
 public:
  // The checked radio button's number once the dialog has closed.
  int Tag() const { return Tag_; }

 protected:
  explicit TSearchForm(QWidget* parent);
  // The search text field, its list the last search text.
  QComboBox* MakeSearchCombo(const TSearchState& state);
  void CloseOnEnter(QLineEdit* edit);
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  TTargetFiles* Targets = nullptr;

 private:
  int Tag_ = 0;
};

class TFindForm : public TSearchForm {
  Q_OBJECT
 public:
  // projectOnly: the main window's Find, over all project files only.
  TFindForm(const TSearchState& state, bool projectOnly, QWidget* parent = nullptr);

  TFindRequest Request() const;

  QComboBox* ComboBox1 = nullptr;
  QPushButton* SearchButton = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Case sensitive"
  QCheckBox* CheckBox2 = nullptr;  // "From top"
  TTargetFiles* TargetFiles() const { return Targets; }
};

class TReplaceForm : public TSearchForm {
  Q_OBJECT
 public:
  TReplaceForm(const TSearchState& state, bool projectOnly, QWidget* parent = nullptr);

  TReplaceRequest Request() const;

  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPushButton* SearchButton = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // "Case sensitive": replacing always matches case
  QCheckBox* CheckBox2 = nullptr;  // "From top"
  QCheckBox* CheckBox3 = nullptr;  // "Prompt on replace"
  TTargetFiles* TargetFiles() const { return Targets; }
};

}  // namespace vesnor
