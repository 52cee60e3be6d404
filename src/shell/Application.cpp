/*
 * Starts the program. It parses the command line before and after the QApplication exists and sets
 * the application's name, version, icon and look. TProgramStart then either hands the files to a
 * running program with the same settings through TSingleInstance or creates the main window. Files
 * that later starts send arrive through Receive and open in that window.
 */
#include "shell/Application.h"

#include "platform/BuildInfo.h"
#include "platform/QtPrompter.h"
#include "platform/SettingsDirectory.h"
#include "project/DefaultDir.h"
#include "shell/CommandLine.h"
#include "shell/DebugForm.h"
#include "shell/DesktopLook.h"
#include "shell/FrameForm.h"
#include "shell/FrameWiring.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QIcon>

#include <cstdio>

namespace vesnor {

namespace {

// The icon's pictures that the program carries (see the top-level CMakeLists.txt).
QIcon ProgramIcon() {
  // Adds every PNG under the ":/icons" resource tree, subfolders included; with none, the icon
  // stays empty.
  QIcon icon;
  for (QDirIterator it(QStringLiteral(":/icons"), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();)
    icon.addFile(it.next());
  return icon;
}

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Returns the status it is given, so a caller can print and exit in one statement.
int Print(std::FILE* stream, const QString& text, int status) {
  std::fputs(text.toLocal8Bit().constData(), stream);
  return status;
}

}  // namespace

QString NoAnswerMessage(const QString& settingsDir) {
  return QStringLiteral(
             "Vesnor already runs with the settings in %1 but does not answer. This Vesnor starts as well; "
             "the one that ends last writes the settings.")
      .arg(settingsDir);
}

TProgramStart::TProgramStart(TPrompter& prompter, TFrameServices services)
    : Prompter_(prompter), Services_(std::move(services)), Instance_(SettingsDirectory()) {
  // The connection's context object is Instance_, so the connection is dropped when Instance_ is
  // destroyed.
  QObject::connect(&Instance_, &TSingleInstance::FilesReceived, &Instance_,
                   [this](const QStringList& files) { Receive(files); });
}

TProgramStart::~TProgramStart() = default;

bool TProgramStart::Run(const QStringList& files, std::chrono::milliseconds answerTime) {
  switch (Instance_.Start(files, answerTime)) {
    case TSingleInstance::TStartResult::srHandedOver:
      return false;
    case TSingleInstance::TStartResult::srNoAnswer:
      // When the running program does not answer, the user is warned and this start goes on as its
      // own program.
      Prompter_.MessageDlg(NoAnswerMessage(SettingsDirectory()), TMsgDlgType::mtWarning, mbOK);
      break;
    case TSingleInstance::TStartResult::srRunning:
    case TSingleInstance::TStartResult::srAlone:
      break;
  }
  // The main window first, then the shared windows, in this order.
  Frame_ = std::make_unique<TFrameForm>(Prompter_, Services_);
  // The debug form is created with the frame passed to its constructor and is not kept here.
  new TDebugForm(Frame_.get());
  Frame_->show();
  Frame_->OpenFiles(files);
  return true;
}

void TProgramStart::Receive(const QStringList& files) {
  // Files received before the main window exists are ignored.
  if (!Frame_) return;
  Frame_->OpenFiles(files);
  // A minimised window is restored first, so raising and activating it makes it visible.
  if (Frame_->isMinimized()) Frame_->showNormal();
  Frame_->raise();
  Frame_->activateWindow();
}

int RunVesnor(int argc, char* argv[]) {
  // Help and version need no display, so they come before the application.
  const TCommandLine early = ParseCommandLine(Arguments(argc, argv));
  if (early.Action == TStartAction::saHelp || early.Action == TStartAction::saVersion)
    return Print(stdout, early.Text, EXIT_SUCCESS);

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vesnor"));
  QApplication::setApplicationVersion(QLatin1String(build::Version));
  QApplication::setDesktopFileName(QLatin1String(build::AppId));
  QApplication::setWindowIcon(ProgramIcon());
  ApplyDesktopLook();
  // The window system has taken its own options out of the arguments by now.
  const TCommandLine commandLine = ParseCommandLine(QApplication::arguments());
  // Help and version are checked earlier, so this only handles errors on the final arguments.
  if (commandLine.Action == TStartAction::saError) return Print(stderr, commandLine.Text, EXIT_FAILURE);

  TQtPrompter prompter;
  prompter.SetDirectoryPicker(ChooseDefaultDir);
  TProgramStart start(prompter, StandardServices());
  // False means another program took the files, so this one exits without running the event loop.
  if (!start.Run(AbsoluteFiles(commandLine.Files, QDir::currentPath()))) return EXIT_SUCCESS;
  // Dialogs get the main window as their parent only now, once the window exists.
  prompter.SetParent(start.Frame());
  return app.exec();
}

}  // namespace vesnor
