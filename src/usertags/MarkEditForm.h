#pragma once
// The tag editor: new menus, new tags and renaming on three pages over the
// library the tag manager shows; Open and Save load and write USER.INI, and
// the window saves it whenever it is closed or hidden by its Close button.

#include "usertags/MarkEditLogic.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vesnor {

class TMarkEditForm : public QWidget {
  Q_OBJECT
 public:
  // selected tells the tag manager's selected row (null: none).
  TMarkEditForm(TUserTagLibrary& library, std::function<TUserTagNode*()> selected, QWidget* parent);

  QTabWidget* TabbedNotebook = nullptr;
  QLineEdit* MenuItemEdit1 = nullptr;
  QLineEdit* MenuItemEdit2 = nullptr;
  QLineEdit* OpenTagEdit2 = nullptr;
  QLineEdit* CloseTagEdit2 = nullptr;
  QLineEdit* MenuItemEdit3 = nullptr;
  QLineEdit* OpenTagEdit3 = nullptr;
  QLineEdit* CloseTagEdit3 = nullptr;
  QPushButton* InsertButton = nullptr;
  QPushButton* AppendButton = nullptr;
  QPushButton* SaveButton = nullptr;
  QPushButton* OpenButton = nullptr;
  QPushButton* HideButton = nullptr;
  QLabel* Label3 = nullptr;
  QPlainTextEdit* BugMemo = nullptr;

  TMarkEditPage Page() const;
  // A row of the tag manager shown on the Rename page and as the index.
  void ShowRow(const TUserTagNode* node);
  // The insert button is only of use while there is a tree to insert into.
  void UpdateButtons();
  void OpenButtonClick();
  bool SaveButtonClick();
  void HideButtonClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* NewMenuPage();
  QWidget* NewTagPage();
  QWidget* RenamePage();
  void TabbedNotebookClick();
  void InsertButtonClick(TUserTagPlace sender);
  TMarkEditInput Input() const;
  void ClearFields();

  TUserTagLibrary& Library_;
  std::function<TUserTagNode*()> Selected_;
};

}  // namespace vesnor
