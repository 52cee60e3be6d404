#include "shell/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace vesnor {

int RunVesnor(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vesnor");
  QMainWindow window;
  window.setWindowTitle("Vesnor");
  window.setCentralWidget(new QLabel("Vesnor"));
  window.resize(608, 228);
  window.show();
  return app.exec();
}

}  // namespace vesnor
