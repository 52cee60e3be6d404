#pragma once
// "Font Color Assistant" and "Document Colors Assistant": the colour dialog.
// A preview of a page in the chosen colours, the red, green and blue spin
// edits, "C&hart" for the full colour dialog and, for the document's
// colours, a tab per element of the body tag and one for its background
// image. Every change goes to TFontColorFormLogic, which keeps the colours
// and composes what OK gives.

#include "markup/MarkupForm.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace vesnor {

class TFontColorFormLogic;
class TPrompter;

// The sample page: a background colour, perhaps an image tiled over it, and
// the sample texts on top.
class TColorPreview : public QWidget {
  Q_OBJECT
 public:
  explicit TColorPreview(QWidget* parent = nullptr);

  void SetBackground(const QColor& color, const QPixmap& image);
  const QColor& Background() const { return Background_; }
  const QPixmap& Image() const { return Image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor Background_ = Qt::white;
  QPixmap Image_;
};

class TFontColorForm : public TMarkupForm {
  Q_OBJECT
 public:
  // CustomColors: the colour dialog's custom colours ("ColorA=BBGGRR"
  // lines), which Chart offers.
  TFontColorForm(TFontColorFormLogic& logic, TPrompter& prompter, const QStringList& customColors,
                 QWidget* parent = nullptr);

  TColorPreview* Preview = nullptr;
  QLabel* TitleLabel = nullptr;
  QLabel* DefaultSample = nullptr;
  QLabel* LinkSample = nullptr;
  QLabel* VisitedSample = nullptr;
  QLabel* ActiveSample = nullptr;
  QLabel* FontSample = nullptr;
  QTabBar* Tabs = nullptr;  // document mode only
  QSpinBox* RedSpin = nullptr;
  QSpinBox* GreenSpin = nullptr;
  QSpinBox* BlueSpin = nullptr;
  QPushButton* ChartButton = nullptr;

 private:
  QSpinBox* ColorSpin(const QString& name, void (TFontColorFormLogic::*set)(int));
  void TabChosen(int index);
  void ChartClick();
  // The spin edits, the chosen tab and the preview from the logic.
  void ShowState();
  void ShowPreview();

  TFontColorFormLogic& Logic_;
  TPrompter& Prompter_;
  QStringList CustomColors_;
  // Set while ShowState moves the controls, whose signals are not the user's.
  bool Showing_ = false;
};

}  // namespace vesnor
