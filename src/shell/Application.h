#pragma once
// The program's start: its command line, the hand-over to a program that
// already runs with the same settings, and the main window.

#include "platform/SingleInstance.h"
#include "shell/FrameServices.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace vesnor {

class TFrameForm;
class TPrompter;

// How long a start waits for the running program to take its files.
inline constexpr std::chrono::milliseconds AnswerTime{3000};

// Said when the running program does not take the files in time.
QString NoAnswerMessage(const QString& settingsDir);

// The program once the application object exists and its files are known.
class TProgramStart {
 public:
  TProgramStart(TPrompter& prompter, TFrameServices services);
  ~TProgramStart();
  TProgramStart(const TProgramStart&) = delete;
  TProgramStart& operator=(const TProgramStart&) = delete;

  // Hands the files (absolute paths) to the program running with the same
  // settings: false when it took them and this start is done. Otherwise this
  // becomes that program: the main window shows, reopens the files of the
  // last run and opens the given ones; later starts add theirs.
  bool Run(const QStringList& files, std::chrono::milliseconds answerTime = AnswerTime);

  TFrameForm* Frame() const { return Frame_.get(); }

 private:
  void Receive(const QStringList& files);

  TPrompter& Prompter_;
  TFrameServices Services_;
  TSingleInstance Instance_;
  std::unique_ptr<TFrameForm> Frame_;
};

// The program entry: reads the command line, then runs the event loop until
// the main window closes. Returns the exit status.
int RunVesnor(int argc, char* argv[]);

}  // namespace vesnor
