#pragma once
// Shared by the preview tests: a process starter that only records, an
// environment variable set for one test, and a small fake browser program.

#include "preview/ProcessStarter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace vesnor::test {

struct TStartCall {
  QString Program;
  QStringList Arguments;
  bool operator==(const TStartCall&) const = default;
};

class TRecordingStarter : public TProcessStarter {
 public:
  bool StartDetached(const QString& program, const QStringList& arguments) override {
    Calls.push_back({program, arguments});
    return Result;
  }
  std::vector<TStartCall> Calls;
  bool Result = true;
};

// Sets (or, with an empty value and unset, removes) a variable until destroyed.
class TEnvGuard {
 public:
  TEnvGuard(const char* name, const QByteArray& value, bool unset = false);
  ~TEnvGuard();
  TEnvGuard(const TEnvGuard&) = delete;
  TEnvGuard& operator=(const TEnvGuard&) = delete;

 private:
  QByteArray Name_;
  QByteArray Old_;
  bool Had_;
};

// Writes an executable shell script at path that writes its arguments, one
// per line, to argsFile (written whole, then renamed into place).
void WriteFakeBrowser(const QString& path, const QString& argsFile);
// The lines of argsFile once it exists (waits for the detached program).
QStringList WaitForArguments(const QString& argsFile);

void WriteText(const QString& path, const QByteArray& text);

}  // namespace vesnor::test
