/*
 * Helpers for the preview tests: an environment guard that restores a variable when destroyed, a
 * text file writer, and a fake browser shell script whose arguments can be read back.
 * WriteFakeBrowser builds on WriteText. WaitForArguments polls for the file the script renames
 * into place.
 */
#include "PreviewTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

namespace vesnor::test {

// Old_ and Had_ are read before the change, so the destructor can tell a variable that was set but
// empty from one that was not set.
TEnvGuard::TEnvGuard(const char* name, const QByteArray& value, bool unset)
    : Name_(name), Old_(qgetenv(name)), Had_(qEnvironmentVariableIsSet(name)) {
  if (unset)
    qunsetenv(name);
  else
    qputenv(name, value);
}

// Puts back the value seen at construction, or removes the variable if it was not set then.
TEnvGuard::~TEnvGuard() {
  if (Had_)
    qputenv(Name_.constData(), Old_);
  else
    qunsetenv(Name_.constData());
}

void WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // ASSERT_TRUE in a void function returns at once on failure, naming the path, so nothing is
  // written.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text);
}

void WriteFakeBrowser(const QString& path, const QString& argsFile) {
  const QByteArray out = argsFile.toLocal8Bit();
  // The script writes to argsFile.part and then renames it, so argsFile only appears complete;
  // WaitForArguments relies on that.
  WriteText(path,
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                out +
                ".part'\n"
                "mv '" +
                out + ".part' '" + out + "'\n");
  // Without the owner's execute bit the script could not be started as a program.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

QStringList WaitForArguments(const QString& argsFile) {
  // The program runs detached: its output appears when it has run.
  QDeadlineTimer deadline(30000);
  while (!QFileInfo::exists(argsFile) && !deadline.hasExpired()) QThread::msleep(20);
  // After 30 seconds of polling every 20 ms the open is tried anyway; if it fails, the test is
  // marked failed and gets an empty list.
  QFile file(argsFile);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "the program never wrote " << argsFile.toStdString();
    return {};
  }
  // SkipEmptyParts drops the empty piece after the last newline, and with it any argument that was
  // an empty string.
  return QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace vesnor::test
