/*
 * Writes an executable shell script that records each argument it is started with on its own line,
 * and lets a test wait for that record. The script writes to a .part file and then renames it, so
 * once the file exists WaitForArguments reads it complete.
 */
#include "FakeBrowser.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace vesnor::test {

void WriteFakeBrowser(const QString& path, const QString& argsFile) {
  const QByteArray out = argsFile.toLocal8Bit();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  // Written whole, then renamed, so a reader never sees half of it.
  file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\nmv '" + out +
             ".part' '" + out + "'\n");
  file.close();
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList WaitForArguments(const QString& argsFile) {
  // Polls every 20 ms for up to 30 seconds. Empty lines are dropped by SkipEmptyParts, so an empty
  // argument never appears in the result.
  QDeadlineTimer deadline(30000);
  while (!QFileInfo::exists(argsFile) && !deadline.hasExpired()) QThread::msleep(20);
  QFile file(argsFile);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "the browser never wrote " << argsFile.toStdString();
    return {};
  }
  return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace vesnor::test
