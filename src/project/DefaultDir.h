#pragma once
// The directory picker ("Default Directories"): a tree of directories from
// the file system's root and the user's home folder, the chosen path shown
// below it, OK, Cancel and MakeDir. Every directory the program asks for is
// chosen here, through the Qt prompter.

#include "project/DefaultDirLogic.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesnor {

class TDefaultDir : public QDialog {
  Q_OBJECT
 public:
  TDefaultDir(TPrompter& prompter, const QString& startDir, QWidget* parent = nullptr);

  TDefaultDirLogic& Logic() { return Logic_; }
  // The item showing dir, the tree opened down to it; null when dir is not
  // below a starting point or does not exist.
  QTreeWidgetItem* Reveal(const QString& dir);
  static QString PathOf(const QTreeWidgetItem* item);

  QTreeWidget* Tree = nullptr;
  QLabel* PathLabel = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* MakeDirButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill(QTreeWidgetItem* item);
  void Chosen();
  void MakeDirClick();
  void ShowPath();

  TDefaultDirLogic Logic_;
};

// The picker, modal over parent: the chosen directory, nullopt on Cancel.
std::optional<QString> ChooseDefaultDir(TPrompter& prompter, QWidget* parent, const QString& caption,
                                        const QString& startDir);

}  // namespace vesnor
