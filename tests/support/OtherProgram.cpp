/*
 * Runs a shell command in a second process and waits for it without blocking this process's event
 * loop; any failure is reported to the running test.
 */
#include "OtherProgram.h"

#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

namespace vesnor::test {

bool RunOtherProgram(const QString& Command, const QString& Dir) {
  QProcess Other;
  Other.setWorkingDirectory(Dir);
  Other.start("/bin/sh", {"-c", Command});
  if (!Other.waitForStarted()) {
    ADD_FAILURE() << Command.toStdString() << ": did not start";
    return false;
  }
  // qWaitFor keeps processing events while it polls, unlike waitForFinished; after 20 s the
  // command is killed and reaped.
  if (!QTest::qWaitFor([&] { return Other.state() == QProcess::NotRunning; }, 20000)) {
    Other.kill();
    Other.waitForFinished();
    ADD_FAILURE() << Command.toStdString() << ": still running after 20 s";
    return false;
  }
  const bool Done = Other.exitStatus() == QProcess::NormalExit && Other.exitCode() == 0;
  if (!Done) ADD_FAILURE() << Command.toStdString() << ": " << Other.readAllStandardError().toStdString();
  return Done;
}

}  // namespace vesnor::test
