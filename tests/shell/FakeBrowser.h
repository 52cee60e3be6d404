#pragma once
// A browser program for tests: a shell script that writes the arguments it
// was started with, one per line, to a file the test then reads.

#include <QString>
#include <QStringList>

namespace vesnor::test {

// Writes the executable script at path; it writes its arguments to argsFile.
void WriteFakeBrowser(const QString& path, const QString& argsFile);
// The lines of argsFile once the detached program has written it.
QStringList WaitForArguments(const QString& argsFile);

}  // namespace vesnor::test
