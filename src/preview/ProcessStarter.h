#pragma once
// Starting a program from a command line, detached from this process: the
// browser keeps running after the editor ends.

#include <QString>
#include <QStringList>

namespace vesnor {

// The program and its arguments of a command line. When the line begins with
// programPath and that names an existing file, the path is the program as it
// stands (it may hold blanks) and the rest is split into arguments; otherwise
// the whole line is split, honouring double quotes.
QStringList SplitCommandLine(const QString& commandLine, const QString& programPath);

class TProcessStarter {
 public:
  virtual ~TProcessStarter() = default;
  // False when the program could not be started.
  virtual bool StartDetached(const QString& commandLine, const QString& programPath) = 0;
};

// Starts real programs.
class TDetachedProcessStarter : public TProcessStarter {
 public:
  bool StartDetached(const QString& commandLine, const QString& programPath) override;
};

TProcessStarter& DefaultProcessStarter();

}  // namespace vesnor
