#pragma once
// The text caret, painted by its control over the finished rows and
// blinking on a timer. Show and Hide nest: the caret is on screen only
// while it exists and every Hide has been matched by a Show.

#include <QObject>
#include <QRect>
#include <QTimer>

class QPainter;
class QWidget;

namespace vesnor {

class TPaintedCaret : public QObject {
  Q_OBJECT

 public:
  explicit TPaintedCaret(QWidget* Owner);

  // A new caret of the size, hidden until shown; Width 0 is one border width.
  void Create(int Width, int Height);
  void Destroy();
  void SetPos(const QPoint& TopLeft);
  void Show();
  void Hide();

  bool Exists() const { return FExists; }
  // On screen now: exists, not hidden, and in the lit phase of its blink.
  bool Lit() const { return FExists && FHideCount == 0 && FBlinkOn; }
  bool Shown() const { return FExists && FHideCount == 0; }
  QRect Rect() const { return QRect(FPos, FSize); }

  // Inverts the caret's rectangle when it is lit.
  void Paint(QPainter& Painter) const;

 private:
  void Restart();
  void Toggle();
  void Repaint();

  QWidget* FOwner;
  QTimer FBlink;
  QPoint FPos;
  QSize FSize;
  int FHideCount = 1;
  bool FExists = false;
  bool FBlinkOn = true;
};

}  // namespace vesnor
