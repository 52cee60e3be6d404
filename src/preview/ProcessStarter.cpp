/*
 * Turns a stored program path into a program and its arguments, and starts programs through
 * QProcess. A program is started either without further notice or with a heap QProcess that
 * reports a failing exit later.
 */
#include "preview/ProcessStarter.h"

#include <QFileInfo>
#include <QProcess>

namespace vesnor {

QStringList SplitProgramPath(const QString& programPath) {
  // A path that names an existing file is kept whole, so "/opt/My Browser/run" is not cut at its
  // blank. "firefox -P x" names no file and splits into three parts.
  if (QFileInfo(programPath).isFile()) return {programPath};
  return QProcess::splitCommand(programPath);
}

bool TDetachedProcessStarter::StartDetached(const QString& program, const QStringList& arguments) {
  // An empty program is refused before QProcess sees it.
  return !program.isEmpty() && QProcess::startDetached(program, arguments);
}

// The base class ignores the failure callback, so failed is never called here.
bool TProcessStarter::StartWatched(const QString& program, const QStringList& arguments, std::function<void()>) {
  return StartDetached(program, arguments);
}

bool TDetachedProcessStarter::StartWatched(const QString& program, const QStringList& arguments,
                                           std::function<void()> failed) {
  if (program.isEmpty()) return false;
  // Owned by nobody: it lives until the program ends, and a program still
  // running when Vesnor ends goes on running.
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  // Output and errors go to the null device, so nothing collects in pipes that nobody reads.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, process,
                   [process, failed = std::move(failed)](int exitCode, QProcess::ExitStatus status) {
                     // deleteLater is used rather than delete because the process is still
                     // emitting finished when this runs.
                     process->deleteLater();
                     if ((status != QProcess::NormalExit || exitCode != 0) && failed) failed();
                   });
  process->start();
  // waitForStarted blocks until the start succeeds or fails. After a failed start, finished is not
  // emitted, so the process is deleted here.
  if (process->waitForStarted()) return true;
  delete process;
  return false;
}

TProcessStarter& DefaultProcessStarter() {
  // A single starter is shared by every caller.
  static TDetachedProcessStarter starter;
  return starter;
}

}  // namespace vesnor
