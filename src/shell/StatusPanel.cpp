/*
 * Lays out the status bar's panels in one row and lets the user resize the colour bar by dragging
 * a handle. An event filter on LineCounter and DragPanel, plus the panel's own resize, all feed
 * SetColorBarWidth. That function keeps the width the user asked for but shows only what the other
 * panels and the path panel's minimum leave free. So widening the window brings a clipped bar back
 * to its full width.
 */
#include "shell/StatusPanel.h"

#include "shell/ColorBar.h"
#include "shell/FrameTexts.h"

#include <QHBoxLayout>
#include <QMouseEvent>

#include <algorithm>

namespace vesnor {

namespace {

constexpr int PanelHeight = 22;
constexpr int MinPathWidth = 40;
// The line panel is at least as wide as this text (a line of a file of
// millions of lines); a longer text widens it.
constexpr const char* TypicalLineText = "Line 9999999 Char 9999";

// A width of 0 leaves the panel's width unfixed.
TStatusLabel* MakePanel(QWidget* parent, const char* name, int width) {
  auto* panel = new TStatusLabel(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (width > 0) panel->setFixedWidth(width);
  return panel;
}

}  // namespace

void TStatusLabel::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(event->button(), event->globalPosition().toPoint());
  QLabel::mousePressEvent(event);
}

TStatusPanel::TStatusPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("StatusPanel");
  setFixedHeight(PanelHeight);
  PaintBox1 = new TColorBar(this);
  LineCounter = MakePanel(this, "LineCounter", 0);
  LineCounter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  // The text width plus both frame edges plus one average character of slack.
  LineCounter->setMinimumWidth(LineCounter->fontMetrics().horizontalAdvance(TypicalLineText) +
                               2 * LineCounter->frameWidth() + LineCounter->fontMetrics().averageCharWidth());
  LineCounter->setToolTip(texts::LineCounterHint);
  LineCounter->installEventFilter(this);
  ModifiedPanel = MakePanel(this, "ModifiedPanel", 70);
  InsertPanel = MakePanel(this, "InsertPanel", 80);
  InsertPanel->setText(texts::Insert);
  DragPanel = MakePanel(this, "DragPanel", 22);
  DragPanel->setText(QStringLiteral(">>"));
  DragPanel->setAlignment(Qt::AlignCenter);
  DragPanel->setCursor(Qt::SplitHCursor);
  DragPanel->installEventFilter(this);
  EncodingPanel = MakePanel(this, "EncodingPanel", 0);
  EncodingPanel->setFixedWidth(EncodingPanel->fontMetrics().horizontalAdvance(QStringLiteral("Windows-1252")) +
                               2 * EncodingPanel->frameWidth() + EncodingPanel->fontMetrics().averageCharWidth());
  EncodingPanel->setAlignment(Qt::AlignCenter);
  PathNamePanel = MakePanel(this, "PathNamePanel", 0);
  PathNamePanel->setToolTip(texts::PathNameHint);
  PathNamePanel->setMinimumWidth(MinPathWidth);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(PaintBox1);
  layout->addWidget(LineCounter);
  layout->addWidget(ModifiedPanel);
  layout->addWidget(InsertPanel);
  layout->addWidget(DragPanel);
  layout->addWidget(EncodingPanel);
  layout->addWidget(PathNamePanel, 1);
  // This runs only once the layout exists, because MaxColorBarWidth reads its spacing.
  SetColorBarWidth(0);
}

int TStatusPanel::ColorBarWidth() const { return WantedWidth_; }

int TStatusPanel::MaxColorBarWidth() const {
  // Seven widgets leave six gaps. Example: LineCounter 150, panels of 70, 80, 22 and 90, the path
  // minimum 40 and six 1-pixel gaps add up to 458. An 800-pixel panel then allows a bar of 342,
  // and a panel narrower than 458 allows 0.
  const int others = LineCounter->width() + ModifiedPanel->width() + InsertPanel->width() + DragPanel->width() +
                     EncodingPanel->width() + MinPathWidth + 6 * layout()->spacing();
  return std::max(0, width() - others);
}

void TStatusPanel::SetColorBarWidth(int width) {
  // Negative requests, such as dragging left of the bar, become 0. The wanted width is kept even
  // when less is shown, and resizeEvent applies it again.
  WantedWidth_ = std::max(0, width);
  const int shown = std::min(WantedWidth_, MaxColorBarWidth());
  PaintBox1->setFixedWidth(shown);
  PaintBox1->resize(shown, height());
  PaintBox1->update();
}

void TStatusPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SetColorBarWidth(WantedWidth_);
}

bool TStatusPanel::eventFilter(QObject* watched, QEvent* event) {
  // A wider line panel leaves the colour bar less room.
  if (watched == LineCounter && event->type() == QEvent::Resize && layout()) SetColorBarWidth(WantedWidth_);
  if (watched != DragPanel) return QWidget::eventFilter(watched, event);
  // The handle gets events of every kind: only the mouse types below are
  // QMouseEvents, so each case casts for itself.
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // Only a left press starts a drag and is consumed; other buttons go on to the handle.
      Dragging_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
      return Dragging_;
    case QEvent::MouseMove: {
      if (!Dragging_) return false;
      // The bar reaches to where the mouse is.
      const QPoint mouse = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      // The mouse's x in panel coordinates less the bar's left edge. With the bar at 0 and the
      // mouse 300 pixels in, the request is 300, still capped by MaxColorBarWidth.
      SetColorBarWidth(mapFromGlobal(mouse).x() - PaintBox1->x());
      return true;
    }
    case QEvent::MouseButtonRelease:
      Dragging_ = false;
      return true;
    default:
      return false;
  }
}

}  // namespace vesnor
