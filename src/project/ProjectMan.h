#pragma once
// The project manager window ("Project Manager"): the list of projects with
// New and Rename over four pages that edit the shown project. It only shows
// what TProjectManLogic holds and hands it every click and edit; after OK the
// caller reads Result() to switch its windows to an applied project.

#include "project/ProjectManLogic.h"

#include <QDialog>

#include <array>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace vesnor {

class TFrameContext;

class TProjectMan : public QDialog {
  Q_OBJECT
 public:
  TProjectMan(TRootDir& project, TPrompter& prompter, QWidget* parent = nullptr);

  TProjectManLogic& Logic() { return Logic_; }
  // What OK made of the dialog; nothing applied or saved after Cancel.
  const TProjectManResult& Result() const { return Result_; }

  void accept() override;
  void reject() override;

  QComboBox* ProjectList = nullptr;
  QPushButton* NewButton = nullptr;
  QPushButton* RenameButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QTabWidget* Pages = nullptr;
  // Root / E-mail
  QLineEdit* RootEdit = nullptr;
  QLineEdit* EmailEdit = nullptr;
  // FTP
  QLineEdit* LoginEdit = nullptr;
  QLineEdit* PasswordEdit = nullptr;
  QLineEdit* FTPAddressEdit = nullptr;
  QLineEdit* FTPDirectoryEdit = nullptr;
  QCheckBox* PassiveBox = nullptr;
  QComboBox* ProtocolBox = nullptr;
  QSpinBox* PortBox = nullptr;
  // Style
  QFrame* Preview = nullptr;
  std::array<QLabel*, 4> Samples{};                     // text, link, active link, visited link
  std::array<QCheckBox*, StyleColorCount> Overrides{};  // in the order of TStyleColor
  QCheckBox* UseImageBox = nullptr;
  QLineEdit* ImageEdit = nullptr;
  // Advanced
  QLineEdit* HTMLEdit = nullptr;
  QLineEdit* ImagesEdit = nullptr;
  QLineEdit* WWWEdit = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* RootPage();
  QWidget* FtpPage();
  QWidget* StylePage();
  QWidget* AdvancedPage();
  QLineEdit* TextEdit(TProjectEdit edit);
  // An edit that chooses its text with a picker when clicked (or its button pressed).
  QWidget* ChoosingEdit(QLineEdit*& edit, const char* name, std::function<void()> choose);
  void Refresh();
  void Run(void (TProjectManLogic::*action)());
  void ChooseRoot() { Run(&TProjectManLogic::RootClick); }
  void ChooseHTML() { Run(&TProjectManLogic::HTMLDirectoryClick); }
  void ChooseImages() { Run(&TProjectManLogic::ImagesDirectoryClick); }
  void ChooseImage();
  void ListChosen(int index);

  TProjectManLogic Logic_;
  TProjectManResult Result_;
  bool Closed_ = false;
  bool Refreshing_ = false;
  std::map<QObject*, std::function<void()>> Clicks_;  // widgets that act on a click
};

// The main window's "Project Manager...": shows the dialog modally over the
// frame; what OK applied or saved, for the main window to follow.
TProjectManResult ShowProjectMan(TFrameContext& frame);

}  // namespace vesnor
