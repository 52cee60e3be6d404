// The peer of the viewer benchmark: Qt's QPlainTextEdit loading a whole file.
// Prints "<open to end of first paint, ms> <Ctrl+End to end of paint, ms>
// <peak resident KiB>" on one line.
//
//   plaintextedit_peer FILE
#include "BenchSupport.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdio>

using namespace vesnor::bench;

namespace {

// QPlainTextEdit paints its viewport in paintEvent: each paint's end is noted.
class TTimedEdit : public QPlainTextEdit {
 public:
  int Paints = 0;
  TClock::time_point LastPaintEnd;

  bool WaitForPaint(int Before) {
    const auto T0 = TClock::now();
    while (Paints == Before && MsSince(T0) < 600000) QCoreApplication::processEvents();
    return Paints != Before;
  }

 protected:
  void paintEvent(QPaintEvent* Event) override {
    QPlainTextEdit::paintEvent(Event);
    LastPaintEnd = TClock::now();
    ++Paints;
  }
};

}  // namespace

int main(int Argc, char** Argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(Argc, Argv);
  if (Argc != 2) {
    std::fprintf(stderr, "usage: plaintextedit_peer FILE\n");
    return 2;
  }
  TTimedEdit Edit;
  QFont Font("DejaVu Sans Mono");
  Font.setPixelSize(14);
  Edit.setFont(Font);
  Edit.resize(1000, 800);
  Edit.setLineWrapMode(QPlainTextEdit::NoWrap);  // the lines fit the window; wrapping only costs
  Edit.show();
  Edit.WaitForPaint(0);
  Edit.setFocus();

  const auto T0 = TClock::now();
  QFile File(QString::fromLocal8Bit(Argv[1]));
  if (!File.open(QIODevice::ReadOnly)) return 1;
  int Paints = Edit.Paints;
  Edit.setPlainText(QString::fromLatin1(File.readAll()));
  Edit.WaitForPaint(Paints);
  const double OpenMs = MsSince(T0, Edit.LastPaintEnd);

  Paints = Edit.Paints;
  const auto T1 = TClock::now();
  QTest::keyClick(&Edit, Qt::Key_End, Qt::ControlModifier);
  Edit.WaitForPaint(Paints);
  const double EndMs = MsSince(T1, Edit.LastPaintEnd);
  std::printf("%.3f %.3f %ld\n", OpenMs, EndMs, PeakKiB());
  return 0;
}
