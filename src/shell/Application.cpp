#include "shell/Application.h"

#include "platform/QtPrompter.h"
#include "shell/DebugForm.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace vesnor {

namespace {

// The program's icon: a "V" on a blue square, drawn so nothing has to be shipped.
QIcon ProgramIcon() {
  QPixmap pixmap(32, 32);
  pixmap.fill(QColor(0x1f, 0x4e, 0x8c));
  QPainter painter(&pixmap);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(24);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("V"));
  return QIcon(pixmap);
}

}  // namespace

int RunVesnor(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vesnor");
  QApplication::setWindowIcon(ProgramIcon());
  TQtPrompter prompter;
  // The main window first, then the shared windows, in this order.
  TFrameForm frame(prompter, StandardServices());
  prompter.SetParent(&frame);
  TDebugForm debugForm(&frame);
  frame.show();
  return app.exec();
}

}  // namespace vesnor
