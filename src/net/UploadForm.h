#pragma once
// "Vesnor's Upload Manager": the window over a TUploadSequence. It shows the
// local directory tree and file list (starting at the project root), the
// directory filter and the upload list, the log and the three panels, and
// hands its buttons to the sequence; the sequence decides everything.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesnor {

class TBasicProject;
class TPrompter;
class TUploadSequence;

class TUploadForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUploadForm(TUploadSequence& sequence, QWidget* parent = nullptr);
  ~TUploadForm() override;

  TUploadSequence& Sequence() { return Sequence_; }
  // The directory whose files the file list shows.
  QString LocalDirectory() const;
  // Shows the directory (a full path) in the tree and its files in the list.
  void SelectLocalDirectory(const QString& path);

  QTabWidget* Pages = nullptr;
  QTreeWidget* DirectoryTree = nullptr;
  QListWidget* FileList = nullptr;
  QComboBox* DirectoryFilter = nullptr;
  QListWidget* UploadList = nullptr;
  QPushButton* AddButton = nullptr;
  QPushButton* RemoveButton = nullptr;
  QPushButton* UploadButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPlainTextEdit* LogMemo = nullptr;
  QLabel* ServerPanel = nullptr;
  QLabel* ProjectPanel = nullptr;
  QLabel* ByteCounterPanel = nullptr;

 public slots:
  // Cancel, Escape and the window's close box: a running session is ended
  // (the window stays, showing how it ended); otherwise the window closes.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* MakeUploadPage();
  void ShowState();
  void ShowLog();
  QTreeWidgetItem* DirectoryItem(const QString& path);
  void FillDirectory(QTreeWidgetItem* item);
  void ShowFiles();
  void AddClick();
  void RemoveClick();

  TUploadSequence& Sequence_;
  QStringList LogShown_;
};

// The upload command: the opening checks, then the window over the
// project's new pages with the main window hidden while it is open. OK
// marks the pages that were stored or taken out of the list as no longer new.
void UploadProject(TBasicProject& project, TPrompter& prompter, QWidget* mainWindow);

}  // namespace vesnor
