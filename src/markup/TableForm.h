#pragma once
// "Table Assistant": three pages of choices for a table, a grid on which the
// user drags across cells to join them, Preview in the browser and OK with
// the table's lines for the caller. The pages show TTableFormLogic, which
// keeps every rule; the window remembers its place in TABLE.INI.

#include "markup/TableFiles.h"
#include "markup/TableFormLogic.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace vesnor {

class TFrameContext;
class TTableGridBox;

class TTableForm : public QDialog {
  Q_OBJECT
 public:
  explicit TTableForm(TFrameContext& frame, QWidget* parent = nullptr);

  // After OK: the table, one text line per table line.
  const QStringList& Lines() const { return Lines_; }
  const TTableFormLogic& Logic() const { return Logic_; }

  QStackedWidget* Pages = nullptr;
  QPushButton* PreviousButton = nullptr;
  QPushButton* NextButton = nullptr;
  QPushButton* PreviewButton = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // "This is easy"
  QLineEdit* RowsEdit = nullptr;
  QLineEdit* ColumnsEdit = nullptr;
  QRadioButton* WhereItStands = nullptr;
  QRadioButton* Centered = nullptr;
  QRadioButton* Aligned = nullptr;
  QRadioButton* ToTheLeft = nullptr;
  QRadioButton* ToTheRight = nullptr;
  // "Advanced stuff"
  QCheckBox* CaptionBox = nullptr;
  QRadioButton* AtTheTop = nullptr;
  QRadioButton* AtTheBottom = nullptr;
  QCheckBox* BorderBox = nullptr;
  QComboBox* BorderSizeList = nullptr;
  QCheckBox* WidthBox = nullptr;
  QComboBox* WidthTensList = nullptr;
  QComboBox* WidthUnitsList = nullptr;
  QLabel* PercentLabel = nullptr;
  QCheckBox* CellPaddingBox = nullptr;
  QLineEdit* CellPaddingEdit = nullptr;
  // "Really advanced stuff"
  TTableGridBox* Grid = nullptr;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* SizePage();
  QWidget* OptionsPage();
  QWidget* GridPage();
  QLineEdit* NumberEdit(const QString& name, QString& text);
  // Every control from the logic.
  void ShowState();
  // A step of the logic the user took, then ShowState.
  std::function<void()> Step(void (TTableFormLogic::*step)());
  void PreviewClick();
  void OKClick();

  TFrameContext& Frame_;
  TTableFormLogic Logic_;
  TTablePreviewFile PreviewFile_;
  QButtonGroup* Placement_ = nullptr;
  QButtonGroup* Side_ = nullptr;
  QButtonGroup* CaptionPlace_ = nullptr;
  QStringList Lines_;
  // Set while ShowState moves the controls, whose signals are not the user's.
  bool Showing_ = false;
  bool Placed_ = false;
};

}  // namespace vesnor
