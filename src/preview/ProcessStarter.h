#pragma once
// Starting a program with its arguments, detached from this process: the
// browser keeps running after the editor ends. The arguments reach the
// program as a list, each whole, whatever its length or characters.

#include <QString>
#include <QStringList>

namespace vesnor {

// The program and leading arguments a stored program path stands for: the
// path itself when it names a file (it may hold blanks); otherwise the path is
// read as a command line, split at blanks with double quotes grouping.
QStringList SplitProgramPath(const QString& programPath);

class TProcessStarter {
 public:
  virtual ~TProcessStarter() = default;
  // False when the program could not be started.
  virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
};

// Starts real programs.
class TDetachedProcessStarter : public TProcessStarter {
 public:
  bool StartDetached(const QString& program, const QStringList& arguments) override;
};

TProcessStarter& DefaultProcessStarter();

}  // namespace vesnor
