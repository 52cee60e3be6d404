#pragma once
// Starting a program with its arguments, detached from this process: the
// browser keeps running after the editor ends. The arguments reach the
// program as a list, each whole, whatever its length or characters.

#include <QString>
#include <QStringList>

#include <functional>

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
  // The same for a program whose failure matters: failed is called later,
  // from the event loop, when it ends with an exit code other than 0. By
  // default the program is started detached and its end not watched.
  virtual bool StartWatched(const QString& program, const QStringList& arguments, std::function<void()> failed);
};

// Starts real programs.
class TDetachedProcessStarter : public TProcessStarter {
 public:
  bool StartDetached(const QString& program, const QStringList& arguments) override;
  bool StartWatched(const QString& program, const QStringList& arguments, std::function<void()> failed) override;
};

TProcessStarter& DefaultProcessStarter();

}  // namespace vesnor
