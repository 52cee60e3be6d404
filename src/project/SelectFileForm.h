#pragma once
// The project file list: a sorted list of the project's pages for picking,
// opening or removing. Its user fills it and sets the caption; OK or a
// double click closes it and the user reads Selection(). Captioned
// "Remove From Project", OK first takes the selected pages out of the
// project. Files dropped onto it join the project's page list.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vesnor {

class TPrompter;
class TRootDir;

inline constexpr char SelectFromProjectCaption[] = "Select From Project";
inline constexpr char RemoveFromProjectCaption[] = "Remove From Project";

class TSelectFileForm : public QDialog {
  Q_OBJECT
 public:
  TSelectFileForm(TRootDir& project, TPrompter& prompter, QWidget* parent = nullptr);

  void SetFiles(const QStringList& files);
  // The project's "AllHTML" list.
  void LoadProjectPages();
  void SetMultiSelect(bool multi);
  void SelectFirst();
  // The chosen entries in list order (kept after a removal emptied them from the list).
  // The list shows each entry with its bytes that are not UTF-8 marked ("\xE9").
  QStringList Selection() const;

  QListWidget* ListBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void OKClick();
  void ShowCurrent();
  QStringList SelectedInList() const;
  void AddEntry(const QString& entry);
  int RowOf(const QString& entry) const;

  TRootDir& Project_;
  TPrompter& Prompter_;
  QStringList Chosen_;
  bool Closed_ = false;
};

// Runs the dialog over the project's pages with the first one selected; the
// chosen entries, empty when cancelled. width: the dialog's width, updated
// when the user resized it.
QStringList SelectProjectFiles(QWidget* parent, TRootDir& project, TPrompter& prompter, const QString& caption,
                               bool multiSelect, int* width = nullptr);

}  // namespace vesnor
