#pragma once
// The status panel at the bottom of the main window, left to right: the
// colour bar, LineCounter, ModifiedPanel, InsertPanel, the DragPanel handle
// that resizes the colour bar, EncodingPanel (the active document's encoding)
// and PathNamePanel filling the rest.

#include <QLabel>
#include <QWidget>

namespace vesnor {

class TColorBar;

// A sunken text panel that reports mouse presses.
class TStatusLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void MouseDown(Qt::MouseButton button, QPoint globalPos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

class TStatusPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusPanel(QWidget* parent = nullptr);

  TColorBar* PaintBox1 = nullptr;
  TStatusLabel* LineCounter = nullptr;
  TStatusLabel* ModifiedPanel = nullptr;
  TStatusLabel* InsertPanel = nullptr;
  TStatusLabel* DragPanel = nullptr;
  TStatusLabel* EncodingPanel = nullptr;
  TStatusLabel* PathNamePanel = nullptr;

  // The width the user gave the colour bar; while the window is too narrow
  // for it the bar is shown narrower, leaving the other panels their room.
  int ColorBarWidth() const;
  void SetColorBarWidth(int width);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int MaxColorBarWidth() const;
  bool Dragging_ = false;
  int WantedWidth_ = 0;  // kept when the window is too narrow for it
};

}  // namespace vesnor
