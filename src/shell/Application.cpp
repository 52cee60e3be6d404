#include "shell/Application.h"

#include "platform/QtPrompter.h"
#include "shell/DebugForm.h"
#include "shell/FrameForm.h"

#include <QApplication>

namespace vesnor {

int RunVesnor(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vesnor");
  TQtPrompter prompter;
  // The main window first, then the shared windows, in this order.
  TFrameForm frame(prompter);
  prompter.SetParent(&frame);
  TDebugForm debugForm(&frame);
  frame.show();
  return app.exec();
}

}  // namespace vesnor
