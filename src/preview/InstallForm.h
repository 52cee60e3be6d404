#pragma once
// The getting-started assistant ("Getting started"): five pages in turn, the
// browser, the first project's name and place, the provider's data, whether
// existing pages are to be registered, and the pages dropped from a file
// manager. It shows what TInstallLogic and TInstallBrowsers hold and hands
// them each click, edit and drop; Finish writes the settings through them.

#include "preview/InstallBrowsers.h"
#include "project/InstallLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vesnor {

class TInstallForm : public QDialog {
  Q_OBJECT
 public:
  // browsers: detected already; the assistant starts on the project page
  // when it found one.
  TInstallForm(TPrompter& prompter, const QString& settingsFile, TInstallBrowsers& browsers,
               const QString& home = QDir::homePath(), QWidget* parent = nullptr);

  TInstallLogic& Logic() { return Logic_; }

  QStackedWidget* Pages = nullptr;
  QPushButton* PreviousButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* FinishButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // browser page, in the order Netscape, Mosaic, Explorer
  std::array<QCheckBox*, 3> BrowserChoices{};
  std::array<QLabel*, 3> BrowserPaths{};
  std::array<QPushButton*, 3> InstallButtons{};
  // project page
  QLineEdit* NameEdit = nullptr;
  QLabel* DirectoryLabel = nullptr;
  QCheckBox* NewSubdirectoryBox = nullptr;
  QPushButton* ChangeDirectoryButton = nullptr;
  // internet page
  QLineEdit* DomainEdit = nullptr;
  QLineEdit* UploadEdit = nullptr;
  QLineEdit* EmailEdit = nullptr;
  QLineEdit* LoginEdit = nullptr;
  // final page
  QRadioButton* YesButton = nullptr;
  QRadioButton* NoButton = nullptr;
  QLabel* ExistingLabel = nullptr;
  // import page
  QPlainTextEdit* Instruction = nullptr;
  QListWidget* ImportList = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* Page(int index, QWidget* contents);
  QWidget* BrowserPage();
  QWidget* ProjectPage();
  QWidget* InternetPage();
  QWidget* FinalPage();
  QWidget* ImportPage();
  QLineEdit* AnswerEdit(QString TInstallAnswers::*answer);
  void Refresh();
  void FinishClick();

  TInstallLogic Logic_;
  TInstallBrowsers& Browsers_;
};

// The assistant of a first start, over parent, writing the program's
// settings file; false when it was cancelled.
bool RunGettingStarted(TPrompter& prompter, QWidget* parent);

}  // namespace vesnor
