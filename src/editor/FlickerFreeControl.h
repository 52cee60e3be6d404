#pragma once
// The base window control of the editor stack. It paints each update
// rectangle through PaintRect onto a canvas that lives only during the
// paint (Qt's backing store supplies the off-screen bitmap, so a repaint
// never shows a half-drawn window), and it owns the window's own
// horizontal and vertical scroll bars, which take their room from the
// client area the way a window's non-client bars do.

#include <QWidget>

#include <array>

class QPainter;
class QScrollBar;

namespace vesnor {

enum TScrollBarKind : unsigned char { sbHorizontal = 0, sbVertical = 1 };

class TFlickerFreeControl : public QWidget {
  Q_OBJECT

 public:
  explicit TFlickerFreeControl(QWidget* AOwner = nullptr);
  ~TFlickerFreeControl() override;

  bool RedrawOn() const { return FRedrawOn; }
  bool ErasePending() const { return FErasePending; }

  // The client area: the widget less its visible scroll bars, at (0, 0).
  QRect ClientRect() const;
  int ClientWidth() const { return ClientRect().width(); }
  int ClientHeight() const { return ClientRect().height(); }

  // The window's own scroll bar of the kind (created hidden on first use).
  QScrollBar* WindowScrollBar(TScrollBarKind Kind);
  bool WindowScrollBarVisible(TScrollBarKind Kind) const;
  // Shows or hides the bar; the client area changes with it.
  void ShowWindowScrollBar(TScrollBarKind Kind, bool Show);

  // Marks a client rectangle for repainting; Erase fills it with the
  // control's colour before PaintRect draws it.
  void InvalidateRect(const QRect& Rect, bool Erase);

 protected:
  void SetRedrawOn(bool On) { FRedrawOn = On; }
  // The surface PaintRect draws on; valid only while a paint runs.
  QPainter* Canvas() const { return FCanvas; }

  // Paints the update rectangle (client coordinates) onto Canvas().
  virtual void PaintRect(const QRect& Rect) = 0;
  // Drawn over the finished rows (the caret).
  virtual void PaintOverlay(QPainter& Painter, const QRect& Rect);
  // The client area changed size (a resize, or a scroll bar shown or hidden).
  virtual void ClientResized() {}

  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  void LayoutScrollBars();

  bool FErasePending = false;
  bool FRedrawOn = true;
  QPainter* FCanvas = nullptr;
  std::array<QScrollBar*, 2> FBars{};
  std::array<bool, 2> FBarShown{};
};

}  // namespace vesnor
